/*
 * Each registered family gets its own Checker, whose report callback turns mismatches into
 * non-fatal failures tagged with the family's name, so later families still run after one fails.
 */
#include <gtest/gtest.h>

#include "common/checkasm.h"

namespace tavo::test {

void run_checks_in_gtest(void (*register_checks)(CheckRegistry &)) {
  CheckRegistry registry;
  register_checks(registry);
  ASSERT_FALSE(registry.entries().empty());
  for (const CheckRegistry::Entry &e : registry.entries()) {
    Checker::Options options;
    options.report = [&e](const std::string &m) { ADD_FAILURE() << "[" << e.name << "] " << m; };
    Checker checker(options);
    e.fn(checker);
    EXPECT_GT(checker.kernels(), 0) << e.name << " checked no kernel";
  }
}

}  // namespace tavo::test
