/*
 * Lays out test pictures in memory, runs a conversion kernel and its reference on the same source,
 * and judges what they write. check_kernel walks the cases and byte orders and picks layout
 * variants; run_case builds one source and two equal destinations, compares the destinations'
 * planes, then holds the reference's output against formulas worked out per pixel. A picture hands
 * out addresses and pitches as a caller would pass them, and pixel reads back through those same
 * values, so one model check serves packed, scattered and bottom-up layouts.
 */
#include "pictures.h"

#include <limits.h>

#include <sstream>

namespace tavo::test::csc {
namespace {

// Byte k of a whole pixel holds component order[k] (0 R, 1 G, 2 B, 3 A).
struct Order {
  int bytes;
  int component[4];
};
// An unlisted cs gives 0 bytes, so the loops over bytes in the constructor and in pixel do
// nothing. The -1 of the 3-byte orders lies beyond bytes and is not used as an index.
Order whole_order(int cs) {
  switch (cs) {
    case 400: return {3, {0, 1, 2, -1}};
    case 401: return {3, {2, 1, 0, -1}};
    case 500: return {4, {0, 1, 2, 3}};
    case 501: return {4, {2, 1, 0, 3}};
    case 502: return {4, {3, 0, 1, 2}};
    case 503: return {4, {3, 2, 1, 0}};
  }
  return {0, {}};
}

// Byte slot of component c (R, G, B, A).
int argb_slot(int c) { return (c + 1) & 3; }
// R and B swap ends (R to 2, B to 0), while G stays at 1 and A at 3.
int bgra_slot(int c) { return c == 3 ? 3 : 2 - c; }

struct PlaneShape {
  int width_bytes, rows;
  int sample_bytes;  // 1 or 2
  // Limits the random values: 10-bit samples stay within 0 to 1023 although they fill two bytes.
  int bits;          // significant bits of a source sample
};

// Decides whether matches_model compares element 3 and whether a missing source alpha becomes 255,
// so a format left out here counts as opaque.
bool has_alpha(Fmt f) {
  switch (f) {
    case Fmt::kYuv444A8:
    case Fmt::kR8G8B8A8:
    case Fmt::kRgba8888:
    case Fmt::kRgb565A8:
    case Fmt::kRgba5658:
    case Fmt::kWhole32:
    case Fmt::kArgbSlots:
    case Fmt::kBgraSlots: return true;
    default: return false;
  }
}

// For these formats pixel returns the packed word in element 0, so matches_model compares that one
// element instead of three.
bool is565(Fmt f) { return f == Fmt::kRgb565 || f == Fmt::kRgb565A8 || f == Fmt::kRgba5658; }

}  // namespace

// The steps depend on their order: plane shapes first, then memory and samples, then the addresses
// and pitches a caller would pass, then the odd pitch, and last the bottom-up view, which needs
// the final pitches. A destination draws nothing from rng.
Picture::Picture(Fmt fmt, const Layout &l, const Case &c, Rng &rng, bool source)
    : fmt_(fmt), layout_(l) {
  // Chroma sizes round down, so a 5 x 1 picture has 2 chroma columns and no chroma row. Empty
  // planes therefore have to work below.
  const int w = l.w, h = l.h, hw = w >> 1, hh = h >> 1;
  std::vector<PlaneShape> shapes;
  int slot_bytes = 0;  // packed byte-slot formats: bytes per pixel
  switch (fmt) {
    case Fmt::kYuv444:
    case Fmt::kR8G8B8: shapes.assign(3, {w, h, 1, 8}); break;
    case Fmt::kYuv444A8:
    case Fmt::kR8G8B8A8: shapes.assign(4, {w, h, 1, 8}); break;
    case Fmt::kRgb888: slot_bytes = 3; break;
    case Fmt::kRgba8888:
    case Fmt::kArgbSlots:
    case Fmt::kBgraSlots: slot_bytes = 4; break;
    case Fmt::kRgb565: shapes = {{2 * w, h, 2, 16}}; break;
    case Fmt::kRgb565A8: shapes = {{2 * w, h, 2, 16}, {w, h, 1, 8}}; break;
    case Fmt::kRgba5658:
      // Scattered, the rgb565 field and the alpha byte live in two separate buffers, both still
      // stepping 3 bytes per pixel.
      shapes = l.scattered ? std::vector<PlaneShape>{{3 * w, h, 1, 8}, {3 * w, h, 1, 8}}
                           : std::vector<PlaneShape>{{3 * w, h, 1, 8}};
      break;
    case Fmt::kWhole24: shapes = {{3 * w, h, 1, 8}}; break;
    case Fmt::kWhole32: shapes = {{4 * w, h, 1, 8}}; break;
    case Fmt::kP410:
    case Fmt::kR10G10B10: shapes.assign(3, {2 * w, h, 2, 10}); break;
    case Fmt::kP010: shapes = {{2 * w, h, 2, 16}, {2 * hw, hh, 2, 16}, {2 * hw, hh, 2, 16}}; break;
    case Fmt::kYuv420: shapes = {{w, h, 1, 8}, {hw, hh, 1, 8}, {hw, hh, 1, 8}}; break;
  }
  // Scattered slots get a full-width plane each, so a kernel that reaches one slot through another
  // slot's address lands in the wrong plane.
  if (slot_bytes) shapes.assign(l.scattered ? slot_bytes : 1, {slot_bytes * w, h, 1, 8});
  // Slots of different pitches in one buffer: rows for the odd slots' doubled pitch.
  const bool mixed = slot_bytes && !l.scattered && l.mixed_pitch;
  // With h = 3 the last row of an odd slot starts at 2 * 2 = 4 pitches, which is inside the 6 rows
  // reserved here.
  if (mixed) shapes[0].rows = 2 * h;

  // Pitches: the case's spare columns, different per plane unless one pitch is
  // wanted; even for 16-bit planes.
  const int spare = (source ? c.src_stride : c.dst_stride) - c.w;
  const int misalign = source ? c.src_misalign : c.dst_misalign;
  int widest = 0;
  for (const PlaneShape &s : shapes) widest = std::max(widest, s.width_bytes);
  if (l.page_end && source) {
    for (size_t k = 0; k < shapes.size(); k++) {
      const PlaneShape &s = shapes[k];
      // No padding follows the last row, so the final sample touches the end of the buffer. An
      // empty chroma plane asks for 0 bytes.
      const size_t bytes = s.rows > 0 && s.width_bytes > 0
                               ? static_cast<size_t>(s.rows - 1) * s.width_bytes + s.width_bytes
                               : 0;
      page_end_.push_back(std::make_unique<PageEndBuffer>(bytes));
      uint8_t *p = page_end_.back()->data();
      for (size_t i = 0; i < bytes; i += s.sample_bytes) {
        // Random whatever the case's pattern; 16-bit samples are stored low byte first.
        const unsigned v = static_cast<unsigned>(rng.bits(s.bits));
        p[i] = static_cast<uint8_t>(v);
        if (s.sample_bytes == 2) p[i + 1] = static_cast<uint8_t>(v >> 8);
      }
      addr_[k] = p;
      stride_[k] = std::max(s.width_bytes, 1);
    }
    if (slot_bytes)
      for (int k = 1; k < slot_bytes; k++) {
        // The packed slots share the one buffer, so slot k starts k bytes in and steps by the same
        // pitch.
        addr_[k] = static_cast<uint8_t *>(addr_[0]) + k;
        stride_[k] = stride_[0];
      }
    if (fmt == Fmt::kP410 || fmt == Fmt::kR10G10B10)
      for (int k = 0; k < 3; k++) stride_[k] = std::max(stride_[k] / 2, 1);
    // Returning here leaves planes() empty and skips the odd-pitch and bottom-up steps, so those
    // options have no effect on a page-end source.
    return;
  }
  for (size_t k = 0; k < shapes.size(); k++) {
    const PlaneShape &s = shapes[k];
    int pitch = (l.one_pitch ? widest : s.width_bytes) + spare * s.sample_bytes;
    // Sets the planes apart by 3 samples: three 8-bit planes 10 wide with 2 spare columns get
    // pitches 12, 15 and 18. A kernel that uses one plane's pitch for another then reads the wrong
    // bytes.
    if (!l.one_pitch && spare > 0) pitch += 3 * static_cast<int>(k) * s.sample_bytes;
    // Has to be even, because readers clear the low bit of a 16-bit plane's byte pitch and
    // odd_pitch adds exactly that bit.
    if (s.sample_bytes == 2) pitch = (pitch + 1) & ~1;
    // A multiple of 4, so that no two slots of a pixel ever share a byte.
    if (mixed) pitch = (pitch + 3) & ~3;
    // A plane of width 0 without spare columns would otherwise have pitch 0.
    pitch = std::max(pitch, 1);
    // For 16-bit planes odd_address alone decides the lowest bit: a misalignment of 3 becomes 2
    // without it and 3 with it. 8-bit planes are shifted by their index, so their alignments
    // differ.
    const int offset = s.sample_bytes == 2 ? (misalign & ~1) | (l.odd_address ? 1 : 0)
                                           : misalign + static_cast<int>(k);
    planes_.emplace_back(s.width_bytes, s.rows, pitch, offset);
    Plane<uint8_t> &p = planes_.back();
    // Destinations keep their initial guard bytes, which check_empty_sizes relies on to spot a
    // single stray write.
    if (!source) continue;
    // The samples are drawn again below, so what this leaves behind is the content of the bytes
    // around them.
    p.fill_all_random(rng);
    for (int y = 0; y < s.rows; y++)
      for (int x = 0; x < s.width_bytes; x += s.sample_bytes) {
        // Drawn even when the pattern replaces it, which keeps the random sequence the same for
        // each pattern.
        unsigned v = static_cast<unsigned>(rng.bits(s.bits));
        if (c.pattern == Pattern::kMax) v = (1u << s.bits) - 1;
        if (c.pattern == Pattern::kMin) v = 0;
        p.at(x, y) = static_cast<uint8_t>(v);
        if (s.sample_bytes == 2) p.at(x + 1, y) = static_cast<uint8_t>(v >> 8);
      }
  }

  // Addresses are taken once all planes exist, since emplace_back may move earlier elements when
  // the vector grows.
  for (size_t k = 0; k < planes_.size() && k < 4; k++) {
    addr_[k] = planes_[k].data();
    stride_[k] = planes_[k].stride_bytes();
  }
  uint8_t *base = planes_[0].data();
  if (slot_bytes) {
    for (int k = 0; k < slot_bytes; k++) {
      const size_t plane = l.scattered ? k : 0;
      // Slot k keeps its offset of k bytes in a scattered plane too, so the stepping is the same
      // as in the packed form.
      addr_[k] = planes_[plane].data() + k;
      stride_[k] = planes_[plane].stride_bytes() * (mixed && (k & 1) ? 2 : 1);
    }
  } else if (fmt == Fmt::kWhole24 || fmt == Fmt::kWhole32) {
    // A caller's byte-slot addresses of R, G, B (and A).
    const Order o = whole_order(l.cs);
    // For cs 401 the bytes run B, G, R, so element 2 gets base, element 1 base + 1 and element 0
    // base + 2. Element 3 stays null for 3-byte pixels.
    for (int k = 0; k < 4; k++) {
      addr_[k] = nullptr;
      stride_[k] = planes_[0].stride_bytes();
    }
    for (int b = 0; b < o.bytes; b++) addr_[o.component[b]] = base + b;
  } else if (fmt == Fmt::kRgba5658 && !l.scattered) {
    // Alpha follows the two bytes of the word: pixel x has its word at 3x and its alpha at 3x + 2.
    addr_[1] = base + 2;
    stride_[1] = stride_[0];
  } else if (fmt == Fmt::kP410 || fmt == Fmt::kR10G10B10) {
    for (int k = 0; k < 3; k++) stride_[k] /= 2;  // in samples
  }
  if (l.odd_pitch)
    for (size_t k = 0; k < shapes.size(); k++)
      if (shapes[k].sample_bytes == 2 && fmt != Fmt::kP410 && fmt != Fmt::kR10G10B10)
        stride_[k] += 1;
  if (l.bottom_up) {
    // The caller's view of a bottom-up picture: each address at the plane's last row,
    // rows stepping back by the pitch.
    const bool samples = fmt == Fmt::kP410 || fmt == Fmt::kR10G10B10;
    for (int k = 0; k < 4; k++) {
      // Component addresses a whole-pixel order does not use stay null.
      if (addr_[k] == nullptr) continue;
      // The rows the kernel walks through element k: 4:2:0 chroma has half of them.
      const bool chroma420 = (fmt == Fmt::kP010 || fmt == Fmt::kYuv420) && k > 0;
      const int rows = chroma420 ? h >> 1 : h;
      // Pitches in samples are doubled to move the address, which is in bytes; the negated pitch
      // itself stays in samples.
      const ptrdiff_t pitch = samples ? 2 * ptrdiff_t{stride_[k]} : stride_[k];
      // With 3 rows and pitch 8 the address moves 16 bytes on and the pitch becomes -8. With 1 row
      // or none the address must stay, as (rows - 1) * pitch would step in front of an empty
      // plane.
      if (rows > 1) addr_[k] = static_cast<uint8_t *>(addr_[k]) + (rows - 1) * pitch;
      stride_[k] = -stride_[k];
    }
  }
}

const uint8_t *Picture::byte(int plane, ptrdiff_t offset) const {
  return static_cast<const uint8_t *>(addr_[plane]) + offset;
}

// Reads through the same addresses and pitches the kernels get, so negative pitches need no
// special case. Components a format lacks stay 0, and for 4:2:0 formats only luma is filled in;
// chroma420 reads the rest.
std::array<int, 4> Picture::pixel(int x, int y) const {
  std::array<int, 4> v{0, 0, 0, 0};
  auto u16 = [](const uint8_t *p) { return p[0] | p[1] << 8; };
  const ptrdiff_t py = y;
  switch (fmt_) {
    case Fmt::kYuv444:
    case Fmt::kYuv444A8:
    case Fmt::kR8G8B8:
    case Fmt::kR8G8B8A8:
    case Fmt::kYuv420:
      for (int k = 0; k < (has_alpha(fmt_) ? 4 : fmt_ == Fmt::kYuv420 ? 1 : 3); k++)
        v[k] = *byte(k, py * stride_[k] + x);
      break;
    case Fmt::kRgb888:
    case Fmt::kRgba8888:
      for (int k = 0; k < (fmt_ == Fmt::kRgb888 ? 3 : 4); k++)
        v[k] = *byte(k, py * stride_[k] + (fmt_ == Fmt::kRgb888 ? 3 : 4) * x);
      break;
    // Clearing the low bit undoes odd_pitch: 11 steps by 10.
    case Fmt::kRgb565: v[0] = u16(byte(0, py * (stride_[0] & ~1) + 2 * x)); break;
    case Fmt::kRgb565A8:
      v[0] = u16(byte(0, py * (stride_[0] & ~1) + 2 * x));
      v[3] = *byte(1, py * stride_[1] + x);
      break;
    case Fmt::kRgba5658:
      v[0] = u16(byte(0, py * stride_[0] + 3 * x));
      v[3] = *byte(1, py * stride_[1] + 3 * x);
      break;
    case Fmt::kWhole24:
    case Fmt::kWhole32: {
      const Order o = whole_order(layout_.cs);
      // The first byte of the order has the lowest address, so the rest of the pixel follows from
      // it.
      const uint8_t *p = static_cast<const uint8_t *>(addr_[o.component[0]]);
      for (int b = 0; b < o.bytes; b++) v[o.component[b]] = p[py * stride_[0] + o.bytes * x + b];
      break;
    }
    case Fmt::kArgbSlots:
    case Fmt::kBgraSlots:
      for (int c = 0; c < 4; c++) {
        // Elements of addr_ are slots here, not components, hence the translation.
        const int s = fmt_ == Fmt::kArgbSlots ? argb_slot(c) : bgra_slot(c);
        v[c] = *byte(s, py * stride_[s] + 4 * x);
      }
      break;
    case Fmt::kP410:
    case Fmt::kR10G10B10:
      for (int k = 0; k < 3; k++) v[k] = u16(byte(k, 2 * (py * stride_[k] + x)));
      break;
    case Fmt::kP010: v[0] = u16(byte(0, py * (stride_[0] & ~1) + 2 * x)); break;
  }
  return v;
}

// Takes chroma coordinates, so x runs to (w >> 1) - 1 and y to (h >> 1) - 1. Elements 0 and 3 stay
// 0.
std::array<int, 4> Picture::chroma420(int x, int y) const {
  std::array<int, 4> v{0, 0, 0, 0};
  for (int k = 1; k < 3; k++) {
    if (fmt_ == Fmt::kP010) {
      const uint8_t *p = byte(k, ptrdiff_t{y} * (stride_[k] & ~1) + 2 * x);
      v[k] = p[0] | p[1] << 8;
    } else {
      v[k] = *byte(k, ptrdiff_t{y} * stride_[k] + x);
    }
  }
  return v;
}

// Both pictures must have the same format and layout, since got is indexed by want's plane count.
bool same_planes(Checker &chk, const Picture &want, const Picture &got, const Case &c,
                 const std::string &what) {
  for (size_t k = 0; k < want.planes().size(); k++)
    if (!chk.planes(want.planes()[k], got.planes()[k], c, what + " plane " + std::to_string(k)))
      return false;
  return true;
}

// Factors are scaled by 256, and each chroma term is rounded before it meets y. For (81, 90, 240),
// u = -38 and v = 112: R = 81 + 157 = 238, G = 81 - 67 = 14, B = 81 - 67 = 14.
std::array<int, 3> model_yuv_to_rgb(int y, int u, int v) {
  auto clamp = [](int x) { return x < 0 ? 0 : x > 255 ? 255 : x; };
  u -= 128;
  v -= 128;
  return {clamp(y + ((359 * v + 128) >> 8)), clamp(y - ((88 * u + 183 * v + 128) >> 8)),
          clamp(y + ((454 * u + 128) >> 8))};
}

// The luma factors add up to 256, so 255 is its maximum without a clamp. Chroma needs only the
// upper one: pure blue gives 128 + 128 = 256, cut to 255, while the lowest result is -127 + 128 =
// 1.
std::array<int, 3> model_rgb_to_yuv(int r, int g, int b) {
  auto top = [](int x) { return x > 255 ? 255 : x; };
  return {(77 * r + 150 * g + 29 * b + 128) >> 8,
          top(((128 * b - 85 * g - 43 * r + 128) >> 8) + 128),
          top(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128)};
}

const std::vector<Case> &conversion_cases() {
  static const std::vector<Case> cs = cases(widths(70, 70), {1, 2, 3, 5});
  return cs;
}

namespace {

bool slot_format(Fmt f) {
  return f == Fmt::kRgb888 || f == Fmt::kRgba8888 || f == Fmt::kArgbSlots || f == Fmt::kBgraSlots ||
         f == Fmt::kRgba5658;
}
// Formats whose byte pitch may be odd. has_words adds the 10-bit ones, which can start at odd
// addresses but have pitches in samples.
bool has16(Fmt f) { return f == Fmt::kRgb565 || f == Fmt::kRgb565A8 || f == Fmt::kP010; }
bool has_words(Fmt f) { return has16(f) || f == Fmt::kP410 || f == Fmt::kR10G10B10; }

bool run_case(Checker &chk, const Kernel &k, const Case &c, const Layout &src_l,
              const Layout &dst_l) {
  Rng rng(c.seed);
  const Picture src(k.src, src_l, c, rng, true);
  // Const pictures still lend writable memory, because addr() fixes the pointers and not what they
  // point to.
  const Picture want(k.dst, dst_l, c, rng, false), got(k.dst, dst_l, c, rng, false);
  k.reference(src.addr(), c.w, c.h, src.stride(), 0, want.addr(), c.w, c.h, want.stride(),
              dst_l.cs);
  k.tested(src.addr(), c.w, c.h, src.stride(), 0, got.addr(), c.w, c.h, got.stride(), dst_l.cs);
  std::string what = "cs_dst " + std::to_string(dst_l.cs);
  if (src_l.scattered || dst_l.scattered) what += ", scattered slots";
  if (src_l.mixed_pitch || dst_l.mixed_pitch) what += ", slots of different pitches";
  if (src_l.odd_pitch || dst_l.odd_pitch) what += ", odd pitches";
  if (src_l.odd_address || dst_l.odd_address) what += ", odd addresses";
  if (src_l.page_end) what += ", source at a page end";
  if (src_l.bottom_up) what += ", source bottom-up";
  if (dst_l.bottom_up) what += ", destination bottom-up";
  // The model looks at the reference's picture, which stands for both once the planes have
  // matched.
  return same_planes(chk, want, got, c, what) && matches_model(chk, k.op, src, want, c);
}

}  // namespace

void check_kernel(Checker &chk, const Kernel &k, const std::vector<Case> &cases) {
  if (!chk.want(k.name)) return;
  size_t n = 0;
  for (const Case &c : cases) {
    for (int cs : k.cs) {
      Layout l;
      l.w = c.w;
      l.h = c.h;
      l.cs = cs;
      l.one_pitch = k.one_pitch;
      // Alternate the variants over the cases so that each meets every size.
      const bool vary = (n++ & 1) != 0;
      Layout src_l = l, dst_l = l;
      src_l.scattered = vary && slot_format(k.src);
      dst_l.scattered = vary && slot_format(k.dst);
      src_l.odd_pitch = vary && has16(k.src);
      dst_l.odd_pitch = vary && has16(k.dst);
      // 16-bit samples at odd addresses, with and without odd pitches; packed slots
      // with pitches that differ.
      const bool odd = (n & 2) != 0;
      src_l.mixed_pitch = !vary && odd && slot_format(k.src);
      dst_l.mixed_pitch = !vary && odd && slot_format(k.dst);
      // Bottom-up sources and destinations, together and each alone.
      const size_t m = n % 4;
      // A negated odd pitch cannot be undone by clearing the low bit: 10 passed as 11 becomes -11,
      // and -11 & ~1 is -12. The two variants are therefore kept apart.
      src_l.bottom_up = (m == 1 || m == 2) && !src_l.odd_pitch;
      dst_l.bottom_up = (m == 1 || m == 3) && !dst_l.odd_pitch;
      src_l.odd_address = odd && has_words(k.src);
      dst_l.odd_address = odd && has_words(k.dst);
      if (!run_case(chk, k, c, src_l, dst_l)) return;
    }
  }
  for (int cs : k.cs)
    if (!check_empty_sizes(chk, k.tested, "kernel", k.src, k.dst, cs, k.one_pitch) ||
        !check_empty_sizes(chk, k.reference, "reference", k.src, k.dst, cs, k.one_pitch))
      return;
  // Sources that end right before an unmapped page: the last sample read is the
  // last byte of the buffer.
  for (int h = 1; h <= 3; h++)
    for (int w = 1; w <= 70; w++) {
      Case c;
      c.w = w;
      c.h = h;
      c.src_stride = c.dst_stride = w;
      // Distinct for each size, since w stays below 1000.
      c.seed = static_cast<uint64_t>(1000 * h + w);
      Layout l;
      l.w = w;
      l.h = h;
      l.cs = k.cs.back();
      l.one_pitch = k.one_pitch;
      Layout src_l = l;
      src_l.page_end = true;
      if (!run_case(chk, k, c, src_l, l)) return;
    }
  // Timing is reached only after the checks above have passed.
  if (!chk.benching()) return;
  Case c;
  c.w = 1280;
  c.h = 720;
  c.src_stride = c.dst_stride = 1280;
  Layout l;
  l.w = c.w;
  l.h = c.h;
  l.cs = k.cs.front();
  l.one_pitch = k.one_pitch;
  Rng rng(7);
  const Picture src(k.src, l, c, rng, true), dst(k.dst, l, c, rng, false);
  const auto run = [&](tavo_fn_csc fn) {
    // fn is copied because it is a parameter of run and gone by the time the closure is called;
    // the pictures and sizes outlive it and are taken by reference.
    return [&, fn] {
      fn(src.addr(), c.w, c.h, src.stride(), 0, dst.addr(), c.w, c.h, dst.stride(), l.cs);
    };
  };
  chk.bench(std::string(k.name) + " 1280x720", double(c.w) * c.h, "px", run(k.tested),
            run(k.reference));
}

std::vector<std::pair<int, int>> empty_sizes() {
  // INT_MIN is included because negating it or subtracting from it overflows an int.
  const int kEmpty[] = {0, -1, -16, INT_MIN};
  std::vector<std::pair<int, int>> out;
  for (int e : kEmpty) {
    for (int w : {1, 15, 16, 17, 70}) out.emplace_back(w, e);
    for (int h : {1, 3}) out.emplace_back(e, h);
    for (int f : kEmpty) out.emplace_back(e, f);
  }
  return out;
}

bool check_empty_sizes(Checker &chk, tavo_fn_csc fn, const char *which, Fmt src_fmt, Fmt dst_fmt,
                       int cs, bool one_pitch) {
  Case c;
  c.w = 70;
  c.h = 3;
  c.src_stride = c.dst_stride = 73;
  Layout l;
  l.w = c.w;
  l.h = c.h;
  l.cs = cs;
  l.one_pitch = one_pitch;
  Rng rng(29);
  const Picture src(src_fmt, l, c, rng, true);
  for (const auto &[w, h] : empty_sizes()) {
    // A fresh destination per size, so a write is reported with the size that caused it.
    const Picture dst(dst_fmt, l, c, rng, false);
    fn(src.addr(), w, h, src.stride(), 0, dst.addr(), w, h, dst.stride(), cs);
    for (size_t k = 0; k < dst.planes().size(); k++) {
      const Plane<uint8_t> &p = dst.planes()[k];
      for (size_t i = 0; i < p.memory_bytes(); i++)
        if (p.memory()[i] != kGuardByte) {
          std::ostringstream os;
          os << which << " wrote at " << w << "x" << h << ", cs_dst " << cs << ": plane " << k
             << ", byte " << i << " of its memory";
          chk.fail(os.str());
          return false;
        }
    }
  }
  return true;
}

// (238, 14, 14) packs to 0xE800 | 0x60 | 1 = 0xE861; the low bits are dropped without rounding.
int model_pack565(int r, int g, int b) { return (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3; }

bool matches_model(Checker &chk, Op op, const Picture &src, const Picture &dst, const Case &c) {
  auto clamp10 = [](int x) { return x < 0 ? 0 : x > 1023 ? 1023 : x; };
  for (int y = 0; y < c.h; y++)
    for (int x = 0; x < c.w; x++) {
      const std::array<int, 4> s = src.pixel(x, y), d = dst.pixel(x, y);
      std::array<int, 4> want{};
      bool alpha = has_alpha(dst.fmt());
      switch (op) {
        case Op::kYuvToRgb:
        case Op::kMove: {
          const std::array<int, 3> rgb = op == Op::kMove ? std::array<int, 3>{s[0], s[1], s[2]}
                                                         : model_yuv_to_rgb(s[0], s[1], s[2]);
          want = {rgb[0], rgb[1], rgb[2], has_alpha(src.fmt()) ? s[3] : 255};
          // Overwrites R with the packed word; the G and B left in elements 1 and 2 are not
          // compared.
          if (is565(dst.fmt())) want[0] = model_pack565(rgb[0], rgb[1], rgb[2]);
          break;
        }
        case Op::kRgbToYuv: {
          std::array<int, 3> rgb{s[0], s[1], s[2]};
          if (src.fmt() == Fmt::kRgb565)
            rgb = {(s[0] >> 11) << 3, ((s[0] >> 5) & 63) << 2, (s[0] & 31) << 3};
          const std::array<int, 3> yuv = model_rgb_to_yuv(rgb[0], rgb[1], rgb[2]);
          want = {yuv[0], yuv[1], yuv[2], s[3]};
          break;
        }
        case Op::kYuv10ToRgb10: {
          // The 10-bit formulas centre chroma at 512 and scale their factors by 1024.
          const int u = s[1] - 512, v = s[2] - 512;
          want = {clamp10(s[0] + ((1436 * v + 512) >> 10)),
                  clamp10(s[0] - ((732 * v + 352 * u + 512) >> 10)),
                  clamp10(s[0] + ((1816 * u + 512) >> 10)), 0};
          break;
        }
        case Op::kRgb10ToYuv10:
          // The luma factors sum to 1024, so white stays 1023. Pure blue reaches 512 + 512 = 1024
          // in U and needs the clamp.
          want = {clamp10((308 * s[0] + 600 * s[1] + 116 * s[2] + 512) >> 10),
                  clamp10(((512 * s[2] - 340 * s[1] - 172 * s[0] + 512) >> 10) + 512),
                  clamp10(((512 * s[0] - 428 * s[1] - 84 * s[2] + 512) >> 10) + 512), 0};
          break;
      }
      const int n = is565(dst.fmt()) ? 1 : 3;
      bool ok = true;
      for (int k = 0; k < n; k++) ok = ok && d[k] == want[k];
      if (alpha) ok = ok && d[3] == want[3];
      if (!ok) {
        std::ostringstream os;
        os << "reference differs from the model at (" << x << ", " << y << "): source " << s[0]
           << " " << s[1] << " " << s[2] << " " << s[3] << ", written " << d[0] << " " << d[1]
           << " " << d[2] << " " << d[3] << ", want " << want[0] << " " << want[1] << " " << want[2]
           << " " << want[3] << " " << c;
        chk.fail(os.str());
        return false;
      }
    }
  return true;
}

}  // namespace tavo::test::csc
