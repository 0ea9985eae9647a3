// A main for a fuzz target without libFuzzer, so that the target also runs where
// libFuzzer does not: in the AArch64 builds, whose NEON kernels the fuzzing on x86-64
// never reaches, and with any compiler. It calls the target's entry once on every file
// of the directories and files named, then on a bounded number of inputs made by a
// seeded generator (mutations of those files and random bytes), the same inputs on
// every run and every machine:
//
//   tavo_replay_<name> [-generate=N] [-seed=S] [-max_len=L] [-dump=K] DIR_OR_FILE...
//
// Any failed check aborts; the input that caused it is named on stderr first. -dump=K
// writes generated input K to stdout instead of running anything (given the same
// paths and flags), to keep it as a file. Exit
// status 0 when every input ran, 1 on a bad argument or an unreadable path, 2 when the
// paths hold no input at all (an empty or misnamed corpus must not pass).
#include <dirent.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

// What is running, for the report of a failure: written before each call, read by the
// signal handler, so it is a fixed buffer rather than anything that allocates.
char g_current[512] = "(no input yet)";

void report_and_die(int sig) {
  static const char kHead[] = "\nreplay: failed on input ";
  ssize_t ignored = write(STDERR_FILENO, kHead, sizeof kHead - 1);
  ignored = write(STDERR_FILENO, g_current, strlen(g_current));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  signal(sig, SIG_DFL);
  raise(sig);
}

// Only where nothing else has claimed the signal: a sanitizer's own handler reports
// more, and ends in abort(), which still comes here.
void install_handlers() {
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = report_and_die;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

// splitmix64: small, and the same sequence everywhere.
struct Rng {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
};

struct Input {
  std::string name;
  std::vector<uint8_t> bytes;
};

bool read_file(const std::string &path, std::vector<Input> *out) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  Input in{path, {}};
  uint8_t chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
    in.bytes.insert(in.bytes.end(), chunk, chunk + n);
  const bool ok = !ferror(f);
  fclose(f);
  if (ok) out->push_back(std::move(in));
  return ok;
}

// The regular files of a directory, in name order (readdir's order is the file
// system's), or the file itself.
bool read_path(const std::string &path, std::vector<Input> *out) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return read_file(path, out);
  DIR *d = opendir(path.c_str());
  if (!d) return false;
  std::vector<std::string> names;
  while (const dirent *e = readdir(d)) {
    const std::string full = path + "/" + e->d_name;
    if (e->d_name[0] != '.' && stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      names.push_back(full);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  for (const std::string &n : names)
    if (!read_file(n, out)) return false;
  return true;
}

// A few of the edits a fuzzer makes: bit flips, bytes set to random or boundary
// values, insertions, deletions, a cut or a random tail, and a piece of another input.
// The targets take their choices from the end of the input and their data from the
// start, so edits anywhere change both.
std::vector<uint8_t> mutate(Rng &rng, const std::vector<Input> &seeds, size_t max_len) {
  std::vector<uint8_t> b = seeds[rng.below(seeds.size())].bytes;
  static const uint8_t kBoundary[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
  const int edits = 1 + static_cast<int>(rng.below(6));
  for (int e = 0; e < edits; e++) {
    const size_t at = rng.below(b.size() + 1);
    switch (rng.below(7)) {
      case 0:
        if (at < b.size()) b[at] ^= static_cast<uint8_t>(1u << rng.below(8));
        break;
      case 1:
        if (at < b.size()) b[at] = static_cast<uint8_t>(rng.next());
        break;
      case 2:
        if (at < b.size()) b[at] = kBoundary[rng.below(sizeof kBoundary)];
        break;
      case 3: b.insert(b.begin() + at, static_cast<uint8_t>(rng.next())); break;
      case 4:
        if (at < b.size()) b.erase(b.begin() + at);
        break;
      case 5:
        if (rng.below(2)) {
          b.resize(at);
        } else {
          for (size_t n = rng.below(32); n > 0; n--) b.push_back(static_cast<uint8_t>(rng.next()));
        }
        break;
      default: {
        const std::vector<uint8_t> &o = seeds[rng.below(seeds.size())].bytes;
        const size_t from = rng.below(o.size() + 1);
        const size_t n = rng.below(o.size() - from + 1);
        b.insert(b.begin() + at, o.begin() + from, o.begin() + from + n);
        break;
      }
    }
  }
  if (b.size() > max_len) b.resize(max_len);
  return b;
}

std::vector<uint8_t> random_bytes(Rng &rng, size_t max_len) {
  std::vector<uint8_t> b(rng.below(max_len + 1));
  for (uint8_t &x : b) x = static_cast<uint8_t>(rng.next());
  return b;
}

// As libFuzzer calls the entry: in an allocation of exactly the input's size, so that
// a read past its end leaves the allocation (which a sanitizer build reports).
void run_one(const std::vector<uint8_t> &bytes) {
  uint8_t *copy = static_cast<uint8_t *>(malloc(bytes.empty() ? 1 : bytes.size()));
  if (!copy) abort();
  if (!bytes.empty()) memcpy(copy, bytes.data(), bytes.size());
  LLVMFuzzerTestOneInput(copy, bytes.size());
  free(copy);
}

bool parse_flag(const char *arg, const char *flag, unsigned long long *value) {
  const size_t n = strlen(flag);
  if (strncmp(arg, flag, n) != 0) return false;
  char *end = nullptr;
  *value = strtoull(arg + n, &end, 0);
  if (end == arg + n || *end != '\0') {
    fprintf(stderr, "replay: bad value in %s\n", arg);
    exit(1);
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  unsigned long long generate = 0, seed = 1, max_len = 1024, dump = ~0ull;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; i++) {
    if (parse_flag(argv[i], "-generate=", &generate) || parse_flag(argv[i], "-seed=", &seed) ||
        parse_flag(argv[i], "-max_len=", &max_len) || parse_flag(argv[i], "-dump=", &dump))
      continue;
    if (argv[i][0] == '-') {
      fprintf(stderr, "usage: %s [-generate=N] [-seed=S] [-max_len=L] [-dump=K] DIR_OR_FILE...\n",
              argv[0]);
      return 1;
    }
    paths.push_back(argv[i]);
  }

  std::vector<Input> inputs;
  for (const std::string &p : paths) {
    if (!read_path(p, &inputs)) {
      fprintf(stderr, "replay: cannot read %s\n", p.c_str());
      return 1;
    }
  }
  if (inputs.empty()) {
    fprintf(stderr, "replay: no input in the paths given\n");
    return 2;
  }

  const bool dumping = dump != ~0ull;
  if (dumping && dump >= generate) generate = dump + 1;
  install_handlers();
  if (LLVMFuzzerInitialize && !dumping) LLVMFuzzerInitialize(&argc, &argv);
  for (size_t i = 0; i < inputs.size() && !dumping; i++) {
    snprintf(g_current, sizeof g_current, "%s (%zu bytes)", inputs[i].name.c_str(),
             inputs[i].bytes.size());
    run_one(inputs[i].bytes);
  }

  // Three of four generated inputs are edits of the files, which keep most of their
  // structure; the rest are random bytes.
  Rng rng{seed};
  for (unsigned long long k = 0; k < generate; k++) {
    const std::vector<uint8_t> b =
        rng.below(4) ? mutate(rng, inputs, max_len) : random_bytes(rng, max_len);
    if (dumping) {
      if (k < dump) continue;
      return fwrite(b.data(), 1, b.size(), stdout) == b.size() ? 0 : 1;
    }
    snprintf(g_current, sizeof g_current,
             "generated #%llu of -seed=%llu -max_len=%llu (%zu bytes; -dump=%llu writes it)", k,
             seed, max_len, b.size(), k);
    run_one(b);
  }
  printf("replay: %zu files and %llu generated inputs ran, no check failed\n", inputs.size(),
         generate);
  return 0;
}
