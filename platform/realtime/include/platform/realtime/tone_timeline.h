// The changes of tone a program makes, played by an audio device that asks
// for samples at its own pace: each change takes effect at its own sample,
// as long after the one before as the program made it later, so that a
// tone lasts its whole length however early, late or unevenly the device
// asks (a sound server starting a stream, a busy machine), and so does the
// silence between the tones of a cue. The first change after silence
// starts a run a lead after the start of the buffer being filled; the run
// ends once everything is played and the wave has been silent for half a
// second (longer than any gap inside a cue). A change that comes after its
// sample was filled is played at once, and the run's later changes as much
// later. A device that stopped asking for longer than any stall it can
// catch up on (the process or the sound server was stopped) has missed
// that time: the run drops it, so a tone that sounded across the stop
// plays at most the rest of its own length, not the length of the stop. A
// device that only runs a little slow keeps every change. Changes
// made long before the device could first play them (a sound server that
// stood still while the device was opened) are over, and only the tone
// they leave wanted plays, from then on.
// Free of any audio library and of any clock: the backend gives the times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/realtime/square_wave.h"

class ToneTimeline {
public:
	// `lead_samples`: how long after the start of the buffer being filled
	// a run's first change is played, at least the device's buffer, so
	// that the changes made while the device plays a buffer are known
	// before the callback fills their samples.
	explicit ToneTimeline(int lead_samples) : lead_samples_(lead_samples) {}

	// Notes a change to freq_hz (0: silence) made at `at_us` microseconds
	// of a steady clock. With too many waiting, the oldest is dropped.
	void Change(uint16_t freq_hz, uint64_t at_us);

	// Writes the next `count` samples of the device, which asked for them
	// at `now_us` of the same clock.
	void Fill(int16_t* out, int count, uint64_t now_us);

	// Drops the waiting changes and lets a sounding tone ramp down.
	void Silence();

	// For a device opened afresh: the run so far is over and the wave
	// silent; the changes that wait start the next run.
	void NewDevice();

	// True while a change waits, a tone is wanted or still ramps down.
	bool Sounding() const { return pending_count_ > 0 || wave_.Sounding(); }

	// True while a run plays or a change waits to start one: the device
	// is still needed.
	bool Busy() const { return in_run_ || pending_count_ > 0; }

	// The changes that can wait at once.
	static constexpr size_t MaxPending = 64;

	// The silence after which a run ends.
	static constexpr int64_t RunEndSilence = SpeakerSampleRate_hz / 2;

	// How long a device may take past the end of its last buffer to ask
	// for the next and still be catching up (a busy machine's late
	// wake-up); a longer time it stood still.
	static constexpr uint64_t MaxDeviceStall_us = 250000;

	// How long before a run's first buffer a change can have been made
	// and still be played: longer than a device takes to open, shorter
	// than a cue and the pause after it.
	static constexpr uint64_t MaxStartDelay_us = 2000000;

private:
	struct ToneChange {
		uint16_t freq_hz = 0;
		uint64_t at_us = 0;
	};

	// Drops the changes made more than MaxStartDelay_us before `now_us`;
	// a tone that the last of them left on, with no change after it,
	// starts again at `now_us`.
	void DropStaleChanges(uint64_t now_us);

	// Starts a run with the first waiting change, a lead into the buffer
	// the device asks for at `now_us`.
	void StartRun(uint64_t now_us);

	// Drops from the run the time the device stood still before asking at
	// `now_us`, when that is more than MaxDeviceStall_us.
	void DropMissedTime(uint64_t now_us);

	// The sample at which a waiting change is played.
	int64_t PositionOf(const ToneChange& change) const;

	int lead_samples_ = 0;
	std::array<ToneChange, MaxPending> pending_ = {};
	size_t pending_first_ = 0;
	size_t pending_count_ = 0;
	int64_t position_ = 0;       // samples written so far
	bool in_run_ = false;        // a run of changes is being played
	int64_t run_position_ = 0;   // the sample of the run's first change
	uint64_t run_us_ = 0;        // and when the program made it
	uint64_t last_fill_us_ = 0;  // when the device asked for its last buffer
	int last_fill_count_ = 0;    // and how many samples that was
	int64_t last_change_ = 0;    // the sample of the last change played
	SquareWave wave_;
};
