// Internal to the platform core, and its bottom unit: what every other unit
// of the core shares about the current run (its backend, whether graphics
// mode is on, whether the backend was shut down) and the unwinding that
// ends a run. It uses nothing of the core itself.
#pragma once

#include "platform/backend.h"

// Thrown to end the run (by Halt, by the user closing the window, when a
// key script runs out); caught by RunProgram, which returns the code.
struct RunEnd {
	int code = 0;
};

// Starts a run on `backend`: graphics mode off, not shut down.
void BeginRun(Backend& backend);

// Forgets the backend at the end of a run.
void FinishRun();

// The backend of the current run.
Backend& RunBackend();

// Silences the speaker and shuts the backend down, the first time only.
void ShutDownOnce();

// True while graphics mode is on (InitGraph succeeded, no CloseGraph yet).
bool InGraphicsMode();

// Notes that graphics mode went on or off.
void SetGraphicsMode(bool on);
