// The self-check behind `tavo check`, over any registry of kernel checks.
#ifndef TAVO_TOOLS_TAVO_CHECK_H
#define TAVO_TOOLS_TAVO_CHECK_H

namespace tavo::test {
class CheckRegistry;
}

namespace tavo::tool {

// Runs `tavo check [--bench] [FILTER]` over the checks that 'register_checks' adds;
// returns the exit status (0 all exact, 1 a kernel differs).
int run_check(int argc, char **argv, void (*register_checks)(tavo::test::CheckRegistry &));

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_CHECK_H
