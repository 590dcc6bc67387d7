#pragma once
// A WebP picture: its file's bytes, or a bitmap it was given and encodes when saved. Saved
// lossless by default (every pixel kept, the colours under transparent pixels too), or lossy
// at Quality with the alpha still kept whole. A loaded file is checked as far as its header
// (its size within the picture limit) and its pixels are decoded on first need.
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/graphic.h"

// The texts of the format's errors.
extern const char* const SInvalidWebP;
extern const char* const SWebPEncodeFailed;

// Writes the bitmap as a WebP file to the stream as the encoder makes it: lossless, or lossy at
// `quality` (0 to 100) with the alpha kept whole.
void SaveWebP(const TBitmap& bitmap, bool lossless, int quality, TStream& stream);

class TWebPImage : public TGraphic {
 public:
  // Takes a copy of a bitmap (dropping any file bytes); other pictures are refused.
  void Assign(const TGraphic& source) override;
  // Shares a bitmap that nobody changes any more, without copying its pixels.
  void Assign(std::shared_ptr<const TBitmap> bitmap);
  // A bitmap receives the decoded picture.
  void AssignTo(TGraphic& destination) const override;

  bool GetEmpty() const override { return width_ == 0 || height_ == 0; }
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  void SetWidth(int value) override;
  void SetHeight(int value) override;
  // Reads every remaining byte; an empty stream is an empty picture. A stream that is no WebP
  // file raises EInvalidGraphic, one past the picture limit EOutOfMemory, before any pixel is
  // decoded.
  void LoadFromStream(TStream& stream) override;
  // Writes the file's bytes, encoding the bitmap first when needed; an empty picture writes
  // nothing.
  void SaveToStream(TStream& stream) const override;
  const char* ClassName() const override { return "TWebPImage"; }
  std::unique_ptr<TGraphic> NewOfSameClass() const override {
    return std::make_unique<TWebPImage>();
  }

  bool Lossless = true;
  int Quality = 90;  // of a lossy encoding, 0 to 100
  // Whether the picture has an alpha channel.
  bool HasAlpha() const { return alpha_; }

  // The decoded picture, made once: 32 bits, with `Alpha` when the file has alpha.
  const TBitmap& Bitmap() const;
  // As every program shows it: a picture with alpha over white.
  TBitmap ClipboardBitmap() const override;
  // The file's bytes (encoding the bitmap first when there are none).
  const std::vector<std::uint8_t>& Data() const;

 private:
  mutable std::vector<std::uint8_t> data_;
  mutable std::shared_ptr<const TBitmap> bitmap_;
  int width_ = 0, height_ = 0;
  bool alpha_ = false;
};
