/*
 * Turns the bytes of a map file into segments and a list of problems, and never stops the caller:
 * whatever is wrong ends up as text in the result. The size is checked first, then the count line
 * sets how many lines are asked for, and each of those yields either one segment or one problem.
 * Both lists therefore keep the order of the file. All numbers, the count included, go through the
 * same field reading and stay doubles until their range is known.
 */
#include "map/sector_file.h"

#include <array>
#include <cmath>
#include <optional>

#include "machine/number_text.h"
#include "platform/files.h"
#include "platform/text_lines.h"

namespace vx {

namespace {

constexpr int kFieldsPerSegment = 5;
constexpr std::array<const char*, kFieldsPerSegment> kFieldNames{"x1", "y1", "x2", "y2", "colour"};
// Kept as doubles so that a field is compared before it is narrowed; converting a double that does
// not fit 16 bits is undefined.
constexpr double kLowest16 = -32768.0, kHighest16 = 32767.0;

// The value of a field that is one decimal number (a sign, digits with or
// without a point, an exponent), blanks around it allowed; nothing otherwise.
std::optional<double> fieldNumber(std::string_view field) {
  std::string_view text = trimmed(field);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto value = wholeDecimal(text);
  if (!value) return std::nullopt;
  // Rounding comes before the callers' range tests, so 32767.4 passes as 32767 and a colour of 2.5
  // counts as 2.
  return roundHalfEven(*value);
}

// A field as the message quotes it: printable, and cut short, whatever the
// file holds.
constexpr std::size_t kFieldExcerpt = 24;
std::string quoted(std::string_view text) { return "\"" + printableExcerpt(text, kFieldExcerpt) + "\""; }

// One segment line; the segment, or why the line is skipped.
std::optional<SectorSegment> readSegment(std::string_view line, std::string& fault) {
  std::array<std::string_view, kFieldsPerSegment> fields;
  std::string_view rest = line;
  // Stops after four fields: "1,2,3,4,1,9" leaves "1,9" as the colour.
  for (std::size_t i = 0; i + 1 < kFieldsPerSegment; ++i) {
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos) {
      fault = "has fewer than four commas; the line is skipped";
      return std::nullopt;
    }
    fields[i] = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  fields[kFieldsPerSegment - 1] = rest;

  std::array<double, kFieldsPerSegment> values{};
  for (std::size_t i = 0; i < kFieldsPerSegment; ++i) {
    const auto value = fieldNumber(fields[i]);
    if (!value) {
      fault = std::string("its ") + kFieldNames[i] + " " + quoted(trimmed(fields[i])) +
              " is not a number; the line is skipped";
      return std::nullopt;
    }
    values[i] = *value;
  }
  // Runs only once all five fields are numbers, so an unreadable colour is reported ahead of a
  // coordinate out of range. One line gives one problem at most.
  for (std::size_t i = 0; i + 1 < kFieldsPerSegment; ++i) {
    if (values[i] < kLowest16 || values[i] > kHighest16) {
      fault = std::string("its ") + kFieldNames[i] + " " + quoted(trimmed(fields[i])) +
              " lies outside -32768..32767; the line is skipped";
      return std::nullopt;
    }
  }
  const double colour = values[kFieldsPerSegment - 1];
  if (colour != 0.0 && colour != 1.0 && colour != 2.0) {
    fault = "its colour " + quoted(trimmed(fields[kFieldsPerSegment - 1])) + " is not 0, 1 or 2; the line is skipped";
    return std::nullopt;
  }
  return SectorSegment{static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1]),
                       static_cast<std::int16_t>(values[2]), static_cast<std::int16_t>(values[3]),
                       static_cast<int>(colour)};
}

}  // namespace

SectorFileContents readSectorFile(std::string_view text) {
  SectorFileContents out;
  if (text.size() > kMaxSectorFileBytes) {
    out.problems.push_back({0, "is larger than " + std::to_string(kMaxSectorFileBytes) +
                                   " bytes, too large to be a map; it is not drawn"});
    return out;
  }
  TextReader reader = TextReader::fromBytes(text);
  const auto countLine = reader.readLine();
  if (!countLine) {
    out.problems.push_back({0, "is empty; no segment is drawn"});
    return out;
  }

  // Stays 0 when the line is no number, which keeps the loop below from running.
  double count = 0.0;
  if (const auto value = fieldNumber(*countLine)) {
    count = *value;
    if (count < 0.0) {
      out.problems.push_back({1, "the count " + quoted(trimmed(*countLine)) + " is negative; no segment is drawn"});
      count = 0.0;
    }
  } else {
    out.problems.push_back({1, "the count " + quoted(trimmed(*countLine)) + " is not a number; no segment is drawn"});
  }

  int lineNumber = 1;
  // A double counter needs no conversion of a huge count; the loop then ends when the lines run
  // out.
  for (double i = 1.0; i <= count; i += 1.0) {
    const auto line = reader.readLine();
    if (!line) {
      // Skipped lines count as present: with a count of 5 and three lines, lineNumber is 4 here
      // and the message says 3.
      out.problems.push_back({1, "the count " + quoted(trimmed(*countLine)) + " is more than the " +
                                     std::to_string(lineNumber - 1) + " segment lines present; those are drawn"});
      break;
    }
    ++lineNumber;
    std::string fault;
    if (auto segment = readSegment(*line, fault)) {
      out.segments.push_back(*segment);
    } else {
      out.problems.push_back({lineNumber, std::move(fault)});
    }
  }
  return out;
}

}  // namespace vx
