#include "framework/pause_sound.h"

#include "framework/test_access.h"
#include "platform/crt.h"
#include "platform/dos.h"

namespace {

PauseState pause_state;

// Reads the clock into the state and returns its clock value.
uint16_t ReadClockValue()
{
	PauseState& p = pause_state;
	GetTime(p.hour, p.minute, p.second, p.hundredths);
	return ClockValue(p.minute, p.second, p.hundredths);
}

// True of the reading that ends the pause: more than n hundredths since
// the first (the loop's own test, on a reading it has not made yet).
bool EndsPause(uint16_t /*hour*/, uint16_t minute, uint16_t second, uint16_t hundredths)
{
	const PauseState& p = pause_state;
	return static_cast<uint16_t>(ClockValue(minute, second, hundredths) - p.start) > p.n;
}

}  // namespace

// For tests and tools that look at a pause's readings.
const PauseState& LastPause()
{
	return pause_state;
}

// Wraps at 65536 on purpose: the pause's arithmetic is 16-bit unsigned.
uint16_t ClockValue(uint16_t minute, uint16_t second, uint16_t hundredths)
{
	return static_cast<uint16_t>(minute * 6000u + second * 100u + hundredths);
}

// Reads the clock until enough has passed. It costs no processor: told
// which reading ends the loop, a real-time clock sleeps straight to it
// and wakes once (platform/realtime/clock_reading.h).
void Pause(uint16_t n)
{
	PauseState& p = pause_state;
	p.n = n;
	p.finished = 0;
	p.start = ReadClockValue();
	AwaitTime(EndsPause);
	while (p.finished == 0) {
		p.now = ReadClockValue();
		p.elapsed = static_cast<uint16_t>(p.now - p.start);
		if (p.elapsed > p.n) {
			p.finished = 1;
		}
	}
}

// The low buzz after a wrong answer.
void WrongAnswerSound()
{
	Sound(120);
	Pause(50);
	NoSound();
}

// The double beep after a right answer.
void RightAnswerSound()
{
	Sound(820);
	Pause(20);
	NoSound();
	Pause(6);
	Sound(820);
	Pause(20);
	NoSound();
}
