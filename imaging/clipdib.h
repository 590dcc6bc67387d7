#pragma once
// Pictures as other programs hand them over on the clipboard in a packed DIB (CF_DIB and
// CF_DIBV5: a header, perhaps mask words, a colour table, the pixels), and as this program hands
// a picture with transparency back. Clipboard data comes from any program: every DIB is read
// through the BMP reader's checks and limits.
//
// The rules for a 32-bit DIB's fourth byte, as today's programs write it:
// - The alpha is the header's alpha mask when it has one (a V4 or V5 header, or a fourth mask
//   word after a 40-byte header with BI_BITFIELDS), else the top byte of a pixel whose colours are
//   the usual blue, green, red bytes (BI_RGB, or masks giving that layout): several programs
//   store real alpha there without saying so.
// - Alpha bytes that are all 0 (Wine and many programs hand out ordinary pictures so) or all 255
//   leave the picture opaque: it is read exactly as it was before alpha was read at all.
// - Pixels are premultiplied (browsers write them so) unless some colour is greater than its
//   pixel's alpha, which a premultiplied pixel cannot hold; premultiplied ones are divided back.
// - The pixels start where the data's size says: a header with BI_BITFIELDS may be followed by
//   three or four mask words, or (a V4 or V5 header, which holds its masks) by none, or by three
//   that some writers add. When the size matches none of these (padding at the end), a 40-byte
//   header is followed by three and a larger one by none.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

// Whether the data can hold the header it begins with: anything shorter is no DIB at all.
bool IsPackedDib(const std::uint8_t* dib, std::size_t size);
// The DIB as the BMP reader reads it, its fourth byte left as it is (the opaque reading).
// Raises EInvalidGraphic for data that is no DIB, EOutOfMemory past the picture limit.
TBitmap ReadPackedDib(const std::uint8_t* dib, std::size_t size);
// The same, read by the alpha rules above: a picture with transparency comes back as a 32-bit
// bitmap with straight alpha (`Alpha` set), any other as ReadPackedDib reads it.
TBitmap ReadAlphaDib(const std::uint8_t* dib, std::size_t size);

// A 32-bit picture in the default layout as a CF_DIBV5 with straight alpha: a 124-byte header
// with BI_BITFIELDS, the masks of the blue, green, red and alpha bytes in the header and no mask
// words after it, rows bottom-up. A picture without `Alpha` is given alpha 255.
std::vector<std::uint8_t> DibV5Of(const TBitmap& picture);

// The picture drawn over an opaque colour (RGB, red in the low byte) as a 24-bit bitmap; a
// picture without alpha is returned as it is.
TBitmap OverColour(const TBitmap& picture, std::uint32_t colour);
// The same at a size of its own (each pixel the picture's nearest one), as a thumbnail shows it:
// no picture-sized copy is made to show a picture small. A picture without alpha is reduced
// alike (a 24-bit bitmap of its nearest pixels), so that drawing a thumbnail of a big picture
// never touches the big one.
TBitmap OverColour(const TBitmap& picture, std::uint32_t colour, int width, int height);
