// Pictures written as Netpbm images that common viewers open: PPM (P6) for RGB and
// PGM (P5) for gray in a .ppm file, PAM (P7) with the alpha channel, where the format
// has one, in a .pam file. A file of several frames holds one image after another.
#ifndef TAVO_TOOLS_TAVO_IMAGE_H
#define TAVO_TOOLS_TAVO_IMAGE_H

#include <stdint.h>

#include <string>

namespace tavo::tool {

class OutputFile;

enum class ImageKind { kRaw, kPpm, kPam };
// By the file name's extension: .ppm, .pam, anything else raw.
ImageKind image_kind(const std::string &path);

// Whether frames of the color format can be written as images: the RGB formats and
// gray (TAVO_CF_YUV400); not YUV pictures with chroma.
bool has_image_form(int cs);

// Writes one picture. plane[i] and pitch[i] (bytes) give plane i of the format as its
// raw frames hold it (see formats.h); cs must have an image form.
void write_image(OutputFile &out, ImageKind kind, int cs, const uint8_t *const plane[4],
                 const int pitch[4], int w, int h);

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_IMAGE_H
