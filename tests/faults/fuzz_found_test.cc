// Reproducers of faults that the fuzz targets found, kept as regression tests (the
// second shows its fault under the asan preset, through UBSan).
#include <stdlib.h>
#include <string.h>

#include <gtest/gtest.h>

#include "tavo/bitstream.h"
#include "tavo/buffer.h"

namespace {

constexpr int kGuard = 4096;
constexpr unsigned char kGuardByte = 0xEE;

// Blocks with guard bytes behind them, to see writes past the block in any build.
void *guarded_alloc(unsigned int size, uintptr_t *aux) {
  *aux = 0;
  unsigned char *p = static_cast<unsigned char *>(malloc(size + kGuard));
  if (p) memset(p + size, kGuardByte, kGuard);
  return p;
}
int guarded_free(void *block, uintptr_t) {
  free(block);
  return 0;
}

// A vertical alignment of 0 gives plane 0 an aligned height of 0 rows, and the margin
// clear still zeroes the right-hand margin of all 22 picture rows of that plane: 22
// rows of a 96-byte stride from the start of a block of 924 bytes, through the chroma
// planes and past the end of the block. Found by tavo_fuzz_imgb.
TEST(FuzzFound, ZeroAlignmentMarginClearStaysInTheBlock) {
  const int align[4] = {8 << 16 | 0, 1 << 16 | 1, 1 << 16 | 1, 0};
  int err = 0;
  tavo_imgb *img = tavo_imgb_create(41, 22, TAVO_CF_YUV420_16, TAVO_IMGB_OPT_CLR_MARGIN, align,
                                    nullptr, guarded_alloc, guarded_free, &err);
  if (!img) {
    EXPECT_EQ(err, TAVO_ERR_BADARG);  // refusing the alignment is sound too
    return;
  }
  const unsigned char *behind = static_cast<unsigned char *>(img->base[0]) + img->size;
  int written = 0;
  for (int i = 0; i < kGuard; i++) written += behind[i] != kGuardByte;
  EXPECT_EQ(written, 0) << "bytes written past the block of " << img->size << " bytes";
  img->release(img);
}

// 2147429119 pixels of 4 bytes make a stride of 8589716476 bytes, which the layout
// multiplies by 2147429119 rows in 64-bit arithmetic before it refuses the stride: a
// signed overflow (undefined behaviour; UBSan reports it). Found by tavo_fuzz_imgb.
TEST(FuzzFound, HugeLayoutIsRefusedWithoutOverflow) {
  int err = 0;
  tavo_imgb *img = tavo_imgb_create(2147429119, 2147429119, TAVO_CF_RGBA8888, 0, nullptr, nullptr,
                                    guarded_alloc, guarded_free, &err);
  EXPECT_EQ(img, nullptr);
  EXPECT_EQ(err, TAVO_ERR_BADARG);
}

// A caller's refill whose data ends after the first byte, although the buffer goes on.
int one_byte_refill(tavo_bsr *bsr, int bytes) {
  if (bsr->cur != bsr->beg) {
    bsr->code = 0;
    bsr->leftbits = 0;
    return 1;
  }
  return tavo_bsr_flush(bsr, bytes < 1 ? bytes : 1);
}

// A 32-bit read takes the one byte and 24 zero bits past it ('leftbits' -24). A peek
// then finds 'leftbits' negative while the buffer still has unloaded bytes, and shifts
// the byte at 'cur' by 32 - (n + 24): a negative shift count for n > 8 (undefined; on
// x86-64 the byte's bits show up in the result instead of the zeros past the end).
// Found by tavo_fuzz_bsr.
TEST(FuzzFound, PeekPastTheEndOfAShortRefill) {
  const unsigned char buf[8] = {0xA5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  tavo_bsr bsr;
  tavo_bsr_init(&bsr, buf, sizeof buf, one_byte_refill);
  EXPECT_EQ(tavo_bsr_read(&bsr, 32), 0xA5000000u);
  EXPECT_EQ(bsr.leftbits, -24);
  EXPECT_EQ(tavo_bsr_peek(&bsr, 16), 0u);
}

}  // namespace
