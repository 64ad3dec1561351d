// Whole pages: on every page of every program, from the title screen to the
// exit prompt, the ink of one text line stays clear of the next line's ink,
// and on the game page the clearing below the heading never takes a pixel
// of the heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/graphics_session.h"
#include "lessons/catalogue.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "tests/lib/game_harness.h"

namespace {

// One text as a page drew it, with the style it was drawn in.
struct DrawnText {
	int x = 0;
	int y = 0;
	std::string text;
	int font = 0;
	int size = 0;
	int horiz = 0;
	int vert = 2;
};

// The texts that were on screen together: one page, or on the game page
// what was drawn between two clearings.
using Sheet = std::vector<DrawnText>;

// A whole run from the title screen, every problem answered right.
HeadlessRun WholeRun(const GameCase& game, Adapter adapter)
{
	std::string keys;
	return DriveRightAnswers(
	        game,
	        [&](const std::string& typed) {
		        return RunLesson(game.program(), {.keys = typed, .adapter = adapter, .seed = 7});
	        },
	        keys);
}

// Splits a run's texts into sheets: a new one at every InitGraph and at
// every Bar that clears everything below the game's heading.
std::vector<Sheet> Sheets(const HeadlessRun& run, const Geometry& g)
{
	std::vector<Sheet> sheets(1);
	DrawnText style;
	for (const TraceEvent& e : run.trace) {
		if (e.op == "InitGraph") {
			sheets.emplace_back();
			style.horiz = 0;
			style.vert = 2;
		} else if (e.op == "Bar" && e["y1"] == g.h + 10 && e["y2"] == g.maxy) {
			sheets.emplace_back();
		} else if (e.op == "SetTextStyle") {
			style.font = static_cast<int>(e["font"]);
			style.size = static_cast<int>(e["size"]);
		} else if (e.op == "SetTextJustify") {
			style.horiz = static_cast<int>(e["horiz"]);
			style.vert = static_cast<int>(e["vert"]);
		} else if (e.op == "OutTextXY" || e.op == "OutText") {
			DrawnText t = style;
			t.x = static_cast<int>(e["x"]);
			t.y = static_cast<int>(e["y"]);
			t.text = e.Text("text");
			sheets.back().push_back(t);
		}
	}
	return sheets;
}

// The screens of texts each drawn alone on a blank screen, in order.
std::vector<IndexedScreen> DrawnAlone(const std::vector<DrawnText>& texts, Adapter adapter)
{
	const HeadlessRun run = RunEntry(
	        [&] {
		        StartUp();
		        for (size_t i = 0; i < texts.size(); ++i) {
			        if (i > 0) {
				        PageReset();
			        }
			        const DrawnText& t = texts[i];
			        SetTextStyle(static_cast<int16_t>(t.font), HorizDir, static_cast<int16_t>(t.size));
			        SetTextJustify(static_cast<int16_t>(t.horiz), static_cast<int16_t>(t.vert));
			        SetColor(static_cast<int16_t>(GetMaxColor()));
			        OutTextXY(static_cast<int16_t>(t.x), static_cast<int16_t>(t.y), t.text);
			        ReadKey();
		        }
	        },
	        {.keys = std::string(texts.size(), 'x'), .adapter = adapter});
	return run.waits;
}

// The inked pixels of a screen, as (y, x).
std::set<std::pair<int, int>> Ink(const IndexedScreen& screen)
{
	std::set<std::pair<int, int>> ink;
	for (int y = 0; y < screen.height; ++y) {
		for (int x = 0; x < screen.width; ++x) {
			if (screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)] !=
			    0) {
				ink.emplace(y, x);
			}
		}
	}
	return ink;
}

// True when a pixel of `a` lies on or next to (diagonals too) a pixel of `b`.
bool Touch(const std::set<std::pair<int, int>>& a, const std::set<std::pair<int, int>>& b)
{
	for (const auto& [y, x] : a) {
		for (int dy = -1; dy <= 1; ++dy) {
			for (int dx = -1; dx <= 1; ++dx) {
				if (b.count({y + dy, x + dx}) != 0) {
					return true;
				}
			}
		}
	}
	return false;
}

class PageInk : public ::testing::TestWithParam<std::tuple<std::string, Adapter>> {};

TEST_P(PageInk, EveryPage_NextTextLine_NeverTouched)
{
	const auto& [name, adapter] = GetParam();
	const GameCase& game = GameCaseNamed(name);
	const HeadlessRun run = WholeRun(game, adapter);
	ASSERT_EQ(run.exit_code, 0) << name;
	const Geometry g = ExpectedGeometry(adapter);

	int pairs = 0;
	for (const Sheet& sheet : Sheets(run, g)) {
		// The texts of one line share their y and style; lines in order of y.
		std::map<std::tuple<int, int, int, int>, std::vector<DrawnText>> lines;
		// The footer prompt is drawn over whatever the page has at the
		// bottom (on the 200-line screen, body lines): it is no line of the
		// page's own layout.
		for (const DrawnText& t : sheet) {
			if (t.vert != BottomText) {
				lines[{t.y, t.font, t.size, t.vert}].push_back(t);
			}
		}
		std::vector<std::pair<std::string, std::set<std::pair<int, int>>>> inked;
		for (const auto& [key, texts] : lines) {
			std::set<std::pair<int, int>> ink;
			std::string words;
			for (const IndexedScreen& screen : DrawnAlone(texts, adapter)) {
				const auto part = Ink(screen);
				ink.insert(part.begin(), part.end());
			}
			for (const DrawnText& t : texts) {
				words += t.text;
			}
			if (!ink.empty()) {
				inked.emplace_back(words, std::move(ink));
			}
		}
		std::sort(inked.begin(), inked.end(),
		          [](const auto& a, const auto& b) { return *a.second.begin() < *b.second.begin(); });
		for (size_t i = 0; i + 1 < inked.size(); ++i) {
			++pairs;
			EXPECT_FALSE(Touch(inked[i].second, inked[i + 1].second))
			        << name << ": \"" << inked[i].first << "\" touches \"" << inked[i + 1].first << "\"";
		}
	}
	EXPECT_GT(pairs, 20) << name;
}

TEST_P(PageInk, GamePage_EveryClearing_KeepsTheHeading)
{
	const auto& [name, adapter] = GetParam();
	const GameCase& game = GameCaseNamed(name);
	const HeadlessRun run = WholeRun(game, adapter);
	ASSERT_EQ(run.exit_code, 0) << name;
	const Geometry g = ExpectedGeometry(adapter);

	// The heading alone, in the game colour.
	const std::vector<IndexedScreen> alone =
	        DrawnAlone({{.x = 5, .y = 5, .text = game.heading, .font = TriplexFont, .size = 4}}, adapter);
	ASSERT_EQ(alone.size(), 1u);
	std::set<std::pair<int, int>> heading = Ink(alone[0]);
	ASSERT_FALSE(heading.empty());
	for (const auto& [y, x] : heading) {
		ASSERT_LT(y, g.h + 10) << name << ": the heading has ink in the cleared area, at (" << x << ", " << y << ")";
	}

	// Every wait of the game page after the first clearing: the rows above
	// the problem line hold the heading, pixel for pixel.
	size_t first_wait = 0;
	for (const TraceEvent& e : run.trace) {
		if (e.op == "Randomize") {
			break;
		}
		first_wait += e.op == "ReadLn" ? 1 : 0;
	}
	const size_t clearings = static_cast<size_t>(std::count_if(run.trace.begin(), run.trace.end(), [&](const TraceEvent& e) {
		return e.op == "Bar" && e["y1"] == g.h + 10 && e["y2"] == g.maxy;
	}));
	EXPECT_EQ(clearings, 5u) << name;
	ASSERT_GT(run.waits.size(), first_wait + 5);
	int compared = 0;
	for (size_t w = first_wait; w < run.waits.size(); ++w) {
		const IndexedScreen& screen = run.waits[w];
		for (int y = 0; y < g.problem_y; ++y) {
			for (int x = 0; x < screen.width; ++x) {
				const uint8_t pixel = screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) +
				                                    static_cast<size_t>(x)];
				const bool inked = heading.count({y, x}) != 0;
				if ((pixel == g.colour) != inked || (!inked && pixel != 0)) {
					ADD_FAILURE() << name << ": wait " << w - first_wait << " of the game page, pixel (" << x
					              << ", " << y << ") is " << int(pixel)
					              << (inked ? ", the heading's ink" : ", outside the heading");
					return;
				}
			}
		}
		++compared;
	}
	EXPECT_GE(compared, 6) << name;
}

INSTANTIATE_TEST_SUITE_P(Programs, PageInk,
                         ::testing::Combine(::testing::ValuesIn(ProgramNames()), ::testing::Values(Adapter::Vga, Adapter::Cga)),
                         [](const auto& param_info) {
	                         return std::get<0>(param_info.param) +
	                                (std::get<1>(param_info.param) == Adapter::Vga ? "_Vga" : "_Cga");
                         });

}  // namespace
