// A pause on a real-time clock that sleeps straight to the tick that ends
// it, against the same pause read tick by tick: the same last reading at
// the same moment, from start times at the turn of an hour, at midnight
// and across the wrap of the clock value, with late wake-ups; one wake-up
// a pause (a second's sleep at most where the wait does not see the wall
// clock set); and the wall clock stepped back and forward during a pause,
// which ends it when tick by tick it would (within a tick where the wait
// sees the setting, a second later at most where it does not).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/pause_sound.h"
#include "framework/test_access.h"
#include "platform/pc_clock.h"
#include "platform/realtime/clock_reading.h"
#include "platform/run_program.h"
#include "platform/template/template_backend.h"
#include "tests/lib/forwarding_backend.h"

namespace {

constexpr uint32_t MsPerHour = 3600000u;
constexpr uint32_t LongestTickMs = 55;  // 10000 / 182, rounded down: a tick and a millisecond at most

// How the clock is read in a pause.
enum class Rule : uint8_t {
	TickByTick,    // as before the pause told its end: a wake-up a tick
	SleepWatched,  // to the end; a setting of the wall clock wakes the wait
	SleepCapped,   // to the end, a second at most at a time
};

// A setting of the wall clock, `at_ms` (monotonic) after the run's start.
struct ClockStep {
	uint64_t at_ms = 0;
	int64_t by_ms = 0;
};

// A wall clock the test controls: the time of day moves with the
// monotonic clock, only while the reading waits (each wait ending
// `late_ms` after its deadline, or early for a key), and is set by the
// steps given.
class SteppedClockBackend final : public ForwardingBackend {
public:
	SteppedClockBackend(uint32_t start_ms, Rule rule, uint32_t late_ms, std::vector<ClockStep> steps)
	    : ForwardingBackend(template_), rule_(rule), late_ms_(late_ms), steps_(std::move(steps)), ms_of_day_(start_ms)
	{
	}

	// Moves the clocks to the deadline, or to a step on the way (which a
	// watched wait returns at).
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override
	{
		++waits;
		uint64_t until = std::max(*deadline_ms + late_ms_, now_ms_);
		const bool key = key_every_ms > 0 && now_ms_ + key_every_ms < until;
		if (key) {
			until = now_ms_ + key_every_ms;
		}
		for (ClockStep& step : steps_) {
			if (step.at_ms >= now_ms_ && step.at_ms <= until) {
				MoveTo(step.at_ms);
				ms_of_day_ = static_cast<uint32_t>((ms_of_day_ + static_cast<int64_t>(MsPerDay) + step.by_ms) %
				                                   MsPerDay);
				step.at_ms = UINT64_MAX;  // done
				if (rule_ == Rule::SleepWatched) {
					return WaitResult::ClockSet;
				}
			}
		}
		MoveTo(until);
		return key ? WaitResult::Input : WaitResult::Deadline;
	}
	uint64_t NowMs() override { return now_ms_; }
	// Through the clock-reading rule under test.
	TimeOfDay ReadClock() override
	{
		return reading_.Read(*this, [this] { return ms_of_day_; });
	}
	// Tick by tick, the rule is not told the end.
	void OnClockLoop(const ClockGoal& ends) override
	{
		if (rule_ != Rule::TickByTick) {
			reading_.Await(ends, rule_ == Rule::SleepWatched ? WatchedClockSleepMs : UnwatchedClockSleepMs);
		}
	}

	int waits = 0;
	uint32_t key_every_ms = 0;  // when not 0, a key ends each wait after so long

private:
	// Both clocks run on to the monotonic `ms`.
	void MoveTo(uint64_t ms)
	{
		ms_of_day_ = static_cast<uint32_t>((ms_of_day_ + (ms - now_ms_)) % MsPerDay);
		now_ms_ = ms;
	}

	TemplateBackend template_;
	ClockReading reading_;
	Rule rule_;
	uint32_t late_ms_;
	std::vector<ClockStep> steps_;
	uint32_t ms_of_day_;
	uint64_t now_ms_ = 0;
};

// How one pause went.
struct PauseRun {
	PauseState state;
	uint64_t ended_ms = 0;  // monotonic, from the pause's start
	int waits = 0;
};

// Runs Pause(n) from `start_ms` (time of day) by the rule.
PauseRun RunPause(uint32_t start_ms, uint16_t n, Rule rule, uint32_t late_ms = 0, std::vector<ClockStep> steps = {})
{
	SteppedClockBackend backend(start_ms, rule, late_ms, std::move(steps));
	PauseRun run;
	const int code = RunProgram(backend, [&] {
		Pause(n);
		run.state = LastPause();
		run.ended_ms = backend.NowMs();
	});
	EXPECT_EQ(code, 0);
	run.waits = backend.waits;
	return run;
}

// Milliseconds of the day of hh:mm:ss.mmm.
constexpr uint32_t At(uint32_t h, uint32_t m, uint32_t s, uint32_t ms)
{
	return ((h * 60u + m) * 60u + s) * 1000u + ms;
}

// Start times: within an hour, across a minute and the wrap of the clock
// value, just before the turn of an hour and midnight, inside ticks and at
// their starts.
const std::vector<uint32_t> StartTimes = {
        At(10, 30, 15, 0),   At(10, 30, 59, 500), At(10, 10, 55, 300), At(10, 10, 55, 350),
        At(10, 59, 58, 500), At(10, 59, 59, 500), At(10, 59, 59, 970), At(10, 59, 59, 987),
        At(23, 59, 59, 500), At(23, 59, 59, 970), At(0, 0, 0, 0),      At(11, 0, 0, 0),
};
// Every length in use, and lengths about the hour turn's shift (33216).
const std::vector<uint16_t> Lengths = {0, 1, 6, 20, 50, 200, 1000, 33215, 33216, 33300, 40000};

TEST(PauseSleep, EndsAtTheSameReadingAndMomentAsTickByTick)
{
	std::vector<uint32_t> starts = StartTimes;
	// Every 7 ms over the last two seconds of an hour and of the day.
	for (uint32_t ms = 0; ms < 2000; ms += 7) {
		starts.push_back(At(10, 59, 58, 0) + ms);
		starts.push_back(At(23, 59, 58, 0) + ms);
	}
	for (const uint32_t start : starts) {
		for (const uint16_t n : Lengths) {
			for (const uint32_t late_ms : {0u, 30u}) {
				SCOPED_TRACE(testing::Message() << "start " << start << " ms, n " << n << ", late " << late_ms);
				const PauseRun tick = RunPause(start, n, Rule::TickByTick, late_ms);
				for (const Rule rule : {Rule::SleepWatched, Rule::SleepCapped}) {
					const PauseRun sleep = RunPause(start, n, rule, late_ms);
					ASSERT_EQ(sleep.state.start, tick.state.start);
					ASSERT_EQ(sleep.state.now, tick.state.now);
					ASSERT_EQ(sleep.state.elapsed, tick.state.elapsed);
					ASSERT_EQ(sleep.state.minute * 6000 + sleep.state.second * 100 + sleep.state.hundredths,
					          tick.state.minute * 6000 + tick.state.second * 100 + tick.state.hundredths);
					ASSERT_EQ(sleep.state.finished, 1);
					// Late wake-ups, and capped sleeps, read the same tick,
					// not always at the same millisecond of it.
					if (late_ms == 0 && rule == Rule::SleepWatched) {
						ASSERT_EQ(sleep.ended_ms, tick.ended_ms);
					} else {
						ASSERT_NEAR(static_cast<double>(sleep.ended_ms),
						            static_cast<double>(tick.ended_ms), LongestTickMs);
					}
					// One wake-up, or one a second of the pause and one more.
					if (rule == Rule::SleepWatched) {
						ASSERT_EQ(sleep.waits, 1);
					} else {
						ASSERT_LE(sleep.waits, static_cast<int>(sleep.ended_ms / 1000) + 1);
					}
				}
			}
		}
	}
}

struct StepCase {
	const char* name;
	uint32_t start_ms;
	uint16_t n;
	ClockStep step;
	bool early;  // tick by tick, the pause ends before n has passed
};

class PauseStepTest : public ::testing::TestWithParam<StepCase> {};

// Sleeping to the end, a pause ends when tick by tick it would, within a
// tick, where the setting wakes the wait. Where it does not, the wait finds
// the setting on waking, at most a second later, and the pause ends no
// later than a second after tick by tick (perhaps earlier: the setting is
// taken to have come as soon as the sleep began).
TEST_P(PauseStepTest, EndsWithinATickOrASecondOfTickByTick)
{
	const StepCase c = GetParam();
	const PauseRun tick = RunPause(c.start_ms, c.n, Rule::TickByTick, 0, {c.step});
	EXPECT_EQ(tick.ended_ms < c.n * 10u, c.early) << "tick by tick it ended after " << tick.ended_ms << " ms";
	for (const Rule rule : {Rule::SleepWatched, Rule::SleepCapped}) {
		SCOPED_TRACE(rule == Rule::SleepWatched ? "watched" : "capped");
		const PauseRun sleep = RunPause(c.start_ms, c.n, rule, 0, {c.step});
		EXPECT_GT(sleep.state.elapsed, c.n);
		EXPECT_GE(sleep.ended_ms, c.step.at_ms);
		if (rule == Rule::SleepWatched) {
			EXPECT_GE(sleep.ended_ms + LongestTickMs + 1, tick.ended_ms);
			EXPECT_LE(sleep.ended_ms, tick.ended_ms + LongestTickMs + 1);
		} else {
			EXPECT_LE(sleep.ended_ms, tick.ended_ms + 1000u + LongestTickMs + 1);
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Steps, PauseStepTest,
                         ::testing::Values(
                                 // Back: the 16-bit difference wraps, and the pause ends at once.
                                 StepCase{"BackASecond", At(10, 30, 15, 0), 200, {500, -1000}, true},
                                 StepCase{"BackFiveMinutes", At(10, 30, 15, 0), 200, {1500, -300000}, true},
                                 StepCase{"BackAcrossTheHour", At(11, 0, 0, 200), 200, {300, -1000}, true},
                                 StepCase{"BackAcrossMidnight", At(0, 0, 0, 100), 200, {1200, -2000}, true},
                                 // Forward: what has passed counts the step in.
                                 StepCase{"ForwardPastTheEnd", At(10, 30, 15, 0), 200, {1500, 1000}, true},
                                 StepCase{"ForwardShortOfTheEnd", At(10, 30, 15, 0), 200, {500, 1000}, true},
                                 StepCase{"ForwardIntoTheNextHour", At(10, 59, 50, 0), 200, {800, 20000}, true},
                                 StepCase{"ForwardInALongPause", At(10, 30, 15, 0), 6000, {10000, 30000}, true},
                                 // A whole hour changes no clock value: the pause runs its length.
                                 StepCase{"ForwardAnHour", At(10, 30, 15, 0), 200, {700, MsPerHour}, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(PauseSleep, KeysDuringTheSleepWakeItAndItSleepsOnToTheSameEnd)
{
	// Waits that end early (each after a tenth of a second, as keys would
	// end them) read the clock and sleep on: the end stays where it was.
	const uint32_t start = At(10, 30, 15, 0);
	SteppedClockBackend backend(start, Rule::SleepWatched, 0, {});
	backend.key_every_ms = 100;
	PauseState state;
	RunProgram(backend, [&] {
		Pause(200);
		state = LastPause();
	});
	const PauseRun tick = RunPause(start, 200, Rule::TickByTick);
	EXPECT_EQ(state.now, tick.state.now);
	EXPECT_EQ(backend.NowMs(), tick.ended_ms);
	EXPECT_GE(backend.waits, static_cast<int>(tick.ended_ms / 100));
}

TEST(TicksUntilGoal, CountsTheTicksToTheFirstThatEndsWithinTheLimit)
{
	const uint32_t tick = TickAtMs(At(23, 59, 59, 950));
	// The first tick of the next day ends it: one tick ahead.
	EXPECT_EQ(TicksUntilGoal(
	                  tick, [](TimeOfDay t) { return t.cs < 100; }, 10),
	          1u);
	EXPECT_EQ(TicksUntilGoal(
	                  tick, [](TimeOfDay t) { return t.cs >= 10; }, 10),
	          3u);
	EXPECT_EQ(TicksUntilGoal(
	                  tick, [](TimeOfDay t) { return t.cs >= 10; }, 2),
	          0u);
	EXPECT_EQ(TicksUntilGoal(
	                  tick, [](TimeOfDay) { return false; }, 100),
	          0u);
}

}  // namespace
