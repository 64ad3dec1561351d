// Golden pictures: one compare helper for every picture test. A mismatch
// writes NAME-ACTUAL.png beside the reference tests/golden/NAME.png; with
// LESSONS_UPDATE_GOLDEN=1 in the environment the reference is (re)written.
// The same comparison serves pictures taken elsewhere (a browser's canvas
// against the headless backend's picture): SamePicture, and the
// picture-compare tool built on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/png.h"
#include "platform/screen.h"

// Compares the screen with the golden picture NAME.png.
::testing::AssertionResult MatchesGolden(const IndexedScreen& screen, const std::string& name);

// Compares two pictures pixel by pixel; on a difference (or another size)
// writes `actual` to `actual_path` unless that is empty.
::testing::AssertionResult SamePicture(const RgbPicture& actual, const RgbPicture& expected, const std::string& name,
                                       const std::string& actual_path);
