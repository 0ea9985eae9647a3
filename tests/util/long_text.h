// Texts longer than INT_MAX bytes that cost a few pages of memory: one chunk of
// text mapped side by side again and again, then a private page or so that holds
// the end and the terminator, then unmapped memory, so that a scan past the
// terminator faults. Setting one up takes milliseconds; reading it takes what
// reading 2 GiB takes.
#ifndef TAVO_TESTS_UTIL_LONG_TEXT_H
#define TAVO_TESTS_UTIL_LONG_TEXT_H

#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace tavo::test {

class LongText {
 public:
  // 'n' bytes of 'fill', then 'end' and the terminator. ok() is false when the
  // system refuses the mappings (a small address space, no memfd_create).
  LongText(size_t n, char fill, const std::string &end = {}) : size_(n + end.size()) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t whole = n / kChunk, rest = n % kChunk;
    const size_t tail = (rest + end.size() + 1 + page - 1) / page * page;
    span_ = whole * kChunk + tail + page;
    void *base =
        mmap(nullptr, span_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return;
    base_ = static_cast<char *>(base);
    const int fd = memfd_create("tavo-long-text", 0);
    if (fd < 0) return;
    bool mapped = ftruncate(fd, kChunk) == 0;
    if (mapped) {
      void *w = mmap(nullptr, kChunk, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      mapped = w != MAP_FAILED;
      if (mapped) {
        memset(w, fill, kChunk);
        munmap(w, kChunk);
      }
    }
    for (size_t i = 0; mapped && i < whole; i++)
      mapped =
          mmap(base_ + i * kChunk, kChunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) != MAP_FAILED;
    close(fd);
    if (!mapped) return;
    char *t = static_cast<char *>(mmap(base_ + whole * kChunk, tail, PROT_READ | PROT_WRITE,
                                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0));
    if (t == MAP_FAILED) return;
    memset(t, fill, rest);
    memcpy(t + rest, end.c_str(), end.size() + 1);
    ok_ = true;
  }
  ~LongText() {
    if (base_) munmap(base_, span_);
  }
  LongText(const LongText &) = delete;
  LongText &operator=(const LongText &) = delete;

  bool ok() const { return ok_; }
  const char *c_str() const { return base_; }
  size_t size() const { return size_; }

 private:
  static constexpr size_t kChunk = size_t{1} << 20;  // a multiple of every page size
  size_t size_, span_ = 0;
  char *base_ = nullptr;
  bool ok_ = false;
};

// 2^31 + 15 bytes: longer than any int can count.
constexpr size_t kOverIntMax = (size_t{1} << 31) + 15;

}  // namespace tavo::test

#endif  // TAVO_TESTS_UTIL_LONG_TEXT_H
