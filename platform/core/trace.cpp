#include "platform/trace.h"

#include <string>
#include <utility>

namespace {
std::FILE* trace_out = nullptr;
TraceClock trace_clock;

// Appends the text as a JSON string: quoted, with escapes for quotes,
// backslashes and every byte outside printable ASCII.
void AppendJson(std::string& line, std::string_view text)
{
	static const char hex[] = "0123456789abcdef";
	line.push_back('"');
	for (const char ch : text) {
		const auto c = static_cast<uint8_t>(ch);
		switch (c) {
		case '"': line += "\\\""; break;
		case '\\': line += "\\\\"; break;
		case '\n': line += "\\n"; break;
		case '\r': line += "\\r"; break;
		case '\t': line += "\\t"; break;
		case '\b': line += "\\b"; break;
		case '\f': line += "\\f"; break;
		default:
			if (c < 0x20 || c > 0x7E) {
				line += "\\u00";
				line.push_back(hex[c >> 4]);
				line.push_back(hex[c & 0xF]);
			} else {
				line.push_back(static_cast<char>(c));
			}
		}
	}
	line.push_back('"');
}
}  // namespace

// Set by RunProgram for the run, cleared after it.
void SetTraceOutput(std::FILE* out, TraceClock clock)
{
	trace_out = out;
	trace_clock = std::move(clock);
}

// Callers test it before building a line's fields.
bool Tracing()
{
	return trace_out != nullptr;
}

// Builds the whole line first, so that it reaches the file in one write.
void TraceOp(const char* op, std::initializer_list<TraceField> fields)
{
	if (!trace_out) {
		return;
	}
	std::string line = "{\"t\":";
	line += std::to_string(trace_clock ? trace_clock() : 0);
	line += ",\"op\":";
	AppendJson(line, op);
	for (const TraceField& f : fields) {
		line += ",\"";
		line += f.name;
		line += "\":";
		if (f.is_text) {
			AppendJson(line, f.text);
		} else {
			line += std::to_string(f.number);
		}
	}
	line += "}\n";
	std::fputs(line.c_str(), trace_out);
}
