#include "hosts/replay/measure.h"

#include "framework/graphics_session.h"
#include "platform/graph.h"
#include "platform/headless/headless_backend.h"
#include "platform/run_program.h"

// Fonts by the names the command line takes; measured in a headless run of its own.
std::optional<TextMetrics> MeasureText(std::string_view font, int16_t size, std::string_view text)
{
	int16_t number = -1;
	if (font == "Default") number = DefaultFont;
	if (font == "Triplex") number = TriplexFont;
	if (font == "Small") number = SmallFont;
	if (font == "SansSerif") number = SansSerifFont;
	if (font == "Gothic") number = GothicFont;
	if (number < 0) {
		return std::nullopt;
	}
	// Measured as a program would: after start-up, in the style set.
	TextMetrics m;
	HeadlessOptions options;
	options.echo_console = false;
	HeadlessBackend backend(std::move(options));
	RunProgram(backend, [&] {
		StartUp();
		SetTextStyle(number, HorizDir, size);
		m.width = TextWidth(text);
		m.height = TextHeight(text);
	});
	return m;
}
