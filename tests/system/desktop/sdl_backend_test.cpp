// The SDL backend in this process, on SDL's stand-in drivers: detection,
// the window's life, waits without a window, the clock and the speaker
// (recorded by SDL's disk audio driver).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/pause_sound.h"
#include "platform/crt.h"
#include "platform/pc_clock.h"
#include "platform/realtime/square_wave.h"
#include "platform/run_program.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/lib/forwarding_backend.h"
#include "tests/lib/tone_analysis.h"

namespace {

// Sets or (for null) removes an environment variable.
void SetEnv(const char* name, const char* value)
{
#if defined(_WIN32)
	// An empty value removes the variable.
	_putenv_s(name, value ? value : "");
#else
	if (value) {
		setenv(name, value, 1);
	} else {
		unsetenv(name);
	}
#endif
}

// The environment of one case; the previous values come back at the end.
class ScopedEnv {
public:
	// Sets the variable (removes it for null), remembering the value it had.
	ScopedEnv(const char* name, const char* value) : name_(name)
	{
		const char* old = std::getenv(name);
		if (old) {
			old_ = old;
		}
		SetEnv(name, value);
	}
	~ScopedEnv() { SetEnv(name_.c_str(), old_ ? old_->c_str() : nullptr); }
	ScopedEnv(const ScopedEnv&) = delete;
	ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
	std::string name_;
	std::optional<std::string> old_;
};

struct DetectCase {
	const char* what;
	const char* video_driver;  // SDL_VIDEODRIVER, null: unset
	const char* display;       // DISPLAY, null: unset
	Adapter expected;
};

TEST(SdlBackendDetect, RealOrChosenDriversAreVgaStandInsAreNoHardware)
{
	const DetectCase cases[] = {
#if !defined(_WIN32)
		// Windows always has its display: these two mean nothing there.
		{"no display at all", nullptr, nullptr, Adapter::None},
		{"a display that is not there", nullptr, ":97", Adapter::None},
#endif
		{"dummy chosen on purpose", "dummy", nullptr, Adapter::Vga},
		{"offscreen chosen on purpose", "offscreen", nullptr, Adapter::Vga},
		{"an unknown driver", "no-such-driver", nullptr, Adapter::None},
	};
	const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
	for (const DetectCase& c : cases) {
		SCOPED_TRACE(c.what);
		const ScopedEnv driver("SDL_VIDEODRIVER", c.video_driver);
		const ScopedEnv display("DISPLAY", c.display);
		SdlBackend backend(SdlOptions{"Detect"});
		EXPECT_FALSE(backend.KeyboardInTextMode());
		EXPECT_EQ(backend.DetectAdapter(), c.expected);
		IndexedScreen screen;
		ResizeScreen(screen, 640, 480, 16);
		// No hardware also means no window.
		EXPECT_EQ(backend.EnterGraphics(screen),
		          c.expected != Adapter::None ? GraphicsEntry::Shown : GraphicsEntry::NoDisplay);
		EXPECT_EQ(backend.KeyboardInTextMode(), c.expected != Adapter::None);
		backend.Shutdown();
		EXPECT_FALSE(backend.KeyboardInTextMode());
		EXPECT_EQ(backend.EnterGraphics(screen), GraphicsEntry::NoDisplay);
	}
}

TEST(SdlBackendWindow, OneWindowServesEveryModeAndSurvivesLeavingGraphics)
{
	const ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
	SdlBackend backend(SdlOptions{"Window"});
	ASSERT_EQ(backend.DetectAdapter(), Adapter::Vga);
	const int sizes[][2] = {{640, 480}, {640, 350}, {640, 200}, {720, 348}, {1, 1}};
	IndexedScreen screen;
	for (const auto& size : sizes) {
		SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
		ResizeScreen(screen, static_cast<int16_t>(size[0]), static_cast<int16_t>(size[1]), 16);
		FillRect(screen, 0, 0, size[0] / 2, size[1] / 2, 14);
		ASSERT_EQ(backend.EnterGraphics(screen), GraphicsEntry::Shown);
		backend.ScreenChanged();
		const uint64_t deadline_ms = backend.NowMs() + 30;
		EXPECT_EQ(backend.Wait(deadline_ms), WaitResult::Deadline);
		EXPECT_GE(backend.NowMs(), deadline_ms);
		backend.LeaveGraphics();
		// The window stays, and with it the keyboard.
		EXPECT_TRUE(backend.KeyboardInTextMode());
		EXPECT_EQ(backend.Wait(backend.NowMs() + 5), WaitResult::Deadline);
	}
	backend.Shutdown();
	backend.Shutdown();  // a second time does nothing
}

TEST(SdlBackendWait, WithoutAWindowSleepsToTheDeadlineOrHasNoKeyToWaitFor)
{
	SdlBackend backend(SdlOptions{"No window"});
	EXPECT_EQ(backend.Wait(std::nullopt), WaitResult::Exhausted);
	for (const uint64_t delay_ms : {0u, 1u, 120u}) {
		const uint64_t deadline_ms = backend.NowMs() + delay_ms;
		EXPECT_EQ(backend.Wait(deadline_ms), WaitResult::Deadline);
		EXPECT_GE(backend.NowMs(), deadline_ms);
		EXPECT_LT(backend.NowMs(), deadline_ms + 100);
	}
	// A deadline long past returns at once.
	EXPECT_EQ(backend.Wait(0), WaitResult::Deadline);
}

// The hundredths since local midnight now, from the C library.
int64_t LocalCsNow()
{
	timespec now = {};
	clock_gettime(CLOCK_REALTIME, &now);
	std::tm local = {};
#if defined(_WIN32)
	localtime_s(&local, &now.tv_sec);
#else
	localtime_r(&now.tv_sec, &local);
#endif
	return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + now.tv_nsec / 10000000;
}

TEST(SdlBackendClock, EachReadingIsTheNextPcTickOfTheLocalTime)
{
	SdlBackend backend(SdlOptions{"Clock"});
	const int64_t local_cs = LocalCsNow();
	const uint32_t first = backend.ReadClock().cs;
	int64_t distance = std::llabs(static_cast<int64_t>(first) - local_cs);
	distance = std::min(distance, CsPerDay - distance);
	EXPECT_LE(distance, 12) << "clock " << first << " local " << local_cs;

	// Read back to back, the clock gives each tick at most twice and then
	// sleeps to the next one rather than repeating it: every step is 0 or
	// one tick of 5 or 6 hundredths, and never two zero steps in a row.
	uint32_t previous = first;
	int zero_steps_in_a_row = 0;
	for (int i = 0; i < 12; ++i) {
		const uint32_t cs = backend.ReadClock().cs;
		const int64_t step = (static_cast<int64_t>(cs) - previous + CsPerDay) % CsPerDay;
		EXPECT_TRUE(step == 0 || step == 5 || step == 6) << "from " << previous << " to " << cs;
		zero_steps_in_a_row = step == 0 ? zero_steps_in_a_row + 1 : 0;
		EXPECT_LT(zero_steps_in_a_row, 2) << "the tick " << cs << " was read three times";
		previous = cs;
	}
	// Peeking tells the same time without moving on.
	const uint32_t peeked = backend.PeekClock().cs;
	const int64_t since = (static_cast<int64_t>(peeked) - previous + CsPerDay) % CsPerDay;
	EXPECT_LE(since, 6);
	backend.Shutdown();
}

TEST(SdlBackendClock, APauseRightAfterAnotherStartsInTheTickThatEndedIt)
{
	SdlBackend backend(SdlOptions{"Clock"});
	// Reads the clock as Pause(n) does; returns its first and last readings.
	const auto pause = [&](int64_t n) {
		const uint32_t start = backend.ReadClock().cs;
		uint32_t now = start;
		while ((static_cast<int64_t>(now) - start + CsPerDay) % CsPerDay <= n) {
			now = backend.ReadClock().cs;
		}
		return std::pair{start, now};
	};
	// The beeps of the right answer: Pause(20), then Pause(6) at once.
	const auto [first_start, first_end] = pause(20);
	const auto [second_start, second_end] = pause(6);
	EXPECT_EQ(second_start, first_end);
	// Two ticks (11 hundredths) after the tick it started in, not three.
	const int64_t second_cs = (static_cast<int64_t>(second_end) - second_start + CsPerDay) % CsPerDay;
	EXPECT_TRUE(second_cs == 10 || second_cs == 11 || second_cs == 12) << second_cs;
	const int64_t first_cs = (static_cast<int64_t>(first_end) - first_start + CsPerDay) % CsPerDay;
	EXPECT_TRUE(first_cs == 21 || first_cs == 22 || first_cs == 23) << first_cs;
	backend.Shutdown();
}

// A tone the program told the speaker to play (steady clock): from when
// the speaker had the start (its call returned) to when the program
// called to end it, the least that the recording must hold.
struct ToldTone {
	uint16_t freq_hz = 0;
	double start_s = 0;
	double length_s = -1;
};

// Seconds of the steady clock.
double SteadySeconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A backend that notes each change of tone on its way to the SDL speaker.
class ToneLog : public ForwardingBackend {
public:
	explicit ToneLog(Backend& inner) : ForwardingBackend(inner) {}

	// Ends the sounding tone, passes the change on and notes a new tone.
	void SetTone(uint16_t freq_hz) override
	{
		if (!tones.empty() && tones.back().length_s < 0) {
			tones.back().length_s = SteadySeconds() - tones.back().start_s;
		}
		ForwardingBackend::SetTone(freq_hz);
		if (freq_hz != 0) {
			tones.push_back({freq_hz, SteadySeconds()});
		}
	}

	std::vector<ToldTone> tones;
};

// Waits until the recording at PATH holds TONES tones and a tenth of a
// second of silence after them, at most 10 s: the end of a run silences
// the speaker at once, cutting what the device has still to play, which
// on a busy machine can be more than a pause's worth.
void WaitForTheRecording(const std::string& path, size_t tones)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (std::chrono::steady_clock::now() < deadline) {
		std::vector<int16_t> samples;
		if (ReadSamples(path, samples)) {
			const std::vector<Tone> found = FindTones(samples);
			const size_t silence_after = SpeakerSampleRate_hz / 10;
			if (found.size() >= tones && samples.size() >= found.back().start + found.back().length + silence_after) {
				return;
			}
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
}

// The buzz, Pause(20), then the double beep, recorded by SDL's disk audio
// driver. The lengths are the program's: each tone as long as the pause
// the program counted on its clock (told), and the recording holds each
// one whole, however early or late the audio thread woke. A tone of the
// recording longer than told is one whose end came after the device had
// played past it, which a loaded machine does: only a bound it cannot
// reach (half a second) holds there.
TEST(SdlBackendSound, TheAnswerSoundsAreSoftSquareWavesWithRampedEdges)
{
	const std::string path = testing::TempDir() + "sdl_backend_sound_" + std::to_string(getpid()) + ".raw";
	const ScopedEnv audio("SDL_AUDIODRIVER", "disk");
	const ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
	std::vector<ToldTone> told;
	{
		SdlBackend backend(SdlOptions{"Sound"});
		ToneLog log(backend);
		const int code = RunProgram(log, [&] {
			WrongAnswerSound();
			Pause(20);
			RightAnswerSound();
			WaitForTheRecording(path, 3);
		});
		EXPECT_EQ(code, 0);
		told = log.tones;
	}
	std::vector<int16_t> samples;
	ASSERT_TRUE(ReadSamples(path, samples));
	std::remove(path.c_str());
	ASSERT_GT(samples.size(), static_cast<size_t>(SampleRate_hz));

	// Pause(50) and Pause(20) count whole ticks of the PC clock (55 ms)
	// from the one they start in: at least 9 and 3 of them.
	struct Expected {
		double freq_hz;
		double min_s;
	};
	const Expected expected[] = {{120, 0.45}, {820, 0.15}, {820, 0.15}};
	ASSERT_EQ(told.size(), 3u);
	const std::vector<Tone> bursts = FindTones(samples);
	ASSERT_EQ(bursts.size(), 3u);
	for (size_t k = 0; k < bursts.size(); ++k) {
		const Tone& b = bursts[k];
		SCOPED_TRACE("burst " + std::to_string(k));
		EXPECT_EQ(told[k].freq_hz, expected[k].freq_hz);
		EXPECT_GE(told[k].length_s, expected[k].min_s);
		EXPECT_NEAR(b.freq_hz, expected[k].freq_hz, 0.5);
		// Whole to the sample's rounding, ramps included.
		const double length_s = static_cast<double>(b.length) / SampleRate_hz;
		EXPECT_GE(length_s, told[k].length_s - 0.002);
		EXPECT_LE(length_s, told[k].length_s + 0.5);
		// A fifth to a quarter of full scale, never a full-scale wave.
		EXPECT_EQ(b.peak, SpeakerAmplitude);
		EXPECT_GE(b.peak, 32767 / 5);
		EXPECT_LE(b.peak, 32767 / 4);
		// Linear ramps of 1 to 3 ms at both ends.
		EXPECT_GE(b.rise, 44u);
		EXPECT_LE(b.rise, 133u);
		EXPECT_GE(b.fall, 44u);
		EXPECT_LE(b.fall, 133u);
		EXPECT_LT(std::abs(static_cast<int>(samples[b.start])), b.peak / 10);
		EXPECT_LT(std::abs(static_cast<int>(samples[b.start + b.length - 1])), b.peak / 10);
	}
	// Pause(20) between the two cues, Pause(6) between the two beeps: at
	// least 3 and 1 ticks, told and recorded.
	const double told_gap_s = told[1].start_s - (told[0].start_s + told[0].length_s);
	const double told_beep_gap_s = told[2].start_s - (told[1].start_s + told[1].length_s);
	EXPECT_GE(told_gap_s, 0.15);
	EXPECT_GE(told_beep_gap_s, 0.05);
	const double gap_s = static_cast<double>(bursts[1].start - (bursts[0].start + bursts[0].length)) / SampleRate_hz;
	const double beep_gap_s = static_cast<double>(bursts[2].start - (bursts[1].start + bursts[1].length)) / SampleRate_hz;
	EXPECT_GE(gap_s, 0.02);
	EXPECT_LE(gap_s, told_gap_s + 0.5);
	EXPECT_GE(beep_gap_s, 0.02);
	EXPECT_LE(beep_gap_s, told_beep_gap_s + 0.5);
}

TEST(SdlBackendSound, WithoutAnAudioDeviceTheProgramRunsSilently)
{
	for (const char* driver : {"no-such-audio-driver", "dummy"}) {
		SCOPED_TRACE(driver);
		const ScopedEnv audio("SDL_AUDIODRIVER", driver);
		SdlBackend backend(SdlOptions{"Silent"});
		const int code = RunProgram(backend, [] {
			RightAnswerSound();
			Sound(440);
			NoSound();
		});
		EXPECT_EQ(code, 0);
	}
}

}  // namespace
