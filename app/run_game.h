#pragma once
// Runs the game on a platform with the given backend; the end of the run may
// come from any yield. The one place that catches it, for every entry.

#include "platform/backend.h"
#include "platform/files.h"

namespace vx {

int runGame(Backend& backend, const FileLocator& files);

}  // namespace vx
