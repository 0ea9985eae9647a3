// Input and output files of the subcommands.
#ifndef TAVO_TOOLS_TAVO_FILES_H
#define TAVO_TOOLS_TAVO_FILES_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

namespace tavo::tool {

// The whole of a file, or of standard input for "-"; fails for a file that cannot
// be read and for an empty one.
std::vector<uint8_t> read_file(const std::string &path);

// Reads a file of back-to-back frames of one size, or standard input for "-". A
// regular file that is empty or not a whole number of frames fails at once; a pipe
// that ends inside a frame fails when that frame is read.
class FrameReader {
 public:
  FrameReader(const std::string &path, size_t frame_bytes, const std::string &what);
  ~FrameReader();
  FrameReader(const FrameReader &) = delete;
  FrameReader &operator=(const FrameReader &) = delete;

  // The number of frames, or -1 for a pipe.
  long frames() const { return frames_; }
  // Starts the next frame: false at the end of the input.
  bool next();
  // Reads the next 'n' bytes of the current frame.
  void read(void *dst, size_t n);
  // Reads the whole current frame.
  void read_frame(void *dst) { read(dst, frame_bytes_); }

 private:
  std::string path_;
  FILE *f_ = nullptr;
  size_t frame_bytes_, done_ = 0;
  long frames_ = -1, index_ = -1;
};

// An output file that appears only when it is complete: the bytes go to a temporary
// file beside the path, which commit() renames to the path. A file that is not
// committed (a failure, or an interruption by SIGINT, SIGTERM or SIGHUP) is removed,
// and an existing file at the path stays as it was. An existing file that the user
// may not write (read-only, or another owner's) is refused, as cp refuses it, though
// the directory would allow the rename. "-" writes to standard output, and a path
// that names a device or a pipe is written directly.
class OutputFile {
 public:
  explicit OutputFile(const std::string &path);
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  void write(const void *data, size_t n);
  void commit();
  const std::string &path() const { return path_; }

 private:
  std::string path_, target_, temp_;
  FILE *f_ = nullptr;
  bool committed_ = false;
};

// The file name's extension in lower case, without the dot ("" when there is none).
std::string extension(const std::string &path);

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_FILES_H
