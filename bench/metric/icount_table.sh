#!/bin/bash
# AArch64 instructions per call of the metric kernels, counted exactly under qemu:
#   bench/metric/icount_table.sh build/aarch64/bench/metric/tavo_icount_metric
# (every AArch64 preset builds the driver: cmake --preset aarch64 &&
#  cmake --build --preset aarch64 --target tavo_icount_metric).
# "loop" is a64-icount's instructions per iteration of the driver; "call" subtracts
# the driver's loop and call overhead, measured with an empty function of the same
# signature, and keeps the kernel's own instructions (its return included).
set -euo pipefail
prog=$1
icount=${A64_ICOUNT:-/work/shared/tools/a64-icount}  # or wherever a64-icount lives
per_iter() { "$icount" --diff 1000 2000 "$prog" "$1" | awk '{print $4}'; }
base4=$(per_iter call4) base6=$(per_iter call6) base6u=$(per_iter call6u) based=$(per_iter call_diff)
printf '%-14s %8s %8s\n' kernel loop call
for k in sad4x4 sad8x8 sad16x16 sad32x32 sad64x64 satd4x4 satd8x8 "ssd 16x16" diff16x16 \
         sad16x16_16 "sad 16x16" satd4x4_16 satd8x8_16 "satd 16x16" "ssd_16 16x16" diff16x16_16; do
  case $k in
    ssd*) base=$base6u ;;
    "sad "* | "satd "*) base=$base6 ;;
    diff*) base=$based ;;
    *) base=$base4 ;;
  esac
  it=$(per_iter "$k")
  # The empty functions execute two instructions of their own (result and return).
  printf '%-14s %8.0f %8.0f\n' "$k" "$it" "$(awk -v a="$it" -v b="$base" 'BEGIN { print a - b + 2 }')"
done
