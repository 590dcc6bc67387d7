#include "imaging/webpimage.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <exception>

#include "imaging/clipdib.h"
#include "imaging/dib.h"
#include "imaging/exception.h"
#include "imaging/limits.h"
#include "imaging/stream.h"

const char* const SInvalidWebP = "WebP画像が壊れているか、WebP画像ではありません";
const char* const SWebPEncodeFailed = "WebP画像を作成できません";

namespace {
constexpr int kLosslessLevel = 6;
}  // namespace

namespace {

// The picture imported into the encoder's picture: straight from the bitmap's rows where their
// layout is one the encoder takes (the rows bottom-up by a negative stride), else from a
// 24-bit copy.
bool Import(const TBitmap& bitmap, WebPPicture& picture) {
  const int rows = bitmap.StoredHeight() < 0 ? 1 : -1;  // top-down, or bottom-up
  const int stride = rows * static_cast<int>(bitmap.RowBytes());
  const std::uint8_t* top = bitmap.ScanLine(0);
  const bool plain = bitmap.Masks[0] == 0 && bitmap.Masks[1] == 0 && bitmap.Masks[2] == 0;
  if (bitmap.BitsPerPixel() == 32 && plain)
    return bitmap.Alpha ? WebPPictureImportBGRA(&picture, top, stride)
                        : WebPPictureImportBGRX(&picture, top, stride);
  if (bitmap.BitsPerPixel() == 24) return WebPPictureImportBGR(&picture, top, stride);
  const int width = bitmap.GetWidth();
  const std::size_t rowBytes = DibRowBytes(static_cast<std::uint32_t>(width), 24);
  std::vector<std::uint8_t> bgr(rowBytes * static_cast<std::size_t>(bitmap.GetHeight()));
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    bitmap.RowInto(24, y, bgr.data() + rowBytes * static_cast<std::size_t>(y));
  return WebPPictureImportBGR(&picture, bgr.data(), static_cast<int>(rowBytes));
}

// The encoder's output, written to the stream as it comes: no copy of the whole file is made.
// A stream that fails stops the encoder (its error is raised once the encoder has returned).
struct TStreamWriter {
  TStream& stream;
  std::exception_ptr failure;
  static int Write(const std::uint8_t* data, std::size_t size, const WebPPicture* picture) {
    auto* self = static_cast<TStreamWriter*>(picture->custom_ptr);
    try {
      self->stream.WriteBuffer(data, size);
      return 1;
    } catch (...) {
      self->failure = std::current_exception();
      return 0;
    }
  }
};

}  // namespace

void SaveWebP(const TBitmap& bitmap, bool lossless, int quality, TStream& stream) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) throw EInvalidGraphic(SWebPEncodeFailed);
  // Lossless at the library's level 6 of 0 to 9, its default (method 4, quality 75, what cwebp
  // -lossless does): level 1, twice as fast, wrote files a third larger on interface pictures
  // and over four times larger on some text; the saving thread writes, so the time costs the
  // person nothing but the wait for the file.
  if (lossless && !WebPConfigLosslessPreset(&config, kLosslessLevel))
    throw EInvalidGraphic(SWebPEncodeFailed);
  config.exact = 1;  // the colours under transparent pixels are pixels too
  if (!lossless) {
    config.quality = static_cast<float>(quality);
    config.alpha_quality = 100;  // the alpha kept whole
  }
  WebPPicture picture;
  if (!WebPPictureInit(&picture)) throw EInvalidGraphic(SWebPEncodeFailed);
  picture.width = bitmap.GetWidth();
  picture.height = bitmap.GetHeight();
  picture.use_argb = lossless ? 1 : 0;
  TStreamWriter writer{stream, nullptr};
  picture.writer = &TStreamWriter::Write;
  picture.custom_ptr = &writer;
  const bool ok = Import(bitmap, picture) && WebPEncode(&config, &picture);
  const bool outOfMemory = picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY;
  WebPPictureFree(&picture);
  if (writer.failure) std::rethrow_exception(writer.failure);
  if (outOfMemory) throw EOutOfMemory(SOutOfMemory);
  if (!ok) throw EInvalidGraphic(SWebPEncodeFailed);
}

namespace {

// The file decoded into a 32-bit bitmap (`Alpha` when it has alpha), its rows written by the
// decoder where they lie: a bottom-up bitmap is filled flipped.
TBitmap Decode(const std::vector<std::uint8_t>& data, int width, int height, bool alpha) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) throw EInvalidGraphic(SInvalidWebP);
  TBitmap bitmap(width, height, 32);
  bitmap.Alpha = alpha;
  config.options.flip = bitmap.StoredHeight() < 0 ? 0 : 1;
  config.output.colorspace = MODE_BGRA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = bitmap.Bits.data();
  config.output.u.RGBA.stride = static_cast<int>(bitmap.RowBytes());
  config.output.u.RGBA.size = bitmap.Bits.size();
  const VP8StatusCode status = WebPDecode(data.data(), data.size(), &config);
  WebPFreeDecBuffer(&config.output);
  if (status == VP8_STATUS_OUT_OF_MEMORY) throw EOutOfMemory(SOutOfMemory);
  if (status != VP8_STATUS_OK) throw EInvalidGraphic(SInvalidWebP);
  return bitmap;
}

}  // namespace

void TWebPImage::Assign(std::shared_ptr<const TBitmap> bitmap) {
  width_ = bitmap->GetWidth();
  height_ = bitmap->GetHeight();
  alpha_ = bitmap->Alpha;
  bitmap_ = std::move(bitmap);
  data_.clear();
}

void TWebPImage::Assign(const TGraphic& source) {
  if (const auto* b = dynamic_cast<const TBitmap*>(&source))
    return Assign(std::make_shared<const TBitmap>(*b));
  if (const auto* w = dynamic_cast<const TWebPImage*>(&source)) {
    data_ = w->data_;
    bitmap_ = w->bitmap_;
    width_ = w->width_;
    height_ = w->height_;
    alpha_ = w->alpha_;
    return;
  }
  TGraphic::Assign(source);
}

void TWebPImage::AssignTo(TGraphic& destination) const {
  if (auto* b = dynamic_cast<TBitmap*>(&destination)) {
    *b = Bitmap();
    return;
  }
  TGraphic::AssignTo(destination);
}

void TWebPImage::SetWidth(int) {
  throw EInvalidGraphicOperation("Cannot change the size of a WebP image");
}
void TWebPImage::SetHeight(int) {
  throw EInvalidGraphicOperation("Cannot change the size of a WebP image");
}

void TWebPImage::LoadFromStream(TStream& stream) {
  const std::int64_t remaining = stream.Remaining();
  // The file is held whole: a file of more bytes than a picture may have is no picture to hold.
  CheckPictureBytes(static_cast<std::uint64_t>(remaining > 0 ? remaining : 0));
  std::vector<std::uint8_t> data(static_cast<std::size_t>(remaining > 0 ? remaining : 0));
  data.resize(data.empty() ? 0 : stream.Read(data.data(), data.size()));
  int width = 0, height = 0;
  bool alpha = false;
  if (!data.empty()) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK ||
        features.width <= 0 || features.height <= 0)
      throw EInvalidGraphic(SInvalidWebP);
    CheckPictureBytes(std::uint64_t{4} * static_cast<std::uint64_t>(features.width) *
                      static_cast<std::uint64_t>(features.height));
    width = features.width;
    height = features.height;
    alpha = features.has_alpha != 0;
  }
  data_ = std::move(data);
  width_ = width;
  height_ = height;
  alpha_ = alpha;
  bitmap_.reset();
}

const std::vector<std::uint8_t>& TWebPImage::Data() const {
  if (data_.empty() && bitmap_ && !bitmap_->GetEmpty()) {
    TMemoryStream file;
    SaveWebP(*bitmap_, Lossless, Quality, file);
    data_ = file.Bytes();
  }
  return data_;
}

void TWebPImage::SaveToStream(TStream& stream) const {
  const std::vector<std::uint8_t>& data = Data();
  if (!data.empty()) stream.WriteBuffer(data.data(), data.size());
}

TBitmap TWebPImage::ClipboardBitmap() const {
  const TBitmap& bitmap = Bitmap();
  return bitmap.Alpha ? OverColour(bitmap, 0xFFFFFF) : bitmap;
}

const TBitmap& TWebPImage::Bitmap() const {
  if (!bitmap_)
    bitmap_ = data_.empty()
                  ? std::make_shared<const TBitmap>()
                  : std::make_shared<const TBitmap>(Decode(data_, width_, height_, alpha_));
  return *bitmap_;
}
