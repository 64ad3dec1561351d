#include "platform/image_envelope.h"

#include "platform/fnv1a.h"

// The checksum goes last, little-endian.
void SealImage(std::vector<uint8_t>& image)
{
	const uint32_t sum = Fnv1a(image);
	for (int i = 0; i < 4; ++i) {
		image.push_back(static_cast<uint8_t>((sum >> (8 * i)) & 0xFF));
	}
}

// Checks the size first, so that a short image is never read past its end.
std::span<const uint8_t> OpenImage(std::span<const uint8_t> image, std::string_view signature, uint8_t version, size_t min_size)
{
	if (image.size() < min_size + 4 || image.size() < signature.size() + 5) {
		return {};
	}
	for (size_t i = 0; i < signature.size(); ++i) {
		if (image[i] != static_cast<uint8_t>(signature[i])) {
			return {};
		}
	}
	if (image[signature.size()] != version) {
		return {};
	}
	const size_t body = image.size() - 4;
	const uint32_t stored = static_cast<uint32_t>(image[body]) | (static_cast<uint32_t>(image[body + 1]) << 8) |
	                        (static_cast<uint32_t>(image[body + 2]) << 16) | (static_cast<uint32_t>(image[body + 3]) << 24);
	if (Fnv1a(image.first(body)) != stored) {
		return {};
	}
	return image.first(body);
}
