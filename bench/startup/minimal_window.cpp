// The yardstick for the start-up benchmark: the least an SDL program does
// to show one frame the way the SDL backend does (a 640x480 window drawn
// through its window surface, no OpenGL renderer). It prints the monotonic
// time of its first frame on standard error, as the backend does with
// LESSONS_REPORT_FIRST_FRAME=1, then waits until it is closed. Given a
// number of milliseconds, it wakes every so often meanwhile (the floor of
// a program that sleeps through a pause of that length).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Shows one frame, reports when it was on screen, and redraws it whenever the window is exposed until it is closed.
int main(int argc, char** argv)
{
	const int wake_ms = argc > 1 ? std::atoi(argv[1]) : -1;
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
		std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Window* window = SDL_CreateWindow("Start-up Yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
	                                      SDL_WINDOW_RESIZABLE);
	if (!window) {
		std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Surface* surface = SDL_GetWindowSurface(window);
	if (!surface) {
		std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}
	const SDL_Rect box = {200, 150, 240, 180};
	SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
	SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 0, 0, 170));
	SDL_UpdateWindowSurface(window);
	timespec now = {};
	clock_gettime(CLOCK_MONOTONIC, &now);
	std::fprintf(stderr, "first-frame %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
	std::fflush(stderr);

	SDL_Event event = {};
	while (true) {
		if (!SDL_WaitEventTimeout(&event, wake_ms)) {
			continue;
		}
		if (event.type == SDL_QUIT) {
			break;
		}
		if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
			SDL_UpdateWindowSurface(window);
		}
	}
	SDL_DestroyWindow(window);
	SDL_Quit();
	return 0;
}
