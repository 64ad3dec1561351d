// lesson-replay: runs one of the five lesson programs on the headless
// backend with scripted keys, a virtual clock, an optional trace and
// pictures, and exits with the program's exit code.
//
//   lesson-replay PROGRAM [--keys TEXT] [--adapter NAME] [--seed N]
//                 [--clock HH:MM:SS.CC] [--trace FILE] [--shots DIR]
//                 [--bad-image NAME]
//   lesson-replay --measure FONT SIZE TEXT
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/replay/measure.h"
#include "lessons/catalogue.h"
#include "platform/builtin_images.h"
#include "platform/drivers.h"
#include "platform/headless/headless_backend.h"
#include "platform/run_program.h"
#include "platform/standard_streams.h"

namespace {

constexpr int UsageError = 2;

// Prints MESSAGE and the usage, with the catalogue's program names.
int Usage(const std::string& message)
{
	std::string names;
	for (const std::string& name : ProgramNames()) {
		names += names.empty() ? name : ", " + name;
	}
	std::cerr << "lesson-replay: " << message << "\n"
	          << "usage: lesson-replay PROGRAM [--keys TEXT] [--adapter NAME] [--seed N]\n"
	          << "                     [--clock HH:MM:SS.CC] [--trace FILE] [--shots DIR] [--bad-image NAME]\n"
	          << "       lesson-replay --measure FONT SIZE TEXT\n"
	          << "PROGRAM: " << names << "\n";
	return UsageError;
}

// Decimal digits only (no sign, no spaces), at most 4294967295.
bool ParseUnsigned(std::string_view text, uint32_t& value)
{
	if (text.empty() || text.size() > 10) {
		return false;
	}
	uint64_t v = 0;
	for (const char c : text) {
		if (c < '0' || c > '9') {
			return false;
		}
		v = v * 10 + static_cast<uint64_t>(c - '0');
	}
	if (v > 0xFFFFFFFFull) {
		return false;
	}
	value = static_cast<uint32_t>(v);
	return true;
}

// --measure FONT SIZE TEXT: prints the text's width and height in that font and size.
int RunMeasure(int argc, char** argv)
{
	if (argc != 5) {
		return Usage("--measure takes FONT SIZE TEXT");
	}
	uint32_t size = 0;
	if (!ParseUnsigned(argv[3], size) || size < 1 || size > 10) {
		return Usage("SIZE must be 1 to 10");
	}
	const std::optional<TextMetrics> m = MeasureText(argv[2], static_cast<int16_t>(size), argv[4]);
	if (!m) {
		return Usage(std::string("unknown font ") + argv[2]);
	}
	std::cout << m->width << ' ' << m->height << '\n';
	return 0;
}

}  // namespace

// Runs the program named on the headless backend with the options given, or measures a text.
int main(int argc, char** argv)
{
	OpenClosedStandardStreams();
	if (argc < 2) {
		return Usage("no program named");
	}
	if (std::string_view(argv[1]) == "--measure") {
		return RunMeasure(argc, argv);
	}
	const LessonProgram* program = FindProgram(argv[1]);
	if (!program) {
		return Usage(std::string("unknown program ") + argv[1]);
	}

	HeadlessOptions options;
	RunOptions run;
	std::string trace_path;
	std::optional<BuiltInItem> bad_image;
	for (int i = 2; i < argc; ++i) {
		const std::string_view opt = argv[i];
		if (i + 1 >= argc) {
			return Usage(std::string(opt) + " needs a value");
		}
		const std::string_view value = argv[++i];
		if (opt == "--keys") {
			std::string error;
			if (!ParseKeyScript(value, options.keys, error)) {
				return Usage("--keys: " + error);
			}
		} else if (opt == "--adapter") {
			const auto adapter = AdapterNamed(value);
			if (!adapter) {
				return Usage("unknown adapter " + std::string(value));
			}
			options.adapter = *adapter;
		} else if (opt == "--seed") {
			uint32_t seed = 0;
			if (!ParseUnsigned(value, seed)) {
				return Usage("--seed takes a whole number");
			}
			run.seed = seed;
		} else if (opt == "--clock") {
			if (!ParseClock(value, options.clock_start_cs)) {
				return Usage("--clock takes HH:MM:SS.CC");
			}
		} else if (opt == "--trace") {
			trace_path = value;
		} else if (opt == "--shots") {
			options.shots_dir = value;
		} else if (opt == "--bad-image") {
			bad_image = BuiltInItemNamed(value);
			if (!bad_image) {
				return Usage("unknown image " + std::string(value));
			}
		} else {
			return Usage("unknown option " + std::string(opt));
		}
	}

	if (!options.shots_dir.empty()) {
		std::error_code error;
		std::filesystem::create_directory(options.shots_dir, error);
		if (error) {
			std::cerr << "lesson-replay: cannot create " << options.shots_dir << ": " << error.message() << "\n";
			return UsageError;
		}
	}
	std::FILE* trace = nullptr;
	if (trace_path == "-") {
		trace = stdout;
	} else if (!trace_path.empty()) {
		trace = std::fopen(trace_path.c_str(), "wb");
		if (!trace) {
			std::cerr << "lesson-replay: cannot write " << trace_path << ": " << std::strerror(errno) << "\n";
			return UsageError;
		}
	}
	run.trace = trace;
	if (bad_image) {
		SpoilBuiltInImage(*bad_image);
	}

	HeadlessBackend backend(std::move(options));
	const auto lesson = [&] { RunLessonSequence(*program); };
	const int code = RunProgram(backend, lesson, run);
	if (trace && trace != stdout) {
		std::fclose(trace);
	}
	if (backend.ShotFailed()) {
		std::cerr << "lesson-replay: a picture could not be written\n";
	}
	return code;
}
