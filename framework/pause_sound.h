// Pause, a wait on the time-of-day clock in hundredths of a second, and the
// two sound cues of the game.
#pragma once

#include <cstdint>

// Pause's readings, kept program-wide and overwritten by each call.
struct PauseState {
	uint16_t n = 0;
	uint16_t finished = 0;
	uint16_t hour = 0;
	uint16_t minute = 0;
	uint16_t second = 0;
	uint16_t hundredths = 0;
	uint16_t start = 0;
	uint16_t now = 0;
	uint16_t elapsed = 0;
};

// The clock value of a reading: the hundredths within the hour, modulo 65536.
uint16_t ClockValue(uint16_t minute, uint16_t second, uint16_t hundredths);

// Waits until more than n hundredths have passed since the first reading
// (16-bit arithmetic: the turn of an hour ends a pause early).
void Pause(uint16_t n);

// A 120 Hz buzz for half a second.
void WrongAnswerSound();

// Two 820 Hz beeps of a fifth of a second, a short silence between.
void RightAnswerSound();
