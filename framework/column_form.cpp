#include "framework/column_form.h"

#include <array>
#include <string>

#include "framework/int16.h"
#include "framework/lesson_page.h"
#include "platform/graph.h"

namespace {

// The sign and the second number as one text.
std::string SignedSecond(const ColumnSum& sum)
{
	return std::string(sum.sign) + std::string(sum.second);
}

}  // namespace

// Each step is drawn for every column before the cursor moves on, so that
// columns side by side share their lines.
void ColumnForms(std::span<const ColumnSum> sums, std::string_view between, int16_t between_x)
{
	constexpr size_t MostColumns = 2;
	std::array<int16_t, MostColumns> lower_x = {};
	const size_t count = sums.size() < MostColumns ? sums.size() : MostColumns;
	if (count == 0) {
		return;
	}
	for (size_t i = 0; i < count; ++i) {
		TextAt(sums[i].x, sums[i].top);
	}
	for (size_t i = 0; i < count; ++i) {
		lower_x[i] = Int16(sums[i].x - TextWidth(sums[i].sign));
	}
	GlyphDown(3);
	for (size_t i = 0; i < count; ++i) {
		TextAt(lower_x[i], SignedSecond(sums[i]));
		if (i == 0 && !between.empty()) {
			TextAt(between_x, between);
		}
	}
	GlyphDown(5);
	const int16_t bar_width = Int16(TextWidth(SignedSecond(sums[0])));
	for (size_t i = 0; i < count; ++i) {
		UnderlineOnLine(lower_x[i], bar_width);
	}
	PixelsDown(2);
	for (size_t i = 0; i < count; ++i) {
		TextAt(sums[i].x, sums[i].result);
	}
}

// A single column needs nothing between.
void ColumnForm(const ColumnSum& sum)
{
	ColumnForms(std::span<const ColumnSum>(&sum, 1));
}

// The same page shape in addition and subtraction, only the texts differ.
void LineAndColumnPage(const LineAndColumnTexts& texts)
{
	LessonPageStart(texts.first_line, "There", 11);
	NextLine(texts.second_line);
	NextLine(texts.third_line);
	StepDown(2);
	TextAt(LineFormX, texts.line_form);
	NextLine("and");
	StepDown();
	ColumnForm(texts.column);
	StepDown(2);
	TextAt(Margin, "are the same.");
	LessonPageEnd();
}

// Multiplied and divided in 16-bit unsigned on purpose: a width above
// 21845 wraps, as 16-bit unsigned arithmetic does.
uint16_t ColumnOffset(uint16_t sum_width)
{
	return static_cast<uint16_t>(static_cast<uint16_t>(sum_width * 3u) / 2u);
}
