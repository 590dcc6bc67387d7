/*
 * The emblem at four scales, a quarter up to full, packed into one icon file.
 */
#include "forms/programicon.h"

#include "forms/artwork.h"
#include "imaging/icofile.h"

std::vector<std::uint8_t> ProgramIconFile() {
  return IconFileBytes(
      {Artwork::Emblem(0.25), Artwork::Emblem(0.5), Artwork::Emblem(0.75), Artwork::Emblem(1.0)});
}
