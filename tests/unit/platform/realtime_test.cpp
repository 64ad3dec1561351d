// What every real-time backend shares, tested without one: the 4:3 picture
// in a window, the first window size, PC clock ticks and the clock-reading
// rule, the keys of typed text and of the keys without a character, and
// the speaker's square wave and the timeline of its changes of tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/key_queue.h"
#include "platform/pc_clock.h"
#include "platform/realtime/clock_reading.h"
#include "platform/realtime/pc_keys.h"
#include "platform/realtime/square_wave.h"
#include "platform/realtime/tone_timeline.h"
#include "platform/realtime/view_fit.h"
#include "platform/run_program.h"
#include "platform/template/template_backend.h"
#include "tests/lib/forwarding_backend.h"

namespace {

struct FitCase {
	int window_w;
	int window_h;
	ViewRect expected;
};

TEST(FitFourByThree, FillsTheWindowAtFourByThreeWithCentredBars)
{
	const FitCase cases[] = {
	        {640, 480, {0, 0, 640, 480}},                                       // exactly 4:3
	        {1280, 960, {0, 0, 1280, 960}},     {800, 480, {80, 0, 640, 480}},  // wide: bars left and right
	        {1920, 1080, {240, 0, 1440, 1080}}, {640, 600, {0, 60, 640, 480}},  // tall: bars above and below
	        {500, 600, {0, 112, 500, 375}},     {641, 480, {0, 0, 640, 480}},   // a one-pixel bar goes left
	        {100, 100, {0, 12, 100, 75}},       {0, 480, {0, 0, 0, 0}},         // no window area
	};
	for (const FitCase& c : cases) {
		const ViewRect r = FitFourByThree(c.window_w, c.window_h);
		SCOPED_TRACE(std::to_string(c.window_w) + "x" + std::to_string(c.window_h));
		EXPECT_EQ(r.x, c.expected.x);
		EXPECT_EQ(r.y, c.expected.y);
		EXPECT_EQ(r.w, c.expected.w);
		EXPECT_EQ(r.h, c.expected.h);
	}
}

TEST(FitFourByThree, NeverLeavesTheWindowAndKeepsTheShape)
{
	for (int w = 1; w <= 300; w += 7) {
		for (int h = 1; h <= 300; h += 11) {
			const ViewRect r = FitFourByThree(w, h);
			ASSERT_GE(r.x, 0);
			ASSERT_GE(r.y, 0);
			ASSERT_LE(r.x + r.w, w);
			ASSERT_LE(r.y + r.h, h);
			// One side fills the window; the other is 4:3 of it to the pixel.
			ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;
			ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 4) << w << "x" << h;
		}
	}
}

struct IndexCase {
	int dest_i;
	int dest_n;
	int source_n;
	int expected;
};

TEST(SourceIndex, PicksTheSourcePixelUnderEachDestinationPixelCentre)
{
	const IndexCase cases[] = {
	        {0, 640, 640, 0},     {639, 640, 640, 639},                    // one to one
	        {0, 480, 200, 0},     {1, 480, 200, 0},     {2, 480, 200, 1},  // 200 rows to 480
	        {479, 480, 200, 199}, {0, 480, 350, 0},     {3, 480, 350, 2},  {4, 480, 350, 3},
	        {479, 480, 350, 349}, {0, 1280, 640, 0},    {1, 1280, 640, 0}, {2, 1280, 640, 1},  // doubled
	        {3, 800, 640, 2},     {4, 800, 640, 3},     {7, 800, 640, 6},                      // 640 columns to 800
	        {7, 600, 640, 8},     {8, 600, 640, 9},                                            // 640 columns to 600
	        {0, 320, 640, 1},     {319, 320, 640, 639},  // halved: the pixel at the centre
	        {5, 0, 640, 0},                              // nothing to show
	};
	for (const IndexCase& c : cases) {
		EXPECT_EQ(SourceIndex(c.dest_i, c.dest_n, c.source_n), c.expected)
		        << c.dest_i << " of " << c.dest_n << " from " << c.source_n;
	}
}

TEST(SourceIndex, ShowsEverySourceRowWhenStretching)
{
	for (const int source_n : {200, 348, 350, 400, 480}) {
		std::vector<int> shown(static_cast<size_t>(source_n), 0);
		int previous = -1;
		for (int y = 0; y < 480; ++y) {
			const int s = SourceIndex(y, 480, source_n);
			ASSERT_GE(s, previous);
			ASSERT_LE(s - previous, 1);
			++shown[static_cast<size_t>(s)];
			previous = s;
		}
		for (int s = 0; s < source_n; ++s) {
			EXPECT_GE(shown[static_cast<size_t>(s)], 1) << "row " << s << " of " << source_n;
		}
	}
}

TEST(InitialWindowSize, TakesTheLargestWholeFactorWithinNinetyPercent)
{
	const FitCase cases[] = {
	        {640, 480, {0, 0, 640, 480}},                                      // too small for 1x within 90%: still 1x
	        {1024, 768, {0, 0, 640, 480}},   {1920, 1080, {0, 0, 1280, 960}},  // 972 usable rows: 2x
	        {1920, 1040, {0, 0, 640, 480}},                                    // 936 rows: 2x does not fit
	        {2560, 1440, {0, 0, 1280, 960}}, {3840, 2160, {0, 0, 2560, 1920}},
	        {3840, 1080, {0, 0, 1280, 960}},  // the height decides
	        {0, 0, {0, 0, 640, 480}},
	};
	for (const FitCase& c : cases) {
		const ViewRect r = InitialWindowSize(c.window_w, c.window_h);
		EXPECT_EQ(r.w, c.expected.w) << c.window_w << "x" << c.window_h;
		EXPECT_EQ(r.h, c.expected.h) << c.window_w << "x" << c.window_h;
	}
}

TEST(PcClock, TicksAreEighteenPointTwoASecond)
{
	struct Case {
		uint32_t ms;
		uint32_t tick;
	};
	const Case cases[] = {
	        {0, 0},
	        {54, 0},
	        {55, 1},  // a tick is 54.9 ms
	        {1000, 18},
	        {10000, 182},
	        {3600000, 65520},  // an hour
	        {MsPerDay - 1, 1572479},
	        {MsPerDay, 0},  // wraps at midnight
	};
	for (const Case& c : cases) {
		EXPECT_EQ(TickAtMs(c.ms), c.tick) << c.ms << " ms";
	}
}

TEST(PcClock, HundredthsAdvanceByFiveOrSixEachTick)
{
	uint32_t previous = TickToCs(0);
	EXPECT_EQ(previous, 0u);
	for (uint32_t tick = 1; tick <= 1572479; ++tick) {
		const uint32_t cs = TickToCs(tick);
		const uint32_t step = cs - previous;
		ASSERT_TRUE(step == 5 || step == 6) << "tick " << tick;
		previous = cs;
	}
	EXPECT_LT(previous, 8640000u);  // the last tick is before midnight
	EXPECT_EQ(TickToCs(182), 1000u);
}

TEST(PcClock, TheNextTickStartsAfterTheWaitedMilliseconds)
{
	for (const uint32_t start : {0u, 1u, 54u, 55u, 999u, 3600000u, 45000123u, MsPerDay - 20u}) {
		const uint32_t wait_ms = MsUntilNextTick(start);
		EXPECT_GE(wait_ms, 1u) << start;
		EXPECT_LE(wait_ms, 55u) << start;
		// After the wait the tick has changed; a millisecond earlier it had not.
		EXPECT_NE(TickAtMs(start + wait_ms), TickAtMs(start)) << start;
		EXPECT_EQ(TickAtMs(start + wait_ms - 1), TickAtMs(start)) << start;
	}
}

struct TextCase {
	std::string utf8;
	std::vector<uint8_t> keys;
};

TEST(KeysOfText, GivesPrintableAsciiAndLatin1CharactersOnly)
{
	const TextCase cases[] = {
	        {"a", {'a'}},
	        {"<>=", {'<', '>', '='}},
	        {" ~", {' ', '~'}},
	        {"\x7f", {}},          // DEL is no character
	        {"\x01\x1b", {}},      // control characters
	        {"\xc3\xa9", {0xE9}},  // é
	        {"\xc2\xa3"
	         "5",
	         {0xA3, '5'}},                       // £5
	        {"\xc3\xbf", {0xFF}},                // ÿ
	        {"\xc2\x80", {0x80}},                // the first Latin-1 code point
	        {"\xe2\x82\xac", {}},                // € is beyond Latin-1
	        {"x\xf0\x9f\x98\x80y", {'x', 'y'}},  // an emoji is dropped
	        {"\xc1\xa1", {}},                    // overlong 'a'
	        {"\xe0\x81\xa1", {}},                // overlong 'a', three bytes
	        {"\xc3", {}},                        // cut short
	        {"\xa9z", {'z'}},                    // a stray continuation byte
	};
	for (const TextCase& c : cases) {
		EXPECT_EQ(KeysOfText(c.utf8), c.keys) << "text of " << c.utf8.size() << " bytes";
	}
}

// A backend whose wall clock (milliseconds of the day) moves only when
// the clock-reading rule waits, to the deadline it asks for.
class WallClockBackend final : public ForwardingBackend {
public:
	explicit WallClockBackend(uint32_t start_ms) : ForwardingBackend(template_), ms_of_day_(start_ms) {}

	// Moves the wall clock to the deadline; Quit once quit_at_wait is reached.
	WaitResult Wait(std::optional<uint64_t> deadline_ms) override
	{
		deadlines.push_back(deadline_ms);
		if (static_cast<int>(deadlines.size()) == quit_at_wait) {
			return WaitResult::Quit;
		}
		if (deadline_ms && *deadline_ms > now_ms_) {
			ms_of_day_ += static_cast<uint32_t>(*deadline_ms - now_ms_);
			now_ms_ = *deadline_ms;
		}
		return WaitResult::Deadline;
	}
	uint64_t NowMs() override { return now_ms_; }
	// Through the clock-reading rule under test, on this backend's wall clock.
	TimeOfDay ReadClock() override
	{
		return reading_.Read(*this, [this] { return ms_of_day_; });
	}
	TimeOfDay PeekClock() override { return PeekTickClock(ms_of_day_); }

	std::vector<std::optional<uint64_t>> deadlines;
	int quit_at_wait = 0;  // 0: never

private:
	TemplateBackend template_;
	ClockReading reading_;
	uint32_t ms_of_day_ = 0;
	uint64_t now_ms_ = 1000;
};

TEST(ClockReading, ATickIsReadTwiceAtMostThenTheReadingWaitsForTheNext)
{
	// 10:00:00.000 is the start of a tick; 10:00:00.030 is inside one.
	for (const uint32_t start_ms : {36000000u, 36000030u}) {
		SCOPED_TRACE(start_ms);
		WallClockBackend backend(start_ms);
		const uint32_t first = backend.ReadClock().cs;
		EXPECT_EQ(first, TickToCs(TickAtMs(start_ms)));
		EXPECT_EQ(backend.ReadClock().cs, first);  // a second reading: the same tick
		EXPECT_TRUE(backend.deadlines.empty());
		// The third waits, once, to a millisecond into the next tick.
		const uint32_t third = backend.ReadClock().cs;
		ASSERT_EQ(backend.deadlines.size(), 1u);
		EXPECT_EQ(*backend.deadlines[0], 1000u + MsUntilNextTick(start_ms) + 1);
		EXPECT_EQ(third, TickToCs(TickAtMs(start_ms) + 1));
		// The new tick counts afresh: one more reading without a wait.
		EXPECT_EQ(backend.ReadClock().cs, third);
		EXPECT_EQ(backend.deadlines.size(), 1u);
		EXPECT_EQ(backend.ReadClock().cs, TickToCs(TickAtMs(start_ms) + 2));
		EXPECT_EQ(backend.deadlines.size(), 2u);
		// Peeking neither waits nor counts.
		EXPECT_EQ(backend.PeekClock().cs, TickToCs(TickAtMs(start_ms) + 2));
		EXPECT_EQ(backend.deadlines.size(), 2u);
	}
}

TEST(ClockReading, AReadingAcrossMidnightWaitsForTheFirstTickOfTheDay)
{
	WallClockBackend backend(MsPerDay - 10);
	backend.ReadClock();
	backend.ReadClock();
	EXPECT_EQ(backend.ReadClock().cs, 0u);
	EXPECT_EQ(backend.deadlines.size(), 1u);
}

TEST(ClockReading, ClosingTheWindowDuringTheWaitEndsTheRunWith255)
{
	WallClockBackend backend(36000000u);
	backend.quit_at_wait = 1;
	int readings = 0;
	const int code = RunProgram(backend, [&] {
		while (true) {
			backend.ReadClock();
			++readings;
		}
	});
	EXPECT_EQ(code, 255);
	EXPECT_EQ(readings, 2);
}

TEST(LocalMsOfDay, IsTheLocalTimeOfDayOfTheCLibrary)
{
	const std::time_t before = std::time(nullptr);
	const uint32_t ms = LocalMsOfDay();
	std::tm local = {};
#if defined(_WIN32)
	localtime_s(&local, &before);
#else
	localtime_r(&before, &local);
#endif
	const auto expected_s = static_cast<uint32_t>((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59));
	EXPECT_LT(ms, MsPerDay);
	// The same second, or the next one if a second began in between.
	const uint32_t since_ms = (ms + MsPerDay - expected_s * 1000u) % MsPerDay;
	EXPECT_LT(since_ms, 2000u) << ms << " ms against " << expected_s << " s";
}

TEST(ExtendedKeyCode, GivesThePcScanCodesOfTheKeysWithoutACharacter)
{
	struct Case {
		ExtendedKey key;
		uint8_t code;
	};
	const Case cases[] = {
	        {ExtendedKey::F1, 59},     {ExtendedKey::F10, 68},    {ExtendedKey::F11, 133},   {ExtendedKey::F12, 134},
	        {ExtendedKey::Home, 71},   {ExtendedKey::Up, 72},     {ExtendedKey::PageUp, 73}, {ExtendedKey::Left, 75},
	        {ExtendedKey::Right, 77},  {ExtendedKey::End, 79},    {ExtendedKey::Down, 80},   {ExtendedKey::PageDown, 81},
	        {ExtendedKey::Insert, 82}, {ExtendedKey::Delete, 83},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(ExtendedKeyCode(c.key), c.code) << static_cast<int>(c.key);
	}
	for (int f = 0; f < 10; ++f) {
		EXPECT_EQ(ExtendedKeyCode(static_cast<ExtendedKey>(f)), 59 + f) << "F" << f + 1;
	}
}

TEST(CtrlLetterKey, GivesOneToTwentySixForTheLettersOnly)
{
	EXPECT_EQ(CtrlLetterKey('a'), 1);
	EXPECT_EQ(CtrlLetterKey('c'), 3);
	EXPECT_EQ(CtrlLetterKey('z'), 26);
	for (const char other : {'A', '0', '[', '`', '{', '\0'}) {
		EXPECT_EQ(CtrlLetterKey(other), 0) << static_cast<int>(other);
	}
}

// The samples of a wave asked for `on` samples at `freq_hz`, then `off`
// samples of silence.
std::vector<int16_t> WaveSamples(uint16_t freq_hz, int on, int off)
{
	SquareWave wave;
	std::vector<int16_t> samples(static_cast<size_t>(on + off));
	wave.target_hz = freq_hz;
	wave.Fill(samples.data(), on);
	wave.target_hz = 0;
	wave.Fill(samples.data() + on, off);
	return samples;
}

TEST(SquareWave, RampsUpAndDownLinearlyOverTwoMilliseconds)
{
	const std::vector<int16_t> s = WaveSamples(100, 1000, 200);  // a half period is 220 samples
	for (int i = 0; i < SpeakerRampSamples; ++i) {
		EXPECT_EQ(s[static_cast<size_t>(i)], SpeakerAmplitude * (i + 1) / SpeakerRampSamples) << i;
	}
	EXPECT_EQ(s[SpeakerRampSamples], SpeakerAmplitude);
	// The fall starts at the first silent sample, from the level of the wave.
	const int level_before = s[999];
	EXPECT_EQ(std::abs(level_before), SpeakerAmplitude);
	for (int i = 0; i < SpeakerRampSamples; ++i) {
		const int expected =
		        (level_before > 0 ? 1 : -1) * SpeakerAmplitude * (SpeakerRampSamples - 1 - i) / SpeakerRampSamples;
		// The wave goes on under the ramp: only the size is checked.
		EXPECT_EQ(std::abs(s[static_cast<size_t>(1000 + i)]), std::abs(expected)) << i;
	}
	for (size_t i = 1000 + SpeakerRampSamples; i < s.size(); ++i) {
		EXPECT_EQ(s[i], 0) << i;
	}
}

TEST(SquareWave, HasTheAskedFrequencyAndStartsEachToneAtAPeriodStart)
{
	for (const uint16_t freq_hz : std::initializer_list<uint16_t>{120, 440, 820, 1000}) {
		SCOPED_TRACE(freq_hz);
		const std::vector<int16_t> s = WaveSamples(freq_hz, SpeakerSampleRate_hz, 0);  // one second
		int sign_changes = 0;
		for (size_t i = 1; i < s.size(); ++i) {
			EXPECT_NE(s[i], 0);
			sign_changes += (s[i] > 0) != (s[i - 1] > 0) ? 1 : 0;
		}
		// Two changes a period: the frequency within one period a second.
		EXPECT_NEAR(sign_changes, 2 * freq_hz, 2);
		EXPECT_GT(s[0], 0);  // the first half period is the high one
	}
	// After silence the next tone starts at the beginning of a period again.
	SquareWave wave;
	std::vector<int16_t> s(3000);
	wave.target_hz = 820;
	wave.Fill(s.data(), 1000);
	wave.target_hz = 0;
	wave.Fill(s.data() + 1000, 1000);
	EXPECT_FALSE(wave.Sounding());
	wave.target_hz = 820;
	wave.Fill(s.data() + 2000, 1000);
	EXPECT_TRUE(wave.Sounding());
	for (int i = 0; i < 1000; ++i) {
		EXPECT_EQ(s[static_cast<size_t>(2000 + i)], s[static_cast<size_t>(i)]) << i;
	}
}

TEST(SquareWave, AChangeOfToneKeepsTheLevelWithoutANewRamp)
{
	SquareWave wave;
	std::vector<int16_t> s(400);
	wave.target_hz = 440;
	wave.Fill(s.data(), 200);
	wave.target_hz = 880;
	wave.Fill(s.data() + 200, 200);
	for (size_t i = SpeakerRampSamples; i < s.size(); ++i) {
		EXPECT_EQ(std::abs(s[i]), SpeakerAmplitude) << i;
	}
	EXPECT_EQ(wave.playing_hz, 880);
}

// A change of tone the program makes: to freq_hz, at at_ms.
struct TimedTone {
	uint16_t freq_hz;
	int at_ms;
};

// How a device asks for its buffers: when it asks for the k-th (ms since
// the program's first change).
using AskTime = double (*)(int k);

constexpr int DeviceBuffer = 1024;

// The samples a device gets that asks for buffers of DeviceBuffer samples
// at the given times, each change reaching the timeline when the program
// makes it.
std::vector<int16_t> TimelineSamples(const std::vector<TimedTone>& changes, AskTime ask_ms, int buffers)
{
	ToneTimeline timeline(2 * DeviceBuffer);
	std::vector<int16_t> out(static_cast<size_t>(buffers * DeviceBuffer));
	size_t next = 0;
	for (int k = 0; k < buffers; ++k) {
		while (next < changes.size() && changes[next].at_ms <= ask_ms(k)) {
			timeline.Change(changes[next].freq_hz, static_cast<uint64_t>(changes[next].at_ms) * 1000u);
			++next;
		}
		timeline.Fill(out.data() + k * DeviceBuffer, DeviceBuffer,
		              static_cast<uint64_t>(std::max(0.0, ask_ms(k)) * 1000));
	}
	return out;
}

// The playing time of k buffers, in ms.
double BufferMs(int k)
{
	return k * DeviceBuffer * 1000.0 / SpeakerSampleRate_hz;
}

// The runs of samples that are not 0, as (first, count) pairs.
std::vector<std::pair<int, int>> SoundingRuns(const std::vector<int16_t>& s)
{
	std::vector<std::pair<int, int>> runs;
	for (size_t i = 0; i < s.size(); ++i) {
		if (s[i] != 0 && (i == 0 || s[i - 1] == 0)) {
			runs.push_back({static_cast<int>(i), 0});
		}
		if (s[i] != 0) {
			++runs.back().second;
		}
	}
	return runs;
}

struct TimelineCase {
	const char* what;
	AskTime ask_ms;
};

TEST(ToneTimeline, TonesAndTheGapBetweenThemKeepTheirLengthsHoweverTheDeviceAsks)
{
	// The double beep: 220 ms, 110 ms of silence, 220 ms.
	const std::vector<TimedTone> beeps = {{820, 0}, {0, 220}, {820, 330}, {0, 550}};
	const int on = 220 * SpeakerSampleRate_hz / 1000;
	const int gap = 110 * SpeakerSampleRate_hz / 1000;
	const TimelineCase cases[] = {
	        {"a buffer as the one before ends", [](int k) { return BufferMs(k); }},
	        {"each buffer a buffer early", [](int k) { return BufferMs(k - 1); }},
	        {"each buffer 10 ms late", [](int k) { return BufferMs(k) + 10; }},
	        // The old speaker lost the stall from the first tone.
	        {"a stall of 300 ms at the start, then catching up", [](int k) { return std::max(300.0, BufferMs(k)); }},
	        {"a device that runs 5% fast", [](int k) { return BufferMs(k) / 1.05; }},
	        // Behind by more than a stop by the end, a little at a time.
	        {"a device that runs at half its pace", [](int k) { return BufferMs(k) * 2; }},
	        {"a stall of 100 ms in the first beep",
	         [](int k) { return BufferMs(k) < 100 || BufferMs(k) > 200 ? BufferMs(k) : 200.0; }},
	};
	for (const TimelineCase& c : cases) {
		SCOPED_TRACE(c.what);
		const std::vector<std::pair<int, int>> runs = SoundingRuns(TimelineSamples(beeps, c.ask_ms, 100));
		ASSERT_EQ(runs.size(), 2u);
		// Each tone sounds from its change on to the end of its ramp down.
		for (const auto& [first, count] : runs) {
			EXPECT_NEAR(count, on + SpeakerRampSamples - 1, 1);
		}
		EXPECT_NEAR(runs[1].first - (runs[0].first + on), gap, 1);
	}
}

TEST(ToneTimeline, AChangeThatComesTooLateLengthensOnlyWhatSoundedBeforeIt)
{
	// A device that asks five buffers at once, 186 ms into the first beep,
	// fills past its end before the program ends it: that beep sounds
	// longer, the gap and the second beep do not.
	const std::vector<TimedTone> beeps = {{820, 0}, {0, 220}, {820, 330}, {0, 550}};
	const std::vector<std::pair<int, int>> runs = SoundingRuns(TimelineSamples(
	        beeps, [](int k) { return k >= 8 && k <= 12 ? BufferMs(8) : BufferMs(k); }, 100));
	ASSERT_EQ(runs.size(), 2u);
	const int on = 220 * SpeakerSampleRate_hz / 1000;
	EXPECT_GT(runs[0].second, on + SpeakerRampSamples);
	EXPECT_NEAR(runs[1].first - (runs[0].first + runs[0].second - SpeakerRampSamples + 1), 110 * SpeakerSampleRate_hz / 1000,
	            1);
	EXPECT_NEAR(runs[1].second, on + SpeakerRampSamples - 1, 1);
}

TEST(ToneTimeline, ADeviceThatStoodStillDropsTheTimeItMissed)
{
	// A two-second tone; 500 ms into it the device stands still for 10 s
	// (the process was stopped) and then asks at its pace again. The tone
	// was made to end at 10.5 s, right after the stop: it sounds on for
	// at most the lead, not 10 s.
	const std::vector<TimedTone> tone = {{120, 0}, {0, 10500}};
	const std::vector<std::pair<int, int>> runs = SoundingRuns(TimelineSamples(
	        tone, [](int k) { return BufferMs(k) < 500 ? BufferMs(k) : BufferMs(k) + 10000; }, 100));
	ASSERT_EQ(runs.size(), 1u);
	EXPECT_GE(runs[0].second, 500 * SpeakerSampleRate_hz / 1000);
	EXPECT_LE(runs[0].second, 500 * SpeakerSampleRate_hz / 1000 + 3 * DeviceBuffer + SpeakerRampSamples);
	// The same tone on a device that only fell behind for a moment: whole.
	const std::vector<std::pair<int, int>> late = SoundingRuns(TimelineSamples(
	        {{120, 0}, {0, 2000}}, [](int k) { return BufferMs(k) < 500 ? BufferMs(k) : std::max(700.0, BufferMs(k)); },
	        100));
	ASSERT_EQ(late.size(), 1u);
	EXPECT_NEAR(late[0].second, 2 * SpeakerSampleRate_hz + SpeakerRampSamples - 1, 1);
}

TEST(ToneTimeline, ADeviceThatOpensLateSkipsTheCuesThatAreOver)
{
	// Three buzzes, 4.5 s apart; the device (its sound server stood still
	// while it was opened) first asks at 10 s, in the third one: the two
	// before are over and do not sound, the third plays from its start.
	const std::vector<TimedTone> buzzes = {{120, 0}, {0, 500}, {120, 4500}, {0, 5000}, {120, 9000}, {0, 9500}};
	const std::vector<std::pair<int, int>> runs = SoundingRuns(TimelineSamples(
	        buzzes, [](int k) { return 10000 + BufferMs(k); }, 100));
	ASSERT_EQ(runs.size(), 1u);
	EXPECT_NEAR(runs[0].second, SpeakerSampleRate_hz / 2 + SpeakerRampSamples - 1, 1);
	// A tone still on from before the device could play sounds from then.
	const std::vector<std::pair<int, int>> on = SoundingRuns(TimelineSamples(
	        {{120, 0}, {0, 10500}}, [](int k) { return 10000 + BufferMs(k); }, 100));
	ASSERT_EQ(on.size(), 1u);
	EXPECT_NEAR(on[0].second, SpeakerSampleRate_hz / 2 + SpeakerRampSamples - 1, 1);
}

TEST(ToneTimeline, ARunStartsALeadIntoTheBufferAndEndsAfterHalfASecondOfSilence)
{
	constexpr int Lead = 2048;
	ToneTimeline timeline(Lead);
	std::vector<int16_t> s(static_cast<size_t>(3 * SpeakerSampleRate_hz));
	timeline.Change(120, 1000000);
	timeline.Change(0, 1100000);
	timeline.Fill(s.data(), 4096, 1000000);
	EXPECT_TRUE(timeline.Sounding());
	EXPECT_EQ(s[Lead - 1], 0);
	EXPECT_NE(s[Lead], 0);
	timeline.Fill(s.data() + 4096, SpeakerSampleRate_hz, 1093000);
	EXPECT_FALSE(timeline.Sounding());
	// Made two seconds after the first tone, the next one starts a new run
	// at its buffer's lead, not two seconds into the recording's future.
	timeline.Change(820, 3000000);
	const int start = 4096 + SpeakerSampleRate_hz;
	timeline.Fill(s.data() + start, 4096, 3000000);
	EXPECT_EQ(s[static_cast<size_t>(start + Lead - 1)], 0);
	EXPECT_NE(s[static_cast<size_t>(start + Lead)], 0);
	// Silence drops what waits and ramps down at once.
	timeline.Change(0, 3200000);
	timeline.Change(440, 3300000);
	timeline.Silence();
	timeline.Fill(s.data() + start + 4096, 4096, 3093000);
	EXPECT_EQ(s[static_cast<size_t>(start + 4096 + SpeakerRampSamples)], 0);
	EXPECT_FALSE(timeline.Sounding());
}

}  // namespace
