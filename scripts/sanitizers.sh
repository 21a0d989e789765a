#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer (the
# asan preset: leaks checked, the first report ends the test, no undefined
# behaviour recovered from) and runs them through CTest, all but the checks of
# each picture on its own. Leaks inside Qt and
# the system libraries are suppressed in tests/sanitizers/lsan.supp, each
# with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset asan
cmake --build --preset asan
# The checks of each picture on its own (label "pictures", about half of all
# tests) only compare pixels; they run in the ci preset.
ctest --preset asan --label-exclude pictures
