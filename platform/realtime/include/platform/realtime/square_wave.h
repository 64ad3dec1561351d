// The PC speaker's sound for a real-time backend: a square wave at a
// comfortable volume, 16-bit mono samples, with short linear ramps at
// starts and stops against clicks. Free of any audio library: the backend
// feeds its device from Fill.
#pragma once

#include <cstdint>

// The sample rate the wave is made for.
constexpr int SpeakerSampleRate_hz = 44100;

// The square wave's height, in sample units of the 16-bit full scale.
constexpr int16_t SpeakerAmplitude = 7500;

// The samples of a start or stop ramp (2 ms at 44100 Hz).
constexpr int SpeakerRampSamples = 88;

// The generator. `target_hz` is what the program wants (0: silence); the
// rest belongs to Fill. The backend guards target_hz if Fill runs on
// another thread.
struct SquareWave {
	uint16_t target_hz = 0;
	uint16_t playing_hz = 0;
	uint32_t phase = 0;  // 2^32 is one period
	uint32_t phase_step = 0;
	int gain = 0;  // 0 to SpeakerRampSamples

	// Writes `count` samples, ramping the gain toward full while a tone is
	// wanted and toward zero while it is not.
	void Fill(int16_t* out, int count);

	// True while a tone is wanted or still ramping down.
	bool Sounding() const { return target_hz != 0 || gain > 0; }
};
