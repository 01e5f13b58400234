/*
 * Encodes an RGB picture as a PNG in memory with libpng, and writes the finished bytes to a file.
 * encodePng owns the libpng structures and the row pointers, encodeRows makes the calls that may
 * jump out on an error, and writePng goes to the disk only after encoding succeeded.
 */
#include "backends/common/png_writer.h"

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <png.h>

#include "platform/output_files.h"

namespace vx {

namespace {

// The io pointer is the string that encodeRows gave to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

// The PNG's bytes into `bytes`; false when libpng gives up. Alone in its
// function, so that nothing lives across its setjmp.
bool encodeRows(png_structp png, png_infop info, png_bytepp rows, const ScreenImage& image, PixelShape shape,
                std::string* bytes) {
  // A libpng error jumps back here with a nonzero value. The rows and the string belong to the
  // caller, so the jump skips no destructor of theirs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, bytes, &appendBytes, &flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (shape == PixelShape::FourByThreeScreen && image.width > 0 && image.height > 0) {
    // Pixels a unit across and down: a pixel's width to its height is
    // (4 / width) : (3 / height), so 3 x width across to 4 x height down.
    const int across = 3 * image.width, down = 4 * image.height, common = std::gcd(across, down);
    // For 320 x 200 this is 960 to 800, divided by 160: 6 to 5. The unit is unknown, so the
    // numbers give only a ratio.
    png_set_pHYs(png, info, static_cast<png_uint_32>(across / common), static_cast<png_uint_32>(down / common),
                 PNG_RESOLUTION_UNKNOWN);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> encodePng(const ScreenImage& image, PixelShape shape) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  // The rows point into the image itself, so no pixels are copied here; libpng's row type is
  // non-const, hence the cast.
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.rgb.data() + static_cast<std::size_t>(y * image.width * 3));
  std::string bytes;
  const bool encoded = encodeRows(png, info, rows.data(), image, shape, &bytes);
  // Reached on success and failure alike, and frees both structures.
  png_destroy_write_struct(&png, &info);
  if (!encoded) return std::nullopt;
  return bytes;
}

bool writePng(const std::filesystem::path& path, const ScreenImage& image, std::string* problem, PixelShape shape) {
  const auto bytes = encodePng(image, shape);
  if (!bytes) {
    if (problem != nullptr) *problem = path.string() + ": the PNG could not be made";
    return false;
  }
  return writeFileAtomically(path, *bytes, problem);
}

}  // namespace vx
