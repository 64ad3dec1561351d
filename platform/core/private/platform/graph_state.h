// Internal to the platform core: the graphics library's state, which its
// mode and drawing calls share (graph.cpp, which defines what is declared
// here) and which RunProgram resets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drivers.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "platform/stroke_font.h"

// The highest font number (Gothic).
constexpr int16_t MaxFont = GothicFont;

struct GraphState {
	IndexedScreen screen;
	int16_t result = GrError::Ok;
	std::string error_file;
	std::vector<DriverInfo> drivers;
	std::array<StrokeFont, MaxFont + 1> fonts = {};
	std::array<bool, MaxFont + 1> font_registered = {};
	int16_t driver = 0;
	int16_t mode = 0;
	int16_t colour = 0;
	int16_t fill_pattern = SolidFill;
	int16_t fill_colour = 0;
	int16_t font = DefaultFont;
	int16_t direction = HorizDir;
	int16_t size = 1;
	int16_t horiz = LeftText;
	int16_t vert = TopText;
	int16_t cp_x = 0;
	int16_t cp_y = 0;
};

// The state of the current run.
GraphState& CurrentGraph();

// Resets the graphics state (registrations, mode, styles) to its state at
// program start.
void ResetGraphState();

// Ends the run the way the graphics library does when drawing is asked for
// outside graphics mode.
void RequireGraphics();
