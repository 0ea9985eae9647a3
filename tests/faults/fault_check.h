// The checks that every creator goes through: each of its allocations fails in turn,
// and every failure must return null, report the documented code and keep nothing.
#ifndef TAVO_TESTS_FAULTS_FAULT_CHECK_H
#define TAVO_TESTS_FAULTS_FAULT_CHECK_H

#include <functional>
#include <string>
#include <vector>

namespace tavo::faults {

// The code of a creator that has no error argument: only its null result tells.
constexpr int kNoCode = 1;

// One way of creating an object. 'create' stores its error code through 'err' where the
// creator has an error argument (err may be null); 'destroy' gives the object back.
// codes[k] is the code that the creator must report when its allocation k fails; a
// successful creation makes exactly codes.size() allocations.
struct Creator {
  std::string name;
  std::function<void *(int *err)> create;
  std::function<void(void *)> destroy;
  std::vector<int> codes;
};

// Fails allocation k = 0, 1, ..., codes.size() - 1 in turn, then lets the creation
// succeed and destroys the object, checking that nothing is left of either.
void check_heap_failures(const Creator &c);

// The same for the caller's allocation callback (CbAlloc), which the creator calls
// 'calls' times when it succeeds: each callback failure must give 'code', and every
// block obtained before it must come back through the free callback.
void check_callback_failures(const Creator &c, int calls, int code);

// An operation on an existing object that must not allocate at all.
void check_no_allocation(const std::string &name, const std::function<void()> &op);

}  // namespace tavo::faults

#endif  // TAVO_TESTS_FAULTS_FAULT_CHECK_H
