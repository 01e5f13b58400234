#pragma once
// The period generator: a 24-bit linear congruential sequence. Seeding replaces
// the top 16 bits of the state and keeps its low byte.

#include <cstdint>

namespace vx {

class RandomSource {
 public:
  void seed(std::int16_t value) {
    state_ = ((static_cast<std::uint32_t>(static_cast<std::uint16_t>(value)) << 8) | (state_ & 0xFFu)) & kMask;
  }
  // A uniform number in [0, 1).
  float next() {
    state_ = (state_ * 214013u + 2531011u) & kMask;
    return static_cast<float>(state_) / static_cast<float>(kMask + 1u);
  }
  std::uint32_t state() const { return state_; }

 private:
  static constexpr std::uint32_t kMask = 0xFFFFFFu;
  std::uint32_t state_ = 0x500000u;
};

}  // namespace vx
