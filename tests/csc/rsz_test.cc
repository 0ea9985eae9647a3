// Scaled conversions against the sampling rule and the colour formula written out
// per pixel, and the listed cases.
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/bilinear_oracle.h"
#include "common/guarded.h"
#include "tavo/buffer.h"
#include "tavo/csc.h"

namespace {

using namespace tavo::test;

struct Rgb {
  int r, g, b;
};
int clamp(int x) { return x < 0 ? 0 : x > 255 ? 255 : x; }
// The chroma terms round to 0 at U = V = 128, so such a pixel comes out grey with R = G = B = Y.
Rgb convert(int y, int u, int v) {
  u -= 128, v -= 128;
  return {clamp(y + ((359 * v + 128) >> 8)), clamp(y - ((88 * u + 183 * v + 128) >> 8)),
          clamp(y + ((454 * u + 128) >> 8))};
}

// Interpolated sample of one plane at destination (i, j).
int sample(const uint8_t *plane, int stride, const AxisRule &ax, const AxisRule &ay, int i, int j) {
  const Taps tx = taps(ax, i), ty = taps(ay, j);
  // Bit 0 of the index selects the column tap and bit 1 the row tap, the numbering that weight(k,
  // ...) is called with.
  const int p[4] = {plane[ty.c0 * stride + tx.c0], plane[ty.c0 * stride + tx.c1],
                    plane[ty.c1 * stride + tx.c0], plane[ty.c1 * stride + tx.c1]};
  int s = 0;
  for (int k = 0; k < 4; k++) s += weight(k, tx.phase, ty.phase) * p[k];
  return s >> 6;
}

// Random planes with addresses and strides ready for a kernel. addr points into planes, so a
// copied Source would still refer to the original's memory; the tests keep theirs in place.
struct Source {
  int w, h;
  std::vector<std::vector<uint8_t>> planes;
  int strides[4];
  void *addr[4];
  Source(int w_, int h_, int n, uint64_t seed) : w(w_), h(h_), planes(n), strides(), addr() {
    Rng rng(seed);
    for (int p = 0; p < n; p++) {
      // For w = 10 the strides are 11, 14, 17 and 20, so using plane 0's stride elsewhere reads
      // different bytes. The padding is random as well.
      strides[p] = w + 3 * p + 1;  // every plane its own stride
      planes[p].resize(static_cast<size_t>(strides[p]) * h);
      for (uint8_t &b : planes[p]) b = static_cast<uint8_t>(rng.bits(8));
      addr[p] = planes[p].data();
    }
  }
  int at(int p, const AxisRule &ax, const AxisRule &ay, int i, int j) const {
    return sample(planes[p].data(), strides[p], ax, ay, i, j);
  }
};

// Mixes halving, doubling, equal widths, single rows and columns, reductions by up to 100 and a
// ratio just above 1 (1001 to 1000).
const struct {
  int w_src, h_src, w_dst, h_dst;
} kSizes[] = {{1280, 8, 640, 4}, {64, 36, 128, 72}, {4, 9, 4, 3},     {9, 4, 3, 4},
              {1, 1, 5, 3},      {1, 9, 7, 2},      {9, 1, 2, 7},     {100, 40, 3, 3},
              {1000, 20, 10, 2}, {37, 23, 41, 29},  {17, 300, 16, 9}, {1920, 3, 960, 2},
              {2048, 3, 512, 2}, {1001, 2, 1000, 2}};

// Every whole-pixel kernel and byte order against the rule.
TEST(ScaledConversion, WholePixelAgainstSamplingRule) {
  using Kernel = void (*)(void *const[4], int, int, const int[4], int, void *const[4], int, int,
                          const int[4], int);
  const struct {
    Kernel fn;
    bool yuv;
    int planes;  // 4: alpha interpolated
    bool wide;   // 32-bit pixels
  } kKernels[] = {
      {tavo_csc_rsz_r8g8b8_to_rgb888, false, 3, false},
      {tavo_csc_rsz_r8g8b8_to_rgba8888, false, 3, true},
      {tavo_csc_rsz_r8g8b8a8_to_rgba8888, false, 4, true},
      {tavo_csc_rsz_yuv444_to_rgb888, true, 3, false},
      {tavo_csc_rsz_yuv444_to_rgba8888, true, 3, true},
      {tavo_csc_rsz_yuv444a8_to_rgba8888, true, 4, true},
  };
  // Byte order per cs_dst as component indices (0 R, 1 G, 2 B, 3 A).
  const struct {
    int cs;
    int order[4];
  } kOrders[] = {{400, {0, 1, 2}},    {401, {2, 1, 0}},    {500, {0, 1, 2, 3}},
                 {501, {2, 1, 0, 3}}, {502, {3, 0, 1, 2}}, {503, {3, 2, 1, 0}}};
  // Increased per run, so each combination gets its own source content.
  uint64_t seed = 1;
  for (const auto &k : kKernels)
    for (const auto &o : kOrders) {
      // 3-byte orders (400, 401) go with the rgb888 kernels, 4-byte ones with the rest.
      if ((o.cs >= 500) != k.wide) continue;
      const int bytes = k.wide ? 4 : 3;
      for (const auto &s : kSizes) {
        const Source src(s.w_src, s.h_src, k.planes, seed++);
        const int pitch = bytes * s.w_dst + 5;
        // The 4 guard bytes in front of buf show a write before the first row.
        std::vector<uint8_t> out(static_cast<size_t>(pitch) * s.h_dst + 8, kGuardByte);
        uint8_t *buf = out.data() + 4;
        // Whole-pixel addressing: element c holds the address of component c.
        void *dst[4] = {};
        int s_dst[4] = {pitch, pitch, pitch, pitch};
        // For cs 502 the bytes run A, R, G, B, so element 3 gets buf and element 0 gets buf + 1.
        // With 3-byte orders element 3 stays null.
        for (int b = 0; b < bytes; b++) dst[o.order[b]] = buf + b;
        k.fn(const_cast<void *const *>(src.addr), s.w_src, s.h_src, src.strides, 13, dst, s.w_dst,
             s.h_dst, s_dst, o.cs);
        // The two axes are independent, so one rule for each covers the whole picture.
        const AxisRule ax = axis_rule(s.w_src, s.w_dst), ay = axis_rule(s.h_src, s.h_dst);
        for (int j = 0; j < s.h_dst; j++)
          for (int i = 0; i < s.w_dst; i++) {
            const int a = src.at(0, ax, ay, i, j), b = src.at(1, ax, ay, i, j),
                      c = src.at(2, ax, ay, i, j);
            // Planes are interpolated first and converted afterwards. The other order would round
            // and clamp before blending and give different values.
            const Rgb rgb = k.yuv ? convert(a, b, c) : Rgb{a, b, c};
            const int comp[4] = {rgb.r, rgb.g, rgb.b,
                                 k.planes == 4 ? src.at(3, ax, ay, i, j) : 255};
            for (int n = 0; n < bytes; n++)
              ASSERT_EQ(buf[j * pitch + bytes * i + n], comp[o.order[n]])
                  << "cs " << o.cs << " " << s.w_src << "x" << s.h_src << " -> " << s.w_dst << "x"
                  << s.h_dst << " pixel " << i << "," << j << " byte " << n;
          }
        // Nothing outside the rows.
        for (int j = 0; j < s.h_dst; j++)
          for (int x = bytes * s.w_dst; x < pitch; x++) ASSERT_EQ(buf[j * pitch + x], kGuardByte);
        for (int x = 0; x < 4; x++) ASSERT_EQ(out[x], kGuardByte);
      }
    }
}

TEST(ScaledConversion, Rgb565AgainstSamplingRule) {
  for (int with_alpha = 0; with_alpha < 2; with_alpha++)
    for (const auto &s : kSizes) {
      const Source src(s.w_src, s.h_src, with_alpha ? 4 : 3, 77 + s.w_dst);
      // With w_dst = 5 the pitch is 15 and rows start 14 bytes apart.
      const int pitch = 2 * s.w_dst + 5;  // odd: rows step by pitch - 1
      std::vector<uint8_t> rgb(static_cast<size_t>(pitch) * s.h_dst, kGuardByte);
      // Allocated and passed to the kernel without alpha too, so that the loop at the end can show
      // it was left alone.
      std::vector<uint8_t> alpha(static_cast<size_t>(s.w_dst + 2) * s.h_dst, kGuardByte);
      void *dst[4] = {rgb.data(), alpha.data()};
      const int s_dst[4] = {pitch, s.w_dst + 2};
      (with_alpha ? tavo_csc_rsz_yuv444a8_to_rgb565a8 : tavo_csc_rsz_yuv444_to_rgb565)(
          const_cast<void *const *>(src.addr), s.w_src, s.h_src, src.strides, 43, dst, s.w_dst,
          s.h_dst, s_dst, with_alpha ? 650 : 200);
      const AxisRule ax = axis_rule(s.w_src, s.w_dst), ay = axis_rule(s.h_src, s.h_dst);
      for (int j = 0; j < s.h_dst; j++)
        for (int i = 0; i < s.w_dst; i++) {
          const Rgb c =
              convert(src.at(0, ax, ay, i, j), src.at(1, ax, ay, i, j), src.at(2, ax, ay, i, j));
          const int want = (c.r & 0xF8) << 8 | (c.g & 0xFC) << 3 | c.b >> 3;
          // Rows are found at the even step, not at the pitch that was passed.
          const uint8_t *px = &rgb[j * (pitch - 1) + 2 * i];
          ASSERT_EQ(px[0] | px[1] << 8, want)
              << s.w_src << " -> " << s.w_dst << " " << i << "," << j;
          if (with_alpha) ASSERT_EQ(alpha[j * (s.w_dst + 2) + i], src.at(3, ax, ay, i, j));
        }
      if (!with_alpha)
        for (uint8_t b : alpha) ASSERT_EQ(b, kGuardByte);
    }
}

TEST(ScaledConversion, ListedCases) {
  // Equal widths, heights differing: width 4 still resamples with step 0.75, so
  // column 1 blends columns 0 and 1 at 2 : 6, and pixel (0, 0) is the converted
  // top-left source pixel.
  uint8_t y[8] = {10, 90, 0, 0, 10, 90, 0, 0}, u[8], v[8];
  // Neutral chroma makes R, G and B equal to the interpolated Y.
  for (int i = 0; i < 8; i++) u[i] = v[i] = 128;
  void *src[4] = {y, u, v};
  const int s_src[4] = {4, 4, 4};
  uint8_t out[4 * 3 * 4];
  void *dst[4] = {out, out + 1, out + 2, out + 3};
  const int s_dst[4] = {16, 16, 16, 16};
  tavo_csc_rsz_yuv444_to_rgba8888(src, 4, 2, s_src, 13, dst, 4, 3, s_dst, 500);
  EXPECT_EQ(out[0], 10);
  // First byte of pixel 1: (20 + 540) / 8 = 70.
  EXPECT_EQ(out[4], (2 * 10 + 6 * 90) / 8);  // phase 6 of 8 towards column 1
  // Alpha of pixel 1, filled in as opaque because the source has no alpha plane.
  EXPECT_EQ(out[7], 255);

  // Uniform planes give the converted colour everywhere: Y 81, U 90, V 240 is
  // (238, 14, 14), rgb565 0xE861.
  std::vector<uint8_t> py(50 * 30, 81), pu(50 * 30, 90), pv(50 * 30, 240);
  void *planes[4] = {py.data(), pu.data(), pv.data()};
  const int strides[4] = {50, 50, 50};
  std::vector<uint8_t> rgb565(2 * 77 * 13);
  void *d565[4] = {rgb565.data()};
  const int s565[4] = {2 * 77};
  // Widens 50 to 77 and reduces 30 to 13 in one call. Since the planes are uniform, a different
  // value would mean weights that do not add up or a tap outside its plane.
  tavo_csc_rsz_yuv444_to_rgb565(planes, 50, 30, strides, 13, d565, 77, 13, s565, 200);
  for (size_t i = 0; i < rgb565.size(); i += 2) ASSERT_EQ(rgb565[i] | rgb565[i + 1] << 8, 0xE861);

  // Destination sizes of 0 or less write nothing.
  std::vector<uint8_t> guard(64, kGuardByte);
  void *g4[4] = {guard.data(), guard.data() + 1, guard.data() + 2, guard.data() + 3};
  // In each of the three calls one dimension is 0 or negative and the other is positive, so a
  // kernel has to test both.
  tavo_csc_rsz_yuv444_to_rgba8888(planes, 50, 30, strides, 13, g4, 0, 5, s_dst, 500);
  tavo_csc_rsz_yuv444_to_rgba8888(planes, 50, 30, strides, 13, g4, 5, -1, s_dst, 500);
  tavo_csc_rsz_yuv444_to_rgb565(planes, 50, 30, strides, 13, g4, -4, 3, s_dst, 200);
  for (uint8_t b : guard) ASSERT_EQ(b, kGuardByte);
}

// A vertical reduction of 3 to 4 (shift 1): the lower taps come from the row two
// below the upper ones, in every plane, each with its own stride.
TEST(ScaledConversion, DecimatedRowsComeFromTheSamePlane) {
  const int w = 2, h = 12;  // 12 -> 4 rows: ratio 3, shift 1, step 5 * 2^18 / 4
  std::vector<uint8_t> r(3 * h, 0), g(5 * h, 0), b(7 * h, 0);
  // Column 0 holds 8 times the row number, up to 88, and the other bytes are 0. A tap taken with
  // another plane's stride would mostly hit a 0 or a different row.
  for (int row = 0; row < h; row++)
    r[3 * row] = g[5 * row] = b[7 * row] = static_cast<uint8_t>(8 * row);
  void *src[4] = {r.data(), g.data(), b.data()};
  const int s_src[4] = {3, 5, 7};
  uint8_t out[4 * 3];
  void *dst[4] = {out, out + 1, out + 2};
  const int s_dst[4] = {3, 3, 3};
  tavo_csc_rsz_r8g8b8_to_rgb888(src, w, h, s_src, 600, dst, 1, 4, s_dst, 400);
  // Row 1: position 1.25 decimated rows = source row 2 with phase 2 towards row 4.
  const int want = (6 * 16 + 2 * 32) / 8;
  // The destination is one pixel wide with pitch 3, so bytes 3 to 5 are R, G and B of row 1.
  EXPECT_EQ(out[3], want);
  EXPECT_EQ(out[4], want);
  EXPECT_EQ(out[5], want);
}

// Planes of one column or one row whose last byte is the last before an unmapped
// page: the zero-weight taps stay inside.
TEST(ScaledConversion, SourcesEndingAtAPageReadNothingBeyond) {
  const struct { int w, h; } kSources[] = {{1, 1}, {1, 6}, {6, 1}, {40, 3}, {300, 2}};
  Rng rng(9);
  for (const auto &s : kSources) {
    std::vector<PageEndPlane<uint8_t> *> planes;
    void *src[4];
    int s_src[4];
    for (int p = 0; p < 4; p++) {
      // Strides grow by one per plane, so the four planes reach their ends at different offsets.
      planes.push_back(new PageEndPlane<uint8_t>(s.w, s.h, s.w + p));
      planes.back()->fill_random(rng);
      src[p] = planes.back()->data();
      s_src[p] = s.w + p;
    }
    // Sized for the largest destination, 70 x 9; smaller ones use the same pitches.
    std::vector<uint8_t> out(4 * 70 * 9), out565(2 * 70 * 9), alpha(70 * 9);
    void *dst[4] = {out.data(), out.data() + 1, out.data() + 2, out.data() + 3};
    const int s_dst[4] = {4 * 70, 4 * 70, 4 * 70, 4 * 70};
    void *d565[4] = {out565.data(), alpha.data()};
    const int s565[4] = {2 * 70, 70};
    for (int w_dst : {1, 17, 70})
      for (int h_dst : {1, 9}) {
        tavo_csc_rsz_yuv444a8_to_rgba8888(src, s.w, s.h, s_src, 43, dst, w_dst, h_dst, s_dst, 500);
        tavo_csc_rsz_r8g8b8_to_rgb888(src, s.w, s.h, s_src, 600, dst, w_dst, h_dst, s_dst, 400);
        tavo_csc_rsz_yuv444a8_to_rgb565a8(src, s.w, s.h, s_src, 43, d565, w_dst, h_dst, s565, 650);
      }
    // The loop above has no assertion that could return early, so the planes are released on each
    // pass.
    for (PageEndPlane<uint8_t> *p : planes) delete p;
  }
}

// Bytes whose last one is followed by 1 MiB of unmapped memory: a read anywhere up to
// that far past the end faults.
class FencedBytes {
 public:
  static constexpr size_t kFence = size_t{1} << 20;
  explicit FencedBytes(size_t bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages because mprotect needs a page-aligned start for the fence. With
    // 4096-byte pages, 5000 bytes take 8192.
    const size_t data = (bytes + page - 1) / page * page;
    map_bytes_ = data + kFence;
    void *m = mmap(nullptr, map_bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // A constructor cannot return a failure, and going on without the fence would make the test
    // pass for no reason.
    if (m == MAP_FAILED) abort();
    map_ = static_cast<uint8_t *>(m);
    if (mprotect(map_ + data, kFence, PROT_NONE) != 0) abort();
    // Pushes the data against the fence: 5000 bytes in 8192 start at offset 3192. The slack in
    // front stays readable, so reads before the start do not fault.
    data_ = map_ + data - bytes;
  }
  ~FencedBytes() { munmap(map_, map_bytes_); }
  // A copy would unmap the same range a second time, so instances are held through unique_ptr.
  FencedBytes(const FencedBytes &) = delete;
  FencedBytes &operator=(const FencedBytes &) = delete;
  uint8_t *data() { return data_; }

 private:
  uint8_t *map_, *data_;
  size_t map_bytes_;
};

// Axes whose step does not fit the packed word (a source of more than 16384 D
// samples onto D < 8) or whose positions pass 2^31: the lookup refuses them, as the
// resizer's creator does, and every kernel writes nothing and reads nothing, its
// planes ending where unmapped memory begins. At the limit the kernels convert by the
// rule.
TEST(ScaledConversion, AxesBeyondTheFixedPointWordsAreRefused) {
  using Kernel = void (*)(void *const[4], int, int, const int[4], int, void *const[4], int, int,
                          const int[4], int);
  // cs_src is needed because the lookup goes by format pair, while the kernels are called directly
  // as well.
  const struct {
    Kernel fn;
    int cs_src, cs_dst, planes;
  } kKernels[] = {
      {tavo_csc_rsz_r8g8b8_to_rgb888, TAVO_CF_R8G8B8, 400, 3},
      {tavo_csc_rsz_r8g8b8_to_rgba8888, TAVO_CF_R8G8B8, 500, 3},
      {tavo_csc_rsz_r8g8b8a8_to_rgba8888, TAVO_CF_R8G8B8A8, 500, 4},
      {tavo_csc_rsz_yuv444_to_rgb888, TAVO_CF_YUV444, 400, 3},
      {tavo_csc_rsz_yuv444_to_rgba8888, TAVO_CF_YUV444, 500, 3},
      {tavo_csc_rsz_yuv444a8_to_rgba8888, TAVO_CF_YUV444A8, 500, 4},
      {tavo_csc_rsz_yuv444_to_rgb565, TAVO_CF_YUV444, 200, 3},
      {tavo_csc_rsz_yuv444a8_to_rgb565a8, TAVO_CF_YUV444A8, 650, 4},
  };
  // Pairs on both sides of the limit: onto 7 samples 7 * 16384 = 114688 fits and 114689 does not.
  // From 8 samples up the positions decide, so 131072 onto 8 fits and 131073 onto 100 does not.
  const struct {
    int w_src, h_src, w_dst, h_dst;
    bool fits;
  } kSizes[] = {
      {131072, 1, 2, 1, false},   {1, 65536, 1, 2, false},  {32769, 2, 2, 2, false},
      {2, 32769, 2, 2, false},    {114689, 1, 7, 1, false}, {16385, 1, 1, 1, false},
      {131073, 1, 100, 1, false}, {32768, 2, 2, 2, true},   {2, 32768, 2, 2, true},
      {114688, 1, 7, 1, true},    {16384, 1, 1, 1, true},   {131072, 1, 8, 1, true},
  };
  Rng rng(57);
  for (const auto &s : kSizes) {
    const AxisRule ax = axis_rule(s.w_src, s.w_dst), ay = axis_rule(s.h_src, s.h_dst);
    for (const auto &k : kKernels) {
      const size_t bytes = static_cast<size_t>(s.w_src) * s.h_src;
      std::vector<std::unique_ptr<FencedBytes>> planes;
      void *src[4] = {};
      int s_src[4] = {};
      for (int p = 0; p < k.planes; p++) {
        planes.push_back(std::make_unique<FencedBytes>(bytes));
        for (size_t i = 0; i < bytes; i++)
          planes.back()->data()[i] = static_cast<uint8_t>(rng.bits(8));
        src[p] = planes.back()->data();
        // Tight rows, so the last sample is the last byte before the fence.
        s_src[p] = s.w_src;
      }
      int err = 0;
      const tavo_fn_csc found =
          tavo_imgp_get_fn_csc(s.w_src, s.h_src, k.cs_src, s.w_dst, s.h_dst, k.cs_dst, &err);
      // Compares function pointers: the lookup must return this very kernel when the axes fit, and
      // null otherwise.
      EXPECT_EQ(found, s.fits ? k.fn : nullptr) << s.w_src << "x" << s.h_src << " " << k.cs_dst;
      EXPECT_EQ(err, s.fits ? 0 : TAVO_ERR_UNSUPPORTED);
      // Whole pixels of 4 bytes at most, or rgb565 and alpha planes.
      const int pitch = 4 * s.w_dst;
      std::vector<uint8_t> out(static_cast<size_t>(pitch) * s.h_dst, kGuardByte),
          alpha(static_cast<size_t>(s.w_dst) * s.h_dst, kGuardByte);
      const bool is565 = k.cs_dst == 200 || k.cs_dst == 650;
      void *dst[4] = {out.data(), out.data() + 1, out.data() + 2, out.data() + 3};
      int s_dst[4] = {pitch, pitch, pitch, pitch};
      if (is565) {
        // For rgb565 with alpha, element 1 is a plane of its own with 1 byte per pixel, not the
        // second byte of a packed pixel.
        dst[1] = alpha.data();
        s_dst[1] = s.w_dst;
      }
      // Called even when the lookup refused, since the kernel has to reject such axes by itself.
      k.fn(src, s.w_src, s.h_src, s_src, k.cs_src, dst, s.w_dst, s.h_dst, s_dst, k.cs_dst);
      if (!s.fits) {
        EXPECT_EQ(out, std::vector<uint8_t>(out.size(), kGuardByte))
            << s.w_src << "x" << s.h_src << " -> " << s.w_dst << "x" << s.h_dst << " cs "
            << k.cs_dst << ": written";
        EXPECT_EQ(alpha, std::vector<uint8_t>(alpha.size(), kGuardByte));
        // Refused axes have no expected pixels, so the comparison below applies to the fitting
        // ones alone.
        continue;
      }
      for (int j = 0; j < s.h_dst; j++)
        for (int i = 0; i < s.w_dst; i++) {
          // Alpha stays 255 when the kernel has three source planes.
          int c[4] = {0, 0, 0, 255};
          for (int p = 0; p < k.planes; p++)
            c[p] = sample(static_cast<const uint8_t *>(src[p]), s_src[p], ax, ay, i, j);
          const bool yuv = k.cs_src == TAVO_CF_YUV444 || k.cs_src == TAVO_CF_YUV444A8;
          const Rgb rgb = yuv ? convert(c[0], c[1], c[2]) : Rgb{c[0], c[1], c[2]};
          if (is565) {
            const uint8_t *px = &out[j * pitch + 2 * i];
            ASSERT_EQ(px[0] | px[1] << 8, (rgb.r & 0xF8) << 8 | (rgb.g & 0xFC) << 3 | rgb.b >> 3)
                << s.w_src << "x" << s.h_src << " pixel " << i << "," << j;
            if (k.planes == 4) ASSERT_EQ(alpha[j * s.w_dst + i], c[3]);
          } else {
            const int bytes = k.cs_dst == 400 ? 3 : 4;
            // The orders used here are 400 and 500, so components already stand in memory order
            // and need no permutation.
            const int want[4] = {rgb.r, rgb.g, rgb.b, c[3]};
            for (int n = 0; n < bytes; n++)
              ASSERT_EQ(out[j * pitch + bytes * i + n], want[n])
                  << s.w_src << "x" << s.h_src << " cs " << k.cs_dst << " pixel " << i << "," << j;
          }
        }
    }
  }
  // Start at -1 so that the expected 0 must have been written by the call.
  int x = -1, y = -1;
  bilinear_rsz_step_size(131072, 65536, 2, 2, &x, &y);
  EXPECT_EQ(x, 0);  // no packed form
  EXPECT_EQ(y, 0);
  bilinear_rsz_step_size(131072, 32768, 8, 2, &x, &y);
  // A shift of 4 thins 131072 samples to 8192, so the step is 8191 * 2^18 / 8 = 8191 << 15. Moved
  // up 3 bits to make room for the shift, it becomes (8191 << 18) | 4, still below 2^31.
  EXPECT_EQ(x, (8191 << 18) | 4);
  // Likewise 32768 thins to 2048, and 2047 * 2^18 / 2 moved up 3 bits is 2047 << 20.
  EXPECT_EQ(y, (2047 << 20) | 4);
}

}  // namespace
