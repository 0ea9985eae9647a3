// tavo resize -s WxH -f FMT -S WxH IN OUT: raw pictures through the bilinear
// resizer, whole or strip by strip.
#include <algorithm>
#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "files.h"
#include "formats.h"
#include "image.h"
#include "progress.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

const char kUsage[] =
    "usage: tavo resize -s WxH -f FMT -S WxH [-t rgb565] [-l ROWS] IN OUT\n"
    "Resizes every frame of IN, raw FMT pictures of WxH (rows without padding; \"-\"\n"
    "for standard input), to the size of -S with the library's bilinear resizer\n"
    "(tavo_irsz_create, tavo_irsz). An OUT ending in .ppm or .pam is written as\n"
    "viewable images, one per frame; any other OUT receives raw frames.\n"
    "  FMT        yuv400 (gray): one byte per pixel\n"
    "             rgb888, bgr888 (rgb24, bgr24): three bytes\n"
    "             rgba8888, bgra8888, argb8888, abgr8888 (rgba, ...): four bytes\n"
    "             rgb565 (rgb565le): 16-bit 5-6-5 words\n"
    "             Byte channels are filtered alike, whatever they mean.\n"
    "  -t rgb565  with an rgb888 source: write 5-6-5 words\n"
    "  -l ROWS    line mode: feed the resizer ROWS source rows at a time, read from\n"
    "             IN strip by strip, as a decoder delivers them; the output is that of\n"
    "             the whole-picture mode. ROWS must exceed the vertical tap distance\n"
    "             and reach the vertical step (2 and 1 for reductions up to 2).\n";

struct Layout {
  int fmt;  // TAVO_IRSZ_FMT_...
  int src_bytes, dst_bytes;
  int dst_cs;  // the color format of the output pixels
};

Layout layout(const Format &src, const Format *dst) {
  Layout l{};
  switch (src.cs) {
    case TAVO_CF_YUV400: l = {TAVO_IRSZ_FMT_8B, 1, 1, src.cs}; break;
    case TAVO_CF_RGB888:
    case TAVO_CF_BGR888: l = {TAVO_IRSZ_FMT_8B8B8B, 3, 3, src.cs}; break;
    case TAVO_CF_RGBA8888:
    case TAVO_CF_BGRA8888:
    case TAVO_CF_ARGB8888:
    case TAVO_CF_ABGR8888: l = {TAVO_IRSZ_FMT_8B8B8B8B, 4, 4, src.cs}; break;
    case TAVO_CF_RGB565: l = {TAVO_IRSZ_FMT_5B6B5B, 2, 2, src.cs}; break;
    default: fail_usage("-f: the resizer takes gray, RGB and rgb565 pixels, not %s", src.name);
  }
  if (dst && dst->cs != src.cs) {
    if (src.cs != TAVO_CF_RGB888 || dst->cs != TAVO_CF_RGB565)
      fail_usage("-t: the resizer changes only rgb888 to rgb565, not %s to %s", src.name,
                 dst->name);
    l = {TAVO_IRSZ_FMT_8B8B8B_5B6B5B, 3, 2, TAVO_CF_RGB565};
  }
  return l;
}

// Deletes the resizer at the end of scope.
struct Resizer {
  explicit Resizer(struct tavo_irsz *r) : rs(r) {}
  ~Resizer() { tavo_irsz_delete(rs); }
  Resizer(const Resizer &) = delete;
  Resizer &operator=(const Resizer &) = delete;
  struct tavo_irsz *rs;
};

// Whether the library creates a whole-picture resizer for 'desc'.
bool accepts(const tavo_irsz_desc &desc) {
  tavo_irsz_desc full = desc;
  full.mode = TAVO_IRSZ_MODE_FULL;
  Resizer probe(tavo_irsz_create(&full, nullptr));
  return probe.rs != nullptr;
}

// A resizer for 'desc', or a failure that says why the library refused it. The
// record always has a known mode and format, sizes of at least 1 and strides equal
// to the widths, so an invalid argument is one of the two bounds of the header: the
// positions of an axis that do not fit the fixed-point words, or (line mode) chunks
// too short for the vertical taps and step. Probes tell them apart.
struct tavo_irsz *create(const tavo_irsz_desc &desc) {
  int err = 0;
  struct tavo_irsz *rs = tavo_irsz_create(&desc, &err);
  if (rs) return rs;
  if (err == TAVO_ERR_IRSZ_NOMEM) fail("out of memory");
  if (err != TAVO_ERR_BADARG)
    fail("the resizer refuses %dx%d to %dx%d: %s", desc.w_src, desc.h_src, desc.w_dst, desc.h_dst,
         error_text(err).c_str());
  if (desc.mode == TAVO_IRSZ_MODE_LINE && accepts(desc))
    fail_usage("-l: chunks of %d rows are too few for %d to %d rows", desc.h_buf, desc.h_src,
               desc.h_dst);
  tavo_irsz_desc columns = desc, rows = desc;
  columns.h_src = columns.h_dst = 1;
  rows.w_src = rows.w_dst = rows.s_src = rows.s_dst = 1;
  std::string axes;
  if (!accepts(columns))
    axes = "of " + std::to_string(desc.w_src) + " to " + std::to_string(desc.w_dst) + " columns";
  if (!accepts(rows))
    axes += (axes.empty() ? "of " : " and of ") + std::to_string(desc.h_src) + " to " +
            std::to_string(desc.h_dst) + " rows";
  if (axes.empty()) axes = "of these sizes";
  fail_usage(
      "the resizer refuses %dx%d to %dx%d: the positions %s do not fit its fixed-point "
      "words",
      desc.w_src, desc.h_src, desc.w_dst, desc.h_dst, axes.c_str());
}

}  // namespace
}  // namespace tavo::tool

int cmd_resize(int argc, char **argv) {
  using namespace tavo::tool;
  std::string size_text, format_text, out_size_text, to_text, rows_text;
  bool have_size = false, have_format = false, have_out_size = false, have_to = false,
       line_mode = false;
  std::vector<std::string> ops;
  if (!parse_args(argc, argv,
                  {{"-s", "--size", &size_text, &have_size},
                   {"-f", "--format", &format_text, &have_format},
                   {"-S", "--out-size", &out_size_text, &have_out_size},
                   {"-t", "--to", &to_text, &have_to},
                   {"-l", "--lines", &rows_text, &line_mode}},
                  kUsage, &ops))
    return 0;
  if (!have_size) fail_usage("missing -s WxH");
  if (!have_format) fail_usage("missing -f FMT");
  if (!have_out_size) fail_usage("missing -S WxH");
  const Size in = parse_size(size_text, "-s");
  const Size out = parse_size(out_size_text, "-S");
  const Format &src = parse_format(format_text, "-f");
  const Layout l = layout(src, have_to ? &parse_format(to_text, "-t") : nullptr);
  const int rows = line_mode ? static_cast<int>(parse_int(rows_text, "-l", 1, kMaxSide)) : 0;
  expect_operands(ops, {"IN", "OUT"});
  const ImageKind kind = image_kind(ops[1]);

  const size_t src_row = static_cast<size_t>(in.w) * l.src_bytes;
  const size_t dst_row = static_cast<size_t>(out.w) * l.dst_bytes;
  std::vector<uint8_t> dst(dst_row * out.h);
  tavo_irsz_desc desc{};
  desc.fmt = l.fmt;
  desc.mode = line_mode ? TAVO_IRSZ_MODE_LINE : TAVO_IRSZ_MODE_FULL;
  desc.w_src = in.w;
  desc.h_src = in.h;
  desc.s_src = in.w;
  desc.h_buf = rows;
  desc.w_dst = out.w;
  desc.h_dst = out.h;
  desc.s_dst = out.w;
  desc.dst = dst.data();
  // A full-mode resizer serves every frame; a line-mode one serves one picture.
  Resizer full(line_mode ? nullptr : create(desc));
  if (line_mode) tavo_irsz_delete(create(desc));  // refuses a bad geometry before any output

  std::vector<uint8_t> src_buf(src_row * (line_mode ? static_cast<size_t>(rows) : in.h));
  FrameReader reader(ops[0], src_row * in.h, size_text + " " + src.name);
  OutputFile output(ops[1]);
  Progress progress("resize", reader.frames());
  for (long i = 0; reader.next(); i++) {
    progress.frame(i);
    if (line_mode) {
      Resizer strip(create(desc));
      for (int first = 0; first < in.h; first += rows) {
        const int n = std::min(rows, in.h - first);
        reader.read(src_buf.data(), src_row * n);
        tavo_irsz(strip.rs, src_buf.data(), first, rows);
      }
    } else {
      reader.read_frame(src_buf.data());
      tavo_irsz(full.rs, src_buf.data(), 0, in.h);
    }
    if (kind == ImageKind::kRaw) {
      output.write(dst.data(), dst.size());
    } else {
      const uint8_t *planes[4] = {dst.data()};
      const int pitches[4] = {static_cast<int>(dst_row)};
      write_image(output, kind, l.dst_cs, planes, pitches, out.w, out.h);
    }
  }
  output.commit();
  return 0;
}
