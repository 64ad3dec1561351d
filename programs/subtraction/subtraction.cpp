/*
 * Bundles the title, lesson pages, intro and problem kind of `subtraction` into one LessonProgram.
 */
#include "programs/subtraction/subtraction.h"

#include "programs/subtraction/game.h"
#include "programs/subtraction/lesson.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 1> Title = {
        "Subtraction Tallywick (Level 1)",
};

} // namespace

const LessonProgram& SubtractionProgram()
{
	// The functions are stored here, not called; only SubtractionProblems() runs now.
	static const LessonProgram program{"subtraction", Title, SubtractionLesson, SubtractionIntro, SubtractionProblems()};
	return program;
}
