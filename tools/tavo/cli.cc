/*
 * Turns the argument list of a subcommand into option values and operands, and its texts into
 * checked numbers and sizes. parse_args walks the arguments once, asks match for the option behind
 * each one that looks like an option, and stores the value as plain text; the subcommand then
 * passes that text to parse_int or parse_size. Every rejection goes through fail_usage, which
 * throws a Failure, so the callers test no error codes. The functions share no state.
 */
#include "cli.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tavo.h"

namespace tavo::tool {
namespace {

// Formats in two passes: the first measures, the second writes. A va_list is used up by a
// vsnprintf call, hence the copy for the first pass. The size passed in the second includes the
// terminator, which falls on the string's own closing zero. A format error or an empty result
// gives an empty string.
std::string vformat(const char *fmt, va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  const int n = vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) vsnprintf(&s[0], s.size() + 1, fmt, ap);
  return s;
}

// The option that 'arg' names, and where its attached value starts ("--size=4x4",
// "-s4x4"), or nullptr.
const Option *match(const std::initializer_list<Option> &options, const char *arg,
                    const char **attached) {
  *attached = nullptr;
  for (const Option &o : options) {
    if (o.long_name) {
      const size_t n = strlen(o.long_name);
      // For "--size=4x4" n is 6, arg[6] is '=' and the value starts at arg + 7. "--sizes" fails
      // because arg[6] is a letter, and "--bench=1" fails because a flag takes no value.
      if (strncmp(arg, o.long_name, n) == 0 && (arg[n] == '\0' || (arg[n] == '=' && o.value))) {
        if (arg[n] == '=') *attached = arg + n + 1;
        return &o;
      }
    }
    if (o.name && strcmp(arg, o.name) == 0) return &o;
    // The exact short form was taken just above, so at least one character follows here. Flags
    // cannot be joined: with flags -q and -v, "-qv" matches neither.
    if (o.name && o.value && arg[1] != '-' && strncmp(arg, o.name, 2) == 0) {
      *attached = arg + 2;
      return &o;
    }
  }
  return nullptr;
}

}  // namespace

void fail(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The message is formatted into a string that the Failure owns, so it does not depend on the
  // arguments once the stack unwinds.
  Failure f{vformat(fmt, ap), false};
  va_end(ap);
  throw f;
}

void fail_usage(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Failure f{vformat(fmt, ap), true};
  va_end(ap);
  throw f;
}

bool parse_args(int argc, char **argv, std::initializer_list<Option> options, const char *usage,
                std::vector<std::string> *operands) {
  operands->clear();
  bool options_end = false;
  for (int i = 0; i < argc; i++) {
    const char *arg = argv[i];
    // An empty argument is an operand too, since its first character is not '-'.
    if (options_end || arg[0] != '-' || arg[1] == '\0') {
      operands->push_back(arg);
      continue;
    }
    if (strcmp(arg, "--") == 0) {
      options_end = true;
      continue;
    }
    // Arguments are handled from left to right, so an unknown option before --help still fails. A
    // "-h" that stands where an option expects its value is taken as that value.
    if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
      fputs(usage, stdout);
      return false;
    }
    const char *attached;
    const Option *o = match(options, arg, &attached);
    if (!o) fail_usage("unknown option '%s'", arg);
    if (o->given) *o->given = true;
    if (!o->value) continue;
    // "--size=" attaches an empty value, which is not nullptr, so it is stored as it is and the
    // next argument is not consumed.
    if (attached) {
      *o->value = attached;
    } else {
      if (i + 1 >= argc) fail_usage("option '%s' needs a value", arg);
      *o->value = argv[++i];
    }
  }
  return true;
}

void expect_operands(const std::vector<std::string> &operands,
                     std::initializer_list<const char *> names) {
  size_t i = 0;
  for (const char *name : names) {
    if (i >= operands.size()) fail_usage("missing %s", name);
    i++;
  }
  if (operands.size() > i) fail_usage("unexpected argument '%s'", operands[i].c_str());
}

long parse_int(const std::string &text, const char *option, long lo, long hi) {
  const char *s = text.c_str();
  char *end = nullptr;
  errno = 0;
  // strtol alone would accept leading blanks and '+'. For such text 'end' stays null and the test
  // below rejects it. "12k" stops at 'k', a lone "-" converts nothing, and an overflow sets errno,
  // so these fail as well.
  const long v = (*s >= '0' && *s <= '9') || *s == '-' ? strtol(s, &end, 10) : 0;
  if (!end || *end != '\0' || errno != 0 || v < lo || v > hi)
    fail_usage("%s: '%s' is not a number from %ld to %ld", option, s, lo, hi);
  return v;
}

Size parse_size(const std::string &text, const char *option) {
  // In "640x480" x is 3, leaving 7 - 3 - 1 = 3 digits for the height. A second 'x' is caught by
  // the digit loop, which exempts the first one alone.
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size())
    fail_usage("%s: '%s' is not a size WxH", option, text.c_str());
  for (size_t i = 0; i < text.size(); i++)
    if (i != x && (text[i] < '0' || text[i] > '9'))
      fail_usage("%s: '%s' is not a size WxH", option, text.c_str());
  // At most 6 digits each, so that strtol cannot overflow before the range test.
  if (x > 6 || text.size() - x - 1 > 6)
    fail_usage("%s: size '%s' is larger than %dx%d", option, text.c_str(), kMaxSide, kMaxSide);
  Size s;
  s.w = static_cast<int>(strtol(text.substr(0, x).c_str(), nullptr, 10));
  s.h = static_cast<int>(strtol(text.substr(x + 1).c_str(), nullptr, 10));
  if (s.w < 1 || s.h < 1) fail_usage("%s: size '%s' has a zero side", option, text.c_str());
  // Six digits still allow 999999, so the real limit is tested here.
  if (s.w > kMaxSide || s.h > kMaxSide)
    fail_usage("%s: size '%s' is larger than %dx%d", option, text.c_str(), kMaxSide, kMaxSide);
  return s;
}

std::string error_text(int code) {
  switch (code) {
    case TAVO_ERR_NOMEM:
    case TAVO_ERR_IRSZ_NOMEM: return "out of memory";
    case TAVO_ERR_BADARG: return "an invalid argument";
    case TAVO_ERR_ALLOC:
    case TAVO_ERR_BITB_ALLOC: return "the allocation callback failed";
    case TAVO_ERR_UNSUPPORTED: return "a color format the operation lacks";
    case TAVO_ERR_IRSZ_MODE: return "an unknown resizer mode";
    case TAVO_ERR_IRSZ_FORMAT: return "an unknown resizer format";
    default: return "error " + std::to_string(code);
  }
}

}  // namespace tavo::tool
