/*
 * Runs a lesson program on an SDL backend and returns RunProgram's result.
 */
#include "programs/window_main.h"

#include "platform/sdl/sdl_backend.h"
#include "platform/run_program.h"

int RunInWindow(const LessonProgram& program)
{
	SdlBackend backend(SdlOptions{WindowTitle(program)});
	return RunProgram(backend, [&] { RunLessonSequence(program); });
}
