// Runs one YUV to packed RGB conversion of a 1280x720 frame N times inside region 1 of
// the a64-icount markers, for instruction counting and a64-cycles pricing:
//   tavo_icount_video_to_rgb (tavo|libyuv) JOB N
// JOB names tavo's kernel, "_linear" for linear chroma (nearest otherwise) and the
// matrix, in limited range. libyuv runs its matrix call for the same job (its bilinear
// chroma filter for "_linear"): its "ARGB" is the bytes B, G, R, A (tavo's BGRA8888),
// "RGB24" B, G, R, and "AR30" the 10-bit word with B in bits 0-9, where RGBA1010102 has
// R (the same work, blue and red swapped).
// --list prints every pair of side and JOB that the driver can run.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>

#include <functional>
#include <string>
#include <vector>

#include "tavo/video.h"
#if TAVO_BENCH_LIBYUV
#include "libyuv.h"
#endif

namespace {

// Times nothing itself: it builds a table of named conversions, picks one from the command line
// and repeats it between two prctl markers so that an outside tool can count the instructions.
// jobs() makes each entry from a closure of tavo_job and, when built with libyuv, attaches the
// matching libyuv call by name. Both closures take the same Frame, which owns the inputs and the
// output, so either side converts the same samples. main must construct that Frame before the
// opening marker, or filling it would be counted too.
constexpr int kW = 1280, kH = 720, kCw = kW / 2, kCh = kH / 2;

// Random 8-bit planes, 10-bit planes (I010: low bits, P010: high bits, interleaved
// chroma) and an output large enough for four bytes per pixel.
struct Frame {
  // uv holds interleaved 8-bit chroma at full width and half height: 1280 * 360 = 460800 bytes, as
  // many as u and v together. It is filled on its own, not from u and v, so the I420 and NV12 jobs
  // give different pictures.
  std::vector<uint8_t> y, u, v, uv, out;
  std::vector<uint16_t> y10, u10, v10, p010_y, p010_uv;
  Frame()
      : y(kW * kH),
        u(kCw * kCh),
        v(kCw * kCh),
        uv(kW * kCh),
        out(4 * kW * kH),
        y10(kW * kH),
        u10(kCw * kCh),
        v10(kCw * kCh),
        p010_y(kW * kH),
        p010_uv(kW * kCh) {
    uint32_t s = 12345;
    // A linear congruential generator with a fixed seed, so each run sees the same data. The
    // unsigned product wraps modulo 2^32 by definition, and the shift drops the low bits, which
    // have short periods in such a generator.
    auto next = [&s] { return (s = s * 1103515245u + 12345u) >> 16; };
    for (auto *p : {&y, &u, &v, &uv})
      for (uint8_t &b : *p) b = static_cast<uint8_t>(next());
    for (auto *p : {&y10, &u10, &v10})
      for (uint16_t &b : *p) b = static_cast<uint16_t>(next() & 1023);
    // P010 keeps its ten bits at the top of the word: 1023 << 6 = 65472, which still fits in 16
    // bits.
    for (size_t i = 0; i < y10.size(); i++) p010_y[i] = static_cast<uint16_t>(y10[i] << 6);
    for (size_t i = 0; i < u10.size(); i++) {
      // Chroma pairs are U first, then V, and carry the same samples as u10 and v10, so I010 and
      // P010 jobs convert the same picture.
      p010_uv[2 * i] = static_cast<uint16_t>(u10[i] << 6);
      p010_uv[2 * i + 1] = static_cast<uint16_t>(v10[i] << 6);
    }
  }
};

struct Job {
  std::string name;
  std::function<void(Frame &)> tavo, libyuv;  // libyuv empty without it
};

// tavo's kernel of the pair in the matrix, limited range.
std::function<void(Frame &)> tavo_job(int src_layout, int dst_layout, int matrix, int chroma) {
  // Captures by value, since the closure outlives this call. The kernel lookup sits inside it and
  // is therefore counted in each pass, along with the conversion.
  return [=](Frame &f) {
    const tavo_vcolor c = {matrix, TAVO_RANGE_LIMITED, chroma};
    const tavo_fn_video fn = tavo_video_get_fn(src_layout, dst_layout, &c, nullptr);
    const void *src[3] = {};
    int s_src[3] = {};
    switch (src_layout) {
      case TAVO_VL_NV12:
      // NV21 reads the same uv bytes as NV12; with random chroma, only the order in which the
      // kernel takes them differs.
      case TAVO_VL_NV21:
        src[0] = f.y.data(), src[1] = f.uv.data();
        s_src[0] = kW, s_src[1] = kW;
        break;
      case TAVO_VL_I010:
        src[0] = f.y10.data(), src[1] = f.u10.data(), src[2] = f.v10.data();
        // Pitches here are in bytes, so 10-bit rows are twice as long: 2560 for luma and 1280 for
        // each chroma plane. The libyuv calls below take 16-bit source strides in samples instead.
        s_src[0] = 2 * kW, s_src[1] = s_src[2] = 2 * kCw;
        break;
      case TAVO_VL_P010:
        src[0] = f.p010_y.data(), src[1] = f.p010_uv.data();
        // A chroma row has 640 pairs of two 2-byte samples, again 2560 bytes.
        s_src[0] = 2 * kW, s_src[1] = 2 * kW;
        break;
      default:  // I420
        src[0] = f.y.data(), src[1] = f.u.data(), src[2] = f.v.data();
        s_src[0] = kW, s_src[1] = s_src[2] = kCw;
        break;
    }
    // Bytes per output pixel, which set the row pitch: 3840 for BGR888, 2560 for RGB565 and 5120
    // for the 4-byte layouts.
    const int bytes = dst_layout == TAVO_VL_RGB888 || dst_layout == TAVO_VL_BGR888 ? 3
                      : dst_layout == TAVO_VL_RGB565                               ? 2
                                                                                   : 4;
    void *const dst[3] = {f.out.data(), nullptr, nullptr};
    const int s_dst[3] = {bytes * kW, 0, 0};
    fn(src, s_src, dst, s_dst, kW, kH, &c);
  };
}

std::vector<Job> jobs() {
  struct Pair {
    const char *name;
    int src, dst;
  };
  static const Pair kPairs[] = {
      {"i420_to_bgra8888", TAVO_VL_I420, TAVO_VL_BGRA8888},
      {"i420_to_rgba8888", TAVO_VL_I420, TAVO_VL_RGBA8888},
      {"i420_to_bgr888", TAVO_VL_I420, TAVO_VL_BGR888},
      {"i420_to_rgb565", TAVO_VL_I420, TAVO_VL_RGB565},
      {"nv12_to_bgra8888", TAVO_VL_NV12, TAVO_VL_BGRA8888},
      {"nv21_to_bgra8888", TAVO_VL_NV21, TAVO_VL_BGRA8888},
      {"i010_to_rgba1010102", TAVO_VL_I010, TAVO_VL_RGBA1010102},
      {"p010_to_rgba1010102", TAVO_VL_P010, TAVO_VL_RGBA1010102},
      {"i010_to_bgra8888", TAVO_VL_I010, TAVO_VL_BGRA8888},
      {"p010_to_bgra8888", TAVO_VL_P010, TAVO_VL_BGRA8888},
  };
  std::vector<Job> out;
  for (int matrix : {TAVO_MATRIX_BT709, TAVO_MATRIX_BT601}) {
    const std::string m = matrix == TAVO_MATRIX_BT709 ? "_bt709" : "_bt601";
    for (const Pair &p : kPairs)
      out.push_back({p.name + m, tavo_job(p.src, p.dst, matrix, TAVO_CHROMA_NEAREST), {}});
    // Linear chroma is registered for the 4-byte BGRA8888 and RGBA1010102 destinations only: 7 of
    // the 10 pairs, so each matrix adds 17 jobs.
    for (const Pair &p : kPairs)
      if (p.dst == TAVO_VL_BGRA8888 || p.dst == TAVO_VL_RGBA1010102)
        out.push_back({p.name + std::string("_linear") + m,
                       tavo_job(p.src, p.dst, matrix, TAVO_CHROMA_LINEAR),
                       {}});
#if TAVO_BENCH_LIBYUV
    const libyuv::YuvConstants *k =
        matrix == TAVO_MATRIX_BT709 ? &libyuv::kYuvH709Constants : &libyuv::kYuvI601Constants;
    // Attaches a peer to the job of that name in the current matrix. It searches out, so it must
    // run after the jobs are added. The suffix m keeps it off the other matrix's entries, and a
    // name that matches no job is silently ignored. Names must be unique, because the first match
    // moves fn away.
    auto set = [&](const char *name, std::function<void(Frame &)> fn) {
      for (Job &j : out)
        if (j.name == name + m) j.libyuv = std::move(fn);
    };
    using namespace libyuv;
    set("i420_to_bgra8888", [k](Frame &f) {
      I420ToARGBMatrix(f.y.data(), kW, f.u.data(), kCw, f.v.data(), kCw, f.out.data(), 4 * kW, k,
                       kW, kH);
    });
    set("i420_to_bgr888", [k](Frame &f) {
      I420ToRGB24Matrix(f.y.data(), kW, f.u.data(), kCw, f.v.data(), kCw, f.out.data(), 3 * kW, k,
                        kW, kH);
    });
    set("i420_to_rgb565", [k](Frame &f) {
      I420ToRGB565Matrix(f.y.data(), kW, f.u.data(), kCw, f.v.data(), kCw, f.out.data(), 2 * kW, k,
                         kW, kH);
    });
    set("nv12_to_bgra8888", [k](Frame &f) {
      NV12ToARGBMatrix(f.y.data(), kW, f.uv.data(), kW, f.out.data(), 4 * kW, k, kW, kH);
    });
    set("nv21_to_bgra8888", [k](Frame &f) {
      NV21ToARGBMatrix(f.y.data(), kW, f.uv.data(), kW, f.out.data(), 4 * kW, k, kW, kH);
    });
    set("i010_to_rgba1010102", [k](Frame &f) {
      // Source strides count uint16_t samples, kW rather than 2 * kW, while the destination stride
      // stays in bytes.
      I010ToAR30Matrix(f.y10.data(), kW, f.u10.data(), kCw, f.v10.data(), kCw, f.out.data(), 4 * kW,
                       k, kW, kH);
    });
    set("p010_to_rgba1010102", [k](Frame &f) {
      P010ToAR30Matrix(f.p010_y.data(), kW, f.p010_uv.data(), kW, f.out.data(), 4 * kW, k, kW, kH);
    });
    set("i420_to_bgra8888_linear", [k](Frame &f) {
      I420ToARGBMatrixFilter(f.y.data(), kW, f.u.data(), kCw, f.v.data(), kCw, f.out.data(), 4 * kW,
                             k, kW, kH, kFilterBilinear);
    });
    set("i010_to_rgba1010102_linear", [k](Frame &f) {
      I010ToAR30MatrixFilter(f.y10.data(), kW, f.u10.data(), kCw, f.v10.data(), kCw, f.out.data(),
                             4 * kW, k, kW, kH, kFilterBilinear);
    });
    set("p010_to_rgba1010102_linear", [k](Frame &f) {
      P010ToAR30MatrixFilter(f.p010_y.data(), kW, f.p010_uv.data(), kW, f.out.data(), 4 * kW, k, kW,
                             kH, kFilterBilinear);
    });
    set("i010_to_bgra8888", [k](Frame &f) {
      I010ToARGBMatrix(f.y10.data(), kW, f.u10.data(), kCw, f.v10.data(), kCw, f.out.data(), 4 * kW,
                       k, kW, kH);
    });
    set("p010_to_bgra8888", [k](Frame &f) {
      P010ToARGBMatrix(f.p010_y.data(), kW, f.p010_uv.data(), kW, f.out.data(), 4 * kW, k, kW, kH);
    });
#endif
  }
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<Job> all = jobs();
  if (argc == 2 && !strcmp(argv[1], "--list")) {
    for (const Job &j : all) {
      printf("tavo\t%s\n", j.name.c_str());
      // An empty std::function tests false, so jobs without a peer, such as i420_to_rgba8888, list
      // only their tavo side.
      if (j.libyuv) printf("libyuv\t%s\n", j.name.c_str());
    }
    return 0;
  }
  if (argc != 4) {
    fprintf(stderr, "usage: %s tavo|libyuv JOB N | --list\njobs:", argv[0]);
    for (const Job &j : all) fprintf(stderr, " %s", j.name.c_str());
    fprintf(stderr, "\n");
    return 2;
  }
  const std::string side = argv[1], name = argv[2];
  const int n = atoi(argv[3]);
  for (const Job &j : all) {
    if (j.name != name) continue;
    const std::function<void(Frame &)> &fn = side == "libyuv" ? j.libyuv : j.tavo;
    // The job exists but has no function for this side; exit status 1 tells this apart from the 2
    // of bad usage or an unknown job.
    if (!fn) {
      fprintf(stderr, "%s: no %s version\n", name.c_str(), side.c_str());
      return 1;
    }
    Frame f;
    // Opens the counted region; the call after the loop, with a last argument of 0, closes it.
    // Only the N passes lie between them.
    prctl(0x54415630, 1, 1);
    for (int i = 0; i < n; i++) fn(f);
    prctl(0x54415630, 1, 0);
    // Uses the result by printing the sum of two output bytes, one near each end: for N = 10,
    // those at 10 and 3686389. For 2-byte and 3-byte pixels the far one lies past the picture and
    // keeps its initial zero.
    printf("%d\n", f.out[n % 1000] + f.out[4 * kW * kH - 1 - n % 1000]);
    return 0;
  }
  fprintf(stderr, "unknown job %s\n", name.c_str());
  return 2;
}
