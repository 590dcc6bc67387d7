/*
 * Holds the out-of-memory text and refuses pixel byte sizes past the picture limit.
 */
#include "imaging/limits.h"

#include "imaging/exception.h"

const char* const SOutOfMemory = "Out of memory";

void CheckPictureBytes(std::uint64_t bytes) {
  if (bytes > ImageLimits::kMaxPictureBytes) throw EOutOfMemory(SOutOfMemory);
}
