// Golden pictures: one compare helper for every picture test. A mismatch
// writes NAME-ACTUAL.png beside the reference tests/golden/NAME.png; with
// LESSONS_UPDATE_GOLDEN=1 in the environment the reference is (re)written.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"

// Compares the screen with the golden picture NAME.png.
::testing::AssertionResult MatchesGolden(const IndexedScreen& screen, const std::string& name);
