// The icon a lesson's window carries: the program's menu icon, compiled
// into the program by tools/icongen (nothing is read from disk).
#pragma once

#include <cstdint>

// An icon as the window shows it: RGBA bytes, row by row.
struct WindowIconImage {
	uint32_t width = 0;
	uint32_t height = 0;
	const uint8_t* rgba = nullptr;
};

// The program's own icon; each window program links the one made for it.
WindowIconImage LessonWindowIcon();
