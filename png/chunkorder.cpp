#include "png/chunkorder.h"

#include <cstring>
#include <string>

#include "png/pngerrors.h"
#include "png/pnglang.h"

namespace {

bool Is(const TChunkName& name, const char* type) { return std::memcmp(name.data(), type, 4) == 0; }

}  // namespace

// Only the chunks that shape the decoded image are ruled here: a valid file has one IHDR, at
// most one PLTE, tRNS and gAMA, and all of them before the image data. Other chunks may come
// anywhere, as the standard allows most ancillary ones to.
const char* TChunkOrder::Fault(const TChunkName& name) const {
  if (Is(name, "IHDR") && header_) return "is repeated";
  const struct {
    const char* type;
    bool seen;
  } once[] = {{"PLTE", palette_}, {"tRNS", transparency_}, {"gAMA", gamma_}};
  for (const auto& rule : once) {
    if (!Is(name, rule.type)) continue;
    if (rule.seen) return "is repeated";
    if (data_) return "comes after the image data";
  }
  return nullptr;
}

void TChunkOrder::Seen(const TChunkName& name) {
  header_ = header_ || Is(name, "IHDR");
  palette_ = palette_ || Is(name, "PLTE");
  transparency_ = transparency_ || Is(name, "tRNS");
  gamma_ = gamma_ || Is(name, "gAMA");
  data_ = data_ || Is(name, "IDAT");
}

void RaiseChunkOrder(const TChunkName& name, const char* fault) {
  RaiseError<EPNGChunkOrder>(std::string(EPNGChunkOrderText) + std::string(name.data(), 4) +
                             " chunk " + fault + ")");
}
