/*
 * Writes the game's state as one JSON object to a file. stateDumpJson lets the platform's state
 * source describe its fields to a JsonSink, which puts each into the object, and then adds four
 * values of the run; writeStateDump stores the text under the output directory and reports a
 * failure.
 */
#include "backends/headless/state_dump.h"

#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/platform.h"
#include "platform/text_lines.h"

namespace vx {

namespace {
// Single-precision floats, so that they are written in their shortest form.
using DumpJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// JSON text must be UTF-8, and by default the library throws on bytes that are not. From 0x80 up a
// byte becomes two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

// Keeps only a reference, so the object must outlive the sink. A name given twice keeps its place
// and takes the later value.
class JsonSink : public FieldSink {
 public:
  explicit JsonSink(DumpJson& object) : object_(object) {}
  void integer(std::string_view name, std::int64_t value) override { object_[std::string(name)] = value; }
  void real(std::string_view name, float value) override { object_[std::string(name)] = value; }
  void text(std::string_view name, std::string_view bytes) override {
    object_[std::string(name)] = latin1ToUtf8(bytes);
  }

 private:
  DumpJson& object_;
};
}  // namespace

std::string stateDumpJson(const Platform& platform, const std::string& clock) {
  DumpJson object = DumpJson::object();
  JsonSink sink(object);
  // Without a state source the dump still holds the four values below.
  if (const StateSource* source = platform.stateSource()) source->describeState(sink);
  object["passes"] = platform.passesThisFlight();
  object["flights"] = platform.flightsBegun();
  object["mode"] = platform.screen().mode() == ScreenMode::Graphics ? "graphics" : "text";
  object["clock"] = clock;
  return object.dump(1) + "\n";
}

bool writeStateDump(const Platform& platform, const std::string& clock, const std::filesystem::path& outDirectory,
                    const std::string& name) {
  std::string problem;
  if (writeFileAtomically(outDirectory / (name + ".json"), stateDumpJson(platform, clock), &problem)) return true;
  std::cerr << "voranex: " << printableMessage("the dump " + name + " could not be written: " + problem) << "\n";
  return false;
}

}  // namespace vx
