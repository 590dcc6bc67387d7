#pragma once
// The program's own pictures: indicator icons, the emblem and the tool bar buttons, drawn in
// code at their design sizes and depths, or larger by `scale` for a display above 96 DPI.
#include "imaging/bitmap.h"

namespace Artwork {
TBitmap PictureIcon(double scale = 1.0);  // 32 x 32: sun, hill and water in a bright green frame
TBitmap TextIcon(double scale = 1.0);     // 32 x 32: a red T on white in a green frame
TBitmap EmptyIcon(double scale = 1.0);    // 32 x 32: an empty white square in a green frame
TBitmap Emblem(double scale = 1.0);  // 64 x 64, 16 colours: a clipboard, an arrow, a floppy disk
TBitmap MainWindowMiniature(double scale = 1.0);  // 23 x 20, 24 bits
TBitmap NewFolder(double scale = 1.0);     // 22 x 22, 24 bits: a yellow folder with a sparkle
TBitmap Scissors(double scale = 1.0);      // 21 x 21, 24 bits
TBitmap TwoDocuments(double scale = 1.0);  // 20 x 19, 16 bits
TBitmap FloppyDisk(double scale = 1.0);    // 21 x 19, 16 bits
}  // namespace Artwork
