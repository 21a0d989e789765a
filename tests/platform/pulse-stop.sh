#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the private PulseAudio server that pulse-start.sh started in $1.
set -u
dir=$1
if [ -d "$dir" ]; then
  XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio -k 2>/dev/null
  pid=$(cat "$dir/pulse/pid" 2>/dev/null || true)
  tries=0
  while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$dir"
fi
exit 0
