/*
 * Runs one program from freshly reset shared state to its exit code, which stays 0 unless a RunEnd
 * unwinds the entry.
 */
#include "platform/run_program.h"

#include "platform/graph_state.h"
#include "platform/key_queue.h"
#include "platform/random_seed.h"
#include "platform/run_state.h"
#include "platform/trace.h"

// Every unit starts the run fresh; the trace is flushed and closed after.
int RunProgram(Backend& backend, const std::function<void()>& entry, const RunOptions& options)
{
	BeginRun(backend);
	StartRandom(options.seed);
	ClearKeyQueue();
	ResetGraphState();
	SetTraceOutput(options.trace, [&backend] { return backend.TraceTimeCs(); });
	int code = 0;
	try {
		entry();
		// Skipped when Halt throws, as it has shut the backend down already.
		ShutDownOnce();
	} catch (const RunEnd& end) {
		code = end.code;
	}
	if (options.trace) {
		std::fflush(options.trace);
	}
	// Drops the clock too, which holds a reference to the caller's backend.
	SetTraceOutput(nullptr, {});
	FinishRun();
	return code;
}
