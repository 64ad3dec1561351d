// What a wrong try echoed is gone before the next try: whatever keys the
// child typed, however wide or tall their glyphs, the screen at the next
// try is the screen of the try before, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_program.h"
#include "tests/lib/game_harness.h"

namespace {

// The first pixel where two screens differ, as "(x, y)", or "" when none.
std::string FirstDifference(const IndexedScreen& a, const IndexedScreen& b)
{
	if (a.width != b.width || a.height != b.height) {
		return "(screen sizes differ)";
	}
	for (int y = 0; y < a.height; ++y) {
		for (int x = 0; x < a.width; ++x) {
			const size_t i = static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
			if (a.pixels[i] != b.pixels[i]) {
				return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
			}
		}
	}
	return "";
}

// Escapes a key for a key script.
std::string ScriptOf(char key)
{
	return key == '\\' ? "\\\\" : std::string(1, key);
}

// The seed that gives a game's first problem the values that `wanted`
// accepts, and the answer keys of that problem.
struct FirstProblem {
	uint32_t seed = 0;
	std::string answer;
};

FirstProblem FindFirstProblem(const GameCase& game, bool (*wanted)(const std::vector<int>&))
{
	FirstProblem p;
	p.seed = FindSeed(game, wanted);
	const HeadlessRun run = RunGame(*game.program().problem_kind, {.seed = p.seed});
	const std::vector<PosedProblem> problems = PosedProblems(run);
	if (!problems.empty()) {
		p.answer = ScriptKeys(game.answer(problems.front().values));
	}
	return p;
}

// Runs a game's first problem with the keys, which end with one wrong
// try; the screen at the wait that follows it must be the screen at wait
// `same_as`.
void ExpectRetryLikeTry(const std::string& name, uint32_t seed, const std::string& keys, size_t same_as)
{
	const GameCase& game = GameCaseNamed(name);
	const HeadlessRun run = RunGame(*game.program().problem_kind, {.keys = keys, .seed = seed});
	ASSERT_EQ(run.exit_code, KeysExhaustedExitCode) << name << " " << keys;
	ASSERT_GT(run.waits.size(), same_as + 1) << name << " " << keys;
	const std::string where = FirstDifference(run.waits.back(), run.waits[same_as]);
	EXPECT_EQ(where, "") << name << ", keys \"" << keys << "\": left over from the wrong try at " << where;
}

bool TwoKeySum(const std::vector<int>& v)
{
	return v[0] + v[1] > 9;
}

bool OneKeySum(const std::vector<int>& v)
{
	return v[0] + v[1] < 10;
}

bool AnyProblem(const std::vector<int>&)
{
	return true;
}

// Every printable key as a one-key try, in every game that judges one key
// at a time (and in counting10 as the first key).
TEST(EchoBlanking, OneKeyTry_EveryPrintableKey_GoneAtTheRetry)
{
	for (const std::string name : {"counting", "counting10", "addition", "subtraction", "comparing"}) {
		const GameCase& game = GameCaseNamed(name);
		const FirstProblem problem = FindFirstProblem(game, name == "addition" ? OneKeySum : AnyProblem);
		for (int c = 33; c < 127; ++c) {
			const char key = static_cast<char>(c);
			if (key == problem.answer[0]) {
				continue;
			}
			ExpectRetryLikeTry(name, problem.seed, ScriptOf(key), 0);
		}
	}
}

// Two wide keys as the try of a two-key sum: the second echo starts where
// the first ends, past the AnswerBox.
TEST(EchoBlanking, TwoKeyTry_WidestKeys_GoneAtTheRetry)
{
	const FirstProblem problem = FindFirstProblem(GameCaseNamed("addition"), TwoKeySum);
	for (const std::string keys : {"mm", "7W", "@@", "WM", "m@", "((", "|}", "1m", "m1", "1@"}) {
		ExpectRetryLikeTry("addition", problem.seed, keys, 0);
	}
}

// In counting10, after a right first key, every printable key but the
// right one as the second key: only the second slot is asked again.
TEST(EchoBlanking, DigitByDigit_SecondKey_GoneAtTheRetry)
{
	const FirstProblem problem = FindFirstProblem(GameCaseNamed("counting10"), AnyProblem);
	ASSERT_EQ(problem.answer.size(), 2u);
	for (int c = 33; c < 127; ++c) {
		const char key = static_cast<char>(c);
		if (key != problem.answer[1]) {
			ExpectRetryLikeTry("counting10", problem.seed, problem.answer.substr(0, 1) + ScriptOf(key), 1);
		}
	}
}

} // namespace
