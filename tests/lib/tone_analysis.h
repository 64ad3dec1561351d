// Measuring the speaker from a recording: signed 16-bit mono samples at
// 44100 Hz, as SDL's disk audio driver writes them, 0 while nothing plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr double SampleRate_hz = 44100.0;

// One tone: a run of samples that are not 0.
struct Tone {
	size_t start = 0;
	size_t length = 0;
	double freq_hz = 0;  // from the rising edges through zero
	int peak = 0;
	size_t rise = 0;       // samples from the start to the first full-height one
	size_t fall = 0;       // samples from the last full-height one to the end
	int first_sample = 0;  // magnitudes of the samples at both ends
	int last_sample = 0;
	size_t dropout = 0;  // samples of silence joined inside it (JoinDropouts)
};

// Reads a file of 16-bit little-endian samples; false when it cannot.
bool ReadSamples(const std::string& path, std::vector<int16_t>& samples);

// Splits a recording into tones and measures each.
std::vector<Tone> FindTones(const std::vector<int16_t>& samples);

// Joins tones that only a short silence (at most max_gap samples) parts:
// a sound server's dropout inside one tone, whose silence the joined tone
// counts in `dropout`. Prints nothing; counts the joins in `joined`.
std::vector<Tone> JoinDropouts(const std::vector<Tone>& tones, size_t max_gap, int& joined);
