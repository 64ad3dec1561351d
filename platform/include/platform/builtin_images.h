// The nine images built into every program: five device drivers and four
// stroked fonts, with the names the programs show for them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class BuiltInItem : uint8_t { Cga, EgaVga, Herc, Att, Pc3270, Gothic, SansSerif, Small, Triplex };

constexpr int BuiltInItemCount = 9;

// The image of one item (a spoiled copy once SpoilBuiltInImage was called).
std::span<const uint8_t> BuiltInImage(BuiltInItem item);

// The item's name: "CGA", "EGA/VGA", "Herc", "AT&T", "PC 3270", "Gothic",
// "SansSerif", "Small" or "Triplex".
std::string_view BuiltInImageName(BuiltInItem item);

// The item with that name.
std::optional<BuiltInItem> BuiltInItemNamed(std::string_view name);

// The name of the built-in item whose image this is, or "" for none.
std::string_view NameOfImage(std::span<const uint8_t> image);

// Makes an item's image invalid, for testing the registration failures.
void SpoilBuiltInImage(BuiltInItem item);

// Undoes every SpoilBuiltInImage.
void RestoreBuiltInImages();
