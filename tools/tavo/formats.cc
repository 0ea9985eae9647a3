/*
 * Maps color formats between names, codes and memory layouts by means of two constant tables. The
 * wider table serves the command line: a name or alias becomes a code, a code becomes a name, and
 * help texts list chosen entries. The narrower one describes the formats that the conversion
 * kernels take, and both frame_bytes() and Frame look codes up in it. A format can therefore have
 * a name and no layout: for yuv420, frame_bytes() gives 0 and Frame fails.
 */
#include "formats.h"

#include "cli.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

// Lookups stop at the first match, so a new entry needs a name, alias and code that no earlier
// entry uses.
const std::vector<Format> kFormats = {
    {"yuv400", "gray", TAVO_CF_YUV400, "luma only"},
    {"yuv420", "yuv420p", TAVO_CF_YUV420, "Y, U, V; chroma half wide, half high"},
    {"yuv422", "yuv422p", TAVO_CF_YUV422, "Y, U, V; chroma half wide"},
    {"yuv444", "yuv444p", TAVO_CF_YUV444, "Y, U, V, all full size"},
    {"yuv440", "yuv440p", TAVO_CF_YUV440, "Y, U, V; chroma half high"},
    {"yuv400_16", "gray16le", TAVO_CF_YUV400_16, "luma only, 16-bit samples"},
    {"yuv411", "yuv411p", TAVO_CF_YUV411, "Y, U, V; chroma a quarter wide"},
    {"yuv420a8", "yuva420p", TAVO_CF_YUV420A8, "as yuv420, then a full-size alpha plane"},
    {"yuv422a8", "yuva422p", TAVO_CF_YUV422A8, "as yuv422, then alpha"},
    {"yuv444a8", "yuva444p", TAVO_CF_YUV444A8, "as yuv444, then alpha"},
    {"yuv440a8", nullptr, TAVO_CF_YUV440A8, "as yuv440, then alpha"},
    {"p010", "yuv420p10le", TAVO_CF_P010, "as yuv420 in 16-bit samples holding 10 bits"},
    {"p210", "yuv422p10le", TAVO_CF_P210, "as yuv422 in 16-bit samples holding 10 bits"},
    {"p410", "yuv444p10le", TAVO_CF_P410, "as yuv444 in 16-bit samples holding 10 bits"},
    {"yuv420_16", "yuv420p16le", TAVO_CF_YUV420_16, "as yuv420 in 16-bit samples"},
    {"yuv422_16", "yuv422p16le", TAVO_CF_YUV422_16, "as yuv422 in 16-bit samples"},
    {"rgb565", "rgb565le", TAVO_CF_RGB565, "16-bit words, red in the top 5 bits"},
    {"rgb888", "rgb24", TAVO_CF_RGB888, "bytes R, G, B"},
    {"bgr888", "bgr24", TAVO_CF_BGR888, "bytes B, G, R"},
    {"rgba5658", nullptr, TAVO_CF_RGBA5658, "an rgb565 word, then an alpha byte"},
    {"rgba8888", "rgba", TAVO_CF_RGBA8888, "bytes R, G, B, A"},
    {"bgra8888", "bgra", TAVO_CF_BGRA8888, "bytes B, G, R, A"},
    {"argb8888", "argb", TAVO_CF_ARGB8888, "bytes A, R, G, B"},
    {"abgr8888", "abgr", TAVO_CF_ABGR8888, "bytes A, B, G, R"},
    {"r8g8b8", nullptr, TAVO_CF_R8G8B8, "planes R, G, B"},
    {"r10g10b10", nullptr, TAVO_CF_R10G10B10, "planes R, G, B of 16-bit samples holding 10 bits"},
    {"rgb565a8", nullptr, TAVO_CF_RGB565A8, "an rgb565 plane, then an alpha plane"},
    {"r8g8b8a8", nullptr, TAVO_CF_R8G8B8A8, "planes R, G, B, A"},
};

// How the conversion kernels see the planes of each format they know: every plane
// full size, with these bytes per sample (a whole pixel for a packed plane).
struct Layout {
  int cs;
  int planes;
  // Entries from index 'planes' on stay zero and are not read.
  int bytes[4];
  int slots;            // packed pixels: byte-slot elements (rgba5658: field and alpha)
  bool sample_strides;  // the 10-bit kernels count strides in 16-bit samples
};
constexpr Layout kLayouts[] = {
    {TAVO_CF_YUV444, 3, {1, 1, 1}, 0, false}, {TAVO_CF_YUV444A8, 4, {1, 1, 1, 1}, 0, false},
    {TAVO_CF_P410, 3, {2, 2, 2}, 0, true},    {TAVO_CF_RGB565, 1, {2}, 0, false},
    {TAVO_CF_RGB888, 1, {3}, 3, false},       {TAVO_CF_BGR888, 1, {3}, 3, false},
    {TAVO_CF_RGBA5658, 1, {3}, 2, false},     {TAVO_CF_RGBA8888, 1, {4}, 4, false},
    {TAVO_CF_BGRA8888, 1, {4}, 4, false},     {TAVO_CF_ARGB8888, 1, {4}, 4, false},
    {TAVO_CF_R8G8B8, 3, {1, 1, 1}, 0, false}, {TAVO_CF_R10G10B10, 3, {2, 2, 2}, 0, true},
    {TAVO_CF_RGB565A8, 2, {2, 1}, 0, false},  {TAVO_CF_R8G8B8A8, 4, {1, 1, 1, 1}, 0, false},
};

const Layout *layout_of(int cs) {
  for (const Layout &l : kLayouts)
    if (l.cs == cs) return &l;
  return nullptr;
}

}  // namespace

const std::vector<Format> &formats() { return kFormats; }

const Format &parse_format(const std::string &name, const char *option) {
  // The match is exact and case-sensitive. The alias is tested for null first, because a
  // std::string must not be compared with a null pointer.
  for (const Format &f : kFormats)
    if (name == f.name || (f.alias && name == f.alias)) return f;
  fail_usage("%s: unknown format '%s'", option, name.c_str());
}

std::string format_name(int cs) {
  for (const Format &f : kFormats)
    if (f.cs == cs) return f.name;
  return std::to_string(cs);
}

std::string format_table(bool (*pick)(int cs)) {
  std::string out;
  char line[160];
  for (const Format &f : kFormats) {
    if (!pick(f.cs)) continue;
    // A line of 160 characters or more would be cut and lose its newline, so a much longer 'about'
    // text needs a larger buffer.
    snprintf(line, sizeof line, "  %-10s %-12s %s\n", f.name, f.alias ? f.alias : "", f.about);
    out += line;
  }
  return out;
}

size_t frame_bytes(int cs, int w, int h) {
  const Layout *l = layout_of(cs);
  if (!l) return 0;
  size_t n = 0;
  // The factors are widened before they are multiplied, so large pictures do not overflow int. A
  // 1920x1080 p410 frame has three planes of 4147200 bytes, 12441600 in all; the sum must agree
  // with the size that Frame allocates.
  for (int i = 0; i < l->planes; i++)
    n += static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(l->bytes[i]);
  return n;
}

Frame::Frame(int cs, int w, int h) {
  const Layout *l = layout_of(cs);
  if (!l) fail("format %s has no frame layout for conversions", format_name(cs).c_str());
  planes_ = l->planes;
  size_t offset = 0;
  // The first pass only measures: addresses must wait until assign() has created the storage they
  // point into. For rgb565a8 at 4x2 the pitches are 8 and 4, the offsets 0 and 16, and the total
  // 24 bytes.
  for (int i = 0; i < planes_; i++) {
    offset_[i] = offset;
    pitch_[i] = w * l->bytes[i];
    offset += static_cast<size_t>(pitch_[i]) * static_cast<size_t>(h);
  }
  bytes_.assign(offset, 0);
  for (int i = 0; i < planes_; i++) {
    addr_[i] = bytes_.data() + offset_[i];
    // A p410 row 4 pixels wide has a pitch of 8 bytes but a stride of 4 samples.
    stride_[i] = l->sample_strides ? pitch_[i] / 2 : pitch_[i];
  }
  // Packed formats can have more addresses than planes: rgb888 has planes_ 1, yet fills three
  // entries of addr_ and stride_.
  if (l->slots) {
    // Byte slots of packed pixels: element k addresses byte k of the first pixel (for
    // rgba5658 the rgb565 field and the alpha byte), all with the row pitch.
    for (int k = 0; k < l->slots; k++) {
      addr_[k] = bytes_.data() + (cs == TAVO_CF_RGBA5658 ? 2 * k : k);
      stride_[k] = pitch_[0];
    }
  }
}

}  // namespace tavo::tool
