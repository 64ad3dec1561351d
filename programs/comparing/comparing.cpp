#include "programs/comparing/comparing.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 2> Title = {
        "Greater than, Less than,",
        "or Equal to Tallywick",
};

} // namespace

const LessonProgram& ComparingProgram()
{
	static const LessonProgram program{"comparing", Title, nullptr};
	return program;
}
