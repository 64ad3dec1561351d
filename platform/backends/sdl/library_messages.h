// The messages that the libraries below SDL write on standard error.
#pragma once

// Keeps the diagnostics of the sound libraries (ALSA: "ALSA lib ..." lines
// when there is no sound card; PulseAudio's client library: "mmap()
// failed ..." under a low memory limit) and of the Wayland client library
// ("XDG_RUNTIME_DIR is invalid or not set ..." when there is no display)
// off the console, which carries only the lesson's own lines. ALSA's and
// Wayland's are dropped; PulseAudio's, which no handler can take, go to
// the system log (nowhere where there is none). What the libraries do is
// unchanged, so sound still plays wherever there is a device. To be
// called before SDL starts video or audio.
void KeepLibraryMessagesOffTheConsole();
