#include "platform/builtin_images.h"

#include <array>
#include <vector>

#include "platform/drivers.h"
#include "platform/font_images.h"

namespace {

constexpr std::array<std::string_view, BuiltInItemCount> Names = {
        "CGA", "EGA/VGA", "Herc", "AT&T", "PC 3270", "Gothic", "SansSerif", "Small", "Triplex",
};

std::array<std::vector<uint8_t>, BuiltInItemCount> spoiled;

// The image as built, whether or not it was spoiled.
std::span<const uint8_t> GenuineImage(BuiltInItem item)
{
	switch (item) {
	case BuiltInItem::Cga: return DriverImage(DriverImageId::Cga);
	case BuiltInItem::EgaVga: return DriverImage(DriverImageId::EgaVga);
	case BuiltInItem::Herc: return DriverImage(DriverImageId::Herc);
	case BuiltInItem::Att: return DriverImage(DriverImageId::Att);
	case BuiltInItem::Pc3270: return DriverImage(DriverImageId::Pc3270);
	case BuiltInItem::Gothic: return FontFaceImage(FontFace::Gothic);
	case BuiltInItem::SansSerif: return FontFaceImage(FontFace::SansSerif);
	case BuiltInItem::Small: return FontFaceImage(FontFace::Small);
	case BuiltInItem::Triplex: return FontFaceImage(FontFace::Triplex);
	}
	return {};
}

}  // namespace

// A spoiled copy, while there is one, stands in for the genuine image.
std::span<const uint8_t> BuiltInImage(BuiltInItem item)
{
	const auto& copy = spoiled[static_cast<size_t>(item)];
	if (!copy.empty()) {
		return {copy.data(), copy.size()};
	}
	return GenuineImage(item);
}

// Names are in the order of BuiltInItem.
std::string_view BuiltInImageName(BuiltInItem item)
{
	return Names[static_cast<size_t>(item)];
}

// Exact names only, as the replay tool and the tests write them.
std::optional<BuiltInItem> BuiltInItemNamed(std::string_view name)
{
	for (size_t i = 0; i < Names.size(); ++i) {
		if (Names[i] == name) {
			return static_cast<BuiltInItem>(i);
		}
	}
	return std::nullopt;
}

// Compared by address: the trace names only images that are built in.
std::string_view NameOfImage(std::span<const uint8_t> image)
{
	for (size_t i = 0; i < Names.size(); ++i) {
		const auto item = static_cast<BuiltInItem>(i);
		if (image.data() == BuiltInImage(item).data() || image.data() == GenuineImage(item).data()) {
			return Names[i];
		}
	}
	return "";
}

// The copy differs in its first byte, so that registering it fails.
void SpoilBuiltInImage(BuiltInItem item)
{
	const auto genuine = GenuineImage(item);
	auto& copy = spoiled[static_cast<size_t>(item)];
	copy.assign(genuine.begin(), genuine.end());
	// A wrong signature: the image is no driver or font any more.
	copy[0] = static_cast<uint8_t>(copy[0] ^ 0xFF);
}

// Drops every spoiled copy.
void RestoreBuiltInImages()
{
	for (auto& copy : spoiled) {
		copy.clear();
	}
}
