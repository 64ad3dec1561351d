// What the tests read of the framework's program-wide state, which the
// lessons never read: the graphics session and the last Pause's readings.
#pragma once

#include "framework/graphics_session.h"
#include "framework/pause_sound.h"

// The session of this run.
GraphicsSession& Session();

// The state of the last Pause.
const PauseState& LastPause();
