// The two ways a lesson page writes a sum or a difference: in a line
// ("2 + 3 = 5", from LineFormX) and in a column (the first number at
// ColumnX, the sign and the second number below it with the sign standing
// out to the left, a rule under them, then the answer).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "framework/page_layout.h"

// The x of a problem written in a line on a lesson page.
constexpr int16_t LineFormX = Margin + 20;
// The x of the digits of a problem written in a column.
constexpr int16_t ColumnX = Margin + 30;

// One problem written in a column: its digits stand at x.
struct ColumnSum {
	int16_t x = ColumnX;
	std::string_view top;     // "2"
	std::string_view sign;    // "+", drawn left of x
	std::string_view second;  // "3", drawn at x after the sign
	std::string_view result;  // "5", under the rule
};

// Draws column problems side by side from the current line down: the top
// numbers; a glyph height and 3 pixels lower the signed second numbers
// (`between` at between_x right after the first of them); a glyph height
// and 5 pixels lower the rules, all as wide as the first signed number;
// 2 pixels lower the results. The cursor ends on the results' line.
void ColumnForms(std::span<const ColumnSum> sums, std::string_view between = {}, int16_t between_x = 0);

// Draws one column problem (ColumnForms of one).
void ColumnForm(const ColumnSum& sum);

// The texts of a page that shows both ways of writing one problem.
struct LineAndColumnTexts {
	std::string_view first_line;   // the page's first line
	std::string_view second_line;  // the two lines under it
	std::string_view third_line;
	std::string_view line_form;  // "2 + 3 = 5"
	ColumnSum column;            // the same problem in a column
};

// The page of the two ways: its three lines, two lines down the line form,
// "and", the column form a line below, then "are the same." two lines
// under the result. Its line step is measured on "There" with k = 11.
void LineAndColumnPage(const LineAndColumnTexts& texts);

// The x of "and" between two column sums standing side by side (the second
// stands at twice it): (width * 3) div 2, multiplied in 16-bit unsigned.
uint16_t ColumnOffset(uint16_t sum_width);
