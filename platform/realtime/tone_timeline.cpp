#include "platform/realtime/tone_timeline.h"

// Keeps the change for the device; a full queue loses its oldest.
void ToneTimeline::Change(uint16_t freq_hz, uint64_t at_us)
{
	if (pending_count_ == MaxPending) {
		pending_first_ = (pending_first_ + 1) % MaxPending;
		--pending_count_;
	}
	pending_[(pending_first_ + pending_count_) % MaxPending] = ToneChange{freq_hz, at_us};
	++pending_count_;
}

// What waits from before the device could play is over; the tone it
// leaves wanted, if nothing follows, sounds from now.
void ToneTimeline::DropStaleChanges(uint64_t now_us)
{
	bool dropped = false;
	uint16_t left_hz = 0;
	while (pending_count_ > 0 && now_us > pending_[pending_first_].at_us + MaxStartDelay_us) {
		left_hz = pending_[pending_first_].freq_hz;
		dropped = true;
		pending_first_ = (pending_first_ + 1) % MaxPending;
		--pending_count_;
	}
	if (dropped && pending_count_ == 0 && left_hz != 0) {
		Change(left_hz, now_us);
	}
}

// The run's first change is placed a lead after the buffer's start.
void ToneTimeline::StartRun(uint64_t now_us)
{
	in_run_ = true;
	run_position_ = position_ + lead_samples_;
	run_us_ = pending_[pending_first_].at_us;
	last_fill_us_ = now_us;
	last_fill_count_ = 0;
}

// The device asks for a buffer about when the one before has played. Much
// later, it stood still meanwhile, and the run's clock moves on by the
// time it missed, so that the changes made since play as soon as they
// would have without the stop.
void ToneTimeline::DropMissedTime(uint64_t now_us)
{
	const uint64_t due_us = last_fill_us_ + static_cast<uint64_t>(last_fill_count_) * 1000000u / SpeakerSampleRate_hz;
	if (now_us > due_us + MaxDeviceStall_us) {
		run_us_ += now_us - due_us;
	}
}

// A change is placed by its time since the run's first one (a clock that
// went back counts as no time).
int64_t ToneTimeline::PositionOf(const ToneChange& change) const
{
	const uint64_t since_us = change.at_us > run_us_ ? change.at_us - run_us_ : 0;
	return run_position_ + static_cast<int64_t>(since_us * SpeakerSampleRate_hz / 1000000u);
}

// Applies each change at its sample while the wave fills the buffer; at
// its end, with nothing left to play and the wave silent long enough, the
// run ends and the next change starts a new one.
void ToneTimeline::Fill(int16_t* out, int count, uint64_t now_us)
{
	if (in_run_) {
		DropMissedTime(now_us);
	} else if (pending_count_ > 0) {
		DropStaleChanges(now_us);
		if (pending_count_ > 0) {
			StartRun(now_us);
		}
	}
	const int64_t buffer_start = position_;
	int done = 0;
	while (done < count) {
		int next = count;  // the buffer's sample of the next change
		if (pending_count_ > 0) {
			const int64_t at = PositionOf(pending_[pending_first_]) - buffer_start;
			if (at <= done) {
				// A change that comes after its sample was filled (the
				// device ran more than the lead ahead) is played now, and
				// every later one as much later: only what sounded before
				// it is longer.
				run_position_ += done - at;
				wave_.target_hz = pending_[pending_first_].freq_hz;
				last_change_ = buffer_start + done;
				pending_first_ = (pending_first_ + 1) % MaxPending;
				--pending_count_;
				continue;
			}
			next = at < count ? static_cast<int>(at) : count;
		}
		wave_.Fill(out + done, next - done);
		done = next;
	}
	position_ = buffer_start + count;
	last_fill_us_ = now_us;
	last_fill_count_ = count;
	if (pending_count_ == 0 && !wave_.Sounding() && position_ - last_change_ >= RunEndSilence) {
		in_run_ = false;
	}
}

// Nothing waits any more; the wave ramps down from where it is.
void ToneTimeline::Silence()
{
	pending_count_ = 0;
	wave_.target_hz = 0;
}

// No run; a wave that starts from silence.
void ToneTimeline::NewDevice()
{
	in_run_ = false;
	wave_ = SquareWave{};
}
