// The command line of a lesson program: nothing starts the lesson,
// --version and --help answer on standard output, anything else is a
// usage error on standard error with exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/command_line.h"

namespace {

const ProgramIdentity kCounting{"counting", "1.2.3", "Tallywick Counting (0-9)"};

// Answers the arguments given after the program's name.
CommandLineAnswer Answer(std::vector<const char*> args)
{
	return AnswerCommandLine(kCounting, args);
}

TEST(CommandLine, NoArguments_RunsTheLesson)
{
	const CommandLineAnswer answer = Answer({});
	EXPECT_TRUE(answer.run_lesson);
	EXPECT_EQ(answer.out, "");
	EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, Version_NameAndVersionOnStandardOutput)
{
	const CommandLineAnswer answer = Answer({"--version"});
	EXPECT_FALSE(answer.run_lesson);
	EXPECT_EQ(answer.exit_status, 0);
	EXPECT_EQ(answer.out, "counting 1.2.3\n");
	EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, Help_UsageOnStandardOutput)
{
	const CommandLineAnswer answer = Answer({"--help"});
	EXPECT_FALSE(answer.run_lesson);
	EXPECT_EQ(answer.exit_status, 0);
	EXPECT_EQ(answer.out.rfind("Usage: counting [--help | --version]\n", 0), 0u) << answer.out;
	EXPECT_NE(answer.out.find("\"Tallywick Counting (0-9)\""), std::string::npos) << answer.out;
	EXPECT_EQ(answer.err, "");
}

TEST(CommandLine, AnyOtherArguments_UsageErrorOnStandardError)
{
	struct Case {
		std::vector<const char*> args;
		const char* named;  // the argument the message names
	};
	const Case cases[] = {
	        {{"-v"}, "-v"},
	        {{"--Version"}, "--Version"},
	        {{""}, ""},
	        {{"addition"}, "addition"},
	        {{"--version", "--help"}, "--help"},
	        {{"--help", "x"}, "x"},
	        {{"--version=1"}, "--version=1"},
	};
	for (const Case& c : cases) {
		const CommandLineAnswer answer = Answer(c.args);
		EXPECT_FALSE(answer.run_lesson) << c.named;
		EXPECT_EQ(answer.exit_status, 2) << c.named;
		EXPECT_EQ(answer.out, "") << c.named;
		EXPECT_EQ(answer.err.rfind("counting: unexpected argument '" + std::string(c.named) + "'\nUsage: counting", 0),
		          0u)
		        << answer.err;
	}
}

}  // namespace
