#include "hosts/lesson_host.h"

#include <string>

#include "hosts/window/window_icon.h"
#include "platform/run_program.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/standard_streams.h"

// The composition root of the window programs: the SDL backend, titled
// after the program.
int RunLesson(const LessonProgram& program)
{
	// Before the display connection could take a closed descriptor's number.
	OpenClosedStandardStreams();
	// The window's class is its menu entry's name, tallywick-<program>.
	const WindowIconImage icon = LessonWindowIcon();
	SdlBackend backend(SdlOptions{WindowTitle(program), "tallywick-" + std::string(program.name),
	                              SdlIcon{static_cast<int>(icon.width), static_cast<int>(icon.height), icon.rgba}});
	return RunProgram(backend, [&] { RunLessonSequence(program); });
}
