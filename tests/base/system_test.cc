/*
 * Checks the version text, the temporary path and the MAC address lookup, by interface index and
 * from an address file. Output buffers are filled with a marker byte first, so that bytes left
 * alone can be told from bytes written.
 */
#include <string.h>

#include <gtest/gtest.h>

#include "tavo/base.h"

namespace {

TEST(Version, BuildDateAndTime) {
  const char *v = tavo_version();
  // "Mmm dd yyyy hh:mm:ss\n": 21 characters.
  ASSERT_EQ(strlen(v), 21u) << v;
  EXPECT_EQ(v[3], ' ');
  EXPECT_EQ(v[6], ' ');
  EXPECT_EQ(v[11], ' ');
  EXPECT_EQ(v[14], ':');
  EXPECT_EQ(v[17], ':');
  EXPECT_EQ(v[20], '\n');
  static const char *const kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  EXPECT_NE(strstr(kMonths, std::string(v, 3).c_str()), nullptr) << v;
  EXPECT_EQ(tavo_version(), v);  // the same area every time
}

TEST(TempPath, WritesExactlySixBytes) {
  char buf[16];
  memset(buf, 'x', sizeof buf);
  // The result counts the characters without the terminating zero, which is the sixth byte
  // written.
  EXPECT_EQ(tavo_get_temp_path(buf), 5);
  EXPECT_STREQ(buf, "/tmp/");
  for (size_t i = 6; i < sizeof buf; i++) EXPECT_EQ(buf[i], 'x');
}

TEST(MacAddr, MissingInterfaceGivesMinusOneAndZeros) {
  unsigned char addr[8];
  for (int index : {9999, -1, INT32_MIN, INT32_MAX}) {
    // A failed lookup must still clear all eight bytes, so no 0xEE may survive.
    memset(addr, 0xEE, sizeof addr);
    EXPECT_EQ(tavo_get_mac_addr(index, addr), -1);
    for (unsigned char b : addr) EXPECT_EQ(b, 0);
  }
}

}  // namespace

#include <stdio.h>
#include <unistd.h>

#include "base/system.h"

namespace {

// Writes 'text' to a fresh temporary file and returns its name.
std::string temp_file(const char *text) {
  // mkstemp replaces the X characters in place, so this must be a writable array. The file
  // outlives the function and the caller unlinks it.
  char name[] = "/tmp/tavo_mac_XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  const ssize_t n = write(fd, text, strlen(text));
  EXPECT_EQ(n, static_cast<ssize_t>(strlen(text)));
  close(fd);
  return name;
}

TEST(MacAddr, AddressFiles) {
  struct {
    const char *text;
    int result;
    // An empty initializer makes all six bytes zero, so a failing row also demands a cleared
    // address, even when its first five fields are valid.
    unsigned char bytes[6];
  } const kCases[] = {
      {"00:1a:2b:3c:4d:5e\n", 0, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}},
      {"FF:ee:01:02:03:04", 0, {0xff, 0xee, 0x01, 0x02, 0x03, 0x04}},
      {"00:1a:2b:3c:4d\n", -1, {}},  // five fields
      {"zz:1a:2b:3c:4d:5e\n", -1, {}},
      {"", -1, {}},
  };
  for (const auto &c : kCases) {
    const std::string name = temp_file(c.text);
    unsigned char addr[8];
    memset(addr, 0xEE, sizeof addr);
    EXPECT_EQ(tavo::read_mac_addr_file(name.c_str(), addr), c.result) << c.text;
    for (int i = 0; i < 6; i++) EXPECT_EQ(addr[i], c.bytes[i]) << c.text << " byte " << i;
    // The address takes six bytes, but the last two of the eight are cleared as well, on success
    // and failure.
    EXPECT_EQ(addr[6], 0);
    EXPECT_EQ(addr[7], 0);
    unlink(name.c_str());
  }
}

}  // namespace
