#include "framework/graphics_session.h"

#include <array>
#include <string>

#include "framework/test_access.h"
#include "platform/builtin_images.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/system.h"

namespace {

GraphicsSession session;

enum class ItemKind : uint8_t { DeviceDriver, StrokedFont };

struct Registration {
	BuiltInItem item;
	ItemKind kind;
};

// The items registered at start-up, in their order.
constexpr std::array<Registration, BuiltInItemCount> Registrations = {{
        {BuiltInItem::Cga, ItemKind::DeviceDriver},
        {BuiltInItem::EgaVga, ItemKind::DeviceDriver},
        {BuiltInItem::Herc, ItemKind::DeviceDriver},
        {BuiltInItem::Att, ItemKind::DeviceDriver},
        {BuiltInItem::Pc3270, ItemKind::DeviceDriver},
        {BuiltInItem::Gothic, ItemKind::StrokedFont},
        {BuiltInItem::SansSerif, ItemKind::StrokedFont},
        {BuiltInItem::Small, ItemKind::StrokedFont},
        {BuiltInItem::Triplex, ItemKind::StrokedFont},
}};

}  // namespace

// The one session of the run.
GraphicsSession& Session()
{
	return session;
}

// What every program does before its TitleScreen.
void StartUp()
{
	session = GraphicsSession{};
	for (const Registration& r : Registrations) {
		const auto image = BuiltInImage(r.item);
		const int16_t result = r.kind == ItemKind::DeviceDriver ? RegisterBGIdriver(image) : RegisterBGIfont(image);
		if (result < 0) {
			WriteLn(std::string(BuiltInImageName(r.item)) + ": " + GraphErrorMsg(GraphResult()));
			Halt(1);
		}
	}
	session.driver = Detect;
	InitGraph(session.driver, session.mode, "");
	session.error_code = GraphResult();
	if (session.error_code != GrError::Ok) {
		WriteLn("Graphics error: " + GraphErrorMsg(session.error_code));
		WriteLn("Program aborted...");
		ReadLn();
		Halt(1);
	}
}

// A fresh, blank screen for the next page.
void PageReset()
{
	CloseGraph();
	InitGraph(session.driver, session.mode, "");
}

// The one way a lesson program ends normally.
void EndOfRun()
{
	CloseGraph();
	Halt(0);
}
