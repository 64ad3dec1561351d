#include "platform/key_queue.h"

#include <deque>

namespace {

struct KeyQueue {
	std::deque<uint8_t> keys;
	bool break_pending = false;
};

KeyQueue queue;

} // namespace

// Appends at the back: results are read in the order they were typed.
void PushKey(uint8_t key)
{
	queue.keys.push_back(key);
}

// A break is not a result in the queue: it overtakes the queued keys.
void PushBreak()
{
	queue.break_pending = true;
}

// Backends use it to tell whether a wait brought something.
int QueuedKeys()
{
	return static_cast<int>(queue.keys.size());
}

// Takes from the front.
std::optional<uint8_t> PopKey()
{
	if (queue.keys.empty()) {
		return std::nullopt;
	}
	const uint8_t key = queue.keys.front();
	queue.keys.pop_front();
	return key;
}

// Reading the break acts on it once.
bool TakeBreak()
{
	const bool pending = queue.break_pending;
	queue.break_pending = false;
	return pending;
}

// Nothing typed in one run reaches the next.
void ClearKeyQueue()
{
	queue = KeyQueue{};
}
