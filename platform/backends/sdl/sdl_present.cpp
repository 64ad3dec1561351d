// The SDL backend's presenting: the indexed screen drawn into the window
// surface, scaled to 4:3 with black bars.
#include "sdl_present.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "sdl_state.h"

namespace {

// Writes one pixel value of `bytes` bytes (the surface's format) at `out`.
void StorePixel(uint8_t* out, uint32_t value, int bytes)
{
	if (bytes == 2) {
		const auto v16 = static_cast<uint16_t>(value);
		std::memcpy(out, &v16, 2);
		return;
	}
	for (int i = 0; i < bytes; ++i) {
		const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 8 * (bytes - 1 - i);
		out[i] = static_cast<uint8_t>(value >> shift);
	}
}

// For each of `source_n` source pixels, how many of `dest_n` destination
// pixels show it (nearest neighbour; 0 for a source pixel that none shows).
void FillRuns(std::vector<uint16_t>& runs, int dest_n, int source_n)
{
	runs.assign(static_cast<size_t>(source_n), 0);
	for (int i = 0; i < dest_n; ++i) {
		++runs[static_cast<size_t>(SourceIndex(i, dest_n, source_n))];
	}
}

// True when the frame goes into the same surface, at the same place, as
// the last one.
bool SameLayout(const FrameLayout& layout, const SDL_Surface& surface, int screen_w, int screen_h)
{
	return layout.valid && layout.surface_w == surface.w && layout.surface_h == surface.h && layout.pitch == surface.pitch &&
	       layout.pixels == surface.pixels && layout.format == surface.format->format && layout.screen_w == screen_w &&
	       layout.screen_h == screen_h;
}

// Fills the four bars around the view (the whole surface when there is
// no picture) with black.
void FillBars(SDL_Surface& surface, const FrameLayout& layout)
{
	const uint32_t black = SDL_MapRGB(surface.format, 0, 0, 0);
	if (layout.screen_w == 0) {
		SDL_FillRect(&surface, nullptr, black);
		return;
	}
	const ViewRect& v = layout.view;
	const SDL_Rect bars[] = {
	        {0, 0, surface.w, v.y},
	        {0, v.y + v.h, surface.w, surface.h - v.y - v.h},
	        {0, v.y, v.x, v.h},
	        {v.x + v.w, v.y, surface.w - v.x - v.w, v.h},
	};
	for (const SDL_Rect& bar : bars) {
		if (bar.w > 0 && bar.h > 0) {
			SDL_FillRect(&surface, &bar, black);
		}
	}
}

// Converts one source row into a window row of 32-bit pixels.
void ConvertRow32(uint32_t* out, const uint8_t* source, const uint16_t* run_x, int source_w, const uint32_t* lut, bool one_to_one)
{
	if (one_to_one) {
		for (int x = 0; x < source_w; ++x) {
			out[x] = lut[source[x]];
		}
		return;
	}
	for (int x = 0; x < source_w; ++x) {
		const uint32_t value = lut[source[x]];
		for (int k = run_x[x]; k > 0; --k) {
			*out++ = value;
		}
	}
}

// Converts one source row into a window row of 2- or 3-byte pixels.
void ConvertRowBytes(uint8_t* out, const uint8_t* source, const uint16_t* run_x, int source_w, const uint32_t* lut, int bytes)
{
	for (int x = 0; x < source_w; ++x) {
		const uint32_t value = lut[source[x]];
		for (int k = run_x[x]; k > 0; --k) {
			StorePixel(out, value, bytes);
			out += bytes;
		}
	}
}

}  // namespace

// Drops what the last frame knew of its surface.
void ForgetLayout(FrameLayout& layout)
{
	layout.valid = false;
}

// The bars first (when due), then the picture row by row.
void DrawFrame(SDL_Surface& surface, const IndexedScreen* screen, FrameLayout& layout)
{
	const bool has_picture =
	        screen && screen->width > 0 && screen->height > 0 &&
	        screen->pixels.size() >= static_cast<size_t>(screen->width) * static_cast<size_t>(screen->height);
	const int screen_w = has_picture ? screen->width : 0;
	const int screen_h = has_picture ? screen->height : 0;
	if (!SameLayout(layout, surface, screen_w, screen_h)) {
		layout.valid = true;
		layout.surface_w = surface.w;
		layout.surface_h = surface.h;
		layout.pitch = surface.pitch;
		layout.pixels = surface.pixels;
		layout.format = surface.format->format;
		layout.screen_w = screen_w;
		layout.screen_h = screen_h;
		layout.view = has_picture ? FitFourByThree(surface.w, surface.h) : ViewRect{};
		FillRuns(layout.run_x, layout.view.w, screen_w);
		FillRuns(layout.run_y, layout.view.h, screen_h);
		FillBars(surface, layout);
	}
	const ViewRect& view = layout.view;
	if (!has_picture || view.w <= 0 || view.h <= 0) {
		return;
	}

	uint32_t lut[256] = {};
	for (int i = 0; i < 256; ++i) {
		const Rgb c = screen->palette[static_cast<size_t>(i) % screen->palette.size()];
		lut[i] = SDL_MapRGB(surface.format, c.r, c.g, c.b);
	}
	const int bytes = surface.format->BytesPerPixel;
	const bool one_to_one = view.w == screen_w;
	const size_t row_size = static_cast<size_t>(view.w) * static_cast<size_t>(bytes);
	auto* row = static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(view.y) * surface.pitch +
	            static_cast<ptrdiff_t>(view.x) * bytes;
	for (int y = 0; y < screen_h; ++y) {
		const int rows = layout.run_y[static_cast<size_t>(y)];
		if (rows == 0) {
			continue;
		}
		const uint8_t* source = screen->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(screen_w);
		if (bytes == 4) {
			ConvertRow32(reinterpret_cast<uint32_t*>(row), source, layout.run_x.data(), screen_w, lut, one_to_one);
		} else {
			ConvertRowBytes(row, source, layout.run_x.data(), screen_w, lut, bytes);
		}
		const uint8_t* converted = row;
		row += surface.pitch;
		for (int k = 1; k < rows; ++k) {
			std::memcpy(row, converted, row_size);
			row += surface.pitch;
		}
	}
}

// When the surface cannot be had or shown (the window is being resized,
// the X server is slow to answer), the frame stays due and the next pass
// of the wait loop tries again.
void Present(SdlState& s)
{
	if (!s.window) {
		s.dirty = false;
		s.needs_redraw = false;
		return;
	}
	SDL_Surface* surface = SDL_GetWindowSurface(s.window);
	if (!surface) {
		return;
	}
	if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
		return;
	}
	DrawFrame(*surface, s.screen, s.layout);
	if (SDL_MUSTLOCK(surface)) {
		SDL_UnlockSurface(surface);
	}
	if (SDL_UpdateWindowSurface(s.window) != 0) {
		return;
	}
	s.dirty = false;
	s.needs_redraw = false;

	if (s.report_first_frame && !s.first_frame_reported) {
		s.first_frame_reported = true;
		timespec now = {};
		clock_gettime(CLOCK_MONOTONIC, &now);
		std::fprintf(stderr, "first-frame %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
		std::fflush(stderr);
	}
}
