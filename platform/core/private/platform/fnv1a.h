// The FNV-1a checksum (32 bits) that closes every built-in image; shared by
// tools/fontgen, which writes the font images, and the core, which checks
// them. Header only, so that the build-time tool needs no library.
#pragma once

#include <cstdint>
#include <span>

// The checksum of the bytes.
inline uint32_t Fnv1a(std::span<const uint8_t> bytes)
{
	uint32_t hash = 2166136261u;
	for (const uint8_t b : bytes) {
		hash ^= b;
		hash *= 16777619u;
	}
	return hash;
}
