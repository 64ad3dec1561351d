// Lesson pages: what the page tables of the five lessons are built from.
//
// A lesson page runs top to bottom over the program-wide PageCursor: it
// starts with its reset, its first line at (5, 5) and its measured line
// step; every further item first moves y (by line steps, by the glyph
// height plus a gap, by pixels, or back up) and is then drawn on the
// current line. Rows of figures and text keep their own running x, the
// row x, beside the cursor. The page ends with the prompt.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/figures.h"

// Whether a page keeps the glyph height its measuring word gives.
enum class PageGlyph : uint8_t {
	Kept,  // h := s - k, for figures and tight steps
	None,  // the first "Background:" page keeps none
};

// Starts a lesson page: the page reset, the page start in GetMaxColor, the
// first line at (5, 5), then s := TextHeight(measuring_word) + k (and h).
void LessonPageStart(std::string_view first_line, std::string_view measuring_word, int16_t k, PageGlyph glyph = PageGlyph::Kept);

// Ends a lesson page: "Press <Enter> to continue:" in the page colour, then
// the wait for Enter.
void LessonPageEnd();

// The page's line step s.
int16_t LineStep();

// The page's glyph height h.
int16_t GlyphHeight();

// Moves y down by whole line steps.
void StepDown(int16_t steps = 1);

// Moves y back up by whole line steps.
void StepUp(int16_t steps);

// Moves y down by the glyph height plus a gap in pixels.
void GlyphDown(int16_t gap);

// Moves y down by a number of pixels.
void PixelsDown(int16_t pixels);

// Draws text at x on the current line.
void TextAt(int16_t x, std::string_view text);

// Moves down one line step and draws text at the text x, 5.
void NextLine(std::string_view text);

// Starts a row of figures and text on the current line at x.
void RowStart(int16_t x);

// Draws text at the row x; the row x moves on by its width.
void RowText(std::string_view text);

// Draws a table label at the row x; the row x moves on by the width of the
// label with one trailing space, so what follows stands a space clear.
void RowLabel(std::string_view label);

// Draws n sticks from the row x in the style; the row x moves past them.
void RowSticks(int16_t n, StickStyle style);

// Draws n blocks from the row x, each advancing h + 5.
void RowBlocks(int16_t n);

// Draws one block at the row x; the row x moves to its right edge only, so
// the next item touches it.
void RowLoneBlock();

// Crosses out the sticks between x1 and x2 on the current line, two colour
// numbers below the page colour, which is set again afterwards.
void CrossOutOnLine(int16_t x1, int16_t x2);

// Draws the rule under a column sum at x, w wide, on the current line; y
// stays, so a second rule can stand beside it.
void UnderlineOnLine(int16_t x, int16_t w);
