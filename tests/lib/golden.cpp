/*
 * Compares a screen, converted to RGB, with a reference PNG, or rewrites that reference when the
 * environment asks for it. A failed comparison leaves the actual picture in a file beside the
 * reference, and a later match or update removes it. The pixel comparison also works on two
 * pictures already in memory.
 */
#include "tests/lib/golden.h"

#include <cstdlib>
#include <filesystem>

#include "platform/headless/png.h"

::testing::AssertionResult MatchesGolden(const IndexedScreen& screen, const std::string& name)
{
	const std::filesystem::path dir = LESSONS_GOLDEN_DIR;
	const std::filesystem::path reference = dir / (name + ".png");
	const std::filesystem::path actual_path = dir / (name + "-ACTUAL.png");
	const RgbPicture actual = ScreenToRgb(screen);
	const char* update = std::getenv("LESSONS_UPDATE_GOLDEN");
	// Only the exact value "1" updates; unset or any other value compares.
	if (update && std::string(update) == "1") {
		std::filesystem::create_directories(dir);
		if (!WritePng(actual, reference.string())) {
			return ::testing::AssertionFailure() << "cannot write " << reference;
		}
		std::filesystem::remove(actual_path);
		return ::testing::AssertionSuccess();
	}
	RgbPicture expected;
	if (!ReadPng(reference.string(), expected)) {
		WritePng(actual, actual_path.string());
		return ::testing::AssertionFailure() << "no reference " << reference << "; wrote " << actual_path
		                                     << " (LESSONS_UPDATE_GOLDEN=1 makes it the reference)";
	}
	return SamePicture(actual, expected, name, actual_path.string());
}

::testing::AssertionResult SamePicture(const RgbPicture& actual, const RgbPicture& expected, const std::string& name,
                                       const std::string& actual_path)
{
	const auto keep_actual = [&] {
		if (!actual_path.empty()) {
			WritePng(actual, actual_path);
		}
	};
	// The sizes must agree first, because the loop below indexes both pictures with one offset.
	if (expected.width != actual.width || expected.height != actual.height) {
		keep_actual();
		return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height
		                                     << ", reference " << expected.width << "x" << expected.height;
	}
	size_t differing = 0;
	size_t first = 0;
	for (size_t i = 0; i < actual.rgb.size(); i += 3) {
		if (actual.rgb[i] != expected.rgb[i] || actual.rgb[i + 1] != expected.rgb[i + 1] ||
		    actual.rgb[i + 2] != expected.rgb[i + 2]) {
			if (differing++ == 0) {
				// Three bytes make a pixel, so i = 1926 gives pixel 642, reported at width 640 as
				// (2, 1).
				first = i / 3;
			}
		}
	}
	if (differing == 0) {
		// An empty path means no file is written or removed; otherwise a match clears the picture
		// an earlier failure left.
		if (!actual_path.empty()) {
			std::filesystem::remove(actual_path);
		}
		return ::testing::AssertionSuccess();
	}
	keep_actual();
	return ::testing::AssertionFailure()
	       << name << ": " << differing << " pixels differ, the first at (" << first % static_cast<size_t>(actual.width)
	       << ", " << first / static_cast<size_t>(actual.width) << ")"
	       << (actual_path.empty() ? "" : "; wrote " + actual_path);
}
