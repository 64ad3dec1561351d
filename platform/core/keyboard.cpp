// The keyboard: ReadKey and ReadLn (declared in crt.h), reading the key
// queue and waiting on the backend when it is empty.
#include <optional>

#include "platform/crt.h"
#include "platform/halt.h"
#include "platform/key_queue.h"
#include "platform/run_state.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace {

// Acts on a pending break, then waits until a key is queued.
uint8_t NextKey()
{
	Backend& backend = RunBackend();
	while (true) {
		if (TakeBreak()) {
			WriteLn("^C");
			Halt(255);
		}
		if (const std::optional<uint8_t> key = PopKey()) {
			return *key;
		}
		switch (backend.Wait(std::nullopt)) {
		case WaitResult::Quit: EndRunByUser();
		case WaitResult::Exhausted: EndRunKeysExhausted();
		case WaitResult::Input:
		case WaitResult::Deadline: break;
		}
	}
}

} // namespace

// The backend hears of the wait first (the headless one takes a picture).
char ReadKey()
{
	RunBackend().OnInputWait();
	const uint8_t key = NextKey();
	if (Tracing()) {
		TraceOp("ReadKey", {{"key", key}});
	}
	return static_cast<char>(key);
}

// Outside graphics mode a backend without a keyboard there reads a
// console line instead.
void ReadLn()
{
	Backend& backend = RunBackend();
	backend.OnInputWait();
	if (!InGraphicsMode() && !backend.KeyboardInTextMode()) {
		backend.ConsoleReadLine();
	} else {
		while (NextKey() != 13) {
		}
	}
	if (Tracing()) {
		TraceOp("ReadLn");
	}
}
