#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer programs with clang (the fuzz preset) and runs each
# for a while: 60 seconds unless told otherwise.
#
#   bash scripts/fuzz.sh [SECONDS_EACH]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset fuzz
cmake --build --preset fuzz
bash tests/fuzz/run.sh "${1:-60}" build/fuzz
