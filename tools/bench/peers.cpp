/*
 * Wraps each peer codec behind a function that works from a byte vector in memory: four decoders
 * that return their output size, a libdeflate inflate, a zlib deflate and a libpng encoder. The
 * libpng paths install callbacks that read from or append to a caller's vector, and catch libpng
 * errors with setjmp, turning them into exceptions. The other decoders throw when their library
 * reports failure.
 */
#include "tools/bench/peers.h"

#include <libdeflate.h>
#include <lodepng.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

// Cursor for the libpng read callback: the file being read and the offset of the next byte to hand
// over.
struct Reader {
  const Bytes* file;
  std::size_t pos;
};

}  // namespace

std::size_t DecodeLibpng(const Bytes& file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng read failed");
  Reader r{&file, 0};
  png_set_read_fn(png, &r, [](png_structp p, png_bytep out, png_size_t n) {
    auto* rd = static_cast<Reader*>(png_get_io_ptr(p));
    std::memcpy(out, rd->file->data() + rd->pos, n);
    rd->pos += n;
  });
  png_read_info(png, info);
  // Interlace handling, set before png_read_update_info, makes png_read_image return whole
  // deinterlaced rows, and rowbytes reflects that.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const std::uint32_t h = png_get_image_height(png, info);
  Bytes out(rowBytes * h);
  std::vector<png_bytep> rows(h);
  for (std::uint32_t y = 0; y < h; ++y) rows[y] = out.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out.size();
}

std::size_t DecodeSpng(const Bytes& file) {
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_buffer(ctx, file.data(), file.size());
  std::size_t size = 0;
  // SPNG_FMT_PNG asks for the file's own pixel format, so size is the picture's bytes with no
  // conversion.
  spng_decoded_image_size(ctx, SPNG_FMT_PNG, &size);
  Bytes out(size);
  if (spng_decode_image(ctx, out.data(), size, SPNG_FMT_PNG, 0) != 0)
    throw std::runtime_error("spng failed");
  spng_ctx_free(ctx);
  return size;
}

std::size_t DecodeStb(const Bytes& file) {
  int w = 0, h = 0, n = 0;
  // With zero requested components, the output has n channels, the count stb reports for the file.
  stbi_uc* p = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 0);
  if (!p) throw std::runtime_error("stb failed");
  stbi_image_free(p);
  return std::size_t(w) * h * n;
}

std::size_t DecodeLodepng(const Bytes& file) {
  lodepng::State state;
  state.info_raw.colortype = LCT_RGB;
  unsigned w = 0, h = 0;
  // Decode to the file's own colour type so no conversion is timed.
  lodepng_inspect(&w, &h, &state, file.data(), file.size());
  // The LCT_RGB set above is replaced once lodepng_inspect has read the header. For palette files
  // the whole colour mode, palette included, is copied so the output stays as indices.
  state.info_raw.colortype = state.info_png.color.colortype;
  state.info_raw.bitdepth = state.info_png.color.bitdepth;
  if (state.info_raw.colortype == LCT_PALETTE)
    lodepng_color_mode_copy(&state.info_raw, &state.info_png.color);
  std::vector<unsigned char> out;
  if (lodepng::decode(out, w, h, state, file.data(), file.size()) != 0)
    throw std::runtime_error("lodepng failed");
  return out.size();
}

std::size_t InflateOnly(const Bytes& idat, std::size_t rawSize) {
  Bytes out(rawSize);
  InflateInto(idat, out);
  return out.size();
}

void InflateInto(const Bytes& idat, Bytes& raw) {
  // The decompressor is allocated and freed on each call, so that cost falls inside every timed
  // run.
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::size_t size = 0;
  const libdeflate_result rc =
      libdeflate_zlib_decompress(inflater, idat.data(), idat.size(), raw.data(), raw.size(), &size);
  libdeflate_free_decompressor(inflater);
  // The stream must inflate to exactly raw.size() bytes, and a shorter output also throws.
  if (rc != LIBDEFLATE_SUCCESS || size != raw.size()) throw std::runtime_error("inflate failed");
}

Bytes DeflateOnly(const Bytes& raw) {
  z_stream z{};
  deflateInit2(&z, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives an upper bound on the output for these settings, so the single Z_FINISH
  // call can complete. out is then trimmed to total_out.
  Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())));
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Bytes EncodeLibpngSub(const Bytes& rgb, std::uint32_t width, std::uint32_t height) {
  return EncodeLibpng(rgb, width, height, false);
}

Bytes EncodeLibpngDefault(const Bytes& rgb, std::uint32_t width, std::uint32_t height) {
  return EncodeLibpng(rgb, width, height, true);
}

Bytes EncodeLibpng(const Bytes& rgb, std::uint32_t width, std::uint32_t height, bool defaults) {
  Bytes file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng write failed");
  png_set_write_fn(
      png, &file,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
        out->insert(out->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // false selects the Sub filter and the same zlib parameters DeflateOnly uses.
  if (!defaults) {
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_compression_level(png, 7);
    png_set_compression_mem_level(png, 8);
    png_set_compression_window_bits(png, 15);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  }
  png_write_info(png, info);
  // Rows are handed over one at a time, top first, width * 3 bytes each.
  for (std::uint32_t y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb.data() + std::size_t{y} * width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}
