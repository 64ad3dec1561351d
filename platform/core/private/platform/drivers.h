// The five built-in device-driver images and the mode tables they carry.
// An image is bytes like a driver file's: it is validated when registered.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

// Driver numbers, as the graphics library numbers its adapters.
namespace DriverNumber {
constexpr int16_t Detect = 0;
constexpr int16_t Cga = 1;
constexpr int16_t Ega = 3;
constexpr int16_t HercMono = 7;
constexpr int16_t Att400 = 8;
constexpr int16_t Vga = 9;
constexpr int16_t Pc3270 = 10;
}  // namespace DriverNumber

// The highest-resolution mode of each driver.
namespace ModeNumber {
constexpr int16_t CgaHi = 4;
constexpr int16_t EgaHi = 1;
constexpr int16_t VgaHi = 2;
constexpr int16_t HercMonoHi = 0;
constexpr int16_t Att400Hi = 5;
constexpr int16_t Pc3270Hi = 0;
}  // namespace ModeNumber

// Which built-in driver image.
enum class DriverImageId : uint8_t { Cga, EgaVga, Herc, Att, Pc3270 };

struct GraphicsMode {
	int16_t number = 0;
	int16_t width = 0;
	int16_t height = 0;
	uint16_t colours = 0;
};

// A validated driver image: its file name and the modes of each driver
// number it serves, lowest resolution first.
struct DriverInfo {
	std::string name;  // as in its file name, without ".BGI"
	struct Served {
		int16_t driver = 0;
		std::vector<GraphicsMode> modes;
	};
	std::vector<Served> served;
};

// The built-in image of one driver.
std::span<const uint8_t> DriverImage(DriverImageId id);

// Checks a driver image and reads its tables; false when it is not valid.
bool ParseDriverImage(std::span<const uint8_t> image, DriverInfo& info);

// The adapter with a name as the tools spell it (vga, ega, cga, herc, att,
// pc3270, none), or nullopt.
std::optional<Adapter> AdapterNamed(std::string_view name);

// The driver number that serves a detected adapter.
int16_t DriverForAdapter(Adapter adapter);

// The file name of the driver image that serves a driver number.
std::string DriverFileName(int16_t driver);
