// YUV 4:4:4 to RGB kernels against their references and the model.
#include "csc/yuv2rgb_ref.h"
#if TAVO_HAVE_NEON
#include "csc/yuv2rgb_neon.h"
#elif TAVO_X86_LEVEL >= 2
#include "csc/yuv2rgb_x86.h"
#endif
#include "pictures.h"

namespace tavo::test::csc {
namespace ref = tavo::csc::ref;

namespace {

// Destination codes for the kernels that store whole 24-bit and 32-bit pixels. One kernel serves a
// whole list and takes the byte order from the code: 400 stores R, G, B and 401 stores B, G, R,
// while 500 to 503 also move the alpha byte between last and first place.
const std::vector<int> k24 = {400, 401}, k32 = {500, 501, 502, 503};

// Each row pairs an exported kernel with its scalar reference and names both pixel layouts. Only
// the whole-pixel rows give a code list; the byte-slot, 565 and planar rows stop after the
// operation and take the defaults of Kernel for the rest, so a new whole-pixel kernel must name
// its list here.
void check_yuv2rgb(Checker &chk) {
  const Kernel kernels[] = {
      {"yuv444_to_rgb888", tavo_csc_yuv444_to_rgb888, ref::yuv444_to_rgb888, Fmt::kYuv444,
       Fmt::kWhole24, Op::kYuvToRgb, true, k24},
      {"yuv444_to_rgba8888", tavo_csc_yuv444_to_rgba8888, ref::yuv444_to_rgba8888, Fmt::kYuv444,
       Fmt::kWhole32, Op::kYuvToRgb, true, k32},
      {"yuv444a8_to_rgba8888", tavo_csc_yuv444a8_to_rgba8888, ref::yuv444a8_to_rgba8888,
       Fmt::kYuv444A8, Fmt::kWhole32, Op::kYuvToRgb, true, k32},
      {"yuv444_to_argb8888", tavo_csc_yuv444_to_argb8888, ref::yuv444_to_argb8888, Fmt::kYuv444,
       Fmt::kArgbSlots, Op::kYuvToRgb},
      {"yuv444a8_to_argb8888", tavo_csc_yuv444a8_to_argb8888, ref::yuv444a8_to_argb8888,
       Fmt::kYuv444A8, Fmt::kArgbSlots, Op::kYuvToRgb},
      {"yuv444_to_bgra8888", tavo_csc_yuv444_to_bgra8888, ref::yuv444_to_bgra8888, Fmt::kYuv444,
       Fmt::kBgraSlots, Op::kYuvToRgb},
      {"yuv444a8_to_bgra8888", tavo_csc_yuv444a8_to_bgra8888, ref::yuv444a8_to_bgra8888,
       Fmt::kYuv444A8, Fmt::kBgraSlots, Op::kYuvToRgb},
      {"yuv444_to_rgb565", tavo_csc_yuv444_to_rgb565, ref::yuv444_to_rgb565, Fmt::kYuv444,
       Fmt::kRgb565, Op::kYuvToRgb},
      {"yuv444_to_rgb565a8", tavo_csc_yuv444_to_rgb565a8, ref::yuv444_to_rgb565a8, Fmt::kYuv444,
       Fmt::kRgb565A8, Op::kYuvToRgb},
      {"yuv444a8_to_rgb565a8", tavo_csc_yuv444a8_to_rgb565a8, ref::yuv444a8_to_rgb565a8,
       Fmt::kYuv444A8, Fmt::kRgb565A8, Op::kYuvToRgb},
      {"yuv444a8_to_rgba5658", tavo_csc_yuv444a8_to_rgba5658, ref::yuv444a8_to_rgba5658,
       Fmt::kYuv444A8, Fmt::kRgba5658, Op::kYuvToRgb},
      {"yuv444_to_r8g8b8", tavo_csc_yuv444_to_r8g8b8, ref::yuv444_to_r8g8b8, Fmt::kYuv444,
       Fmt::kR8G8B8, Op::kYuvToRgb},
  };
  for (const Kernel &k : kernels) check_kernel(chk, k, conversion_cases());
}

// Every (U, V) pair with luma at and near both ends and in between, through the
// vector paths of each store: 256 x 256 pictures whose row is U and column V.
void check_yuv2rgb_all_chroma(Checker &chk) {
  if (!chk.want("yuv444_to_rgb all chroma")) return;
  // The buffers add up to 589,824 bytes, which is a lot for a stack frame, hence static. Their
  // contents survive from one luma to the next, and each round overwrites them.
  static uint8_t y[256 * 256], u[256 * 256], v[256 * 256], rgba[4 * 256 * 256];
  static uint16_t p565[256 * 256];
  for (int i = 0; i < 256 * 256; i++) {
    // The pixel index is U * 256 + V, so row and column give the pair directly: i = 0x1234 holds U
    // = 0x12 and V = 0x34. The chroma planes stay the same for all lumas and are filled once.
    u[i] = static_cast<uint8_t>(i >> 8);
    v[i] = static_cast<uint8_t>(i);
  }
  for (int luma : {0, 1, 2, 16, 64, 100, 128, 180, 235, 253, 254, 255}) {
    for (uint8_t &s : y) s = static_cast<uint8_t>(luma);
    void *const src[4] = {y, u, v, nullptr};
    const int s_src[4] = {256, 256, 256, 256};
    // Four channel addresses one byte apart describe interleaved R, G, B, A. With code 500 the
    // kernel starts at element 0, which must therefore be the start of the buffer. The pitch of
    // 1024 is 256 pixels of 4 bytes.
    void *const d32[4] = {rgba, rgba + 1, rgba + 2, rgba + 3};
    const int s32[4] = {1024, 1024, 1024, 1024};
    void *const d16[4] = {p565, nullptr, nullptr, nullptr};
    const int s16[4] = {512, 0, 0, 0};
    tavo_csc_yuv444_to_rgba8888(src, 256, 256, s_src, 13, d32, 256, 256, s32, 500);
    tavo_csc_yuv444_to_rgb565(src, 256, 256, s_src, 13, d16, 256, 256, s16, 200);
    for (int i = 0; i < 256 * 256; i++) {
      // The expected colour comes from the model, not from the reference kernels. The 565 word is
      // checked against the packed model colour, so an error in either the conversion or the
      // packing shows up. Alpha is not compared here.
      const std::array<int, 3> c = model_yuv_to_rgb(luma, u[i], v[i]);
      const int got[3] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
      if (got[0] != c[0] || got[1] != c[1] || got[2] != c[2] ||
          p565[i] != model_pack565(c[0], c[1], c[2])) {
        chk.fail("Y " + std::to_string(luma) + " U " + std::to_string(u[i]) + " V " +
                 std::to_string(v[i]) + ": got " + std::to_string(got[0]) + " " +
                 std::to_string(got[1]) + " " + std::to_string(got[2]) + " rgb565 " +
                 std::to_string(p565[i]));
        // Stops at the first mismatch, since a wrong formula could otherwise report up to 65,536
        // pixels for each luma.
        return;
      }
    }
  }
}

// The NEON colour formula that the equal-size and the scaled kernels share, for every
// U, V pair, with Y sweeping 0..255 across the lanes and pairs.
void check_colour(Checker &chk) {
#if TAVO_HAVE_NEON
  if (!chk.want("neon yuv_to_rgb core")) return;
  uint8_t y[16], u[16], v[16], r[16], g[16], b[16];
  for (int pair = 0; pair < 65536; pair += 16) {
    for (int l = 0; l < 16; l++) {
      // The pair number is U * 256 + V. It starts at a multiple of 16, so the 16 lanes share one U
      // and hold consecutive V values.
      u[l] = static_cast<uint8_t>((pair + l) >> 8);
      v[l] = static_cast<uint8_t>(pair + l);
      // Each (U, V) pair meets one luma, taken modulo 256: pair 32, lane 3 gives 2 * 7 + 3 * 37 =
      // 125. As 7 is odd, any one lane runs through all 256 lumas in 256 successive groups.
      y[l] = static_cast<uint8_t>((pair >> 4) * 7 + l * 37);
    }
    const tavo::csc::neon::Rgb16 c =
        tavo::csc::neon::convert16(vld1q_u8(y), vld1q_u8(u), vld1q_u8(v));
    vst1q_u8(r, c.r);
    // Red and blue are stored straight from the result, but green has to go through green8 before
    // it is a vector of bytes.
    vst1q_u8(g, tavo::csc::neon::green8(c));
    vst1q_u8(b, c.b);
    for (int l = 0; l < 16; l++) {
      const tavo::csc::Rgb want = tavo::csc::yuv_to_rgb(y[l], u[l], v[l]);
      if (want.r != r[l] || want.g != g[l] || want.b != b[l]) {
        chk.fail("Y " + std::to_string(y[l]) + " U " + std::to_string(u[l]) + " V " +
                 std::to_string(v[l]) + ": got " + std::to_string(r[l]) + "," +
                 std::to_string(g[l]) + "," + std::to_string(b[l]));
        return;
      }
    }
  }
#else
  (void)chk;
#endif
}

// The x86 colour formula in each vector width, for every U, V pair, with Y sweeping
// 0..255 across the lanes and pairs.
#if TAVO_X86_LEVEL >= 2
template <typename V>
bool x86_core_exact(Checker &chk) {
  constexpr int kN = V::kBytes;
  // 32 bytes is the natural alignment of a 256-bit vector, so the same buffers suit both widths
  // even where a load demands alignment.
  alignas(32) uint8_t y[kN], u[kN], v[kN], r[kN], g[kN], b[kN];
  for (int pair = 0; pair < 65536; pair += kN) {
    for (int l = 0; l < kN; l++) {
      u[l] = static_cast<uint8_t>((pair + l) >> 8);
      v[l] = static_cast<uint8_t>(pair + l);
      // Same sweep as in the NEON check. With 32 lanes, pair >> 4 grows by 2 a step, so even lanes
      // see even lumas and odd lanes odd ones; only together do they cover the range.
      y[l] = static_cast<uint8_t>((pair >> 4) * 7 + l * 37);
    }
    const auto c = tavo::csc::x86::convert(V{}, V::load(y), V::load(u), V::load(v));
    V::store(r, c.r);
    V::store(g, c.g);
    V::store(b, c.b);
    for (int l = 0; l < kN; l++) {
      const tavo::csc::Rgb want = tavo::csc::yuv_to_rgb(y[l], u[l], v[l]);
      if (want.r != r[l] || want.g != g[l] || want.b != b[l]) {
        chk.fail(std::to_string(8 * kN) + "-bit: Y " + std::to_string(y[l]) + " U " +
                 std::to_string(u[l]) + " V " + std::to_string(v[l]) + ": got " +
                 std::to_string(r[l]) + "," + std::to_string(g[l]) + "," + std::to_string(b[l]));
        return false;
      }
    }
  }
  return true;
}

// Runs the narrower width first and skips the wider one if it fails, so a formula error common to
// both is reported once. The 256-bit run is compiled in only from level 3.
void check_x86_colour(Checker &chk) {
  if (!chk.want("x86 yuv_to_rgb core")) return;
  if (!x86_core_exact<tavo::csc::x86::V128>(chk)) return;
#if TAVO_X86_LEVEL >= 3
  x86_core_exact<tavo::csc::x86::V256>(chk);
#endif
}
#endif

}  // namespace

void register_yuv2rgb_checks(CheckRegistry &r) {
  r.add("yuv2rgb", check_yuv2rgb);
  r.add("yuv2rgb_all_chroma", check_yuv2rgb_all_chroma);
#if TAVO_HAVE_NEON
  r.add("yuv2rgb_neon_core", check_colour);
#elif TAVO_X86_LEVEL >= 2
  // check_colour has an empty body in this build and is not registered. Naming it in a void
  // expression keeps the compiler from warning about an unused internal function.
  r.add("yuv2rgb_x86_core", check_x86_colour);
  (void)check_colour;
#else
  (void)check_colour;
#endif
}

}  // namespace tavo::test::csc
