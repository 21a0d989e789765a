#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Kestrel needs to build, test and run, skipping
# those already present. Run as root on Debian 12.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  # The game under a Wayland compositor: weston and Qt's Wayland plugin.
  weston qt6-wayland
  pulseaudio pulseaudio-utils sox
  dbus-daemon dbus-bin at-spi2-core python3 python3-pyatspi procps
  # What a blind player hears: the Orca screen reader, the speech service it
  # talks to and gdbus, which switches the screen reader on for a test.
  orca speech-dispatcher libglib2.0-bin
  fonts-dejavu-core fonts-urw-base35
  # The end-to-end test reads screenshots (import, convert).
  imagemagick
  # Fuzzing: clang with libFuzzer and the sanitizer runtimes, and the
  # symbolizer for readable reports.
  clang libclang-rt-14-dev llvm
  # The layout of the sources is checked against .clang-format.
  clang-format
  # The Debian package: dpkg-shlibdeps (CPack), the checks of its metainfo
  # and desktop entry, and Debian's checker of packages.
  dpkg-dev file appstream desktop-file-utils lintian
  # The whole-program benchmark watches the X server (DAMAGE, XTEST).
  libx11-dev libxdamage-dev libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
