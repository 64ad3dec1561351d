// The envelope every built-in image shares: a four-letter signature, a
// version byte, the body, and an FNV-1a checksum of everything before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The FNV-1a checksum of the bytes.
uint32_t ImageChecksum(std::span<const uint8_t> bytes);

// Appends the checksum that closes an image.
void SealImage(std::vector<uint8_t>& image);

// The image without its checksum when the signature, version, minimum size
// and checksum are right; an empty span otherwise.
std::span<const uint8_t> OpenImage(std::span<const uint8_t> image, std::string_view signature, uint8_t version,
                                   size_t min_size);
