#include "backends/common/png_writer.h"

#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include <png.h>

namespace vx {

bool writePng(const std::filesystem::path& path, const ScreenImage& image, std::string* problem, PixelShape shape) {
  auto fail = [&](const std::string& why) {
    if (problem != nullptr) *problem = path.string() + ": " + why;
    return false;
  };
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return fail("cannot be created");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return fail("no memory for the PNG writer");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return fail("no memory for the PNG writer");
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.rgb.data() + static_cast<std::size_t>(y * image.width * 3));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail("could not be written");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (shape == PixelShape::FourByThreeScreen && image.width > 0 && image.height > 0) {
    // Pixels a unit across and down: a pixel's width to its height is
    // (4 / width) : (3 / height), so 3 x width across to 4 x height down.
    const int across = 3 * image.width, down = 4 * image.height, common = std::gcd(across, down);
    png_set_pHYs(png, info, static_cast<png_uint_32>(across / common), static_cast<png_uint_32>(down / common),
                 PNG_RESOLUTION_UNKNOWN);
  }
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace vx
