// e2e-sound: measures what a program played, from a recording by SDL's
// disk audio driver (signed 16-bit, mono, 44100 Hz, silence written while
// nothing plays), and checks it against the answer cues that the run
// should have given, in order:
//
//   e2e-sound [--dropouts MS] FILE.raw CUE...
//
// --dropouts: a silence of at most MS inside a tone is a sound server's
// dropout (wine's audio on a busy machine has them): the parts count as
// one tone, as long as they sounded, and the dropouts are counted and
// printed.
//
// CUE is `wrong` (the buzz: about 120 Hz for about half a second), `right`
// (two tones of about 820 Hz of about a fifth of a second, a short silence
// between them), `cut` (a buzz that the end of the run stopped early) or
// `long` (desktop-probe's 120 Hz tone of two seconds, or less of it).
// Every tone must start and stop on a short ramp, not a click, at a
// comfortable level well below full scale; between cues and at the end the
// recording must be silent (every sample 0). Prints one line per tone and
// exits 0 when all holds, 1 (with the reasons) otherwise, 2 on bad use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/lib/tone_analysis.h"

namespace {

constexpr double FullScale = 32767.0;

// What a cue must sound like.
struct CueShape {
	double freq_hz;
	int tones;
	double min_s;  // the length of each tone
	double max_s;
};

// The lengths follow the PC clock tick (about 55 ms) that the pauses count:
// the buzz lasts 9 to 10 ticks, a beep 3 to 4, the silence between the
// beeps 2. Against those ticks the disk driver's recording comes out about
// 4% long, in steps of its 512-sample buffer; a loaded machine, whose audio
// thread wakes late, records less.
constexpr double FreqTolerance_hz = 2.0;
constexpr CueShape Buzz{120, 1, 0.40, 0.62};
constexpr CueShape CutBuzz{120, 1, 0.01, 0.45};
constexpr CueShape LongTone{120, 1, 0.01, 2.15};
constexpr CueShape Beeps{820, 2, 0.13, 0.25};
// The silence between the two beeps, and around cues. The tones of one
// cue keep their distances in the recording (platform/realtime/
// tone_timeline.h); two cues seconds apart are two runs of the speaker, and
// the second starts where the device has got to, which on a loaded machine
// is behind the wall clock: the silence between them shrinks, but never
// below the half second of silence that ends a run.
constexpr double MinBeepGap_s = 0.05;
constexpr double MaxBeepGap_s = 0.14;
constexpr double MinSilenceBetweenCues_s = 0.45;
// Ramps: at least 1 ms, at most 5 ms; the level at the ends a tenth of the peak.
constexpr size_t MinRamp = 44;
constexpr size_t MaxRamp = 220;
// A comfortable level: from a twentieth to a quarter of full scale.
constexpr double MinPeak = 0.05;
constexpr double MaxPeak = 0.25;

// Seconds of a count of samples.
double Seconds(size_t samples)
{
	return static_cast<double>(samples) / SampleRate_hz;
}

// Collects the reasons a recording fails.
struct Verdict {
	std::vector<std::string> faults;

	// Notes a fault unless the condition holds.
	void Expect(bool holds, const std::string& what)
	{
		if (!holds) {
			faults.push_back(what);
		}
	}
};

// Checks one tone against the shape of its cue.
void CheckTone(const Tone& t, const CueShape& shape, const std::string& name, Verdict& verdict)
{
	// A sound server's dropout stalls the recording, not the tone: the tone
	// lasted as long as it sounded.
	const double length_s = Seconds(t.length - t.dropout);
	char line[200];
	std::snprintf(line, sizeof line, "%s: %.2f Hz for %.3f s from %.3f s", name.c_str(), t.freq_hz, length_s,
	              Seconds(t.start));
	const std::string what = line;
	verdict.Expect(std::fabs(t.freq_hz - shape.freq_hz) <= FreqTolerance_hz,
	               what + ": not " + std::to_string(static_cast<int>(shape.freq_hz)) + " Hz");
	verdict.Expect(length_s >= shape.min_s && length_s <= shape.max_s, what + ": wrong length");
	verdict.Expect(t.peak >= MinPeak * FullScale && t.peak <= MaxPeak * FullScale,
	               what + ": level " + std::to_string(t.peak));
	verdict.Expect(t.rise >= MinRamp && t.rise <= MaxRamp,
	               what + ": starts with a ramp of " + std::to_string(t.rise) + " samples");
	verdict.Expect(t.fall >= MinRamp && t.fall <= MaxRamp,
	               what + ": stops with a ramp of " + std::to_string(t.fall) + " samples");
	verdict.Expect(t.first_sample * 10 < t.peak && t.last_sample * 10 < t.peak, what + ": jumps at an end (a click)");
}

// Prints how to call the tool and returns the usage error code.
int Usage()
{
	std::cerr << "usage: e2e-sound [--dropouts MS] FILE.raw CUE...   (CUE: wrong, right, cut or long)\n";
	return 2;
}

}  // namespace

// Measures the recording and checks it against the cues.
int main(int argc, char** argv)
{
	int first = 1;  // the recording's argument
	size_t max_dropout = 0;
	if (argc > 2 && std::string_view(argv[1]) == "--dropouts") {
		max_dropout = static_cast<size_t>(std::atof(argv[2]) * SampleRate_hz / 1000);
		first = 3;
	}
	if (argc < first + 1) {
		return Usage();
	}
	std::vector<const CueShape*> cues;
	for (int i = first + 1; i < argc; ++i) {
		const std::string_view cue = argv[i];
		if (cue == "wrong") {
			cues.push_back(&Buzz);
		} else if (cue == "right") {
			cues.push_back(&Beeps);
		} else if (cue == "cut") {
			cues.push_back(&CutBuzz);
		} else if (cue == "long") {
			cues.push_back(&LongTone);
		} else {
			return Usage();
		}
	}
	std::vector<int16_t> samples;
	if (!ReadSamples(argv[first], samples)) {
		if (cues.empty()) {
			// Nothing was played, so no device was ever opened.
			std::cout << "no recording: silent\n";
			return 0;
		}
		std::cerr << "e2e-sound: cannot read " << argv[first] << "\n";
		return 2;
	}

	std::vector<Tone> tones = FindTones(samples);
	if (max_dropout > 0) {
		int joined = 0;
		tones = JoinDropouts(tones, max_dropout, joined);
		std::cout << "dropouts of at most " << Seconds(max_dropout) * 1000 << " ms inside tones: " << joined << "\n";
	}
	Verdict verdict;
	size_t expected_tones = 0;
	for (const CueShape* cue : cues) {
		expected_tones += static_cast<size_t>(cue->tones);
	}
	std::cout << "recording: " << Seconds(samples.size()) << " s, " << tones.size() << " tones\n";
	verdict.Expect(tones.size() == expected_tones,
	               std::to_string(tones.size()) + " tones, expected " + std::to_string(expected_tones));

	size_t next = 0;
	size_t previous_end = 0;
	for (size_t c = 0; c < cues.size() && next + static_cast<size_t>(cues[c]->tones) <= tones.size(); ++c) {
		const CueShape& shape = *cues[c];
		const std::string name = "cue " + std::to_string(c + 1) + " (" + argv[first + 1 + static_cast<int>(c)] + ")";
		if (c > 0) {
			const double silence_s = Seconds(tones[next].start - previous_end);
			verdict.Expect(silence_s >= MinSilenceBetweenCues_s,
			               name + ": only " + std::to_string(silence_s) + " s of silence before it");
		}
		for (int k = 0; k < shape.tones; ++k) {
			const Tone& t = tones[next + static_cast<size_t>(k)];
			const std::string tone_name = name + (shape.tones > 1 ? " tone " + std::to_string(k + 1) : "");
			std::printf("%s: %.2f Hz, %.3f s, peak %d (%.1f dBFS), ramps %zu/%zu samples, ends %d/%d\n",
			            tone_name.c_str(), t.freq_hz, Seconds(t.length - t.dropout), t.peak,
			            20 * std::log10(t.peak / FullScale), t.rise, t.fall, t.first_sample, t.last_sample);
			if (t.dropout > 0) {
				std::printf("%s: %.3f s of dropouts inside it\n", tone_name.c_str(), Seconds(t.dropout));
			}
			CheckTone(t, shape, tone_name, verdict);
			if (k > 0) {
				const double gap_s = Seconds(t.start - previous_end);
				std::printf("%s: %.3f s of silence before it\n", tone_name.c_str(), gap_s);
				verdict.Expect(gap_s >= MinBeepGap_s && gap_s <= MaxBeepGap_s,
				               tone_name + ": a gap of " + std::to_string(gap_s) + " s before it");
			}
			previous_end = t.start + t.length;
		}
		next += static_cast<size_t>(shape.tones);
	}
	// After the last tone the recording is silent to its end.
	const double tail_s = Seconds(samples.size() - (tones.empty() ? 0 : tones.back().start + tones.back().length));
	std::printf("silence at the end: %.3f s\n", tail_s);
	verdict.Expect(tones.empty() || tail_s > 0, "the recording ends in a tone");

	for (const std::string& fault : verdict.faults) {
		std::cerr << "e2e-sound: " << fault << "\n";
	}
	return verdict.faults.empty() ? 0 : 1;
}
