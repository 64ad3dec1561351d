// What one lesson program is made of, and its straight sequence from
// start-up to the end of the run.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct ProblemKind;

struct LessonProgram {
	std::string_view name;                      // "counting", ...
	std::span<const std::string_view> title;    // one or two title lines
	void (*lesson)() = nullptr;                 // the lesson pages, in order
	void (*intro)() = nullptr;                  // the GameIntroPage's content
	const ProblemKind* problem_kind = nullptr;  // what the game poses (null: no game)
};

// The window title: the title lines joined by a space.
std::string WindowTitle(const LessonProgram& program);

// Runs the program's sequence: start-up, TitleScreen, lesson pages,
// GameIntroPage and game, and the end of the run.
void RunLessonSequence(const LessonProgram& program);
