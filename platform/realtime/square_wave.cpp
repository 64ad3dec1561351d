#include "platform/realtime/square_wave.h"

namespace {

// The phase increment per sample of a square wave of that frequency.
uint32_t PhaseStep(uint16_t freq_hz)
{
	return static_cast<uint32_t>((static_cast<uint64_t>(freq_hz) << 32) / SpeakerSampleRate_hz);
}

}  // namespace

// A change of tone takes effect at the next sample, without a new ramp.
void SquareWave::Fill(int16_t* out, int count)
{
	for (int i = 0; i < count; ++i) {
		if (target_hz != 0) {
			if (playing_hz != target_hz) {
				playing_hz = target_hz;
				phase_step = PhaseStep(playing_hz);
			}
			if (gain < SpeakerRampSamples) {
				++gain;
			}
		} else if (gain > 0) {
			--gain;
		}
		if (gain == 0) {
			// Silent: the next tone starts at the beginning of a period.
			phase = 0;
			out[i] = 0;
			continue;
		}
		const int level = phase < 0x80000000u ? SpeakerAmplitude : -SpeakerAmplitude;
		out[i] = static_cast<int16_t>(level * gain / SpeakerRampSamples);
		phase += phase_step;
	}
}
