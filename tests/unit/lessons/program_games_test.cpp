// Each program's game, run whole from its TitleScreen with right answers,
// its generate, and its GameIntroPage: the problems follow the Random
// calls, the items, the AnswerBox and the echo sit where the widths put
// them, five problems end at the exit prompt, and the pictures look as
// reviewed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/run_program.h"
#include "tests/lib/game_harness.h"
#include "tests/lib/golden.h"

namespace {

// A whole run answered right, kept per program and seed (each takes a
// dozen runs to drive).
struct DrivenRun {
	HeadlessRun run;
	std::string keys;
};

// The run of a program answered right with a seed.
const DrivenRun& RightAnswerRun(const std::string& name, uint32_t seed)
{
	static std::map<std::pair<std::string, uint32_t>, DrivenRun> cache;
	const auto key = std::make_pair(name, seed);
	auto it = cache.find(key);
	if (it == cache.end()) {
		const GameCase& game = GameCaseNamed(name);
		DrivenRun driven;
		driven.run = DriveRightAnswers(
		        game,
		        [&](const std::string& keys) {
			        RunSetup setup;
			        setup.keys = keys;
			        setup.seed = seed;
			        return RunLesson(game.program(), setup);
		        },
		        driven.keys);
		it = cache.emplace(key, std::move(driven)).first;
	}
	return it->second;
}

// The index of the first event after `from` that matches.
template <typename Match>
size_t FindEvent(const HeadlessRun& run, size_t from, Match match)
{
	for (size_t i = from; i < run.trace.size(); ++i) {
		if (match(run.trace[i])) {
			return i;
		}
	}
	return run.trace.size();
}

// The tokens of a stretch of the trace, with "pause" wherever the virtual
// clock jumps by two seconds or more between two events.
std::vector<std::string> PageTokens(const HeadlessRun& run, size_t begin, size_t end)
{
	std::vector<std::string> out;
	for (size_t i = begin; i < end && i < run.trace.size(); ++i) {
		if (i > begin && run.trace[i].t - run.trace[i - 1].t >= 200) {
			out.emplace_back("pause");
		}
		out.push_back(Token(run.trace[i]));
	}
	return out;
}

using RunParam = std::tuple<std::string, uint32_t>;

class WholeRunTest : public ::testing::TestWithParam<RunParam> {};

TEST_P(WholeRunTest, RightAnswers_FiveProblemsThenExitPrompt_ExitZero)
{
	const auto& [name, seed] = GetParam();
	const GameCase& game = GameCaseNamed(name);
	const Geometry g = ExpectedGeometry();
	const HeadlessRun& run = RightAnswerRun(name, seed).run;
	ASSERT_EQ(run.exit_code, 0) << RightAnswerRun(name, seed).keys;

	// The game page: its reset, heading in the game colour, then Randomize,
	// once in the whole run, before the first Random.
	const size_t heading =
	        FindEvent(run, 0, [&](const TraceEvent& e) { return e.op == "OutTextXY" && e.Text("text") == game.heading; });
	ASSERT_LT(heading, run.trace.size());
	ASSERT_GE(heading, 4u);
	EXPECT_EQ(PageTokens(run, heading - 4, heading + 2),
	          (std::vector<std::string>{"CloseGraph", "InitGraph", "style 1 0 4", "colour " + std::to_string(g.colour),
	                                    TextToken(5, 5, game.heading), "Randomize"}));
	EXPECT_EQ(run.Ops("Randomize").size(), 1u);
	EXPECT_EQ(FindEvent(run, 0, [](const TraceEvent& e) { return e.op == "Random"; }), heading + 2);

	// The page before it is the GameIntroPage.
	const size_t intro = FindEvent(
	        run, 0, [](const TraceEvent& e) { return e.op == "OutTextXY" && e.Text("text") == "Let's play a game!"; });
	EXPECT_LT(intro, heading);
	EXPECT_EQ(FindEvent(run, intro, [](const TraceEvent& e) { return e.op == "ReadLn"; }), heading - 5);

	// Five problems, each right at the first try, nothing else asked.
	const std::vector<PosedProblem> problems = PosedProblems(run);
	ASSERT_EQ(problems.size(), 5u);
	size_t answer_keys = 0;
	for (const PosedProblem& p : problems) {
		EXPECT_EQ(p.values.size(), static_cast<size_t>(game.random_calls));
		answer_keys += ScriptKeys(game.answer(p.values)).size();
	}
	EXPECT_EQ(run.Ops("ReadKey").size(), answer_keys);
	const auto texts = run.Ops("OutTextXY");
	EXPECT_EQ(
	        std::count_if(texts.begin(), texts.end(), [](const TraceEvent& e) { return e.Text("text") == RightAnswerText; }),
	        5);
	EXPECT_EQ(
	        std::count_if(texts.begin(), texts.end(), [](const TraceEvent& e) { return e.Text("text") == WrongAnswerText; }),
	        0);

	// After the fifth clearing (the last Bar below the heading to the
	// screen's corner): the exit prompt in the drawing colour in force (the
	// game colour, no SetColor), Enter, and the end of the run.
	const std::string clearing = BarToken(5, g.h + 10, g.maxx, g.maxy);
	const auto last_clearing = std::find_if(run.trace.rbegin(), run.trace.rend(),
	                                        [&](const TraceEvent& e) { return e.op == "Bar" && Token(e) == clearing; });
	ASSERT_NE(last_clearing, run.trace.rend()) << "no clearing in the run";
	const auto clear = static_cast<size_t>(run.trace.rend() - last_clearing) - 1;
	EXPECT_EQ(PageTokens(run, clear, run.trace.size()),
	          (std::vector<std::string>{clearing, "colour " + std::to_string(g.colour), "style 2 0 4", "justify 0 0",
	                                    TextToken(5, g.maxy - 5, ExitPrompt), "ReadLn", "CloseGraph", "Halt"}))
	        << "the run ends " << Token(run.trace.back());
	EXPECT_EQ(run.trace.back()["code"], 0);
}

TEST_P(WholeRunTest, Problems_DrawnFromTheirRandomCalls_AtTheMeasuredPositions)
{
	const auto& [name, seed] = GetParam();
	const GameCase& game = GameCaseNamed(name);
	const Geometry g = ExpectedGeometry();
	const HeadlessRun& run = RightAnswerRun(name, seed).run;
	const std::vector<PosedProblem> problems = PosedProblems(run);
	ASSERT_EQ(problems.size(), 5u);
	for (const PosedProblem& p : problems) {
		SCOPED_TRACE("problem drawn from Random values " + ::testing::PrintToString(p.values));
		EXPECT_EQ(p.ns, game.random_args(p.values));
		Box box;
		EXPECT_EQ(ProblemDrawing(run, p), game.problem(p.values, g, box));
		// The first (and only) try: box and FeedbackLine blanked, the key
		// echoed at the box's corner, praise, and the clearing.
		const std::string answer = game.answer(p.values);
		const auto expected =
		        name == "counting10" ? ExpectedDigitByDigit(answer, answer) : ExpectedWholeAnswer(answer, answer);
		EXPECT_EQ(AnswerTimeline(run, p, box, g), expected);
	}
}

INSTANTIATE_TEST_SUITE_P(Programs, WholeRunTest,
                         ::testing::Combine(::testing::ValuesIn(ProgramNames()), ::testing::Values(7u, 2024u)),
                         [](const auto& test_info) {
	                         return std::get<0>(test_info.param) + "_seed" + std::to_string(std::get<1>(test_info.param));
                         });

class GenerateTest : public ::testing::TestWithParam<std::string> {};

TEST_P(GenerateTest, Problems_FollowTheirRandomCalls_EveryResultOfEveryCallMet)
{
	const GameCase& game = GameCaseNamed(GetParam());
	const std::vector<GeneratedProblem> problems = GenerateProblems(game, 2000, 7);
	// The results met by each call, and the largest argument it was given.
	std::vector<std::set<int>> met(static_cast<size_t>(game.random_calls));
	std::vector<int> largest_n(static_cast<size_t>(game.random_calls), 0);
	for (const GeneratedProblem& p : problems) {
		SCOPED_TRACE("problem from Random values " + ::testing::PrintToString(p.values));
		ASSERT_EQ(p.ns, game.random_args(p.values));
		ASSERT_EQ(Numbers(p.problem), Numbers(game.posed(p.values)));
		for (size_t k = 0; k < p.values.size(); ++k) {
			met[k].insert(p.values[k]);
			largest_n[k] = std::max(largest_n[k], p.ns[k]);
		}
	}
	for (size_t k = 0; k < met.size(); ++k) {
		EXPECT_EQ(met[k].size(), static_cast<size_t>(largest_n[k])) << "call " << k;
	}
}

INSTANTIATE_TEST_SUITE_P(Programs, GenerateTest, ::testing::ValuesIn(ProgramNames()),
                         [](const auto& test_info) { return test_info.param; });

class GameIntroTest : public ::testing::TestWithParam<std::string> {};

// The GameIntroPage alone, after start-up.
HeadlessRun RunIntro(const GameCase& game)
{
	return RunEntry([&] {
		StartUp();
		GameIntroPage(game.program().intro);
	});
}

TEST_P(GameIntroTest, FrameAndContent_AtTheirPositions_WithTheirPauses)
{
	const GameCase& game = GameCaseNamed(GetParam());
	const Geometry g = ExpectedGeometry();
	const HeadlessRun run = RunIntro(game);
	ASSERT_EQ(run.exit_code, KeysExhaustedExitCode);  // waits at its prompt
	const size_t reset = FindEvent(run, 0, [](const TraceEvent& e) { return e.op == "CloseGraph"; });
	std::vector<std::string> expected = {"CloseGraph", "InitGraph", "style 1 0 4", "colour " + std::to_string(g.maxcolor),
	                                     TextToken(5, 5, "Let's play a game!")};
	for (const std::string& t : game.intro(g)) {
		expected.push_back(t);
	}
	for (const std::string& t : {std::string("style 2 0 4"), std::string("justify 0 0"),
	                             TextToken(5, g.maxy - 5, ContinuePrompt), std::string("end")}) {
		expected.push_back(t);
	}
	EXPECT_EQ(PageTokens(run, reset, run.trace.size()), expected);
}

TEST_P(GameIntroTest, Picture_AsReviewed)
{
	const HeadlessRun run = RunIntro(GameCaseNamed(GetParam()));
	ASSERT_EQ(run.waits.size(), 1u);
	EXPECT_TRUE(MatchesGolden(run.waits[0], "game-" + GetParam() + "-intro"));
}

// A wrong key of the same length as the answer (for `counting10`, a right
// tens key and a wrong ones key), then the right keys.
std::string WrongThenRight(const std::string& name, const std::string& answer)
{
	const auto other = [](char c) { return std::string(1, c == '4' ? '7' : '4'); };
	if (name == "counting10") {
		return answer.substr(0, 1) + other(answer[1]) + answer.substr(1);
	}
	if (name == "comparing") {
		return (answer == "<" ? std::string(">") : std::string("<")) + answer;
	}
	return answer.substr(0, answer.size() - 1) + other(answer.back()) + answer;
}

TEST_P(GameIntroTest, WrongAndRightAnswer_DuringTheirSounds_LookAsReviewed)
{
	const GameCase& game = GameCaseNamed(GetParam());
	const ProblemKind& kind = *game.program().problem_kind;
	RunSetup setup;
	setup.seed = 7;
	const std::vector<PosedProblem> first = PosedProblems(RunGame(kind, setup));
	ASSERT_FALSE(first.empty());
	setup.keys = WrongThenRight(game.name, game.answer(first[0].values));
	const std::vector<IndexedScreen> shots = ScreensAtTones(
	        [&] {
		        StartUp();
		        GameLoop(kind);
	        },
	        setup);
	ASSERT_GE(shots.size(), 2u);  // the buzz, then the first beep
	EXPECT_TRUE(MatchesGolden(shots[0], "game-" + game.name + "-wrong"));
	EXPECT_TRUE(MatchesGolden(shots[1], "game-" + game.name + "-right"));
}

INSTANTIATE_TEST_SUITE_P(Programs, GameIntroTest, ::testing::ValuesIn(ProgramNames()),
                         [](const auto& test_info) { return test_info.param; });

}  // namespace
