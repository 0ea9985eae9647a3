// Color formats by name, and the raw frames of the formats that the conversions
// know: planes back to back in plane order, rows without padding.
#ifndef TAVO_TOOLS_TAVO_FORMATS_H
#define TAVO_TOOLS_TAVO_FORMATS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace tavo::tool {

struct Format {
  const char *name;   // the code's name in lower case: TAVO_CF_YUV420 is "yuv420"
  const char *alias;  // the ffmpeg pixel format with the same bytes, or nullptr
  int cs;             // the color-format code
  const char *about;
};

// Every format the library names, in the order of their codes.
const std::vector<Format> &formats();
// The format named 'name' (or its alias); fails with a usage error naming 'option'.
const Format &parse_format(const std::string &name, const char *option);
// The name of a code, or its number.
std::string format_name(int cs);
// One line per format, for the help texts; 'pick' selects the codes to list.
std::string format_table(bool (*pick)(int cs));

// One frame of a conversion format: its bytes, and the plane addresses and strides
// that the conversion kernels take for it (every plane full size, as the kernels see
// them; packed pixels in byte slots; strides of the 10-bit formats in samples).
class Frame {
 public:
  // Fails for a format whose planes the conversions do not define.
  Frame(int cs, int w, int h);

  uint8_t *data() { return bytes_.data(); }
  const uint8_t *data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  int planes() const { return planes_; }
  // Plane i: its first byte and its row pitch in bytes.
  const uint8_t *plane(int i) const { return bytes_.data() + offset_[i]; }
  int pitch(int i) const { return pitch_[i]; }

  void *const *addr() { return addr_; }
  const int *stride() const { return stride_; }

 private:
  int planes_ = 0;
  size_t offset_[4] = {};
  int pitch_[4] = {};
  void *addr_[4] = {};
  int stride_[4] = {};
  std::vector<uint8_t> bytes_;
};

// The bytes of one frame of a conversion format (0 for a format without a layout).
size_t frame_bytes(int cs, int w, int h);

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_FORMATS_H
