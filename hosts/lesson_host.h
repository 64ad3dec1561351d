// What every host of a lesson program provides: the program's main
// (generated from its host's main.cpp.in) hands its lesson to the host it is
// linked with, a window (hosts/window) or a browser page (hosts/web).
#pragma once

#include "framework/lesson_program.h"

// Runs the program in this host's edition and returns its exit code.
int RunLesson(const LessonProgram& program);
