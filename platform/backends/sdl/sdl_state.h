// Internal to the SDL backend: the state its parts share, and the parts'
// entry points (keys in sdl_keys.cpp, presenting in sdl_present.cpp, the
// window and the wait in sdl_window.cpp, which uses the other two).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/key_queue.h"
#include "platform/realtime/clock_reading.h"
#include "platform/sdl/sdl_backend.h"
#include "sdl_present.h"
#include "sdl_speaker.h"

// The keys held down when the window lost the keyboard focus. SDL lets go
// of them as the focus leaves, so that the keyboard's repeat of one after
// the focus is back comes as a new press.
struct HeldAcrossFocus {
	std::vector<SDL_Scancode> just_released;  // by the key-ups since the last other event
	std::vector<SDL_Scancode> held;           // still down when the focus left
	uint32_t back_ms = 0;                     // when the focus came back (SDL's event time)
};

struct SdlState {
	bool video_checked = false;  // DetectAdapter's question was answered
	bool video_ready = false;    // the video subsystem runs on a real display
	SDL_Window* window = nullptr;
	const IndexedScreen* screen = nullptr;  // owned by the core
	bool dirty = false;                     // the screen changed since the last present
	bool needs_redraw = false;              // the window asked to be drawn again
	bool quit = false;                      // the window was closed
	bool x11 = false;                       // the window is on an X server
	bool maximised_before_full_screen = false;
	bool skip_text = false;                 // the last key down already gave its key
	KeyRepeat text_repeat = KeyRepeat::No;  // the last key down was a repeat
	HeldAcrossFocus held_across_focus;
	int pushed = 0;  // results pushed during this wait
	bool first_frame_reported = false;
	bool report_first_frame = false;
	FrameLayout layout;  // what the last frame was drawn into
	ClockReading clock;
	SdlSpeaker speaker;
	bool shut_down = false;
};

// What a key press asks of the window besides keys.
enum class KeyAction : uint8_t { None, ToggleFullScreen };

// Follows the keys held down across a change of the keyboard focus; sees
// every event before it is handled.
void TrackHeldKeys(SdlState& s, const SDL_Event& event);

// Translates a key press into keyboard results (text input supplies the
// characters of the other keys).
KeyAction HandleKeyDown(SdlState& s, const SDL_KeyboardEvent& key);

// Watches for Ctrl+Break where SDL does not report it as a key (Windows),
// from the window's opening (on) to the shutdown (off).
void WatchBreakKey(SdlState& s, bool on);

// Pushes the characters of typed text, unless its key already gave them.
void HandleText(SdlState& s, const char* text);

// Draws the screen into the window surface at 4:3 with black bars and puts
// it on screen; a frame that cannot be shown stays due.
void Present(SdlState& s);

// Starts the video subsystem once; true when it runs on a real display (or
// on a driver the user chose).
bool VideoReady(SdlState& s, const SdlOptions& options);

// Creates the run's window at a size that fits the desktop and shows it,
// or says why it cannot.
GraphicsEntry OpenWindow(SdlState& s, const SdlOptions& options);

// Presents, handles events and queues keys until input, the deadline
// (SDL_GetTicks64 milliseconds) or quit.
WaitResult WaitForEvents(SdlState& s, std::optional<uint64_t> deadline_ms);
