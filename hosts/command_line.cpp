#include "hosts/command_line.h"

#include <cstdio>

// The one-line synopsis and what the program does.
static std::string Usage(const ProgramIdentity& program)
{
	const std::string name(program.name);
	return "Usage: " + name + " [--help | --version]\n" + "Starts the lesson \"" + std::string(program.menu_name) +
	       "\" in a window.\n" + "  --help     show this help and exit\n" +
	       "  --version  show the name and version and exit\n";
}

// No arguments: the lesson; --version or --help alone: its answer; else
// the usage error, naming the first argument that is not understood.
CommandLineAnswer AnswerCommandLine(const ProgramIdentity& program, std::span<const char* const> args)
{
	if (args.empty()) {
		return CommandLineAnswer{};
	}
	const std::string_view arg = args[0];
	if (args.size() == 1 && arg == "--version") {
		return CommandLineAnswer{false, 0, std::string(program.name) + " " + std::string(program.version) + "\n"};
	}
	if (args.size() == 1 && arg == "--help") {
		return CommandLineAnswer{false, 0, Usage(program)};
	}
	const std::string_view unexpected = (arg == "--version" || arg == "--help") ? std::string_view(args[1]) : arg;
	return CommandLineAnswer{false, 2, "",
	                         std::string(program.name) + ": unexpected argument '" + std::string(unexpected) + "'\n" +
	                                 Usage(program)};
}

// Writes the answer's texts; the lesson starts only when it was asked for.
bool RunLessonAfter(const CommandLineAnswer& answer)
{
	std::fputs(answer.out.c_str(), stdout);
	std::fputs(answer.err.c_str(), stderr);
	std::fflush(stdout);
	return answer.run_lesson;
}
