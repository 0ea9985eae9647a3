// Per-pixel colour arithmetic shared by every conversion kernel: the definition that
// the references state and the vector code reproduces bit for bit.
#ifndef TAVO_SRC_CSC_PIXEL_H
#define TAVO_SRC_CSC_PIXEL_H

#include <stdint.h>

namespace tavo::csc {

struct Rgb {
  uint8_t r, g, b;
};

constexpr uint8_t clamp255(int x) { return static_cast<uint8_t>(x < 0 ? 0 : x > 255 ? 255 : x); }

// Full-range BT.601 in 8.8 fixed point. '>>' is an arithmetic shift, so each rounded
// term floors; the green term is the rounded shift of the sum of both products,
// subtracted from Y (shifting the negated sum would round differently).
constexpr Rgb yuv_to_rgb(int y, int u_sample, int v_sample) {
  const int u = u_sample - 128, v = v_sample - 128;
  return Rgb{clamp255(y + ((359 * v + 128) >> 8)), clamp255(y - ((88 * u + 183 * v + 128) >> 8)),
             clamp255(y + ((454 * u + 128) >> 8))};
}

// rgb565 truncates each component.
constexpr uint16_t pack565(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

// Whole-pixel stores: the byte order that cs_dst selects, as the component index
// (0 R, 1 G, 2 B, 3 A) of each byte in memory, and the element of the destination
// address array at which the pixel starts.
struct PixelOrder {
  int bytes;         // 3 or 4
  int start;         // element of dst[] holding the first byte in memory
  int component[4];  // component stored at byte k of the pixel
};

constexpr PixelOrder pixel_order(int cs_dst) {
  switch (cs_dst) {
    case 401: return {3, 2, {2, 1, 0, 0}};  // B, G, R
    case 500: return {4, 0, {0, 1, 2, 3}};  // R, G, B, A
    case 501: return {4, 2, {2, 1, 0, 3}};  // B, G, R, A
    case 502: return {4, 3, {3, 0, 1, 2}};  // A, R, G, B
    case 503: return {4, 3, {3, 2, 1, 0}};  // A, B, G, R
    default: return {3, 0, {0, 1, 2, 0}};   // 400: R, G, B
  }
}

// Stores one whole pixel of components R, G, B, A in the byte order of CS. Four-byte
// pixels go out as one little-endian word, a form the compiler vectorises.
template <int CS>
inline void store_pixel(uint8_t *d, const uint8_t (&comp)[4]) {
  constexpr PixelOrder o = pixel_order(CS);
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "little-endian targets only");
  if constexpr (o.bytes == 4) {
    const uint32_t word = uint32_t{comp[o.component[0]]} | uint32_t{comp[o.component[1]]} << 8 |
                          uint32_t{comp[o.component[2]]} << 16 |
                          uint32_t{comp[o.component[3]]} << 24;
    __builtin_memcpy(d, &word, 4);
  } else {
    for (int k = 0; k < 3; k++) d[k] = comp[o.component[k]];
  }
}

// The inverse matrix, full range. The luma weights add up to 256, so Y needs no
// clamp; for 8-bit inputs each chroma sum plus 128 lies in 1..256, so the only
// clamp that can act is the one at 256.
struct Yuv {
  uint8_t y, u, v;
};

constexpr uint8_t clamp_high255(int x) { return static_cast<uint8_t>(x > 255 ? 255 : x); }

constexpr Yuv rgb_to_yuv(int r, int g, int b) {
  return Yuv{static_cast<uint8_t>((77 * r + 150 * g + 29 * b + 128) >> 8),
             clamp_high255(((128 * b - 85 * g - 43 * r + 128) >> 8) + 128),
             clamp_high255(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128)};
}

// rgb565 fields as 8-bit components: shifted up, low bits zero (not replicated).
constexpr Rgb unpack565(uint16_t p) {
  return Rgb{static_cast<uint8_t>((p >> 11) << 3), static_cast<uint8_t>(((p >> 5) & 0x3F) << 2),
             static_cast<uint8_t>((p & 0x1F) << 3)};
}

// The same matrices for 10-bit samples (0..1023): the 8-bit coefficients times 4
// in 10-bit fixed point.
struct Sample3 {
  uint16_t c0, c1, c2;
};

constexpr uint16_t clamp1023(int x) {
  return static_cast<uint16_t>(x < 0 ? 0 : x > 1023 ? 1023 : x);
}

constexpr Sample3 yuv10_to_rgb10(int y, int u_sample, int v_sample) {
  const int u = u_sample - 512, v = v_sample - 512;
  return Sample3{clamp1023(y + ((1436 * v + 512) >> 10)),
                 clamp1023(y - ((732 * v + 352 * u + 512) >> 10)),
                 clamp1023(y + ((1816 * u + 512) >> 10))};
}

constexpr Sample3 rgb10_to_yuv10(int r, int g, int b) {
  return Sample3{clamp1023((308 * r + 600 * g + 116 * b + 512) >> 10),
                 clamp1023(((512 * b - 340 * g - 172 * r + 512) >> 10) + 512),
                 clamp1023(((512 * r - 428 * g - 84 * b + 512) >> 10) + 512)};
}

}  // namespace tavo::csc

#endif  // TAVO_SRC_CSC_PIXEL_H
