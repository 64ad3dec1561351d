// Where a real-time backend puts the picture: the 4:3 rectangle inside a
// window, the source pixel each window pixel shows, and the window's
// first size.
#pragma once

// A rectangle in window pixels.
struct ViewRect {
	int x = 0;
	int y = 0;
	int w = 0;
	int h = 0;
};

// The largest 4:3 rectangle that fits a window of that size, centred.
ViewRect FitFourByThree(int window_w, int window_h);

// The source pixel (of `source_n`) shown at destination pixel `dest_i` of
// `dest_n`: nearest neighbour, the source pixel under the destination
// pixel's centre.
int SourceIndex(int dest_i, int dest_n, int source_n);

// The window's first size: 640x480 times the largest whole factor that fits
// in 90% of the usable desktop, at least 1.
ViewRect InitialWindowSize(int usable_w, int usable_h);
