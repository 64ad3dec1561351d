// The console library, the clock and the run time on top of the backend.
#include <deque>
#include <string>

#include "platform/core.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace {

// State of the one run in progress; RunProgram replaces it whole at each start, so nothing carries
// over from an earlier run.
struct RunState {
	Backend* backend = nullptr;
	std::optional<uint32_t> seed_override;
	uint64_t rng = 0x853C49E6748FEA9Bull;
	// Set before the backend is shut down, so a later Halt in the same run only throws.
	bool ending = false;
};

struct Keyboard {
	std::deque<uint8_t> queue;
	bool break_pending = false;
};

RunState run;
Keyboard keyboard;

constexpr uint32_t CsPerDay = 24u * 60u * 60u * 100u;

// A SplitMix64 step: the generator behind Random.
uint32_t NextRandom()
{
	run.rng += 0x9E3779B97F4A7C15ull;
	uint64_t z = run.rng;
	z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
	z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
	// The upper half of the mixed 64-bit value is the draw.
	return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Acts on a pending break, then waits until a key is queued.
uint8_t NextKey()
{
	while (true) {
		// A break goes ahead of keys already queued, and is looked for again after each wait.
		if (keyboard.break_pending) {
			keyboard.break_pending = false;
			WriteLn("^C");
			Halt(255);
		}
		if (!keyboard.queue.empty()) {
			const uint8_t key = keyboard.queue.front();
			keyboard.queue.pop_front();
			return key;
		}
		switch (run.backend->Wait(std::nullopt)) {
		// Needs no break: EndRunByUser ends in Halt, which always throws.
		case WaitResult::Quit: EndRunByUser();
		case WaitResult::Exhausted:
			if (Tracing()) {
				TraceOp("end", {{"reason", std::string_view{"keys exhausted"}}});
			}
			run.backend->Shutdown();
			throw RunEnd{KeysExhaustedExitCode};
		case WaitResult::Input:
		case WaitResult::Deadline: break;
		}
	}
}

} // namespace

Backend& CoreBackend()
{
	return *run.backend;
}

void ResetKeyboard()
{
	keyboard = Keyboard{};
}

void PushKey(uint8_t key)
{
	keyboard.queue.push_back(key);
}

void PushBreak()
{
	keyboard.break_pending = true;
}

// Counts keyboard results, not key presses: F1 queues 0 and 59, so it counts as two.
int QueuedKeys()
{
	return static_cast<int>(keyboard.queue.size());
}

void EndRunByUser()
{
	Halt(255);
}

// A key without a character takes two calls: F1 returns 0, then 59.
char ReadKey()
{
	run.backend->OnInputWait();
	const uint8_t key = NextKey();
	if (Tracing()) {
		TraceOp("ReadKey", {{"key", key}});
	}
	return static_cast<char>(key);
}

void ReadLn()
{
	run.backend->OnInputWait();
	if (!GraphActive() && !run.backend->KeyboardWithoutGraphics()) {
		run.backend->ConsoleReadLine();
	} else {
		// Keys before Enter are taken off the queue and dropped; a break still ends the run from
		// inside NextKey.
		while (NextKey() != 13) {
		}
	}
	if (Tracing()) {
		TraceOp("ReadLn");
	}
}

void Sound(uint16_t freq_hz)
{
	if (Tracing()) {
		TraceOp("Sound", {{"hz", freq_hz}});
	}
	run.backend->SetTone(freq_hz);
}

void NoSound()
{
	if (Tracing()) {
		TraceOp("NoSound");
	}
	run.backend->SetTone(0);
}

void WriteLn(std::string_view text)
{
	if (Tracing()) {
		TraceOp("WriteLn", {{"text", text}});
	}
	run.backend->ConsoleWriteLine(text);
}

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100)
{
	// The remainder keeps the hour within 0..23. For example, 4523456 hundredths give 12:33:54.56.
	const uint32_t cs = run.backend->ReadClock().cs % CsPerDay;
	hour = static_cast<uint16_t>(cs / 360000u);
	minute = static_cast<uint16_t>(cs / 6000u % 60u);
	second = static_cast<uint16_t>(cs / 100u % 60u);
	sec100 = static_cast<uint16_t>(cs % 100u);
}

uint16_t Random(uint16_t n)
{
	// Scales the 32-bit draw to 0..n-1 by multiplying and keeping the upper half: a draw of
	// 0x80000000 with n = 10 gives 5. With n = 0 the result is 0, and the generator still
	// advances.
	const auto value = static_cast<uint16_t>((static_cast<uint64_t>(NextRandom()) * n) >> 32);
	if (Tracing()) {
		TraceOp("Random", {{"n", n}, {"value", value}});
	}
	return value;
}

void Randomize()
{
	if (Tracing()) {
		TraceOp("Randomize");
	}
	// PeekClock, unlike ReadClock, neither waits for a tick nor counts as a reading of it.
	run.rng = run.seed_override ? *run.seed_override : run.backend->PeekClock().cs;
}

void Halt(int16_t code)
{
	if (Tracing()) {
		TraceOp("Halt", {{"code", code}});
	}
	if (!run.ending) {
		run.ending = true;
		run.backend->SetTone(0);
		run.backend->Shutdown();
	}
	// Unwinds to RunProgram, which returns the code; only its low 8 bits survive, so -1 becomes
	// 255.
	throw RunEnd{static_cast<uint8_t>(code)};
}

int RunProgram(Backend& backend, const std::function<void()>& entry, const RunOptions& options)
{
	// The generator is back at its fixed start too, so without Randomize each run draws the same
	// numbers.
	run = RunState{};
	run.backend = &backend;
	run.seed_override = options.seed;
	ResetKeyboard();
	ResetGraphState();
	SetTraceOutput(options.trace);
	int code = 0;
	try {
		entry();
		run.ending = true;
		backend.SetTone(0);
		backend.Shutdown();
	} catch (const RunEnd& end) {
		code = end.code;
	}
	if (options.trace) {
		std::fflush(options.trace);
	}
	SetTraceOutput(nullptr);
	run.backend = nullptr;
	return code;
}
