/*
 * Describes raw frame layouts through two tables: one gives their names and matching image
 * formats, the other the shape of their planes. A lookup by name yields a layout value, and that
 * value selects the geometry from which a VideoFrame works out its offsets, pitches and buffer
 * size. A third group of small tables translates option names to library constants and back. The
 * tables are constant, so lookups share no changing state.
 */
#include "video_formats.h"

#include "cli.h"
#include "tavo.h"

namespace tavo::tool {
namespace {

// Each layout here also needs a row in kGeometry, or building a VideoFrame for it fails. A null
// second name means that only the first one is accepted.
const std::vector<VideoFormat> kVideoFormats = {
    {"yuv420p", "yuv420", TAVO_VL_I420, 0, "Y, U, V; chroma half wide, half high"},
    {"yuv422p", "yuv422", TAVO_VL_I422, 0, "Y, U, V; chroma half wide"},
    {"yuv444p", "yuv444", TAVO_VL_I444, 0, "Y, U, V, all full size"},
    {"gray", "yuv400", TAVO_VL_I400, 0, "Y alone; chroma neutral"},
    {"nv12", nullptr, TAVO_VL_NV12, 0, "Y, then U, V interleaved, half wide and high"},
    {"nv21", nullptr, TAVO_VL_NV21, 0, "Y, then V, U interleaved, half wide and high"},
    {"yuv420p10le", "p010", TAVO_VL_I010, 0, "as yuv420p in 16-bit words, 10 low bits"},
    {"p010le", nullptr, TAVO_VL_P010, 0, "as nv12 in 16-bit words, 10 high bits"},
    {"rgba", "rgba8888", TAVO_VL_RGBA8888, TAVO_CF_RGBA8888, "bytes R, G, B, A"},
    {"bgra", "bgra8888", TAVO_VL_BGRA8888, TAVO_CF_BGRA8888, "bytes B, G, R, A"},
    {"argb", "argb8888", TAVO_VL_ARGB8888, TAVO_CF_ARGB8888, "bytes A, R, G, B"},
    {"abgr", "abgr8888", TAVO_VL_ABGR8888, TAVO_CF_ABGR8888, "bytes A, B, G, R"},
    {"rgb24", "rgb888", TAVO_VL_RGB888, TAVO_CF_RGB888, "bytes R, G, B"},
    {"bgr24", "bgr888", TAVO_VL_BGR888, TAVO_CF_BGR888, "bytes B, G, R"},
    {"rgb565le", "rgb565", TAVO_VL_RGB565, TAVO_CF_RGB565, "16-bit words, red in the top 5 bits"},
    {"x2bgr10le", nullptr, TAVO_VL_RGBA1010102, 0,
     "32-bit words, R in bits 0-9, G 10-19, B 20-29, alpha 3"},
};

// Plane geometry: bytes per sample, and whether the plane is subsampled across and down.
struct Plane {
  // Bytes per column of the plane, so an interleaved chroma pair counts as one sample: 2 for NV12,
  // 4 for P010 with its 16-bit words.
  int bytes;
  bool half_w, half_h;
};
struct Geometry {
  int layout;
  int planes;
  Plane plane[3];
};
constexpr Geometry kGeometry[] = {
    {TAVO_VL_I420, 3, {{1, false, false}, {1, true, true}, {1, true, true}}},
    {TAVO_VL_I422, 3, {{1, false, false}, {1, true, false}, {1, true, false}}},
    {TAVO_VL_I444, 3, {{1, false, false}, {1, false, false}, {1, false, false}}},
    {TAVO_VL_I400, 1, {{1, false, false}}},
    {TAVO_VL_NV12, 2, {{1, false, false}, {2, true, true}}},
    {TAVO_VL_NV21, 2, {{1, false, false}, {2, true, true}}},
    {TAVO_VL_I010, 3, {{2, false, false}, {2, true, true}, {2, true, true}}},
    {TAVO_VL_P010, 2, {{2, false, false}, {4, true, true}}},
    {TAVO_VL_RGBA8888, 1, {{4, false, false}}},
    {TAVO_VL_BGRA8888, 1, {{4, false, false}}},
    {TAVO_VL_ARGB8888, 1, {{4, false, false}}},
    {TAVO_VL_ABGR8888, 1, {{4, false, false}}},
    {TAVO_VL_RGB888, 1, {{3, false, false}}},
    {TAVO_VL_BGR888, 1, {{3, false, false}}},
    {TAVO_VL_RGB565, 1, {{2, false, false}}},
    {TAVO_VL_RGBA1010102, 1, {{4, false, false}}},
};

// Relies on fail() not returning, as there is no geometry to hand back for an unlisted layout.
const Geometry &geometry_of(int layout) {
  for (const Geometry &g : kGeometry)
    if (g.layout == layout) return g;
  fail("layout %d has no frame geometry", layout);
}

struct Named {
  const char *name;
  int value;
};
constexpr Named kMatrices[] = {
    {"bt601", TAVO_MATRIX_BT601}, {"bt709", TAVO_MATRIX_BT709}, {"bt2020", TAVO_MATRIX_BT2020}};
constexpr Named kRanges[] = {{"limited", TAVO_RANGE_LIMITED}, {"full", TAVO_RANGE_FULL}};
constexpr Named kChroma[] = {{"nearest", TAVO_CHROMA_NEAREST}, {"linear", TAVO_CHROMA_LINEAR}};

// The list of known names grows as the search goes, so by the time nothing has matched it holds
// the whole table for the message, such as "bt601, bt709, bt2020". N is deduced from the array, so
// a new table entry needs no other change.
template <size_t N>
int parse_named(const Named (&table)[N], const std::string &name, const char *option,
                const char *what) {
  std::string known;
  for (const Named &n : table) {
    if (name == n.name) return n.value;
    known += known.empty() ? "" : ", ";
    known += n.name;
  }
  fail_usage("%s: unknown %s '%s' (%s)", option, what, name.c_str(), known.c_str());
}

template <size_t N>
const char *name_of(const Named (&table)[N], int value) {
  for (const Named &n : table)
    if (n.value == value) return n.name;
  // An unlisted value gives a placeholder, not a failure, so callers always get a printable
  // string.
  return "?";
}

}  // namespace

const std::vector<VideoFormat> &video_formats() { return kVideoFormats; }

// Names must match exactly, case included. The pointer refers to an entry of the constant table,
// so the caller must not free it.
const VideoFormat *find_video_format(const std::string &name) {
  for (const VideoFormat &f : kVideoFormats)
    if (name == f.name || (f.tool_name && name == f.tool_name)) return &f;
  return nullptr;
}

// Depends on the numeric order of the TAVO_VL_ constants: every value below TAVO_VL_RGBA8888 other
// than I444 counts. Renumbering or adding layouts can change the answer.
bool video_only(int layout) { return layout < TAVO_VL_RGBA8888 && layout != TAVO_VL_I444; }

// Lays the planes end to end, rounding halved sides up. I420 at 5x3 has a 5-byte luma pitch and 15
// luma bytes, then two chroma planes of 3 columns by 2 rows, 6 bytes each: offsets 0, 15 and 21,
// 27 bytes in all. NV12 at that size has one chroma plane with a pitch of 6 and 12 bytes, for the
// same total.
VideoFrame::VideoFrame(int layout, int w, int h) {
  const Geometry &g = geometry_of(layout);
  planes_ = g.planes;
  size_t offset = 0;
  for (int i = 0; i < planes_; i++) {
    const Plane &p = g.plane[i];
    const int cols = p.half_w ? (w + 1) / 2 : w, rows = p.half_h ? (h + 1) / 2 : h;
    offset_[i] = offset;
    pitch_[i] = cols * p.bytes;
    offset += static_cast<size_t>(pitch_[i]) * static_cast<size_t>(rows);
  }
  // The buffer gets its final size before any address is taken, since a later reallocation would
  // leave addr_ and caddr_ dangling.
  bytes_.assign(offset, 0);
  for (int i = 0; i < planes_; i++) {
    addr_[i] = bytes_.data() + offset_[i];
    // The same addresses are kept as const pointers too, because an array of void * does not
    // convert to an array of const void *.
    caddr_[i] = addr_[i];
  }
}

// This and the two parsers below differ only in the table and in the word used in the error
// message.
int parse_matrix(const std::string &name, const char *option) {
  return parse_named(kMatrices, name, option, "matrix");
}
int parse_range(const std::string &name, const char *option) {
  return parse_named(kRanges, name, option, "range");
}
int parse_chroma(const std::string &name, const char *option) {
  return parse_named(kChroma, name, option, "chroma mode");
}
const char *matrix_name(int matrix) { return name_of(kMatrices, matrix); }
const char *range_name(int range) { return name_of(kRanges, range); }
const char *chroma_name(int chroma) { return name_of(kChroma, chroma); }

}  // namespace tavo::tool
