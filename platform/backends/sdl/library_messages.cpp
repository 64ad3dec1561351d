#include "library_messages.h"

#include <cstdarg>

#if defined(LESSONS_SDL_ALSA)
#include <alsa/asoundlib.h>
#endif
#if defined(LESSONS_SDL_WAYLAND)
#include <wayland-client-core.h>
#endif

namespace {

#if defined(LESSONS_SDL_ALSA)
// Takes one ALSA diagnostic and drops it.
void DropAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*fmt*/, ...) {}
#endif

#if defined(LESSONS_SDL_WAYLAND)
// Takes one Wayland client diagnostic and drops it.
void DropWaylandMessage(const char* /*fmt*/, va_list /*args*/) {}
#endif

} // namespace

void KeepLibraryMessagesOffTheConsole()
{
#if defined(LESSONS_SDL_ALSA)
	snd_lib_error_set_handler(DropAlsaMessage);
#endif
#if defined(LESSONS_SDL_WAYLAND)
	wl_log_set_handler_client(DropWaylandMessage);
#endif
}
