// Reader operations as data, so that tests can list steps in tables and draw them at
// random.
#ifndef TAVO_TESTS_BITSTREAM_READER_OPS_H
#define TAVO_TESTS_BITSTREAM_READER_OPS_H

#include <limits.h>
#include <stdint.h>

#include "tavo/bitstream.h"

namespace tavo::test {

enum class Op {
  kRead,
  kRead1,
  kPeek,
  kSkip,
  kSkipPeek,
  kSkipAlign,
  kReadAlign,
  kUe,
  kSe,
  kTe,
  kUn,
  kTu
};
constexpr int kOps = 12;

constexpr int kAny = INT_MIN;  // an expectation that is not checked
constexpr int64_t kAnyValue = INT64_MIN;

// One call with its arguments a and b, and what it should give: the result, the bits
// consumed afterwards and 'leftbits' afterwards. kReadAlign takes the expected count
// as a.
struct Step {
  Op op;
  int a, b;
  int64_t value;
  int pos, left;
};

// Runs the call of s; results of the uint32_t operations are returned as unsigned
// values, the others as signed ones. kReadAlign stores its count in *count.
inline int64_t run_op(tavo_bsr *r, const Step &s, int *count = nullptr) {
  int dummy;
  switch (s.op) {
    case Op::kRead: return tavo_bsr_read(r, s.a);
    case Op::kRead1: return tavo_bsr_read1(r);
    case Op::kPeek: return tavo_bsr_peek(r, s.a);
    case Op::kSkip: tavo_bsr_skip(r, s.a); return 0;
    case Op::kSkipPeek: return tavo_bsr_skip_peek(r, s.a, s.b);
    case Op::kSkipAlign: tavo_bsr_skip_align8(r); return 0;
    case Op::kReadAlign: return tavo_bsr_read_align8(r, count ? count : &dummy);
    case Op::kUe: return tavo_bsr_read_ue(r);
    case Op::kSe: return tavo_bsr_read_se(r);
    case Op::kTe: return tavo_bsr_read_te(r, s.a);
    case Op::kUn: return tavo_bsr_read_un(r);
    case Op::kTu: return tavo_bsr_read_tu(r, s.a);
  }
  return 0;
}

}  // namespace tavo::test

#endif  // TAVO_TESTS_BITSTREAM_READER_OPS_H
