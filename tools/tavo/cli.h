// Command-line plumbing shared by the subcommands: failures, options, sizes.
#ifndef TAVO_TOOLS_TAVO_CLI_H
#define TAVO_TOOLS_TAVO_CLI_H

#include <initializer_list>
#include <string>
#include <vector>

namespace tavo::tool {

// A failure that ends the subcommand: main prints "tavo CMD: MESSAGE" as one line
// on stderr and exits with status 2. Outputs not yet committed are removed as the
// failure unwinds the stack.
struct Failure {
  std::string message;
  bool usage = false;  // bad arguments: main adds a pointer to --help
};
[[noreturn]] void fail(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void fail_usage(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// One option of a subcommand: "-s VALUE", "--size VALUE" or "--size=VALUE" for an
// option with a value, "-q" or "--quiet" for a flag. The last occurrence wins.
struct Option {
  const char *name;       // short form "-s", or nullptr
  const char *long_name;  // long form "--size", or nullptr
  std::string *value;     // receives the value; nullptr for a flag
  bool *given;            // set when the option appears; may be nullptr for a value
};

// Parses the arguments of a subcommand. "-h" or "--help" anywhere prints 'usage' to
// stdout and returns false; otherwise the operands go to *operands. "--" ends the
// options and "-" alone is an operand (standard input or output).
bool parse_args(int argc, char **argv, std::initializer_list<Option> options, const char *usage,
                std::vector<std::string> *operands);

// Fails unless there are exactly 'names.size()' operands; 'names' are their
// placeholders for the message ("FILE", "IN", "OUT").
void expect_operands(const std::vector<std::string> &operands,
                     std::initializer_list<const char *> names);

// Picture sizes "WxH", each side 1 to kMaxSide.
constexpr int kMaxSide = 16384;
struct Size {
  int w = 0, h = 0;
  bool operator==(const Size &o) const { return w == o.w && h == o.h; }
  bool operator!=(const Size &o) const { return !(*this == o); }
};
Size parse_size(const std::string &text, const char *option);

// A decimal integer in [lo, hi].
long parse_int(const std::string &text, const char *option, long lo, long hi);

// What a library error code (TAVO_ERR_...) means, for messages: "out of memory".
std::string error_text(int code);

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_CLI_H
