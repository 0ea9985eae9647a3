// Output files that appear only when complete, and readers of frame files.
#include "files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli.h"

namespace tavo::tool {
namespace {

// Each test works in a directory of its own and names files in it through path(). Because names()
// includes hidden entries, a test can compare listing() with one string and so notice a leftover
// temporary file as well as a missing output.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/tavo-files-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const std::string &name : names()) {
      const std::string p = path(name.c_str());
      // unlink fails on a directory such as "sub", and rmdir then takes it. That works for empty
      // subdirectories only, so tests must not put files inside one. A symlink is removed itself,
      // not its target.
      if (unlink(p.c_str()) != 0) rmdir(p.c_str());
    }
    rmdir(dir_.c_str());
  }
  std::string path(const char *name) const { return dir_ + "/" + name; }
  void write(const char *name, const std::string &bytes) const {
    FILE *f = fopen(path(name).c_str(), "wb");
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  std::string contents(const char *name) const {
    FILE *f = fopen(path(name).c_str(), "rb");
    // Keeps an absent file apart from an empty one, which gives "".
    if (!f) return "<missing>";
    std::string s;
    int c;
    while ((c = getc(f)) != EOF) s.push_back(static_cast<char>(c));
    fclose(f);
    return s;
  }
  // Names in the directory, hidden ones (the temporary files) included, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    DIR *d = opendir(dir_.c_str());
    if (!d) return out;
    while (const dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) out.push_back(e->d_name);
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string listing() const {
    std::string s;
    // The blank follows the last name too: one file gives "out.rgb ", an empty directory "".
    for (const std::string &n : names()) s += n + " ";
    return s;
  }
  std::string dir_;
};

// Returns the message of the Failure that f throws, or "" when it returns normally; other
// exceptions pass through. Objects local to f are already destroyed by then, so the caller can
// check at once what their destructors left on disk.
template <typename F>
std::string failure_of(F f) {
  try {
    f();
  } catch (const Failure &e) {
    return e.message;
  }
  return "";
}

TEST_F(FilesTest, CommittedOutputAppearsWithTheModeOfANewFile) {
  // Pins the mask so that the mode checked below is fixed: 0666 & ~022 = 0644.
  const mode_t old = umask(022);
  {
    OutputFile out(path("out.rgb"));
    out.write("abc", 3);
    EXPECT_EQ(contents("out.rgb"), "<missing>");  // nothing at the path before commit
    out.commit();
  }
  // The mask belongs to the whole process, so later tests would inherit it.
  umask(old);
  EXPECT_EQ(contents("out.rgb"), "abc");
  EXPECT_EQ(listing(), "out.rgb ");
  struct stat st;
  ASSERT_EQ(stat(path("out.rgb").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FilesTest, UncommittedOutputLeavesTheOldFileAndNoTemporary) {
  write("out.rgb", "old");
  {
    OutputFile out(path("out.rgb"));
    out.write("new bytes", 9);
  }
  EXPECT_EQ(contents("out.rgb"), "old");
  EXPECT_EQ(listing(), "out.rgb ");
  // Here the scope is left by an exception instead of normally. The destructor runs during
  // unwinding, and "stop" must still come out unchanged.
  EXPECT_EQ(failure_of([&] {
              OutputFile out(path("out.rgb"));
              out.write("x", 1);
              fail("stop");
            }),
            "stop");
  EXPECT_EQ(contents("out.rgb"), "old");
  EXPECT_EQ(listing(), "out.rgb ");
}

TEST_F(FilesTest, OutputThroughASymlinkReplacesItsTarget) {
  write("target", "old");
  // The link text is relative, so it resolves against the link's directory and not the directory
  // the test runs in.
  ASSERT_EQ(symlink("target", path("link").c_str()), 0);
  {
    OutputFile out(path("link"));
    out.write("new", 3);
    out.commit();
  }
  EXPECT_EQ(contents("target"), "new");
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report a regular file either way.
  ASSERT_EQ(lstat(path("link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A signal that ends the program while it writes removes the temporary file.
TEST_F(FilesTest, InterruptedOutputLeavesNothing) {
  write("out.rgb", "old");
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // Empties the stdio buffers, so that the child inherits no pending text that could be printed
    // twice.
    fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      OutputFile out(path("out.rgb"));
      out.write("partial", 7);
      // Death by signal runs no destructors, so the clean-up checked below cannot come from
      // leaving the scope.
      raise(sig);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The child must die of the signal itself; cleaning up and then exiting with a status would
    // not pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_EQ(listing(), "out.rgb ");
    EXPECT_EQ(contents("out.rgb"), "old");
  }
}

TEST_F(FilesTest, UnwritableOutputs) {
  EXPECT_NE(
      failure_of([&] { OutputFile out(path("no/such/dir/out")); }).find("cannot create a file in"),
      std::string::npos);
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  EXPECT_NE(failure_of([&] { OutputFile out(path("sub")); }).find("is a directory"),
            std::string::npos);
  // Neither refusal may leave a temporary file beside "sub".
  EXPECT_EQ(listing(), "sub ");
}

// What writing "new" to 'name' fails with ("" when it succeeds), in a child process
// that runs as an ordinary user: as itself, or as nobody when the tests run as root,
// who may write any file.
std::string failure_as_user(const std::string &target) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    const std::string message = failure_of([&] {
      OutputFile out(target);
      out.write("new", 3);
      out.commit();
    });
    // This is the system call, not the fixture's helper. A successful run sends an empty message,
    // which writes 0 bytes and is no error.
    if (write(fds[1], message.data(), message.size()) < 0) _exit(4);
    // Leaves without running exit handlers or flushing stdio state copied from the parent.
    _exit(0);
  }
  // While the parent held this end open, the read loop below would never see end of file.
  close(fds[1]);
  std::string message;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) message.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Reports the raw wait status, not the exit code: on Linux, _exit(3) shows up as 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child status " + std::to_string(status);
  return message;
}

// The directory allows the rename, but the file is not the user's to overwrite.
TEST_F(FilesTest, ExistingOutputThatTheUserMayNotWriteIsRefused) {
  // mkdtemp creates the directory with mode 0700, which would shut out nobody. Opening it to all
  // leaves the file's own mode as the only ground for refusal.
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  write("ro", "old");
  ASSERT_EQ(chmod(path("ro").c_str(), 0444), 0);
  ASSERT_EQ(symlink("ro", path("link").c_str()), 0);
  EXPECT_EQ(failure_as_user(path("ro")), path("ro") + ": Permission denied");
  // The message has to name the path the caller gave, not the target it resolves to.
  EXPECT_EQ(failure_as_user(path("link")), path("link") + ": Permission denied");
  EXPECT_EQ(contents("ro"), "old");
  EXPECT_EQ(listing(), "link ro ");
  // Only as root do the file's owner and the child differ. Otherwise the child would own the file,
  // and 0644 would let it write.
  if (geteuid() == 0) {
    // Another owner's file, writable by that owner alone.
    write("theirs", "old");
    ASSERT_EQ(chmod(path("theirs").c_str(), 0644), 0);
    EXPECT_EQ(failure_as_user(path("theirs")), path("theirs") + ": Permission denied");
    EXPECT_EQ(contents("theirs"), "old");
  }
  // A file the user may write is replaced.
  write("rw", "old");
  // Lets nobody write the file even when root owns it.
  ASSERT_EQ(chmod(path("rw").c_str(), 0666), 0);
  EXPECT_EQ(failure_as_user(path("rw")), "");
  EXPECT_EQ(contents("rw"), "new");
}

TEST_F(FilesTest, DevicesAreWrittenDirectly) {
  OutputFile out("/dev/null");
  out.write("abc", 3);
  out.commit();
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  // Had commit renamed a temporary file over the path, a regular file would stand here now.
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(FilesTest, FrameReaderChecksTheSize) {
  write("two", "abcdef");
  {
    // 6 bytes in frames of 3 make 2 frames.
    FrameReader r(path("two"), 3, "3 bytes");
    EXPECT_EQ(r.frames(), 2);
    // The fourth byte stays 0 and ends the string for the comparisons.
    char buf[4] = {};
    ASSERT_TRUE(r.next());
    // A frame may be read in pieces; 1 + 2 bytes use up the first one, so next() moves on to
    // "def".
    r.read(buf, 1);
    r.read(buf + 1, 2);
    EXPECT_STREQ(buf, "abc");
    ASSERT_TRUE(r.next());
    r.read_frame(buf);
    EXPECT_STREQ(buf, "def");
    EXPECT_FALSE(r.next());
  }
  write("empty", "");
  EXPECT_EQ(failure_of([&] { FrameReader r(path("empty"), 3, "x"); }), path("empty") + " is empty");
  // 6 bytes hold one 4-byte frame with 2 left over, so the file is refused.
  EXPECT_EQ(failure_of([&] { FrameReader r(path("two"), 4, "2x2 rgb"); }),
            path("two") + ": 6 bytes are not a whole number of 4-byte frames (2x2 rgb)");
  EXPECT_NE(failure_of([&] { FrameReader r(path("none"), 4, "x"); }).find("No such file"),
            std::string::npos);
}

TEST_F(FilesTest, ReadFile) {
  write("data", "xyz");
  EXPECT_EQ(read_file(path("data")), (std::vector<uint8_t>{'x', 'y', 'z'}));
  write("empty", "");
  EXPECT_EQ(failure_of([&] { read_file(path("empty")); }), path("empty") + " is empty");
  EXPECT_EQ(failure_of([&] { read_file(dir_); }), dir_ + ": is a directory");
}

TEST(Extension, LowerCaseAfterTheLastDot) {
  EXPECT_EQ(extension("a/b/pic.PPM"), "ppm");
  EXPECT_EQ(extension("pic.tar.pam"), "pam");
  // The only dot is in a directory name, so it does not count.
  EXPECT_EQ(extension("dir.d/pic"), "");
  // A leading dot marks a hidden file and starts no extension.
  EXPECT_EQ(extension(".hidden"), "");
}

}  // namespace
}  // namespace tavo::tool
