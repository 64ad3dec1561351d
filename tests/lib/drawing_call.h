// The one vocabulary of the tests for a drawing call, in a trace and in
// what a test expects: a DrawingCall (OutTextXY, Bar or Line with its
// fields), written out as a token ("text X Y TEXT", "bar X1 Y1 X2 Y2",
// "line X1 Y1 X2 Y2") in lists of tokens and in failure messages.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/lib/headless_run.h"

struct DrawingCall {
	std::string op;  // "OutTextXY", "Bar" or "Line"
	int64_t x1 = 0;  // OutTextXY: x
	int64_t y1 = 0;  // OutTextXY: y
	int64_t x2 = 0;
	int64_t y2 = 0;
	std::string text;  // OutTextXY only

	bool operator==(const DrawingCall&) const = default;
};

// OutTextXY(x, y, text).
inline DrawingCall TextCall(int64_t x, int64_t y, std::string_view text)
{
	return {"OutTextXY", x, y, 0, 0, std::string(text)};
}

// Bar(x1, y1, x2, y2).
inline DrawingCall BarCall(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
	return {"Bar", x1, y1, x2, y2, ""};
}

// Line(x1, y1, x2, y2).
inline DrawingCall LineCall(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
	return {"Line", x1, y1, x2, y2, ""};
}

// Whether a trace event is one of the drawing calls.
inline bool IsDrawingCall(const TraceEvent& e)
{
	return e.op == "OutTextXY" || e.op == "Bar" || e.op == "Line";
}

// The drawing call of a trace event (IsDrawingCall must hold).
inline DrawingCall DrawingCallOf(const TraceEvent& e)
{
	if (e.op == "OutTextXY") {
		return TextCall(e["x"], e["y"], e.Text("text"));
	}
	return {e.op, e["x1"], e["y1"], e["x2"], e["y2"], ""};
}

// The drawing calls among events, in order.
inline std::vector<DrawingCall> DrawingCalls(const std::vector<TraceEvent>& events)
{
	std::vector<DrawingCall> calls;
	for (const TraceEvent& e : events) {
		if (IsDrawingCall(e)) {
			calls.push_back(DrawingCallOf(e));
		}
	}
	return calls;
}

// The call as a token.
inline std::string Token(const DrawingCall& d)
{
	const auto n = [](int64_t v) { return std::to_string(v); };
	if (d.op == "OutTextXY") {
		return "text " + n(d.x1) + " " + n(d.y1) + " " + d.text;
	}
	const std::string name = d.op == "Bar" ? "bar" : d.op == "Line" ? "line" : d.op;
	return name + " " + n(d.x1) + " " + n(d.y1) + " " + n(d.x2) + " " + n(d.y2);
}

// Failure messages show a call as its token.
inline std::ostream& operator<<(std::ostream& out, const DrawingCall& d)
{
	return out << Token(d);
}
