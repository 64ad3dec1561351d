// Every line the lessons draw in the body style fits across a 640-pixel
// screen, from the title screen to the first problem of the game.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/graphics_session.h"
#include "lessons/catalogue.h"
#include "platform/graph.h"
#include "tests/lib/headless_run.h"

namespace {

TEST(TextFit, EveryTriplexLineFitsTheVgaScreen)
{
	std::map<std::string, uint16_t> widths;
	for (const LessonProgram* program : AllPrograms()) {
		// Enter at every page; the run stops at the game's first key.
		const HeadlessRun run = RunLesson(*program, {.keys = std::string(12, '\r'), .seed = 1});
		ASSERT_EQ(run.exit_code, 3) << program->name;
		int64_t font = 0;
		int64_t size = 0;
		int lines = 0;
		for (const TraceEvent& e : run.trace) {
			if (e.op == "SetTextStyle") {
				font = e["font"];
				size = e["size"];
			} else if (e.op == "OutTextXY" && font == TriplexFont && size == 4) {
				widths.emplace(e.Text("text"), 0);
				++lines;
			}
		}
		EXPECT_GT(lines, 20) << program->name;
	}
	RunEntry([&] {
		StartUp();
		SetTextStyle(TriplexFont, HorizDir, 4);
		for (auto& [text, width] : widths) {
			width = TextWidth(text);
		}
	});
	for (const auto& [text, width] : widths) {
		// Drawn at x = 5, the last pixel column is 639.
		EXPECT_LE(5 + width, 640) << '"' << text << '"';
	}
}

}  // namespace
