// The console text: WriteLn (declared in crt.h).
#include <string_view>

#include "platform/crt.h"
#include "platform/run_state.h"
#include "platform/trace.h"

// The backend decides where console lines go.
void WriteLn(std::string_view text)
{
	if (Tracing()) {
		TraceOp("WriteLn", {{"text", text}});
	}
	RunBackend().ConsoleWriteLine(text);
}
