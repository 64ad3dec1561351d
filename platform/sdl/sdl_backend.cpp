// Placeholder: replaced by the real SDL backend.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <iostream>

SdlBackend::SdlBackend(SdlOptions options) : options_(std::move(options)) {}
SdlBackend::~SdlBackend() = default;
Adapter SdlBackend::DetectAdapter() { return Adapter::None; }
bool SdlBackend::EnterGraphics(const IndexedScreen&) { return false; }
void SdlBackend::LeaveGraphics() {}
void SdlBackend::ScreenChanged() {}
WaitResult SdlBackend::Wait(std::optional<uint64_t>) { return WaitResult::Exhausted; }
uint64_t SdlBackend::NowMs() { return SDL_GetTicks64(); }
TimeOfDay SdlBackend::ReadClock() { return {}; }
TimeOfDay SdlBackend::PeekClock() { return {}; }
void SdlBackend::SetTone(uint16_t) {}
void SdlBackend::ConsoleWriteLine(std::string_view text) { std::cerr << text << '\n'; }
bool SdlBackend::KeyboardWithoutGraphics() { return false; }
std::optional<std::string> SdlBackend::ConsoleReadLine() { return std::nullopt; }
void SdlBackend::Shutdown() {}
