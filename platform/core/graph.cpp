// The graphics library's registration and mode calls: RegisterBGIdriver,
// RegisterBGIfont, InitGraph, GraphResult, GraphErrorMsg, CloseGraph and
// the screen's size and colours.
#include "platform/graph.h"

#include <vector>

#include "platform/builtin_images.h"
#include "platform/drivers.h"
#include "platform/graph_state.h"
#include "platform/run_state.h"
#include "platform/stroke_font.h"
#include "platform/trace.h"

namespace {

GraphState& g = CurrentGraph();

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

} // namespace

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
	if (Tracing()) {
		TraceOp("RegisterBGIdriver", {{"name", NameOfImage(image)}, {"result", result}});
	}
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
	if (Tracing()) {
		TraceOp("RegisterBGIfont", {{"name", NameOfImage(image)}, {"result", result}});
	}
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
		ResizeScreen(g.screen, found->width, found->height, found->colours);
		if (!backend.EnterGraphics(g.screen)) {
			error = GrError::NotDetected;
		}
	}
	if (error != GrError::Ok) {
		g.result = error;
		SetGraphicsMode(false);
		driver = error;
		if (Tracing()) {
			TraceOp("InitGraph", {{"driver", driver}, {"mode", mode}, {"result", error}});
		}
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
	if (Tracing()) {
		TraceOp("InitGraph", {{"driver", driver},
		                      {"mode", mode},
		                      {"result", g.result},
		                      {"maxx", g.screen.width - 1},
		                      {"maxy", g.screen.height - 1},
		                      {"maxcolor", g.screen.colours - 1}});
	}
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
	if (Tracing()) {
		TraceOp("CloseGraph");
	}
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
