#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Stops the private X server that xvfb-start.sh started in $1.
set -u
dir=$1
pid=$(cat "$dir/pid" 2>/dev/null || true)
if [ -n "$pid" ]; then
  kill "$pid" 2>/dev/null
  tries=0
  while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
fi
rm -rf "$dir"
exit 0
