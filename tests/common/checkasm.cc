/*
 * Produces the sizes and buffer layouts that kernels are tested with, and keeps score while they
 * run. Checker::want selects a kernel and makes it current; failures are then charged to that
 * kernel until the next accepted want. Timings are collected as rows and printed later as one
 * table.
 */
#include "common/checkasm.h"

namespace tavo::test {

const char *pattern_name(Pattern p) {
  switch (p) {
    case Pattern::kRandom: return "random";
    case Pattern::kMax: return "max";
    case Pattern::kMin: return "min";
  }
  return "?";
}

std::ostream &operator<<(std::ostream &os, const Case &c) {
  return os << "[" << c.w << "x" << c.h << " src stride " << c.src_stride << " +" << c.src_misalign
            << ", dst stride " << c.dst_stride << " +" << c.dst_misalign << ", "
            << pattern_name(c.pattern) << "/" << pattern_name(c.pattern2) << "]";
}

// Covers each width up to small, then sizes mostly around powers of two, where vector loops hand
// over to their tails. max is added unless the list already ends with it: widths(40, 8) gives 1 to
// 8, 23, 31, 32, 33 and 40.
std::vector<int> widths(int max, int small) {
  std::vector<int> out;
  for (int w = 1; w <= small && w <= max; w++) out.push_back(w);
  for (int w : {23, 31, 32, 33, 47, 63, 64, 65, 95, 127, 128, 129, 255, 256, 257, 1000, 1920})
    if (w > small && w <= max) out.push_back(w);
  if (out.empty() || out.back() != max) out.push_back(max);
  return out;
}

// Each size gives three cases. The draws happen in a fixed order, so adding or moving one changes
// the cases that a given seed produces.
std::vector<Case> cases(const std::vector<int> &ws, const std::vector<int> &hs, uint64_t seed) {
  Rng rng(seed);
  std::vector<Case> out;
  for (int h : hs) {
    for (int w : ws) {
      Case c;
      c.w = w;
      c.h = h;
      c.src_stride = rng.range(0, 3) == 0 ? w : w + rng.range(1, 37);
      c.dst_stride = rng.range(0, 3) == 0 ? w : w + rng.range(1, 37);
      c.src_misalign = rng.range(0, 4) == 0 ? 0 : rng.range(1, 15);
      c.dst_misalign = rng.range(0, 4) == 0 ? 0 : rng.range(1, 15);
      c.seed = rng.next();
      out.push_back(c);
      // The extreme cases keep the strides, offsets and seed of the random one and set the two
      // patterns against each other.
      Case worst = c;
      worst.pattern = Pattern::kMax;
      worst.pattern2 = Pattern::kMin;
      out.push_back(worst);
      worst.pattern = Pattern::kMin;
      worst.pattern2 = Pattern::kMax;
      out.push_back(worst);
    }
  }
  return out;
}

}  // namespace tavo::test

#include <stdio.h>
#include <time.h>

#include <algorithm>

namespace tavo::test {

Checker::Checker(Options options) : options_(std::move(options)) {
  if (!options_.report)
    options_.report = [](const std::string &m) { fprintf(stderr, "%s\n", m.c_str()); };
}

bool Checker::want(const std::string &kernel) {
  // A rejected kernel leaves the previous one current, so a failure reported after false would be
  // charged to the wrong kernel.
  if (!options_.filter.empty() && kernel.find(options_.filter) == std::string::npos) return false;
  kernel_ = kernel;
  kernel_failed_ = false;
  kernels_++;
  return true;
}

void Checker::fail(const std::string &what) {
  // Only the first failure of a kernel is reported, so failed_kernels_ counts kernels and not
  // mismatches.
  if (kernel_failed_) return;
  kernel_failed_ = true;
  failed_kernels_++;
  options_.report("FAIL " + kernel_ + ": " + what);
}

namespace {

double now_seconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Calls per second of f: runs it in growing batches until one batch takes at least
// 5 ms, and keeps the best of three such batches. Short batches keep the whole
// `tavo check --bench` of every kernel well under a minute.
double calls_per_second(const std::function<void()> &f) {
  long n = 1;
  double best = 0;
  for (int rounds = 0; rounds < 3;) {
    const double t0 = now_seconds();
    for (long i = 0; i < n; i++) f();
    const double dt = now_seconds() - t0;
    // A batch that is too short counts for no round. The doubled n carries over: a call of 1 us
    // reaches 8192 calls, about 8.2 ms, and later rounds start there.
    if (dt < 0.005) {
      n *= 2;
      continue;
    }
    const double rate = static_cast<double>(n) / dt;
    if (rate > best) best = rate;
    rounds++;
  }
  return best;
}

}  // namespace

void Checker::bench(const std::string &name, double units, const char *unit,
                    const std::function<void()> &tested, const std::function<void()> &reference) {
  if (!options_.bench) return;
  // units is the work done by one call, so the product is units per second.
  rows_.push_back(
      {name, unit, units * calls_per_second(tested), units * calls_per_second(reference)});
}

void Checker::print_bench_table() const {
  if (rows_.empty()) return;
  // The name column fits the longest name, so that the figures line up.
  int width = 6;
  for (const BenchRow &r : rows_) width = std::max(width, static_cast<int>(r.name.size()));
  printf("%-*s %16s %16s %8s\n", width, "kernel", "tested", "reference", "speed-up");
  for (const BenchRow &r : rows_) {
    char a[32], b[32];
    snprintf(a, sizeof a, "%.1f M%s/s", r.tested_per_s / 1e6, r.unit.c_str());
    snprintf(b, sizeof b, "%.1f M%s/s", r.reference_per_s / 1e6, r.unit.c_str());
    printf("%-*s %16s %16s %7.2fx\n", width, r.name.c_str(), a, b,
           r.tested_per_s / r.reference_per_s);
  }
}

}  // namespace tavo::test
