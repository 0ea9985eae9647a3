/*
 * Checks the functions that map 32-bit tags to integer codes against a table written out by hand.
 * The table of keys and the list of families feed two lookup helpers, which work out what each
 * map, and the general function that combines them, should answer. One test goes through the
 * listed keys, one compares chosen values with literal codes and so does not depend on the
 * helpers, and one sweeps a large set of mostly unlisted values. A key added to a map needs a row
 * in the table, or the sweep fails once it tries that value.
 */
#include <stdint.h>

#include <vector>

#include <gtest/gtest.h>

#include "common/rng.h"
#include "tavo/util.h"

namespace {

// Packs four characters with the first in the lowest byte, whatever the host's byte order:
// F("avc1") is 0x31637661. The array type takes exactly four characters and the terminator, so a
// literal of another length does not compile.
constexpr uint32_t F(const char (&s)[5]) {
  // Going through uint8_t stops a negative char from spreading sign bits over the other bytes.
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

using Map = int (*)(unsigned int);

// The function pointer also tells which map a row belongs to, so one value may have a row per map:
// "DIVX" is 102 for video and 1100 for DRM.
struct Key {
  Map map;
  uint32_t value;
  int code;
};

// Every key of every map with its code.
const Key kKeys[] = {
    {tavo_fcc2mt_aud, 1, 300},          {tavo_fcc2mt_aud, 6, 301},
    {tavo_fcc2mt_aud, 7, 302},          {tavo_fcc2mt_aud, 0x50, 304},
    {tavo_fcc2mt_aud, 0x55, 305},       {tavo_fcc2mt_aud, 0xFF, 306},
    {tavo_fcc2mt_aud, F("aac "), 306},  {tavo_fcc2mt_aud, F("mp4a"), 306},
    {tavo_fcc2mt_aud, 0x2000, 307},     {tavo_fcc2mt_aud, 0x2001, 308},
    {tavo_fcc2mt_aud, F("samr"), 309},  {tavo_fcc2mt_aud, F("sawb"), 310},
    {tavo_fcc2mt_aud, F("sqcp"), 311},  {tavo_fcc2mt_aud, F("dqcp"), 311},
    {tavo_fcc2mt_aud, 0x160, 312},      {tavo_fcc2mt_aud, 0x161, 312},
    {tavo_fcc2mt_aud, 0x162, 313},      {tavo_fcc2mt_aud, 0x163, 314},
    {tavo_fcc2mt_aud, F("evrc"), 321},  {tavo_fcc2mt_aud, F("sipr"), 331},
    {tavo_fcc2mt_aud, F("cook"), 332},  {tavo_fcc2mt_vid, F("MP4V"), 102},
    {tavo_fcc2mt_vid, F("mp4v"), 102},  {tavo_fcc2mt_vid, F("FMP4"), 102},
    {tavo_fcc2mt_vid, F("M4S2"), 102},  {tavo_fcc2mt_vid, F("m4s2"), 102},
    {tavo_fcc2mt_vid, F("DIVX"), 102},  {tavo_fcc2mt_vid, F("divx"), 102},
    {tavo_fcc2mt_vid, F("DX50"), 102},  {tavo_fcc2mt_vid, F("dx50"), 102},
    {tavo_fcc2mt_vid, F("DIV4"), 102},  {tavo_fcc2mt_vid, F("div4"), 102},
    {tavo_fcc2mt_vid, F("XVID"), 102},  {tavo_fcc2mt_vid, F("xvid"), 102},
    {tavo_fcc2mt_vid, F("H263"), 103},  {tavo_fcc2mt_vid, F("h263"), 103},
    {tavo_fcc2mt_vid, F("d263"), 103},  {tavo_fcc2mt_vid, F("s263"), 103},
    {tavo_fcc2mt_vid, F("AVC1"), 104},  {tavo_fcc2mt_vid, F("avc1"), 104},
    {tavo_fcc2mt_vid, F("AVC3"), 104},  {tavo_fcc2mt_vid, F("avc3"), 104},
    {tavo_fcc2mt_vid, F("avcC"), 104},  {tavo_fcc2mt_vid, F("H264"), 104},
    {tavo_fcc2mt_vid, F("h264"), 104},  {tavo_fcc2mt_vid, F("x264"), 104},
    {tavo_fcc2mt_vid, F("WMV1"), 105},  {tavo_fcc2mt_vid, F("wmv1"), 105},
    {tavo_fcc2mt_vid, F("WMV2"), 106},  {tavo_fcc2mt_vid, F("wmv2"), 106},
    {tavo_fcc2mt_vid, F("WMV3"), 107},  {tavo_fcc2mt_vid, F("wmv3"), 107},
    {tavo_fcc2mt_vid, F("DIV3"), 110},  {tavo_fcc2mt_vid, F("div3"), 110},
    {tavo_fcc2mt_vid, F("RV10"), 113},  {tavo_fcc2mt_vid, F("RV20"), 114},
    {tavo_fcc2mt_vid, F("RV30"), 115},  {tavo_fcc2mt_vid, F("RV40"), 116},
    {tavo_fcc2mt_vid, F("MP43"), 117},  {tavo_fcc2mt_vid, F("mp43"), 117},
    {tavo_fcc2mt_vid, F("WVC1"), 118},  {tavo_fcc2mt_vid, F("wvc1"), 118},
    {tavo_fcc2mt_vid, F("VP80"), 119},  {tavo_fcc2mt_vid, F("HVC1"), 120},
    {tavo_fcc2mt_vid, F("hvc1"), 120},  {tavo_fcc2mt_vid, F("HEV1"), 120},
    {tavo_fcc2mt_vid, F("hev1"), 120},  {tavo_fcc2mt_vid, F("hvcC"), 120},
    {tavo_fcc2mt_vid, F("H265"), 120},  {tavo_fcc2mt_vid, F("h265"), 120},
    {tavo_fcc2mt_vid, F("x265"), 120},  {tavo_fcc2mt_vid, F("HFYU"), 122},
    {tavo_fcc2mt_sub, F("SSRT"), 3000}, {tavo_fcc2mt_sub, F("TX3G"), 3006},
    {tavo_fcc2mt_sub, F("tx3g"), 3006}, {tavo_fcc2mt_sub, F("SBTL"), 3006},
    {tavo_fcc2mt_sub, F("sbtl"), 3006}, {tavo_fcc2mt_sub, F("SASS"), 3007},
    {tavo_fcc2mt_sub, F("SSSA"), 3008}, {tavo_fcc2mt_drm, F("DIVX"), 1100},
    {tavo_fcc2mt_drm, F("divx"), 1100},
};

// A map with the code it returns for a value it does not list.
struct Family {
  const char *name;
  Map map;
  int unknown;
};
// The order counts, since expected_general() takes the first hit. With "drm" ahead of "vid",
// "DIVX" would be expected to give 1100 instead of 102.
const Family kFamilies[] = {
    {"aud", tavo_fcc2mt_aud, 499},
    {"vid", tavo_fcc2mt_vid, 299},
    {"sub", tavo_fcc2mt_sub, 3199},
    {"drm", tavo_fcc2mt_drm, 1299},
};

// The code 'f' gives for 'value' by the table above.
int expected(const Family &f, uint32_t value) {
  // Both the map and the value must match; a row of another map does not make the value known
  // here.
  for (const Key &k : kKeys)
    if (k.map == f.map && k.value == value) return k.code;
  return f.unknown;
}

// The general function by the table: the first family that knows the value.
int expected_general(uint32_t value) {
  for (const Family &f : kFamilies) {
    const int code = expected(f, value);
    // The fallback code doubles as the "not found" mark, so no row may use its own family's
    // fallback as a code. For "XVID", "aud" gives 499 and is passed over, then "vid" gives 102.
    if (code != f.unknown) return code;
  }
  return 0;
}

TEST(FourCC, EveryKeyOfEveryMap) {
  for (const Key &k : kKeys) {
    EXPECT_EQ(k.map(k.value), k.code) << std::hex << k.value;
    // The general answer can differ from the row's code: the DRM row for "DIVX" expects 102 here.
    EXPECT_EQ(tavo_fcc2mt(k.value), expected_general(k.value)) << std::hex << k.value;
  }
}

TEST(FourCC, ListedCases) {
  // The video map is asked before the DRM map.
  EXPECT_EQ(tavo_fcc2mt(F("DIVX")), 102);
  EXPECT_EQ(tavo_fcc2mt(F("divx")), 102);
  EXPECT_EQ(tavo_fcc2mt_drm(F("DIVX")), 1100);
  EXPECT_EQ(tavo_fcc2mt(1), 300);
  EXPECT_EQ(tavo_fcc2mt(0), 0);
  EXPECT_EQ(tavo_fcc2mt(F("VP40")), 0);
  EXPECT_EQ(tavo_fcc2mt(F("VP80")), 119);
  EXPECT_EQ(tavo_fcc2mt(F("SSRT")), 3000);
  EXPECT_EQ(tavo_fcc2mt_vid(F("avc1")), 104);
  EXPECT_EQ(tavo_fcc2mt_vid(F("AVC1")), 104);
  // Matching is by exact value, not by ignoring case: "avc1" and "AVC1" are both listed, this
  // mixture is not.
  EXPECT_EQ(tavo_fcc2mt_vid(F("Avc1")), 299);
  EXPECT_EQ(tavo_fcc2mt_vid(F("RV40")), 116);
  EXPECT_EQ(tavo_fcc2mt_vid(F("rv40")), 299);
  // "aac " needs its blank: 'a', 'a', 'c', 0 is another value.
  EXPECT_EQ(tavo_fcc2mt_aud(F("aac ")), 306);
  // The mask clears the top byte, which holds the fourth character: 0x20636161 becomes 0x00636161.
  EXPECT_EQ(tavo_fcc2mt_aud(F("aac ") & 0xFFFFFFu), 499);
  EXPECT_EQ(tavo_fcc2mt(F("aac ") & 0xFFFFFFu), 0);
  // A video FourCC is no audio key and the reverse.
  EXPECT_EQ(tavo_fcc2mt_aud(F("avc1")), 499);
  EXPECT_EQ(tavo_fcc2mt_vid(1), 299);
  EXPECT_EQ(tavo_fcc2mt_sub(F("avc1")), 3199);
  EXPECT_EQ(tavo_fcc2mt_drm(F("XVID")), 1299);
}

// Values near the keys: each map answers its own "not recognised" code, never 0,
// for everything it does not list. Case variants of every FourCC, byte-swapped keys,
// every 16-bit tag and random words.
TEST(FourCC, EverythingElseIsUnknown) {
  std::vector<uint32_t> values;
  // The range takes in the small numeric keys such as 0x50 and 0x2001, so the sweep meets listed
  // values too. The counter is wider than 16 bits so that it can pass 0xFFFF and end the loop.
  for (uint32_t v = 0; v <= 0xFFFF; v++) values.push_back(v);
  for (const Key &k : kKeys) {
    // Bit 0x20 is the ASCII case bit, flipped in one character at a time: "avc1" gives "Avc1".
    // Some results are keys themselves, as "H264" gives "h264"; expected() then returns their
    // listed code.
    for (int b = 0; b < 4; b++) values.push_back(k.value ^ (0x20u << (8 * b)));
    // Catches a map that reads its tag in the opposite byte order, where "avc1" becomes "1cva".
    values.push_back(__builtin_bswap32(k.value));
    // Adding one changes the first character, the lowest byte: "avc1" becomes "bvc1".
    values.push_back(k.value + 1);
    values.push_back(k.value - 1);
  }
  tavo::test::Rng rng(41);
  for (int i = 0; i < 20000; i++) values.push_back(rng.u32());
  for (uint32_t v : values) {
    // ASSERT ends the test at the first mismatch; with more than 85,000 values, one faulty map
    // could otherwise flood the log.
    for (const Family &f : kFamilies)
      ASSERT_EQ(f.map(v), expected(f, v)) << f.name << " " << std::hex << v;
    ASSERT_EQ(tavo_fcc2mt(v), expected_general(v)) << std::hex << v;
  }
}

}  // namespace
