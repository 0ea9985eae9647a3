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

}  // namespace tavo::csc

#endif  // TAVO_SRC_CSC_PIXEL_H
