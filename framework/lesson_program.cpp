#include "framework/lesson_program.h"

#include <string>

#include "framework/game_loop.h"
#include "framework/graphics_session.h"
#include "framework/page_layout.h"

// One line of text for the window's title bar.
std::string WindowTitle(const LessonProgram& program)
{
	std::string title;
	for (const std::string_view line : program.title) {
		if (!title.empty()) {
			title += ' ';
		}
		title += line;
	}
	return title;
}

// Each part the program has, in its fixed order.
void RunLessonSequence(const LessonProgram& program)
{
	StartUp();
	TitleScreen(program.title);
	// The lesson pages, each begun by its own page reset.
	if (program.lesson) {
		program.lesson();
	}
	if (program.intro) {
		GameIntroPage(program.intro);
	}
	if (program.problem_kind) {
		GameLoop(*program.problem_kind);  // ends the run at its exit prompt
	}
	EndOfRun();
}
