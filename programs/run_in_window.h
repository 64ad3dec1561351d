// Runs a lesson program in a window on the desktop.
#pragma once

#include "framework/lesson_program.h"

// Runs the program on the SDL backend and returns its exit code.
int RunInWindow(const LessonProgram& program);
