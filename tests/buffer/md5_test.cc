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

#include "common/rng.h"
#include "tavo/buffer.h"

namespace {

using tavo::test::Rng;

std::string hex(const unsigned char d[16]) {
  char s[33];
  for (int i = 0; i < 16; i++) snprintf(s + 2 * i, 3, "%02x", d[i]);
  return s;
}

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
  for (int i = 0; i < 64; i++) k[i] = static_cast<uint32_t>(fabs(sin(i + 1.0)) * 4294967296.0);
  static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  std::vector<uint8_t> m = msg;
  const uint64_t bits = uint64_t{msg.size()} * 8;
  m.push_back(0x80);
  while (m.size() % 64 != 56) m.push_back(0);
  for (int i = 0; i < 8; i++) m.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  for (size_t off = 0; off < m.size(); off += 64) {
    uint32_t x[16];
    for (int i = 0; i < 16; i++)
      x[i] = uint32_t{m[off + 4 * i]} | uint32_t{m[off + 4 * i + 1]} << 8 |
             uint32_t{m[off + 4 * i + 2]} << 16 | uint32_t{m[off + 4 * i + 3]} << 24;
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; i++) {
      uint32_t f;
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      const uint32_t t = a + f + k[i] + x[g];
      a = d;
      d = c;
      c = b;
      b = b + ((t << r[i]) | (t >> (32 - r[i])));
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
  }
  unsigned char out[16];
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
  for (const auto &t : kSuite) EXPECT_EQ(md5_of(t.msg, strlen(t.msg)), t.digest) << t.msg;
}

// Lengths around the block and padding boundaries (55 bytes pad within the block, 56
// need a second one), then random messages fed in random pieces.
TEST(Md5, RandomChunksAgainstTextbook) {
  Rng rng(1321);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 200; n++) lengths.push_back(n);
  for (int i = 0; i < 40; i++) lengths.push_back(static_cast<size_t>(rng.range(201, 5000)));
  lengths.push_back(1 << 16);
  for (size_t n : lengths) {
    std::vector<uint8_t> msg(n);
    for (auto &b : msg) b = static_cast<uint8_t>(rng.u32());
    const std::string want = textbook_md5(msg);
    ASSERT_EQ(md5_of(msg.data(), n), want) << n;
    tavo_md5 ctx;
    tavo_md5_init(&ctx);
    for (size_t at = 0; at < n;) {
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
  const tavo_md5 zero = {};
  EXPECT_EQ(memcmp(&ctx, &zero, sizeof ctx), 0);
}

TEST(Md5, BitCountCarriesIntoTheHighWord) {
  tavo_md5 ctx;
  tavo_md5_init(&ctx);
  ctx.count[0] = 0xFFFFFFF8u;  // 2^32 - 8 bits so far
  const unsigned char b[3] = {1, 2, 3};
  tavo_md5_update(&ctx, b, 3);
  EXPECT_EQ(ctx.count[0], 16u);
  EXPECT_EQ(ctx.count[1], 1u);
}

TEST(Md5, SixteenBitSamplesLowByteFirst) {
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
    std::vector<uint8_t> le;
    for (unsigned i = 0; i < n; i++) {
      le.push_back(static_cast<uint8_t>(s[i]));
      le.push_back(static_cast<uint8_t>(s[i] >> 8));
    }
    tavo_md5_init(&ctx);
    tavo_md5_update(&ctx, "x", 1);  // off the block boundary
    tavo_md5_update_16(&ctx, s.data(), n);
    tavo_md5_finish(&ctx, d);
    le.insert(le.begin(), 'x');
    EXPECT_EQ(hex(d), textbook_md5(le)) << n;
  }
}

// A picture in a padded buffer, so that rows are not contiguous.
tavo_imgb *padded_picture(int w, int h, int cs) {
  const int pad[4] = {5 << 16 | 3, 7 << 16 | 2, 3 << 16 | 1, 0};
  const int align[4] = {8 << 16 | 4, 4 << 16 | 2, 16 << 16 | 1, 1};
  return tavo_imgb_create(w, h, cs, TAVO_IMGB_OPT_CLR_PAD, align, pad, nullptr, nullptr, nullptr);
}

TEST(Md5Imgb, RowsAndBytesOfTheRule) {
  tavo_imgb *img = padded_picture(5, 3, TAVO_CF_YUV420);
  ASSERT_NE(img, nullptr);
  std::vector<uint8_t> rows[3];  // the bytes of each plane's rows, in order
  uint8_t v = 1;
  const int pw[3] = {5, 3, 3}, ph[3] = {3, 2, 2};
  for (int i = 0; i < 3; i++)
    for (int r = 0; r < ph[i]; r++)
      for (int x = 0; x < pw[i]; x++) {
        static_cast<uint8_t *>(img->addr[i])[r * img->stride[i] + x] = v;
        rows[i].push_back(v++);
      }
  unsigned char d[16];
  ASSERT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
  std::vector<uint8_t> all;
  for (auto &p : rows) all.insert(all.end(), p.begin(), p.end());
  ASSERT_EQ(all.size(), 27u);
  EXPECT_EQ(hex(d), md5_of(all.data(), all.size()));

  // y = 1: luma rows 1 and 2, chroma from row 0 (1 >> 1). x = 2: 3 luma bytes, 2 chroma.
  img->y = 1;
  img->x = 2;
  std::vector<uint8_t> part;
  for (int r = 1; r < 3; r++) part.insert(part.end(), &rows[0][r * 5], &rows[0][r * 5 + 3]);
  for (int i = 1; i < 3; i++)
    for (int r = 0; r < 2; r++) part.insert(part.end(), &rows[i][r * 3], &rows[i][r * 3 + 2]);
  ASSERT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
  EXPECT_EQ(hex(d), md5_of(part.data(), part.size()));
  img->release(img);

  unsigned char untouched[16];
  memset(untouched, 0x5A, sizeof untouched);
  img = padded_picture(8, 8, TAVO_CF_RGB888);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(tavo_md5_imgb(img, untouched), TAVO_ERR_UNSUPPORTED);
  for (unsigned char c : untouched) EXPECT_EQ(c, 0x5A);
  img->release(img);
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
    const int pw[3] = {w, (w + (1 << f->sx) - 1) >> f->sx, (w + (1 << f->sx) - 1) >> f->sx};
    const int ph[3] = {h, (h + (1 << f->sy) - 1) >> f->sy, (h + (1 << f->sy) - 1) >> f->sy};
    tavo_imgb *img = padded_picture(w, h, f->cs);
    ASSERT_NE(img, nullptr);
    for (int frame = 0; frame < n; frame++) {
      for (int i = 0; i < f->planes; i++)
        for (int r = 0; r < ph[i]; r++)
          raw.read(static_cast<char *>(img->addr[i]) + ptrdiff_t{r} * img->stride[i], pw[i]);
      ASSERT_TRUE(raw.good()) << "frame " << frame;
      img->x = x;
      img->y = y;
      unsigned char d[16];
      ASSERT_EQ(tavo_md5_imgb(img, d), TAVO_OK);
      std::string want;
      expected >> want;
      EXPECT_EQ(hex(d), want) << "frame " << frame;
    }
    img->release(img);
    cases++;
  }
  EXPECT_GT(cases, 0);
}

}  // namespace
