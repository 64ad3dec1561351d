// Internal to the platform core: the backend of the current run and the
// unwinding that ends a run.
#pragma once

#include "platform/backend.h"

// The backend the current run uses.
Backend& CoreBackend();

// Thrown by Halt (and when a key script runs out) to end the run; caught
// by RunProgram, which returns the code.
struct RunEnd {
	int code = 0;
};

// Resets the graphics state to its state at program start.
void ResetGraphState();

// Resets the keyboard queue and the break flag.
void ResetKeyboard();

// True while graphics mode is active.
bool GraphActive();
