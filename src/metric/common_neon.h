// Helpers of the NEON metric kernels. Rows of 2 and 4 bytes are gathered into the
// lanes of one register with lane loads, so that no kernel reads a byte past the end
// of a row, not even past its block's last row.
#ifndef TAVO_SRC_METRIC_COMMON_NEON_H
#define TAVO_SRC_METRIC_COMMON_NEON_H

#include <arm_neon.h>

#include "base/common.h"

namespace tavo {
namespace neon {

// Rows of 4 bytes (4 8-bit or 2 16-bit samples) into the 32-bit lanes, row ri into
// lane i. The first load replicates, so no lane is left unset.
TAVO_INLINE uint32x2_t load4_x2(const void *r0, const void *r1) {
  uint32x2_t v = vld1_dup_u32(static_cast<const uint32_t *>(r0));
  return vld1_lane_u32(static_cast<const uint32_t *>(r1), v, 1);
}
TAVO_INLINE uint32x4_t load4_x4(const void *r0, const void *r1, const void *r2, const void *r3) {
  uint32x4_t v = vld1q_dup_u32(static_cast<const uint32_t *>(r0));
  v = vld1q_lane_u32(static_cast<const uint32_t *>(r1), v, 1);
  v = vld1q_lane_u32(static_cast<const uint32_t *>(r2), v, 2);
  return vld1q_lane_u32(static_cast<const uint32_t *>(r3), v, 3);
}

// Rows of 2 bytes into the 16-bit lanes, row ri into lane i; a pair of rows leaves
// lanes 2 and 3 at 0.
TAVO_INLINE uint16x4_t load2_x2(const void *r0, const void *r1) {
  uint16x4_t v = vdup_n_u16(0);
  v = vld1_lane_u16(static_cast<const uint16_t *>(r0), v, 0);
  return vld1_lane_u16(static_cast<const uint16_t *>(r1), v, 1);
}
TAVO_INLINE uint16x4_t load2_x4(const void *r0, const void *r1, const void *r2, const void *r3) {
  uint16x4_t v = vld1_dup_u16(static_cast<const uint16_t *>(r0));
  v = vld1_lane_u16(static_cast<const uint16_t *>(r1), v, 1);
  v = vld1_lane_u16(static_cast<const uint16_t *>(r2), v, 2);
  return vld1_lane_u16(static_cast<const uint16_t *>(r3), v, 3);
}

// abs16(d) of the reference in each lane: (d ^ m) - m with m = d >> 15.
TAVO_INLINE int32x4_t abs16x4(int32x4_t d) {
  const int32x4_t m = vshrq_n_s32(d, 15);
  return vsubq_s32(veorq_s32(d, m), m);
}

}  // namespace neon
}  // namespace tavo

#endif  // TAVO_SRC_METRIC_COMMON_NEON_H
