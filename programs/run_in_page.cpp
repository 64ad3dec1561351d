// The composition root of the web edition's pages: each program's main
// runs its lesson in the browser tab that the page is, on the web backend.
#include "programs/run_in_window.h"

#include "platform/web/web_backend.h"

// Runs the lesson on the web backend; the page shows how it ended.
int RunInWindow(const LessonProgram& program)
{
	return RunInPage([&] { RunLessonSequence(program); });
}
