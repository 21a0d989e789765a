#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a private X server (1024x768, 24 bits, no TCP) for the tests of the
# whole program. The server picks a free display number itself; it is
# written to $1/display once the server answers, and its process id to
# $1/pid for xvfb-stop.sh.
set -eu
dir=$1
if [ -f "$dir/pid" ]; then
  kill "$(cat "$dir/pid")" 2>/dev/null || true
fi
rm -rf "$dir"
mkdir -p "$dir"

# Every descriptor of the server goes to files, so CTest does not wait for it.
# -noreset: the server stays up between two copies of the game instead of
# starting over (and refusing connections meanwhile) when its last client
# leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$dir/displayfd" </dev/null >"$dir/server.log" 2>&1 &
echo $! >"$dir/pid"

# A minute for the server to answer: far longer than it takes on an idle
# machine, so that a busy one only makes the start slower.
until=$(($(date +%s) + 60))
display=""
while :; do
  display=$(head -n 1 "$dir/displayfd" 2>/dev/null || true)
  if [ -n "$display" ] && xdpyinfo -display ":$display" >/dev/null 2>&1; then
    break
  fi
  if [ "$(date +%s)" -ge "$until" ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    echo "the X server did not come up" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
  fi
  sleep 0.05
done
echo ":$display" >"$dir/display"
echo "X server running on :$display"
