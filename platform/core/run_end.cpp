// The two ends of a run that programs do not ask for: the user closed the
// window, or the key script ran out.
#include "platform/run_end.h"

#include <string_view>

#include "platform/run_program.h"
#include "platform/run_state.h"
#include "platform/system.h"
#include "platform/trace.h"

// Closing the window ends a program the way Ctrl-Break does.
void EndRunByUser()
{
	Halt(255);
}

// Not a Halt: the trace says why the run ended, and no Halt line follows.
void EndRunKeysExhausted()
{
	TraceOp("end", {{"reason", std::string_view{"keys exhausted"}}});
	ShutDownOnce();
	throw RunEnd{KeysExhaustedExitCode};
}
