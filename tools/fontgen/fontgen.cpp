// Build-time tool: turns Hershey stroke fonts (.jhf) into the stroked-font
// images that are compiled into every program, as a C++ source file.
//
//   fontgen OUT.cpp NAME=NUMBER=FILE.jhf[=MAX_DESCENT] [...]
//
// MAX_DESCENT, in font units, makes the parts of the glyphs below the
// baseline shallower, all by the same factor, so that the deepest reaches
// that far below it; nothing above the baseline moves, and no width.
//
// Image layout (all little-endian; see platform/stroke_font.h):
//   "STKF", version 1, font number (u8), glyph count (u16), first character (u8),
//   cap top and baseline of "M" (s8 each), then per glyph: left, right (s8),
//   the number of points (u16) and the points as (x, y) s8 pairs, where
//   (-128, -128) lifts the pen; last, an FNV-1a checksum (u32) of all before.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fnv1a.h"

namespace {

struct Glyph {
	int left = 0;
	int right = 0;
	std::vector<std::pair<int, int>> points;  // (-128, -128) is pen up
};

constexpr int PenUp = -128;

// Reads every glyph of a .jhf file, joining continuation lines.
bool ReadJhf(const std::string& path, std::vector<Glyph>& glyphs)
{
	std::ifstream in(path);
	if (!in) {
		std::cerr << "fontgen: cannot read " << path << "\n";
		return false;
	}
	std::string line;
	while (std::getline(in, line)) {
		if (!line.empty() && line.back() == '\r') {
			line.pop_back();
		}
		if (line.size() < 8) {
			continue;
		}
		const int pairs = std::stoi(line.substr(5, 3));
		std::string data = line.substr(8);
		while (static_cast<int>(data.size()) < pairs * 2 && std::getline(in, line)) {
			if (!line.empty() && line.back() == '\r') {
				line.pop_back();
			}
			data += line;
		}
		if (static_cast<int>(data.size()) < pairs * 2) {
			std::cerr << "fontgen: short glyph in " << path << "\n";
			return false;
		}
		Glyph glyph;
		glyph.left = data[0] - 'R';
		glyph.right = data[1] - 'R';
		for (int i = 1; i < pairs; ++i) {
			const char cx = data[static_cast<size_t>(2 * i)];
			const char cy = data[static_cast<size_t>(2 * i + 1)];
			if (cx == ' ' && cy == 'R') {
				glyph.points.emplace_back(PenUp, PenUp);
			} else {
				glyph.points.emplace_back(cx - 'R', cy - 'R');
			}
		}
		// A drawn glyph without width (the triplex J in this data) would
		// overprint the next one: give it its extent and a small bearing.
		if (glyph.right <= glyph.left) {
			int min_x = 127;
			int max_x = -127;
			for (const auto& [x, y] : glyph.points) {
				if (x != PenUp) {
					min_x = std::min(min_x, x);
					max_x = std::max(max_x, x);
				}
			}
			if (min_x <= max_x) {
				glyph.left = min_x - 2;
				glyph.right = max_x + 2;
			}
		}
		glyphs.push_back(std::move(glyph));
	}
	return true;
}

// The cap top and the baseline of a font: the top and the bottom of its
// capital M ('M' is character 77).
std::pair<int, int> CapTopAndBaseline(const std::vector<Glyph>& glyphs)
{
	int top = 0;
	int base = 0;
	bool first = true;
	for (const auto& [x, y] : glyphs.at(77 - 32).points) {
		if (x == PenUp) {
			continue;
		}
		if (first || y < top) {
			top = y;
		}
		if (first || y > base) {
			base = y;
		}
		first = false;
	}
	return {top, base};
}

// Scales every point below the baseline toward it by one factor, so that
// the deepest descender of the font ends `max_descent` units below it.
// Descenders as deep as the Hershey data draws them (7 units, a third of
// the capital height) reach into the line below at a line step of the
// text height plus 5; scaled, each keeps its shape, only flatter.
void ShallowerDescenders(std::vector<Glyph>& glyphs, int max_descent)
{
	const int base = CapTopAndBaseline(glyphs).second;
	int deepest = 0;
	for (const Glyph& g : glyphs) {
		for (const auto& [x, y] : g.points) {
			if (x != PenUp) {
				deepest = std::max(deepest, y - base);
			}
		}
	}
	if (deepest <= max_descent) {
		return;
	}
	for (Glyph& g : glyphs) {
		for (auto& [x, y] : g.points) {
			if (x != PenUp && y > base) {
				// Rounded to the nearest unit, halves away from the baseline.
				y = base + ((y - base) * max_descent * 2 + deepest) / (deepest * 2);
			}
		}
	}
}

// Lays out one font image (see the layout at the top) and seals it with the checksum.
std::vector<uint8_t> BuildImage(const std::vector<Glyph>& glyphs, int font_number)
{
	std::vector<uint8_t> out = {'S', 'T', 'K', 'F', 1, static_cast<uint8_t>(font_number)};
	const auto u16 = [&](int v) {
		out.push_back(static_cast<uint8_t>(v & 0xFF));
		out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
	};
	const auto s8 = [&](int v) { out.push_back(static_cast<uint8_t>(static_cast<int8_t>(v))); };
	u16(static_cast<int>(glyphs.size()));
	out.push_back(32);
	const auto [top, base] = CapTopAndBaseline(glyphs);
	s8(top);
	s8(base);
	for (const Glyph& g : glyphs) {
		s8(g.left);
		s8(g.right);
		u16(static_cast<int>(g.points.size()));
		for (const auto& [x, y] : g.points) {
			s8(x);
			s8(y);
		}
	}
	const uint32_t sum = Fnv1a(out);
	for (int i = 0; i < 4; ++i) {
		out.push_back(static_cast<uint8_t>((sum >> (8 * i)) & 0xFF));
	}
	return out;
}

}  // namespace

// Writes the C++ source with one array per font and FontFaceImage.
int main(int argc, char** argv)
{
	if (argc < 3) {
		std::cerr << "usage: fontgen OUT.cpp NAME=NUMBER=FILE.jhf ...\n";
		return 2;
	}
	std::ostringstream src;
	src << "// Generated by tools/fontgen from the Hershey stroke fonts. Do not edit.\n"
	    << "#include \"platform/font_images.h\"\n\n";
	std::ostringstream table;
	for (int i = 2; i < argc; ++i) {
		const std::string arg = argv[i];
		const size_t eq = arg.find('=');
		if (eq == std::string::npos) {
			std::cerr << "fontgen: bad argument " << arg << "\n";
			return 2;
		}
		const std::string name = arg.substr(0, eq);
		const size_t eq2 = arg.find('=', eq + 1);
		if (eq2 == std::string::npos) {
			std::cerr << "fontgen: bad argument " << arg << "\n";
			return 2;
		}
		const int number = std::stoi(arg.substr(eq + 1, eq2 - eq - 1));
		std::string path = arg.substr(eq2 + 1);
		int max_descent = -1;
		if (const size_t eq3 = path.rfind('='); eq3 != std::string::npos) {
			max_descent = std::stoi(path.substr(eq3 + 1));
			path.resize(eq3);
		}
		std::vector<Glyph> glyphs;
		if (!ReadJhf(path, glyphs) || glyphs.size() < 96) {
			std::cerr << "fontgen: " << arg << " has too few glyphs\n";
			return 1;
		}
		glyphs.resize(96);
		if (max_descent >= 0) {
			ShallowerDescenders(glyphs, max_descent);
		}
		const std::vector<uint8_t> image = BuildImage(glyphs, number);
		src << "static const uint8_t k" << name << "Image[" << image.size() << "] = {";
		for (size_t b = 0; b < image.size(); ++b) {
			src << (b % 24 == 0 ? "\n\t" : " ") << static_cast<int>(image[b]) << ",";
		}
		src << "\n};\n\n";
		table << "\tcase FontFace::" << name << ": return {k" << name << "Image, sizeof(k" << name << "Image)};\n";
	}
	src << "std::span<const uint8_t> FontFaceImage(FontFace face)\n{\n\tswitch (face) {\n"
	    << table.str() << "\t}\n\treturn {};\n}\n";
	std::ofstream out(argv[1]);
	out << src.str();
	return out ? 0 : 1;
}
