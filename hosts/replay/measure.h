// Measuring text in a font outside any program run (--measure).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct TextMetrics {
	uint16_t width = 0;
	uint16_t height = 0;
};

// TextWidth and TextHeight of the text in a font named Triplex, Small,
// SansSerif, Gothic or Default, horizontal; nullopt for an unknown font.
std::optional<TextMetrics> MeasureText(std::string_view font, int16_t size, std::string_view text);
