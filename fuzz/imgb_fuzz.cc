// Picture buffers with random geometry: tavo_imgb_create, then tavo_imgb_expand and
// tavo_imgb_rebirth to other random geometry, with the default allocator and with a
// caller's callbacks that hand out blocks of exactly the size asked for. Each layout
// is checked against a model of the documented geometry (computed without overflow),
// every failure against the documented codes, the cleared areas and the replicated
// border against their definitions, and nothing may be written outside the planes or
// into the visible picture by the border fill.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "fuzz_check.h"
#include "tavo/buffer.h"

namespace {

// Nonzero, so check_cleared can tell a byte the library zeroed from one it left alone.
constexpr uint8_t kFresh = 0xCB;  // what the caller's allocator fills its blocks with
// 4194304 bytes. cb_alloc refuses anything larger, and with the default allocator the entry point
// drops such a case before creating the picture.
constexpr int64_t kMaxBlock = 4 << 20;

// Splits a packed pair. The right shift keeps the sign, so a negative word gives a negative high
// half, while lo is 0 to 65535 and cannot be negative. 0x00100004 gives 16 and 4.
int hi(int word) { return word >> 16; }
int lo(int word) { return word & 0xFFFF; }

// ---- The caller's allocator ------------------------------------------------------
struct Blocks {
  // Remembers only the latest block handed out; cb_free compares what it is given with this pair.
  void *block = nullptr;
  uintptr_t aux = 0;
  int allocs = 0, frees = 0;
};
Blocks g_blocks;

void *cb_alloc(unsigned int size, uintptr_t *aux) {
  // Counted before the size test, so a refused request counts too and allocs == 0 proves that the
  // callback was not called.
  g_blocks.allocs++;
  *aux = 0;
  if (size > kMaxBlock) return nullptr;
  // A request for 0 bytes still gets a real pointer, because a null return stands for refusal.
  void *p = malloc(size ? size : 1);
  memset(p, kFresh, size);
  g_blocks.block = p;
  // The first block gets 0x100000040. The value is nonzero and needs more than 32 bits, so a
  // companion value lost or cut to 32 bits on its way back fails the comparison in cb_free.
  g_blocks.aux = *aux = 0x100000000ull + 64 * static_cast<uintptr_t>(g_blocks.allocs);
  return p;
}

int cb_free(void *block, uintptr_t aux) {
  FUZZ_CHECK(block == g_blocks.block && aux == g_blocks.aux, "freed a block it was not given");
  g_blocks.frees++;
  free(block);
  return 0;
}

// ---- The documented geometry -------------------------------------------------------
struct Plane {
  // w, h, aw, ah, ph and pv count samples or rows, s is the bytes per sample and stride is in
  // bytes. ph and pv are the padding on one side, so they count twice in stride and rows. 64-bit
  // fields keep sums of int arguments from overflowing.
  int64_t w, h, aw, ah, s, ph, pv, stride, rows;
};

struct Geometry {
  int np = 0;
  Plane p[4] = {};
  int64_t size = 0;
  // Codes any of which the creation may report (bits: 1 BADARG, 2 UNSUPPORTED).
  int errors = 0;
};

// Predicts the result of a creation or rebirth. Once errors is nonzero the planes may be only
// partly filled, so callers must look at errors before using size or p. A null align or pad leaves
// the picture unaligned or unpadded.
Geometry model(int cs, int w, int h, const int *align, const int *pad) {
  Geometry g;
  int pw[4] = {w}, ph[4] = {h}, unit[4] = {};
  if (cs >= 10 && cs <= 99) {
    if (tavo_imgb_get_dimension(cs, pw, ph, &g.np, unit) != 0) g.errors |= 2;
  } else if (cs >= 100 && cs <= 599) {
    g.np = 1;
    // Same packing as the unit words of the other formats: bytes per sample in the high half.
    // Format 430 gives 3 << 16 | 1, so s becomes 3.
    unit[0] = (cs < 300 ? 2 : cs < 400 ? 4 : cs < 500 ? 3 : 4) << 16 | 1;
  } else {
    g.errors |= 2;
  }
  // An unsupported format returns before the sizes are looked at, so with a negative width as well
  // only the UNSUPPORTED code is accepted.
  if (g.errors) return g;
  if (w < 0 || h < 0) g.errors |= 1;
  for (int i = 0; i < g.np; i++) {
    Plane &q = g.p[i];
    q.w = pw[i];
    q.h = ph[i];
    q.s = hi(unit[i]);
    q.aw = q.w;
    q.ah = q.h;
    if (align) {
      // Negative and zero alignments are refused.
      if (hi(align[i]) <= 0 || lo(align[i]) == 0) g.errors |= 1;
      const int64_t ax = hi(align[i]), ay = lo(align[i]);
      // Rounds up with a mask: width 70 aligned to 16 gives 85 & ~15 = 80. The mask removes at
      // most ax - 1, so the result is never below the picture size, even when the alignment is not
      // a power of two: height 1 with 6 gives 6 & ~5 = 2.
      q.aw = (q.w + ax - 1) & ~(ax - 1);
      q.ah = (q.h + ay - 1) & ~(ay - 1);
    }
    if (pad) {
      if (hi(pad[i]) < 0) g.errors |= 1;
      q.ph = hi(pad[i]);
      q.pv = lo(pad[i]);
    }
    // Leaves before this plane is added, also when the total went over the limit in the previous
    // round. The sum therefore never grows by more than one product beyond INT32_MAX and cannot
    // overflow 64 bits.
    if (g.errors) return g;
    // With aw 80, ph 4 and s 2 this is (80 + 8) * 2 = 176 bytes.
    q.stride = (q.aw + 2 * q.ph) * q.s;
    q.rows = q.ah + 2 * q.pv;
    // Both below 2^35 here; their product is formed only when it fits in 64 bits.
    if (q.stride > INT32_MAX || q.rows > INT32_MAX) {
      g.errors |= 1;
      return g;
    }
    g.size += q.stride * q.rows;
    if (g.size > INT32_MAX) g.errors |= 1;
  }
  return g;
}

bool allowed(int code, const Geometry &g) {
  return (code == TAVO_ERR_BADARG && (g.errors & 1)) ||
         (code == TAVO_ERR_UNSUPPORTED && (g.errors & 2));
}

// Coordinates count from the picture's first sample, so negative x or y reach into the padding on
// the left or above.
uint8_t *sample(const tavo_imgb *img, const Plane &q, int i, int64_t x, int64_t y) {
  return static_cast<uint8_t *>(img->addr[i]) + y * img->stride[i] + x * q.s;
}

// The record's layout is the model's, in the block at base[0].
void check_layout(const tavo_imgb *img, const Geometry &g, int cs, int w, int h) {
  FUZZ_CHECK(img->w == w && img->h == h && img->cs == cs && img->x == 0 && img->y == 0,
             "size or format fields");
  FUZZ_CHECK(img->aw == g.p[0].aw && img->ah == g.p[0].ah, "aligned size %dx%d", img->aw, img->ah);
  const uint8_t *block = static_cast<const uint8_t *>(img->base[0]);
  // Sum of stride * rows over the planes already passed; the planes must lie back to back, with no
  // gap.
  int64_t offset = 0;
  for (int i = 0; i < 4; i++) {
    if (i >= g.np) {
      FUZZ_CHECK(!img->stride[i] && !img->rows[i] && !img->addr[i] && !img->base[i] &&
                     !img->aux_addr[i] && !img->aux_base[i],
                 "plane %d of %d is not empty", i, g.np);
      continue;
    }
    const Plane &q = g.p[i];
    FUZZ_CHECK(img->stride[i] == q.stride && img->rows[i] == q.rows,
               "plane %d: stride %d rows %d, want %lld and %lld", i, img->stride[i], img->rows[i],
               static_cast<long long>(q.stride), static_cast<long long>(q.rows));
    FUZZ_CHECK(img->base[i] == block + offset, "plane %d does not follow the one before", i);
    // With pv 2, stride 176, ph 4 and s 2 the picture starts 2 * 176 + 4 * 2 = 360 bytes into its
    // plane.
    FUZZ_CHECK(img->addr[i] == block + offset + q.pv * q.stride + q.ph * q.s,
               "plane %d: picture not inside its padding", i);
    // Companion addresses must mirror the block's own offsets, plane by plane, whenever the first
    // one is nonzero.
    if (img->aux_base[0]) {
      FUZZ_CHECK(img->aux_base[i] == img->aux_base[0] + offset &&
                     img->aux_addr[i] ==
                         img->aux_base[0] + (static_cast<const uint8_t *>(img->addr[i]) - block),
                 "plane %d: companion addresses", i);
    } else {
      FUZZ_CHECK(!img->aux_base[i] && !img->aux_addr[i], "plane %d: companion without one", i);
    }
    offset += q.stride * q.rows;
  }
  // Not an equality, because a rebirth may put a smaller layout into the block while size keeps
  // its value from creation.
  FUZZ_CHECK(offset <= img->size, "layout of %lld bytes in a block of %d",
             static_cast<long long>(offset), img->size);
}

// Zero where 'opt' asks, and (for a fresh block of the caller's) untouched elsewhere.
void check_cleared(const tavo_imgb *img, const Geometry &g, int opt, bool fresh) {
  // Classifies each byte of each plane. Without fresh, bytes that no option clears are skipped,
  // since their earlier contents are not known here.
  for (int i = 0; i < g.np; i++) {
    const Plane &q = g.p[i];
    const uint8_t *base = static_cast<const uint8_t *>(img->base[i]);
    for (int64_t r = 0; r < q.rows; r++) {
      for (int64_t b = 0; b < q.stride; b++) {
        // Turns a byte position into picture coordinates; all bytes of one sample share an x. With
        // s 2 and ph 4, bytes 8 and 9 both give x 0, and bytes 0 to 7 give -4 to -1.
        const int64_t y = r - q.pv, x = b / q.s - q.ph;
        const bool inside = y >= 0 && y < q.ah && x >= 0 && x < q.aw;
        const bool picture = inside && y < q.h && x < q.w;
        // Margins are cleared for a packed picture with the record's own size.
        const bool margin = inside && !picture;
        bool zero = false;
        if ((opt & TAVO_IMGB_OPT_CLR_MARGIN) && margin) zero = true;
        if ((opt & TAVO_IMGB_OPT_CLR_PAD) && !inside && (q.ph || q.pv)) zero = true;
        const uint8_t v = base[r * q.stride + b];
        if (zero) {
          FUZZ_CHECK(v == 0, "plane %d, byte %lld of row %lld not cleared (opt %d)", i,
                     static_cast<long long>(b), static_cast<long long>(r), opt);
        } else if (fresh) {
          FUZZ_CHECK(v == kFresh, "plane %d, byte %lld of row %lld cleared (opt %d)", i,
                     static_cast<long long>(b), static_cast<long long>(r), opt);
        }
      }
    }
  }
}

// Writes a pattern into the aligned area of every plane (as much of it as the picture
// covers).
void paint(tavo_imgb *img, const Geometry &g, FuzzedDataProvider &in) {
  // Neighbouring bytes differ by 3, rows by 7 and planes by 31, modulo 256, so a border copied
  // from a neighbouring sample or row shows up. The padding is not painted.
  const uint8_t seed = in.ConsumeIntegral<uint8_t>();
  for (int i = 0; i < g.np; i++) {
    const Plane &q = g.p[i];
    for (int64_t y = 0; y < q.ah; y++)
      for (int64_t b = 0; b < q.aw * q.s; b++)
        sample(img, q, i, 0, y)[b] = static_cast<uint8_t>(seed + 7 * y + 3 * b + 31 * i);
  }
}

// tavo_imgb_expand over pad (the widths of creation): the visible pictures stay as
// they are and, where the planes are not aligned, the border repeats the edges.
void check_expand(tavo_imgb *img, const Geometry &g, const int *pad, bool aligned) {
  const int64_t size = img->size;
  const uint8_t *block = static_cast<const uint8_t *>(img->base[0]);
  // A copy of the whole block, not just of the planes, so offsets into the block can be used on
  // both sides of the comparison.
  const std::vector<uint8_t> before(block, block + size);
  const int rc = tavo_imgb_expand(img, pad);
  const bool yuv = img->cs >= 10 && img->cs <= 99;
  FUZZ_CHECK(rc == (yuv ? 0 : TAVO_ERR_UNSUPPORTED), "expand gave %d for format %d", rc, img->cs);
  if (!yuv) {
    // The size test keeps memcmp away from the data pointer of an empty vector, which may be null.
    FUZZ_CHECK(size == 0 || memcmp(before.data(), block, size) == 0, "a refused expand wrote");
    return;
  }
  for (int i = 0; i < g.np; i++) {
    const Plane &q = g.p[i];
    const int64_t vw = q.w < q.aw ? q.w : q.aw, vh = q.h < q.ah ? q.h : q.ah;
    for (int64_t y = 0; vw > 0 && y < vh; y++) {
      const int64_t at = sample(img, q, i, 0, y) - block;
      FUZZ_CHECK(memcmp(before.data() + at, block + at, vw * q.s) == 0,
                 "expand changed row %lld of the picture in plane %d", static_cast<long long>(y),
                 i);
    }
    // The border is compared only without alignment, where aw equals w and the padding starts
    // right at the picture's edge. An empty plane has no edge sample to repeat.
    if (aligned || !pad || q.w == 0 || q.h == 0) continue;
    for (int64_t y = -q.pv; y < q.h + q.pv; y++) {
      for (int64_t x = -q.ph; x < q.w + q.ph; x++) {
        // Clamps to the nearest picture column: with w 10, x -3 reads column 0 and x 12 reads
        // column 9. Together with sy this makes each corner of the border repeat the corner
        // sample.
        const int64_t sx = x < 0 ? 0 : x >= q.w ? q.w - 1 : x;
        const int64_t sy = y < 0 ? 0 : y >= q.h ? q.h - 1 : y;
        FUZZ_CHECK(memcmp(sample(img, q, i, x, y), sample(img, q, i, sx, sy), q.s) == 0,
                   "plane %d: border sample (%lld, %lld) is not the edge's", i,
                   static_cast<long long>(x), static_cast<long long>(y));
      }
    }
  }
}

// ---- Random arguments ------------------------------------------------------------
struct Args {
  int w, h, cs, opt;
  int align[4], pad[4];
  bool has_align, has_pad;
};

// With small set, sizes stay within 70x40 and no arbitrary words are drawn, which keeps blocks
// from the default allocator modest. align and pad are filled either way; the caller passes null
// when has_align or has_pad is false.
Args random_args(FuzzedDataProvider &in, bool small) {
  // 9, 600 and 650 lie outside the ranges model knows and must be refused. The index range drawn
  // below has to follow the length of this table.
  static const int kCodes[] = {10, 11,  12,  13,  18,  20,  22,  41,  42,  43,  44, 60, 61,  62, 63,
                               64, 100, 123, 200, 300, 400, 401, 430, 500, 599, 9,  99, 600, 650};
  Args a;
  a.cs = in.ConsumeBool() ? kCodes[in.ConsumeIntegralInRange<size_t>(0, 28)]
                          : in.ConsumeIntegral<int>();
  a.opt = in.ConsumeIntegralInRange(0, 3);
  // Small sizes mostly; any value when the caller's allocator bounds the block.
  if (small || in.ConsumeBool()) {
    a.w = in.ConsumeIntegralInRange(0, 70);
    a.h = in.ConsumeIntegralInRange(0, 40);
  } else {
    a.w = in.ConsumeIntegral<int>();
    a.h = in.ConsumeIntegral<int>();
  }
  a.has_align = in.ConsumeBool();
  a.has_pad = in.ConsumeBool();
  for (int i = 0; i < 4; i++) {
    const bool any = !small && in.ConsumeIntegralInRange(0, 7) == 0;
    // The high half is a power of two from 1 to 64. The low half is either 0 to 9, which brings in
    // the refused zero and values that are not powers of two, or a power of two up to 32.
    a.align[i] = any ? in.ConsumeIntegral<int>()
                     : (1 << in.ConsumeIntegralInRange(0, 6)) << 16 |
                           (in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 9)
                                             : 1 << in.ConsumeIntegralInRange(0, 5));
    a.pad[i] = any ? in.ConsumeIntegral<int>()
                   : in.ConsumeIntegralInRange(0, 20) << 16 | in.ConsumeIntegralInRange(0, 12);
  }
  return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  // The process runs many inputs, so counts left from the previous one would break the checks on
  // allocs and frees.
  g_blocks = Blocks{};
  const bool own = in.ConsumeBool();
  Args a = random_args(in, !own);
  const int *align = a.has_align ? a.align : nullptr;
  const int *pad = a.has_pad ? a.pad : nullptr;
  Geometry g = model(a.cs, a.w, a.h, align, pad);
  if (!own && !g.errors && g.size > kMaxBlock) return 0;

  // A starting value that is not 0, so a successful creation that forgets to store its code is
  // caught.
  int err = 777;
  tavo_imgb *img = tavo_imgb_create(a.w, a.h, a.cs, a.opt, align, pad, own ? cb_alloc : nullptr,
                                    own ? cb_free : nullptr, &err);
  if (g.errors) {
    FUZZ_CHECK(!img && allowed(err, g), "create %dx%d format %d: result %p, code %d", a.w, a.h,
               a.cs, static_cast<void *>(img), err);
    FUZZ_CHECK(g_blocks.allocs == 0, "the block was asked for before the arguments were checked");
    return 0;
  }
  // cb_alloc returned null for this size, so creation must report the failure and must not call
  // cb_free.
  if (own && g.size > kMaxBlock) {
    FUZZ_CHECK(!img && err == TAVO_ERR_ALLOC && g_blocks.frees == 0, "refused block: code %d", err);
    return 0;
  }
  FUZZ_CHECK(img && err == 0, "create %dx%d format %d failed with %d", a.w, a.h, a.cs, err);
  FUZZ_CHECK(img->refcnt == 1 && img->size == g.size, "refcnt %d, size %d of %lld", img->refcnt,
             img->size, static_cast<long long>(g.size));
  if (own) FUZZ_CHECK(img->base[0] == g_blocks.block, "the block is not the callback's");
  check_layout(img, g, a.cs, a.w, a.h);
  // Has to come before paint and the expand, which overwrite the bytes it inspects.
  check_cleared(img, g, a.opt, own);
  paint(img, g, in);
  check_expand(img, g, pad, align != nullptr);

  // Re-shape a few times inside the same block.
  for (int round = 0; round < 3 && in.remaining_bytes() > 0; round++) {
    // Full-range arguments are fine even with the default allocator: a shape larger than the
    // existing block has to be refused with NOMEM.
    const Args b = random_args(in, false);
    const int *balign = b.has_align ? b.align : nullptr;
    const int *bpad = b.has_pad ? b.pad : nullptr;
    const Geometry bg = model(b.cs, b.w, b.h, balign, bpad);
    tavo_imgb before;
    // Copies the record byte for byte, padding between fields included, so the memcmp after a
    // failed rebirth compares like with like.
    memcpy(&before, img, sizeof before);
    const int rc = tavo_imgb_rebirth(img, b.w, b.h, b.cs, b.opt, balign, bpad);
    if (bg.errors || bg.size > img->size) {
      FUZZ_CHECK(bg.errors ? allowed(rc, bg) : rc == TAVO_ERR_NOMEM,
                 "rebirth %dx%d format %d into %d bytes: %d", b.w, b.h, b.cs, img->size, rc);
      FUZZ_CHECK(memcmp(&before, img, sizeof before) == 0, "a failed rebirth changed the record");
      // The picture still has its previous shape, and the next round tries to change it again.
      continue;
    }
    FUZZ_CHECK(rc == 0, "rebirth %dx%d format %d failed with %d", b.w, b.h, b.cs, rc);
    FUZZ_CHECK(img->refcnt == before.refcnt && img->size == before.size &&
                   img->base[0] == before.base[0] && img->aux_base[0] == before.aux_base[0] &&
                   img->cb_alloc == before.cb_alloc && img->cb_free == before.cb_free &&
                   memcmp(img->reserved, before.reserved, sizeof before.reserved) == 0,
               "rebirth changed what it must keep");
    check_layout(img, bg, b.cs, b.w, b.h);
    // The block holds earlier painted data, so fresh is false, and with opt 0 there would be
    // nothing to compare.
    if (b.opt) check_cleared(img, bg, b.opt, false);
    paint(img, bg, in);
    check_expand(img, bg, bpad, balign != nullptr);
    g = bg;
  }

  // The calls run left to right and depend on each other: the count goes from 1 to 2, is read as
  // 2, and drops back to 1.
  FUZZ_CHECK(img->addref(img) == 2 && img->getref(img) == 2 && img->release(img) == 1,
             "reference count");
  // After this the picture is gone, so the last check reads only g_blocks.
  FUZZ_CHECK(img->release(img) == 0, "last release");
  if (own) FUZZ_CHECK(g_blocks.frees == 1, "the block came back %d times", g_blocks.frees);
  return 0;
}
