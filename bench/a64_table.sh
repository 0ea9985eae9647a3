#!/bin/bash
# AArch64 instructions and estimated core cycles of one call of each kernel that has a
# peer or matters, ours beside the peer's, from the instruction-count drivers:
#   bench/a64_table.sh [--no-build] [--build DIR] [--only REGEX] [-j N] [--tools DIR]
#                      [--cover C]
# builds the aarch64 preset (unless --no-build; DIR defaults to build/aarch64), then
# for every job runs the driver under a64-cycles with two repetition counts N0 < N1
# and prints (run(N1) - run(N0)) / (N1 - N0): the cost of one call, the driver's
# start-up and set-up removed. Cycles are llvm-mca's Cortex-A55, Cortex-A57 and
# apple-m1 models (see a64-cycles --help for what they leave out). A driver counts
# the region it marks with prctl(0x54415630, id, 1/0); one that marks none is counted
# from its first to its last instruction through a preloaded library that marks the
# whole run, which the difference of the two runs reduces to the calls alone.
# The ratio columns of a row of ours are ours / the peer's of the same job (below 1:
# ours is cheaper). --only keeps the jobs whose "family job" matches REGEX.
# a64-cycles prices the blocks that make up the first C (--cover, 0.999 here) of a
# region's instructions and scales the sum to the rest: a driver measured whole spends
# most of its instructions setting up, and a smaller C can leave a kernel's own short
# blocks out (the tool's 0.995 misses a quarter of some conversion loops).
# The instruction counts are exact; the cycles also depend on where the code lies:
# qemu ends a block at every 4 KiB page boundary, and a loop that straddles one is
# priced as two blocks, each as if it ran back to back. A change anywhere in the
# program can move a kernel's loop across a boundary and its estimate by a few percent
# (more for a short loop) with no change of its code: compare the instructions first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/aarch64
tools=${A64_TOOLS:-/work/shared/tools}
do_build=1 only="" par=6 cover=0.999
while [[ $# -gt 0 ]]; do
  case $1 in
    --no-build) do_build=0 ;;
    --build) build=$(cd "$2" && pwd); shift ;;
    --only) only=$2; shift ;;
    -j) par=$2; shift ;;
    --tools) tools=$2; shift ;;
    --cover) cover=$2; shift ;;
    *) echo "usage: $0 [--no-build] [--build DIR] [--only REGEX] [-j N] [--tools DIR] [--cover C]" >&2; exit 2 ;;
  esac
  shift
done
if ((do_build)); then
  (cd "$root" && cmake --preset aarch64 >/dev/null && cmake --build --preset aarch64 -j "$par" \
    --target tavo_icount_mem tavo_icount_md5 tavo_icount_expand tavo_icount_csc \
    tavo_icount_resize tavo_icount_metric tavo_icount_bsr tavo_icount_rbuf \
    tavo_icount_keyframe tavo_icount_video_to_rgb tavo_icount_video_to_yuv >/dev/null)
fi
b=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The whole-run region for drivers that mark none.
cat >"$work/mark.c" <<'EOF'
#include <sys/prctl.h>
__attribute__((constructor)) static void begin(void) { prctl(0x54415630, 1, 1); }
__attribute__((destructor)) static void end(void) { prctl(0x54415630, 1, 0); }
EOF
aarch64-linux-gnu-gcc -O2 -shared -fPIC -o "$work/mark.so" "$work/mark.c"

# One job a line: family | job | side | N0 | N1 | driver and its arguments, N left out.
# A side that starts with "tavo" is ours; any other is the peer of the rows of ours of the
# same job. An argument that holds a space (the metric kernels of any size) is written
# with '~' for it.
jobs() {
  local px=921600  # 1280x720 bytes: the picture copies move 900 rows of 1024 bytes
  cat <<EOF
mem|fill $px B|memset|5|25|$b/base/tavo_icount_mem memset $px
mem|fill $px B|tavo mset_x128|5|25|$b/base/tavo_icount_mem mset_x128 $px
mem|fill $px B|tavo mset_x64|5|25|$b/base/tavo_icount_mem mset_x64 $px
mem|fill $px B|tavo mset_x64a|5|25|$b/base/tavo_icount_mem mset_x64a $px
mem|fill $px B|tavo mset_x32|5|25|$b/base/tavo_icount_mem mset_x32 $px
mem|fill $px B|tavo mset_x32ax4|5|25|$b/base/tavo_icount_mem mset_x32ax4 $px
mem|fill $px B|tavo mclr_x64|5|25|$b/base/tavo_icount_mem mclr_x64 $px
mem|fill $px B|tavo mset16|5|25|$b/base/tavo_icount_mem mset16 $px
mem|copy $px B contiguous|memcpy|5|25|$b/base/tavo_icount_mem memcpy $px
mem|copy $px B contiguous|tavo mcpy_pic|5|25|$b/base/tavo_icount_mem mcpy_pic $px
mem|copy $px B contiguous|tavo mcpy_pic_16|5|25|$b/base/tavo_icount_mem mcpy_pic_16 $px
mem|copy 899 rows of 1024 B, strides 1025|memcpy per row|5|25|$b/base/tavo_icount_mem memcpy_rows $px
mem|copy 899 rows of 1024 B, strides 1025|tavo mcpy_pic|5|25|$b/base/tavo_icount_mem mcpy_pic_rows $px
md5|md5 1 MiB|openssl|1|3|$b/buffer/tavo_icount_md5 openssl
md5|md5 1 MiB|tavo|1|3|$b/buffer/tavo_icount_md5 tavo
expand|expand 1080p 4:2:0|ref|1|3|$b/buffer/tavo_icount_expand ref
expand|expand 1080p 4:2:0|tavo|1|3|$b/buffer/tavo_icount_expand tavo
expand|expand 1080p p010|ref|1|3|$b/buffer/tavo_icount_expand ref p010
expand|expand 1080p p010|tavo|1|3|$b/buffer/tavo_icount_expand tavo p010
EOF
  local line side job
  while IFS=$'\t' read -r side job; do
    if [[ $side == tavo ]]; then
      echo "csc|$job|tavo|1|3|$b/csc/tavo_icount_csc tavo $job"
      [[ -n ${peer_csc[$job]:-} ]] && echo "csc|$job|libyuv|1|3|$b/csc/tavo_icount_csc libyuv $job"
    fi
  done < <(csc_list)
  while IFS=$'\t' read -r job side; do
    [[ $side == tavo ]] || continue
    echo "resize|$job|tavo|1|3|$b/resize/tavo_icount_resize $job tavo"
    [[ -n ${peer_rsz[$job]:-} ]] && echo "resize|$job|libyuv|1|3|$b/resize/tavo_icount_resize $job libyuv"
  done < <(emu "$b/resize/tavo_icount_resize" --list)
  for k in sad8x8 sad16x16 sad32x32 sad64x64 sad16x16_16 sad~16x16 satd4x4 satd8x8 satd~16x16 \
           satd8x8_16 ssd~16x16 ssd_16~16x16 diff16x16 call4 call6 call6u; do
    echo "metric|${k//\~/ }|tavo|1000|3000|$b/metric/tavo_icount_metric $k"
  done
  for k in read_ue read_se read read1 peek call_only; do
    echo "bitstream|$k u8 (per code)|tavo|4096|12288|$b/bitstream/tavo_icount_bsr $k u8"
  done
  echo "rbuf|put+get 1500 B|memcpy|64|192|$b/container/tavo_icount_rbuf memcpy 1500"
  echo "rbuf|put+get 1500 B|tavo|64|192|$b/container/tavo_icount_rbuf rbuf 1500"
  # The video conversions of 1280x720 frames, nearest chroma, limited BT.709 (libyuv's
  # encoder has BT.601 alone: its jobs are limited BT.601).
  for k in i420_to_bgra8888 nv12_to_bgra8888 nv21_to_bgra8888 i420_to_rgb565 \
           i010_to_rgba1010102 p010_to_rgba1010102; do
    for side in tavo libyuv; do
      echo "video|${k}_bt709|$side|1|3|$b/video/tavo_icount_video_to_rgb $side ${k}_bt709"
    done
  done
  for k in bgra8888_to_i420 bgra8888_to_nv12 rgb565_to_i420; do
    for side in tavo libyuv; do
      echo "video|${k}_bt601|$side|1|3|$b/video/tavo_icount_video_to_yuv $side $k"
    done
  done
  while IFS=$'\t' read -r clip mt; do
    echo "keyframe|$clip (one pass)|tavo|2|6|$b/util/tavo_icount_keyframe $clip $mt"
  done < <(emu "$b/util/tavo_icount_keyframe" --list)
}
emu() { QEMU_LD_PREFIX=/usr/aarch64-linux-gnu qemu-aarch64 "$@"; }
declare -A peer_csc peer_rsz
csc_list() { emu "$b/csc/tavo_icount_csc" --list; }
while IFS=$'\t' read -r side job; do [[ $side == libyuv ]] && peer_csc[$job]=1; done < <(csc_list)
while IFS=$'\t' read -r job side; do [[ $side == libyuv ]] && peer_rsz[$job]=1; done \
  < <(emu "$b/resize/tavo_icount_resize" --list)
[[ -x $b/buffer/tavo_icount_md5 ]] && ! emu "$b/buffer/tavo_icount_md5" --list | grep -qx openssl &&
  echo "note: tavo_icount_md5 was built without OpenSSL (apt-get install libssl-dev:arm64, reconfigure)" >&2

# One a64-cycles run: "instructions a55 a57 m1" summed over the regions ('-' if none).
cycles_of() {
  "$tools/a64-cycles" --cover "$cover" "$@" | awk 'NR > 1 { for (i = 2; i <= 5; i++) s[i] += $i; n++ }
    END { if (!n) print "-"; else printf "%.3f %.3f %.3f %.3f\n", s[2], s[3], s[4], s[5] }'
}
measure() {  # N0 N1 PROG ARGS... -> per call "instructions a55 a57 m1"
  local n0=$1 n1=$2; shift 2
  local args=("${@//\~/ }") r0 r1
  r0=$(cycles_of "${args[@]}" "$n0")
  if [[ $r0 == - ]]; then
    r0=$(QEMU_SET_ENV=LD_PRELOAD=$work/mark.so cycles_of "${args[@]}" "$n0")
    r1=$(QEMU_SET_ENV=LD_PRELOAD=$work/mark.so cycles_of "${args[@]}" "$n1")
  else
    r1=$(cycles_of "${args[@]}" "$n1")
  fi
  awk -v a="$r0" -v b="$r1" -v d=$((n1 - n0)) 'BEGIN { split(a, x); split(b, y)
    for (i = 1; i <= 4; i++) printf "%s%.1f", (i > 1 ? " " : ""), (y[i] - x[i]) / d; print "" }'
}
export -f measure cycles_of
export tools work cover

jobs | if [[ -n $only ]]; then awk -F'|' -v re="$only" '($1 " " $2) ~ re'; else cat; fi >"$work/jobs"
# The plugin is built on the first use: once, before the parallel runs.
"$tools/a64-cycles" "$b/metric/tavo_icount_metric" call4 1 >/dev/null
n=0
while IFS='|' read -r fam job side n0 n1 cmd; do
  n=$((n + 1))
  printf '%s\0' "measure $n0 $n1 $cmd >$work/r$n 2>$work/e$n"
done <"$work/jobs" | xargs -0 -P "$par" -n 1 bash -c || true

declare -A peer
n=0
while IFS='|' read -r fam job side n0 n1 cmd; do
  n=$((n + 1))
  if ! read -r i c1 c2 c3 <"$work/r$n" || [[ -z $c3 ]]; then
    echo "$fam $job $side failed: $cmd" >&2
    cat "$work/e$n" >&2
    echo "- - - -" >"$work/r$n"
  elif [[ $side != tavo* ]]; then
    peer[$fam|$job]="$i $c1 $c2 $c3"
  fi
done <"$work/jobs"
printf '| family | job | side | instructions | A55 cycles | A57 cycles | M1 cycles | ours/peer: instr | A55 | A57 | M1 |\n'
printf '|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n'
n=0
while IFS='|' read -r fam job side n0 n1 cmd; do
  n=$((n + 1))
  read -r i c1 c2 c3 <"$work/r$n"
  ratio=" |  |  | "
  if [[ $side == tavo* && -n ${peer[$fam|$job]:-} && $i != - ]]; then
    ratio=$(awk -v o="$i $c1 $c2 $c3" -v p="${peer[$fam|$job]}" 'BEGIN { split(o, x); split(p, y)
      for (k = 1; k <= 4; k++) printf "%s%.2f", (k > 1 ? " | " : ""), y[k] ? x[k] / y[k] : 0 }')
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$fam" "$job" "$side" "$i" "$c1" "$c2" "$c3" \
    "$ratio"
done <"$work/jobs"
