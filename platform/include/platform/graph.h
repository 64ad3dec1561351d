// The graphics library: driver and font registration, graphics mode, and
// drawing into the indexed screen. Names and behaviour follow the graphics
// library the lessons were written for; see each function.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen.h"

constexpr int16_t Detect = 0;

constexpr int16_t DefaultFont = 0;
constexpr int16_t TriplexFont = 1;
constexpr int16_t SmallFont = 2;
constexpr int16_t SansSerifFont = 3;
constexpr int16_t GothicFont = 4;

constexpr int16_t HorizDir = 0;

constexpr int16_t LeftText = 0;
constexpr int16_t CenterText = 1;
constexpr int16_t RightText = 2;
constexpr int16_t BottomText = 0;
constexpr int16_t TopText = 2;

constexpr int16_t EmptyFill = 0;
constexpr int16_t SolidFill = 1;

// GraphResult codes.
namespace GrError {
constexpr int16_t Ok = 0;
constexpr int16_t NoInitGraph = -1;
constexpr int16_t NotDetected = -2;
constexpr int16_t FileNotFound = -3;
constexpr int16_t InvalidDriver = -4;
constexpr int16_t NoLoadMem = -5;
constexpr int16_t NoScanMem = -6;
constexpr int16_t NoFloodMem = -7;
constexpr int16_t FontNotFound = -8;
constexpr int16_t NoFontMem = -9;
constexpr int16_t InvalidMode = -10;
constexpr int16_t Error = -11;
constexpr int16_t IoError = -12;
constexpr int16_t InvalidFont = -13;
constexpr int16_t InvalidFontNum = -14;
constexpr int16_t InvalidVersion = -18;
}  // namespace GrError

// Registers a driver image; its driver number, or a negative error code.
int16_t RegisterBGIdriver(std::span<const uint8_t> image);

// Registers a stroked-font image; its font number, or a negative code.
int16_t RegisterBGIfont(std::span<const uint8_t> image);

// Enters graphics mode. Driver 0 detects the adapter and its best mode and
// writes both numbers back. The path is never used: nothing is loaded.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);

// The last error code, 0 for none; reading it resets it to 0.
int16_t GraphResult();

// The message for an error code.
std::string GraphErrorMsg(int16_t code);

// Leaves graphics mode.
void CloseGraph();

int16_t GetMaxX();
int16_t GetMaxY();
uint16_t GetMaxColor();

// Sets the drawing colour of text and lines (taken modulo the palette).
void SetColor(int16_t colour);

// Sets the fill used by Bar; pattern 0 fills with the background colour.
void SetFillStyle(int16_t pattern, int16_t colour);

// Fills from (x1, y1) to (x2, y2), both included, with the fill style.
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Draws a line, both ends included, in the drawing colour.
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Sets the font (0 default, 1 Triplex, 2 Small, 3 SansSerif, 4 Gothic),
// direction (horizontal only) and size (1 to 10).
void SetTextStyle(int16_t font, int16_t direction, int16_t size);

// Sets which point of the text box OutTextXY places: horizontal 0 left,
// 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top.
void SetTextJustify(int16_t horiz, int16_t vert);

// Draws text at (x, y) under the justification; the position stays.
void OutTextXY(int16_t x, int16_t y, std::string_view text);

// Sets the current position.
void MoveTo(int16_t x, int16_t y);

// Draws text at the current position; left justified, it moves right.
void OutText(std::string_view text);

// The width of the text in the current style.
uint16_t TextWidth(std::string_view text);

// The height of a capital M in the current style, whatever the text.
uint16_t TextHeight(std::string_view text);

// The screen graphics mode draws into (for backends and tests).
const IndexedScreen& GraphScreen();
