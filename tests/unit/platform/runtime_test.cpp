// The console library, clock and run time on the headless backend: keys,
// breaks, the virtual clock and random numbers.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_queue.h"
#include "platform/run_program.h"
#include "platform/system.h"
#include "platform/test_access.h"
#include "tests/lib/headless_run.h"

namespace {

// One row of the parser table. A break can be -1 because the keys listed below lie between 0 and
// 255.
struct ScriptCase {
	const char* text;
	std::vector<int> keys;  // -1 stands for a break
};

class KeyScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptTest, ParsesEscapes)
{
	std::vector<ScriptKey> keys;
	std::string error;
	ASSERT_TRUE(ParseKeyScript(GetParam().text, keys, error)) << error;
	std::vector<int> got;
	for (const ScriptKey& k : keys) {
		// The break flag decides first, so a key of 255 stays 255 and cannot be mistaken for the
		// -1 of a break.
		got.push_back(k.is_break ? -1 : k.key);
	}
	EXPECT_EQ(got, GetParam().keys);
}

// "\\0;" must give two entries, 0 and then ';' (59), the pair a key without a character produces.
// An empty script is valid and gives no keys.
INSTANTIATE_TEST_SUITE_P(Escapes, KeyScriptTest,
                         ::testing::Values(ScriptCase{"a1 ", {'a', '1', ' '}}, ScriptCase{"\\r\\n", {13, 13}},
                                           ScriptCase{"\\e\\b\\t", {27, 8, 9}}, ScriptCase{"\\0;", {0, ';'}},
                                           ScriptCase{"\\x41\\xff", {0x41, 0xFF}}, ScriptCase{"\\\\", {'\\'}},
                                           ScriptCase{"9\\B", {'9', -1}}, ScriptCase{"", {}}));

TEST(KeyScript, RejectsMalformedEscapes)
{
	// In turn: a backslash with nothing after it, an unknown letter, one hex digit where two are
	// needed, and a digit that is not hex.
	for (const char* bad : {"\\", "\\q", "\\x4", "\\xg0"}) {
		std::vector<ScriptKey> keys;
		std::string error;
		EXPECT_FALSE(ParseKeyScript(bad, keys, error)) << bad;
		EXPECT_FALSE(error.empty());
	}
}

TEST(ReadKey, ReturnsKeysInOrderWithoutEcho)
{
	std::string got;
	const HeadlessRun run = RunEntry(
	        [&] {
		        for (int i = 0; i < 4; ++i) {
			        got.push_back(ReadKey());
		        }
	        },
	        {.keys = "\\0;x\\r"});
	EXPECT_EQ(run.exit_code, 0);
	// The length 4 is needed because the text starts with a zero byte; without it the expected
	// string would be empty.
	EXPECT_EQ(got, std::string("\0;x\r", 4));
	const auto reads = run.Ops("ReadKey");
	ASSERT_EQ(reads.size(), 4u);
	EXPECT_EQ(reads[0]["key"], 0);
	EXPECT_EQ(reads[1]["key"], 59);
}

TEST(ReadLn, OnlyEnterEndsTheWait)
{
	std::string after;
	const HeadlessRun run = RunEntry(
	        [&] {
		        // Takes everything up to and including Enter, also backspace, escape and 3, so
		        // that only z is left for the ReadKey after it.
		        ReadLn();
		        after.push_back(ReadKey());
	        },
	        {.keys = "ab\\b\\e\\x03\\rz"});
	EXPECT_EQ(run.exit_code, 0);
	EXPECT_EQ(after, "z");  // Ctrl-C (3) was an ordinary key
	// The whole wait is one trace entry, and the keys it swallows do not show up as ReadKey
	// entries.
	EXPECT_EQ(run.Ops("ReadLn").size(), 1u);
	EXPECT_TRUE(run.Ops("ReadKey").size() == 1u);
}

TEST(Break, TheNextKeyboardReadWritesCaretCAndEndsWith255)
{
	// The first ReadKey takes 1 and the second read meets the break. The 2 and Enter behind it
	// would satisfy either kind of read, so a missed break would set reached.
	for (const bool at_readln : {false, true}) {
		bool reached = false;
		const HeadlessRun run = RunEntry(
		        [&] {
			        ReadKey();
			        if (at_readln) {
				        ReadLn();
			        } else {
				        ReadKey();
			        }
			        reached = true;
		        },
		        {.keys = "1\\B2\\r"});
		EXPECT_EQ(run.exit_code, 255);
		EXPECT_FALSE(reached);
		ASSERT_EQ(run.console.size(), 1u);
		EXPECT_EQ(run.console[0], "^C");
		ASSERT_FALSE(run.trace.empty());
		EXPECT_EQ(run.trace.back().op, "Halt");
		EXPECT_EQ(run.trace.back()["code"], 255);
	}
}

TEST(Keys, ExhaustedScriptEndsTheRunWithThreeAndAnEndLine)
{
	const HeadlessRun run = RunEntry(
	        [] {
		        ReadKey();
		        ReadKey();
	        },
	        {.keys = "5"});
	// One key for two reads: the second finds the script empty, and the trace closes with "end",
	// not with "Halt" as after a break.
	EXPECT_EQ(run.exit_code, KeysExhaustedExitCode);
	ASSERT_FALSE(run.trace.empty());
	EXPECT_EQ(run.trace.back().op, "end");
	EXPECT_EQ(run.trace.back().Text("reason"), "keys exhausted");
}

TEST(VirtualClock, StartsAtTheClockGivenAndAdvancesOneTickPerReading)
{
	std::vector<uint32_t> readings;
	RunEntry(
	        [&] {
		        for (int i = 0; i < 40; ++i) {
			        uint16_t h = 0, m = 0, s = 0, c = 0;
			        GetTime(h, m, s, c);
			        // Hundredths of a second since midnight: 23:59:59.90 is 86399 * 100 + 90 =
			        // 8639990.
			        readings.push_back(((h * 60u + m) * 60u + s) * 100u + c);
		        }
	        },
	        {.clock = "23:59:59.90"});
	EXPECT_EQ(readings.front(), 8639990u);
	EXPECT_EQ(readings[1], 8639995u);
	EXPECT_EQ(readings[2], 0u);  // past midnight
	// Starts at 3 because the unsigned difference across midnight, from reading 1 to reading 2,
	// would wrap. A tick lasts about 5.49 hundredths, so whole hundredths step by 5 or 6.
	for (size_t i = 3; i < readings.size(); ++i) {
		const uint32_t step = readings[i] - readings[i - 1];
		EXPECT_TRUE(step == 5 || step == 6) << i;
	}
	// 18.2 ticks a second: 182 readings are exactly 10 seconds.
}

TEST(Random, StaysInRangeAndCoversIt)
{
	std::array<int, 9> counts = {};
	bool in_range = true;
	RunEntry([&] {
		Randomize();
		for (int i = 0; i < 9000; ++i) {
			const uint16_t v = Random(9);
			in_range = in_range && v < 9;
			// Keeps a bad value from writing outside counts; in_range has already recorded it.
			if (v < 9) {
				++counts[v];
			}
		}
	});
	EXPECT_TRUE(in_range);
	// 9000 draws over 9 values average 1000 each. The standard deviation is about 30, so the
	// limits of 200 either way leave ample room for chance.
	for (const int c : counts) {
		EXPECT_GT(c, 800);
		EXPECT_LT(c, 1200);
	}
}

TEST(Random, SeedReplacesWhatRandomizeSets)
{
	const auto draws = [](std::optional<uint32_t> seed, const char* clock) {
		std::vector<uint16_t> out;
		RunSetup setup;
		setup.seed = seed;
		setup.clock = clock;
		const auto entry = [&] {
			// Called in seeded runs too, since the point is that the given seed wins over it.
			Randomize();
			for (int i = 0; i < 8; ++i) {
				out.push_back(Random(100));
			}
		};
		RunEntry(entry, setup);
		return out;
	};
	// With a seed the clock makes no difference; without one, a start 5 hundredths later is enough
	// to change the numbers.
	EXPECT_EQ(draws(7, "10:00:00.00"), draws(7, "11:11:11.11"));
	EXPECT_NE(draws(7, "10:00:00.00"), draws(8, "10:00:00.00"));
	EXPECT_NE(draws(std::nullopt, "10:00:00.00"), draws(std::nullopt, "10:00:00.05"));
}

TEST(Sound, SpeakerFollowsSoundAndNoSoundAndIsSilentAtTheEnd)
{
	const HeadlessRun run = RunEntry([] {
		Sound(440);
		uint16_t h = 0, m = 0, s = 0, c = 0;
		// Each clock reading advances the virtual time, so the tone and its end fall at different
		// moments.
		GetTime(h, m, s, c);
		Halt(0);
	});
	ASSERT_GE(run.tones.size(), 2u);
	EXPECT_EQ(run.tones[0].freq_hz, 440);
	EXPECT_EQ(run.tones.back().freq_hz, 0);  // Halt silenced it
}

TEST(Sound, LongRun_KeepsTheLatestToneChangesInBoundedMemory)
{
	HeadlessBackend backend(HeadlessOptions{});
	constexpr int Tones = 40000;
	for (int i = 0; i < Tones; ++i) {
		// Alternating 120 and 0 makes each call a real change. The last index, 39999, is odd, so
		// the final tone is 0.
		backend.SetTone(static_cast<uint16_t>(i % 2 == 0 ? 120 : 0));
		backend.ReadClock();
	}
	const std::vector<ToneChange>& log = backend.Tones();
	EXPECT_LE(log.size(), ToneLogKept);
	// The log may drop old entries in bulk, but at least half of the limit must remain.
	EXPECT_GE(log.size(), ToneLogKept / 2);
	EXPECT_LE(log.capacity(), ToneLogKept);
	// The latest changes, the last of them last, in order and without a gap.
	ASSERT_FALSE(log.empty());
	EXPECT_EQ(log.back().freq_hz, 0);
	EXPECT_GE(log.back().t_cs, backend.TraceTimeCs() - 6);  // one tick before the end
	for (size_t i = 1; i < log.size(); ++i) {
		// Because the tones alternate, a single lost entry would leave two equal neighbours.
		EXPECT_NE(log[i].freq_hz, log[i - 1].freq_hz) << i;
		EXPECT_GT(log[i].t_cs, log[i - 1].t_cs) << i;
	}
}

// The results left in the queue, oldest first.
std::vector<int> Drain()
{
	std::vector<int> out;
	// Tests whether a result is present, not its value, so the 0 that begins a key without a
	// character does not end the loop.
	while (const std::optional<uint8_t> key = PopKey()) {
		out.push_back(*key);
	}
	return out;
}

TEST(KeyQueue, Full_DropsTheKeysThatArriveThen)
{
	// The queue outlives a single test, so each queue test starts by emptying it.
	ClearKeyQueue();
	for (int i = 0; i < 20; ++i) {
		EXPECT_EQ(PushKey(static_cast<uint8_t>('a' + i)), i < KeyQueueCapacity) << i;
	}
	std::vector<int> first15;
	for (int i = 0; i < KeyQueueCapacity; ++i) {
		first15.push_back('a' + i);
	}
	EXPECT_EQ(Drain(), first15);
	// Read empty, it takes keys again.
	EXPECT_TRUE(PushKey('z'));
	EXPECT_EQ(Drain(), std::vector<int>{'z'});
}

TEST(KeyQueue, Repeat_AddsNothing)
{
	ClearKeyQueue();
	EXPECT_TRUE(PushKey('r'));
	// Refused although only one key is waiting, so the cause is the repeat flag and not a full
	// queue.
	EXPECT_FALSE(PushKey('r', KeyRepeat::Yes));
	EXPECT_FALSE(PushExtendedKey(72, KeyRepeat::Yes));
	EXPECT_EQ(QueuedKeys(), 1);
	EXPECT_EQ(Drain(), std::vector<int>{'r'});
}

TEST(KeyQueue, KeyWithoutCharacter_IsOneKeyOfTwoResultsNeverSplit)
{
	ClearKeyQueue();
	for (int i = 0; i < KeyQueueCapacity - 1; ++i) {
		ASSERT_TRUE(PushKey('a'));
	}
	EXPECT_TRUE(PushExtendedKey(59));   // the last place: both results
	EXPECT_FALSE(PushExtendedKey(60));  // full: neither result
	// Counts results, not keys: capacity - 1 plain keys plus the two results of the last one make
	// capacity + 1.
	EXPECT_EQ(QueuedKeys(), KeyQueueCapacity + 1);
	std::vector<int> expected(KeyQueueCapacity - 1, 'a');
	expected.push_back(0);
	expected.push_back(59);
	EXPECT_EQ(Drain(), expected);
}

TEST(KeyQueue, Full_BreakStillGetsThrough)
{
	ClearKeyQueue();
	for (int i = 0; i < KeyQueueCapacity; ++i) {
		ASSERT_TRUE(PushKey('a'));
	}
	PushBreak();
	EXPECT_TRUE(TakeBreak());
	ClearKeyQueue();
}

}  // namespace
