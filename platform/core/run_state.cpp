#include "platform/run_state.h"

namespace {

struct RunState {
	Backend* backend = nullptr;
	bool graphics = false;
	bool shut_down = false;
};

RunState run;

}  // namespace

// Every run starts from a fresh state.
void BeginRun(Backend& backend)
{
	run = RunState{};
	run.backend = &backend;
}

// Drops the pointer, so that nothing reaches a backend that may be gone.
void FinishRun()
{
	run.backend = nullptr;
}

// Valid only between BeginRun and FinishRun.
Backend& RunBackend()
{
	return *run.backend;
}

// Halt may come after the entry returned (or twice): shut down only once.
void ShutDownOnce()
{
	if (!run.shut_down) {
		run.shut_down = true;
		run.backend->SetTone(0);
		run.backend->Shutdown();
	}
}

// Read by ReadLn, which reads the console outside graphics mode.
bool InGraphicsMode()
{
	return run.graphics;
}

// Written by InitGraph and CloseGraph.
void SetGraphicsMode(bool on)
{
	run.graphics = on;
}
