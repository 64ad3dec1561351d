// The lesson-replay command line, as outside checks use it: options, key
// escapes, exit statuses, the trace on standard output, pictures, --measure.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics_session.h"
#include "platform/graph.h"
#include "platform/headless/png.h"
#include "tests/lib/headless_run.h"
#include "tests/lib/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs lesson-replay as a child process through the shell and checks the exit status, both output
// streams and the files it leaves. Replay quotes the arguments, sends the two streams to the files
// "out" and "err" in one shared scratch folder and reads them back into a ToolRun, which the tests
// compare whole or split with Lines and ParseTraceLine. Those two files are overwritten by every
// run, so runs must follow one another and never overlap. Measure also calls the graphics library
// in this process, to get the numbers the tool has to print.
struct ToolRun {
	int code = -1;
	std::string out;
	std::string err;
};

// The argument in single quotes for the shell, its own quotes escaped.
std::string Quote(const std::string& arg)
{
	std::string q = "'";
	for (const char c : arg) {
		// Nothing can be escaped inside single quotes, so a quote closes the string, adds an
		// escaped quote and opens it again: it's becomes 'it'\''s'. Backslashes pass unchanged,
		// which the key escapes rely on.
		q += c == '\'' ? std::string("'\\''") : std::string(1, c);
	}
	return q + "'";
}

// The whole file as text; empty when it cannot be read.
std::string Slurp(const fs::path& path)
{
	std::ifstream in(path);
	std::stringstream s;
	// A file that is empty or did not open puts no characters in, and str() then gives "".
	s << in.rdbuf();
	return s.str();
}

// The scratch folder of this test program, made at its first use and
// removed at its end.
const fs::path& Scratch()
{
	static const ScratchFolder folder("replay-test");
	return folder.dir;
}

// Runs lesson-replay with the arguments, stdin from /dev/null (in a cross
// build through the emulator).
ToolRun Replay(const std::vector<std::string>& args)
{
	const fs::path& dir = Scratch();
	// The emulator stands unquoted so that it may be several words or nothing at all; the tool's
	// path is quoted and stays one word.
	std::string command = std::string(LESSON_REPLAY_EMULATOR) + " " + Quote(LESSON_REPLAY);
	for (const std::string& a : args) {
		command += " " + Quote(a);
	}
	// With "--trace -" the trace therefore ends up in run.out. Each redirection truncates its
	// file, so no text of the run before remains.
	command += " </dev/null >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string());
	const int status = std::system(command.c_str());
	ToolRun run;
	// system() returns a wait status, which has to be unpacked. -1 cannot be mistaken for an exit
	// status, as those run from 0 to 255.
	run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	run.out = Slurp(dir / "out");
	run.err = Slurp(dir / "err");
	return run;
}

// The text split at its newlines, which are dropped.
std::vector<std::string> Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::stringstream s(text);
	std::string line;
	// A newline at the very end adds no empty line: "a\nb\n" gives two lines, so back() is the
	// last event of a trace.
	while (std::getline(s, line)) {
		lines.push_back(line);
	}
	return lines;
}

class UsageErrorTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UsageErrorTest, ExitsTwoWithAMessage)
{
	const ToolRun run = Replay(GetParam());
	EXPECT_EQ(run.code, 2);
	EXPECT_FALSE(run.err.empty());
	EXPECT_TRUE(run.out.empty());
}

// Each list is one whole command line. "Triplex" at size 4 is accepted in the Measure test, so the
// last list fails only for its missing text.
INSTANTIATE_TEST_SUITE_P(Args, UsageErrorTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"chess"},
                                           std::vector<std::string>{"counting", "--bogus", "1"},
                                           std::vector<std::string>{"counting", "--keys"},
                                           std::vector<std::string>{"counting", "--keys", "\\q"},
                                           std::vector<std::string>{"counting", "--adapter", "mda"},
                                           std::vector<std::string>{"counting", "--seed", "-4"},
                                           std::vector<std::string>{"counting", "--clock", "25:00:00.00"},
                                           std::vector<std::string>{"counting", "--clock", "10:00:00"},
                                           std::vector<std::string>{"counting", "--bad-image", "VGA"},
                                           std::vector<std::string>{"--measure", "Triplex", "0", "M"},
                                           std::vector<std::string>{"--measure", "Roman", "4", "M"},
                                           std::vector<std::string>{"--measure", "Triplex", "4"}));

TEST(Measure, PrintsTextWidthAndTextHeightAsTheProgramsSeeThem)
{
	struct Case {
		const char* font;
		int16_t number;
		int16_t size;
		const char* text;
	};
	// The name goes to the tool and the number to SetTextStyle, so both must mean the same font.
	// Unquoted, the text with <Enter> would be taken by the shell as redirections.
	for (const Case c : {Case{"Triplex", TriplexFont, 4, "M"}, Case{"Triplex", TriplexFont, 4, "3 + 5 = "},
	                     Case{"Small", SmallFont, 4, "Press <Enter> to exit:"}, Case{"Gothic", GothicFont, 1, "Aa"},
	                     Case{"SansSerif", SansSerifFont, 3, "x"}, Case{"Default", DefaultFont, 1, "Hello"}}) {
		uint16_t width = 0;
		uint16_t height = 0;
		RunEntry([&] {
			StartUp();
			// The style is set before measuring, because width and height depend on the current
			// font and size.
			SetTextStyle(c.number, HorizDir, c.size);
			width = TextWidth(c.text);
			height = TextHeight(c.text);
		});
		const ToolRun run = Replay({"--measure", c.font, std::to_string(c.size), c.text});
		EXPECT_EQ(run.code, 0);
		EXPECT_EQ(run.out, std::to_string(width) + " " + std::to_string(height) + "\n") << c.font;
	}
}

TEST(Keys, RunningOutEndsWithStatusThreeAndAnEndLine)
{
	const ToolRun run = Replay({"counting", "--trace", "-"});
	EXPECT_EQ(run.code, 3);
	const auto lines = Lines(run.out);
	ASSERT_FALSE(lines.empty());
	const TraceEvent last = ParseTraceLine(lines.back());
	EXPECT_EQ(last.op, "end");
	EXPECT_EQ(last.Text("reason"), "keys exhausted");
}

TEST(Trace, EveryLineStartsWithTimeAndOperation)
{
	const ToolRun run = Replay({"addition", "--keys", "\\r\\r\\r\\r\\r\\r\\r\\r", "--seed", "3", "--trace", "-"});
	const auto lines = Lines(run.out);
	ASSERT_GT(lines.size(), 10u);
	int64_t t = 0;
	for (const std::string& line : lines) {
		// rfind from position 0 can match only at the start of the line, so this is a prefix test.
		ASSERT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
		EXPECT_NE(line.find(",\"op\":\""), std::string::npos) << line;
		const TraceEvent e = ParseTraceLine(line);
		// Times may repeat from one line to the next but must not go back.
		EXPECT_GE(e.t, t);
		t = e.t;
	}
}

TEST(Trace, TheSameSeedGivesTheSameRun)
{
	// These are twelve real carriage returns, not the two-character escape used elsewhere; the
	// quoting carries them through.
	const std::vector<std::string> args = {"comparing", "--keys", std::string(12, '\r') + "<>=<>=<>=<>=", "--seed", "99",
	                                       "--trace",   "-"};
	const ToolRun a = Replay(args);
	const ToolRun b = Replay(args);
	EXPECT_EQ(a.code, b.code);
	// The text compared includes the time on each line, so the times must repeat too.
	EXPECT_EQ(a.out, b.out);
}

TEST(Trace, FileOptionWritesTheTraceThere)
{
	const fs::path file = Scratch() / "trace.jsonl";
	const ToolRun run = Replay({"counting", "--keys", "\\B", "--trace", file.string()});
	EXPECT_EQ(run.code, 255);
	EXPECT_EQ(run.err, "^C\n");
	const auto lines = Lines(Slurp(file));
	// The last two lines are indexed below, so a shorter trace has to stop the test here.
	ASSERT_GE(lines.size(), 2u);
	EXPECT_EQ(ParseTraceLine(lines[lines.size() - 2]).Text("text"), "^C");
	EXPECT_EQ(ParseTraceLine(lines.back())["code"], 255);
	fs::remove(file);
}

TEST(Shots, OnePictureAtTheScreensSizePerWait)
{
	struct Case {
		const char* adapter;
		int width;
		int height;
	};
	for (const Case c : {Case{"vga", 640, 480}, Case{"herc", 720, 348}, Case{"cga", 640, 200}}) {
		const fs::path dir = Scratch() / (std::string("shots-") + c.adapter);
		// A picture left from an earlier pass could make the check for no further picture fail.
		fs::remove_all(dir);
		const ToolRun run =
		        Replay({"subtraction", "--adapter", c.adapter, "--keys", "\\r", "--shots", dir.string(), "--trace", "-"});
		ASSERT_TRUE(run.code == 3 || run.code == 0) << run.code;
		// The wait at which the keys run out has a picture but no read event in the trace. One key
		// read and then status 3 gives 1 + 1 = 2, so 002.png must exist and 003.png must not.
		int waits = run.code == 3 ? 1 : 0;  // where the keys ran out
		for (const std::string& line : Lines(run.out)) {
			const TraceEvent e = ParseTraceLine(line);
			waits += e.op == "ReadLn" || e.op == "ReadKey" ? 1 : 0;
		}
		RgbPicture first;
		ASSERT_TRUE(ReadPng((dir / "001.png").string(), first));
		EXPECT_EQ(first.width, c.width);
		EXPECT_EQ(first.height, c.height);
		char name[16];
		std::snprintf(name, sizeof(name), "%03d.png", waits);
		EXPECT_TRUE(fs::exists(dir / name)) << name;
		std::snprintf(name, sizeof(name), "%03d.png", waits + 1);
		EXPECT_FALSE(fs::exists(dir / name)) << name;
		fs::remove_all(dir);
	}
}

TEST(Failures, BadImageAndNoHardwareEndWithOne)
{
	const ToolRun bad = Replay({"addition", "--bad-image", "EGA/VGA", "--keys", "\\r"});
	EXPECT_EQ(bad.code, 1);
	EXPECT_EQ(bad.err, "EGA/VGA: Invalid device driver file ()\n");
	// No keys are given here, so status 1 instead of 3 shows that the bad font ends the run before
	// it waits for a key.
	const ToolRun font = Replay({"addition", "--bad-image", "Gothic"});
	EXPECT_EQ(font.code, 1);
	EXPECT_EQ(font.err, "Gothic: Invalid font file ()\n");
	const ToolRun none = Replay({"addition", "--adapter", "none", "--keys", "\\r"});
	EXPECT_EQ(none.code, 1);
	EXPECT_EQ(none.err, "Graphics error: Graphics hardware not detected\nProgram aborted...\n");
}

}  // namespace
