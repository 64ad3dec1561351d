// What the SDL backend does for SDL's X11 video driver in particular.
#pragma once

struct SDL_Window;

// Ends the process with status 255 when the connection to the X server is
// lost (the server ended, its machine went away): the run was ended from
// outside, as by closing its window. Xlib would exit with status 1 there,
// which means the lesson could not start. Once a run, when the video
// starts on X11.
void EndRunWhenX11Lost();

// True when the window lives on an X server.
bool IsX11Window(SDL_Window* window);

// Maps the window and waits until the X server has mapped it, which a
// window manager may delay or never do: false when `timeout_ms` passed
// first or the file descriptor `wake_fd` (when not -1) became readable.
// SDL's own showing would wait for it without end, deaf to signals.
bool MapX11Window(SDL_Window* window, int wake_fd, int timeout_ms);

// Sleeps until the X server sends the window's connection something, one
// of the file descriptors `wake_fd` and `clock_fd` (each when not -1)
// becomes readable, or `timeout_ms` passes (-1: no timeout); true when
// `clock_fd` is readable. The backend waits this way on X11 rather than with
// SDL_WaitEventTimeout, which wakes itself by sending a message to the
// window over a second connection: such a message can reach the server
// just after the window is destroyed at the end of the run, and the X
// error it causes makes Xlib exit the program with status 1.
bool WaitForX11Events(SDL_Window* window, int wake_fd, int clock_fd, int timeout_ms);
