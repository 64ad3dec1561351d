#include "platform/key_queue.h"

#include <deque>

#include "platform/test_access.h"

namespace {

// One key in the queue: one result, or the two of a key without a
// character (0, then the scan code) until its first has been read.
struct QueuedKey {
	uint8_t first = 0;
	std::optional<uint8_t> second;
};

struct KeyQueue {
	std::deque<QueuedKey> keys;
	bool break_pending = false;
};

KeyQueue queue;

// Appends at the back, so that keys are read in the order they were typed,
// unless the key is a repeat or there is no room.
bool Append(QueuedKey key, KeyRepeat repeat)
{
	if (repeat == KeyRepeat::Yes || static_cast<int>(queue.keys.size()) >= KeyQueueCapacity) {
		return false;
	}
	queue.keys.push_back(key);
	return true;
}

}  // namespace

// One result, one key.
bool PushKey(uint8_t key, KeyRepeat repeat)
{
	return Append({key, std::nullopt}, repeat);
}

// Both results in one place of the queue: they are never split.
bool PushExtendedKey(uint8_t scan_code, KeyRepeat repeat)
{
	return Append({0, scan_code}, repeat);
}

// A break is not a result in the queue: it overtakes the queued keys.
void PushBreak()
{
	queue.break_pending = true;
}

// Backends use it to tell whether a wait brought something.
int QueuedKeys()
{
	int results = 0;
	for (const QueuedKey& key : queue.keys) {
		results += key.second ? 2 : 1;
	}
	return results;
}

// Takes from the front; a key without a character gives its 0 first and
// keeps its place until its scan code has been read too.
std::optional<uint8_t> PopKey()
{
	if (queue.keys.empty()) {
		return std::nullopt;
	}
	QueuedKey& front = queue.keys.front();
	const uint8_t result = front.first;
	if (front.second) {
		front.first = *front.second;
		front.second.reset();
	} else {
		queue.keys.pop_front();
	}
	return result;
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
