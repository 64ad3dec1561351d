/*
 * Bundles the title, lesson, intro and problem kind of `counting` into one LessonProgram.
 */
#include "programs/counting/counting.h"

#include "programs/counting/game.h"
#include "programs/counting/lesson.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 1> Title = {
        "Counting Tallywick (0-9)",
};

} // namespace

const LessonProgram& CountingProgram()
{
	// Static, so the returned reference outlives the call.
	static const LessonProgram program{"counting", Title, CountingLesson, CountingIntro, CountingProblems()};
	return program;
}
