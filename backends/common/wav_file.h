#pragma once
// A WAV file written as it grows: 16-bit mono PCM, the sizes in its header
// filled in when it is closed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vx {

class WavFile {
 public:
  // False, with the reason, when the file cannot be created.
  bool open(const std::filesystem::path& path, int sampleRate, std::string& problem);
  bool isOpen() const { return file_.is_open(); }
  void append(std::span<const std::int16_t> samples);
  // Fills in the sizes and closes; false, with the reason, when any of the
  // file could not be written.
  bool close(std::string& problem);

 private:
  void writeHeader(std::uint32_t dataBytes);

  std::filesystem::path path_;
  std::ofstream file_;
  int sampleRate_ = 0;
  std::uint64_t samples_ = 0;
};

// The samples of a 16-bit mono PCM WAV file and its rate, or nothing with the
// reason (for tests and tools).
struct WavSamples {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};
std::optional<WavSamples> readWav(const std::filesystem::path& path, std::string& problem);

}  // namespace vx
