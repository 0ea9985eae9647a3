// FourCC codes and wave format tags to media-type codes.
#include <stdint.h>

#include "tavo/util.h"

namespace tavo {
namespace {

// The value a little-endian load of the four characters gives.
constexpr uint32_t fcc(const char (&s)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

// One media type and the keys that map to it; unused key slots hold 0, which is no
// key of any map.
template <int K>
struct Row {
  int code;
  uint32_t keys[K];
};

// Numbers are wave format tags, texts FourCCs.
constexpr Row<3> kAudio[] = {
    {300, {1}},                               // linear PCM
    {301, {6}},                               // G.711 A-law
    {302, {7}},                               // G.711 mu-law
    {304, {0x50}},                            // MPEG audio layers I and II
    {305, {0x55}},                            // MPEG audio layer III
    {306, {0xFF, fcc("aac "), fcc("mp4a")}},  // AAC
    {307, {0x2000}},                          // AC-3
    {308, {0x2001}},                          // DTS
    {309, {fcc("samr")}},                     // AMR narrow-band
    {310, {fcc("sawb")}},                     // AMR wide-band
    {311, {fcc("sqcp"), fcc("dqcp")}},        // QCELP
    {312, {0x160, 0x161}},                    // Windows Media Audio versions 1 and 2
    {313, {0x162}},                           // Windows Media Audio Professional
    {314, {0x163}},                           // Windows Media Audio Lossless
    {321, {fcc("evrc")}},                     // EVRC
    {331, {fcc("sipr")}},                     // RealAudio Sipro
    {332, {fcc("cook")}},                     // RealAudio Cook
};

// The codes 100, 101, 108, 109, 111, 112 and 121 have no FourCC.
constexpr Row<13> kVideo[] = {
    // MPEG-4 visual (ISO/IEC 14496-2)
    {102,
     {fcc("MP4V"), fcc("mp4v"), fcc("FMP4"), fcc("M4S2"), fcc("m4s2"), fcc("DIVX"), fcc("divx"),
      fcc("DX50"), fcc("dx50"), fcc("DIV4"), fcc("div4"), fcc("XVID"), fcc("xvid")}},
    // H.263
    {103, {fcc("H263"), fcc("h263"), fcc("d263"), fcc("s263")}},
    // H.264 / AVC; avc3 is the sample entry with parameter sets in the stream
    {104,
     {fcc("AVC1"), fcc("avc1"), fcc("AVC3"), fcc("avc3"), fcc("avcC"), fcc("H264"), fcc("h264"),
      fcc("x264")}},
    // Windows Media Video 7, 8 and 9
    {105, {fcc("WMV1"), fcc("wmv1")}},
    {106, {fcc("WMV2"), fcc("wmv2")}},
    {107, {fcc("WMV3"), fcc("wmv3")}},
    // DivX 3
    {110, {fcc("DIV3"), fcc("div3")}},
    // RealVideo 1 to 4, upper case only
    {113, {fcc("RV10")}},
    {114, {fcc("RV20")}},
    {115, {fcc("RV30")}},
    {116, {fcc("RV40")}},
    // Microsoft MPEG-4 version 3
    {117, {fcc("MP43"), fcc("mp43")}},
    // VC-1
    {118, {fcc("WVC1"), fcc("wvc1")}},
    // VP8, upper case only
    {119, {fcc("VP80")}},
    // H.265 / HEVC; hev1 is the sample entry with parameter sets in the stream
    {120,
     {fcc("HVC1"), fcc("hvc1"), fcc("HEV1"), fcc("hev1"), fcc("hvcC"), fcc("H265"), fcc("h265"),
      fcc("x265")}},
    // HuffYUV, upper case only
    {122, {fcc("HFYU")}},
};

constexpr Row<4> kSubtitle[] = {
    {3000, {fcc("SSRT")}},                                         // SubRip text
    {3006, {fcc("TX3G"), fcc("tx3g"), fcc("SBTL"), fcc("sbtl")}},  // 3GPP timed text
    {3007, {fcc("SASS")}},                                         // Advanced SubStation Alpha
    {3008, {fcc("SSSA")}},                                         // SubStation Alpha
};

constexpr Row<2> kDrm[] = {
    {1100, {fcc("DIVX"), fcc("divx")}},  // DivX DRM
};

constexpr int kUnknownAudio = 499;
constexpr int kUnknownVideo = 299;
constexpr int kUnknownSubtitle = 3199;
constexpr int kUnknownDrm = 1299;

// A value means one thing within a map, so the order of search does not matter.
template <int K, size_t N>
constexpr bool keys_unique(const Row<K> (&map)[N]) {
  for (size_t i = 0; i < N * K; i++) {
    const uint32_t a = map[i / K].keys[i % K];
    for (size_t j = i + 1; j < N * K; j++)
      if (a != 0 && a == map[j / K].keys[j % K]) return false;
  }
  return true;
}
static_assert(keys_unique(kAudio) && keys_unique(kVideo) && keys_unique(kSubtitle) &&
                  keys_unique(kDrm),
              "a key occurs twice within one map");

template <int K, size_t N>
constexpr bool codes_within(const Row<K> (&map)[N], int lo, int unknown) {
  for (const Row<K> &r : map)
    if (r.code < lo || r.code >= unknown || r.keys[0] == 0) return false;
  return true;
}
static_assert(codes_within(kAudio, 300, kUnknownAudio) &&
                  codes_within(kVideo, 100, kUnknownVideo) &&
                  codes_within(kSubtitle, 3000, kUnknownSubtitle) &&
                  codes_within(kDrm, 1100, kUnknownDrm),
              "a row without keys, or a code outside its family's range");

template <int K, size_t N>
int lookup(const Row<K> (&map)[N], uint32_t value, int unknown) {
  if (value == 0) return unknown;  // the filler of unused key slots
  for (const Row<K> &r : map)
    for (uint32_t key : r.keys)
      if (key == value) return r.code;
  return unknown;
}

}  // namespace
}  // namespace tavo

using namespace tavo;

extern "C" {

TAVO_API int tavo_fcc2mt_aud(unsigned int value) { return lookup(kAudio, value, kUnknownAudio); }
TAVO_API int tavo_fcc2mt_vid(unsigned int value) { return lookup(kVideo, value, kUnknownVideo); }
TAVO_API int tavo_fcc2mt_sub(unsigned int value) {
  return lookup(kSubtitle, value, kUnknownSubtitle);
}
TAVO_API int tavo_fcc2mt_drm(unsigned int value) { return lookup(kDrm, value, kUnknownDrm); }

TAVO_API int tavo_fcc2mt(unsigned int value) {
  int r = tavo_fcc2mt_aud(value);
  if (r != kUnknownAudio) return r;
  r = tavo_fcc2mt_vid(value);
  if (r != kUnknownVideo) return r;
  r = tavo_fcc2mt_sub(value);
  if (r != kUnknownSubtitle) return r;
  r = tavo_fcc2mt_drm(value);
  return r != kUnknownDrm ? r : 0;
}

}  // extern "C"
