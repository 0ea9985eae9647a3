#include "progress.h"

#include <stdio.h>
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

}  // namespace

Progress::Progress(const char *command, long total)
    : command_(command),
      total_(total),
      enabled_(isatty(STDERR_FILENO) && (total < 0 || total >= kManyFrames)) {
  last_ = seconds();
}

Progress::~Progress() {
  if (shown_) fputs("\r\033[K", stderr);
}

void Progress::frame(long index) {
  if (!enabled_) return;
  const double now = seconds();
  if (now - last_ < 0.2) return;
  last_ = now;
  shown_ = true;
  if (total_ > 0)
    fprintf(stderr, "\rtavo %s: frame %ld of %ld (%ld%%)\033[K", command_, index + 1, total_,
            100 * index / total_);
  else
    fprintf(stderr, "\rtavo %s: frame %ld\033[K", command_, index + 1);
  fflush(stderr);
}

}  // namespace tavo::tool
