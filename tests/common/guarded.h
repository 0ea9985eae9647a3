// Test memory: planes surrounded by guard bytes, and blocks that end right before an
// unmapped page, so that stray writes are seen and stray reads fault.
#ifndef TAVO_TESTS_COMMON_GUARDED_H
#define TAVO_TESTS_COMMON_GUARDED_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/rng.h"

namespace tavo::test {

// The byte every guard area and every unwritten destination sample starts as.
constexpr uint8_t kGuardByte = 0xA5;

// A w x h block of samples of type T with a row stride of at least w samples, placed
// 'misalign' bytes (0 to 63, rounded down to the alignment of T) past a 64-byte
// boundary, with guard rows above and below
// and the stride's spare columns as guards. Everything outside the w x h area starts
// as kGuardByte (see fill_guards), so a comparison of two planes also shows writes
// outside the area.
template <typename T>
class Plane {
 public:
  static constexpr int kGuardRows = 2;

  Plane() = default;
  Plane(int w, int h, int stride, int misalign = 0)
      : w_(w),
        h_(h),
        stride_(std::max({stride, w, 1})),
        misalign_(misalign & 63 & ~static_cast<int>(alignof(T) - 1)) {
    const size_t rows = static_cast<size_t>(h_ > 0 ? h_ : 0) + 2 * kGuardRows;
    bytes_ = rows * static_cast<size_t>(stride_) * sizeof(T) + 64;
    store_.assign(bytes_ + 128, kGuardByte);
    rebase();
  }
  // Copies hold the same bytes at the same misalignment.
  Plane(const Plane &o)
      : w_(o.w_),
        h_(o.h_),
        stride_(o.stride_),
        misalign_(o.misalign_),
        bytes_(o.bytes_),
        store_(o.store_.size()) {
    rebase();
    memcpy(origin_, o.origin_, bytes_);
  }
  Plane &operator=(const Plane &o) {
    if (this != &o) {
      Plane copy(o);
      swap(copy);
    }
    return *this;
  }
  Plane(Plane &&o) noexcept { swap(o); }
  Plane &operator=(Plane &&o) noexcept {
    swap(o);
    return *this;
  }

  int w() const { return w_; }
  int h() const { return h_; }
  int stride() const { return stride_; }  // in samples
  int stride_bytes() const { return stride_ * static_cast<int>(sizeof(T)); }

  T *data() { return reinterpret_cast<T *>(origin_ + kGuardRows * stride_bytes()); }
  const T *data() const {
    return reinterpret_cast<const T *>(origin_ + kGuardRows * stride_bytes());
  }
  T *row(int y) { return data() + static_cast<ptrdiff_t>(y) * stride_; }
  const T *row(int y) const { return data() + static_cast<ptrdiff_t>(y) * stride_; }
  T &at(int x, int y) { return row(y)[x]; }
  T at(int x, int y) const { return row(y)[x]; }

  // Sets every byte of the plane's memory, guards included, to kGuardByte.
  void fill_guards() { memset(origin_, kGuardByte, bytes_); }

  // Random samples inside the area, masked to 'bits' bits; the guards stay as they are.
  void fill_random(Rng &rng, int bits = 8 * sizeof(T)) {
    for (int y = 0; y < h_; y++)
      for (int x = 0; x < w_; x++) at(x, y) = static_cast<T>(rng.bits(bits));
  }
  void fill_value(T v) {
    for (int y = 0; y < h_; y++)
      for (int x = 0; x < w_; x++) at(x, y) = v;
  }
  // Random bytes everywhere, guards included: what a source looks like whose rows are
  // separated by unrelated data.
  void fill_all_random(Rng &rng) {
    for (size_t i = 0; i < bytes_; i++) origin_[i] = static_cast<uint8_t>(rng.bits(8));
  }

  // The whole memory of the plane, guards included.
  const uint8_t *memory() const { return origin_; }
  size_t memory_bytes() const { return bytes_; }
  // Byte offset of the plane's first sample inside memory().
  size_t data_offset() const { return static_cast<size_t>(kGuardRows) * stride_bytes(); }

 private:
  void rebase() {
    uintptr_t base = reinterpret_cast<uintptr_t>(store_.data());
    base = (base + 63) & ~uintptr_t{63};
    origin_ = reinterpret_cast<uint8_t *>(base) + misalign_;
  }
  void swap(Plane &o) noexcept {
    std::swap(w_, o.w_);
    std::swap(h_, o.h_);
    std::swap(stride_, o.stride_);
    std::swap(misalign_, o.misalign_);
    std::swap(bytes_, o.bytes_);
    store_.swap(o.store_);  // the buffers move, so origin_ stays valid
    std::swap(origin_, o.origin_);
  }

  int w_ = 0, h_ = 0, stride_ = 0, misalign_ = 0;
  size_t bytes_ = 0;
  std::vector<uint8_t> store_;
  uint8_t *origin_ = nullptr;
};

// Compares the memory of two planes of equal geometry that started from the same
// contents, one written by a reference and one by the kernel under test. Returns an
// empty string when they are equal and 'got' left every byte outside the w x h area
// at kGuardByte; otherwise a description of the first difference: the sample (x, y)
// inside the area, or the byte written outside it.
template <typename T>
std::string compare_planes(const Plane<T> &want, const Plane<T> &got);

// Returns a description of the first byte outside the w x h area of 'p' that is not
// kGuardByte, or an empty string.
template <typename T>
std::string find_guard_write(const Plane<T> &p);

// Memory whose end is followed by an unmapped page: a read or write one byte past
// the end faults. Blocks for tests that prove a kernel never reads beyond its data.
class PageEndBuffer {
 public:
  explicit PageEndBuffer(size_t bytes);
  ~PageEndBuffer();
  PageEndBuffer(const PageEndBuffer &) = delete;
  PageEndBuffer &operator=(const PageEndBuffer &) = delete;

  uint8_t *data() { return end_ - bytes_; }  // exactly 'bytes' before the unmapped page
  size_t size() const { return bytes_; }

 private:
  size_t bytes_;
  size_t map_bytes_;
  uint8_t *map_;
  uint8_t *end_;
};

// A plane of samples whose last sample is the last byte before an unmapped page.
template <typename T>
class PageEndPlane {
 public:
  PageEndPlane(int w, int h, int stride)
      : w_(w),
        h_(h),
        stride_(stride),
        buf_(sizeof(T) * (static_cast<size_t>(h - 1) * stride + w)) {}
  T *data() { return reinterpret_cast<T *>(buf_.data()); }
  T *row(int y) { return data() + static_cast<ptrdiff_t>(y) * stride_; }
  int stride() const { return stride_; }
  void fill_random(Rng &rng, int bits = 8 * sizeof(T)) {
    for (int y = 0; y < h_; y++)
      for (int x = 0; x < w_; x++) row(y)[x] = static_cast<T>(rng.bits(bits));
  }

 private:
  int w_, h_, stride_;
  PageEndBuffer buf_;
};

}  // namespace tavo::test

#endif  // TAVO_TESTS_COMMON_GUARDED_H
