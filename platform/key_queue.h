// The key queue: keyboard results typed but not yet read, and a pending
// Ctrl-Break. Backends fill it (PushKey, PushBreak); ReadKey and ReadLn
// empty it. Every result enters through PushKey, the one place to bound it.
#pragma once

#include <cstdint>
#include <optional>

// Queues one keyboard result (a character, or 0 and then a scan code).
void PushKey(uint8_t key);

// Notes a Ctrl-Break; the next keyboard read acts on it.
void PushBreak();

// The number of results waiting in the queue.
int QueuedKeys();

// The oldest queued result, taken out of the queue; nullopt when empty.
std::optional<uint8_t> PopKey();

// True when a Ctrl-Break was pending; clears it.
bool TakeBreak();

// Empties the queue and forgets a pending break (at the start of a run).
void ClearKeyQueue();
