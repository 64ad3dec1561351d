// The `subtraction` lesson program.
#pragma once

#include "framework/lesson_program.h"

// The program's title, lesson pages and game.
const LessonProgram& SubtractionProgram();
