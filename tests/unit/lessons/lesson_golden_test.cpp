// Golden pictures of the lesson pages: every page on VGA, and a few on the
// shorter EGA screen and the two-colour CGA screen, where the lower lines
// run off the bottom and are cut off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/lib/golden.h"
#include "tests/unit/lessons/lesson_expect.h"

namespace {

struct Shot {
	const char* program;
	int page;  // 1-based
	Adapter adapter;
	const char* adapter_name;
};

// The picture's file name; the test is named the same without "lesson-".
std::string ShotName(const Shot& shot)
{
	return std::string("lesson-") + shot.program + "-" + std::to_string(shot.page) + "-" + shot.adapter_name;
}

// Shows a shot by its picture's name in GoogleTest's messages.
void PrintTo(const Shot& shot, std::ostream* out)
{
	*out << ShotName(shot);
}

class LessonGoldenTest : public ::testing::TestWithParam<Shot> {};

TEST_P(LessonGoldenTest, ScreenAtThePromptMatchesItsPicture)
{
	const Shot shot = GetParam();
	const HeadlessRun run = RunLessonAlone(shot.program, shot.adapter);
	ASSERT_GE(static_cast<int>(run.waits.size()), shot.page);
	EXPECT_TRUE(MatchesGolden(run.waits[static_cast<size_t>(shot.page - 1)], ShotName(shot)));
}

constexpr Shot Shots[] = {
        {"counting", 1, Adapter::Vga, "vga"},
        {"counting", 2, Adapter::Vga, "vga"},
        {"counting", 3, Adapter::Vga, "vga"},
        {"counting10", 1, Adapter::Vga, "vga"},
        {"counting10", 2, Adapter::Vga, "vga"},
        {"counting10", 3, Adapter::Vga, "vga"},
        {"addition", 1, Adapter::Vga, "vga"},
        {"addition", 2, Adapter::Vga, "vga"},
        {"addition", 3, Adapter::Vga, "vga"},
        {"addition", 4, Adapter::Vga, "vga"},
        {"addition", 5, Adapter::Vga, "vga"},
        {"subtraction", 1, Adapter::Vga, "vga"},
        {"subtraction", 2, Adapter::Vga, "vga"},
        {"subtraction", 3, Adapter::Vga, "vga"},
        {"subtraction", 4, Adapter::Vga, "vga"},
        {"comparing", 1, Adapter::Vga, "vga"},
        {"comparing", 2, Adapter::Vga, "vga"},
        {"comparing", 3, Adapter::Vga, "vga"},
        // The shorter screens: the tables and the last lines are cut off.
        {"counting", 2, Adapter::Ega, "ega"},
        {"counting10", 3, Adapter::Ega, "ega"},
        {"addition", 5, Adapter::Ega, "ega"},
        {"comparing", 2, Adapter::Ega, "ega"},
        {"subtraction", 2, Adapter::Cga, "cga"},
        {"counting", 3, Adapter::Cga, "cga"},
};

INSTANTIATE_TEST_SUITE_P(Pages, LessonGoldenTest, ::testing::ValuesIn(Shots), [](const auto& tp) {
	std::string name = ShotName(tp.param).substr(7);
	for (char& ch : name) {
		if (ch == '-') {
			ch = '_';
		}
	}
	return name;
});

}  // namespace
