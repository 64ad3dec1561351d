// The messages that the libraries below SDL write on standard error.
#pragma once

// Keeps the diagnostics of the sound library (ALSA: "ALSA lib ..." lines
// when there is no sound card) and of the Wayland client library
// ("XDG_RUNTIME_DIR is invalid or not set ..." when there is no display)
// off the console, which carries only the lesson's own lines. Only their
// messages are dropped: what the libraries do is unchanged, so sound still
// plays wherever there is a device. To be called before SDL starts video
// or audio.
void KeepLibraryMessagesOffTheConsole();
