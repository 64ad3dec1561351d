// e2e-resets: long use in a real window, for the reliability test.
//
//   e2e-resets PAGES
//
// Starts up as a lesson does, then shows PAGES pages, each begun by the
// page reset (CloseGraph, InitGraph) like every lesson page: a line of
// text, a row of blocks and sticks, the page put on screen, a tone started
// and stopped, "page N" on standard output, then the prompt and a wait for
// Enter. Enter on the last page ends the run with 0.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "framework/figures.h"
#include "framework/graphics_session.h"
#include "framework/page_layout.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/run_end.h"
#include "platform/run_program.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// The sticks of the probe's rows: edge 3, pitch 10.
constexpr StickStyle ProbeSticks{3, 10};

// Draws page `number`, puts it on screen at once, beeps, says so, and
// ends it with the prompt and its wait for Enter.
void ShowPage(Backend& backend, int number)
{
	PageStart(static_cast<int16_t>(1 + number % 15));
	OutTextXY(Margin, Margin, "Page " + std::to_string(number));
	MeasureLineStep("Page", 11);
	const int16_t h = Cursor().h;
	const int16_t x = BlockRow(static_cast<int16_t>(number % 9 + 1), 15, 100, h);
	StickRow(static_cast<int16_t>(number % 10), x, 100, h, ProbeSticks);
	// Shown now, even when Enter is already waiting in the queue.
	if (backend.Wait(backend.NowMs()) == WaitResult::Quit) {
		EndRunByUser();
	}
	Sound(820);
	NoSound();
	std::cout << "page " << number << '\n' << std::flush;
	FooterPrompt(ContinuePrompt, PromptColour::KeepDrawingColour);
}

}  // namespace

// Shows the pages in a window on the SDL backend.
int main(int argc, char** argv)
{
	const int pages = argc == 2 ? std::atoi(argv[1]) : 0;
	if (pages < 1) {
		std::cerr << "usage: e2e-resets PAGES\n";
		return 2;
	}
	SdlBackend backend(SdlOptions{"Page Resets"});
	return RunProgram(backend, [&] {
		StartUp();
		for (int page = 1; page <= pages; ++page) {
			if (page > 1) {
				PageReset();
			}
			ShowPage(backend, page);
		}
		EndOfRun();
	});
}
