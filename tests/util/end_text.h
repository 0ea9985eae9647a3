// Texts and output buffers that end right before an unmapped page, so that a scanner
// reading past a terminator, or a writer passing the room it was promised, faults.
#ifndef TAVO_TESTS_UTIL_END_TEXT_H
#define TAVO_TESTS_UTIL_END_TEXT_H

#include <string.h>

#include <string>

#include "common/guarded.h"

namespace tavo::test {

// Holds one text at a time, placed so that its terminator is the last readable byte.
class EndText {
 public:
  explicit EndText(size_t capacity = 4096) : buf_(capacity) {}
  explicit EndText(const std::string &s) : buf_(s.size() + 1) { place(s); }
  char *place(const std::string &s) {
    text_ = reinterpret_cast<char *>(buf_.data() + buf_.size() - s.size() - 1);
    memcpy(text_, s.c_str(), s.size() + 1);
    return text_;
  }
  char *c_str() { return text_; }
  // The offset of p in the text, or -1 for null.
  long offset(const char *p) const { return p ? p - text_ : -1; }

 private:
  PageEndBuffer buf_;
  char *text_ = nullptr;
};

// Hands out the last 'n' bytes before an unmapped page, each set to '#'.
class EndRoom {
 public:
  explicit EndRoom(size_t capacity = 4096) : buf_(capacity) {}
  char *room(size_t n) {
    char *r = reinterpret_cast<char *>(buf_.data() + buf_.size() - n);
    memset(r, '#', n);
    return r;
  }

 private:
  PageEndBuffer buf_;
};

}  // namespace tavo::test

#endif  // TAVO_TESTS_UTIL_END_TEXT_H
