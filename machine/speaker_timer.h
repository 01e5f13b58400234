#pragma once
// The speaker as the hardware drives it, and nothing about sound: timer
// channel 2 in square-wave mode, gated by bit 0 of port 61h, its output
// reaching the speaker through bit 1. Writes go in at their ticks; out come
// the ticks at which the speaker's level changes.
//
// How the timer behaves in square-wave mode:
//  - the output is high for the first half of the count and low for the
//    second (an odd count is one tick longer high than low);
//  - a new divisor takes effect at the next half-period, so reloading the
//    divisor that sounds changes nothing and no phase is reset;
//  - the gate rising starts the count again, the output high; the gate low
//    stops it, the output high;
//  - the speaker follows the output only while the data bit is set; off is a
//    low level.

#include <cstdint>

#include "machine/speaker_port.h"

namespace vx {

struct SpeakerEdge {
  std::int64_t tick = 0;
  bool high = false;  // the speaker's level from this tick on
  bool operator==(const SpeakerEdge&) const = default;
};

class SpeakerTimer {
 public:
  // The level changes up to and including `tick`, in order, into `edge`.
  template <class EdgeSink>
  void runUntil(std::int64_t tick, EdgeSink&& edge) {
    while (gate_ && nextToggle_ <= tick) {
      now_ = nextToggle_;
      out_ = !out_;
      count_ = reload_;
      nextToggle_ += halfPeriod(out_);
      if (data_) edge(SpeakerEdge{now_, out_});
    }
    if (tick > now_) now_ = tick;
  }

  // A write at its tick (an earlier tick than the last is taken as that one),
  // after the level changes that come before it.
  template <class EdgeSink>
  void write(const SpeakerEvent& event, EdgeSink&& edge) {
    runUntil(event.tick, edge);
    const bool before = level();
    apply(event);
    if (level() != before) edge(SpeakerEdge{now_, level()});
  }

  bool level() const { return out_ && data_; }
  std::int64_t now() const { return now_; }

 private:
  std::int64_t halfPeriod(bool high) const {
    const std::int64_t half = high ? (count_ + 1) / 2 : count_ / 2;
    return half > 0 ? half : 1;
  }
  void apply(const SpeakerEvent& event);

  std::int64_t now_ = 0;
  std::int64_t reload_ = 65536;  // the divisor last written; the next half-period's count
  std::int64_t count_ = 65536;   // the count of the half-period running
  std::int64_t nextToggle_ = 0;  // while the gate is high
  bool gate_ = false;
  bool data_ = false;
  bool out_ = true;
};

}  // namespace vx
