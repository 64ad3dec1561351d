// The speaker: Sound and NoSound (declared in crt.h).
#include "platform/crt.h"
#include "platform/run_state.h"
#include "platform/trace.h"

// The tone sounds until the next Sound or NoSound.
void Sound(uint16_t freq_hz)
{
	if (Tracing()) {
		TraceOp("Sound", {{"hz", freq_hz}});
	}
	RunBackend().SetTone(freq_hz);
}

// A tone of 0 Hz is silence.
void NoSound()
{
	if (Tracing()) {
		TraceOp("NoSound");
	}
	RunBackend().SetTone(0);
}
