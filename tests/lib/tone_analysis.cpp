#include "tests/lib/tone_analysis.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// The frequency of a square wave from its rising edges through zero.
double Frequency(const std::vector<int16_t>& samples, size_t begin, size_t end)
{
	size_t first_edge = 0;
	size_t last_edge = 0;
	int edges = 0;
	for (size_t k = begin + 1; k < end; ++k) {
		if (samples[k - 1] < 0 && samples[k] > 0) {
			if (edges == 0) {
				first_edge = k;
			}
			last_edge = k;
			++edges;
		}
	}
	return edges >= 2 ? (edges - 1) * SampleRate_hz / static_cast<double>(last_edge - first_edge) : 0;
}

}  // namespace

// Appends to `samples`; an odd last byte is dropped.
bool ReadSamples(const std::string& path, std::vector<int16_t>& samples)
{
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		return false;
	}
	unsigned char pair[2];
	while (in.read(reinterpret_cast<char*>(pair), 2)) {
		samples.push_back(static_cast<int16_t>(pair[0] | (pair[1] << 8)));
	}
	return true;
}

// A tone ends at the first 0 sample; its rise and fall are the samples below its peak at each end.
std::vector<Tone> FindTones(const std::vector<int16_t>& samples)
{
	std::vector<Tone> tones;
	size_t i = 0;
	while (i < samples.size()) {
		if (samples[i] == 0) {
			++i;
			continue;
		}
		Tone t;
		t.start = i;
		while (i < samples.size() && samples[i] != 0) {
			t.peak = std::max(t.peak, std::abs(static_cast<int>(samples[i])));
			++i;
		}
		t.length = i - t.start;
		size_t first_full = t.start;
		while (std::abs(static_cast<int>(samples[first_full])) < t.peak) {
			++first_full;
		}
		size_t last_full = i - 1;
		while (std::abs(static_cast<int>(samples[last_full])) < t.peak) {
			--last_full;
		}
		t.rise = first_full - t.start;
		t.fall = i - 1 - last_full;
		t.first_sample = std::abs(static_cast<int>(samples[t.start]));
		t.last_sample = std::abs(static_cast<int>(samples[i - 1]));
		t.freq_hz = Frequency(samples, t.start, i);
		tones.push_back(t);
	}
	return tones;
}

// A joined tone keeps its first part's start and rise and its last part's fall.
std::vector<Tone> JoinDropouts(const std::vector<Tone>& tones, size_t max_gap, int& joined)
{
	std::vector<Tone> out;
	std::vector<double> weights;  // samples of the parts with a frequency
	joined = 0;
	for (const Tone& t : tones) {
		const double weight = t.freq_hz > 0 ? static_cast<double>(t.length) : 0;
		if (!out.empty() && t.start - (out.back().start + out.back().length) <= max_gap) {
			// The frequency of the parts, each by its length: the edges
			// lost in the dropout would lower the whole's.
			Tone& last = out.back();
			const double total = weights.back() + weight;
			if (total > 0) {
				last.freq_hz = (last.freq_hz * weights.back() + t.freq_hz * weight) / total;
			}
			weights.back() = total;
			last.dropout += t.start - (last.start + last.length) + t.dropout;
			last.length = t.start + t.length - last.start;
			last.peak = std::max(last.peak, t.peak);
			last.fall = t.fall;
			last.last_sample = t.last_sample;
			++joined;
			continue;
		}
		out.push_back(t);
		weights.push_back(weight);
	}
	return out;
}
