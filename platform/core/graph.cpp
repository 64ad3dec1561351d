// graph.h: the graphics library's registration and mode calls
// (RegisterBGIdriver, RegisterBGIfont, InitGraph, GraphResult,
// GraphErrorMsg, CloseGraph, the screen's size and colours) and its drawing
// calls (colours and fill, Bar and Line, the text style and the text
// calls), drawn into the run's screen, with the state they share.
#include "platform/graph.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/builtin_images.h"
#include "platform/crt.h"
#include "platform/drivers.h"
#include "platform/font_images.h"
#include "platform/graph_state.h"
#include "platform/run_end.h"
#include "platform/run_state.h"
#include "platform/stroke_font.h"
#include "platform/system.h"
#include "platform/trace.h"

// A function-local object, so that it exists before any other unit's use.
GraphState& CurrentGraph()
{
	static GraphState state;
	return state;
}

// A run starts with nothing registered and graphics mode off.
void ResetGraphState()
{
	CurrentGraph() = GraphState{};
	SetGraphicsMode(false);
}

// The message and exit code of the library's own check.
void RequireGraphics()
{
	if (!InGraphicsMode()) {
		WriteLn("BGI Error: Graphics not initialized (use InitGraph)");
		Halt(1);
	}
}

namespace {

GraphState& g = CurrentGraph();

// Traces a graphics call, then ends the run as the graphics library does
// when it is called outside graphics mode.
void GraphCall(const char* op, std::initializer_list<TraceField> fields = {})
{
	TraceOp(op, fields);
	RequireGraphics();
}

// The registered driver entry that serves a driver number, or null.
const DriverInfo::Served* FindServed(int16_t driver)
{
	for (const DriverInfo& info : g.drivers) {
		for (const auto& served : info.served) {
			if (served.driver == driver) {
				return &served;
			}
		}
	}
	return nullptr;
}

// The styles InitGraph starts with: the brightest colour, solid fill, default font.
void SetDefaults()
{
	g.colour = static_cast<int16_t>(g.screen.colours - 1);
	g.fill_pattern = SolidFill;
	g.fill_colour = static_cast<int16_t>(g.screen.colours - 1);
	g.font = DefaultFont;
	g.direction = HorizDir;
	g.size = 1;
	g.horiz = LeftText;
	g.vert = TopText;
	g.cp_x = 0;
	g.cp_y = 0;
}

// Makes the mode's screen and shows it: the error code of a screen that
// cannot be had or shown. A run ended meanwhile ends here.
int16_t ShowScreen(Backend& backend, const GraphicsMode& mode)
{
	if (!ResizeScreen(g.screen, mode.width, mode.height, mode.colours)) {
		return GrError::NoLoadMem;
	}
	switch (backend.EnterGraphics(g.screen)) {
	case GraphicsEntry::Shown: return GrError::Ok;
	case GraphicsEntry::NoDisplay: return GrError::NotDetected;
	case GraphicsEntry::NoMemory: return GrError::NoLoadMem;
	case GraphicsEntry::Quit: EndRunByUser();
	}
	return GrError::NotDetected;
}

// Pixels per font unit for each font number, per size step. Triplex size 4
// gives a capital M 24 pixels high, narrowed so the longest lesson lines
// fit a 640-pixel screen; Gothic size 1 stays readable at 15 pixels.
constexpr std::array<FontScale, 5> FontScales = {{
        {120, 170},  // default: the simplex face, small
        {222, 286},  // Triplex
        {150, 150},  // Small
        {240, 240},  // SansSerif
        {760, 760},  // Gothic
}};

// The default font is the Small face, parsed once; it needs no registration.
const StrokeFont& DefaultStrokeFont()
{
	static const StrokeFont font = [] {
		StrokeFont f;
		ParseStrokeFont(FontFaceImage(FontFace::Small), f);
		return f;
	}();
	return font;
}

// The font and scale of the current text style.
const StrokeFont& CurrentFont()
{
	if (g.font > 0 && g.font <= MaxFont && g.font_registered[static_cast<size_t>(g.font)]) {
		return g.fonts[static_cast<size_t>(g.font)];
	}
	return DefaultStrokeFont();
}

// Falls back with CurrentFont: an unregistered font draws as the default.
FontScale CurrentScale()
{
	if (g.font > 0 && g.font <= MaxFont && g.font_registered[static_cast<size_t>(g.font)]) {
		return FontScales[static_cast<size_t>(g.font)];
	}
	return FontScales[0];
}

// Places the text box by the justification, draws it and marks the screen changed.
void DrawText(int32_t x, int32_t y, std::string_view text)
{
	const StrokeFont& font = CurrentFont();
	const FontScale scale = CurrentScale();
	const int32_t width = StrokeTextWidth(font, scale, g.size, text);
	const int32_t height = StrokeTextHeight(font, scale, g.size);
	const int32_t left = g.horiz == CenterText ? x - width / 2 : g.horiz == RightText ? x - width : x;
	const int32_t top = g.vert == TopText ? y : g.vert == CenterText ? y - height / 2 : y - height;
	DrawStrokeText(g.screen, font, scale, g.size, left, top, text, PaletteIndex(g.screen, g.colour));
	RunBackend().ScreenChanged();
}

}  // namespace

// A driver registered again replaces the earlier one of the same name.
int16_t RegisterBGIdriver(std::span<const uint8_t> image)
{
	DriverInfo info;
	int16_t result = GrError::InvalidDriver;
	if (ParseDriverImage(image, info)) {
		result = info.served.front().driver;
		std::erase_if(g.drivers, [&](const DriverInfo& d) { return d.name == info.name; });
		g.drivers.push_back(std::move(info));
	} else {
		g.result = GrError::InvalidDriver;
		g.error_file.clear();
	}
	TraceOp("RegisterBGIdriver", {{"name", NameOfImage(image)}, {"result", result}});
	return result;
}

// Only font numbers 1 to MaxFont can be registered.
int16_t RegisterBGIfont(std::span<const uint8_t> image)
{
	StrokeFont font;
	int16_t result = GrError::InvalidFont;
	if (ParseStrokeFont(image, font) && font.number >= 1 && font.number <= MaxFont) {
		result = font.number;
		g.fonts[font.number] = font;
		g.font_registered[font.number] = true;
	} else {
		g.result = GrError::InvalidFont;
		g.error_file.clear();
	}
	TraceOp("RegisterBGIfont", {{"name", NameOfImage(image)}, {"result", result}});
	return result;
}

// Detects (or checks) the driver and mode, then asks the backend for the display.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view /*path*/)
{
	Backend& backend = RunBackend();
	int16_t chosen_driver = driver;
	int16_t chosen_mode = mode;
	int16_t error = GrError::Ok;
	const DriverInfo::Served* served = nullptr;
	const GraphicsMode* found = nullptr;

	if (chosen_driver == Detect) {
		const Adapter adapter = backend.DetectAdapter();
		if (adapter == Adapter::None) {
			error = GrError::NotDetected;
		} else {
			chosen_driver = DriverForAdapter(adapter);
		}
	}
	if (error == GrError::Ok) {
		served = FindServed(chosen_driver);
		if (!served) {
			const std::string file = DriverFileName(chosen_driver);
			error = file.empty() ? GrError::NotDetected : GrError::FileNotFound;
			g.error_file = file;
		} else if (driver == Detect) {
			found = &served->modes.back();
			chosen_mode = found->number;
		} else {
			for (const GraphicsMode& m : served->modes) {
				if (m.number == chosen_mode) {
					found = &m;
				}
			}
			if (!found) {
				error = GrError::InvalidMode;
			}
		}
	}
	if (error == GrError::Ok) {
		error = ShowScreen(backend, *found);
	}
	if (error != GrError::Ok) {
		g.result = error;
		SetGraphicsMode(false);
		driver = error;
		TraceOp("InitGraph", {{"driver", driver}, {"mode", mode}, {"result", error}});
		return;
	}
	SetGraphicsMode(true);
	g.result = GrError::Ok;
	g.driver = chosen_driver;
	g.mode = chosen_mode;
	driver = chosen_driver;
	mode = chosen_mode;
	SetDefaults();
	backend.ScreenChanged();
	TraceOp("InitGraph", {{"driver", driver},
	                      {"mode", mode},
	                      {"result", g.result},
	                      {"maxx", g.screen.width - 1},
	                      {"maxy", g.screen.height - 1},
	                      {"maxcolor", g.screen.colours - 1}});
}

// Reading the result clears it, as the library does.
int16_t GraphResult()
{
	const int16_t result = g.result;
	g.result = GrError::Ok;
	return result;
}

// The library's messages; file errors name the file of the last failure.
std::string GraphErrorMsg(int16_t code)
{
	switch (code) {
	case GrError::Ok: return "No error";
	case GrError::NoInitGraph: return "(BGI) graphics not installed";
	case GrError::NotDetected: return "Graphics hardware not detected";
	case GrError::FileNotFound: return "Device driver file not found (" + g.error_file + ")";
	case GrError::InvalidDriver: return "Invalid device driver file (" + g.error_file + ")";
	case GrError::NoLoadMem: return "Not enough memory to load driver";
	case GrError::NoScanMem: return "Out of memory in scan fill";
	case GrError::NoFloodMem: return "Out of memory in flood fill";
	case GrError::FontNotFound: return "Font file not found (" + g.error_file + ")";
	case GrError::NoFontMem: return "Not enough memory to load font";
	case GrError::InvalidMode: return "Invalid graphics mode for selected driver";
	case GrError::Error: return "Graphics error";
	case GrError::IoError: return "Graphics I/O error";
	case GrError::InvalidFont: return "Invalid font file (" + g.error_file + ")";
	case GrError::InvalidFontNum: return "Invalid font number";
	case GrError::InvalidVersion: return "Invalid version";
	default: return "Graphics error (" + std::to_string(code) + ")";
	}
}

// Traced even outside graphics mode; the backend hears of it only when it was on.
void CloseGraph()
{
	TraceOp("CloseGraph");
	if (InGraphicsMode()) {
		SetGraphicsMode(false);
		RunBackend().LeaveGraphics();
	}
}

// Halts outside graphics mode, as every drawing call does.
int16_t GetMaxX()
{
	RequireGraphics();
	return static_cast<int16_t>(g.screen.width - 1);
}

// Halts outside graphics mode, as every drawing call does.
int16_t GetMaxY()
{
	RequireGraphics();
	return static_cast<int16_t>(g.screen.height - 1);
}

// Halts outside graphics mode, as every drawing call does.
uint16_t GetMaxColor()
{
	RequireGraphics();
	return static_cast<uint16_t>(g.screen.colours - 1);
}

// Kept as given; drawing takes it modulo the palette.
void SetColor(int16_t colour)
{
	GraphCall("SetColor", {{"color", colour}});
	g.colour = colour;
}

// Kept as given; Bar reads it.
void SetFillStyle(int16_t pattern, int16_t colour)
{
	GraphCall("SetFillStyle", {{"pattern", pattern}, {"color", colour}});
	g.fill_pattern = pattern;
	g.fill_colour = colour;
}

// The empty pattern fills with colour 0, the background.
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	GraphCall("Bar", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
	const uint8_t index = g.fill_pattern == EmptyFill ? 0 : PaletteIndex(g.screen, g.fill_colour);
	FillRect(g.screen, x1, y1, x2, y2, index);
	RunBackend().ScreenChanged();
}

// Drawn with Bresenham, clipped per pixel.
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
	GraphCall("Line", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}});
	DrawLine(g.screen, x1, y1, x2, y2, PaletteIndex(g.screen, g.colour));
	RunBackend().ScreenChanged();
}

// A bad font number sets the error and falls back to the default font; the size is clamped.
void SetTextStyle(int16_t font, int16_t direction, int16_t size)
{
	GraphCall("SetTextStyle", {{"font", font}, {"direction", direction}, {"size", size}});
	if (font < 0 || font > MaxFont) {
		g.result = GrError::InvalidFontNum;
		font = DefaultFont;
	}
	g.font = font;
	g.direction = direction;
	g.size = std::clamp<int16_t>(size, 1, 10);
}

// Out-of-range values are clamped to the nearest justification.
void SetTextJustify(int16_t horiz, int16_t vert)
{
	GraphCall("SetTextJustify", {{"horiz", horiz}, {"vert", vert}});
	g.horiz = std::clamp<int16_t>(horiz, LeftText, RightText);
	g.vert = std::clamp<int16_t>(vert, BottomText, TopText);
}

// The current position does not move.
void OutTextXY(int16_t x, int16_t y, std::string_view text)
{
	GraphCall("OutTextXY", {{"x", x}, {"y", y}, {"text", text}});
	DrawText(x, y, text);
	RunBackend().OnText(text);
}

// Only OutText uses the position.
void MoveTo(int16_t x, int16_t y)
{
	GraphCall("MoveTo", {{"x", x}, {"y", y}});
	g.cp_x = x;
	g.cp_y = y;
}

// Left-justified horizontal text moves the position past itself.
void OutText(std::string_view text)
{
	GraphCall("OutText", {{"x", g.cp_x}, {"y", g.cp_y}, {"text", text}});
	DrawText(g.cp_x, g.cp_y, text);
	RunBackend().OnText(text);
	if (g.horiz == LeftText && g.direction == HorizDir) {
		g.cp_x = static_cast<int16_t>(g.cp_x + StrokeTextWidth(CurrentFont(), CurrentScale(), g.size, text));
	}
}

// Measured in the current font, scale and size.
uint16_t TextWidth(std::string_view text)
{
	RequireGraphics();
	return StrokeTextWidth(CurrentFont(), CurrentScale(), g.size, text);
}

// The height of the capital M, whatever the text.
uint16_t TextHeight(std::string_view /*text*/)
{
	RequireGraphics();
	return StrokeTextHeight(CurrentFont(), CurrentScale(), g.size);
}

// Valid for the whole run, also outside graphics mode (it keeps the last page).
const IndexedScreen& GraphScreen()
{
	return CurrentGraph().screen;
}
