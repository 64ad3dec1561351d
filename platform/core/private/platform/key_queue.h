// The key queue: keyboard results typed but not yet read, and a pending
// Ctrl-Break. Backends fill it (PushKey, PushExtendedKey, PushBreak);
// ReadKey and ReadLn empty it. Every key enters through it, the one place
// that bounds it: it holds at most KeyQueueCapacity keys, as a PC's
// keyboard buffer does, and a key that arrives when it is full is dropped;
// the keyboard's own repeats of a key held down add nothing. A held or
// mashed key therefore stands for one key, or at most a bufferful, not for
// minutes of wrong answers.
#pragma once

#include <cstdint>
#include <optional>

// The most keys the queue holds (a key without a character is one key,
// though it gives two results).
constexpr int KeyQueueCapacity = 15;

// Whether a key press is the keyboard's repeat of a key held down.
enum class KeyRepeat : uint8_t { No, Yes };

// Queues one keyboard result. Nothing is queued, and false returned, for a
// repeat or when the queue is full.
bool PushKey(uint8_t key, KeyRepeat repeat = KeyRepeat::No);

// Queues a key without a character: the result 0, then its scan code. The
// same rules as PushKey.
bool PushExtendedKey(uint8_t scan_code, KeyRepeat repeat = KeyRepeat::No);

// Notes a Ctrl-Break; the next keyboard read acts on it. A break is no key
// in the queue, so a full queue does not hold it back.
void PushBreak();

// The oldest queued result, taken out of the queue; nullopt when empty.
std::optional<uint8_t> PopKey();

// True when a Ctrl-Break was pending; clears it.
bool TakeBreak();

// Empties the queue and forgets a pending break (at the start of a run).
void ClearKeyQueue();
