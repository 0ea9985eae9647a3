// Argument parsing of the tool: sizes, numbers, options and operands.
#include "cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo::tool {
namespace {

// The message of the Failure that f throws, or "" when it throws none.
template <typename F>
std::string failure_of(F f) {
  // An exception of another type is not caught here, so it fails the calling test instead of
  // passing for a parse error.
  try {
    f();
  } catch (const Failure &e) {
    return e.message;
  }
  // The empty string stands for success, so a Failure with an empty message would look the same as
  // none.
  return "";
}

TEST(ParseSize, AcceptsWxHWithinTheLimits) {
  EXPECT_EQ(parse_size("64x48", "-s"), (Size{64, 48}));
  EXPECT_EQ(parse_size("1x1", "-s"), (Size{1, 1}));
  EXPECT_EQ(parse_size("16384x16384", "-s"), (Size{16384, 16384}));
  // Leading zeros stay decimal: read as octal, 08 would not be a number.
  EXPECT_EQ(parse_size("007x08", "-s"), (Size{7, 8}));
}

TEST(ParseSize, RejectsEverythingElse) {
  const struct {
    const char *text, *message;
  } bad[] = {
      {"64", "-s: '64' is not a size WxH"},
      {"x48", "-s: 'x48' is not a size WxH"},
      {"64x", "-s: '64x' is not a size WxH"},
      {"64x48x2", "-s: '64x48x2' is not a size WxH"},
      {"-4x4", "-s: '-4x4' is not a size WxH"},
      {" 64x48", "-s: ' 64x48' is not a size WxH"},
      {"64X48", "-s: '64X48' is not a size WxH"},
      {"0x4", "-s: size '0x4' has a zero side"},
      {"4x0", "-s: size '4x0' has a zero side"},
      {"16385x1", "larger than 16384x16384"},
      {"99999999999999999999x1", "larger than 16384x16384"},
  };
  // The search is for a substring, so the two limit cases pin only part of their message. Input
  // that is wrongly accepted yields "", which contains none of the texts and fails too.
  for (const auto &b : bad) {
    const std::string m = failure_of([&] { parse_size(b.text, "-s"); });
    EXPECT_NE(m.find(b.message), std::string::npos) << b.text << ": " << m;
  }
}

TEST(ParseInt, Range) {
  EXPECT_EQ(parse_int("16", "-l", 1, 4096), 16);
  // 0 and 4097 lie just outside the inclusive range 1 to 4096, and the twenty-digit number exceeds
  // 64 bits, so it must be refused rather than wrapped.
  for (const char *bad : {"", "0", "4097", "1e3", "12a", "+3", "99999999999999999999"})
    EXPECT_FALSE(failure_of([&] { parse_int(bad, "-l", 1, 4096); }).empty()) << bad;
}

struct Parsed {
  std::string size, format;
  bool quiet = false, have_size = false;
  std::vector<std::string> operands;
  bool go_on = true;
};

// Takes the arguments by value because argv needs writable char pointers; they point into these
// strings, which must not be resized before parse_args returns.
Parsed parse(std::vector<std::string> args) {
  Parsed p;
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  // No program name precedes the arguments: argv[0] is already the first one. A null value
  // pointer, as for -q, marks an option that takes no value.
  p.go_on = parse_args(static_cast<int>(argv.size()), argv.data(),
                       {{"-s", "--size", &p.size, &p.have_size},
                        {"-f", nullptr, &p.format, nullptr},
                        {"-q", "--quiet", nullptr, &p.quiet}},
                       "usage text\n", &p.operands);
  return p;
}

TEST(ParseArgs, OptionFormsAndOperands) {
  // Operands may stand between options, and a short option's value may be attached to it.
  Parsed p = parse({"-s", "4x4", "in", "-fyuv420", "-q", "out"});
  EXPECT_TRUE(p.go_on);
  EXPECT_EQ(p.size, "4x4");
  EXPECT_TRUE(p.have_size);
  EXPECT_EQ(p.format, "yuv420");
  EXPECT_TRUE(p.quiet);
  EXPECT_EQ(p.operands, (std::vector<std::string>{"in", "out"}));

  p = parse({"--size=8x8", "--size", "2x2", "-", "--", "-q"});
  EXPECT_EQ(p.size, "2x2");  // the last one wins
  EXPECT_FALSE(p.quiet);     // "--" ends the options
  EXPECT_EQ(p.operands, (std::vector<std::string>{"-", "-q"}));

  // Help goes to stdout, so the capture must start before the call.
  testing::internal::CaptureStdout();
  p = parse({"-s", "4x4", "--help"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage text\n");
  EXPECT_FALSE(p.go_on);
}

TEST(ParseArgs, Errors) {
  EXPECT_EQ(failure_of([] { parse({"-z"}); }), "unknown option '-z'");
  // The whole argument is quoted, since --quiet takes no value.
  EXPECT_EQ(failure_of([] { parse({"--quiet=1"}); }), "unknown option '--quiet=1'");
  EXPECT_EQ(failure_of([] { parse({"in", "-s"}); }), "option '-s' needs a value");
  EXPECT_EQ(failure_of([] { expect_operands({"a"}, {"IN", "OUT"}); }), "missing OUT");
  // The first operand beyond the named ones is reported, here the third.
  EXPECT_EQ(failure_of([] {
              expect_operands({"a", "b", "c"}, {"IN", "OUT"});
            }),
            "unexpected argument 'c'");
  EXPECT_EQ(failure_of([] { expect_operands({"a", "b"}, {"IN", "OUT"}); }), "");
}

}  // namespace
}  // namespace tavo::tool
