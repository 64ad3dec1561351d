// The trace of platform calls: one JSON object a line, written only when a
// run asks for it (the replay tool's --trace).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string_view>

// One named field of a trace line: a number or a text.
struct TraceField {
	const char* name;
	bool is_text;
	int64_t number;
	std::string_view text;

	TraceField(const char* n, int64_t v) : name(n), is_text(false), number(v), text() {}
	TraceField(const char* n, std::string_view v) : name(n), is_text(true), number(0), text(v) {}
};

// The time each trace line carries, in hundredths since the run started.
using TraceClock = std::function<int64_t()>;

// Where trace lines go (null when tracing is off) and the time they carry.
void SetTraceOutput(std::FILE* out, TraceClock clock);

// True while a trace is being written.
bool Tracing();

// Writes one trace line: {"t":T,"op":OP,...fields}.
void TraceOp(const char* op, std::initializer_list<TraceField> fields = {});
