// Pause on the 16-bit clock value, at the turn of the hour and across the
// wrap of the clock value, and the two sound cues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pause_sound.h"
#include "framework/test_access.h"
#include "platform/crt.h"
#include "platform/dos.h"
#include "platform/key_queue.h"
#include "platform/pc_clock.h"
#include "tests/lib/headless_run.h"

namespace {

constexpr uint32_t CsPerHour = 60u * 60u * 100u;
// What the clock value falls back by at the turn of an hour, modulo 65536:
// 6 * 65536 - 360000.
constexpr uint32_t HourTurnShift = 33216;

// Hundredths since midnight of a reading.
uint32_t ReadNow()
{
	uint16_t h = 0, m = 0, s = 0, c = 0;
	GetTime(h, m, s, c);
	return ((h * 60u + m) * 60u + s) * 100u + c;
}

// The readings a run of `count` clock readings from `clock` sees, replayed
// on the same virtual clock.
std::vector<uint32_t> Readings(const std::string& clock, int count)
{
	std::vector<uint32_t> readings;
	const auto entry = [&] {
		for (int i = 0; i < count; ++i) {
			readings.push_back(ReadNow());
		}
	};
	RunEntry(entry, {.clock = clock});
	return readings;
}

// How a pause ends, beside the clock rule that every case follows.
enum class Ending : uint8_t {
	WithinTheHour,   // it lasts n: the first reading later than start + n
	EarlyAtTheTurn,  // the first reading of the new hour ends it before n passed
	ByTheRuleAlone,  // past the turn, or n = 0 at midnight: the rule says all
};

struct PauseCase {
	const char* name;
	const char* clock;  // when the pause starts (its first reading)
	uint16_t n;
	uint32_t min_cs;  // the pause lasts from min_cs to max_cs hundredths
	uint32_t max_cs;
	Ending ending;
};

class PauseClockTest : public ::testing::TestWithParam<PauseCase> {};

// elapsed as the clock rule gives it, from the real time alone: the time
// passed since the first reading, plus 33216 once the hour has turned,
// modulo 65536; the pause ends at the first reading whose elapsed passes n.
TEST_P(PauseClockTest, EndsAtTheFirstReadingWhoseElapsedPassesN)
{
	const PauseCase c = GetParam();
	PauseState state;
	const auto entry = [&] {
		Pause(c.n);
		state = LastPause();
	};
	const HeadlessRun run = RunEntry(entry, {.clock = c.clock});
	ASSERT_EQ(run.exit_code, 0);
	uint32_t start_cs = 0;
	ASSERT_TRUE(ParseClock(c.clock, start_cs));
	// Replay the same virtual clock to see each reading Pause made.
	const std::vector<uint32_t> readings = Readings(c.clock, run.get_time_calls);
	ASSERT_GE(readings.size(), 2u);
	EXPECT_EQ(readings.front(), start_cs);
	const uint32_t start = readings.front();
	const uint32_t last = readings.back();
	const uint32_t before_last = readings[readings.size() - 2];
	const auto rule_elapsed = [&](uint32_t reading) {
		const uint32_t real = (reading + CsPerDay - start) % CsPerDay;
		const bool turned = reading / CsPerHour != start / CsPerHour;
		return (real + (turned ? HourTurnShift : 0u)) % 65536u;
	};
	for (size_t i = 1; i + 1 < readings.size(); ++i) {
		ASSERT_LE(rule_elapsed(readings[i]), c.n) << "ended late: reading " << i << " already passed n";
	}
	EXPECT_GT(rule_elapsed(last), c.n);
	EXPECT_EQ(state.elapsed, rule_elapsed(last));
	EXPECT_EQ(state.finished, 1);
	EXPECT_EQ(state.n, c.n);
	const uint32_t lasted = (last + CsPerDay - start) % CsPerDay;
	EXPECT_GE(lasted, c.min_cs);
	EXPECT_LE(lasted, c.max_cs);
	switch (c.ending) {
	case Ending::WithinTheHour:
		EXPECT_GT(last, start_cs + c.n);
		EXPECT_LE(before_last, start_cs + c.n);
		EXPECT_EQ(static_cast<uint16_t>(state.now - state.start), state.elapsed);
		EXPECT_EQ(state.elapsed, last - start_cs);
		break;
	case Ending::EarlyAtTheTurn:
		EXPECT_LT(lasted, c.n);
		EXPECT_LT(last % CsPerHour, 6000u) << "ends in the new hour";
		EXPECT_GE(before_last % CsPerHour, 354000u) << "the reading before is still in the old hour";
		break;
	case Ending::ByTheRuleAlone: break;
	}
}

INSTANTIATE_TEST_SUITE_P(
        Clock, PauseClockTest,
        ::testing::Values(PauseCase{"Plain", "10:30:15.00", 200, 201, 206, Ending::WithinTheHour},
                          PauseCase{"AcrossAMinute", "10:30:59.50", 200, 201, 206, Ending::WithinTheHour},
                          // clock value 65530: the 16-bit difference wraps and stays right
                          PauseCase{"AcrossTheWrap", "10:10:55.30", 200, 201, 206, Ending::WithinTheHour},
                          PauseCase{"ZeroEndsAtTheNextTick", "10:00:00.00", 0, 1, 6, Ending::WithinTheHour},
                          PauseCase{"TurnOfTheHourEndsEarly", "10:59:59.50", 200, 50, 56, Ending::EarlyAtTheTurn},
                          PauseCase{"MidnightIsATurnLikeAnyOther", "23:59:59.50", 200, 50, 56, Ending::EarlyAtTheTurn},
                          // The first reading in the new hour has elapsed 33216 + about 50.
                          PauseCase{"JustBelowTheShiftEndsAtTheTurn", "10:59:59.50", 33215, 50, 56, Ending::EarlyAtTheTurn},
                          PauseCase{"AtTheShiftEndsAtTheTurnToo", "10:59:59.50", 33216, 50, 56, Ending::EarlyAtTheTurn},
                          // Above it, the pause runs on into the new hour: 33300 - 33216 = 84.
                          PauseCase{"AboveTheShiftRunsOnInTheNewHour", "10:59:59.50", 33300, 85, 91, Ending::ByTheRuleAlone},
                          PauseCase{"FarAboveTheShiftEndsShortOfN", "10:59:59.50", 40000, 6785, 6791, Ending::ByTheRuleAlone},
                          // A zero pause a tick before midnight ends at the first reading of the new day.
                          PauseCase{"ZeroAtMidnight", "23:59:59.97", 0, 1, 6, Ending::ByTheRuleAlone},
                          // Within one hour a long pause lasts its length, across the wrap of the clock value.
                          PauseCase{"LongAcrossTheWrap", "10:05:00.00", 40000, 40001, 40006, Ending::WithinTheHour},
                          PauseCase{"StartingAtValue65535", "10:10:55.35", 30000, 30001, 30006, Ending::WithinTheHour},
                          PauseCase{"LongestThatFitsInAnHour", "11:00:00.00", 65000, 65001, 65006, Ending::WithinTheHour}),
        [](const auto& tp) { return std::string(tp.param.name); });

struct ClockValueCase {
	uint16_t minute;
	uint16_t second;
	uint16_t hundredths;
	uint16_t value;
};

class ClockValueTest : public ::testing::TestWithParam<ClockValueCase> {};

TEST_P(ClockValueTest, IsTheHundredthsWithinTheHourModulo65536)
{
	const ClockValueCase c = GetParam();
	EXPECT_EQ(ClockValue(c.minute, c.second, c.hundredths), c.value);
}

INSTANTIATE_TEST_SUITE_P(Readings, ClockValueTest,
                         ::testing::Values(ClockValueCase{0, 0, 0, 0}, ClockValueCase{10, 55, 30, 65530},
                                           // 10:10:55.35 is 65535; one hundredth later it starts again at 0
                                           ClockValueCase{10, 55, 35, 65535}, ClockValueCase{10, 55, 36, 0},
                                           ClockValueCase{59, 59, 99, 359999 % 65536}));

TEST(ClockValue, TheDifferenceAcrossTheWrapIsTheTimePassed)
{
	EXPECT_EQ(static_cast<uint16_t>(ClockValue(10, 55, 41) - ClockValue(10, 55, 35)), 6);
}

TEST(Pause, TheTurnOfTheHourAdds33216ToElapsed)
{
	PauseState state;
	const auto entry = [&] {
		Pause(200);
		state = LastPause();
	};
	RunEntry(entry, {.clock = "10:59:59.50"});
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

}  // namespace
