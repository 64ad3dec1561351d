// deaf-wm: a window manager that takes over the screen (the root window's
// substructure redirection) and then ignores every request, so that no
// window it is asked to map is ever shown. Prints "ready" on standard
// output once it holds the screen, then runs until it is killed.
#include <X11/Xlib.h>

#include <cstdio>

// Holds the screen and drops every event.
int main()
{
	Display* display = XOpenDisplay(nullptr);
	if (!display) {
		std::fprintf(stderr, "deaf-wm: no display\n");
		return 1;
	}
	XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
	// Another window manager would make Xlib end the program here.
	XSync(display, False);
	std::printf("ready\n");
	std::fflush(stdout);
	while (true) {
		XEvent event = {};
		XNextEvent(display, &event);
	}
}
