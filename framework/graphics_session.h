// The graphics session of a lesson program: start-up (registering the
// built-in drivers and fonts, entering graphics mode), the page reset that
// gives every page a fresh screen, and the end of the run.
#pragma once

#include <cstdint>

struct GraphicsSession {
	int16_t driver = 0;      // written by the first InitGraph, reused by every reset
	int16_t mode = 0;        // likewise
	int16_t error_code = 0;  // GraphResult right after the first InitGraph
};

// Registers the nine built-in items, detects the adapter and enters its
// best mode. A registration failure ends the run with 1 at once; a
// graphics failure writes its two lines, waits for Enter, then ends with 1.
void StartUp();

// Leaves graphics mode and enters it again with the same driver and mode.
void PageReset();

// Leaves graphics mode and ends the run with exit code 0.
[[noreturn]] void EndOfRun();
