/*
 * Takes the lock at most once and answers later calls with the stored outcome.
 */
#include "platform/record_keeping.h"

#include "platform/output_files.h"

namespace vx {

FileLock::Outcome RecordKeeping::keep(const std::filesystem::path& record) {
  if (!outcome_) outcome_ = lock_.take(outputTarget(record, nullptr).value_or(record), nullptr);
  return *outcome_;
}

}  // namespace vx
