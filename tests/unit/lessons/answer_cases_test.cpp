// The answers particular to one game: `addition`'s two-key sums, judged
// only when both keys are in; `counting10`'s digit-by-digit retries; and
// `comparing`'s three symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/lib/game_harness.h"

namespace {

// A game's chosen problem, drawn and answered with the keys of a case.
struct CaseRun {
	HeadlessRun run;
	PosedProblem problem;
	Box box;
};

// Runs a game of the problem that generate gives for these Random values,
// with the keys, and checks the problem's drawing on the way.
CaseRun RunCaseProblem(const std::string& name, const std::vector<int>& values, const std::string& keys)
{
	const GameCase& game = GameCaseNamed(name);
	CaseRun c;
	c.run = RunProblem(*game.program().problem_kind, game.posed(values), {.keys = keys});
	c.problem = ChosenProblem(c.run);
	EXPECT_EQ(ProblemDrawing(c.run, c.problem), game.problem(values, ExpectedGeometry(), c.box));
	return c;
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
	const CaseRun r = RunCaseProblem("addition", {c.a, c.b}, c.keys);
	const std::string answer = std::to_string(c.a + c.b);
	EXPECT_EQ(AnswerTimeline(r.run, r.problem, r.box, ExpectedGeometry()), ExpectedWholeAnswer(c.keys, answer));
}

INSTANTIATE_TEST_SUITE_P(
        Sums, AdditionAnswerTest,
        ::testing::Values(SumCase{"EightPlusTwo_OneThenZero", 8, 2, "10"}, SumCase{"NinePlusOne_OneThenZero", 9, 1, "10"},
                          SumCase{"NinePlusTwo_OneThenOne", 9, 2, "11"}, SumCase{"NinePlusTwo_LoneOneWaits", 9, 2, "1"},
                          SumCase{"NinePlusTwo_EnterAsSecondKeyIsWrong", 9, 2, "1\\r11"},
                          SumCase{"NinePlusTwo_EnterAsFirstKeyDoesNotEndTheAnswer", 9, 2, "\\r111"},
                          SumCase{"NinePlusTwo_WrongSecondKey", 9, 2, "1211"},
                          SumCase{"EightPlusTwo_WrongFirstKeyJudgedAfterTheSecond", 8, 2, "x010"},
                          SumCase{"NinePlusOne_FunctionKeyIsOneTwoKeyTry", 9, 1, "\\0;10"},
                          SumCase{"FourPlusOne_TwoDigitsAreTwoTries", 4, 1, "05"}, SumCase{"ZeroPlusZero_IsZero", 0, 0, "0"}),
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
	const CaseRun r = RunCaseProblem("counting10", {c.tens - 1, c.ones}, c.keys);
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
	const CaseRun r = RunCaseProblem("counting10", {3, 7}, "497");
	ASSERT_EQ(r.run.waits.size(), 4u);  // tens, ones, ones again, the exit prompt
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

// The problems that comparing's generate draws after one seed, drawn once:
// enough that every way of posing a pair turns up among them.
const std::vector<GeneratedProblem>& ComparingProblems()
{
	static const std::vector<GeneratedProblem> problems = GenerateProblems(GameCaseNamed("comparing"), 4000, 1);
	return problems;
}

TEST_P(ComparingAnswerTest, Symbol_KeysOfTheCase_OnlyTheExactCharacterCounts)
{
	const PairCase& c = GetParam();
	const GameCase& game = GameCaseNamed("comparing");
	// The first problem generate draws whose Random values the case wants,
	// and the pair it gives for them.
	const std::vector<GeneratedProblem>& drawn = ComparingProblems();
	const auto first =
	        std::find_if(drawn.begin(), drawn.end(), [&](const GeneratedProblem& p) { return c.wanted(p.values); });
	ASSERT_NE(first, drawn.end());
	EXPECT_EQ(first->ns, game.random_args(first->values));
	ASSERT_EQ(Numbers(first->problem), Numbers(game.posed(first->values)));
	const CaseRun r = RunCaseProblem("comparing", first->values, c.keys);
	ASSERT_EQ(game.answer(first->values), c.answer);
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

}  // namespace
