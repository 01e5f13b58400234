#pragma once
// Test fixture for the cockpit instruments and the engine: a game on a blank
// graphics screen with its tables read and its digit paths set up, the gauge
// faces grabbed from that blank screen, and helpers that read back what was
// drawn. There is no cockpit picture; a test draws the few borders it needs.

#include <gtest/gtest.h>

#include "tests/support/digit_glyphs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/panel.h"
#include "game/transfers.h"
#include "instruments/digits.h"
#include "instruments/instrument_tables.h"
#include "machine/screen.h"
#include "platform/platform.h"
#include "tests/support/game_fixture.h"

namespace vx::test {

using vx::test::kDigitGlyphs;

class CockpitTest : public GameTest {
 protected:
  CockpitTest() {
    platform.setGraphicsMode();
    loadInstrumentTables(game);
    setUpDigitPaths(game);
    // Empty faces, so that putting one back erases the old needle.
    grabFace(panel::kAirspeedFace, game.blocks.airspeedFaceBlock);
    grabFace(panel::kClimbFace, game.blocks.climbFaceBlock);
    grabFace(panel::kHeadingFace, game.blocks.headingFaceBlock);
    grabFace(panel::kAltimeterFace, game.blocks.altimeterFaceBlock);
  }

  void grabFace(const panel::Box& face, PixelBlock& block) {
    platform.grabBlock(face.left, face.top, face.right, face.bottom, block);
  }

  // The glyph whose top-left pixel is (x, y), in the form of kGlyphs.
  std::array<std::string, 5> glyphAt(int x, int y) const {
    std::array<std::string, 5> rows;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c) rows[static_cast<std::size_t>(r)] += pixel(x + c, y + r) == 1 ? 'X' : '.';
    return rows;
  }

  // The digits of a readout whose first cell is at (x, y), cells 4 apart;
  // '?' for a cell that is no digit.
  std::string readoutAt(int x, int y, int digits) const {
    std::string text;
    for (int i = 0; i < digits; ++i) {
      const auto glyph = glyphAt(x + 4 * i, y);
      char found = '?';
      for (std::size_t d = 0; d < kDigitGlyphs.size(); ++d)
        if (std::equal(glyph.begin(), glyph.end(), kDigitGlyphs[d].begin())) found = static_cast<char>('0' + d);
      text += found;
    }
    return text;
  }

  // The digits of one of the panel's readouts.
  std::string readoutAt(const panel::Readout& readout, int digits) const {
    return readoutAt(readout.firstX, readout.firstY, digits);
  }

  // The number of pixels of a colour in a rectangle (corners included).
  int countColour(int x1, int y1, int x2, int y2, int colour) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) count += pixel(x, y) == colour ? 1 : 0;
    return count;
  }

  int countColour(const panel::Box& box, int colour) const {
    return countColour(box.left, box.top, box.right, box.bottom, colour);
  }

  // Whether the solid line (x1, y1)-(x2, y2) passes through pixel (x, y).
  static bool onLine(int x1, int y1, int x2, int y2, int x, int y) {
    Screen scratch;
    scratch.setGraphicsMode();
    scratch.drawLine(x1, y1, x2, y2, 3);
    return scratch.readPixel(x, y) == 3;
  }

  // The colour at the tip of row `row` of a needle table.
  template <std::size_t Rows>
  int tipColour(const SegmentTable<Rows>& table, int row) const {
    const auto r = static_cast<std::size_t>(row);
    return pixel(table.x2[r], table.y2[r]);
  }

  // True when the needle of row `oldRow` is gone where the needle of row
  // `newRow` does not cover it.
  template <std::size_t Rows>
  bool oldTipGone(const SegmentTable<Rows>& table, int oldRow, int newRow, int background = 0) const {
    const auto o = static_cast<std::size_t>(oldRow), n = static_cast<std::size_t>(newRow);
    if (onLine(table.x1[n], table.y1[n], table.x2[n], table.y2[n], table.x2[o], table.y2[o])) return true;
    return pixel(table.x2[o], table.y2[o]) == background;
  }

  // Runs an operation that may end the flight through the crash report; the
  // crash reason it set, or nothing when it returned.
  template <typename Operation>
  std::optional<int> crashOf(Operation&& operation) {
    try {
      operation();
    } catch (const CrashTransfer&) {
      return game.flight.crashReason;
    }
    return std::nullopt;
  }
};

}  // namespace vx::test
