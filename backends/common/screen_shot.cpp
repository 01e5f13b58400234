/*
 * Renders the screen once and writes it out in three forms, a picture, its text and its display
 * memory, going on to the next file when one fails.
 */
#include "backends/common/screen_shot.h"

#include <iostream>

#include "backends/common/png_writer.h"
#include "machine/screen_image.h"
#include "machine/screen_reading.h"
#include "platform/files.h"
#include "platform/output_files.h"
#include "platform/text_lines.h"

namespace vx {

bool writeScreenShot(const Screen& screen, const std::filesystem::path& outDirectory, const std::string& name) {
  ScreenImage image;
  renderScreen(screen, image);
  // Each of the three files is tried, and each that fails is told by its name.
  bool all = true;
  auto tell = [&](bool written, const std::string& problem) {
    all = all && written;
    if (!written)
      std::cerr << "voranex: " << printableMessage("the shot " + name + " could not be written: " + problem) << "\n";
  };
  std::string problem;
  // The lambda takes problem by reference, so it sees the reason this write has just stored,
  // whichever argument is evaluated first; it reads it only after a failure.
  tell(writePng(outDirectory / (name + ".png"), image, &problem, PixelShape::FourByThreeScreen), problem);
  tell(writeFileAtomically(outDirectory / (name + ".txt"), screenText(screen), &problem), problem);
  tell(writeFileAtomically(outDirectory / (name + ".bin"), screenPicture(screen), &problem), problem);
  return all;
}

}  // namespace vx
