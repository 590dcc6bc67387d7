#pragma once
// The order rules of the chunks that build the image. A file that breaks them is refused when
// the offending chunk's type has been read, before its data is read or anything allocated for
// it: a repeated IHDR would otherwise prepare a new (possibly huge) image while the first
// one's size stays what the loader reports.
#include "png/chunk.h"

class TChunkOrder {
 public:
  // Why a chunk of type `name` cannot come at this point of the file ("is repeated", ...), or
  // null when it can. The first chunk is checked by the loading loop itself (IHDR first).
  const char* Fault(const TChunkName& name) const;
  // Tells that the chunk of type `name` has been accepted.
  void Seen(const TChunkName& name);

 private:
  bool header_ = false, palette_ = false, transparency_ = false, gamma_ = false, data_ = false;
};

// Raises EPNGChunkOrder for a chunk of type `name` refused for `fault`.
[[noreturn]] void RaiseChunkOrder(const TChunkName& name, const char* fault);
