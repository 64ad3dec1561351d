// The SDL backend's presenting: the indexed screen drawn into the window
// surface, scaled to 4:3 with black bars.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/realtime/view_fit.h"
#include "platform/sdl/sdl_state.h"

namespace {

// Writes one pixel value of `bytes` bytes (the surface's format) at `out`.
void StorePixel(uint8_t* out, uint32_t value, int bytes)
{
	if (bytes == 4) {
		std::memcpy(out, &value, 4);
		return;
	}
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

} // namespace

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
	const uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
	const IndexedScreen* screen = s.screen;
	const bool has_picture = screen && screen->width > 0 && screen->height > 0 &&
	                         screen->pixels.size() >= static_cast<size_t>(screen->width) * static_cast<size_t>(screen->height);
	const ViewRect view = has_picture ? FitFourByThree(surface->w, surface->h) : ViewRect{};

	// The bars around the picture (the whole surface when there is none).
	const SDL_Rect bars[] = {
	        {0, 0, surface->w, view.y},
	        {0, view.y + view.h, surface->w, surface->h - view.y - view.h},
	        {0, view.y, view.x, view.h},
	        {view.x + view.w, view.y, surface->w - view.x - view.w, view.h},
	};
	if (!has_picture) {
		SDL_FillRect(surface, nullptr, black);
	} else {
		for (const SDL_Rect& bar : bars) {
			if (bar.w > 0 && bar.h > 0) {
				SDL_FillRect(surface, &bar, black);
			}
		}
	}

	if (has_picture && view.w > 0 && view.h > 0) {
		uint32_t lut[256] = {};
		for (int i = 0; i < 256; ++i) {
			const Rgb c = screen->palette[static_cast<size_t>(i) % screen->palette.size()];
			lut[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
		}
		s.source_x.resize(static_cast<size_t>(view.w));
		for (int x = 0; x < view.w; ++x) {
			s.source_x[static_cast<size_t>(x)] = SourceIndex(x, view.w, screen->width);
		}
		const int bytes = surface->format->BytesPerPixel;
		const size_t row_size = static_cast<size_t>(view.w) * static_cast<size_t>(bytes);
		const bool locked = SDL_MUSTLOCK(surface) ? SDL_LockSurface(surface) == 0 : true;
		if (locked) {
			auto* base = static_cast<uint8_t*>(surface->pixels);
			int previous_source_y = -1;
			uint8_t* previous_row = nullptr;
			for (int y = 0; y < view.h; ++y) {
				uint8_t* row = base + static_cast<ptrdiff_t>(view.y + y) * surface->pitch +
				               static_cast<ptrdiff_t>(view.x) * bytes;
				const int source_y = SourceIndex(y, view.h, screen->height);
				if (source_y == previous_source_y && previous_row) {
					std::memcpy(row, previous_row, row_size);
					continue;
				}
				const uint8_t* source = screen->pixels.data() + static_cast<size_t>(source_y) * static_cast<size_t>(screen->width);
				if (bytes == 4) {
					auto* out = reinterpret_cast<uint32_t*>(row);
					for (int x = 0; x < view.w; ++x) {
						out[x] = lut[source[s.source_x[static_cast<size_t>(x)]]];
					}
				} else {
					for (int x = 0; x < view.w; ++x) {
						StorePixel(row + static_cast<ptrdiff_t>(x) * bytes, lut[source[s.source_x[static_cast<size_t>(x)]]], bytes);
					}
				}
				previous_source_y = source_y;
				previous_row = row;
			}
			if (SDL_MUSTLOCK(surface)) {
				SDL_UnlockSurface(surface);
			}
		}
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
