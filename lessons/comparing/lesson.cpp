// The lesson pages of `comparing`: greater than, less than, equal to.
#include "lessons/comparing/program.h"

#include "framework/lesson_page.h"
#include "framework/page_layout.h"

namespace comparing {
namespace {

// Page 1: the candy story.
void StoryPage()
{
	LessonPageStart("Background:", "Background", 5, PageGlyph::None);
	NextLine("If a friend says that they will give");
	NextLine("you 2 pieces of candy if you give");
	NextLine("them 3, you should say \"No Way!\"");
	NextLine("unless their candy is much bigger.");
	NextLine("The reason is that 2 is less than");
	NextLine("3 and you will get less than you");
	NextLine("give.");
	NextLine("");
	NextLine("This Section teaches you about which");
	NextLine("numbers are larger than others.");
	LessonPageEnd();
}

// Page 2: the symbols, their meanings and their keys.
void SymbolsPage()
{
	LessonPageStart("In math, we use arrow symbols to", "In math", 12);
	NextLine("point towards the SMALLER number.");
	NextLine("2 < 3 means that 2 is less than 3");
	NextLine("3 > 2 means that 3 is greater than 2");
	NextLine("3 = 3 means that 3 is equal to 3");
	NextLine(" ");
	NextLine("Take some time now to find these");
	NextLine("symbols on your keyboard.");
	NextLine("> is a Shift-\" . \" on the bottom row.");
	NextLine("< is a Shift-\" , \" on the bottom row.");
	NextLine("= is on the top row after the numbers.");
	LessonPageEnd();
}

// Page 3: single items and groups of ten.
void GroupsPage()
{
	LessonPageStart("You should also remember the", "You must", 11);
	GlyphDown(5);
	TextAt(Margin, "difference between a single item (a");
	NextLine("stick in the previous Section), and");
	NextLine("a group of 10 items (a block in the");
	NextLine("previous Section).");
	NextLine("Though 2 < 9 (2 is less than 9),");
	NextLine("20 > 9 (20 is greater than 9)");
	NextLine("since you would have to use all");
	NextLine("10 fingers twice to make 20, but");
	NextLine("you don't need all 10 fingers to");
	NextLine("count to 9.");
	LessonPageEnd();
}

}  // namespace

// The story, the symbols, then single items against groups of ten.
void Lesson()
{
	StoryPage();
	SymbolsPage();
	GroupsPage();
}

}  // namespace comparing
