#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Ends what a11y-start.sh started in $1: the accessibility bus launcher and
# the processes it started (its bus, the registry), the session bus and the
# X server, each by its process id.
set -u
dir=$1

# The given process and those it started, children first.
tree() {
  for child in $(pgrep -P "$1" 2>/dev/null); do
    tree "$child"
  done
  echo "$1"
}

# Whether a process still runs (one that ended but was never reaped by its
# parent no longer does).
running() {
  case $(ps -o stat= -p "$1" 2>/dev/null) in
    "" | Z*) return 1 ;;
    *) return 0 ;;
  esac
}

stop() {
  pid=$(cat "$dir/$1" 2>/dev/null || true)
  [ -n "$pid" ] || return 0
  pids=$(tree "$pid")
  kill $pids 2>/dev/null
  tries=0
  for p in $pids; do
    while running "$p" && [ "$tries" -lt 50 ]; do
      tries=$((tries + 1))
      sleep 0.1
    done
    running "$p" && kill -9 "$p" 2>/dev/null
  done
  return 0
}

stop launcher.pid
stop bus.pid
stop x.pid
rm -rf "$dir"
exit 0
