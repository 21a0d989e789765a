#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, configures, builds and runs every test through
# CTest. The tests that need a display or a sound server start their own
# (Xvfb, a PulseAudio null sink); nothing has to be running beforehand.
#
# Then the build of scripts/run.sh (the release preset), built and not
# installed: it compiles at -O3, where the compiler warns of things it does
# not see at -O2, and its warnings are errors too.
#
# Then, in their quick forms: the unit and widget tests again under the
# sanitizers, each fuzzer for 60 seconds, and the Debian package built,
# installed, started and removed (as root).
#
#   bash scripts/test.sh [ci] [release] [asan] [fuzz] [package]    (default: all five)
set -euo pipefail
cd "$(dirname "$0")/.."

steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(ci release asan fuzz package)
started=$SECONDS
step_done() { echo "== $1 passed after $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"; }

bash scripts/deps.sh
for step in "${steps[@]}"; do
  echo "== $step"
  case $step in
  ci)
    # Every source laid out as .clang-format says, and naming its licence.
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
    bash scripts/spdx-headers.sh --check
    cmake --preset ci
    cmake --build --preset ci
    ctest --preset ci
    ;;
  release)
    cmake --preset release
    cmake --build --preset release
    ;;
  asan) bash scripts/sanitizers.sh ;;
  fuzz) bash scripts/fuzz.sh 60 ;;
  package) bash scripts/package.sh --check ;;
  *)
    echo "unknown step $step (ci, release, asan, fuzz, package)" >&2
    exit 2
    ;;
  esac
  step_done "$step"
done
