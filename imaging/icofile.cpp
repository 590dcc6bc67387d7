/*
 * Builds an .ico file in memory: each picture is checked for size and turned into its stored
 * image, then a 6-byte header, one 16-byte directory entry per picture and the images follow in
 * the same order, each entry's offset pointing at its image. All numbers are written little-endian
 * by Put16 and Put32.
 */
#include "imaging/icofile.h"

#include <stdexcept>

namespace {

// Low byte first; bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One picture as the icon stores it: a header of twice the height (colour rows, then the mask
// rows), 32-bit rows bottom-up, then a mask of 1-bit rows padded to 4 bytes, all 0 (opaque).
std::vector<std::uint8_t> IconImage(const TBitmap& picture) {
  const int w = picture.GetWidth(), h = picture.GetHeight();
  const std::vector<std::uint8_t> rgb = picture.BottomUpPixels(24);
  // Source rows are padded to 4 bytes: a width of 5 takes 15 bytes, read at a stride of 16.
  const std::size_t rgbStride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  // One mask bit per pixel in 32-bit words: a width of 33 gives 8 bytes a row.
  const std::size_t maskStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(2 * h));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &rgb[static_cast<std::size_t>(y) * rgbStride + 3 * x];
      out.insert(out.end(), {p[0], p[1], p[2], 0xFF});
    }
  out.resize(out.size() + maskStride * static_cast<std::size_t>(h), 0);
  return out;
}

}  // namespace

std::vector<std::uint8_t> IconFileBytes(const std::vector<TBitmap>& pictures) {
  std::vector<std::vector<std::uint8_t>> images;
  for (const TBitmap& p : pictures) {
    // Every picture is checked before any byte is written, so a bad one yields no partial file.
    if (p.GetWidth() < 1 || p.GetWidth() > 256 || p.GetHeight() < 1 || p.GetHeight() > 256)
      throw std::invalid_argument("icon pictures are 1 to 256 pixels wide and high");
    images.push_back(IconImage(p));
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // an icon
  Put16(out, static_cast<unsigned>(images.size()));
  // The first image starts just past the directory: with two pictures, at 6 + 32 = 38.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(pictures[i].GetWidth() & 0xFF));  // 256 is 0
    out.push_back(static_cast<std::uint8_t>(pictures[i].GetHeight() & 0xFF));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}
