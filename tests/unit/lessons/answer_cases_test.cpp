// The answers particular to one game: `addition`'s two-key sums, judged
// only when both keys are in; `counting10`'s digit-by-digit retries; and
// `comparing`'s three symbols.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/lib/game_harness.h"

namespace {

// A game's first problem, chosen by its Random values through the seed,
// answered with the keys of a case.
struct CaseRun {
	HeadlessRun run;
	PosedProblem problem;
	Box box;
};

// Runs a game whose first problem passes `wanted` with the keys, and checks
// the problem's calls and drawing on the way.
CaseRun RunFirstProblem(const std::string& name, const std::function<bool(const std::vector<int>&)>& wanted,
                        const std::string& keys)
{
	const GameCase& game = GameCaseNamed(name);
	RunSetup setup;
	setup.seed = FindSeed(game, wanted);
	setup.keys = keys;
	CaseRun c;
	c.run = RunGame(*game.program().problem_kind, setup);
	const std::vector<PosedProblem> problems = PosedProblems(c.run);
	EXPECT_FALSE(problems.empty());
	c.problem = problems.front();
	EXPECT_TRUE(wanted(c.problem.values)) << ::testing::PrintToString(c.problem.values);
	EXPECT_EQ(c.problem.ns, game.random_args(c.problem.values));
	EXPECT_EQ(ProblemDrawing(c.run, c.problem), game.problem(c.problem.values, ExpectedGeometry(), c.box));
	return c;
}

// The same, for a first problem of exactly these Random values.
CaseRun RunFirstProblem(const std::string& name, const std::vector<int>& values, const std::string& keys)
{
	return RunFirstProblem(name, [&](const std::vector<int>& v) { return v == values; }, keys);
}

struct SumCase {
	std::string name;
	int a;
	int b;
	std::string keys;
};

class AdditionAnswerTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(AdditionAnswerTest, WholeAnswer_KeysOfTheCase_JudgedOnlyWhenAllAreIn)
{
	const SumCase& c = GetParam();
	const CaseRun r = RunFirstProblem("addition", {c.a, c.b}, c.keys);
	const std::string answer = std::to_string(c.a + c.b);
	EXPECT_EQ(AnswerTimeline(r.run, r.problem, r.box, ExpectedGeometry()), ExpectedWholeAnswer(c.keys, answer));
}

INSTANTIATE_TEST_SUITE_P(
        Sums, AdditionAnswerTest,
        ::testing::Values(SumCase{"EightPlusTwo_OneThenZero", 8, 2, "10"},
                          SumCase{"NinePlusOne_OneThenZero", 9, 1, "10"},
                          SumCase{"NinePlusTwo_OneThenOne", 9, 2, "11"},
                          SumCase{"NinePlusTwo_LoneOneWaits", 9, 2, "1"},
                          SumCase{"NinePlusTwo_EnterAsSecondKeyIsWrong", 9, 2, "1\\r11"},
                          SumCase{"NinePlusTwo_EnterAsFirstKeyDoesNotEndTheAnswer", 9, 2, "\\r111"},
                          SumCase{"NinePlusTwo_WrongSecondKey", 9, 2, "1211"},
                          SumCase{"EightPlusTwo_WrongFirstKeyJudgedAfterTheSecond", 8, 2, "x010"},
                          SumCase{"NinePlusOne_FunctionKeyIsOneTwoKeyTry", 9, 1, "\\0;10"},
                          SumCase{"FourPlusOne_TwoDigitsAreTwoTries", 4, 1, "05"},
                          SumCase{"ZeroPlusZero_IsZero", 0, 0, "0"}),
        [](const auto& test_info) { return test_info.param.name; });

struct NumberCase {
	std::string name;
	int tens;
	int ones;
	std::string keys;
};

class Counting10AnswerTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Counting10AnswerTest, DigitByDigit_KeysOfTheCase_EachJudgedAtOnceOnlyTheWrongOneAskedAgain)
{
	const NumberCase& c = GetParam();
	const CaseRun r = RunFirstProblem("counting10", {c.tens - 1, c.ones}, c.keys);
	const std::string answer = std::to_string(10 * c.tens + c.ones);
	EXPECT_EQ(AnswerTimeline(r.run, r.problem, r.box, ExpectedGeometry()), ExpectedDigitByDigit(c.keys, answer));
}

INSTANTIATE_TEST_SUITE_P(Numbers, Counting10AnswerTest,
                         ::testing::Values(NumberCase{"FortySeven_RightAtOnce", 4, 7, "47"},
                                           NumberCase{"FortySeven_WrongTensReportedAtOnce", 4, 7, "5"},
                                           NumberCase{"FortySeven_TensThenOnesRetried", 4, 7, "54987"},
                                           NumberCase{"FortySeven_FunctionKeyAsOnesIsTwoTries", 4, 7, "4\\0;7"},
                                           NumberCase{"Thirty_NoSticksAndZeroOnes", 3, 0, "30"},
                                           NumberCase{"Ten_ZeroTensIsWrong", 1, 0, "010"}),
                         [](const auto& test_info) { return test_info.param.name; });

TEST(Counting10Answer, WrongOnesKey_TensDigitStays_OnlyTheOnesSlotBlanked)
{
	const Geometry g = ExpectedGeometry();
	const CaseRun r = RunFirstProblem("counting10", {3, 7}, "497");
	ASSERT_EQ(r.run.waits.size(), 4u);  // tens, ones, ones again, the next problem
	const IndexedScreen& retry = r.run.waits[2];
	const int slot = r.box.left + Width("4");
	EXPECT_GT(CountPixels(retry, r.box.left, g.problem_y, slot - 1, g.problem_y + g.s, g.colour), 0);
	EXPECT_EQ(CountInk(retry, slot, g.problem_y, slot + g.s, g.problem_y + g.s), 0);
	EXPECT_EQ(CountInk(retry, 5, g.feedback_y, g.maxx, g.feedback_y + g.s), 0);
	// The tens digit as it was when first typed.
	const IndexedScreen& typed = r.run.waits[1];
	for (int y = g.problem_y; y <= g.problem_y + g.s; ++y) {
		for (int x = r.box.left; x < slot; ++x) {
			ASSERT_EQ(PixelAt(retry, x, y), PixelAt(typed, x, y)) << x << "," << y;
		}
	}
}

struct PairCase {
	std::string name;
	// On the Random values: p, q as drawn by Random(100), then Random(4).
	bool (*wanted)(const std::vector<int>& v);
	std::string answer;
	std::string keys;
};

class ComparingAnswerTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ComparingAnswerTest, Symbol_KeysOfTheCase_OnlyTheExactCharacterCounts)
{
	const PairCase& c = GetParam();
	const GameCase& game = GameCaseNamed("comparing");
	const CaseRun r = RunFirstProblem("comparing", c.wanted, c.keys);
	ASSERT_EQ(game.answer(r.problem.values), c.answer);
	EXPECT_EQ(AnswerTimeline(r.run, r.problem, r.box, ExpectedGeometry()), ExpectedWholeAnswer(c.keys, c.answer));
}

// The first problems wanted, on the Random values p, q, r.
bool Greater(const std::vector<int>& v)
{
	return v[2] != 3 && v[0] > v[1];
}

// p of one digit against q of two, so that the box follows a short first number.
bool LessWithOneDigitFirst(const std::vector<int>& v)
{
	return v[2] != 3 && v[0] < 10 && v[1] > 9;
}

// Equal because Random(4) gave 3, though q was drawn different.
bool EqualByTheThirdCall(const std::vector<int>& v)
{
	return v[2] == 3 && v[1] != v[0];
}

// Equal because Random drew the same number twice, not by the third call.
bool EqualDrawnByRandom(const std::vector<int>& v)
{
	return v[2] != 3 && v[1] == v[0];
}

// 0 against 0, whichever way the two came to be equal.
bool ZeroAndZero(const std::vector<int>& v)
{
	return v[0] == 0 && (v[1] == 0 || v[2] == 3);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ComparingAnswerTest,
                         ::testing::Values(PairCase{"Greater_FullStopAndCommaAreWrong", Greater, ">", ".,<>"},
                                           PairCase{"Less_OneDigitFirstNumber", LessWithOneDigitFirst, "<", "=><"},
                                           PairCase{"EqualByTheThirdCall", EqualByTheThirdCall, "=", "<="},
                                           PairCase{"EqualDrawnByRandomItself", EqualDrawnByRandom, "=", "="},
                                           PairCase{"ZeroAgainstZero", ZeroAndZero, "=", "0="}),
                         [](const auto& test_info) { return test_info.param.name; });

} // namespace
