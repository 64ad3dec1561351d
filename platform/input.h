// What backends feed into the keyboard queue.
#pragma once

#include <cstdint>

// Queues one keyboard result (a character, or 0 and then a scan code).
void PushKey(uint8_t key);

// Notes a Ctrl-Break; the next keyboard read acts on it.
void PushBreak();

// The number of results waiting in the queue.
int QueuedKeys();

// The user closed the window: ends the run at once with exit code 255.
[[noreturn]] void EndRunByUser();
