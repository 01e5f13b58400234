#pragma once
// A WAV file written as it grows: 16-bit mono PCM, the sizes in its header
// filled in when it is closed. It grows in a fresh file beside its target and
// replaces the target only when it is closed whole (platform/output_files.h):
// a run that is cut off leaves the old file as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/output_files.h"

namespace vx {

class WavFile {
 public:
  // False, with the reason, when the file cannot be written there.
  bool open(const std::filesystem::path& path, int sampleRate, std::string& problem);
  bool isOpen() const { return file_.isOpen(); }
  // False once any of the file could not be written; problem() says why.
  bool append(std::span<const std::int16_t> samples);
  std::optional<std::string> problem() const;
  // Fills in the sizes, closes and puts the file in place; false, with the
  // reason, when any of the file could not be written (the target then keeps
  // what it held).
  bool close(std::string& problem);

 private:
  std::string header(std::uint32_t dataBytes) const;

  ReplacingFile file_;
  int sampleRate_ = 0;
  std::uint64_t samples_ = 0;
};

}  // namespace vx
