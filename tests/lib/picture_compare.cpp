// picture-compare: the golden comparison for pictures taken outside this
// process (a browser's canvas against the headless backend's picture).
//
//   picture-compare ACTUAL.png REFERENCE.png [NAME]
//
// Exit status 0 when every pixel is the same, 1 when they differ (the
// message names how many and the first), 2 when a file cannot be read.
#include <iostream>
#include <string>

#include "tests/lib/golden.h"

// Compares the two pictures named on the command line.
int main(int argc, char** argv)
{
	if (argc < 3 || argc > 4) {
		std::cerr << "usage: picture-compare ACTUAL.png REFERENCE.png [NAME]\n";
		return 2;
	}
	RgbPicture actual;
	RgbPicture expected;
	if (!ReadPng(argv[1], actual) || !ReadPng(argv[2], expected)) {
		std::cerr << "picture-compare: cannot read " << argv[1] << " or " << argv[2] << "\n";
		return 2;
	}
	const std::string name = argc == 4 ? argv[3] : argv[1];
	// The actual picture is a file already: nothing more is written.
	const ::testing::AssertionResult same = SamePicture(actual, expected, name, "");
	if (!same) {
		std::cerr << same.message() << "\n";
		return 1;
	}
	return 0;
}
