// Progress of a long job on stderr, for a person watching a terminal.
#ifndef TAVO_TOOLS_TAVO_PROGRESS_H
#define TAVO_TOOLS_TAVO_PROGRESS_H

namespace tavo::tool {

// "tavo CMD: frame N of M" on one line of stderr, rewritten at most a few times a
// second and cleared at the end. Shown only when stderr is a terminal and the job
// has many frames (or an unknown number, from a pipe), so that logs and scripts see
// nothing but results and errors; and never when stdout is that same terminal, where
// the progress line would run into the output lines (which then show the progress).
class Progress {
 public:
  // 'clock' gives seconds on a steady clock; null for the monotonic clock.
  Progress(const char *command, long total, double (*clock)() = nullptr);
  ~Progress();
  Progress(const Progress &) = delete;
  Progress &operator=(const Progress &) = delete;

  // Call before frame 'index' (from 0).
  void frame(long index);

 private:
  const char *command_;
  long total_;
  double (*clock_)();
  bool shown_ = false, enabled_;
  double last_ = 0;
};

}  // namespace tavo::tool

#endif  // TAVO_TOOLS_TAVO_PROGRESS_H
