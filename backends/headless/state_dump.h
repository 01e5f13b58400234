#pragma once
// Dumps of a scripted run: one flat JSON object with every scalar variable the
// game names, then `passes` (pass ends in this flight), `flights` (flights
// begun), `mode` ("graphics" or "text") and `clock` (hh:mm:ss.mmm). Texts map
// each byte to the character of the same number (U+0000..U+00FF); floats are
// written as the shortest decimal that reads back as the same single value.

#include <filesystem>
#include <string>

namespace vx {

class Platform;

std::string stateDumpJson(const Platform& platform, const std::string& clock);
// Told on the standard error when it cannot be written; false then.
bool writeStateDump(const Platform& platform, const std::string& clock, const std::filesystem::path& outDirectory,
                    const std::string& name);

}  // namespace vx
