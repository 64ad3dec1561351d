#include "programs/run_in_window.h"

#include "platform/sdl/sdl_backend.h"
#include "platform/run_program.h"

// The composition root of the window programs: the SDL backend, titled
// after the program.
int RunInWindow(const LessonProgram& program)
{
	SdlBackend backend(SdlOptions{WindowTitle(program)});
	return RunProgram(backend, [&] { RunLessonSequence(program); });
}
