#!/usr/bin/env bash
# Fuzzes every target of a fuzz build for a bounded time and fails on any crash, leak,
# sanitizer report, failed check or time-out:
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]      (default build/fuzz, 30 s)
# 0 seconds runs each committed input once and reports the coverage they reach alone.
# New inputs go to a scratch corpus, so the seed corpora stay as committed; the input
# of a failure is kept in BUILD_DIR/fuzz/artifacts. Prints executions per second and
# the coverage reached (edges covered of the edges instrumented) per target.
set -euo pipefail
src=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$src/../build/fuzz}" && pwd)
secs=${2:-30}
list=$build/fuzz/fuzz_targets.txt
[ -f "$list" ] || { echo "no $list: configure and build the fuzz preset first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$build/fuzz/artifacts
mkdir -p "$artifacts"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
printf '%-12s %6s %10s %9s %14s %6s %7s\n' target result execs exec/s "edges covered" ft corpus
while read -r name; do
  [ -n "$name" ] || continue
  bin=$build/fuzz/tavo_fuzz_$name
  dirs=("$src/corpus/$name")
  [ -d "$src/regress/$name" ] && dirs+=("$src/regress/$name")
  mkdir -p "$work/$name"
  log=$work/$name.log
  result=ok
  # libFuzzer reads -max_total_time=0 as no limit.
  if [ "$secs" = 0 ]; then limit=-runs=0; else limit=-max_total_time=$secs; fi
  if ! "$bin" "$limit" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts/$name-" "$work/$name" "${dirs[@]}" >"$log" 2>&1; then
    result=FAIL
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  total=$(sed -n 's/.*Loaded [0-9]* modules *(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  printf '%-12s %6s %10s %9s %14s %6s %7s\n' "$name" "$result" "${execs:--}" "${rate:--}" \
    "${cov:--}/${total:--}" "${ft:--}" "${corp:--}"
  if [ "$result" = FAIL ]; then
    echo "---- $name: last lines of its log ----"
    tail -n 60 "$log"
    echo "---- input kept in $artifacts ----"
  fi
done <"$list"
exit $status
