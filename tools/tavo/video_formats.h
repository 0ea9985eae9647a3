// The layouts of the video conversions (tavo/video.h) by ffmpeg's pixel format names,
// and their raw frames: planes back to back in plane order, rows without padding,
// chroma planes of 4:2:0 and 4:2:2 rounded up to whole samples as ffmpeg stores them.
#ifndef TAVO_TOOLS_TAVO_VIDEO_FORMATS_H
#define TAVO_TOOLS_TAVO_VIDEO_FORMATS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace tavo::tool {

struct VideoFormat {
  const char *name;       // ffmpeg's pixel format name: "nv12"
  const char *tool_name;  // the tool's own name of a format with the same bytes, or nullptr
  int layout;             // TAVO_VL_...
  int image_cs;           // the colour format whose image form it has (0: none)
  const char *about;
};

// Every layout, YUV first.
const std::vector<VideoFormat> &video_formats();
// The layout named 'name' (ffmpeg's name or the tool's), or nullptr.
const VideoFormat *find_video_format(const std::string &name);
// Whether the layout is YUV with chroma planes that only the video conversions read
// (every YUV layout but I444).
bool video_only(int layout);

// One frame of a layout, with the plane addresses and byte pitches the kernels take.
class VideoFrame {
 public:
  VideoFrame(int layout, int w, int h);

  uint8_t *data() { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  int planes() const { return planes_; }
  const uint8_t *plane(int i) const { return bytes_.data() + offset_[i]; }
  int pitch(int i) const { return pitch_[i]; }
  void *const *addr() { return addr_; }
  const void *const *const_addr() const { return caddr_; }
  const int *pitches() const { return pitch_; }

 private:
  int planes_ = 0;
  size_t offset_[3] = {};
  int pitch_[3] = {};
  void *addr_[3] = {};
  const void *caddr_[3] = {};
  std::vector<uint8_t> bytes_;
};

// The names of the matrices, ranges and chroma modes, and the values they stand for;
// each fails with a usage error naming 'option' for an unknown name.
int parse_matrix(const std::string &name, const char *option);
int parse_range(const std::string &name, const char *option);
int parse_chroma(const std::string &name, const char *option);
const char *matrix_name(int matrix);
const char *range_name(int range);
const char *chroma_name(int chroma);

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_VIDEO_FORMATS_H
