#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end test of the game as installed: installs a build into a
# private prefix (cmake --install), checks what the install put where, then
# plays the installed command (play.sh full).
#
#   installed-game.sh BUILD_DIR SETTINGS_FOLDER WORK_FOLDER
#
# SETTINGS_FOLDER is the Corvale folder of the build's KESTREL_COMMON_APPDATA,
# which the install step creates.
set -euo pipefail
build=${1:?usage: installed-game.sh BUILD_DIR SETTINGS_FOLDER WORK_FOLDER}
settings_dir=${2:?settings folder}
work=${3:?work folder}
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAILED: $*" >&2; exit 1; }

# The test empties the settings folder: never one outside the build tree.
[[ $settings_dir == "$build"/* ]] || fail "the settings folder $settings_dir is outside the build tree"

prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
# Every settings file of an earlier run goes; the install makes the folder.
rm -rf "$settings_dir"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }

# The layout: the program with its sounds and help in lib/kestrel, a link
# in bin, the analyzer, the desktop entry, the icons, the settings folder
# writable for every user and not sticky.
[[ -L $prefix/bin/kestrel && $(readlink "$prefix/bin/kestrel") == ../lib/kestrel/kestrel ]] ||
  fail "bin/kestrel is not the link to ../lib/kestrel/kestrel"
[[ -x $prefix/lib/kestrel/kestrel ]] || fail "no lib/kestrel/kestrel"
for f in S000002.SNF S000003.SNF S000006.SNF S000007.SNF S000008.SNF S000009.SNF Kestrel.hlp; do
  [[ -s $prefix/lib/kestrel/$f ]] || fail "no lib/kestrel/$f"
done
[[ -x $prefix/bin/kestrel-analyze ]] || fail "no bin/kestrel-analyze"
[[ -s $prefix/share/applications/kestrel.desktop ]] || fail "no desktop entry"
for size in 16 32 48 64 128 256; do
  [[ -s $prefix/share/icons/hicolor/${size}x$size/apps/kestrel.png ]] || fail "no ${size}px icon"
done
[[ -d $settings_dir && $(stat -c %a "$settings_dir") == 777 ]] ||
  fail "the settings folder $settings_dir is not there with mode 0777"
echo "installed layout as expected in $prefix"

exec bash "$here/play.sh" full "$prefix/bin/kestrel" "$settings_dir" "$work/play"
