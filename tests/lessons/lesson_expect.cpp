/*
 * Runs a lesson by itself under a chosen adapter and builds the list of drawing calls a page is
 * expected to make. MeasureBody and Body::W take screen limits and text sizes from short headless
 * runs, so expectations follow the adapter instead of fixed numbers. Expected appends its calls in
 * the order its methods are called, and its row helpers return the x where the next item goes.
 * Unknown program names throw.
 */
#include "tests/lessons/lesson_expect.h"

#include <stdexcept>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "platform/graph.h"
#include "programs/catalogue.h"

// GoogleTest finds this by argument-dependent lookup and prints the adapter's name in failure
// messages.
void PrintTo(Adapter adapter, std::ostream* out)
{
	*out << AdapterName(adapter);
}

std::string AdapterName(Adapter adapter)
{
	switch (adapter) {
	case Adapter::None: return "None";
	case Adapter::Cga: return "Cga";
	case Adapter::Ega: return "Ega";
	case Adapter::Vga: return "Vga";
	case Adapter::Herc: return "Herc";
	case Adapter::Att400: return "Att400";
	case Adapter::Pc3270: return "Pc3270";
	}
	return "Unknown";
}

namespace {

// How many lesson pages each program is expected to show.
struct PageCount {
	std::string_view program;
	int pages;
};

constexpr PageCount PageCounts[] = {
        {"counting", 3}, {"counting10", 3}, {"addition", 5}, {"subtraction", 4}, {"comparing", 3},
};

} // namespace

LessonFn LessonOf(std::string_view program)
{
	const LessonProgram* found = FindProgram(program);
	if (!found) {
		throw std::invalid_argument("no lesson " + std::string(program));
	}
	return found->lesson;
}

int LessonPageCount(std::string_view program)
{
	for (const PageCount& entry : PageCounts) {
		if (entry.program == program) {
			return entry.pages;
		}
	}
	throw std::invalid_argument("no page count for " + std::string(program));
}

HeadlessRun RunLessonAlone(std::string_view program, Adapter adapter)
{
	const LessonFn lesson = LessonOf(program);
	std::string keys;
	for (int i = 0; i < LessonPageCount(program); ++i) {
		// Backslash and r as two characters, the key script's spelling of Enter, once per page:
		// addition gets five.
		keys += "\\r";
	}
	return RunEntry([lesson] {
		StartUp();
		lesson();
	}, {.keys = keys, .adapter = adapter});
}

int Body::W(std::string_view text) const
{
	const std::string key(text);
	// Each new text costs a whole headless run, so widths are kept. The text alone is the key, so
	// the adapter must not change once a width has been measured.
	const auto it = widths_.find(key);
	if (it != widths_.end()) {
		return it->second;
	}
	int width = -1;
	RunEntry([&] {
		StartUp();
		// Must match the style in MeasureBody, or widths and height would belong to different
		// fonts.
		SetTextStyle(TriplexFont, HorizDir, 4);
		width = TextWidth(key);
	}, {.adapter = adapter});
	widths_[key] = width;
	return width;
}

Body MeasureBody(Adapter adapter)
{
	Body m;
	m.adapter = adapter;
	RunEntry([&] {
		StartUp();
		m.maxx = GetMaxX();
		m.maxy = GetMaxY();
		m.maxcolor = GetMaxColor();
		SetTextStyle(TriplexFont, HorizDir, 4);
		m.th = TextHeight("M");
	}, {.adapter = adapter});
	return m;
}

void Expected::Text(int x, int y, std::string_view text)
{
	items.push_back(TextCall(x, y, text));
}

void Expected::Bar(int x1, int y1, int x2, int y2)
{
	items.push_back(BarCall(x1, y1, x2, y2));
}

void Expected::Line(int x1, int y1, int x2, int y2)
{
	items.push_back(LineCall(x1, y1, x2, y2));
}

// Returns x one pitch past the last stick: three from 15 at pitch 12 give 51. With n of 0, x comes
// back unchanged.
int Expected::Sticks(int n, int x, int y, int h, int w, int p)
{
	for (int i = 0; i < n; ++i) {
		Bar(x, y, x + w, y + h);
		x += p;
	}
	return x;
}

int Expected::Blocks(int n, int x, int y, int h)
{
	for (int i = 0; i < n; ++i) {
		Bar(x, y, x + h, y + h);
		x += h + 5;
	}
	return x;
}

void Expected::Prompt(const Body& m)
{
	Text(5, m.maxy - 5, ContinuePrompt);
}
