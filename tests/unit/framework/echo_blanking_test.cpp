// What a wrong try echoed is gone before the next try: whatever keys the
// child typed, however wide or tall their glyphs, the screen at the next
// try is the screen of the try before, pixel for pixel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lessons/catalogue.h"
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

// A chosen problem of a game, by the Random values generate would draw it
// from, and the keys that answer it.
struct ChosenCase {
	std::string name;
	Problem problem;
	std::string answer;
};

// The problem generate gives for the Random values.
ChosenCase Chosen(const std::string& name, const std::vector<int>& values)
{
	const GameCase& game = GameCaseNamed(name);
	return {name, game.posed(values), ScriptKeys(game.answer(values))};
}

// Runs a game of the chosen problem with the keys, which end with one
// wrong try; the screen at the wait that follows it must be the screen at
// wait `same_as`.
void ExpectRetryLikeTry(const ChosenCase& chosen, const std::string& keys, size_t same_as)
{
	const std::string& name = chosen.name;
	const HeadlessRun run = RunProblem(*GameCaseNamed(name).program().problem_kind, chosen.problem, {.keys = keys});
	ASSERT_EQ(run.exit_code, KeysExhaustedExitCode) << name << " " << keys;
	ASSERT_GT(run.waits.size(), same_as + 1) << name << " " << keys;
	const std::string where = FirstDifference(run.waits.back(), run.waits[same_as]);
	EXPECT_EQ(where, "") << name << ", keys \"" << keys << "\": left over from the wrong try at " << where;
}

// Per game, the Random values of the problem whose one-key tries are
// typed: any problem, but in `addition` a sum of one key.
const std::map<std::string, std::vector<int>> OneKeyProblems = {
        {"counting", {5}}, {"counting10", {5, 7}}, {"addition", {5, 2}}, {"subtraction", {5, 4}}, {"comparing", {56, 74, 3}},
};

// Every printable key as a one-key try, in every game that judges one key
// at a time (and in counting10 as the first key).
TEST(EchoBlanking, OneKeyTry_EveryPrintableKey_GoneAtTheRetry)
{
	for (const std::string& name : ProgramNames()) {
		const ChosenCase problem = Chosen(name, OneKeyProblems.at(name));
		for (int c = 33; c < 127; ++c) {
			const char key = static_cast<char>(c);
			if (key == problem.answer[0]) {
				continue;
			}
			ExpectRetryLikeTry(problem, ScriptOf(key), 0);
		}
	}
}

// Two wide keys as the try of a two-key sum: the second echo starts where
// the first ends, past the AnswerBox.
TEST(EchoBlanking, TwoKeyTry_WidestKeys_GoneAtTheRetry)
{
	const ChosenCase problem = Chosen("addition", {9, 1});
	ASSERT_EQ(problem.answer.size(), 2u);
	for (const std::string keys : {"mm", "7W", "@@", "WM", "m@", "((", "|}", "1m", "m1", "1@"}) {
		ExpectRetryLikeTry(problem, keys, 0);
	}
}

// In counting10, after a right first key, every printable key but the
// right one as the second key: only the second slot is asked again.
TEST(EchoBlanking, DigitByDigit_SecondKey_GoneAtTheRetry)
{
	const ChosenCase problem = Chosen("counting10", {5, 7});
	ASSERT_EQ(problem.answer.size(), 2u);
	for (int c = 33; c < 127; ++c) {
		const char key = static_cast<char>(c);
		if (key != problem.answer[1]) {
			ExpectRetryLikeTry(problem, problem.answer.substr(0, 1) + ScriptOf(key), 1);
		}
	}
}

}  // namespace
