// The drawing core against its physical floor. Each benchmark draws through
// the graphics library into the VGA screen (640x480, one byte a pixel) on
// the headless backend, and reports beside its time the time of a memset
// of the bytes it covers, measured in the same run, and the ratio of the
// two (x_floor):
//   - ClearScreen: the floor itself, clearing the whole screen;
//   - LessonPage: the busiest lesson page of the five programs, its text
//     lines and figures replayed from a trace with the same calls the page
//     made (the page is chosen by its count of characters and figures);
//   - StrokedText: one body line in Triplex 4 and the footer in Small 4,
//     with the time per character; the floor is a memset of the text's box;
//   - BarFullScreen: Bar over the whole screen.
//
//   bench-drawing [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "lessons/catalogue.h"
#include "platform/graph.h"
#include "platform/headless/headless_backend.h"
#include "platform/run_program.h"
#include "platform/screen.h"
#include "tests/lib/headless_run.h"
#include "tests/lib/key_mash.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per memset of `bytes` bytes, measured once per size.
double FloorSeconds(size_t bytes)
{
	static std::map<size_t, double> measured;
	if (const auto it = measured.find(bytes); it != measured.end()) {
		return it->second;
	}
	std::vector<uint8_t> buffer(bytes, 0);
	uint64_t repeats = 0;
	const Clock::time_point start = Clock::now();
	Clock::time_point now = start;
	do {
		for (int i = 0; i < 64; ++i) {
			std::memset(buffer.data(), static_cast<int>(repeats & 0xFF), bytes);
			benchmark::ClobberMemory();
			++repeats;
		}
		now = Clock::now();
	} while (now - start < std::chrono::milliseconds(50));
	const double seconds = std::chrono::duration<double>(now - start).count() / static_cast<double>(repeats);
	measured[bytes] = seconds;
	return seconds;
}

// Runs `body` inside a program on the headless backend, in graphics mode.
void InGraphics(const std::function<void()>& body)
{
	HeadlessOptions options;
	options.echo_console = false;
	HeadlessBackend backend(std::move(options));
	RunProgram(backend, [&] {
		StartUp();
		body();
	});
}

// Runs the benchmark loop over `draw` and reports the floor of `bytes`.
void MeasureAgainstFloor(benchmark::State& state, size_t bytes, const std::function<void()>& draw)
{
	const double floor_s = FloorSeconds(bytes);
	const Clock::time_point start = Clock::now();
	for (auto _ : state) {
		draw();
		benchmark::ClobberMemory();
	}
	const double each_s =
	        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
	state.counters["floor_us"] = floor_s * 1e6;
	state.counters["x_floor"] = each_s / floor_s;
	state.counters["bytes"] = static_cast<double>(bytes);
}

// The screen's size in bytes.
size_t ScreenBytes()
{
	return static_cast<size_t>(GetMaxX() + 1) * static_cast<size_t>(GetMaxY() + 1);
}

// Clearing a screen of the VGA mode's size.
void BM_ClearScreen(benchmark::State& state)
{
	IndexedScreen screen;
	ResizeScreen(screen, 640, 480, 16);
	MeasureAgainstFloor(state, screen.pixels.size(), [&] { ClearScreen(screen); });
}

// One lesson page as the calls that drew it.
struct RecordedPage {
	std::string name;
	std::vector<TraceEvent> calls;
	int score = 0;  // characters drawn plus figures
};

// The busiest lesson page of all programs: every page between the title
// screen and the "Let's play a game!" page, scored by what it draws.
RecordedPage BusiestLessonPage()
{
	RecordedPage best;
	for (size_t p = 0; p < AllPrograms().size(); ++p) {
		const std::string name(AllPrograms()[p]->name);
		const CompleteRun complete = RunToTheEnd(p, 1);
		const HeadlessRun run = RunLesson(*AllPrograms()[p], {.keys = complete.keys, .seed = 1u});
		for (int page = 1; page < complete.enters_to_game; ++page) {
			RecordedPage candidate;
			candidate.name = name + " page " + std::to_string(page);
			bool intro = false;
			for (const TraceEvent& e : run.Page(page)) {
				if (e.op == "OutTextXY" || e.op == "OutText") {
					intro = intro || e.Text("text") == "Let's play a game!";
					candidate.score += static_cast<int>(e.Text("text").size());
				} else if (e.op == "Bar" || e.op == "Line") {
					candidate.score += 1;
				}
				candidate.calls.push_back(e);
			}
			if (!intro && candidate.score > best.score) {
				best = candidate;
			}
		}
	}
	return best;
}

// Makes one recorded drawing call again.
void Replay(const TraceEvent& e)
{
	const auto n = [&](const char* field) { return static_cast<int16_t>(e[field]); };
	if (e.op == "OutTextXY") {
		OutTextXY(n("x"), n("y"), e.Text("text"));
	} else if (e.op == "OutText") {
		OutText(e.Text("text"));
	} else if (e.op == "MoveTo") {
		MoveTo(n("x"), n("y"));
	} else if (e.op == "Bar") {
		Bar(n("x1"), n("y1"), n("x2"), n("y2"));
	} else if (e.op == "Line") {
		Line(n("x1"), n("y1"), n("x2"), n("y2"));
	} else if (e.op == "SetColor") {
		SetColor(n("color"));
	} else if (e.op == "SetFillStyle") {
		SetFillStyle(n("pattern"), n("color"));
	} else if (e.op == "SetTextStyle") {
		SetTextStyle(n("font"), n("direction"), n("size"));
	} else if (e.op == "SetTextJustify") {
		SetTextJustify(n("horiz"), n("vert"));
	}
}

// The busiest lesson page, drawn again and again.
void BM_LessonPage(benchmark::State& state)
{
	const RecordedPage page = BusiestLessonPage();
	state.SetLabel(page.name.empty() ? "no lesson page" : page.name);
	InGraphics([&] {
		const auto max_colour = static_cast<int16_t>(GetMaxColor());
		MeasureAgainstFloor(state, ScreenBytes(), [&] {
			// The state a page reset leaves, then the page's own calls.
			SetTextJustify(LeftText, TopText);
			SetFillStyle(SolidFill, max_colour);
			SetColor(max_colour);
			for (const TraceEvent& e : page.calls) {
				Replay(e);
			}
		});
	});
}

struct TextCase {
	int16_t font;
	int16_t size;
	const char* text;
};

constexpr TextCase TextCases[] = {
        {TriplexFont, 4, "will get the same answer.  This is"},
        {SmallFont, 4, "Press <Enter> to continue:"},
};

// One line of stroked text.
void BM_StrokedText(benchmark::State& state)
{
	const TextCase& c = TextCases[state.range(0)];
	const std::string text = c.text;
	state.SetLabel(std::string(c.font == TriplexFont ? "Triplex" : "Small") + " " + std::to_string(c.size));
	InGraphics([&] {
		SetTextStyle(c.font, HorizDir, c.size);
		const size_t box = static_cast<size_t>(TextWidth(text)) * static_cast<size_t>(TextHeight(text));
		MeasureAgainstFloor(state, box, [&] { OutTextXY(5, 5, text); });
	});
	state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
	state.counters["chars"] = static_cast<double>(text.size());
}

// A solid Bar over the whole screen.
void BM_BarFullScreen(benchmark::State& state)
{
	InGraphics([&] {
		SetFillStyle(SolidFill, 15);
		const int16_t max_x = GetMaxX();
		const int16_t max_y = GetMaxY();
		MeasureAgainstFloor(state, ScreenBytes(), [&] { Bar(0, 0, max_x, max_y); });
	});
}

BENCHMARK(BM_ClearScreen);
BENCHMARK(BM_LessonPage);
BENCHMARK(BM_StrokedText)->DenseRange(0, static_cast<int>(std::size(TextCases)) - 1);
BENCHMARK(BM_BarFullScreen);

}  // namespace

BENCHMARK_MAIN();
