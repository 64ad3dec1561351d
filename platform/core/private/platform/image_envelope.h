// The envelope every built-in image shares (an image is the bytes of a
// driver or font file, as a program registers it): a four-letter
// signature, a version byte, the body, and an FNV-1a checksum
// (platform/fnv1a.h) of everything before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Appends the checksum that closes an image.
void SealImage(std::vector<uint8_t>& image);

// The image without its checksum when the signature, version, minimum size
// and checksum are right; an empty span otherwise.
std::span<const uint8_t> OpenImage(std::span<const uint8_t> image, std::string_view signature, uint8_t version, size_t min_size);

// The little-endian 16-bit number at `p`, inside an opened image.
inline uint16_t ReadU16(const uint8_t* p)
{
	return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
