/*
 * Streams 16-bit samples to disk behind a 44-byte header that is written twice. open() puts down a
 * header with a data size of zero so that the samples land right after it; close() writes it again
 * at offset 0 with the size worked out from samples_, and then commits. open() has to come first,
 * since it sets the sample rate both headers carry and starts the count anew.
 */
#include "backends/common/wav_file.h"

#include <array>
#include <cstring>
#include <string_view>

namespace vx {

namespace {
constexpr std::uint32_t kHeaderBytes = 44;

// Low byte first whatever the host's byte order: 48000 (0xBB80) is stored as 80 BB.
void put16(char* at, std::uint32_t value) {
  at[0] = static_cast<char>(value & 0xFF);
  at[1] = static_cast<char>((value >> 8) & 0xFF);
}
void put32(char* at, std::uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}
}  // namespace

bool WavFile::open(const std::filesystem::path& path, int sampleRate, std::string& problem) {
  sampleRate_ = sampleRate;
  samples_ = 0;
  std::string why;
  if (!file_.open(path, &why)) {
    problem = "the sound file " + why;
    return false;
  }
  file_.append(header(0));
  return true;
}

std::string WavFile::header(std::uint32_t dataBytes) const {
  std::string header(kHeaderBytes, '\0');
  std::memcpy(header.data(), "RIFF", 4);
  // This size leaves out its own 8 leading bytes: 10 samples are 20 bytes of data and give 56.
  put32(header.data() + 4, 36 + dataBytes);
  std::memcpy(header.data() + 8, "WAVEfmt ", 8);
  put32(header.data() + 16, 16);  // the format chunk's size
  put16(header.data() + 20, 1);   // PCM
  put16(header.data() + 22, 1);   // mono
  put32(header.data() + 24, static_cast<std::uint32_t>(sampleRate_));
  put32(header.data() + 28, static_cast<std::uint32_t>(sampleRate_) * 2);
  put16(header.data() + 32, 2);   // bytes a frame
  put16(header.data() + 34, 16);  // bits a sample
  std::memcpy(header.data() + 36, "data", 4);
  put32(header.data() + 40, dataBytes);
  return header;
}

bool WavFile::append(std::span<const std::int16_t> samples) {
  std::array<char, 2 * 1024> bytes{};
  while (!samples.empty()) {
    const std::size_t count = std::min(samples.size(), bytes.size() / 2);
    for (std::size_t i = 0; i < count; ++i) put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(samples[i]));
    if (!file_.append(std::string_view(bytes.data(), 2 * count))) return false;
    // Counted only once the block has been accepted, so that a refused block does not enter the
    // size close() writes.
    samples_ += count;
    samples = samples.subspan(count);
  }
  return true;
}

std::optional<std::string> WavFile::problem() const {
  const auto why = file_.problem();
  if (!why) return std::nullopt;
  return "the sound file " + *why;
}

bool WavFile::close(std::string& problem) {
  if (!file_.isOpen()) return true;
  // A file too long for the header's sizes keeps the largest they can say.
  const std::uint64_t bytes = std::min<std::uint64_t>(samples_ * 2, 0xFFFFFFFFu - 36);
  file_.writeAt(0, header(static_cast<std::uint32_t>(bytes)));
  std::string why;
  if (!file_.commit(&why)) {
    problem = "the sound file " + why;
    return false;
  }
  return true;
}

}  // namespace vx
