/*
 * Runs a creator repeatedly with one injected failure per run, and compares what it returned,
 * reported and kept with what the test expects. Heap and CbAlloc hold the counters and the index
 * that is to fail, shared by all runs, so each creation is preceded by a reset and an arm. A
 * failing run takes its snapshot and disarms before checking anything; the successful run stays
 * armed through destroy, so that the frees are counted as well.
 */
#include "fault_check.h"

#include <gtest/gtest.h>

#include "injector.h"

namespace tavo::faults {
namespace {

// The heap and the callbacks after an operation, read before anything else allocates.
struct After {
  int calls, live, cb_live, cb_bad;
};

After after() { return {Heap::calls(), Heap::live(), CbAlloc::live(), CbAlloc::bad_frees()}; }

}  // namespace

void check_heap_failures(const Creator &c) {
  const int n = static_cast<int>(c.codes.size());
  for (int k = 0; k < n; k++) {
    SCOPED_TRACE(c.name + ", allocation " + std::to_string(k) + " fails");
    for (const bool with_err : {true, false}) {
      int err = 12345;
      CbAlloc::reset(-1);
      Heap::arm(k);
      void *obj = c.create(with_err ? &err : nullptr);
      const After a = after();
      Heap::disarm();
      EXPECT_EQ(obj, nullptr);
      // Allocations count from 0, so reaching number k means at least k + 1 calls. Without this
      // check a creator that returned null for some other reason would pass as if it had met the
      // failure.
      EXPECT_GT(a.calls, k) << "the failing allocation was never asked for";
      EXPECT_EQ(a.live, 0) << "blocks kept after the failure";
      EXPECT_EQ(a.cb_live, 0) << "callback blocks kept after the failure";
      EXPECT_EQ(a.cb_bad, 0) << "callback blocks freed wrongly";
      if (with_err && c.codes[k] != kNoCode) EXPECT_EQ(err, c.codes[k]);
      if (obj) c.destroy(obj);
    }
  }

  SCOPED_TRACE(c.name + ", no allocation fails");
  int err = 12345;
  CbAlloc::reset(-1);
  Heap::arm(-1);
  void *obj = c.create(&err);
  const int calls = Heap::calls();
  if (!obj) {
    // FAIL returns from this function, so the heap has to be disarmed first or it would stay armed
    // for the tests that follow.
    Heap::disarm();
    FAIL() << "creation failed without an injected failure";
  }
  EXPECT_EQ(calls, n) << "allocations made by a successful creation";
  // A creator marked kNoCode has no error argument and leaves the 12345 in place; its first entry
  // speaks for the whole list.
  if (c.codes.empty() || c.codes[0] != kNoCode) EXPECT_EQ(err, 0);
  c.destroy(obj);  // still armed: its frees are counted against the creation's blocks
  const After a = after();
  Heap::disarm();
  EXPECT_EQ(a.live, 0) << "blocks of the object left after it was given back";
  EXPECT_EQ(a.cb_live, 0) << "callback blocks left after it was given back";
  EXPECT_EQ(a.cb_bad, 0) << "callback blocks freed wrongly";
}

void check_callback_failures(const Creator &c, int calls, int code) {
  for (int j = 0; j <= calls; j++) {
    SCOPED_TRACE(c.name + ", callback call " + std::to_string(j) + " fails");
    int err = 12345;
    // With calls = 2, runs 0 and 1 fail that callback call, and run 2 passes -1 for the successful
    // creation.
    CbAlloc::reset(j < calls ? j : -1);
    Heap::arm(-1);
    void *obj = c.create(&err);
    After a = after();
    if (j < calls) {
      Heap::disarm();
      EXPECT_EQ(obj, nullptr);
      EXPECT_EQ(err, code);
      EXPECT_EQ(a.live, 0) << "blocks kept after the failure";
      EXPECT_EQ(a.cb_live, 0) << "callback blocks obtained before the failure were kept";
      EXPECT_EQ(a.cb_bad, 0);
      if (obj) c.destroy(obj);
      continue;
    }
    if (!obj) {
      Heap::disarm();
      FAIL() << "creation failed without an injected failure";
    }
    EXPECT_EQ(err, 0);
    EXPECT_EQ(CbAlloc::calls(), calls) << "callback calls of a successful creation";
    c.destroy(obj);
    a = after();
    Heap::disarm();
    EXPECT_EQ(a.live, 0);
    EXPECT_EQ(a.cb_live, 0) << "callback blocks left after the object was given back";
    EXPECT_EQ(a.cb_bad, 0);
  }
}

void check_no_allocation(const std::string &name, const std::function<void()> &op) {
  SCOPED_TRACE(name);
  Heap::arm(0);  // the first allocation would fail
  op();
  const int calls = Heap::calls();
  Heap::disarm();
  EXPECT_EQ(calls, 0) << "allocations made";
}

}  // namespace tavo::faults
