#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-program figures of the game (see ProgramBench.cpp) on a private X
# server, with a PulseAudio null sink as the sound output as on a desktop
# with sound (NO_SOUND=1: without a sound server).
#
#   bench/program/run.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
#
# BUILD_DIR (default build/dev) must hold bin/kestrel and bin/bench_program:
#   cmake --preset dev && cmake --build --preset dev
# Run it on a machine that is otherwise quiet: the figures are wall-clock
# times and CPU use of a process that shares the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build/dev}")
runs=${2:-10}
idle=${3:-10}
export E2E_WORK=$build/bench-program
rm -rf "$E2E_WORK"
# shellcheck source=../../tests/e2e/lib.sh
source "$here/../../tests/e2e/lib.sh"
trap stop_everything EXIT

for f in kestrel bench_program; do
  [[ -x $build/bin/$f ]] || fail "no $build/bin/$f (build the dev preset)"
done
start_x
if [[ ${NO_SOUND:-0} == 1 ]]; then
  mkdir -p "$E2E_WORK/no-sound"
  printf 'autospawn = no\n' >"$E2E_WORK/no-sound/client.conf"
  export PULSE_SERVER=unix:$E2E_WORK/no-sound/native PULSE_CLIENTCONFIG=$E2E_WORK/no-sound/client.conf
else
  start_sound
fi
mkdir -p "$E2E_WORK/home" "$E2E_WORK/runtime"
chmod 700 "$E2E_WORK/runtime"
log "program $build/bin/kestrel, $runs runs, $idle s idle"
HOME=$E2E_WORK/home XDG_RUNTIME_DIR=$E2E_WORK/runtime QT_QPA_PLATFORM=xcb \
  "$build/bin/bench_program" "$build/bin/kestrel" "$runs" "$idle"
