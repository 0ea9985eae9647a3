/*
 * Reads whole files or frames of a fixed size, and writes outputs so that a regular file appears
 * under its name complete or not at all. FrameReader alternates next, which looks for another
 * frame, with read, which has to use that frame up. OutputFile writes to a temporary file beside
 * the target, and commit renames it into place; without a commit the destructor deletes it. The
 * name is also kept in g_temp, so that a signal handler can delete the file when the process is
 * interrupted.
 */
#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli.h"

namespace tavo::tool {
namespace {

// The temporary file of the output being written, removed by the signal handler.
// The tool writes one output at a time.
char g_temp[PATH_MAX + 1];
bool g_handlers_installed = false;

// Uses only calls that are allowed in a signal handler. Restoring the default action and raising
// the signal again lets the process die of that signal, so the parent shell sees an interrupted
// command and not an ordinary exit.
void remove_temp_and_die(int sig) {
  if (g_temp[0]) unlink(g_temp);
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_handlers() {
  if (g_handlers_installed) return;
  g_handlers_installed = true;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = remove_temp_and_die;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// Blocks the handled signals while g_temp changes.
class SignalsBlocked {
 public:
  // A signal that arrives meanwhile stays pending until the destructor restores the old mask, so
  // the handler cannot read a half-copied name.
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// "out.rgb" gives ".", "/out.rgb" gives "/" and "pics/out.rgb" gives "pics".
std::string dir_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The directory is cut off first, so "a.b/out" has no extension. Neither has ".ppm", whose dot
// starts the name, while "X.PPM" gives "ppm".
std::string extension(const std::string &path) {
  const std::string base = base_of(path);
  const size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return "";
  std::string ext = base.substr(dot + 1);
  for (char &c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::vector<uint8_t> read_file(const std::string &path) {
  FILE *f = path == "-" ? stdin : fopen(path.c_str(), "rb");
  if (!f) fail("%s: %s", path.c_str(), strerror(errno));
  struct stat st;
  // On Linux fopen can open a directory for reading and the error would come later from fread, so
  // it is tested here.
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    fclose(f);
    fail("%s: is a directory", path.c_str());
  }
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  const bool error = ferror(f) != 0;
  // Saved because fclose may change errno.
  const int e = errno;
  if (f != stdin) fclose(f);
  if (error) fail("%s: %s", path.c_str(), strerror(e));
  if (data.empty()) fail("%s is empty", path.c_str());
  return data;
}

FrameReader::FrameReader(const std::string &path, size_t frame_bytes, const std::string &what)
    : path_(path), frame_bytes_(frame_bytes) {
  f_ = path == "-" ? stdin : fopen(path.c_str(), "rb");
  if (!f_) fail("%s: %s", path.c_str(), strerror(errno));
  struct stat st;
  if (fstat(fileno(f_), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) fail("%s: is a directory", path.c_str());
  // A pipe has no size to divide, so a partial last frame is found later, in read().
  if (!S_ISREG(st.st_mode)) return;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size == 0) fail("%s is empty", path.c_str());
  // With 48-byte frames, 96 bytes are 2 frames and 100 bytes are refused before any output is
  // made. frame_bytes must not be 0.
  if (size % frame_bytes != 0)
    fail("%s: %llu bytes are not a whole number of %zu-byte frames (%s)", path.c_str(),
         static_cast<unsigned long long>(size), frame_bytes, what.c_str());
  frames_ = static_cast<long>(size / frame_bytes);
}

FrameReader::~FrameReader() {
  if (f_ && f_ != stdin) fclose(f_);
}

bool FrameReader::next() {
  if (index_ >= 0 && done_ != frame_bytes_) fail("internal: frame %ld not read whole", index_);
  // Peeking one byte separates a clean end between frames from a file that stops inside one. The
  // byte is pushed back, so read() still gets the whole frame.
  const int c = getc(f_);
  if (c == EOF) {
    if (ferror(f_)) fail("%s: %s", path_.c_str(), strerror(errno));
    if (index_ < 0) fail("%s is empty", path_.c_str());
    return false;
  }
  ungetc(c, f_);
  index_++;
  done_ = 0;
  return true;
}

void FrameReader::read(void *dst, size_t n) {
  // A frame may be read in several pieces. done_ never exceeds frame_bytes_, so the unsigned
  // subtraction cannot wrap.
  if (n > frame_bytes_ - done_) fail("internal: read past frame %ld", index_);
  const size_t got = fread(dst, 1, n, f_);
  done_ += got;
  if (got == n) return;
  if (ferror(f_)) fail("%s: %s", path_.c_str(), strerror(errno));
  fail("%s ends inside frame %ld (%zu of %zu bytes)", path_.c_str(), index_, done_, frame_bytes_);
}

OutputFile::OutputFile(const std::string &path) : path_(path) {
  if (path == "-") {
    f_ = stdout;
    return;
  }
  std::string target = path;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    // The stat call overwrites st, so the tests below judge a link to a directory or a device by
    // what it names. A dangling link fails stat and is itself replaced.
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      // Replace the file that the link names, not the link.
      char *real = realpath(path.c_str(), nullptr);
      if (real) {
        target = real;
        free(real);
      }
    }
    if (S_ISDIR(st.st_mode)) fail("%s: is a directory", path.c_str());
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      // A device or a pipe: nothing is left half-written, so write to it directly.
      f_ = fopen(path.c_str(), "wb");
      if (!f_) fail("%s: %s", path.c_str(), strerror(errno));
      return;
    }
    if (S_ISREG(st.st_mode)) {
      // The rename needs only the directory's permission; replace no file that the
      // user could not overwrite in place (read-only, another owner's), as cp would
      // not.
      const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) fail("%s: %s", path.c_str(), strerror(errno));
      close(fd);
    }
  }
  // The temporary file lies in the target's own directory because rename cannot cross file
  // systems: "pics/a.ppm" is written as "pics/.a.ppm.tavo-" plus six characters that mkstemp
  // picks.
  std::string temp = dir_of(target) + "/." + base_of(target) + ".tavo-XXXXXX";
  if (temp.size() > PATH_MAX) fail("%s: path too long", path.c_str());
  install_handlers();
  int fd;
  {
    // Creation and copy form one step for the handler; otherwise a signal between them would leave
    // a file that g_temp does not name.
    SignalsBlocked blocked;
    fd = mkstemp(&temp[0]);
    if (fd >= 0) memcpy(g_temp, temp.c_str(), temp.size() + 1);
  }
  if (fd < 0)
    fail("%s: cannot create a file in %s: %s", path.c_str(), dir_of(target).c_str(),
         strerror(errno));
  temp_ = temp;
  target_ = target;
  // mkstemp creates the file for its owner alone; give it the mode of a new file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  f_ = fdopen(fd, "wb");
  if (!f_) {
    close(fd);
    fail("%s: %s", path.c_str(), strerror(errno));
  }
}

OutputFile::~OutputFile() {
  // commit() sets f_ to null once it has closed the file, so nothing is left to do here after it.
  if (!f_ || f_ == stdout) return;
  fclose(f_);
  if (!temp_.empty() && !committed_) {
    SignalsBlocked blocked;
    unlink(temp_.c_str());
    g_temp[0] = '\0';
  }
}

void OutputFile::write(const void *data, size_t n) {
  if (n && fwrite(data, 1, n, f_) != n) fail("%s: %s", path_.c_str(), strerror(errno));
}

void OutputFile::commit() {
  // fwrite may only have filled the buffer, so a full disk can first show up here.
  if (fflush(f_) != 0) fail("%s: %s", path_.c_str(), strerror(errno));
  if (f_ == stdout) return;
  if (temp_.empty()) {
    const int r = fclose(f_);
    f_ = nullptr;
    if (r != 0) fail("%s: %s", path_.c_str(), strerror(errno));
    return;
  }
  // The data is forced to disk before the rename, so that the new name does not point to unwritten
  // contents after a crash. fsync reports EINVAL for files that cannot be synchronised, which is
  // no write error.
  if (fsync(fileno(f_)) != 0 && errno != EINVAL) fail("%s: %s", path_.c_str(), strerror(errno));
  const int r = fclose(f_);
  f_ = nullptr;
  if (r != 0) {
    const int e = errno;
    unlink(temp_.c_str());
    g_temp[0] = '\0';
    fail("%s: %s", path_.c_str(), strerror(e));
  }
  // Held to the end of the function: the rename and the clearing of g_temp must look like one step
  // to the handler.
  SignalsBlocked blocked;
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    const int e = errno;
    unlink(temp_.c_str());
    g_temp[0] = '\0';
    fail("%s: %s", path_.c_str(), strerror(e));
  }
  committed_ = true;
  g_temp[0] = '\0';
}

}  // namespace tavo::tool
