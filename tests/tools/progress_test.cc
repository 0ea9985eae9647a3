// The progress line on a pseudo-terminal: it never runs into output lines on the
// same terminal, and it shows when only stderr is a terminal.
#include "progress.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace tavo::tool {
namespace {

// A clock that advances one second per reading, so that every frame redraws.
double ticking_clock() {
  static double t = 0;
  return t += 1;
}

// Everything readable from fd until its writers are gone (a pty master reads EIO
// once the slave side is closed).
std::string drain(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return out;
    }
  }
}

struct Streams {
  std::string terminal, pipe;  // what the pty and the pipe received
};

// Runs a job of 'frames' frames that prints one line per frame, in a child whose
// stderr is a new pty and whose stdout is that pty too or a pipe.
Streams run_job(bool stdout_on_terminal, int frames) {
  Streams s;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return s;
  }
  // Opened here, so that the master never reads as hung up before the child runs.
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  int pipe_fd[2];
  if (slave < 0 || pipe(pipe_fd) != 0) {
    ADD_FAILURE() << "no pseudo-terminal slave or pipe";
    return s;
  }
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(master);
    close(pipe_fd[0]);
    dup2(slave, STDERR_FILENO);
    dup2(stdout_on_terminal ? slave : pipe_fd[1], STDOUT_FILENO);
    close(slave);
    close(pipe_fd[1]);
    {
      Progress progress("md5", frames, ticking_clock);
      for (int i = 0; i < frames; i++) {
        progress.frame(i);
        printf("0, %10d, output line\n", i);
        fflush(stdout);
      }
    }
    fflush(nullptr);
    _exit(0);
  }
  close(slave);
  close(pipe_fd[1]);
  // The pipe holds little (a line per frame) and is read after the pty, which the
  // child fills as it goes.
  s.terminal = drain(master);
  s.pipe = drain(pipe_fd[0]);
  close(master);
  close(pipe_fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return s;
}

TEST(Progress, NeverSharesTheTerminalWithOutputLines) {
  const Streams s = run_job(true, 40);
  EXPECT_EQ(s.terminal.find("frame"), std::string::npos) << s.terminal;
  // Every output line arrives whole, at the start of a terminal line.
  size_t lines = 0;
  for (size_t at = 0; (at = s.terminal.find("output line", at)) != std::string::npos; at++) lines++;
  EXPECT_EQ(lines, 40u);
  EXPECT_EQ(s.terminal.compare(0, 3, "0, "), 0) << s.terminal;
  EXPECT_EQ(s.terminal.find("\033"), std::string::npos) << s.terminal;
}

TEST(Progress, ShownOnTheTerminalWhenOutputGoesElsewhere) {
  const Streams s = run_job(false, 40);
  EXPECT_NE(s.terminal.find("\rtavo md5: frame 40 of 40 (97%)\033[K"), std::string::npos)
      << s.terminal;
  // Cleared at the end, and none of it in the output.
  EXPECT_EQ(s.terminal.substr(s.terminal.size() - 4), "\r\033[K");
  EXPECT_EQ(s.pipe.find("frame"), std::string::npos);
  EXPECT_NE(s.pipe.find("0,         39, output line\n"), std::string::npos) << s.pipe;
}

TEST(Progress, FewFramesShowNone) {
  const Streams s = run_job(false, 29);
  EXPECT_EQ(s.terminal, "");
}

}  // namespace
}  // namespace tavo::tool
