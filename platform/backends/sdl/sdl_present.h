// The SDL backend's presenting, the part that needs no window (and that
// the frame benchmark times): the indexed screen drawn into a surface as
// the largest 4:3 picture, scaled nearest neighbour, on black bars. Each
// colour is looked up once per source pixel and written as a run of equal
// pixels; a source row shown on several window rows is converted once and
// copied. The bars are filled only when the surface or the picture's place
// changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/realtime/view_fit.h"
#include "platform/screen.h"

// What the last frame was drawn into, and the scaling tables for it.
struct FrameLayout {
	bool valid = false;
	int surface_w = 0;
	int surface_h = 0;
	int pitch = 0;
	const void* pixels = nullptr;
	uint32_t format = 0;
	int screen_w = 0;  // 0: no picture (the whole surface black)
	int screen_h = 0;
	ViewRect view;
	std::vector<uint16_t> run_x;  // window columns shown for each source column
	std::vector<uint16_t> run_y;  // window rows shown for each source row
};

// The surface was made anew (the window changed size or mode): the next
// frame fills the bars again.
void ForgetLayout(FrameLayout& layout);

// Draws `screen` (null: nothing, all black) into a locked or lock-free
// surface of 2, 3 or 4 bytes a pixel.
void DrawFrame(SDL_Surface& surface, const IndexedScreen* screen, FrameLayout& layout);
