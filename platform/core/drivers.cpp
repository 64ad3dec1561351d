#include "platform/drivers.h"

#include <array>

#include "platform/image_envelope.h"

namespace {

// Builds a driver image at start-up: "BGDV", version 1, the name (8 bytes,
// zero padded), the count of driver numbers served, then for each the
// driver number, its mode count and per mode: number, width, height and
// colours (u16 each); last, the FNV-1a checksum of everything before.
std::vector<uint8_t> BuildImage(const DriverInfo& info)
{
	std::vector<uint8_t> out = {'B', 'G', 'D', 'V', 1};
	for (size_t i = 0; i < 8; ++i) {
		out.push_back(i < info.name.size() ? static_cast<uint8_t>(info.name[i]) : 0);
	}
	const auto u16 = [&](int v) {
		out.push_back(static_cast<uint8_t>(v & 0xFF));
		out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
	};
	out.push_back(static_cast<uint8_t>(info.served.size()));
	for (const auto& served : info.served) {
		out.push_back(static_cast<uint8_t>(served.driver));
		out.push_back(static_cast<uint8_t>(served.modes.size()));
		for (const GraphicsMode& m : served.modes) {
			u16(m.number);
			u16(m.width);
			u16(m.height);
			u16(m.colours);
		}
	}
	SealImage(out);
	return out;
}

// The five driver images, built and sealed once, on first use.
const std::array<std::vector<uint8_t>, 5>& Images()
{
	using DN = DriverInfo::Served;
	static const std::array<std::vector<uint8_t>, 5> images = {
	        BuildImage({"CGA",
	                    {DN{DriverNumber::Cga,
	                        {{0, 320, 200, 4},
	                         {1, 320, 200, 4},
	                         {2, 320, 200, 4},
	                         {3, 320, 200, 4},
	                         {ModeNumber::CgaHi, 640, 200, 2}}}}}),
	        BuildImage({"EGAVGA",
	                    {DN{DriverNumber::Ega, {{0, 640, 200, 16}, {ModeNumber::EgaHi, 640, 350, 16}}},
	                     DN{DriverNumber::Vga, {{0, 640, 200, 16}, {1, 640, 350, 16}, {ModeNumber::VgaHi, 640, 480, 16}}}}}),
	        BuildImage({"HERC", {DN{DriverNumber::HercMono, {{ModeNumber::HercMonoHi, 720, 348, 2}}}}}),
	        BuildImage({"ATT",
	                    {DN{DriverNumber::Att400,
	                        {{0, 320, 200, 4},
	                         {1, 320, 200, 4},
	                         {2, 320, 200, 4},
	                         {3, 320, 200, 4},
	                         {4, 640, 200, 2},
	                         {ModeNumber::Att400Hi, 640, 400, 2}}}}}),
	        BuildImage({"PC3270", {DN{DriverNumber::Pc3270, {{ModeNumber::Pc3270Hi, 720, 350, 2}}}}}),
	};
	return images;
}

}  // namespace

// Images are in the order of DriverImageId.
std::span<const uint8_t> DriverImage(DriverImageId id)
{
	const auto& image = Images()[static_cast<size_t>(id)];
	return {image.data(), image.size()};
}

// Rejects an image whose envelope or mode table is broken, or that serves nothing.
bool ParseDriverImage(std::span<const uint8_t> image, DriverInfo& info)
{
	info = DriverInfo{};
	constexpr size_t header = 14;
	const size_t body = OpenImage(image, "BGDV", 1, header).size();
	if (body == 0) {
		return false;
	}
	const uint8_t* p = image.data();
	for (size_t i = 5; i < 13 && p[i] != 0; ++i) {
		info.name.push_back(static_cast<char>(p[i]));
	}
	size_t offset = header;
	for (uint8_t d = 0; d < p[13]; ++d) {
		if (offset + 2 > body) {
			return false;
		}
		DriverInfo::Served served;
		served.driver = p[offset];
		const uint8_t count = p[offset + 1];
		offset += 2;
		if (count == 0 || offset + size_t{8} * count > body) {
			return false;
		}
		for (uint8_t m = 0; m < count; ++m, offset += 8) {
			const GraphicsMode mode{static_cast<int16_t>(ReadU16(p + offset)),
			                        static_cast<int16_t>(ReadU16(p + offset + 2)),
			                        static_cast<int16_t>(ReadU16(p + offset + 4)), ReadU16(p + offset + 6)};
			if (mode.width <= 0 || mode.height <= 0 ||
			    (mode.colours != 2 && mode.colours != 4 && mode.colours != 16)) {
				return false;
			}
			served.modes.push_back(mode);
		}
		info.served.push_back(std::move(served));
	}
	return offset == body && !info.served.empty();
}

// The lower-case names the replay tool takes for --adapter.
std::optional<Adapter> AdapterNamed(std::string_view name)
{
	if (name == "vga") return Adapter::Vga;
	if (name == "ega") return Adapter::Ega;
	if (name == "cga") return Adapter::Cga;
	if (name == "herc") return Adapter::Herc;
	if (name == "att") return Adapter::Att400;
	if (name == "pc3270") return Adapter::Pc3270;
	if (name == "none") return Adapter::None;
	return std::nullopt;
}

// Hercules is served by its monochrome driver; no adapter gives 0.
int16_t DriverForAdapter(Adapter adapter)
{
	switch (adapter) {
	case Adapter::Cga: return DriverNumber::Cga;
	case Adapter::Ega: return DriverNumber::Ega;
	case Adapter::Vga: return DriverNumber::Vga;
	case Adapter::Herc: return DriverNumber::HercMono;
	case Adapter::Att400: return DriverNumber::Att400;
	case Adapter::Pc3270: return DriverNumber::Pc3270;
	case Adapter::None: break;
	}
	return 0;
}

// The file the library would have loaded ("EGAVGA.BGI"); "" for an unknown driver.
std::string DriverFileName(int16_t driver)
{
	for (const auto& image : Images()) {
		DriverInfo info;
		if (ParseDriverImage({image.data(), image.size()}, info)) {
			for (const auto& served : info.served) {
				if (served.driver == driver) {
					return info.name + ".BGI";
				}
			}
		}
	}
	return "";
}
