/*
 * Turns raw frames into Netpbm pictures, one row at a time. write_image() writes a text header,
 * then has decode_row() unpack each row into 16-bit values in R, G, B, A order, or gray, and packs
 * the channels it keeps into output bytes. The channel count from channels_of() ties these steps
 * together: it sizes the row buffer, sets the spacing of pixels in it and, when 0, marks a format
 * that cannot be written. Pictures are appended to the OutputFile, and committing it is left to
 * the caller.
 */
#include "image.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "cli.h"
#include "files.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

// Built from single bytes, this reads a little-endian word on any host and at any alignment;
// rgba5658 pixels are 3 bytes long, so their words can start at odd addresses.
uint16_t load16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The 8-bit values of the fields of an rgb565 word, by bit replication.
void unpack565(uint16_t v, uint16_t *rgb) {
  // Copying the top bits into the freed low bits makes full scale reach 255: a 5-bit 31 gives 248
  // | 7 = 255, where a shift alone would stop at 248. Zero stays 0.
  const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
  rgb[0] = static_cast<uint16_t>(r << 3 | r >> 2);
  rgb[1] = static_cast<uint16_t>(g << 2 | g >> 4);
  rgb[2] = static_cast<uint16_t>(b << 3 | b >> 2);
}

// Channels of the image form: 1 gray, 3 RGB, 4 RGB and alpha.
int channels_of(int cs) {
  // Each format listed here needs a case in decode_row() that writes exactly this many values per
  // pixel; without one its rows would come out as zeros.
  switch (cs) {
    case TAVO_CF_YUV400: return 1;
    case TAVO_CF_RGB565:
    case TAVO_CF_RGB888:
    case TAVO_CF_BGR888:
    case TAVO_CF_R8G8B8:
    case TAVO_CF_R10G10B10: return 3;
    case TAVO_CF_RGBA5658:
    case TAVO_CF_RGBA8888:
    case TAVO_CF_BGRA8888:
    case TAVO_CF_ARGB8888:
    case TAVO_CF_ABGR8888:
    case TAVO_CF_RGB565A8:
    case TAVO_CF_R8G8B8A8: return 4;
    default: return 0;
  }
}

// Row y of the picture as gray, RGB or RGBA values (channels_of(cs) per pixel).
void decode_row(int cs, const uint8_t *const plane[4], const int pitch[4], int y, int w,
                uint16_t *out) {
  // Absent planes keep a null row pointer, so a case may use only the planes its format has.
  const uint8_t *p[4];
  for (int i = 0; i < 4; i++)
    p[i] = plane[i] ? plane[i] + static_cast<size_t>(y) * pitch[i] : nullptr;
  // Byte positions of R, G, B, A in the packed 3- and 4-byte pixels.
  auto packed = [&](int size, int r, int g, int b, int a) {
    // A negative 'a' means no alpha and three values per pixel. For bgr888 the positions are 2, 1,
    // 0, so bytes 10, 20, 30 come out as 30, 20, 10.
    const int n = a >= 0 ? 4 : 3;
    for (int x = 0; x < w; x++, out += n) {
      const uint8_t *px = p[0] + size * x;
      out[0] = px[r], out[1] = px[g], out[2] = px[b];
      if (a >= 0) out[3] = px[a];
    }
  };
  switch (cs) {
    case TAVO_CF_YUV400:
      for (int x = 0; x < w; x++) out[x] = p[0][x];
      break;
    case TAVO_CF_RGB888: packed(3, 0, 1, 2, -1); break;
    case TAVO_CF_BGR888: packed(3, 2, 1, 0, -1); break;
    case TAVO_CF_RGBA8888: packed(4, 0, 1, 2, 3); break;
    case TAVO_CF_BGRA8888: packed(4, 2, 1, 0, 3); break;
    case TAVO_CF_ARGB8888: packed(4, 1, 2, 3, 0); break;
    case TAVO_CF_ABGR8888: packed(4, 3, 2, 1, 0); break;
    case TAVO_CF_RGB565:
      for (int x = 0; x < w; x++) unpack565(load16(p[0] + 2 * x), out + 3 * x);
      break;
    case TAVO_CF_RGBA5658:
      for (int x = 0; x < w; x++) {
        unpack565(load16(p[0] + 3 * x), out + 4 * x);
        out[4 * x + 3] = p[0][3 * x + 2];
      }
      break;
    case TAVO_CF_RGB565A8:
      for (int x = 0; x < w; x++) {
        unpack565(load16(p[0] + 2 * x), out + 4 * x);
        out[4 * x + 3] = p[1][x];
      }
      break;
    case TAVO_CF_R8G8B8:
    case TAVO_CF_R8G8B8A8: {
      const int n = channels_of(cs);
      for (int x = 0; x < w; x++)
        for (int c = 0; c < n; c++) out[n * x + c] = p[c][x];
      break;
    }
    case TAVO_CF_R10G10B10:
      // The mask drops the six bits above the sample, which keeps values within the 1023 that
      // write_image() declares as the maximum.
      for (int x = 0; x < w; x++)
        for (int c = 0; c < 3; c++) out[3 * x + c] = load16(p[c] + 2 * x) & 1023;
      break;
  }
}

}  // namespace

ImageKind image_kind(const std::string &path) {
  const std::string ext = extension(path);
  if (ext == "ppm") return ImageKind::kPpm;
  if (ext == "pam") return ImageKind::kPam;
  return ImageKind::kRaw;
}

bool has_image_form(int cs) { return channels_of(cs) != 0; }

void write_image(OutputFile &out, ImageKind kind, int cs, const uint8_t *const plane[4],
                 const int pitch[4], int w, int h) {
  // Only kPam is told apart below; any other kind, kRaw included, gets a PPM or PGM header, so raw
  // output has to be handled before this call.
  const int channels = channels_of(cs);
  if (!channels) fail("internal: %d has no image form", cs);
  const int maxval = cs == TAVO_CF_R10G10B10 ? 1023 : 255;
  // A PPM holds no alpha: it keeps the colour channels.
  const int kept = kind == ImageKind::kPam ? channels : channels == 4 ? 3 : channels;
  char header[160];
  if (kind == ImageKind::kPam) {
    snprintf(header, sizeof header,
             "P7\nWIDTH %d\nHEIGHT %d\nDEPTH %d\nMAXVAL %d\nTUPLTYPE %s\nENDHDR\n", w, h, kept,
             maxval,
             kept == 1   ? "GRAYSCALE"
             : kept == 3 ? "RGB"
                         : "RGB_ALPHA");
  } else {
    snprintf(header, sizeof header, "%s\n%d %d\n%d\n", kept == 1 ? "P5" : "P6", w, h, maxval);
  }
  out.write(header, strlen(header));
  const int bytes = maxval > 255 ? 2 : 1;
  // The two buffers differ in spacing. For rgba8888 written as PPM with a width of 2, 'values'
  // holds 8 entries and 'row' 6 bytes; for r10g10b10 they hold 6 entries and 12 bytes.
  std::vector<uint16_t> values(static_cast<size_t>(w) * channels);
  std::vector<uint8_t> row(static_cast<size_t>(w) * kept * bytes);
  for (int y = 0; y < h; y++) {
    decode_row(cs, plane, pitch, y, w, values.data());
    uint8_t *o = row.data();
    for (int x = 0; x < w; x++) {
      for (int c = 0; c < kept; c++) {
        // Stepping by 'channels' rather than 'kept' skips an alpha value that is not written.
        const uint16_t v = values[static_cast<size_t>(x) * channels + c];
        if (bytes == 2) *o++ = static_cast<uint8_t>(v >> 8);  // Netpbm samples are big-endian
        *o++ = static_cast<uint8_t>(v);
      }
    }
    out.write(row.data(), row.size());
  }
}

}  // namespace tavo::tool
