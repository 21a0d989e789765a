#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test through
# CTest. The tests that need a display or a sound server start their own
# (Xvfb, a PulseAudio null sink); nothing has to be running beforehand.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci
