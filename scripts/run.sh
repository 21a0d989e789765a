#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Kestrel for release, installs it (program,
# sounds and help in /usr/local/lib/kestrel, the settings folder
# /var/games/Corvale, a desktop entry and icons) and starts the game on the
# current display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset release
cmake --build --preset release
cmake --install build/release
exec /usr/local/bin/kestrel
