/*
 * Keeps the single list of lesson programs and finds one by exact, case-sensitive name.
 */
#include "programs/catalogue.h"

#include <array>

#include "programs/addition/addition.h"
#include "programs/comparing/comparing.h"
#include "programs/counting/counting.h"
#include "programs/counting10/counting10.h"
#include "programs/subtraction/subtraction.h"

std::span<const LessonProgram* const> AllPrograms()
{
	// Static because the returned span only points into this array; a local array would leave it
	// dangling.
	static const std::array<const LessonProgram*, 5> programs = {
	        &CountingProgram(), &Counting10Program(), &AdditionProgram(), &SubtractionProgram(), &ComparingProgram(),
	};
	return programs;
}

const LessonProgram* FindProgram(std::string_view name)
{
	for (const LessonProgram* program : AllPrograms()) {
		if (program->name == name) {
			return program;
		}
	}
	return nullptr;
}
