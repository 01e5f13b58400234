/*
 * Loads the whole file into memory, checks the fixed 44-byte header layout and decodes the samples
 * behind it, so a file with another chunk before its data is refused.
 */
#pragma once
// Reading back the WAV files the program writes (backends/common/wav_file.h):
// the samples of a 16-bit mono PCM file and its rate, or nothing with the
// reason.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vx {

struct WavSamples {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};

// On success problem keeps whatever text it held before.
inline std::optional<WavSamples> readWav(const std::filesystem::path& path, std::string& problem) {
  constexpr std::size_t kHeaderBytes = 44;
  // Low byte first whatever the host's order: bytes 0x34 0x12 give 0x1234.
  const auto get16 = [](const unsigned char* at) { return at[0] | (std::uint32_t{at[1]} << 8); };
  const auto get32 = [&](const unsigned char* at) { return get16(at) | (get16(at + 2) << 16); };
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // The size test must come first, as it keeps the header reads in bounds; a file that cannot be
  // opened yields no bytes and fails here too.
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) != 0 || get16(bytes.data() + 20) != 1 ||
      get16(bytes.data() + 22) != 1 || get16(bytes.data() + 34) != 16 ||
      std::memcmp(bytes.data() + 36, "data", 4) != 0) {
    problem = path.string() + " is not a 16-bit mono PCM WAV file";
    return std::nullopt;
  }
  const std::size_t dataBytes = get32(bytes.data() + 40);
  // The size test above keeps this subtraction from wrapping; bytes after the data are ignored.
  if (dataBytes > bytes.size() - kHeaderBytes) {
    problem = path.string() + " is shorter than its header says";
    return std::nullopt;
  }
  WavSamples wav;
  wav.sampleRate = static_cast<int>(get32(bytes.data() + 24));
  wav.samples.resize(dataBytes / 2);
  for (std::size_t i = 0; i < wav.samples.size(); ++i)
    wav.samples[i] = static_cast<std::int16_t>(get16(bytes.data() + kHeaderBytes + 2 * i));
  return wav;
}

}  // namespace vx
