// Internal to the platform core: resetting the graphics library's state.
#pragma once

// Resets the graphics state (registrations, mode, styles) to its state at
// program start.
void ResetGraphState();
