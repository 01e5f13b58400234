// The picture loader: any bytes either load as a picture or leave display
// memory exactly as it was.
#include <string_view>

#include "machine/picture_file.h"
#include "tests/fuzz/fuzz_backend.h"

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DisplayMemory memory{};
  memory.fill(0x5A);
  const DisplayMemory before = memory;
  if (const auto fault = decodePicture(bytes, memory)) {
    VX_FUZZ_CHECK(memory == before);
    VX_FUZZ_CHECK(!fault->empty());
  } else {
    VX_FUZZ_CHECK(size >= kPictureHeaderBytes);
  }
  return 0;
}
