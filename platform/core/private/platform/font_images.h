// The stroked-font images compiled into every program (generated at build
// time from the Hershey fonts by tools/fontgen).
#pragma once

#include <cstdint>
#include <span>

// The four faces the images are made from.
enum class FontFace : uint8_t { Triplex, Small, SansSerif, Gothic };

// The built-in image of one face.
std::span<const uint8_t> FontFaceImage(FontFace face);
