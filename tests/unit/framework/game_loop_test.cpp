// The GameLoop's shared behaviour, run on real games: the game colour in
// every mode, keys typed ahead, wrong keys of every kind, what vanishes
// after a wrong answer and what stays after a right one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "platform/key_queue.h"
#include "tests/lib/game_harness.h"

namespace {

// The ProblemKind of a program.
const ProblemKind& KindOf(const std::string& name)
{
	return *GameCaseNamed(name).program().problem_kind;
}

// A game run alone, answered right throughout.
HeadlessRun DriveGame(const std::string& name, RunSetup setup, std::string& keys)
{
	return DriveRightAnswers(
	        GameCaseNamed(name),
	        [&](const std::string& k) {
		        setup.keys = k;
		        return RunGame(KindOf(name), setup);
	        },
	        keys);
}

// The first problem of a game for a seed, with its right answer.
struct FirstProblem {
	std::vector<int> values;
	std::string answer;
};

// The first problem a seed gives.
FirstProblem FirstProblemOf(const std::string& name, uint32_t seed)
{
	RunSetup setup;
	setup.seed = seed;
	const std::vector<PosedProblem> problems = PosedProblems(RunGame(KindOf(name), setup));
	EXPECT_FALSE(problems.empty());
	return {problems.front().values, GameCaseNamed(name).answer(problems.front().values)};
}

TEST(GameColour, OneBelowMaxColourUnlessThatIsTheBackground)
{
	EXPECT_EQ(GameColour(15), 14);
	EXPECT_EQ(GameColour(3), 2);
	EXPECT_EQ(GameColour(1), 1);
}

struct AdapterCase {
	std::string name;
	Adapter adapter;
	int colour;
};

class GameColourTest : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(GameColourTest, HeadingSticksEchoAndExitPrompt_AllInTheGameColour)
{
	const AdapterCase c = GetParam();
	const Geometry g = ExpectedGeometry(c.adapter);
	ASSERT_EQ(g.colour, c.colour);
	RunSetup setup;
	setup.adapter = c.adapter;
	setup.seed = 5;
	std::string keys;
	const HeadlessRun run = DriveGame("counting", setup, keys);
	ASSERT_EQ(run.exit_code, 0);

	for (const TraceEvent& e : run.Ops("SetColor")) {
		EXPECT_EQ(e["color"], c.colour);
	}
	int stick_fills = 0;
	for (const TraceEvent& e : run.Ops("SetFillStyle")) {
		if (e["color"] != 0) {
			EXPECT_EQ(e["color"], c.colour);
			++stick_fills;
		}
	}
	EXPECT_GT(stick_fills, 0);

	// What the child sees: at the first key wait the heading and the sticks,
	// at the exit prompt its text, all drawn in the game colour only.
	ASSERT_GE(run.waits.size(), 2u);
	const IndexedScreen& problem = run.waits.front();
	EXPECT_GT(CountPixels(problem, 0, 0, g.maxx, g.h + 9, c.colour), 0);
	EXPECT_GT(CountPixels(problem, 0, g.problem_y, g.maxx, g.problem_y + g.h, c.colour), 0);
	EXPECT_EQ(CountInk(problem, 0, 0, g.maxx, g.maxy), CountPixels(problem, 0, 0, g.maxx, g.maxy, c.colour));
	const IndexedScreen& exit = run.waits.back();
	EXPECT_GT(CountPixels(exit, 0, g.maxy - 30, g.maxx, g.maxy, c.colour), 0);
	EXPECT_EQ(CountInk(exit, 0, g.h + 10, g.maxx, g.maxy), CountPixels(exit, 0, g.h + 10, g.maxx, g.maxy, c.colour));

	// The echo of the answer, seen while the double beep plays.
	setup.keys = keys;
	const std::vector<IndexedScreen> shots = ScreensAtTones(
	        [&] {
		        StartUp();
		        GameLoop(KindOf("counting"));
	        },
	        setup);
	ASSERT_FALSE(shots.empty());
	Box box;
	GameCaseNamed("counting").problem(PosedProblems(run).front().values, g, box);
	EXPECT_GT(CountPixels(shots.front(), box.left, box.top, box.left + box.width, box.top + box.height, c.colour), 0);
}

INSTANTIATE_TEST_SUITE_P(Adapters, GameColourTest,
                         ::testing::Values(AdapterCase{"Vga", Adapter::Vga, 14}, AdapterCase{"Ega", Adapter::Ega, 14},
                                           AdapterCase{"Cga", Adapter::Cga, 1}, AdapterCase{"Herc", Adapter::Herc, 1},
                                           AdapterCase{"Att400", Adapter::Att400, 1}, AdapterCase{"Pc3270", Adapter::Pc3270, 1}),
                         [](const auto& test_info) { return test_info.param.name; });

TEST(TypedAhead, EveryKeyQueuedBeforeTheGame_ReadInOrder_EnterEndsTheExitPrompt)
{
	std::string right;
	RunSetup setup;
	setup.seed = 11;
	ASSERT_EQ(DriveGame("subtraction", setup, right).exit_code, 0);
	// One wrong key before each right one, and the Enter for the exit
	// prompt, all queued before the game page is drawn.
	const std::string answers = ScriptKeys(right);
	ASSERT_EQ(answers.size(), 6u);
	std::string queued;
	for (size_t i = 0; i < 5; ++i) {
		queued += std::string("a") + answers[i];
	}
	queued += '\r';
	const HeadlessRun run = RunEntry(
	        [&] {
		        StartUp();
		        for (const char key : queued) {
			        PushKey(static_cast<uint8_t>(key));
		        }
		        GameLoop(KindOf("subtraction"));
	        },
	        setup);
	EXPECT_EQ(run.exit_code, 0);  // no key was left to wait for
	std::string read;
	for (const TraceEvent& e : run.Ops("ReadKey")) {
		read.push_back(static_cast<char>(e["key"]));
	}
	EXPECT_EQ(read, queued.substr(0, 10));
	EXPECT_EQ(run.Ops("ReadLn").size(), 1u);
	EXPECT_EQ(run.trace.back().op, "Halt");
}

struct WrongKeyCase {
	std::string name;
	std::string keys;  // typed before the right answer
};

class OneKeyAnswerTest : public ::testing::TestWithParam<WrongKeyCase> {};

TEST_P(OneKeyAnswerTest, AnyOtherKey_IsEchoed_AndIsOneWrongTry)
{
	const Geometry g = ExpectedGeometry();
	const FirstProblem first = FirstProblemOf("subtraction", 7);
	ASSERT_NE(first.answer, "0");
	RunSetup setup;
	setup.seed = 7;
	setup.keys = GetParam().keys + first.answer;
	const HeadlessRun run = RunGame(KindOf("subtraction"), setup);
	const PosedProblem problem = PosedProblems(run).front();
	Box box;
	GameCaseNamed("subtraction").problem(problem.values, g, box);
	EXPECT_EQ(AnswerTimeline(run, problem, box, g), ExpectedWholeAnswer(setup.keys, first.answer));
}

INSTANTIATE_TEST_SUITE_P(Keys, OneKeyAnswerTest,
                         ::testing::Values(WrongKeyCase{"Letter", "a"}, WrongKeyCase{"Enter", "\\r"},
                                           WrongKeyCase{"Backspace", "\\b"}, WrongKeyCase{"Escape", "\\e"},
                                           WrongKeyCase{"Space", " "}, WrongKeyCase{"Zero", "0"},
                                           WrongKeyCase{"FunctionKeyIsTwoTries", "\\0;"},
                                           WrongKeyCase{"CursorKeyIsTwoTries", "\\0H"}, WrongKeyCase{"ThreeWrongKeys", "xy9"}),
                         [](const auto& test_info) { return test_info.param.name; });

TEST(WrongAnswer, EchoAndMessage_ShowDuringTheBuzz_VanishAfterTwoSeconds)
{
	const Geometry g = ExpectedGeometry();
	const FirstProblem first = FirstProblemOf("subtraction", 7);
	RunSetup setup;
	setup.seed = 7;
	setup.keys = "w";
	const HeadlessRun run = RunGame(KindOf("subtraction"), setup);
	Box box;
	GameCaseNamed("subtraction").problem(first.values, g, box);
	const auto in_box = [&](const IndexedScreen& s) {
		return CountInk(s, box.left, box.top, box.left + box.width, box.top + box.height);
	};
	const auto in_feedback = [&](const IndexedScreen& s) { return CountInk(s, 5, g.feedback_y, g.maxx, g.feedback_y + g.s); };
	const std::vector<IndexedScreen> shots = ScreensAtTones(
	        [&] {
		        StartUp();
		        GameLoop(KindOf("subtraction"));
	        },
	        setup);
	ASSERT_EQ(shots.size(), 1u);
	EXPECT_GT(in_box(shots[0]), 0);
	EXPECT_GT(in_feedback(shots[0]), 0);
	ASSERT_EQ(run.waits.size(), 2u);  // the first key, then the next try
	EXPECT_EQ(in_box(run.waits[1]), 0);
	EXPECT_EQ(in_feedback(run.waits[1]), 0);
	EXPECT_EQ(run.waits[1].pixels, run.waits[0].pixels);  // the problem itself is untouched

	// The message stays through the buzz and a pause of two seconds.
	const auto texts = run.Ops("OutTextXY");
	const auto sorry =
	        std::find_if(texts.begin(), texts.end(), [](const TraceEvent& e) { return e.Text("text") == WrongAnswerText; });
	ASSERT_NE(sorry, texts.end());
	const auto bars = run.Ops("Bar");
	EXPECT_GE(bars.back().t - sorry->t, 250);
}

TEST(RightAnswer, AfterThePause_BelowTheHeadingCleared_HeadingStays)
{
	const Geometry g = ExpectedGeometry();
	RunSetup setup;
	setup.seed = 3;
	std::string keys;
	const HeadlessRun run = DriveGame("addition", setup, keys);
	ASSERT_EQ(run.exit_code, 0);
	const std::vector<PosedProblem> problems = PosedProblems(run);
	ASSERT_EQ(problems.size(), 5u);

	// Praise, the double beep, two seconds, then the black Bar below the
	// heading and the game colour again, before the next problem's calls.
	const std::vector<std::string> after_praise = {"sound 820",
	                                               "nosound",
	                                               "sound 820",
	                                               "nosound",
	                                               "fill 1 0",
	                                               BarToken(5, g.h + 10, g.maxx, g.maxy),
	                                               "colour " + std::to_string(g.colour)};
	for (size_t i = 0; i < run.trace.size(); ++i) {
		if (run.trace[i].op != "OutTextXY" || run.trace[i].Text("text") != RightAnswerText) {
			continue;
		}
		ASSERT_LT(i + after_praise.size(), run.trace.size());
		std::vector<std::string> got;
		for (size_t k = 1; k <= after_praise.size(); ++k) {
			got.push_back(Token(run.trace[i + k]));
		}
		EXPECT_EQ(got, after_praise);
		EXPECT_GE(run.trace[i + 5].t - run.trace[i + 4].t, 200);
		const std::string next = Token(run.trace[i + after_praise.size() + 1]);
		EXPECT_TRUE(next == "Random" || next == "style 2 0 4") << next;
	}

	// Every problem's first wait: the heading rows as at the first problem,
	// nothing between the heading and the problem line, nothing from the
	// problem line's bottom down.
	size_t wait = 0;
	std::vector<uint8_t> heading_rows;
	for (const PosedProblem& p : problems) {
		const IndexedScreen& s = run.waits[wait];
		const std::vector<uint8_t> rows(s.pixels.begin(), s.pixels.begin() + (g.h + 10) * s.width);
		if (heading_rows.empty()) {
			heading_rows = rows;
			EXPECT_GT(CountInk(s, 0, 0, g.maxx, g.h + 9), 0);
		}
		EXPECT_EQ(rows, heading_rows);
		EXPECT_EQ(CountInk(s, 0, g.h + 10, g.maxx, g.problem_y - 1), 0);
		EXPECT_EQ(CountInk(s, 0, g.problem_y + g.s + 1, g.maxx, g.maxy), 0);
		wait += ScriptKeys(GameCaseNamed("addition").answer(p.values)).size();
	}
}

TEST(LessonSequence, ProgramWithoutGame_EndsAfterItsPages)
{
	static constexpr std::array<std::string_view, 1> title = {"Test"};
	const LessonProgram bare{"bare", title, nullptr, nullptr, nullptr};
	RunSetup setup;
	setup.keys = "\\r";
	const HeadlessRun run = RunLesson(bare, setup);
	EXPECT_EQ(run.exit_code, 0);
	EXPECT_EQ(run.Ops("ReadLn").size(), 1u);
	EXPECT_TRUE(run.Ops("Randomize").empty());
	EXPECT_EQ(run.trace.back().op, "Halt");
}

}  // namespace
