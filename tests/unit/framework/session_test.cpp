// Start-up, the page reset and the end of the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "framework/test_access.h"
#include "lessons/catalogue.h"
#include "platform/builtin_images.h"
#include "platform/graph.h"
#include "platform/run_program.h"
#include "platform/system.h"
#include "tests/lib/headless_run.h"

namespace {

// The trace holds registrations and InitGraph in call order, so comparing the list of names checks
// both that each item is registered and that none changes place.
TEST(StartUp, RegistersTheNineItemsInOrderThenDetects)
{
	const HeadlessRun run = RunEntry([] { StartUp(); });
	std::vector<std::string> names;
	for (const TraceEvent& e : run.trace) {
		if (e.op == "RegisterBGIdriver" || e.op == "RegisterBGIfont") {
			// "RegisterBGI" is 11 characters long, so the rest of the operation's name is "driver"
			// or "font", giving entries such as "driver:CGA".
			names.push_back(e.op.substr(11) + ":" + e.Text("name"));
			// The Graph unit reports a failed registration as a negative number; zero and above
			// are valid driver or font numbers.
			EXPECT_GE(e["result"], 0);
		}
	}
	EXPECT_EQ(names, (std::vector<std::string>{"driver:CGA", "driver:EGA/VGA", "driver:Herc", "driver:AT&T", "driver:PC 3270",
	                                           "font:Gothic", "font:SansSerif", "font:Small", "font:Triplex"}));
	// Five drivers, four fonts and one InitGraph make 10 events, so StartUp must trace nothing
	// else, and index 9 below is the last.
	ASSERT_EQ(run.trace.size(), 10u);
	EXPECT_EQ(run.trace[9].op, "InitGraph");
}

// The name does two jobs: it picks the item to spoil and it opens the expected console line, as in
// "CGA: Invalid device driver file ()".
struct BadImageCase {
	const char* name;
	const char* message;
};

class RegistrationFailureTest : public ::testing::TestWithParam<BadImageCase> {};

TEST_P(RegistrationFailureTest, WritesNameAndMessageAndEndsWithOneWithoutWaiting)
{
	const BadImageCase c = GetParam();
	// Registration happens during start-up, so the image has to be spoilt before the run begins.
	SpoilBuiltInImage(*BuiltInItemNamed(c.name));
	const HeadlessRun run = RunLesson(*FindProgram("counting"), {.keys = "\\r"});
	// The images are shared by all tests in the process. Restoring them before the first check
	// means that a failed assertion, which returns at once, cannot leave an item spoilt for the
	// next test.
	RestoreBuiltInImages();
	EXPECT_EQ(run.exit_code, 1);
	ASSERT_EQ(run.console.size(), 1u);
	EXPECT_EQ(run.console[0], std::string(c.name) + ": " + c.message);
	// The script does hold an Enter, so a wait would pass unnoticed in the exit code; the missing
	// ReadLn is what shows there was none.
	EXPECT_TRUE(run.Ops("ReadLn").empty());
	EXPECT_TRUE(run.Ops("InitGraph").empty());
}

INSTANTIATE_TEST_SUITE_P(EachItem, RegistrationFailureTest,
                         ::testing::Values(BadImageCase{"CGA", "Invalid device driver file ()"},
                                           BadImageCase{"EGA/VGA", "Invalid device driver file ()"},
                                           BadImageCase{"Herc", "Invalid device driver file ()"},
                                           BadImageCase{"AT&T", "Invalid device driver file ()"},
                                           BadImageCase{"PC 3270", "Invalid device driver file ()"},
                                           BadImageCase{"Gothic", "Invalid font file ()"},
                                           BadImageCase{"SansSerif", "Invalid font file ()"},
                                           BadImageCase{"Small", "Invalid font file ()"},
                                           BadImageCase{"Triplex", "Invalid font file ()"}));

// The a and b do not end the wait, only Enter does: one ReadLn takes all three keys, and the Halt
// comes after it.
TEST(StartUp, NoGraphicsHardwareWritesTwoLinesWaitsForEnterAndEndsWithOne)
{
	const HeadlessRun run = RunLesson(*FindProgram("subtraction"), {.keys = "ab\\r", .adapter = Adapter::None});
	EXPECT_EQ(run.exit_code, 1);
	EXPECT_EQ(run.console,
	          (std::vector<std::string>{"Graphics error: Graphics hardware not detected", "Program aborted..."}));
	EXPECT_EQ(run.Ops("ReadLn").size(), 1u);
	EXPECT_EQ(run.trace.back().op, "Halt");
	EXPECT_EQ(run.trace.back()["code"], 1);
	// Without Enter it keeps waiting.
	const HeadlessRun waiting = RunLesson(*FindProgram("subtraction"), {.keys = "ab", .adapter = Adapter::None});
	EXPECT_EQ(waiting.exit_code, KeysExhaustedExitCode);
}

// A display that does not come: what InitGraph reports, and how the run ends.
struct EnteringCase {
	GraphicsEntry entering;
	int exit_code;
	std::vector<std::string> console;
};

// Both failures give exit code 1 and differ only in the message, while Quit writes nothing and
// gives 255.
TEST(StartUp, ADisplayThatCannotBeHadIsAStartUpFailureAndAStopMeanwhileEndsWith255)
{
	const EnteringCase cases[] = {
	        {GraphicsEntry::NoDisplay, 1, {"Graphics error: Graphics hardware not detected", "Program aborted..."}},
	        {GraphicsEntry::NoMemory, 1, {"Graphics error: Not enough memory to load driver", "Program aborted..."}},
	        {GraphicsEntry::Quit, 255, {}},
	};
	for (const EnteringCase& c : cases) {
		// Names the case in a failure message by its number, since the checks in the loop are the
		// same for each.
		SCOPED_TRACE(static_cast<int>(c.entering));
		const HeadlessRun run = RunLesson(*FindProgram("addition"), {.keys = "\\r", .entering = c.entering});
		EXPECT_EQ(run.exit_code, c.exit_code);
		EXPECT_EQ(run.console, c.console);
		ASSERT_FALSE(run.trace.empty());
		EXPECT_EQ(run.trace.back().op, "Halt");
		EXPECT_EQ(run.trace.back()["code"], c.exit_code);
	}
}

// StartUp opens graphics once and each PageReset closes and opens it again, hence three InitGraph
// and two CloseGraph for two resets, with a single detection.
TEST(PageReset, ReusesTheDriverAndModeWithoutDetectingAgain)
{
	GraphicsSession seen;
	const auto entry = [&] {
		StartUp();
		PageReset();
		PageReset();
		// Copies the session while the entry is still running, so the checks after the run see its
		// state as the last reset left it.
		seen = Session();
	};
	const HeadlessRun run = RunEntry(entry, {.adapter = Adapter::Ega});
	EXPECT_EQ(run.detect_calls, 1);
	const auto init = run.Ops("InitGraph");
	ASSERT_EQ(init.size(), 3u);
	for (const TraceEvent& e : init) {
		// Driver 3 with mode 1 is the Graph unit's EGA in 640x350, which agrees with a maxy of
		// 349.
		EXPECT_EQ(e["driver"], 3);
		EXPECT_EQ(e["mode"], 1);
		EXPECT_EQ(e["maxy"], 349);
	}
	EXPECT_EQ(run.Ops("CloseGraph").size(), 2u);
	EXPECT_EQ(seen.driver, 3);
	EXPECT_EQ(seen.mode, 1);
	EXPECT_EQ(seen.error_code, 0);
}

TEST(EndOfRun, LeavesGraphicsModeAndEndsWithZero)
{
	const HeadlessRun run = RunLesson(*FindProgram("counting"), {.keys = std::string(40, '\r')});
	// Until a program has its game its sequence ends after the lesson; either
	// way the last two lines of a complete run are CloseGraph and Halt(0).
	if (run.exit_code == 0) {
		// Guards the index size() - 2, which is unsigned and would wrap to a huge number for a
		// shorter trace.
		ASSERT_GE(run.trace.size(), 2u);
		EXPECT_EQ(run.trace[run.trace.size() - 2].op, "CloseGraph");
		EXPECT_EQ(run.trace.back().op, "Halt");
		EXPECT_EQ(run.trace.back()["code"], 0);
	} else {
		EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	}
	// Calls EndOfRun straight after StartUp, so the clean ending is checked even when the lesson
	// above ran out of keys.
	const HeadlessRun direct = RunEntry([] {
		StartUp();
		EndOfRun();
	});
	EXPECT_EQ(direct.exit_code, 0);
	EXPECT_EQ(direct.trace[direct.trace.size() - 2].op, "CloseGraph");
}

// The script's \B is the break key. It acts during the prompt, so the Enter behind it never turns
// the page.
TEST(Break, AtTheTitlePromptWritesCaretCAndEndsWith255)
{
	const HeadlessRun run = RunLesson(*FindProgram("comparing"), {.keys = "x\\B\\r"});
	EXPECT_EQ(run.exit_code, 255);
	EXPECT_EQ(run.console, (std::vector<std::string>{"^C"}));
	// A run without tones passes; otherwise the last entry must be frequency 0, which stands for
	// silence.
	EXPECT_EQ(run.tones.empty() || run.tones.back().freq_hz == 0, true);
}

}  // namespace
