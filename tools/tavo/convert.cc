// tavo convert -s WxH -f SRC -t DST [-S WxH] [--matrix M] [--range R] [--chroma C] IN
// OUT: raw pictures through the conversion kernel that the library's lookup hands
// out, the older colour conversions or the video conversions.
#include <string>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "files.h"
#include "formats.h"
#include "image.h"
#include "progress.h"
#include "tavo.h"
#include "video_formats.h"

namespace tavo::tool {
namespace {

// The scaled kernels keep source positions in 13 integer bits.
constexpr int kMaxScaledSource = 8192;

// A format whose 1x1 frame has no bytes has no known raw layout, so the help leaves it out of its
// tables.
bool has_layout(int cs) { return frame_bytes(cs, 1, 1) != 0; }

// The destinations that the lookup offers for 'src', at equal or at different sizes.
std::string destinations(int src, bool scaled) {
  std::string out;
  for (const Format &d : formats()) {
    if (!has_layout(d.cs)) continue;
    // The sizes are probes: 4x4 to 4x4 asks for the kernel of equal sizes, 4x4 to 8x6 for a scaled
    // one. cmd_convert asks again with the real sizes. Each name is added with a leading space, so
    // callers print the list right after "to".
    if (tavo_imgp_get_fn_csc(4, 4, src, scaled ? 8 : 4, scaled ? 6 : 4, d.cs, nullptr))
      out += std::string(" ") + d.name;
  }
  return out;
}

// The description the video conversions take when no option names one part: what
// ffmpeg assumes of untagged video.
constexpr tavo_vcolor kDefaultColor = {TAVO_MATRIX_BT601, TAVO_RANGE_LIMITED, TAVO_CHROMA_NEAREST};

// A format only the video conversions know: a YUV layout with subsampled or no chroma,
// semi-planar or 10-bit, or a packed RGB layout without an older format of its bytes.
bool only_video(const VideoFormat *f) {
  // This relies on the order of the layout enumerators: those before TAVO_VL_RGBA8888 count as
  // video-only except I444, those from it on only if they have no tool_name. A layout added to the
  // enumeration has to fit that split, or its pairs take the wrong path in cmd_convert. A null
  // 'f', a name the video table lacks, gives false and leaves the choice to the other format.
  return f && f->layout != TAVO_VL_I444 && (f->layout < TAVO_VL_RGBA8888 || !f->tool_name);
}

// The prose names the video-only formats by hand, so it has to be kept in step with only_video;
// the two tables below it come from video_formats() and the lookup and follow them by themselves.
std::string video_section() {
  std::string u =
      "The video conversions (tavo_video_get_fn) take the colour description of the\n"
      "stream: --matrix bt601|bt709|bt2020, --range limited|full and, for 4:2:0 and\n"
      "4:2:2 sources, --chroma nearest|linear (each chroma sample for its 2x2 or 2x1\n"
      "pixels, or interpolated at the siting of H.264, HEVC and AV1); a part not given\n"
      "is bt601, limited, nearest, what ffmpeg assumes of untagged video. They convert\n"
      "when any of the three options is given, or when SRC or DST is a format only they\n"
      "know (yuv420p, yuv422p, gray, nv12, nv21, yuv420p10le, p010le, x2bgr10le).\n"
      "Otherwise a pair of the older conversions below keeps them: their YUV 4:4:4 and\n"
      "RGB pairs are full-range BT.601 (so yuv444p to rgb24 alone is full range, and\n"
      "--range limited, say, turns it into the video conversion). The video conversions\n"
      "do not scale. Their formats (ffmpeg name, the tool's name of the same bytes):\n";
  char line[200];
  for (const VideoFormat &f : video_formats()) {
    snprintf(line, sizeof line, "  %-12s %-10s %s\n", f.name, f.tool_name ? f.tool_name : "",
             f.about);
    u += line;
  }
  u += "Their pairs:\n";
  for (const VideoFormat &s : video_formats()) {
    std::string to;
    // The pairs are looked up with the default colour description. A source without a destination
    // gets no row.
    for (const VideoFormat &d : video_formats())
      if (tavo_video_get_fn(s.layout, d.layout, &kDefaultColor, nullptr))
        to += std::string(" ") + d.name;
    if (to.empty()) continue;
    snprintf(line, sizeof line, "  %-12s to%s\n", s.name, to.c_str());
    u += line;
  }
  return u;
}

// The text is assembled at run time because its tables ask the library which pairs it has, so the
// help agrees with the lookup that the conversion itself uses.
std::string usage() {
  std::string u =
      "usage: tavo convert -s WxH -f SRC -t DST [-S WxH] [--matrix M] [--range R]\n"
      "                    [--chroma C] IN OUT\n"
      "Converts every frame of IN, raw SRC pictures of WxH (planes back to back, rows\n"
      "without padding, chroma planes of odd sizes rounded up), to DST with the kernel\n"
      "that the library's lookup returns for the pair: tavo_video_get_fn or\n"
      "tavo_imgp_get_fn_csc, as told below. With -S of another size the scaled kernel\n"
      "of the older conversions converts and resizes in one pass (bilinear, sources of\n"
      "at most 8192x8192). An OUT ending in .ppm or .pam is written as viewable images,\n"
      "one per frame (PPM without alpha, PAM with it), for 8-bit RGB destinations; any\n"
      "other OUT receives raw DST frames. \"-\" is standard input or output.\n"
      "\n";
  u += video_section();
  u += "\nThe older conversions' formats (name, ffmpeg pixel format with the same bytes,\n"
       "layout):\n";
  u += format_table(has_layout);
  u += "\nPairs that the library converts:\n";
  char line[400];
  for (const Format &s : formats()) {
    if (!has_layout(s.cs)) continue;
    // A format may have equal-size kernels, scaled ones or both. The second row leaves the name
    // column blank, padded to the same width, so that it reads as a continuation of the first.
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

// Writes one frame of an RGB layout as an image, through the older colour format of
// the same bytes.
void write_video_image(OutputFile &output, ImageKind kind, const VideoFormat &f,
                       const VideoFrame &frame, Size size) {
  // Only the first plane is set; the remaining entries are zero. That suits the packed RGB layouts
  // this is called for: convert_video has already refused an image for a destination whose
  // image_cs is 0.
  const uint8_t *planes[4] = {frame.plane(0)};
  int pitches[4] = {frame.pitch(0)};
  write_image(output, kind, f.image_cs, planes, pitches, size.w, size.h);
}

// Refuses what the arguments alone can show to be wrong, then opens the input and, last, the
// output. A bad pair, size or image type therefore ends the command before a temporary file is
// made.
int convert_video(Size in, Size out, const std::string &src_name, const std::string &dst_name,
                  const VideoFormat *src, const VideoFormat *dst, const tavo_vcolor &color,
                  const std::vector<std::string> &ops) {
  if (!src) {
    // The result is dropped; the call matters for the failure it raises itself on a name it does
    // not know. The message below is then for a name that the older conversions know and the video
    // ones do not.
    parse_format(src_name, "-f");
    fail_usage("-f: %s is not a format of the video conversions", src_name.c_str());
  }
  if (!dst) {
    parse_format(dst_name, "-t");
    fail_usage("-t: %s is not a format of the video conversions", dst_name.c_str());
  }
  // Without -S the caller passes the input size as 'out', so this refuses a differing size and
  // accepts an -S that repeats -s.
  if (in != out) fail_usage("-S: the video conversions do not scale");
  const tavo_fn_video fn = tavo_video_get_fn(src->layout, dst->layout, &color, nullptr);
  if (!fn) fail_usage("the library has no video conversion from %s to %s", src->name, dst->name);
  const ImageKind kind = image_kind(ops[1]);
  if (kind != ImageKind::kRaw && !dst->image_cs)
    fail_usage("%s: an image needs an 8-bit RGB destination, not %s", ops[1].c_str(), dst->name);

  // One source and one result buffer serve all frames; each round overwrites both.
  VideoFrame source(src->layout, in.w, in.h), result(dst->layout, in.w, in.h);
  FrameReader reader(ops[0], source.size(),
                     std::to_string(in.w) + "x" + std::to_string(in.h) + " " + src->name);
  OutputFile output(ops[1]);
  Progress progress("convert", reader.frames());
  // reader.next() insists that the previous frame was read whole, so the loop body has to consume
  // exactly source.size() bytes before the next round.
  for (long i = 0; reader.next(); i++) {
    progress.frame(i);
    reader.read_frame(source.data());
    // The colour description goes to the kernel as well as to the lookup; both have to get the
    // same one.
    fn(source.const_addr(), source.pitches(), result.addr(), result.pitches(), in.w, in.h, &color);
    if (kind == ImageKind::kRaw)
      output.write(result.data(), result.size());
    else
      write_video_image(output, kind, *dst, result, in);
  }
  // Reached only when every frame was converted. A failure inside the loop unwinds past this line,
  // and the destructor of 'output' then removes the temporary file.
  output.commit();
  return 0;
}

}  // namespace
}  // namespace tavo::tool

int cmd_convert(int argc, char **argv) {
  using namespace tavo::tool;
  std::string size_text, src_name, dst_name, out_size_text, matrix_text, range_text, chroma_text;
  bool have_size = false, have_src = false, have_dst = false, have_out_size = false;
  bool have_matrix = false, have_range = false, have_chroma = false;
  std::vector<std::string> ops;
  // Built before the parsing because parse_args needs the finished text; 'help' has to live until
  // that call returns.
  const std::string help = usage();
  if (!parse_args(argc, argv,
                  {{"-s", "--size", &size_text, &have_size},
                   {"-f", "--from", &src_name, &have_src},
                   {"-t", "--to", &dst_name, &have_dst},
                   {"-S", "--out-size", &out_size_text, &have_out_size},
                   {nullptr, "--matrix", &matrix_text, &have_matrix},
                   {nullptr, "--range", &range_text, &have_range},
                   {nullptr, "--chroma", &chroma_text, &have_chroma}},
                  help.c_str(), &ops))
    return 0;
  // The flags tell an absent option from an empty value: "--from=" counts as given and fails later
  // as a format name.
  if (!have_size) fail_usage("missing -s WxH");
  if (!have_src) fail_usage("missing -f SRC");
  if (!have_dst) fail_usage("missing -t DST");
  const Size in = parse_size(size_text, "-s");
  const Size out = have_out_size ? parse_size(out_size_text, "-S") : in;
  tavo_vcolor color = kDefaultColor;
  if (have_matrix) color.matrix = parse_matrix(matrix_text, "--matrix");
  if (have_range) color.range = parse_range(range_text, "--range");
  if (have_chroma) color.chroma = parse_chroma(chroma_text, "--chroma");
  const VideoFormat *vsrc = find_video_format(src_name), *vdst = find_video_format(dst_name);
  // One colour option or one video-only format is enough to choose the video conversions. So
  // yuv444p to rgb24 goes on to the older path below, the same pair with "--range limited" goes
  // here, and nv12 on either side always does. Both paths check the operands before they use
  // ops[0] and ops[1].
  if (have_matrix || have_range || have_chroma || only_video(vsrc) || only_video(vdst)) {
    expect_operands(ops, {"IN", "OUT"});
    return convert_video(in, have_out_size ? out : in, src_name, dst_name, vsrc, vdst, color, ops);
  }
  const Format &src = parse_format(src_name, "-f");
  const Format &dst = parse_format(dst_name, "-t");
  expect_operands(ops, {"IN", "OUT"});
  // An -S equal to -s is not scaling; a difference in one side is enough to make it so.
  const bool scaled = in != out;

  int err = 0;
  const tavo_fn_csc fn = tavo_imgp_get_fn_csc(in.w, in.h, src.cs, out.w, out.h, dst.cs, &err);
  if (!fn)
    fail_usage("the library has no %sconversion from %s to %s", scaled ? "scaled " : "", src.name,
               dst.name);
  // 13 integer bits count positions 0 to 8191, hence sources of at most 8192 a side. Conversions
  // at equal size are not bound by this and may reach kMaxSide.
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
      // Unlike the video path, an RGB destination here may have several planes, so the loop
      // collects each one. The arrays have room for four, and the entries past result.planes()
      // stay zero.
      const uint8_t *planes[4] = {};
      int pitches[4] = {};
      for (int p = 0; p < result.planes(); p++) {
        planes[p] = result.plane(p);
        pitches[p] = result.pitch(p);
      }
      write_image(output, kind, dst.cs, planes, pitches, out.w, out.h);
    }
  }
  // Until this call a regular output exists under its temporary name alone, so a failed run leaves
  // an earlier file of that name as it was.
  output.commit();
  return 0;
}
