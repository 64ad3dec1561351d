/*
 * Bundles the title, lesson, intro and problem kind of `counting10` into one LessonProgram.
 */
#include "programs/counting10/counting10.h"

#include "programs/counting10/game.h"
#include "programs/counting10/lesson.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 1> Title = {
        "Counting Tallywick (10+)",
};

} // namespace

const LessonProgram& Counting10Program()
{
	// One shared object, so each call returns the same address.
	static const LessonProgram program{"counting10", Title, Counting10Lesson, Counting10Intro, Counting10Problems()};
	return program;
}
