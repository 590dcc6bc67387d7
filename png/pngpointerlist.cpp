/*
 * Implements insertion and removal for the untyped pointer array, and lookup, removal and
 * rule-based insertion for the owning chunk list. Lookups scan front to back and also match
 * derived classes through InheritsFrom, while both removals search from the back. Add first checks
 * the requested class against the image's fixed structure. It then requires both the header and
 * end chunks to be present and places the new chunk relative to them, so it only works on a list
 * that already holds a complete layout.
 */
#include "png/pngpointerlist.h"

#include <algorithm>

#include "png/chunk.h"
#include "png/chunkgama.h"
#include "png/chunkidat.h"
#include "png/chunkiend.h"
#include "png/chunkihdr.h"
#include "png/chunkplte.h"
#include "png/chunktrns.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"

void TPNGPointerList::Insert(void* p, std::size_t position) {
  // A position equal to the size is rejected as well, so Insert can never append; only Add does
  // that.
  if (position >= items_.size()) return;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), p);
}

void* TPNGPointerList::Remove(void* p) {
  // The search runs from the back so the last equal element goes; std::next(it).base() turns the
  // reverse iterator into the forward one naming the same element.
  const auto it = std::find(items_.rbegin(), items_.rend(), p);
  if (it == items_.rend()) return nullptr;
  items_.erase(std::next(it).base());
  return p;
}

TChunk* TPNGList::Append(std::unique_ptr<TChunk> chunk) {
  items_.push_back(std::move(chunk));
  return items_.back().get();
}

TChunk* TPNGList::ItemFromClass(TChunkClass chunkClass) const {
  const std::size_t i = IndexOfClass(chunkClass);
  // IndexOfClass reports "not found" as Count(), which is mapped to null here.
  return i < Count() ? Item(i) : nullptr;
}

std::size_t TPNGList::IndexOfClass(TChunkClass chunkClass) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    const TChunk* chunk = Item(i);
    // Null slots are skipped, and InheritsFrom lets a base class match any derived chunk.
    if (chunk && chunk->InheritsFrom(chunkClass)) return i;
  }
  return Count();
}

void TPNGList::RemoveChunk(TChunk* chunk) {
  // Raw pointers are compared; erasing the unique_ptr destroys the chunk, so the caller's pointer
  // dangles afterwards. A pointer not in the list is ignored.
  const auto it = std::find_if(items_.rbegin(), items_.rend(),
                               [chunk](const std::unique_ptr<TChunk>& c) { return c.get() == chunk; });
  if (it != items_.rend()) items_.erase(std::next(it).base());
}

TChunk* TPNGList::Add(TChunkClass chunkClass) {
  // The image's structure (header, palette, data, end) is fixed by loading or encoding only.
  if (chunkClass == &TChunkIHDR::ClassInfo || chunkClass == &TChunkIDAT::ClassInfo ||
      chunkClass == &TChunkPLTE::ClassInfo || chunkClass == &TChunkIEND::ClassInfo)
    RaiseError<EPngError>(EPNGCannotAddChunkText);
  // Through Add, gAMA and tRNS may appear at most once.
  if ((chunkClass == &TChunkgAMA::ClassInfo || chunkClass == &TChunktRNS::ClassInfo) &&
      ItemFromClass(chunkClass))
    RaiseError<EPngError>(EPNGCannotAddChunkText);
  const std::size_t iend = IndexOfClass(&TChunkIEND::ClassInfo);
  const std::size_t ihdr = IndexOfClass(&TChunkIHDR::ClassInfo);
  if (iend == Count() || ihdr == Count()) RaiseError<EPngError>(EPNGCannotAddInvalidImageText);

  std::size_t position = iend;
  if (chunkClass == &TChunkgAMA::ClassInfo) {
    position = ihdr + 1;
  } else if (chunkClass == &TChunktRNS::ClassInfo) {
    const std::size_t plte = IndexOfClass(&TChunkPLTE::ClassInfo);
    const std::size_t idat = IndexOfClass(&TChunkIDAT::ClassInfo);
    // Example: with IHDR, PLTE, IDAT, IEND a new tRNS lands at index 2, right after PLTE; without
    // PLTE it goes before the first IDAT, and with neither, right after IHDR. All other classes go
    // just before IEND.
    position = plte < Count() ? plte + 1 : idat < Count() ? idat : ihdr + 1;
  }
  // IEND is there, so the position is inside the list.
  const auto at = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position),
                                chunkClass->create(*Owner()));
  return at->get();
}
