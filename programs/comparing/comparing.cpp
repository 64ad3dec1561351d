/*
 * Bundles the two-line title, lesson, intro and problem kind of `comparing` into one
 * LessonProgram.
 */
#include "programs/comparing/comparing.h"

#include "programs/comparing/game.h"
#include "programs/comparing/lesson.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 2> Title = {
        "Greater than, Less than,",
        "or Equal to Tallywick",
};

} // namespace

const LessonProgram& ComparingProgram()
{
	// Built on the first call; AllPrograms keeps its address.
	static const LessonProgram program{"comparing", Title, ComparingLesson, ComparingIntro, ComparingProblems()};
	return program;
}
