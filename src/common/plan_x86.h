// The x86-64 picture loop: the columns cut into strips of up to Fn::kStrip outputs, each
// planned once (gather_x86.h) and followed down every output row. Each output row
// blends the H rows of its two source rows; the last two H rows are kept, so a
// source row shared by consecutive output rows (every enlargement) is filtered once.
//
// A row functor serves the loop: plan(c, i0, n) plans a strip, hrow(slot, y) computes
// the H rows of source row y into one of two slots, emit(j, top, bottom, b) writes
// output row j's strip from the slots of its upper and lower rows at vertical phase b.
#ifndef TAVO_SRC_COMMON_PLAN_X86_H
#define TAVO_SRC_COMMON_PLAN_X86_H

#include "common/gather_x86.h"

namespace tavo::common::x86 {

// Which source rows the two H slots hold.
struct RowCache {
  int tag[2] = {0, 0};
  bool valid[2] = {false, false};

  int find(int y) const {
    for (int k = 0; k < 2; k++)
      if (valid[k] && tag[k] == y) return k;
    return -1;
  }
  // The slot of row y, computed into a slot other than 'keep' when absent; the
  // earlier row goes first (rows only move down).
  template <class Fn>
  TAVO_INLINE int get(int y, int keep, Fn &fn) {
    const int found = find(y);
    if (found >= 0) return found;
    int k;
    if (keep >= 0)
      k = 1 - keep;
    else if (!valid[0] || !valid[1])
      k = valid[0] ? 1 : 0;
    else
      k = tag[0] < tag[1] ? 0 : 1;
    fn.hrow(k, y);
    tag[k] = y;
    valid[k] = true;
    return k;
  }
};

// The outputs of the strip that starts at output i0 of w >= 16, for strips of at most
// kMax: kMax, except that the last two strips share what is left when the last would
// have fewer than 16 (the kernels end every strip with a 16-output step that overlaps
// the one before).
TAVO_INLINE int strip_outputs(int w, int i0, int kMax) {
  const int left = w - i0;
  if (left <= kMax) return left;
  return left - kMax < 16 ? left - 16 : kMax;
}

// Rows 0 .. h - 1 of a picture of at least 16 columns whose rows lie at ay.
template <class Fn>
void picture(const Columns &c, const Axis &ay, int h, Fn &fn) {
  for (int i0 = 0, n; i0 < c.w; i0 += n) {
    n = strip_outputs(c.w, i0, Fn::kStrip);
    fn.plan(c, i0, n);
    RowCache cache;
    uint32_t v = 0;
    for (int j = 0; j < h; j++, v += static_cast<uint32_t>(ay.step)) {
      const int y0 = sample_of(v, ay.shift), b = phase_of(v);
      // At phase 0 the lower row has weight 0 and is not read.
      const int y1 = b ? y0 + ay.tap : y0;
      const int top = cache.get(y0, cache.find(y1), fn);
      const int bot = cache.get(y1, top, fn);
      fn.emit(j, top, bot, b);
    }
  }
}

}  // namespace tavo::common::x86

#endif  // TAVO_SRC_COMMON_PLAN_X86_H
