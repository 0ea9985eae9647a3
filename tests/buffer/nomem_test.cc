// Allocation failures inside the library. This program is linked with
// --wrap=malloc/calloc/free, so every allocation of the static library (and of this
// file) goes through the wrappers below: they fail the n-th call once armed and count
// the blocks still live. Each creation runs with n = 1, 2, ... until it succeeds; every
// failure must report its code and leave nothing allocated.
#include <stdlib.h>

#include <atomic>
#include <functional>

#include <gtest/gtest.h>

#include "tavo/buffer.h"
#include "tracking_alloc.h"

extern "C" {
void *__real_malloc(size_t);
void *__real_calloc(size_t, size_t);
void __real_free(void *);
}

namespace {

std::atomic<bool> armed{false};
std::atomic<int> countdown{0}, live{0};

bool should_fail() { return armed && --countdown == 0; }

}  // namespace

extern "C" {

void *__wrap_malloc(size_t n) {
  if (should_fail()) return nullptr;
  void *p = __real_malloc(n);
  if (p && armed) ++live;
  return p;
}

void *__wrap_calloc(size_t n, size_t m) {
  if (should_fail()) return nullptr;
  void *p = __real_calloc(n, m);
  if (p && armed) ++live;
  return p;
}

void __wrap_free(void *p) {
  if (p && armed) --live;
  __real_free(p);
}

}  // extern "C"

namespace {

using tavo::test::TrackingAlloc;

// Runs 'create' with the n-th allocation failing, for n = 1, 2, ... until a run
// succeeds; returns the codes of the failed runs. The object of the successful run is
// released inside the armed window, so its blocks count too.
struct Outcome {
  std::vector<int> codes;
  bool leaked = false;
};
Outcome fail_one_by_one(const std::function<tavo_obj *(int *)> &create) {
  Outcome out;
  for (int n = 1; n < 20; n++) {
    live = 0;
    countdown = n;
    int err = 1;
    armed = true;
    tavo_obj *obj = create(&err);
    if (obj) {
      // The header slots take the object's own type; release it through a call of
      // that type in the caller.
      armed = false;
      out.leaked |= err != TAVO_OK;
      return out;
    }
    armed = false;
    out.codes.push_back(err);
    out.leaked |= live != 0;
  }
  out.leaked = true;  // never succeeded
  return out;
}

template <typename T>
tavo_obj *as_obj(T *p) {
  return reinterpret_cast<tavo_obj *>(p);
}

// Releases inside the armed window so that the blocks it frees are counted.
template <typename T>
bool release_counted(T *p) {
  armed = true;
  const bool freed = p->release(p) == 0;
  armed = false;
  return freed && live == 0;
}

TEST(NoMemory, ImgbDefaultMemory) {
  tavo_imgb *made = nullptr;
  const Outcome o = fail_one_by_one([&](int *err) {
    const int pad[3] = {8 << 16 | 8, 8 << 16 | 8, 8 << 16 | 8};
    made = tavo_imgb_create(64, 32, TAVO_CF_YUV420, TAVO_IMGB_OPT_CLR_PAD, nullptr, pad, nullptr,
                            nullptr, err);
    return as_obj(made);
  });
  // The record, then the block (from the aligned allocator, which is malloc).
  EXPECT_EQ(o.codes, (std::vector<int>{TAVO_ERR_NOMEM, TAVO_ERR_ALLOC}));
  EXPECT_FALSE(o.leaked);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(release_counted(made));
}

TEST(NoMemory, ImgbCallerMemory) {
  tavo_imgb *made = nullptr;
  TrackingAlloc::reset();
  const Outcome o = fail_one_by_one([&](int *err) {
    made = tavo_imgb_create(64, 32, TAVO_CF_P010, 3, nullptr, nullptr, TrackingAlloc::alloc,
                            TrackingAlloc::free, err);
    return as_obj(made);
  });
  // The caller's allocator also draws on malloc here, so its failure shows as ALLOC.
  EXPECT_EQ(o.codes, (std::vector<int>{TAVO_ERR_NOMEM, TAVO_ERR_ALLOC}));
  EXPECT_FALSE(o.leaked);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(release_counted(made));
  EXPECT_EQ(TrackingAlloc::live(), 0);
}

TEST(NoMemory, Audb) {
  tavo_audb *made = nullptr;
  const Outcome o = fail_one_by_one([&](int *err) {
    made = tavo_audb_create(128, 4, 16, 0, 100, 0, nullptr, nullptr, err);
    return as_obj(made);
  });
  // The record, then each of the four channel buffers.
  EXPECT_EQ(o.codes, (std::vector<int>{TAVO_ERR_NOMEM, TAVO_ERR_ALLOC, TAVO_ERR_ALLOC,
                                       TAVO_ERR_ALLOC, TAVO_ERR_ALLOC}));
  EXPECT_FALSE(o.leaked);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(release_counted(made));
}

TEST(NoMemory, BitbAndMfal) {
  tavo_bitb *bit = nullptr;
  Outcome o = fail_one_by_one([&](int *err) {
    bit = tavo_bitb_create(100, 0, 0, nullptr, nullptr, err);
    return as_obj(bit);
  });
  EXPECT_EQ(o.codes, (std::vector<int>{TAVO_ERR_NOMEM, TAVO_ERR_BITB_ALLOC}));
  EXPECT_FALSE(o.leaked);
  ASSERT_NE(bit, nullptr);
  EXPECT_TRUE(release_counted(bit));

  tavo_mfal *m = nullptr;
  o = fail_one_by_one([&](int *err) {
    m = tavo_mfal_create(0, err);
    return as_obj(m);
  });
  EXPECT_EQ(o.codes, (std::vector<int>{TAVO_ERR_NOMEM}));
  EXPECT_FALSE(o.leaked);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(release_counted(m));
}

TEST(NoMemory, VdataKeepsTheRecord) {
  tavo_vdata v = {7, 5, nullptr};
  live = 0;
  countdown = 1;
  armed = true;
  EXPECT_EQ(tavo_vdata_set(&v, "abc", 3, 1), TAVO_ERR_NOMEM);
  armed = false;
  EXPECT_EQ(v.data, nullptr);
  EXPECT_EQ(v.len, 5);
  EXPECT_EQ(v.type, 7);
  EXPECT_EQ(live, 0);
  tavo_vdata from = {1, 3, reinterpret_cast<unsigned char *>(const_cast<char *>("xyz"))};
  countdown = 1;
  armed = true;
  EXPECT_EQ(tavo_vdata_cpy(&v, &from), TAVO_ERR_NOMEM);
  armed = false;
  EXPECT_EQ(v.data, nullptr);
  EXPECT_EQ(v.len, 5);
}

}  // namespace
