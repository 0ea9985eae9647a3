// tavo md5 -s WxH -f FORMAT FILE: the digest of every frame through tavo_imgb and
// tavo_md5_imgb, in the lines of ffmpeg's framemd5 muxer.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "files.h"
#include "formats.h"
#include "progress.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

bool is_yuv(int cs) { return cs >= 10 && cs <= 99; }

std::string usage() {
  return "usage: tavo md5 -s WxH -f FORMAT [-x X] [-y Y] [-r RATE] FILE\n"
         "Prints the MD5 digest of every frame of FILE, raw FORMAT pictures of WxH\n"
         "(planes back to back, rows without padding; \"-\" for standard input), as\n"
         "tavo_md5_imgb computes it on a tavo_imgb holding the frame, in the line format\n"
         "of ffmpeg's framemd5 muxer. For yuv420 and yuv400 (gray) pictures the output\n"
         "is that of\n"
         "  ffmpeg -f rawvideo -pix_fmt yuv420p -s WxH -i FILE -fflags +bitexact \\\n"
         "         -f framemd5 -\n"
         "byte for byte. For the other formats the digest covers what tavo_md5_imgb\n"
         "reads: the luma rows, then planes 1 and 2 in the amounts of 4:2:0 pictures\n"
         "(at most a row of yuv411 chroma), counted in bytes also for 16-bit samples,\n"
         "and no alpha; the size column\n"
         "counts the bytes digested.\n"
         "  -x X     leave X samples off the end of every row (the buffer's x)\n"
         "  -y Y     begin at row Y: luma rows Y to H-1, and chroma rows from Y/2\n"
         "           (rounded down), (H-Y)/2 of them (rounded up), as\n"
         "           crop=W-X:H-Y:0:Y:exact=1 keeps them in ffmpeg; the dimensions line\n"
         "           and the size then describe the area digested\n"
         "  -r RATE  frames per second for the time base line, N or N/D (default 25)\n"
         "\n"
         "Formats (name, ffmpeg pixel format with the same bytes, layout):\n" +
         format_table(is_yuv);
}

long gcd(long a, long b) { return b ? gcd(b, a % b) : a; }

// The time base of a frame rate "N" or "N/D", reduced: 1/25 for 25.
std::string time_base(const std::string &rate) {
  const size_t slash = rate.find('/');
  const long num = parse_int(rate.substr(0, slash), "-r", 1, 1000000);
  const long den =
      slash == std::string::npos ? 1 : parse_int(rate.substr(slash + 1), "-r", 1, 1000000);
  const long g = gcd(num, den);
  return std::to_string(den / g) + "/" + std::to_string(num / g);
}

// Creates the picture buffer that holds each frame; released at the end of scope.
struct Picture {
  Picture(int w, int h, int cs) {
    // Rows rounded up to 32 bytes, as decoders allocate them, so that each plane's
    // stride differs from its width.
    const int align[4] = {32 << 16 | 1, 32 << 16 | 1, 32 << 16 | 1, 32 << 16 | 1};
    int err = 0;
    img = tavo_imgb_create(w, h, cs, 0, align, nullptr, nullptr, nullptr, &err);
    if (!img) fail("cannot create a %dx%d picture: %s", w, h, error_text(err).c_str());
  }
  ~Picture() { img->release(img); }
  tavo_imgb *img;
};

}  // namespace
}  // namespace tavo::tool

int cmd_md5(int argc, char **argv) {
  using namespace tavo::tool;
  std::string size_text, format_text, x_text = "0", y_text = "0", rate = "25";
  bool have_size = false, have_format = false;
  std::vector<std::string> ops;
  const std::string help = usage();
  if (!parse_args(argc, argv,
                  {{"-s", "--size", &size_text, &have_size},
                   {"-f", "--format", &format_text, &have_format},
                   {"-x", nullptr, &x_text, nullptr},
                   {"-y", nullptr, &y_text, nullptr},
                   {"-r", "--rate", &rate, nullptr}},
                  help.c_str(), &ops))
    return 0;
  if (!have_size) fail_usage("missing -s WxH");
  if (!have_format) fail_usage("missing -f FORMAT");
  const Size size = parse_size(size_text, "-s");
  const Format &format = parse_format(format_text, "-f");
  if (!is_yuv(format.cs)) fail_usage("-f: the digest reads YUV pictures, not %s", format.name);
  const int x = static_cast<int>(parse_int(x_text, "-x", 0, size.w - 1));
  const int y = static_cast<int>(parse_int(y_text, "-y", 0, size.h - 1));
  const std::string tb = time_base(rate);
  expect_operands(ops, {"FILE"});

  // The planes of a frame, as the library lays them out.
  int pw[4] = {size.w}, ph[4] = {size.h}, np = 0, unit[4] = {};
  if (tavo_imgb_get_dimension(format.cs, pw, ph, &np, unit) != 0)
    fail_usage("-f: the library has no plane geometry for %s", format.name);
  size_t frame_size = 0;
  for (int i = 0; i < np; i++)
    frame_size += static_cast<size_t>(pw[i]) * (unit[i] >> 16) * static_cast<size_t>(ph[i]) *
                  (unit[i] & 0xFFFF);

  // The crop of ffmpeg's crop filter with exact=1: luma rows from y, chroma rows
  // from y >> 1, as many as a picture of h - y rows has. The picture's y cannot say
  // that: tavo_md5_imgb counts chroma rows from y >> 1 up to (h + 1) >> 1, one more
  // for an odd y on an odd height. So the digest is taken on a view of the picture
  // that begins at the crop's rows: w - x bytes of dh luma rows, and (w - x + 1) >> 1
  // bytes of (dh + 1) >> 1 rows of planes 1 and 2, never more than a chroma row holds
  // ((w + 3) >> 2 for 4:1:1).
  const long dw = size.w - x, dh = size.h - y;
  long digested = dw * dh;
  if (np > 1) {
    long chroma_row = (size.w - x + 1) >> 1;
    if (format.cs == TAVO_CF_YUV411) chroma_row = std::min<long>(chroma_row, (size.w + 3) >> 2);
    digested += 2 * (chroma_row * ((dh + 1) >> 1));
  }

  Picture pic(size.w, size.h, format.cs);
  tavo_imgb view = *pic.img;
  view.x = x;
  view.y = 0;
  view.h = static_cast<int>(dh);
  view.addr[0] = static_cast<uint8_t *>(view.addr[0]) + static_cast<ptrdiff_t>(y) * view.stride[0];
  for (int p = 1; p < np && p < 3; p++)
    view.addr[p] =
        static_cast<uint8_t *>(view.addr[p]) + static_cast<ptrdiff_t>(y >> 1) * view.stride[p];
  FrameReader reader(ops[0], frame_size, size_text + " " + format.name);
  std::vector<uint8_t> frame(frame_size);
  Progress progress("md5", reader.frames());
  for (long i = 0; reader.next(); i++) {
    progress.frame(i);
    reader.read_frame(frame.data());
    const uint8_t *src = frame.data();
    for (int p = 0; p < np; p++) {
      const size_t row = static_cast<size_t>(pw[p]) * (unit[p] >> 16);
      const int rows = ph[p] * (unit[p] & 0xFFFF);
      uint8_t *dst = static_cast<uint8_t *>(pic.img->addr[p]);
      for (int r = 0; r < rows; r++, src += row)
        memcpy(dst + static_cast<ptrdiff_t>(r) * pic.img->stride[p], src, row);
    }
    unsigned char digest[16];
    const int err = tavo_md5_imgb(&view, digest);
    if (err != 0) fail("tavo_md5_imgb refuses %s: %s", format.name, error_text(err).c_str());
    // The header goes out with the first digest, so that an input refused before it
    // (an empty pipe, a short first frame) leaves nothing on stdout but the error.
    if (i == 0)
      printf(
          "#format: frame checksums\n#version: 2\n#hash: MD5\n#tb 0: %s\n"
          "#media_type 0: video\n#codec_id 0: rawvideo\n#dimensions 0: %ldx%ld\n#sar 0: 0/1\n"
          "#stream#, dts,        pts, duration,     size, hash\n",
          tb.c_str(), dw, dh);
    char hex[33];
    for (int k = 0; k < 16; k++) snprintf(hex + 2 * k, 3, "%02x", digest[k]);
    printf("0, %10ld, %10ld, %8d, %8ld, %s\n", i, i, 1, digested, hex);
  }
  if (fflush(stdout) != 0 || ferror(stdout)) fail("standard output: %s", strerror(errno));
  return 0;
}
