// The creators of the media buffers and of the resizer, with each allocation of the
// library and each call of the caller's allocation callback failing in turn.
#include <string.h>

#include <gtest/gtest.h>

#include "fault_check.h"
#include "injector.h"
#include "tavo/buffer.h"
#include "tavo/resize.h"

namespace tavo::faults {
namespace {

// Through the object's own type: its release slot takes that type, and a call through
// a tavo_obj pointer would be a call through another function type.
template <typename T>
void release(void *obj) {
  T *o = static_cast<T *>(obj);
  // The result is the number of references left. A newly created object holds one, so 0 says that
  // this call gave the object back; an extra reference taken inside a creator would show here.
  EXPECT_EQ(o->release(o), 0);
}

// A creator refusing its arguments allocates nothing and reports 'code'.
void check_refused(const std::string &name, const std::function<void *(int *)> &create, int code) {
  SCOPED_TRACE(name);
  int err = 12345;
  CbAlloc::reset(-1);
  Heap::arm(-1);
  void *obj = create(&err);
  const int live = Heap::live(), calls = CbAlloc::calls();
  Heap::disarm();
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(err, code);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(calls, 0) << "the allocation callback was called";
}

constexpr int kNomem = TAVO_ERR_NOMEM, kAlloc = TAVO_ERR_ALLOC;

TEST(Faults, ImageBuffers) {
  // Each entry packs two 16-bit halves, horizontal above vertical: 16 << 16 | 16 is 1048592. The
  // shift binds tighter than the bar, so no parentheses are needed.
  const int align[4] = {16 << 16 | 16, 16 << 16 | 16, 16 << 16 | 16, 0};
  const int pad[4] = {8 << 16 | 8, 4 << 16 | 4, 4 << 16 | 4, 0};
  struct Case {
    int w, h, cs, opt;
    const int *align, *pad;
  };
  // The rows pass neither array, both, the alignment alone and the padding alone. 33x17 in P010, a
  // 4:2:0 format, is there because an odd size has no exact half for its chroma planes.
  const Case kCases[] = {
      {64, 48, TAVO_CF_YUV420, 0, nullptr, nullptr},
      {100, 50, TAVO_CF_YUV420, TAVO_IMGB_OPT_CLR_MARGIN | TAVO_IMGB_OPT_CLR_PAD, align, pad},
      {33, 17, TAVO_CF_P010, TAVO_IMGB_OPT_CLR_PAD, align, pad},
      {10, 5, TAVO_CF_RGB888, TAVO_IMGB_OPT_CLR_MARGIN, align, nullptr},
      {7, 3, TAVO_CF_RGBA8888, 0, nullptr, pad},
  };
  for (const Case &c : kCases) {
    const std::string name = "tavo_imgb_create " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                             " format " + std::to_string(c.cs);
    // The record, then the block from the 32-byte-aligned allocator.
    check_heap_failures({name,
                         [c](int *err) {
                           return tavo_imgb_create(c.w, c.h, c.cs, c.opt, c.align, c.pad, nullptr,
                                                   nullptr, err);
                         },
                         release<tavo_imgb>,
                         {kNomem, kAlloc}});
    // With the caller's allocator the record is the library's only allocation.
    const Creator own{name + ", caller's memory",
                      [c](int *err) {
                        return tavo_imgb_create(c.w, c.h, c.cs, c.opt, c.align, c.pad,
                                                CbAlloc::alloc, CbAlloc::free, err);
                      },
                      release<tavo_imgb>,
                      {kNomem}};
    // The single code in 'own' also says that a successful creation makes one heap allocation, so
    // a creator that took its own block beside the caller's would fail here.
    check_heap_failures(own);
    // One callback call is expected, which makes two runs: call 0 fails, and the record already
    // taken must be freed again; then the creation succeeds.
    check_callback_failures(own, 1, kAlloc);
  }
  check_refused(
      "cb_alloc without cb_free",
      [](int *err) {
        return tavo_imgb_create(8, 8, TAVO_CF_YUV420, 0, nullptr, nullptr, CbAlloc::alloc, nullptr,
                                err);
      },
      TAVO_ERR_BADARG);
  check_refused(
      "planar RGB",
      [](int *err) {
        // Both callbacks are given, so that the format is the ground for the refusal and a
        // callback call made before the format check would be counted.
        return tavo_imgb_create(8, 8, TAVO_CF_R8G8B8, 0, nullptr, nullptr, CbAlloc::alloc,
                                CbAlloc::free, err);
      },
      TAVO_ERR_UNSUPPORTED);
}

// Re-shaping, clearing, replicating and digesting work inside the block.
TEST(Faults, ImageBufferOperationsAllocateNothing) {
  const int pad[4] = {8 << 16 | 8, 4 << 16 | 4, 4 << 16 | 4, 0};
  tavo_imgb *img =
      tavo_imgb_create(64, 48, TAVO_CF_YUV420, 0, nullptr, pad, nullptr, nullptr, nullptr);
  ASSERT_NE(img, nullptr);
  unsigned char digest[16];
  check_no_allocation("image buffer", [&] {
    EXPECT_EQ(tavo_imgb_expand(img, pad), 0);
    // The new shape must fit the block made at creation. Without padding, 64x48 in 4:2:0 has 64 *
    // 48 * 3 / 2 = 4608 samples, and 32x24 in 4:4:4 needs 32 * 24 * 3 = 2304.
    EXPECT_EQ(tavo_imgb_rebirth(img, 32, 24, TAVO_CF_YUV444, TAVO_IMGB_OPT_CLR_PAD, nullptr, pad),
              0);
    // 640x480 needs 460800 samples and cannot fit. kNomem speaks of the block here, not of the
    // heap, whose count must stay at 0. The image has to remain usable, since the digest is taken
    // from it next.
    EXPECT_EQ(tavo_imgb_rebirth(img, 640, 480, TAVO_CF_YUV420, 0, nullptr, pad), kNomem);
    EXPECT_EQ(tavo_md5_imgb(img, digest), 0);
    EXPECT_EQ(img->addref(img), 2);
    EXPECT_EQ(img->release(img), 1);
  });
  EXPECT_EQ(img->release(img), 0);
}

TEST(Faults, AudioBuffers) {
  struct Case {
    int n, nch, bits, afmt;
  };
  // One interleaved buffer, or one per channel.
  const Case kCases[] = {{1024, 2, 16, 1}, {1024, 2, 16, 100}, {100, 8, 24, 100}, {5, 1, 12, 0}};
  for (const Case &c : kCases) {
    const std::string name =
        "tavo_audb_create " + std::to_string(c.nch) + " channels, format " + std::to_string(c.afmt);
    // Formats 1 to 99 are interleaved and take one buffer; others take one per channel. The row
    // {100, 8, 24, 100} gives 8 buffers and so 9 codes: kNomem for the record, then kAlloc eight
    // times.
    const int buffers = c.afmt >= 1 && c.afmt <= 99 ? 1 : c.nch;
    std::vector<int> codes(1 + buffers, kAlloc);
    codes[0] = kNomem;
    check_heap_failures({name,
                         [c](int *err) {
                           return tavo_audb_create(c.n, c.nch, c.bits, 0, c.afmt, 0, nullptr,
                                                   nullptr, err);
                         },
                         release<tavo_audb>, codes});
    const Creator own{name + ", caller's memory",
                      [c](int *err) {
                        return tavo_audb_create(c.n, c.nch, c.bits, 0, c.afmt, 0, CbAlloc::alloc,
                                                CbAlloc::free, err);
                      },
                      release<tavo_audb>,
                      {kNomem}};
    check_heap_failures(own);
    // A failure at buffer k gives back buffers 0 to k - 1.
    check_callback_failures(own, buffers, kAlloc);
  }
}

TEST(Faults, BitstreamAndFrameListBuffers) {
  // Size 0 is held to the same figures as the others: the record and a buffer are both allocated,
  // and the caller's callback is still called once.
  for (const int size : {0, 1, 4096}) {
    const std::string name = "tavo_bitb_create(" + std::to_string(size) + ")";
    check_heap_failures(
        {name,
         [size](int *err) { return tavo_bitb_create(size, 0, 0, nullptr, nullptr, err); },
         release<tavo_bitb>,
         {kNomem, TAVO_ERR_BITB_ALLOC}});
    const Creator own{name + ", caller's memory",
                      [size](int *err) {
                        return tavo_bitb_create(size, 0, 0, CbAlloc::alloc, CbAlloc::free, err);
                      },
                      release<tavo_bitb>,
                      {kNomem}};
    check_heap_failures(own);
    check_callback_failures(own, 1, TAVO_ERR_BITB_ALLOC);
  }
  check_heap_failures({"tavo_mfal_create",
                       [](int *err) { return tavo_mfal_create(0, err); },
                       release<tavo_mfal>,
                       {kNomem}});
}

// A blob is a value record of the caller's; a failed copy leaves it without data and
// with its length and type.
TEST(Faults, DataBlobs) {
  // Static, so that the lambda 'blob' can name v without capturing it and return its address as
  // the created object.
  static tavo_vdata v, from;
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  ASSERT_EQ(tavo_vdata_set(&from, bytes, 5, 9), 0);
  // Turns a return code into what a creator gives: null on failure, an object on success. err is
  // null in half of the failing runs, hence the test before the store.
  const auto blob = [](int rc, int *err) -> void * {
    if (err) *err = rc;
    return rc == 0 ? &v : nullptr;
  };
  const auto free_blob = [](void *p) { tavo_vdata_free(static_cast<tavo_vdata *>(p)); };
  for (const bool cpy : {false, true}) {
    check_heap_failures({cpy ? "tavo_vdata_cpy" : "tavo_vdata_set",
                         [&, cpy](int *err) {
                           // Every run starts from type 7, length 3 and no data. These differ from
                           // the type 9 and length 5 passed in, so fields written before the
                           // allocation was known to succeed would show below.
                           v = tavo_vdata{7, 3, nullptr};
                           const int rc =
                               cpy ? tavo_vdata_cpy(&v, &from) : tavo_vdata_set(&v, bytes, 5, 9);
                           if (rc != 0) {
                             EXPECT_EQ(v.data, nullptr);
                             EXPECT_EQ(v.len, 3);
                             EXPECT_EQ(v.type, 7);
                           }
                           return blob(rc, err);
                         },
                         free_blob,
                         {kNomem}});
  }
  tavo_vdata_free(&from);
}

TEST(Faults, Resizer) {
  unsigned char dst[40 * 30 * 4];
  for (const int mode : {TAVO_IRSZ_MODE_FULL, TAVO_IRSZ_MODE_LINE}) {
    for (const int fmt : {TAVO_IRSZ_FMT_8B, TAVO_IRSZ_FMT_8B8B8B_5B6B5B, TAVO_IRSZ_FMT_8B8B8B8B}) {
      const tavo_irsz_desc d = {fmt, mode, 80, 60, 80, 16, 40, 30, 40, dst};
      // The object, then (in line mode) the carry row.
      const int allocations = mode == TAVO_IRSZ_MODE_LINE ? 2 : 1;
      // Both allocations report the same code. The length of the vector matters too: in full mode
      // it is 1, so a carry row allocated there would fail the count.
      check_heap_failures(
          {"tavo_irsz_create mode " + std::to_string(mode) + " format " + std::to_string(fmt),
           [d](int *err) { return tavo_irsz_create(&d, err); },
           [](void *rs) { tavo_irsz_delete(static_cast<struct tavo_irsz *>(rs)); },
           std::vector<int>(allocations, TAVO_ERR_IRSZ_NOMEM)});
    }
  }
  // Running allocates nothing.
  const tavo_irsz_desc d = {TAVO_IRSZ_FMT_8B, TAVO_IRSZ_MODE_LINE, 80, 60, 80, 16, 40, 30, 40, dst};
  // The keyword struct is needed because a function has the name tavo_irsz as well, and the plain
  // name finds the function.
  struct tavo_irsz *rs = tavo_irsz_create(&d, nullptr);
  ASSERT_NE(rs, nullptr);
  static unsigned char src[80 * 16];
  // The slices begin at rows 0, 16, 32 and 48. Each reuses the same zeroed 1280 bytes, as the
  // pixel values do not matter to the count.
  check_no_allocation("tavo_irsz", [&] {
    for (int first = 0; first < 60; first += 16) tavo_irsz(rs, src, first, 16);
  });
  tavo_irsz_delete(rs);
}

}  // namespace
}  // namespace tavo::faults
