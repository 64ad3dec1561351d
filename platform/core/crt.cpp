// crt.h: the keyboard (ReadKey and ReadLn, reading the key queue and
// waiting on the backend when it is empty), the console text (WriteLn) and
// the speaker (Sound and NoSound).
#include "platform/crt.h"

#include <optional>
#include <string_view>

#include "platform/key_queue.h"
#include "platform/run_end.h"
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
		case WaitResult::Deadline:
		case WaitResult::ClockSet: break;
		}
	}
}

}  // namespace

// The backend hears of the wait first (the headless one takes a picture).
char ReadKey()
{
	RunBackend().OnInputWait(InputWait::Key);
	const uint8_t key = NextKey();
	TraceOp("ReadKey", {{"key", key}});
	return static_cast<char>(key);
}

// Outside graphics mode a backend without a keyboard there reads a
// console line instead.
void ReadLn()
{
	Backend& backend = RunBackend();
	backend.OnInputWait(InputWait::Line);
	if (!InGraphicsMode() && !backend.KeyboardInTextMode()) {
		if (backend.ConsoleReadLine() == WaitResult::Quit) {
			EndRunByUser();
		}
	} else {
		while (NextKey() != 13) {
		}
	}
	TraceOp("ReadLn");
}

// The backend decides where console lines go.
void WriteLn(std::string_view text)
{
	TraceOp("WriteLn", {{"text", text}});
	RunBackend().ConsoleWriteLine(text);
}

// The tone sounds until the next Sound or NoSound.
void Sound(uint16_t freq_hz)
{
	TraceOp("Sound", {{"hz", freq_hz}});
	RunBackend().SetTone(freq_hz);
}

// A tone of 0 Hz is silence.
void NoSound()
{
	TraceOp("NoSound");
	RunBackend().SetTone(0);
}
