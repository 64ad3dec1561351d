#include "platform/graph_state.h"

#include "platform/crt.h"
#include "platform/run_state.h"
#include "platform/system.h"

// A function-local object, so that it exists before any other unit's use.
GraphState& CurrentGraph()
{
	static GraphState state;
	return state;
}

// A run starts with nothing registered and graphics mode off.
void ResetGraphState()
{
	CurrentGraph() = GraphState{};
	SetGraphicsMode(false);
}

// The message and exit code of the library's own check.
void RequireGraphics()
{
	if (!InGraphicsMode()) {
		WriteLn("BGI Error: Graphics not initialized (use InitGraph)");
		Halt(1);
	}
}

// Valid for the whole run, also outside graphics mode (it keeps the last page).
const IndexedScreen& GraphScreen()
{
	return CurrentGraph().screen;
}
