#pragma once
// The names of the recordings a window run makes of itself, and the rotation
// that keeps the last of them.
//
// A recording is named for the second its run started,
// voranex-YYYYMMDD-HHMMSS.rec, and -2, -3, ... before .rec for the next ones
// of the same second. The name is taken when it is chosen: the file is made
// then, empty, under a name no other file (or link) has.

#include <ctime>
#include <filesystem>

namespace vx {

// The empty file made for the recording of a run that starts now, in
// `folder` (its path; when it cannot be made, the free name, where making it
// again tells why). Before, what cut-off rewrites of recordings left there is
// removed; after, the folder's recordings are kept to the last `keep`, the
// new one counted (keepLastRecordings).
std::filesystem::path takeRecordingNameAndRotate(const std::filesystem::path& folder, int keep = 20);

// The name taken for a recording started at `start`, made as above.
std::filesystem::path takeRecordingName(const std::filesystem::path& folder, std::time_t start);

// Removes the oldest of the folder's recordings beyond the last `keep`. The
// order is the time each was recorded: its name's stamp, then its number (the
// plain name first of its second). Only recordings count and go: regular
// files under a recording's name whose first line is `recording N`, and not
// hard links to a file kept elsewhere too. Those of runs that never flew (no
// flight begun, the run ended) go first, so that they never push out one
// that flew.
void keepLastRecordings(const std::filesystem::path& folder, int keep);

}  // namespace vx
