#include "tests/unit/lessons/lesson_expect.h"

#include <stdexcept>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/graph.h"

// GoogleTest finds this by name and shows "Vga" in messages rather than raw bytes.
void PrintTo(Adapter adapter, std::ostream* out)
{
	*out << AdapterName(adapter);
}

// The enumerator's own name, for test names and messages.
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

}  // namespace

// Looked up in the catalogue; throws for a program it does not list.
LessonFn LessonOf(std::string_view program)
{
	const LessonProgram* found = FindProgram(program);
	if (!found) {
		throw std::invalid_argument("no lesson " + std::string(program));
	}
	return found->lesson;
}

// Counted here, not taken from the programs, so that a lesson that drops or adds a page fails.
int LessonPageCount(std::string_view program)
{
	for (const PageCount& entry : PageCounts) {
		if (entry.program == program) {
			return entry.pages;
		}
	}
	throw std::invalid_argument("no page count for " + std::string(program));
}

// One Enter a page, so that the run ends right after the lesson's last prompt.
HeadlessRun RunLessonAlone(std::string_view program, Adapter adapter)
{
	const LessonFn lesson = LessonOf(program);
	std::string keys;
	for (int i = 0; i < LessonPageCount(program); ++i) {
		keys += "\\r";
	}
	return RunEntry(
	        [lesson] {
		        StartUp();
		        lesson();
	        },
	        {.keys = keys, .adapter = adapter});
}

// Each text is measured once, in a run of its own, and then kept.
int Body::W(std::string_view text) const
{
	const std::string key(text);
	const auto it = widths_.find(key);
	if (it != widths_.end()) {
		return it->second;
	}
	int width = -1;
	const auto entry = [&] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		width = TextWidth(key);
	};
	RunEntry(entry, {.adapter = adapter});
	widths_[key] = width;
	return width;
}

// Measured after StartUp, as the lesson pages find the screen.
Body MeasureBody(Adapter adapter)
{
	Body m;
	m.adapter = adapter;
	const auto entry = [&] {
		StartUp();
		m.maxx = GetMaxX();
		m.maxy = GetMaxY();
		m.maxcolor = GetMaxColor();
		SetTextStyle(TriplexFont, HorizDir, 4);
		m.th = TextHeight("M");
	};
	RunEntry(entry, {.adapter = adapter});
	return m;
}

// Kept as the DrawingCall the trace gives for an OutTextXY.
void Expected::Text(int x, int y, std::string_view text)
{
	items.push_back(TextCall(x, y, text));
}

// Kept as the DrawingCall the trace gives for a Bar.
void Expected::Bar(int x1, int y1, int x2, int y2)
{
	items.push_back(BarCall(x1, y1, x2, y2));
}

// Kept as the DrawingCall the trace gives for a Line.
void Expected::Line(int x1, int y1, int x2, int y2)
{
	items.push_back(LineCall(x1, y1, x2, y2));
}

// Width and pitch are arguments: the lessons' sticks differ in both.
int Expected::Sticks(int n, int x, int y, int h, int w, int p)
{
	for (int i = 0; i < n; ++i) {
		Bar(x, y, x + w, y + h);
		x += p;
	}
	return x;
}

// Square blocks of the glyph height, five pixels apart.
int Expected::Blocks(int n, int x, int y, int h)
{
	for (int i = 0; i < n; ++i) {
		Bar(x, y, x + h, y + h);
		x += h + 5;
	}
	return x;
}

// Five pixels in from the left edge and up from the bottom.
void Expected::Prompt(const Body& m)
{
	Text(5, m.maxy - 5, ContinuePrompt);
}
