// tavo convert -s WxH -f SRC -t DST [-S WxH] IN OUT: raw pictures through the
// conversion kernel that the library's lookup hands out.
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

// The scaled kernels keep source positions in 13 integer bits.
constexpr int kMaxScaledSource = 8192;

bool has_layout(int cs) { return frame_bytes(cs, 1, 1) != 0; }

// The destinations that the lookup offers for 'src', at equal or at different sizes.
std::string destinations(int src, bool scaled) {
  std::string out;
  for (const Format &d : formats()) {
    if (!has_layout(d.cs)) continue;
    if (tavo_imgp_get_fn_csc(4, 4, src, scaled ? 8 : 4, scaled ? 6 : 4, d.cs, nullptr))
      out += std::string(" ") + d.name;
  }
  return out;
}

std::string usage() {
  std::string u =
      "usage: tavo convert -s WxH -f SRC -t DST [-S WxH] IN OUT\n"
      "Converts every frame of IN, raw SRC pictures of WxH (planes back to back, rows\n"
      "without padding), to DST with the kernel that tavo_imgp_get_fn_csc returns for\n"
      "the pair. With -S of another size the scaled kernel converts and resizes in one\n"
      "pass (bilinear, sources of at most 8192x8192). An OUT ending in .ppm or .pam is\n"
      "written as viewable images, one per frame (PPM without alpha, PAM with it);\n"
      "any other OUT receives raw DST frames. \"-\" is standard input or output.\n"
      "\n"
      "Formats (name, ffmpeg pixel format with the same bytes, layout):\n";
  u += format_table(has_layout);
  u += "\nPairs that the library converts:\n";
  char line[400];
  for (const Format &s : formats()) {
    if (!has_layout(s.cs)) continue;
    const std::string equal = destinations(s.cs, false), scaled = destinations(s.cs, true);
    if (equal.empty() && scaled.empty()) continue;
    snprintf(line, sizeof line, "  %-10s to%s\n", s.name, equal.c_str());
    u += line;
    if (!scaled.empty()) {
      snprintf(line, sizeof line, "  %-10s scaled to%s\n", "", scaled.c_str());
      u += line;
    }
  }
  return u;
}

}  // namespace
}  // namespace tavo::tool

int cmd_convert(int argc, char **argv) {
  using namespace tavo::tool;
  std::string size_text, src_name, dst_name, out_size_text;
  bool have_size = false, have_src = false, have_dst = false, have_out_size = false;
  std::vector<std::string> ops;
  const std::string help = usage();
  if (!parse_args(argc, argv,
                  {{"-s", "--size", &size_text, &have_size},
                   {"-f", "--from", &src_name, &have_src},
                   {"-t", "--to", &dst_name, &have_dst},
                   {"-S", "--out-size", &out_size_text, &have_out_size}},
                  help.c_str(), &ops))
    return 0;
  if (!have_size) fail_usage("missing -s WxH");
  if (!have_src) fail_usage("missing -f SRC");
  if (!have_dst) fail_usage("missing -t DST");
  const Size in = parse_size(size_text, "-s");
  const Size out = have_out_size ? parse_size(out_size_text, "-S") : in;
  const Format &src = parse_format(src_name, "-f");
  const Format &dst = parse_format(dst_name, "-t");
  expect_operands(ops, {"IN", "OUT"});
  const bool scaled = in != out;

  int err = 0;
  const tavo_fn_csc fn = tavo_imgp_get_fn_csc(in.w, in.h, src.cs, out.w, out.h, dst.cs, &err);
  if (!fn)
    fail_usage("the library has no %sconversion from %s to %s", scaled ? "scaled " : "", src.name,
               dst.name);
  if (scaled && (in.w > kMaxScaledSource || in.h > kMaxScaledSource))
    fail_usage("-s: scaled conversions take sources of at most %dx%d", kMaxScaledSource,
               kMaxScaledSource);
  const ImageKind kind = image_kind(ops[1]);
  if (kind != ImageKind::kRaw && !has_image_form(dst.cs))
    fail_usage("%s: an image needs an RGB destination, not %s", ops[1].c_str(), dst.name);

  Frame source(src.cs, in.w, in.h), result(dst.cs, out.w, out.h);
  FrameReader reader(ops[0], source.size(), size_text + " " + src.name);
  OutputFile output(ops[1]);
  Progress progress("convert", reader.frames());
  for (long i = 0; reader.next(); i++) {
    progress.frame(i);
    reader.read_frame(source.data());
    fn(source.addr(), in.w, in.h, source.stride(), src.cs, result.addr(), out.w, out.h,
       result.stride(), dst.cs);
    if (kind == ImageKind::kRaw) {
      output.write(result.data(), result.size());
    } else {
      const uint8_t *planes[4] = {};
      int pitches[4] = {};
      for (int p = 0; p < result.planes(); p++) {
        planes[p] = result.plane(p);
        pitches[p] = result.pitch(p);
      }
      write_image(output, kind, dst.cs, planes, pitches, out.w, out.h);
    }
  }
  output.commit();
  return 0;
}
