#pragma once
// How the game shows its state to a scripted run's dumps without knowing the
// dump format: it names each scalar variable to a sink.

#include <cstdint>
#include <string_view>

namespace vx {

class FieldSink {
 public:
  virtual ~FieldSink() = default;
  virtual void integer(std::string_view name, std::int64_t value) = 0;
  virtual void real(std::string_view name, float value) = 0;
  virtual void text(std::string_view name, std::string_view bytes) = 0;
};

class StateSource {
 public:
  virtual ~StateSource() = default;
  virtual void describeState(FieldSink& sink) const = 0;
};

}  // namespace vx
