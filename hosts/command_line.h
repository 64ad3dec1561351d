// What a lesson program answers on its command line: --version and --help.
// Without arguments the lesson starts; any other argument is a usage error.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The program as its command line names it.
struct ProgramIdentity {
	std::string_view name;       // "counting", ...
	std::string_view version;    // the project's version, "1.0.0"
	std::string_view menu_name;  // "Tallywick Counting (0-9)", ...
};

// What the command line asks for: the lesson, or texts and an exit status.
struct CommandLineAnswer {
	bool run_lesson = true;
	int exit_status = 0;
	std::string out = {};  // for standard output
	std::string err = {};  // for standard error
};

// Answers the arguments after the program's name.
CommandLineAnswer AnswerCommandLine(const ProgramIdentity& program, std::span<const char* const> args);

// Writes the answer's texts and tells whether the lesson should start; if
// not, the program ends with the answer's exit status.
bool RunLessonAfter(const CommandLineAnswer& answer);
