/*
 * Turns a run's state into one 64-bit hash and a string of digits, and gives the names that go
 * with the digits. describeRun sends the same fields in the same order to either sink: HashSink
 * makes a digit of each and chains it into the hash, NameSink keeps the names, so an index means
 * the same field in both. Display memory follows the fields, which is how digitName tells a band
 * from a field.
 */
#include "backends/headless/state_hash.h"

#include <cstring>

#include "machine/display_memory.h"
#include "platform/platform.h"

namespace vx {

namespace {

constexpr std::uint64_t kPrime = 1099511628211ull;
constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

// Higher bits are folded down before six are taken: under the multiplication in mix the low six
// bits depend only on the low six bits of the input bytes, so a change in a byte's top two bits
// would otherwise not show.
char digitOf(std::uint64_t hash) { return kDigits[(hash ^ (hash >> 29) ^ (hash >> 47)) & 63]; }

class HashSink final : public FieldSink {
 public:
  void integer(std::string_view name, std::int64_t value) override { add(name, 'i', &value, sizeof value); }
  void real(std::string_view name, float value) override { add(name, 'f', &value, sizeof value); }
  void text(std::string_view name, std::string_view bytes) override { add(name, 't', bytes.data(), bytes.size()); }

  // The whole hash takes in each field's own 64-bit hash, so the order of the calls counts. Values
  // go in as they lie in memory: 0.0f and -0.0f differ.
  void add(std::string_view name, char type, const void* value, std::size_t size) {
    std::uint64_t field = mix(14695981039346656037ull, name.data(), name.size());
    field = mix(field, &type, 1);
    field = mix(field, value, size);
    result.digits.push_back(digitOf(field));
    result.hash = mix(result.hash, &field, sizeof field);
  }

  StateHash result{14695981039346656037ull, {}};
};

class NameSink final : public FieldSink {
 public:
  void integer(std::string_view name, std::int64_t) override { names.emplace_back(name); }
  void real(std::string_view name, float) override { names.emplace_back(name); }
  void text(std::string_view name, std::string_view) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

// Without a state source the three fields of the run itself are still sent.
void describeRun(const Platform& platform, FieldSink& sink) {
  if (const StateSource* source = platform.stateSource()) source->describeState(sink);
  sink.integer("passes", platform.passesThisFlight());
  sink.integer("flights", platform.flightsBegun());
  sink.text("mode", platform.screen().mode() == ScreenMode::Graphics ? "graphics" : "text");
}

}  // namespace

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed) { return mix(seed, bytes.data(), bytes.size()); }

std::string hexHash(std::uint64_t hash) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  // Filled from the right, so leading zeros stay: 31 gives fourteen zeros and then 1f.
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kHex[hash & 15];
  return text;
}

StateHash hashState(const Platform& platform) {
  HashSink sink;
  describeRun(platform, sink);
  // Each band's hash is a chain of its own: the bands go side by side, a
  // byte of each in turn, so that their multiplications overlap.
  const DisplayMemory& memory = platform.screen().memory();
  std::uint64_t bands[kScreenBands];
  for (auto& band : bands) band = 14695981039346656037ull;
  for (int row = 0; row < kRowsPerBand; ++row) {
    const unsigned char* rows[kScreenBands];
    for (int band = 0; band < kScreenBands; ++band) rows[band] = &memory[displayOffset(0, band * kRowsPerBand + row)];
    for (int x = 0; x < kBytesPerRow; ++x)
      for (int band = 0; band < kScreenBands; ++band) bands[band] = (bands[band] ^ rows[band][x]) * kPrime;
  }
  for (const std::uint64_t band : bands) sink.add("display memory", 'd', &band, sizeof band);
  return sink.result;
}

std::vector<std::string> stateFieldNames(const Platform& platform) {
  NameSink sink;
  describeRun(platform, sink);
  return sink.names;
}

// Needs an index below fields.size() + kScreenBands: with 40 fields, 42 is band 2, rows 50-74.
std::string digitName(const std::vector<std::string>& fields, std::size_t index) {
  if (index < fields.size()) return fields[index];
  const auto band = static_cast<int>(index - fields.size());
  return "display memory at rows " + std::to_string(band * kRowsPerBand) + "-" +
         std::to_string((band + 1) * kRowsPerBand - 1);
}

}  // namespace vx
