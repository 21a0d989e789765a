#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private PulseAudio server with one null sink named "nul" as the
# default output, its socket in the folder given as $1 (made private, mode
# 700). The sound tests point PULSE_SERVER and XDG_RUNTIME_DIR at it.
set -eu
dir=$1
if [ -f "$dir/pulse/pid" ]; then
  XDG_RUNTIME_DIR=$dir pulseaudio -k 2>/dev/null || true
fi
rm -rf "$dir"
mkdir -p "$dir"
chmod 700 "$dir"
export XDG_RUNTIME_DIR="$dir" HOME="$dir" XDG_CONFIG_HOME="$dir/config"
unset PULSE_SERVER
pulseaudio -D --exit-idle-time=-1 -n --use-pid-file=yes --log-target="file:$dir/server.log" \
  --load="module-null-sink sink_name=nul" \
  --load="module-native-protocol-unix auth-anonymous=1"
# A minute for the server to answer: far longer than it takes on an idle
# machine, so that a busy one only makes the start slower.
until=$(($(date +%s) + 60))
until pactl info >/dev/null 2>&1; do
  if [ "$(date +%s)" -ge "$until" ]; then
    echo "the sound server did not come up" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
  fi
  sleep 0.1
done
pactl set-default-sink nul
echo "sound server running in $dir"
