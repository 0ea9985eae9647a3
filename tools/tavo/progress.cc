/*
 * Keeps one status line on stderr while a loop runs. The constructor decides once whether to show
 * it, frame() redraws it at intervals, and the destructor erases it if it was ever drawn.
 */
#include "progress.h"

#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tavo::tool {
namespace {

constexpr long kManyFrames = 30;

double seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Whether stdout is the terminal that stderr is: the same character device.
bool stdout_is_stderr_terminal() {
  struct stat out, err;
  if (!isatty(STDOUT_FILENO) || fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0)
    return false;
  return S_ISCHR(out.st_mode) && S_ISCHR(err.st_mode) && out.st_rdev == err.st_rdev;
}

}  // namespace

Progress::Progress(const char *command, long total, double (*clock)())
    : command_(command),
      total_(total),
      clock_(clock ? clock : seconds),
      enabled_(isatty(STDERR_FILENO) && !stdout_is_stderr_terminal() &&
               (total < 0 || total >= kManyFrames)) {
  last_ = clock_();
}

Progress::~Progress() {
  if (shown_) fputs("\r\033[K", stderr);
}

void Progress::frame(long index) {
  if (!enabled_) return;
  const double now = clock_();
  // The interval starts at construction, so a job that ends within 0.2 seconds prints nothing.
  if (now - last_ < 0.2) return;
  last_ = now;
  shown_ = true;
  // The percentage counts frames already finished: index 49 of 200 prints frame 50 and 24%. A
  // total of 0 must not reach the division.
  if (total_ > 0)
    fprintf(stderr, "\rtavo %s: frame %ld of %ld (%ld%%)\033[K", command_, index + 1, total_,
            100 * index / total_);
  else
    fprintf(stderr, "\rtavo %s: frame %ld\033[K", command_, index + 1);
  fflush(stderr);
}

}  // namespace tavo::tool
