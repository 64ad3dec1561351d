// The composition root of the web edition's pages: each program's main
// runs its lesson in the browser tab that the page is, on the web backend,
// with the seed of the page's address; the page then shows how it ended.
#include "hosts/lesson_host.h"

#include "platform/run_program.h"
#include "platform/web/web_backend.h"

// Runs the lesson on the web backend and returns its exit code.
int RunLesson(const LessonProgram& program)
{
	WebBackend backend;
	RunOptions options;
	options.seed = PageSeed();
	const auto lesson = [&] { RunLessonSequence(program); };
	const int code = RunProgram(backend, lesson, options);
	ShowRunEnded(code);
	return code;
}
