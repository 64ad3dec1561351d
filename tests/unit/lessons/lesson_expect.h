// Helpers for the lesson page tests: running one lesson on its own, the
// drawing of a page as a list, the body style's measures on an adapter,
// and a builder for the expected drawing of a page.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/lib/drawing_call.h"
#include "tests/lib/headless_run.h"

// Prints an adapter by name in test messages.
void PrintTo(Adapter adapter, std::ostream* out);

// The adapter's name: "Vga", "Ega", "Cga", "Herc", ...
std::string AdapterName(Adapter adapter);

// The five lessons, by program name.
using LessonFn = void (*)();
LessonFn LessonOf(std::string_view program);

// How many lesson pages a program has.
int LessonPageCount(std::string_view program);

// Runs StartUp and then the lesson alone, with an Enter for every page;
// Page(n) of the result is lesson page n + 1.
HeadlessRun RunLessonAlone(std::string_view program, Adapter adapter = Adapter::Vga);

// The screen and the body style (Triplex, horizontal, 4) on one adapter,
// measured in a run after StartUp.
struct Body {
	Adapter adapter = Adapter::Vga;
	int maxx = 0;
	int maxy = 0;
	int maxcolor = 0;
	int th = 0;  // TextHeight, the same for every text

	// TextWidth of the text in the body style on this adapter.
	int W(std::string_view text) const;

private:
	mutable std::map<std::string, int> widths_;
};

// Measures the body style on the adapter.
Body MeasureBody(Adapter adapter);

// The expected drawing of a page, built item by item from the page's rules.
struct Expected {
	std::vector<DrawingCall> items;

	// Text with its top-left corner at (x, y).
	void Text(int x, int y, std::string_view text);
	// Bar from (x1, y1) to (x2, y2).
	void Bar(int x1, int y1, int x2, int y2);
	// Line from (x1, y1) to (x2, y2).
	void Line(int x1, int y1, int x2, int y2);
	// n sticks from x on the line y, Bar(x, y, x + w, y + h), x moving on by
	// p; returns the x after them.
	int Sticks(int n, int x, int y, int h, int w, int p);
	// n blocks from x, Bar(x, y, x + h, y + h), x moving on by h + 5.
	int Blocks(int n, int x, int y, int h);
	// The lesson prompt at the bottom left.
	void Prompt(const Body& m);
};
