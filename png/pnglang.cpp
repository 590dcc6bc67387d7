/*
 * Holds the codec's message texts and turns a zlib result code into a short description. Some
 * texts are incomplete on their own: the chunk-order text ends in an open parenthesis and the zlib
 * text in a description label, so whoever raises them appends the rest. Lines within a text are
 * split by carriage return and line feed pairs.
 */
#include "png/pnglang.h"

const char* const EPNGInvalidFileHeaderText =
    "The file being readed is not a valid \"Portable Network Graphics\" image because it "
    "contains an invalid header. This file may be corruped, try obtaining it again.";
const char* const EPNGUnexpectedEndText =
    "This \"Portable Network Graphics\" image is invalid because the decoder found an "
    "unexpected end of the file.";
// The carriage return and line feed put the part in parentheses on a line of its own when shown.
const char* const EPNGIHDRNotFirstText =
    "This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n"
    "(IHDR chunk is not the first)";
const char* const EPNGChunkOrderText =
    "This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n(";
const char* const EPNGUnknownCriticalChunkText =
    "This \"Portable Network Graphics\" image contains an unknown critical part which could "
    "not be decoded.";
const char* const EPNGNoImageDataText =
    "This \"Portable Network Graphics\" image contains no data.";
const char* const EPngInvalidCRCText =
    "This \"Portable Network Graphics\" image is not valid because it contains invalid pieces "
    "of data (crc error)";
const char* const EPNGInvalidIHDRText =
    "The \"Portable Network Graphics\" image could not be loaded because one of its main piece "
    "of data (ihdr) might be corrupted";
// The limit this text states matches PngLimits::kMaxSide; a change to one needs the other.
const char* const EPNGSizeExceedsText =
    "This \"Portable Network Graphics\" image is not supported because either it's width or "
    "height exceeds the maximum size, which is 65535 pixels length.";
const char* const EPNGUnknownCompressionText =
    "This \"Portable Network Graphics\" image is encoded with an unknown compression scheme "
    "which could not be decoded.";
const char* const EPNGUnknownInterlaceText =
    "This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not "
    "be decoded.";
const char* const EPNGInvalidPaletteText =
    "The \"Portable Network Graphics\" image contains an invalid palette.";
const char* const EPNGMissingMultipleIDATText =
    "This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
const char* const EPNGZLIBErrorText =
    "Could not decompress the image because it contains invalid compressed data.\r\n"
    " Description: ";
// Raised by GetHeader and AlphaBitmap when the first chunk is not a header.
const char* const EPNGHeaderNotPresentText =
    "This operation is not valid because the current image contains no valid header.";
// Also raised when a file has more chunks than kMaxChunks, and when a work bitmap for drawing
// would pass kMaxImageBytes.
const char* const EPNGOutMemoryText =
    "Some operation could not be performed because the system is out of resources. Close some "
    "windows and try again.";
const char* const EPNGCannotChangeTransparentText =
    "Setting bit transparency color is not allowed for png images containing alpha value for "
    "each pixel (COLOR_RGBALPHA and COLOR_GRAYSCALEALPHA)";
const char* const EPNGCouldNotLoadResourceText =
    "The png image could not be loaded from the resource ID.";
const char* const EPNGCannotAddChunkText =
    "The program tried to add a existent critical chunk to the current image which is not "
    "allowed.";
const char* const EPNGCannotAddInvalidImageText =
    "It's not allowed to add a new chunk because the current image is invalid.";
// Raised by SetWidth and SetHeight, which always throw.
const char* const EPNGCannotChangeSizeText =
    "The \"Portable Network Graphics\" image can not be resize by changing width and height "
    "properties. Try assigning the image from a bitmap.";
// Raised by BlendOnto when a palette image has no PLTE chunk.
const char* const EPNGUnknownPalEntryText = "There is no such palette entry.";
const char* const EPNGCannotAssignChunkText = "The chunks must be compatible to be assigned.";

// Each text carries its code in parentheses, in code order from -6 up to 2, so entry code + 6 is
// that code's own.
const char* ZLIBErrors(int code) {
  static const char* const texts[] = {"incompatible version (-6)",
                                      "buffer error (-5)",
                                      "insufficient memory (-4)",
                                      "data error (-3)",
                                      "stream error (-2)",
                                      "file error (-1)",
                                      "(0)",
                                      "stream end (1)",
                                      "need dictionary (2)"};
  // Codes below -6 or above 2 would index past the nine entries, so they are turned away first.
  if (code < -6 || code > 2) return "";
  // For example -3 gives texts[3], "data error (-3)", and 2 gives texts[8].
  return texts[code + 6];
}
