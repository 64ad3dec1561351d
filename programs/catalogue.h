// The five lesson programs, by name.
#pragma once

#include <span>
#include <string_view>

#include "framework/lesson_program.h"

// Every program, in a fixed order.
std::span<const LessonProgram* const> AllPrograms();

// The program with that name, or null.
const LessonProgram* FindProgram(std::string_view name);
