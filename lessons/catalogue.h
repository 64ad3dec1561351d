// The lesson programs, by name, in the order of LESSON_PROGRAMS
// (lessons/CMakeLists.txt); the definitions are generated from that list.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/lesson_program.h"

// Every program, in a fixed order.
std::span<const LessonProgram* const> AllPrograms();

// The program with that name, or null.
const LessonProgram* FindProgram(std::string_view name);

// Every program's name, in the same order (for tests that run each one).
std::vector<std::string> ProgramNames();
