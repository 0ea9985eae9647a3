// MD5 against RFC 1321's test suite and a textbook version of the algorithm, and the
// picture digest against real frames.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/guarded.h"
#include "common/rng.h"
#include "tavo/buffer.h"

namespace {

using tavo::test::PageEndBuffer;
using tavo::test::Rng;

// Each snprintf writes two digits and a terminator, and the next pair overwrites that terminator.
// The last one lands in s[32], hence the 33 bytes.
std::string hex(const unsigned char d[16]) {
  char s[33];
  for (int i = 0; i < 16; i++) snprintf(s + 2 * i, 3, "%02x", d[i]);
  return s;
}

// Digests the whole buffer with one update call. The length is narrowed to unsigned, so it has to
// fit in 32 bits.
std::string md5_of(const void *data, size_t len) {
  tavo_md5 ctx;
  tavo_md5_init(&ctx);
  tavo_md5_update(&ctx, data, static_cast<unsigned>(len));
  unsigned char d[16];
  tavo_md5_finish(&ctx, d);
  return hex(d);
}

// RFC 1321 section 3, written the way the text states it: the message padded and
// its length appended, then 64 steps per block with the sine table computed.
std::string textbook_md5(const std::vector<uint8_t> &msg) {
  uint32_t k[64];
  // The angle is in radians and starts at 1, not 0. For i = 0, sin(1) = 0.84147..., times 2^32 and
  // truncated, gives 0xd76aa478.
  for (int i = 0; i < 64; i++) k[i] = static_cast<uint32_t>(fabs(sin(i + 1.0)) * 4294967296.0);
  // Left-rotation counts, one row for each round of 16 steps. They lie between 4 and 23, so
  // neither shift in the rotation below reaches 32, which would be undefined for a uint32_t.
  static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  std::vector<uint8_t> m = msg;
  const uint64_t bits = uint64_t{msg.size()} * 8;
  // The 0x80 byte goes in even when the length is already 56 mod 64. "abc" becomes 3 + 1 bytes,
  // then 52 zeros, then 8 length bytes: one block of 64. An empty message also fills one block.
  m.push_back(0x80);
  while (m.size() % 64 != 56) m.push_back(0);
  // The length is in bits, low byte first: for "abc" it is 24, stored as 0x18 and seven zeros.
  for (int i = 0; i < 8; i++) m.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (size_t off = 0; off < m.size(); off += 64) {
    uint32_t x[16];
    // Words are assembled from bytes, so the result doesn't depend on the host's byte order.
    // Widening to uint32_t before the shift keeps a byte of 0x80 or more out of an int's sign bit.
    for (int i = 0; i < 16; i++)
      x[i] = uint32_t{m[off + 4 * i]} | uint32_t{m[off + 4 * i + 1]} << 8 |
             uint32_t{m[off + 4 * i + 2]} << 16 | uint32_t{m[off + 4 * i + 3]} << 24;
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; i++) {
      uint32_t f;
      int g;
      if (i < 16) {
        // A bitwise choice: where a bit of b is set the result takes c, elsewhere d.
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        // Each round reads all 16 words in its own order. Here i = 16, 17 pick words 1 and 6; the
        // next round starts with 5 and 8, the last with 0 and 7.
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      // The sum wraps modulo 2^32, as the algorithm requires. It has to be taken before the
      // registers shift along, because it uses the old a, and f was built from the old b, c and d.
      const uint32_t t = a + f + k[i] + x[g];
      a = d;
      d = c;
      c = b;
      b = b + ((t << r[i]) | (t >> (32 - r[i])));
    }
    // The block's result is added to the state it started from, and the sum is the starting state
    // of the next block.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
  }
  unsigned char out[16];
  // State words go out low byte first: out[5] is h[1] >> 8.
  for (int i = 0; i < 16; i++) out[i] = static_cast<unsigned char>(h[i / 4] >> (8 * (i % 4)));
  return hex(out);
}

TEST(Md5, Rfc1321TestSuite) {
  const struct {
    const char *msg, *digest;
  } kSuite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // md5_of returns a std::string, so EXPECT_EQ compares the text of the digests, not pointers.
  for (const auto &t : kSuite) EXPECT_EQ(md5_of(t.msg, strlen(t.msg)), t.digest) << t.msg;
}

// Lengths around the block and padding boundaries (55 bytes pad within the block, 56
// need a second one), then random messages fed in random pieces.
TEST(Md5, RandomChunksAgainstTextbook) {
  // The seed is fixed, so a failing length comes back with the same bytes and the same pieces on
  // the next run.
  Rng rng(1321);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 200; n++) lengths.push_back(n);
  for (int i = 0; i < 40; i++) lengths.push_back(static_cast<size_t>(rng.range(201, 5000)));
  lengths.push_back(1 << 16);
  for (size_t n : lengths) {
    std::vector<uint8_t> msg(n);
    for (auto &b : msg) b = static_cast<uint8_t>(rng.u32());
    // The reference digest is computed once and checked against two routes: a single update, then
    // many. For n = 0 the first route makes one update of length 0, while the second goes straight
    // from init to finish.
    const std::string want = textbook_md5(msg);
    ASSERT_EQ(md5_of(msg.data(), n), want) << n;
    tavo_md5 ctx;
    tavo_md5_init(&ctx);
    for (size_t at = 0; at < n;) {
      // The min keeps the last piece inside the message. A draw of 0 makes an empty update, which
      // must leave the digest alone, and the loop simply draws again.
      const size_t piece = std::min<size_t>(n - at, static_cast<size_t>(rng.range(0, 150)));
      tavo_md5_update(&ctx, msg.data() + at, static_cast<unsigned>(piece));
      at += piece;
    }
    unsigned char d[16];
    tavo_md5_finish(&ctx, d);
    ASSERT_EQ(hex(d), want) << n << " in pieces";
  }
}

TEST(Md5, FinishZeroesTheContext) {
  tavo_md5 ctx;
  tavo_md5_init(&ctx);
  tavo_md5_update(&ctx, "abc", 3);
  unsigned char d[16];
  tavo_md5_finish(&ctx, d);
  // memcmp covers the whole struct, so any state left behind by finish shows up, whichever field
  // holds it.
  const tavo_md5 zero = {};
  EXPECT_EQ(memcmp(&ctx, &zero, sizeof ctx), 0);
}

TEST(Md5, BitCountCarriesIntoTheHighWord) {
  tavo_md5 ctx;
  tavo_md5_init(&ctx);
  // Setting the counter directly stands in for feeding 2^29 - 1 bytes. The three bytes below add
  // 24 bits: 2^32 - 8 + 24 = 2^32 + 16, so the low word becomes 16 and the high word 1.
  ctx.count[0] = 0xFFFFFFF8u;  // 2^32 - 8 bits so far
  const unsigned char b[3] = {1, 2, 3};
  tavo_md5_update(&ctx, b, 3);
  EXPECT_EQ(ctx.count[0], 16u);
  EXPECT_EQ(ctx.count[1], 1u);
}

TEST(Md5, SixteenBitSamplesLowByteFirst) {
  // The sample 0x0201 has to be hashed as byte 1, then byte 2, on a host of either byte order.
  const uint16_t two[2] = {0x0201, 0x0403};
  const unsigned char bytes[4] = {1, 2, 3, 4};
  tavo_md5 ctx;
  tavo_md5_init(&ctx);
  tavo_md5_update_16(&ctx, two, 2);
  tavo_md5_update_16(&ctx, two, 0);  // changes nothing
  unsigned char d[16];
  tavo_md5_finish(&ctx, d);
  EXPECT_EQ(hex(d), md5_of(bytes, 4));

  // Runs longer than one staging piece, at every count around its multiples.
  Rng rng(16);
  std::vector<uint16_t> s(1300);
  for (auto &v : s) v = static_cast<uint16_t>(rng.u32());
  for (unsigned n : {255u, 256u, 257u, 511u, 512u, 513u, 1300u}) {
    // The expected bytes are split out with shifts rather than copied from memory, so they are low
    // byte first on every host.
    std::vector<uint8_t> le;
    for (unsigned i = 0; i < n; i++) {
      le.push_back(static_cast<uint8_t>(s[i]));
      le.push_back(static_cast<uint8_t>(s[i] >> 8));
    }
    // The context is reused, and finish leaves it zeroed, so each round needs a new init.
    tavo_md5_init(&ctx);
    // With one byte already in, sample 31 falls on message bytes 63 and 64 and is split between
    // two blocks.
    tavo_md5_update(&ctx, "x", 1);  // off the block boundary
    tavo_md5_update_16(&ctx, s.data(), n);
    tavo_md5_finish(&ctx, d);
    le.insert(le.begin(), 'x');
    EXPECT_EQ(hex(d), textbook_md5(le)) << n;
  }
}

// Samples need no alignment: the same digest from an odd address (under UBSan, any
// load of a misaligned uint16_t would stop the test).
TEST(Md5, SixteenBitSamplesAtOddAddresses) {
  Rng rng(17);
  std::vector<uint16_t> s(600);
  for (auto &v : s) v = static_cast<uint16_t>(rng.u32());
  // The vector's storage starts at an aligned address, so data() + 1 is odd. The extra byte makes
  // room for that shift.
  std::vector<uint8_t> bytes(2 * s.size() + 1);
  memcpy(bytes.data() + 1, s.data(), 2 * s.size());
  for (unsigned n : {1u, 3u, 256u, 257u, 600u}) {
    tavo_md5 ctx;
    unsigned char aligned[16], odd[16];
    tavo_md5_init(&ctx);
    tavo_md5_update_16(&ctx, s.data(), n);
    tavo_md5_finish(&ctx, aligned);
    tavo_md5_init(&ctx);
    tavo_md5_update_16(&ctx, reinterpret_cast<const uint16_t *>(bytes.data() + 1), n);
    tavo_md5_finish(&ctx, odd);
    EXPECT_EQ(hex(odd), hex(aligned)) << n;
  }
}

// A picture in a padded buffer, so that rows are not contiguous.
tavo_imgb *padded_picture(int w, int h, int cs) {
  // Each entry packs two numbers, one in the upper 16 bits and one in the lower; << binds tighter
  // than |, so 5 << 16 | 3 is 0x50003.
  const int pad[4] = {5 << 16 | 3, 7 << 16 | 2, 3 << 16 | 1, 0};
  const int align[4] = {8 << 16 | 4, 4 << 16 | 2, 16 << 16 | 1, 2 << 16 | 2};
  return tavo_imgb_create(w, h, cs, TAVO_IMGB_OPT_CLR_PAD, align, pad, nullptr, nullptr, nullptr);
}

TEST(Md5Imgb, RowsAndBytesOfTheRule) {
  tavo_imgb *img = padded_picture(5, 3, TAVO_CF_YUV420);
  ASSERT_NE(img, nullptr);
  std::vector<uint8_t> rows[3];  // the bytes of each plane's rows, in order
  uint8_t v = 1;
  // Chroma sizes round up: (5 + 1) >> 1 = 3 and (3 + 1) >> 1 = 2. The total is 15 + 6 + 6 = 27
  // bytes.
  const int pw[3] = {5, 3, 3}, ph[3] = {3, 2, 2};
  for (int i = 0; i < 3; i++)
    for (int r = 0; r < ph[i]; r++)
      for (int x = 0; x < pw[i]; x++) {
        static_cast<uint8_t *>(img->addr[i])[r * img->stride[i] + x] = v;
        // The values run from 1 to 27 without repeats, so a skipped, repeated or swapped byte
        // changes the message.
        rows[i].push_back(v++);
      }
  unsigned char d[16];
  ASSERT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
  std::vector<uint8_t> all;
  // The digest's message is the planes' rows back to back, with no size or separator between them.
  for (auto &p : rows) all.insert(all.end(), p.begin(), p.end());
  ASSERT_EQ(all.size(), 27u);
  EXPECT_EQ(hex(d), md5_of(all.data(), all.size()));

  // y = 1: luma rows 1 and 2, chroma from row 0 (1 >> 1). x = 2: 3 luma bytes, 2 chroma.
  img->y = 1;
  img->x = 2;
  std::vector<uint8_t> part;
  // y moves the first row, but x only shortens the rows: the expected bytes begin at column 0, not
  // column 2.
  for (int r = 1; r < 3; r++) part.insert(part.end(), &rows[0][r * 5], &rows[0][r * 5 + 3]);
  for (int i = 1; i < 3; i++)
    for (int r = 0; r < 2; r++) part.insert(part.end(), &rows[i][r * 3], &rows[i][r * 3 + 2]);
  ASSERT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
  EXPECT_EQ(hex(d), md5_of(part.data(), part.size()));
  img->release(img);

  unsigned char untouched[16];
  // A known filler, so the loop below can tell that a refused format leaves the caller's digest
  // unwritten.
  memset(untouched, 0x5A, sizeof untouched);
  img = padded_picture(8, 8, TAVO_CF_RGB888);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(tavo_md5_imgb(img, untouched), TAVO_ERR_UNSUPPORTED);
  for (unsigned char c : untouched) EXPECT_EQ(c, 0x5A);
  img->release(img);
}

// Every YUV format the library creates, with its bytes per sample.
constexpr struct {
  int cs, s;
} kYuvFormats[] = {
    {TAVO_CF_YUV400, 1},   {TAVO_CF_YUV420, 1},    {TAVO_CF_YUV422, 1},    {TAVO_CF_YUV444, 1},
    {TAVO_CF_YUV440, 1},   {TAVO_CF_YUV400_16, 2}, {TAVO_CF_YUV411, 1},    {TAVO_CF_YUV420A8, 1},
    {TAVO_CF_YUV422A8, 1}, {TAVO_CF_YUV444A8, 1},  {TAVO_CF_YUV440A8, 1},  {TAVO_CF_P010, 2},
    {TAVO_CF_P210, 2},     {TAVO_CF_P410, 2},      {TAVO_CF_YUV420_16, 2}, {TAVO_CF_YUV422_16, 2},
};

// Gives every visible sample of every plane the next byte of Rng(seed), in plane and
// row order, so that any two layouts of one picture hold the same samples; every
// other byte of the block takes a byte of 'noise'.
void fill_picture(tavo_imgb *img, int s, uint64_t seed, Rng &noise) {
  // The noise goes over the whole block first and the samples are written on top; the other order
  // would destroy them.
  uint8_t *block = static_cast<uint8_t *>(img->base[0]);
  for (int i = 0; i < img->size; i++) block[i] = static_cast<uint8_t>(noise.u32());
  // Only entry 0 is set on input; tavo_imgb_get_dimension supplies the sizes of the other planes.
  // If it fails, ASSERT_EQ returns from this function alone and the calling test carries on.
  int w[4] = {img->w}, h[4] = {img->h}, np, unit[4];
  ASSERT_EQ(tavo_imgb_get_dimension(img->cs, w, h, &np, unit), TAVO_OK);
  Rng rng(seed);
  for (int i = 0; i < np; i++)
    for (int r = 0; r < h[i]; r++)
      for (int b = 0; b < w[i] * s; b++)
        static_cast<uint8_t *>(img->addr[i])[ptrdiff_t{r} * img->stride[i] + b] =
            static_cast<uint8_t>(rng.u32());
}

// EXPECT_EQ is needed here because ASSERT_EQ expands to a plain return, which doesn't compile in a
// function returning a value.
std::string digest_of(const tavo_imgb *img) {
  unsigned char d[16];
  EXPECT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
  return hex(d);
}

// 4:1:1 chroma rows hold (w + 3) >> 2 samples, fewer than the 4:2:0 amount for widths
// above 4: the digest takes the row, never the stride padding or the next row after it.
TEST(Md5Imgb, FourOneOneChromaRowsEndAtThePlaneWidth) {
  tavo_imgb *img = padded_picture(9, 2, TAVO_CF_YUV411);
  ASSERT_NE(img, nullptr);
  Rng noise(41);
  fill_picture(img, 1, 411, noise);
  // x, and the chroma bytes per row: min((9 - x + 1) >> 1, (9 + 3) >> 2).
  const int kChroma[][2] = {{0, 3}, {4, 3}, {5, 2}, {6, 2}, {8, 1}, {9, 0}};
  for (const auto &c : kChroma) {
    img->x = c[0];
    std::vector<uint8_t> bytes;
    for (int r = 0; r < 2; r++) {
      const uint8_t *row = static_cast<const uint8_t *>(img->addr[0]) + r * img->stride[0];
      bytes.insert(bytes.end(), row, row + 9 - c[0]);
    }
    for (int i = 1; i < 3; i++) {
      const uint8_t *row = static_cast<const uint8_t *>(img->addr[i]);  // (2 + 1) >> 1 rows
      bytes.insert(bytes.end(), row, row + c[1]);
    }
    EXPECT_EQ(digest_of(img), md5_of(bytes.data(), bytes.size())) << "x " << c[0];
  }
  img->release(img);
}

// One picture in a tightly packed buffer and in a padded, aligned one whose spare
// bytes differ: the same digest, for every format, width and crop.
TEST(Md5Imgb, SameDigestWhateverTheLayout) {
  Rng noise(7);
  for (const auto &f : kYuvFormats) {
    for (const int w : {1, 2, 3, 4, 5, 7, 8, 9, 33, 64}) {
      for (const int h : {1, 2, 3}) {
        tavo_imgb *tight =
            tavo_imgb_create(w, h, f.cs, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
        tavo_imgb *padded = padded_picture(w, h, f.cs);
        ASSERT_TRUE(tight && padded);
        // w * 10 + h stays below 1000, so each format and size gets its own seed. Both pictures
        // share it, while noise runs on from one fill to the next and gives them different spare
        // bytes.
        const uint64_t seed = static_cast<uint64_t>(f.cs * 1000 + w * 10 + h);
        fill_picture(tight, f.s, seed, noise);
        fill_picture(padded, f.s, seed, noise);
        // Crops may reach or pass the picture's edge, as with x = 3 on a width of 1. The digest
        // must still return TAVO_OK there and agree between layouts.
        for (const int x : {0, 1, 3}) {
          for (const int y : {0, 1}) {
            tight->x = padded->x = x;
            tight->y = padded->y = y;
            ASSERT_EQ(digest_of(tight), digest_of(padded))
                << "cs " << f.cs << " " << w << "x" << h << " x " << x << " y " << y;
          }
        }
        tight->release(tight);
        padded->release(padded);
      }
    }
  }
}

// Digests that callers keep, of one 13x7 picture whole and cropped (x 3, y 3): fixed
// for every format but 4:1:1, whose chroma rows end at the plane width.
TEST(Md5Imgb, StoredDigests) {
  const struct {
    int cs;
    const char *whole, *cropped;
  } kStored[] = {
      {TAVO_CF_YUV400, "64dab20594f58e65d0f010e3620d8a73", "7ae768996771d223f122e4d88f6aae75"},
      {TAVO_CF_YUV420, "049f36a469451f9ce5db6a5541b0ad9f", "8ae4b4381935e50f0173b59c48ba59bd"},
      {TAVO_CF_YUV422, "8159e7f8abd1990a48d9df89599d4baa", "121bd0e493d6cd77c2fcd22cf9217fa1"},
      {TAVO_CF_YUV444, "e78c696fb811a1b0a61e2ee344ae4d38", "be4bf928e0684ba7cc8dee31add7cc0b"},
      {TAVO_CF_YUV440, "5cb93cb411a22dff14e15c4286c44e6d", "be968701c0db322883eba0a0c90a1421"},
      {TAVO_CF_YUV400_16, "241eb6286a400a0df60e7d57051226bf", "4b14a1badf4e0355773091d14807907b"},
      {TAVO_CF_YUV411, "d2762802574ec7b364e4b804cac174c6", "78c8c9a6c13003c7747b4c8a226ee7a5"},
      {TAVO_CF_YUV420A8, "3853545257b09d80a3a3152e43f392bc", "c8a4b7b1684baa24d0869f9073b5153f"},
      {TAVO_CF_YUV422A8, "b0b0543a1adb229312e03b07656dc922", "f0547fe70a96e9627b4304b025ba1e9f"},
      {TAVO_CF_YUV444A8, "676c863647b91f045d0344cfd4074fc0", "2bd049382dae9872637af58905a62951"},
      {TAVO_CF_YUV440A8, "739935b7f4b975904d47aadf00d49984", "c1fe9e72d755e3ff64277aad1d1b03a5"},
      {TAVO_CF_P010, "473e614459986a9922b46072aa31dc5c", "4ef66eed64d9e6eb7427785657461b52"},
      {TAVO_CF_P210, "eb1ead0afaa77d2704630489b1ab0b49", "fa1ce571661d4e3b47684ce5290ef9d2"},
      {TAVO_CF_P410, "9d47cfe138f3bc793fea64bfc5ded2a2", "c50b4a63bd7d80e0d7034a9e8e66650f"},
      {TAVO_CF_YUV420_16, "40d008258bcb9f7100fcd9c66d8cc199", "e53fa8aca85f11aa15df26faf6374eab"},
      {TAVO_CF_YUV422_16, "83b57e4fab9ceffb0454c2b6cbde4477", "9808ea1b558e075d2dc4e8d8acfd1855"}};
  Rng noise(13);
  for (const auto &k : kStored) {
    // Looks up the bytes per sample. A format added to kStored must be in kYuvFormats as well,
    // because f is dereferenced without a check.
    const auto *f = std::find_if(std::begin(kYuvFormats), std::end(kYuvFormats),
                                 [&](const auto &e) { return e.cs == k.cs; });
    tavo_imgb *img = padded_picture(13, 7, k.cs);
    ASSERT_NE(img, nullptr);
    // The seed is the format constant itself, so the stored digests depend on the numeric values
    // of the TAVO_CF constants, on Rng's sequence and on the fill order, not only on the digest
    // code.
    fill_picture(img, f->s, static_cast<uint64_t>(k.cs), noise);
    EXPECT_EQ(digest_of(img), k.whole) << "cs " << k.cs;
    img->x = img->y = 3;
    EXPECT_EQ(digest_of(img), k.cropped) << "cs " << k.cs;
    img->release(img);
  }
}

// Blocks that end at an unmapped page: a read past the last plane faults.
struct PageEndAlloc {
  // The PageEndBuffer object travels in aux, because the data pointer alone would not lead back to
  // it when the block is freed.
  static void *alloc(unsigned int size, uintptr_t *aux) {
    PageEndBuffer *b = new PageEndBuffer(size);
    *aux = reinterpret_cast<uintptr_t>(b);
    return b->data();
  }
  static int free(void *, uintptr_t aux) {
    delete reinterpret_cast<PageEndBuffer *>(aux);
    return 0;
  }
};

TEST(Md5Imgb, OneRowPicturesAtAPageEnd) {
  Rng noise(1);
  for (const auto &f : kYuvFormats) {
    for (const int w : {1, 3, 5, 64, 65, 1000}) {
      // No padding or alignment is requested and there is one row, so little or nothing separates
      // the last sample from the block's end. No digest value is compared: the reads themselves
      // are the test.
      tavo_imgb *img = tavo_imgb_create(w, 1, f.cs, 0, nullptr, nullptr, PageEndAlloc::alloc,
                                        PageEndAlloc::free, nullptr);
      ASSERT_NE(img, nullptr);
      fill_picture(img, f.s, 5, noise);
      unsigned char d[16];
      EXPECT_EQ(tavo_md5_imgb(img, d), TAVO_OK) << "cs " << f.cs << " width " << w;
      img->release(img);
    }
  }
}

// Real frames from tests/data/md5: every line of md5.lst, every frame of each file.
TEST(Md5Imgb, RealFrames) {
  const std::string dir = TAVO_TESTDATA_DIR "/md5/";
  std::ifstream list(dir + "md5.lst");
  ASSERT_TRUE(list.good());
  int cases = 0;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string frames, pixfmt, digests, kind;
    int w, h, n, x, y;
    // Nine fields in this order, separated by whitespace. kind must be present for the line to
    // parse, but nothing uses it afterwards.
    ASSERT_TRUE(in >> frames >> pixfmt >> w >> h >> n >> x >> y >> digests >> kind) << line;
    SCOPED_TRACE(line);
    const struct {
      const char *name;
      int cs, sx, sy, planes;
    } kFormats[] = {{"gray", TAVO_CF_YUV400, 0, 0, 1},
                    {"yuv420p", TAVO_CF_YUV420, 1, 1, 3},
                    {"yuv422p", TAVO_CF_YUV422, 1, 0, 3},
                    {"yuv444p", TAVO_CF_YUV444, 0, 0, 3}};
    const auto *f = std::find_if(std::begin(kFormats), std::end(kFormats),
                                 [&](const auto &k) { return pixfmt == k.name; });
    ASSERT_NE(f, std::end(kFormats)) << pixfmt;
    std::ifstream raw(dir + frames, std::ios::binary);
    std::ifstream expected(dir + digests);
    ASSERT_TRUE(raw.good() && expected.good());
    // The subsampled size rounds up: for w = 5 and a shift of 1, (5 + 2 - 1) >> 1 = 3. A shift of
    // 0 gives w back.
    const int pw[3] = {w, (w + (1 << f->sx) - 1) >> f->sx, (w + (1 << f->sx) - 1) >> f->sx};
    const int ph[3] = {h, (h + (1 << f->sy) - 1) >> f->sy, (h + (1 << f->sy) - 1) >> f->sy};
    tavo_imgb *img = padded_picture(w, h, f->cs);
    ASSERT_NE(img, nullptr);
    for (int frame = 0; frame < n; frame++) {
      // The file holds rows without gaps, so each is read to its own stride position. Every frame
      // reuses the same picture and overwrites the samples of the one before.
      for (int i = 0; i < f->planes; i++)
        for (int r = 0; r < ph[i]; r++)
          raw.read(static_cast<char *>(img->addr[i]) + ptrdiff_t{r} * img->stride[i], pw[i]);
      // A short read sets the fail bit, so a truncated file stops here; reading exactly to the end
      // of the file does not.
      ASSERT_TRUE(raw.good()) << "frame " << frame;
      img->x = x;
      img->y = y;
      unsigned char d[16];
      ASSERT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
      // Declared inside the loop, so when the digest file runs out it stays empty and the
      // comparison fails.
      std::string want;
      expected >> want;
      EXPECT_EQ(hex(d), want) << "frame " << frame;
    }
    img->release(img);
    cases++;
  }
  // Without this, a list holding only blank and comment lines would pass with nothing checked.
  EXPECT_GT(cases, 0);
}

}  // namespace
