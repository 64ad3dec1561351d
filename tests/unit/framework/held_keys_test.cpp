// A held or mashed key cannot jam a lesson: a key held down counts once,
// at a prompt and in the game, and of keys mashed while the game is busy
// the key queue keeps as many as it holds (15), so the game is soon
// waiting again. Keys typed ahead within that still count, in order, and
// a key script hands its keys over as the program reads them, so none of
// those is ever dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_queue.h"
#include "platform/run_program.h"
#include "tests/lib/game_harness.h"

namespace {

// The number of wrong tries ("Sorry...try again") in a run.
size_t WrongTries(const HeadlessRun& run)
{
	size_t tries = 0;
	for (const TraceEvent& e : run.Ops("OutTextXY")) {
		tries += e.Text("text") == WrongAnswerText ? 1 : 0;
	}
	return tries;
}

// The keys the program read, in order.
std::string KeysRead(const HeadlessRun& run)
{
	std::string keys;
	for (const TraceEvent& e : run.Ops("ReadKey")) {
		keys.push_back(static_cast<char>(e["key"]));
	}
	return keys;
}

// Pushes a key once, then its repeats, as a key held down gives them.
void Hold(char key, int repeats)
{
	PushKey(static_cast<uint8_t>(key));
	for (int i = 0; i < repeats; ++i) {
		PushKey(static_cast<uint8_t>(key), KeyRepeat::Yes);
	}
}

TEST(HeldKeys, HeldEnterAtTheTitle_TurnsOnePage)
{
	// Enter held at the title's prompt: the press and 60 repeats.
	bool held = false;
	const auto typing = [&](int waits) {
		if (waits == 1 && !held) {
			held = true;
			Hold('\r', 60);
		}
	};
	const HeadlessRun run = RunLesson(GameCaseNamed("counting").program(), {.typing = typing});
	EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	EXPECT_EQ(run.Ops("ReadLn").size(), 1u) << "pages turned";
	EXPECT_EQ(run.waits.size(), 2u);  // the title, then the first lesson page waiting
}

TEST(HeldKeys, HeldKeyInTheGame_IsOneTry)
{
	// A letter held at the first problem: the press, and repeats both while
	// the game waits and during the buzz and the pause.
	bool pressed = false;
	const auto typing = [&](int) {
		if (!pressed) {
			pressed = true;
			Hold('x', 3);
		} else {
			PushKey('x', KeyRepeat::Yes);
		}
	};
	const HeadlessRun run = RunGame(*GameCaseNamed("counting").program().problem_kind, {.seed = 3, .typing = typing});
	EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	EXPECT_EQ(WrongTries(run), 1u);
	EXPECT_EQ(KeysRead(run), "x");
}

TEST(HeldKeys, MashedKeysDuringTheBuzz_AtMostAQueueOfTriesAfter)
{
	// A first wrong key, then 500 keys mashed during its buzz and pause.
	int mashed_at = -1;
	const auto typing = [&](int waits) {
		if (waits == 1 && mashed_at < 0) {
			PushKey('x');
			mashed_at = 0;
		} else if (waits == 1 && mashed_at == 0) {
			mashed_at = 1;
			for (int i = 0; i < 500; ++i) {
				PushKey(static_cast<uint8_t>('a' + i % 26));
			}
		}
	};
	const HeadlessRun run = RunGame(*GameCaseNamed("counting").program().problem_kind, {.seed = 3, .typing = typing});
	EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	// The first key's try, and one try for each key the queue kept: the
	// first 15 mashed.
	EXPECT_EQ(WrongTries(run), 1u + KeyQueueCapacity);
	EXPECT_EQ(KeysRead(run), "xabcdefghijklmno");
}

TEST(HeldKeys, KeysTypedAheadDuringTheBuzz_AllCountInOrder)
{
	// The right answer typed ahead behind two wrong keys, during the buzz
	// of a first wrong key: every one is a try, and the problem is answered.
	const GameCase& game = GameCaseNamed("counting");
	const uint32_t seed = 3;
	const std::vector<PosedProblem> problems = PosedProblems(RunGame(*game.program().problem_kind, {.seed = seed}));
	ASSERT_FALSE(problems.empty());
	const std::string right = ScriptKeys(game.answer(problems.front().values));
	int calls = 0;
	const auto typing = [&](int waits) {
		// The first call is the wait for the scripted x,
		// the second the first clock reading of its buzz.
		if (waits == 1 && ++calls == 2) {
			for (const char key : "yz" + right) {
				PushKey(static_cast<uint8_t>(key));
			}
		}
	};
	const HeadlessRun run = RunGame(*game.program().problem_kind, {.keys = "x", .seed = seed, .typing = typing});
	EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	EXPECT_EQ(KeysRead(run), "xyz" + right);
	EXPECT_EQ(WrongTries(run), 3u);
	size_t praised = 0;
	for (const TraceEvent& e : run.Ops("OutTextXY")) {
		praised += e.Text("text") == RightAnswerText ? 1 : 0;
	}
	EXPECT_EQ(praised, 1u);
}

TEST(HeldKeys, ScriptedKeys_NoneDropped)
{
	// A script of 100 wrong keys: the replay hands each over when the game
	// reads one, so each is a try, far beyond what the queue holds.
	const HeadlessRun run =
	        RunGame(*GameCaseNamed("counting").program().problem_kind, {.keys = std::string(100, 'x'), .seed = 3});
	EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	EXPECT_EQ(WrongTries(run), 100u);
}

}  // namespace
