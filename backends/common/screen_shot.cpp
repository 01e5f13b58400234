#include "backends/common/screen_shot.h"

#include <iostream>

#include "backends/common/png_writer.h"
#include "machine/screen_image.h"
#include "machine/screen_reading.h"
#include "platform/files.h"

namespace vx {

void writeScreenShot(const Screen& screen, const std::filesystem::path& outDirectory, const std::string& name) {
  std::string problem;
  ScreenImage image;
  renderScreen(screen, image);
  bool ok = writePng(outDirectory / (name + ".png"), image, &problem, PixelShape::FourByThreeScreen);
  ok = ok && writeFileAtomically(outDirectory / (name + ".txt"), screenText(screen), &problem);
  ok = ok && writeFileAtomically(outDirectory / (name + ".bin"), screenPicture(screen), &problem);
  if (!ok) std::cerr << "voranex: the shot " << name << " could not be written: " << problem << "\n";
}

}  // namespace vx
