#!/usr/bin/env bash
# Runs the private PulseAudio server of the sound tests in the foreground:
# its only output a null sink named "speaker" (signed 16-bit mono at
# 44100 Hz) that never rewinds, its only way in the unix socket given,
# open to anyone who reaches it; its messages go to the log file given.
#   pulse_server.sh SOCKET LOG
# The runtime folders come from the environment (XDG_RUNTIME_DIR,
# PULSE_RUNTIME_PATH), as with_pulse.sh sets them.
exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
	-L "module-null-sink sink_name=speaker format=s16le rate=44100 channels=1 norewinds=1" \
	-L "module-native-protocol-unix socket=$1 auth-anonymous=1" >"$2" 2>&1
