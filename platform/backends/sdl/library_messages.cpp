#include "library_messages.h"

#include <cstdarg>
#include <cstdlib>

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

}  // namespace

void KeepLibraryMessagesOffTheConsole()
{
#if !defined(_WIN32)
	// PulseAudio's client library has no handler to set: the environment
	// sends its messages (such as "mmap() failed" when its shared memory
	// cannot be had) to the system log, unless the user chose a place.
	if (!std::getenv("PULSE_LOG_SYSLOG") && !std::getenv("PULSE_LOG_JOURNAL")) {
		setenv("PULSE_LOG_SYSLOG", "1", 0);
	}
#endif
#if defined(LESSONS_SDL_ALSA)
	snd_lib_error_set_handler(DropAlsaMessage);
#endif
#if defined(LESSONS_SDL_WAYLAND)
	wl_log_set_handler_client(DropWaylandMessage);
#endif
}
