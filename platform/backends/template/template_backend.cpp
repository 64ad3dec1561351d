#include "platform/template/template_backend.h"

// A real backend asks its display library; Adapter::Vga is the usual answer.
Adapter TemplateBackend::DetectAdapter()
{
	return Adapter::None;
}

// Open the window (or canvas) here, once, and keep `screen` to show it;
// NoMemory when its memory cannot be had, Quit when the user ended the run
// while it opened.
GraphicsEntry TemplateBackend::EnterGraphics(const IndexedScreen& /*screen*/)
{
	return GraphicsEntry::NoDisplay;
}

// Forget the screen; the display keeps what it showed.
void TemplateBackend::LeaveGraphics() {}

// Mark the frame due; show it in the next Wait, not here.
void TemplateBackend::ScreenChanged() {}

// Show a due frame, handle the display's events, PushKey what was typed
// (platform/key_queue.h, with the keyboard's repeat flag; rules in
// platform/realtime/pc_keys.h) and return Input (without a deadline, as
// soon as one key is in), or Deadline once NowMs passes `deadline_ms`, or
// Quit when closed.
// Sleep while waiting: a waiting program must cost no processor.
WaitResult TemplateBackend::Wait(std::optional<uint64_t> deadline_ms)
{
	return deadline_ms ? WaitResult::Deadline : WaitResult::Exhausted;
}

// A monotonic millisecond clock.
uint64_t TemplateBackend::NowMs()
{
	return 0;
}

// A real-time backend returns ClockReading::Read (platform/realtime/
// clock_reading.h) with its local time of day.
TimeOfDay TemplateBackend::ReadClock()
{
	return {};
}

// The same clock, without the reading rule: PeekTickClock.
TimeOfDay TemplateBackend::PeekClock()
{
	return {};
}

// Feed an audio device from a SquareWave (platform/realtime/square_wave.h).
void TemplateBackend::SetTone(uint16_t /*freq_hz*/) {}

// Write the line where the user can see it (a terminal, a log).
void TemplateBackend::ConsoleWriteLine(std::string_view /*text*/) {}

// True when keys reach the program outside graphics mode too.
bool TemplateBackend::KeyboardInTextMode()
{
	return false;
}

// Read one line of console input and drop it: Input, Exhausted at its
// end, or Quit when the run must end meanwhile.
WaitResult TemplateBackend::ConsoleReadLine()
{
	return WaitResult::Exhausted;
}

// Silence the speaker and close the display; called once.
void TemplateBackend::Shutdown() {}
