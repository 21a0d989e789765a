#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each libFuzzer program of the fuzz preset for a while, starting from
# the committed seeds and the inputs earlier runs found (kept in the build
# folder, never in the repository).
#
#   run.sh [SECONDS_EACH] [BUILD_DIR]     (defaults: 60, build/fuzz)
#
# A broken invariant or a sanitizer report stops the run: the input that did
# it is saved as BUILD_DIR/findings/<target>-crash-…, and the script fails.
# To keep it as a regression case, copy it into corpus/<profile|wave>/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${2:-$here/../../build/fuzz}
findings=$build/findings
mkdir -p "$findings"

run() { # target corpus-name dictionary
  local target=$1 corpus=$2 dict=$3
  local program=$build/bin/$target work=$build/corpus/$corpus
  [[ -x $program ]] || { echo "no $program: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }
  mkdir -p "$work"
  echo "== $target for ${seconds} s (corpus $work, seeds $here/corpus/$corpus)"
  # -fork=0: one process; -timeout: an input that takes 10 s is a finding;
  # -rss_limit_mb: so is memory growth past 2 GB.
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    nice -n 10 "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$here/$dict" -artifact_prefix="$findings/$target-" -print_final_stats=1 \
    "$work" "$here/corpus/$corpus" 2>"$build/$target.log" || {
    tail -n 60 "$build/$target.log" >&2
    echo "FAILED: $target found a fault; the input is in $findings" >&2
    exit 1
  }
  grep -E "^(Done|stat::(average_exec_per_sec|new_units_added|peak_rss_mb))" \
    "$build/$target.log" || true
}

run fuzz_profile_file profile profile.dict
run fuzz_wave_image wave wave.dict
echo "fuzzing done: no faults in ${seconds} s each"
