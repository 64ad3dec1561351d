// Pause on the 16-bit clock value, and the two sound cues.
#include <gtest/gtest.h>

#include "framework/pause_sound.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/key_queue.h"
#include "tests/support/headless_run.h"

namespace {

// Hundredths since midnight of a reading.
uint32_t ReadNow()
{
	uint16_t h = 0, m = 0, s = 0, c = 0;
	GetTime(h, m, s, c);
	return ((h * 60u + m) * 60u + s) * 100u + c;
}

struct PauseCase {
	const char* name;
	const char* clock;     // when the pause starts (its first reading)
	uint16_t n;
	uint32_t ends_after;   // the last reading is the first one later than this
	bool early;            // the turn of an hour ends it before n passed
};

class PauseClockTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseClockTest, EndsAtTheFirstReadingPastItsLength)
{
	const PauseCase c = GetParam();
	PauseState state;
	const HeadlessRun run = RunEntry([&] {
		Pause(c.n);
		state = LastPause();
	}, {.clock = c.clock});
	ASSERT_EQ(run.exit_code, 0);
	uint32_t start_cs = 0;
	ASSERT_TRUE(ParseClock(c.clock, start_cs));
	// Replay the same virtual clock to see each reading Pause made.
	std::vector<uint32_t> readings;
	RunEntry([&] {
		for (int i = 0; i < run.get_time_calls; ++i) {
			readings.push_back(ReadNow());
		}
	}, {.clock = c.clock});
	ASSERT_GE(readings.size(), 2u);
	EXPECT_EQ(readings.front(), start_cs);
	const uint32_t last = readings.back();
	const uint32_t before_last = readings[readings.size() - 2];
	EXPECT_EQ(state.finished, 1);
	EXPECT_EQ(state.n, c.n);
	if (c.early) {
		EXPECT_LT((last - start_cs + 8640000u) % 8640000u, c.n);
		EXPECT_EQ(last % 360000u < 6000u, true) << "ends in the new hour";
		EXPECT_GE(before_last % 360000u, 354000u) << "the reading before is still in the old hour";
	} else {
		EXPECT_GT(last, c.ends_after);
		EXPECT_LE(before_last, c.ends_after);
		EXPECT_EQ(static_cast<uint16_t>(state.now - state.start), state.elapsed);
		EXPECT_EQ(state.elapsed, last - start_cs);
	}
}

INSTANTIATE_TEST_SUITE_P(
        Clock, PauseClockTest,
        ::testing::Values(PauseCase{"Plain", "10:30:15.00", 200, 3781700u, false},
                          PauseCase{"AcrossAMinute", "10:30:59.50", 200, 3786150u, false},
                          // clock value 65530: the 16-bit difference wraps and stays right
                          PauseCase{"AcrossTheWrap", "10:10:55.30", 200, 3665730u, false},
                          PauseCase{"ZeroEndsAtTheNextTick", "10:00:00.00", 0, 3600000u, false},
                          PauseCase{"TurnOfTheHourEndsEarly", "10:59:59.50", 200, 0u, true},
                          PauseCase{"MidnightIsATurnLikeAnyOther", "23:59:59.50", 200, 0u, true}),
        [](const auto& tp) { return std::string(tp.param.name); });

TEST(ClockValue, IsTheHundredthsWithinTheHourModulo65536)
{
	EXPECT_EQ(ClockValue(0, 0, 0), 0);
	EXPECT_EQ(ClockValue(10, 55, 30), 65530);
	EXPECT_EQ(ClockValue(10, 55, 36), 0);       // wrapped
	EXPECT_EQ(ClockValue(59, 59, 99), 359999 % 65536);
}

TEST(Pause, TheTurnOfTheHourAdds33216ToElapsed)
{
	PauseState state;
	RunEntry([&] {
		Pause(200);
		state = LastPause();
	}, {.clock = "10:59:59.50"});
	// elapsed is the real time passed plus 6 * 65536 - 360000.
	EXPECT_GT(state.elapsed, 33216);
	EXPECT_LT(state.elapsed, 33216 + 100);
}

struct CueCase {
	const char* name;
	void (*cue)();
	std::vector<std::pair<uint16_t, int>> tones;  // frequency, about how long (hundredths)
};

class SoundCueTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(SoundCueTest, PlaysItsTonesAndEndsSilent)
{
	const CueCase c = GetParam();
	const HeadlessRun run = RunEntry([&] { c.cue(); });
	ASSERT_EQ(run.exit_code, 0);
	ASSERT_EQ(run.tones.size(), c.tones.size());
	for (size_t i = 0; i + 1 < run.tones.size(); ++i) {
		EXPECT_EQ(run.tones[i].freq_hz, c.tones[i].first) << i;
		const int64_t length = run.tones[i + 1].t_cs - run.tones[i].t_cs;
		// A pause lasts to the first clock tick past its length.
		EXPECT_GT(length, c.tones[i].second) << i;
		EXPECT_LE(length, c.tones[i].second + 12) << i;
	}
	EXPECT_EQ(run.tones.back().freq_hz, 0);
	// Each Sound is followed by its NoSound.
	EXPECT_EQ(run.Ops("Sound").size(), run.Ops("NoSound").size());
}

INSTANTIATE_TEST_SUITE_P(Cues, SoundCueTest,
                         ::testing::Values(CueCase{"Wrong", WrongAnswerSound, {{120, 50}, {0, 0}}},
                                           CueCase{"Right", RightAnswerSound, {{820, 20}, {0, 6}, {820, 20}, {0, 0}}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Pause, KeysPressedDuringAPauseAreReadAfterIt)
{
	// Keys typed before and during the pause wait in the queue.
	const HeadlessRun run = RunEntry([] {
		PushKey('a');
		Pause(100);
		PushKey('b');
		Pause(100);
		ReadKey();
		ReadKey();
	});
	const auto keys = run.Ops("ReadKey");
	ASSERT_EQ(keys.size(), 2u);
	EXPECT_EQ(keys[0]["key"], 'a');
	EXPECT_EQ(keys[1]["key"], 'b');
}

} // namespace
