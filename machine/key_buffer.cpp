/*
 * Keeps keys in a ring, read in typing order: new ones go in count_ places after head_, and both
 * ends wrap around.
 */
#include "machine/key_buffer.h"

namespace vx {

bool KeyBuffer::type(char character, std::uint32_t tag) {
  if (count_ == keys_.size()) return false;
  keys_[(head_ + count_) % keys_.size()] = BufferedKey{character, tag};
  ++count_;
  return true;
}

std::optional<BufferedKey> KeyBuffer::take() {
  if (count_ == 0) return std::nullopt;
  const BufferedKey key = keys_[head_];
  head_ = (head_ + 1) % keys_.size();
  --count_;
  return key;
}

}  // namespace vx
