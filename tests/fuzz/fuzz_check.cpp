/*
 * Reports a failed check's text on stderr, then ends the process.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_backend.h"

namespace vx::fuzz {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  // Stderr is never fully buffered, so the message precedes the abort.
  std::abort();
}

}  // namespace vx::fuzz
