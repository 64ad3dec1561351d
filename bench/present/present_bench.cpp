// The cost of showing a frame in a window, against one copy of the window
// surface (the least a frame can cost: every pixel written once).
//
//   bench-present frames [REPEATS]
//       no display needed: for a window surface of 640x480, 1280x960 and
//       3840x2160 (32-bit, as on X11), the median time of a memcpy of the
//       whole surface, of a frame drawn into the same surface as the last
//       one (the picture only) and of the first frame after a change of
//       size (bars and picture);
//   bench-present resize SECONDS [WIDTHxHEIGHT]
//       on a display: a window of that size (default 3840x2160) resized by
//       a few pixels again and again, as a drag does; per frame, the new
//       surface, the drawing and the putting on screen, the median and the
//       worst of them; then the same with the drawing replaced by one
//       SDL_FillRect of the whole surface (the floor: every pixel of the
//       new surface written once).
// Prints one line per figure: NAME median_ms=... [worst_ms=...] [x_copy=...]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "sdl_present.h"

namespace {

// Seconds on the monotonic clock.
double NowS()
{
	timespec now = {};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The median of the samples (sorted in place).
double Median(std::vector<double>& samples)
{
	std::sort(samples.begin(), samples.end());
	return samples.empty() ? 0 : samples[samples.size() / 2];
}

// A 640x480 screen in 16 colours with text-sized detail: bands of colour
// crossed by thin lines, like a lesson page's strokes on black.
IndexedScreen LessonLikeScreen()
{
	IndexedScreen screen;
	ResizeScreen(screen, 640, 480, 16);
	screen.palette = StandardPalette();
	for (int y = 0; y < 480; ++y) {
		for (int x = 0; x < 640; ++x) {
			const bool stroke = (x * 7 + y * 3) % 23 < 2 || (y % 40) < 3;
			PlotPixel(screen, x, y, stroke ? static_cast<uint8_t>(1 + (y / 40) % 15) : 0);
		}
	}
	return screen;
}

struct Size {
	int w = 0;
	int h = 0;
};

// Times the copy, the steady frame and the frame after a size change.
int Frames(int repeats)
{
	const IndexedScreen screen = LessonLikeScreen();
	const Size sizes[] = {{640, 480}, {1280, 960}, {3840, 2160}};
	for (const Size size : sizes) {
		SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGB888);
		if (!surface) {
			std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
			return 1;
		}
		const size_t bytes = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
		std::vector<uint8_t> other(bytes, 1);
		FrameLayout layout;
		std::vector<double> copy_s;
		std::vector<double> frame_s;
		std::vector<double> resized_s;
		// Each figure on its own, run after run, as frames come.
		for (int i = 0; i < repeats; ++i) {
			const double t0 = NowS();
			std::memcpy(surface->pixels, other.data(), bytes);
			copy_s.push_back(NowS() - t0);
		}
		for (int i = 0; i < repeats; ++i) {
			ForgetLayout(layout);
			const double t0 = NowS();
			DrawFrame(*surface, &screen, layout);
			resized_s.push_back(NowS() - t0);
		}
		for (int i = 0; i < repeats; ++i) {
			const double t0 = NowS();
			DrawFrame(*surface, &screen, layout);
			frame_s.push_back(NowS() - t0);
		}
		const double copy = Median(copy_s);
		const double frame = Median(frame_s);
		const double resized = Median(resized_s);
		std::printf("copy_%dx%d median_ms=%.3f\n", size.w, size.h, copy * 1e3);
		std::printf("frame_%dx%d median_ms=%.3f x_copy=%.2f\n", size.w, size.h, frame * 1e3, frame / copy);
		std::printf("frame_after_resize_%dx%d median_ms=%.3f x_copy=%.2f\n", size.w, size.h, resized * 1e3,
		            resized / copy);
		SDL_FreeSurface(surface);
	}
	return 0;
}

// Resizes a window back and forth by a few pixels and times each frame.
int Resize(double seconds, Size size, bool floor)
{
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Window* window = SDL_CreateWindow("Resize Bench", 0, 0, size.w, size.h, SDL_WINDOW_RESIZABLE);
	if (!window) {
		std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}
	const IndexedScreen screen = LessonLikeScreen();
	FrameLayout layout;
	std::vector<double> surface_s;
	std::vector<double> draw_s;
	std::vector<double> put_s;
	std::vector<double> total_s;
	const double end_s = NowS() + seconds;
	for (int i = 0; NowS() < end_s; ++i) {
		const int shrink = 2 * (i % 4);
		const double t0 = NowS();
		SDL_SetWindowSize(window, size.w - shrink, size.h - shrink);
		// The frame that the size change asks for, as the backend's wait
		// draws it.
		SDL_Event event = {};
		while (SDL_WaitEventTimeout(&event, 200)) {
			if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
				break;
			}
		}
		ForgetLayout(layout);
		const double t1 = NowS();
		SDL_Surface* surface = SDL_GetWindowSurface(window);
		if (!surface) {
			continue;
		}
		const double t2 = NowS();
		if (floor) {
			SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
		} else {
			DrawFrame(*surface, &screen, layout);
		}
		const double t3 = NowS();
		SDL_UpdateWindowSurface(window);
		const double t4 = NowS();
		surface_s.push_back(t2 - t1);
		draw_s.push_back(t3 - t2);
		put_s.push_back(t4 - t3);
		total_s.push_back(t4 - t0);
	}
	const size_t frames = total_s.size();
	const double worst = total_s.empty() ? 0 : *std::max_element(total_s.begin(), total_s.end());
	std::printf("%s_%dx%d frames=%zu median_ms=%.2f worst_ms=%.2f surface_ms=%.2f draw_ms=%.2f put_ms=%.2f\n",
	            floor ? "resize_fill_floor" : "resize", size.w, size.h, frames, Median(total_s) * 1e3, worst * 1e3,
	            Median(surface_s) * 1e3, Median(draw_s) * 1e3, Median(put_s) * 1e3);
	SDL_DestroyWindow(window);
	SDL_Quit();
	return 0;
}

}  // namespace

int main(int argc, char** argv)
{
	const std::string mode = argc > 1 ? argv[1] : "";
	if (mode == "frames") {
		return Frames(argc > 2 ? std::max(1, std::atoi(argv[2])) : 200);
	}
	if (mode == "resize" && argc > 2) {
		Size size = {3840, 2160};
		if (argc > 3 && std::sscanf(argv[3], "%dx%d", &size.w, &size.h) != 2) {
			return 2;
		}
		const double seconds = std::atof(argv[2]);
		return Resize(seconds, size, false) != 0 || Resize(seconds, size, true) != 0 ? 1 : 0;
	}
	std::fprintf(stderr, "usage: bench-present frames [REPEATS] | resize SECONDS [WIDTHxHEIGHT]\n");
	return 2;
}
