// What the tests read of the core's state, which nothing else reads.
#pragma once

// The number of results waiting in the key queue.
int QueuedKeys();
