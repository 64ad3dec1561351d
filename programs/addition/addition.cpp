/*
 * Binds the addition lesson, its intro and its problem kind into one LessonProgram, built on the
 * first call and shared afterwards.
 */
#include "programs/addition/addition.h"

#include "programs/addition/game.h"
#include "programs/addition/lesson.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 1> Title = {
        "Addition Tallywick (Level 1)",
};

} // namespace

const LessonProgram& AdditionProgram()
{
	static const LessonProgram program{"addition", Title, AdditionLesson, AdditionIntro, AdditionProblems()};
	return program;
}
