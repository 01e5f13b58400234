#pragma once
// The type-ahead buffer of the period keyboard: it holds 15 keys; a key typed
// while it is full is dropped. Each key carries a tag from whoever typed it, so
// a scripted run can tell when the program has read the keys it typed.

#include <array>
#include <cstdint>
#include <optional>

namespace vx {

inline constexpr std::size_t kTypeAheadKeys = 15;

struct BufferedKey {
  char character = 0;
  std::uint32_t tag = 0;
};

class KeyBuffer {
 public:
  // False when the buffer is full and the key is dropped.
  bool type(char character, std::uint32_t tag = 0);
  std::optional<BufferedKey> take();
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void clear() { head_ = count_ = 0; }

 private:
  std::array<BufferedKey, kTypeAheadKeys> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace vx
