/*
 * Turns palette-indexed pixels into packed RGB bytes and carries such pictures to and from PNG
 * files in that same layout.
 */
#include "platform/headless/png.h"

#include <png.h>

#include <cstdio>

// Each index through the screen's palette.
RgbPicture ScreenToRgb(const IndexedScreen& screen)
{
	RgbPicture image;
	image.width = screen.width;
	image.height = screen.height;
	image.rgb.resize(screen.pixels.size() * 3);
	for (size_t i = 0; i < screen.pixels.size(); ++i) {
		// Only the low four bits pick the colour, so a pixel byte of 18 reads palette entry 2.
		const Rgb c = screen.palette[screen.pixels[i] & 15];
		image.rgb[3 * i] = c.r;
		image.rgb[3 * i + 1] = c.g;
		image.rgb[3 * i + 2] = c.b;
	}
	return image;
}

// Through libpng's simplified API, 8 bits a channel.
bool WritePng(const RgbPicture& image, const std::string& path)
{
	png_image png = {};
	png.version = PNG_IMAGE_VERSION;
	png.width = static_cast<png_uint_32>(image.width);
	png.height = static_cast<png_uint_32>(image.height);
	png.format = PNG_FORMAT_RGB;
	const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), image.width * 3, nullptr);
	png_image_free(&png);
	return ok != 0;
}

// Converted to RGB whatever the file's colour type.
bool ReadPng(const std::string& path, RgbPicture& image)
{
	png_image png = {};
	png.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&png, path.c_str())) {
		return false;
	}
	// Set after the header read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
	// which depends on it.
	png.format = PNG_FORMAT_RGB;
	image.width = static_cast<int>(png.width);
	image.height = static_cast<int>(png.height);
	// With no background given, libpng blends transparent pixels onto this buffer, so the zeros
	// make them black.
	image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
	const int ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr);
	png_image_free(&png);
	return ok != 0;
}
