// The shared drawing core: rectangles, lines, clipping and colour numbers.
#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

// A w x h screen cleared to colour 0.
IndexedScreen MakeScreen(int16_t w, int16_t h, uint16_t colours)
{
	IndexedScreen s;
	// Sets the palette as well as the pixels; the palette test reads it without any further setup.
	ResizeScreen(s, w, h, colours);
	return s;
}

// The pixels of one colour on the whole screen.
int CountPixels(const IndexedScreen& s, uint8_t index)
{
	int n = 0;
	for (const uint8_t p : s.pixels) {
		n += p == index ? 1 : 0;
	}
	return n;
}

TEST(FillRect, BothCornersIncluded_AndCornersInAnyOrder)
{
	IndexedScreen s = MakeScreen(20, 10, 16);
	// The corners come right-bottom first. Columns 2 to 7 and rows 3 to 6 give 6 * 4 = 24 pixels.
	FillRect(s, 7, 6, 2, 3, 5);
	EXPECT_EQ(CountPixels(s, 5), 6 * 4);
	EXPECT_EQ(PixelAt(s, 2, 3), 5);
	EXPECT_EQ(PixelAt(s, 7, 6), 5);
	EXPECT_EQ(PixelAt(s, 8, 6), 0);
	EXPECT_EQ(PixelAt(s, 7, 7), 0);
}

TEST(FillRect, ClipsToTheScreen)
{
	IndexedScreen s = MakeScreen(10, 10, 16);
	// Only columns 0 to 9 and rows 8 and 9 are on the screen, which leaves 20 pixels.
	FillRect(s, -5, 8, 30, 40, 3);
	EXPECT_EQ(CountPixels(s, 3), 10 * 2);
	// Starts right of the last column, 9, so nothing may be drawn, not even along the edge.
	FillRect(s, 11, 0, 20, 5, 4);
	EXPECT_EQ(CountPixels(s, 4), 0);
}

TEST(DrawLine, IncludesBothEndsAndKeepsSlopeWhenClipped)
{
	IndexedScreen s = MakeScreen(30, 30, 16);
	DrawLine(s, 2, 20, 22, 0, 7);
	EXPECT_EQ(PixelAt(s, 2, 20), 7);
	EXPECT_EQ(PixelAt(s, 22, 0), 7);
	// 20 steps across and 20 up make 21 pixels with both ends, one in each column.
	EXPECT_EQ(CountPixels(s, 7), 21);

	IndexedScreen t = MakeScreen(10, 10, 16);
	DrawLine(t, -5, -5, 14, 14, 1);  // the diagonal, partly off screen
	for (int i = 0; i < 10; ++i) {
		EXPECT_EQ(PixelAt(t, i, i), 1) << i;
	}
	// Of the 20 points on the line ten are on the screen; the count rules out strays where it is
	// clipped.
	EXPECT_EQ(CountPixels(t, 1), 10);
}

struct ColourCase {
	uint16_t colours;
	int32_t colour;
	uint8_t index;
};

class PaletteIndexTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PaletteIndexTest, TakesColourModuloPaletteSize)
{
	const ColourCase c = GetParam();
	// One pixel is enough, as only the number of colours matters here.
	const IndexedScreen s = MakeScreen(1, 1, c.colours);
	EXPECT_EQ(PaletteIndex(s, c.colour), c.index);
}

// Negative colours wrap upwards: -1 of 16 gives 15 and -2 of 4 gives 2, where the % operator of
// C++ alone would leave them negative.
INSTANTIATE_TEST_SUITE_P(Colours, PaletteIndexTest,
                         ::testing::Values(ColourCase{2, -1, 1}, ColourCase{2, 0, 0}, ColourCase{2, 2, 0}, ColourCase{16, 13, 13},
                                           ColourCase{16, -1, 15}, ColourCase{16, 17, 1}, ColourCase{4, -2, 2}));

TEST(Palette, TwoColourModesAreBlackAndWhite_SixteenAreTheStandardSet)
{
	const IndexedScreen mono = MakeScreen(1, 1, 2);
	EXPECT_EQ(mono.palette[0].r + mono.palette[0].g + mono.palette[0].b, 0);
	// The bitwise and is 0xFF only if all three channels have every one of those bits set.
	EXPECT_EQ(mono.palette[1].r & mono.palette[1].g & mono.palette[1].b, 0xFF);
	const IndexedScreen ega = MakeScreen(1, 1, 16);
	EXPECT_EQ(ega.palette[1].b, 0xAA);  // blue
	EXPECT_EQ(ega.palette[1].r, 0x00);
	EXPECT_EQ(ega.palette[4].r, 0xAA);   // red
	EXPECT_EQ(ega.palette[14].g, 0xFF);  // yellow
	EXPECT_EQ(ega.palette[14].b, 0x55);
}

}  // namespace
