/*
 * Finds the first bad byte in a plane and turns its offset into readable coordinates, and maps
 * buffers that end at an inaccessible page. The plane checks walk the raw memory from the top
 * guard rows down, and locate decides for each byte whether it belongs to a sample or to a guard.
 * Offsets count from memory(), so data_offset() is subtracted before dividing by the row size.
 */
#include "common/guarded.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tavo::test {
namespace {

// Where byte 'off' of a plane's memory lies: inside the area (x, y set) or outside.
template <typename T>
bool locate(const Plane<T> &p, size_t off, int *x, int *y) {
  const ptrdiff_t rel = static_cast<ptrdiff_t>(off) - static_cast<ptrdiff_t>(p.data_offset());
  // Division truncates toward zero, so without this return the byte just before the first sample
  // would count as part of row 0.
  if (rel < 0) return false;
  const ptrdiff_t sb = p.stride_bytes();
  const ptrdiff_t r = rel / sb, c = (rel % sb) / static_cast<ptrdiff_t>(sizeof(T));
  if (r >= p.h() || c >= p.w()) return false;
  *x = static_cast<int>(c);
  *y = static_cast<int>(r);
  return true;
}

template <typename T>
std::string outside_text(const Plane<T> &p, size_t off, unsigned value) {
  const ptrdiff_t rel = static_cast<ptrdiff_t>(off) - static_cast<ptrdiff_t>(p.data_offset());
  const ptrdiff_t sb = p.stride_bytes();
  // Floor division, so that guard rows above the plane get negative row numbers.
  ptrdiff_t r = rel / sb, c = rel % sb;
  // With 32-byte rows, the byte just before the first sample has rel -1, hence r 0 and c -1, which
  // become row -1, byte 31.
  if (c < 0) {
    c += sb;
    r -= 1;
  }
  char buf[160];
  snprintf(buf, sizeof buf, "write outside the %dx%d block: row %td, byte %td of the row is 0x%02x",
           p.w(), p.h(), r, c, value);
  return buf;
}

}  // namespace

template <typename T>
std::string compare_planes(const Plane<T> &want, const Plane<T> &got) {
  if (want.w() != got.w() || want.h() != got.h() || want.stride() != got.stride())
    return "planes of different geometry";
  const uint8_t *a = want.memory(), *b = got.memory();
  for (size_t i = 0; i < got.memory_bytes(); i++) {
    int x, y;
    const bool inside = locate(got, i, &x, &y);
    if (!inside) {
      // Guards are judged against kGuardByte, not against want, so a stray write that both planes
      // share is still reported.
      if (b[i] != kGuardByte) return outside_text(got, i, b[i]);
      continue;
    }
    if (a[i] != b[i]) {
      char buf[160];
      snprintf(buf, sizeof buf, "first difference at x=%d y=%d: want %lld, got %lld", x, y,
               static_cast<long long>(want.at(x, y)), static_cast<long long>(got.at(x, y)));
      return buf;
    }
  }
  return {};
}

template <typename T>
std::string find_guard_write(const Plane<T> &p) {
  const uint8_t *m = p.memory();
  for (size_t i = 0; i < p.memory_bytes(); i++) {
    int x, y;
    if (!locate(p, i, &x, &y) && m[i] != kGuardByte) return outside_text(p, i, m[i]);
  }
  return {};
}

// The templates are defined in this source file, so a sample type missing from this list fails at
// link time.
#define TAVO_INSTANTIATE(T)                                                   \
  template std::string compare_planes<T>(const Plane<T> &, const Plane<T> &); \
  template std::string find_guard_write<T>(const Plane<T> &);
TAVO_INSTANTIATE(uint8_t)
TAVO_INSTANTIATE(uint16_t)
TAVO_INSTANTIATE(int16_t)
TAVO_INSTANTIATE(int32_t)
TAVO_INSTANTIATE(uint32_t)
#undef TAVO_INSTANTIATE

PageEndBuffer::PageEndBuffer(size_t bytes) : bytes_(bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, 5000 bytes need 2 data pages and 3 mapped ones; end_ lies at offset 8192
  // and data() at 3192.
  const size_t data_pages = (bytes + page - 1) / page;
  map_bytes_ = (data_pages + 1) * page;
  void *m = mmap(nullptr, map_bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) {
    perror("mmap");
    abort();
  }
  map_ = static_cast<uint8_t *>(m);
  end_ = map_ + data_pages * page;
  if (mprotect(end_, page, PROT_NONE) != 0) {
    perror("mprotect");
    abort();
  }
  // Stops short of the last page, which mprotect has just made inaccessible.
  memset(map_, kGuardByte, data_pages * page);
}

PageEndBuffer::~PageEndBuffer() { munmap(map_, map_bytes_); }

}  // namespace tavo::test
