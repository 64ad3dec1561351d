#include "framework/lesson_program.h"

#include <string>

#include "framework/game_loop.h"
#include "framework/graphics_session.h"
#include "framework/page_layout.h"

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
	if (program.problems) {
		GameLoop(*program.problems);  // ends the run at its exit prompt
	}
	EndOfRun();
}
