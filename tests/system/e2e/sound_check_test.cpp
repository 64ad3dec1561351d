// e2e-sound against recordings made here, sample by sample: a buzz and a
// double beep as the speaker plays them, with and without a sound server's
// dropout inside a beep.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/lib/scratch_dir.h"
#include "tests/lib/tone_analysis.h"

namespace {

constexpr int Level = 7500;         // the speaker's level, of 32767
constexpr size_t RampSamples = 87;  // its ramps at each end (2 ms)

// Appends `seconds` of a ramped square wave at freq_hz.
void AppendTone(std::vector<int16_t>& samples, double freq_hz, double seconds)
{
	const size_t count = static_cast<size_t>(seconds * SampleRate_hz);
	for (size_t n = 0; n < count; ++n) {
		const size_t edge = std::min(n + 1, count - n);
		const double ramp = edge < RampSamples ? static_cast<double>(edge) / RampSamples : 1.0;
		const double phase = std::fmod(static_cast<double>(n) * freq_hz / SampleRate_hz, 1.0);
		samples.push_back(static_cast<int16_t>((phase < 0.5 ? 1 : -1) * std::lround(Level * ramp)));
	}
}

// Appends `seconds` of silence.
void AppendSilence(std::vector<int16_t>& samples, double seconds)
{
	samples.insert(samples.end(), static_cast<size_t>(seconds * SampleRate_hz), 0);
}

// A buzz, then a double beep whose first beep lasts beep_s and holds a
// silence of dropout_s in its middle (none at 0).
std::vector<int16_t> WrongThenRight(double beep_s, double dropout_s)
{
	std::vector<int16_t> samples;
	AppendSilence(samples, 0.2);
	AppendTone(samples, 120, 0.5);
	AppendSilence(samples, 1.0);
	const size_t beep_start = samples.size();
	AppendTone(samples, 820, beep_s);
	if (dropout_s > 0) {
		const size_t middle = beep_start + (samples.size() - beep_start) / 2;
		samples.insert(samples.begin() + static_cast<std::ptrdiff_t>(middle),
		               static_cast<size_t>(dropout_s * SampleRate_hz), 0);
	}
	AppendSilence(samples, 0.11);
	AppendTone(samples, 820, 0.22);
	AppendSilence(samples, 0.6);
	return samples;
}

// Writes the recording and runs e2e-sound on it; its exit status.
int SoundCheck(const std::vector<int16_t>& samples, const std::string& options)
{
	const ScratchFolder scratch("sound-check-test");
	const std::string path = (scratch.dir / "recording.raw").string();
	std::ofstream out(path, std::ios::binary);
	for (const int16_t s : samples) {
		const auto u = static_cast<uint16_t>(s);
		out.put(static_cast<char>(u & 0xff)).put(static_cast<char>(u >> 8));
	}
	out.close();
	const std::string command = std::string(LESSONS_E2E_SOUND) + " " + options + " " + path + " wrong right >/dev/null 2>&1";
	const int status = std::system(command.c_str());
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One recording and what e2e-sound must say of it.
struct Case {
	const char* what;
	double beep_s;
	double dropout_s;
	const char* options;
	int exit_status;
};

}  // namespace

// A dropout stalls the recording, not the tone: with --dropouts the beep
// is judged by how long it sounded, and only short silences are dropouts.
TEST(SoundCheck, Dropouts_JudgeTheSoundingLength)
{
	const Case cases[] = {
	        {"a whole run", 0.22, 0, "--dropouts 40", 0},
	        {"a dropout inside the beep", 0.22, 0.038, "--dropouts 40", 0},
	        {"the same without --dropouts: three tones in the double beep", 0.22, 0.038, "", 1},
	        {"a silence longer than a dropout", 0.22, 0.060, "--dropouts 40", 1},
	        {"a beep that is too long by itself", 0.30, 0, "--dropouts 40", 1},
	        {"a too long beep with a dropout", 0.30, 0.020, "--dropouts 40", 1},
	};
	for (const Case& c : cases) {
		EXPECT_EQ(SoundCheck(WrongThenRight(c.beep_s, c.dropout_s), c.options), c.exit_status) << c.what;
	}
}
