#include "platform/halt.h"

#include <string_view>

#include "platform/run_program.h"
#include "platform/run_state.h"
#include "platform/system.h"
#include "platform/trace.h"

// Traced like any call; the backend shuts down before the unwinding.
void Halt(int16_t code)
{
	if (Tracing()) {
		TraceOp("Halt", {{"code", code}});
	}
	ShutDownOnce();
	throw RunEnd{static_cast<uint8_t>(code)};
}

// Closing the window ends a program the way Ctrl-Break does.
void EndRunByUser()
{
	Halt(255);
}

// Not a Halt: the trace says why the run ended, and no Halt line follows.
void EndRunKeysExhausted()
{
	if (Tracing()) {
		TraceOp("end", {{"reason", std::string_view{"keys exhausted"}}});
	}
	RunBackend().Shutdown();
	throw RunEnd{KeysExhaustedExitCode};
}
