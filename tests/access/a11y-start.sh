#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts what a screen reader finds on a desktop, privately, for the
# accessibility tests: an X server (1024x768, no TCP), a session message bus,
# and the accessibility bus with its registry (at-spi-bus-launcher). Written
# to the folder given as $1 once everything answers:
#   display   the X display (":N")
#   bus       the session bus address
#   runtime/  the private runtime folder (XDG_RUNTIME_DIR, mode 700)
# and the process ids a11y-stop.sh ends: x.pid, bus.pid, launcher.pid.
set -eu
dir=$1
if [ -d "$dir" ]; then
  "$(dirname "$0")/a11y-stop.sh" "$dir" || true
fi
rm -rf "$dir"
mkdir -p "$dir/runtime"
chmod 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime"

# Every server gets a minute to answer: far longer than it takes on an idle
# machine, so that a busy one only makes the start slower.
deadline() { echo $(($(date +%s) + 60)); }
fail() {
  echo "$1" >&2
  for log in "$dir"/*.log; do
    [ -f "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Every descriptor of a server goes to files, so CTest does not wait for it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$dir/displayfd" </dev/null >"$dir/x.log" 2>&1 &
echo $! >"$dir/x.pid"
until=$(deadline)
until [ -n "$(head -n 1 "$dir/displayfd" 2>/dev/null)" ] &&
  xdpyinfo -display ":$(head -n 1 "$dir/displayfd")" >/dev/null 2>&1; do
  [ "$(date +%s)" -lt "$until" ] && kill -0 "$(cat "$dir/x.pid")" 2>/dev/null || fail "the X server did not come up"
  sleep 0.05
done
display=":$(head -n 1 "$dir/displayfd")"
export DISPLAY="$display"

# The session bus, on a socket in the private folder.
bus="unix:path=$dir/runtime/bus"
dbus-daemon --session --nofork --nopidfile --address="$bus" </dev/null >"$dir/bus.log" 2>&1 &
echo $! >"$dir/bus.pid"
export DBUS_SESSION_BUS_ADDRESS="$bus"
until=$(deadline)
until dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
  org.freedesktop.DBus.GetId >/dev/null 2>&1; do
  [ "$(date +%s)" -lt "$until" ] && kill -0 "$(cat "$dir/bus.pid")" 2>/dev/null || fail "the session bus did not come up"
  sleep 0.05
done

# The accessibility bus: the launcher owns org.a11y.Bus on the session bus
# and starts the bus the applications and the screen reader talk on.
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "no $launcher (Debian package at-spi2-core)"
"$launcher" --launch-immediately </dev/null >"$dir/launcher.log" 2>&1 &
until=$(deadline)
until dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
  org.a11y.Bus.GetAddress 2>/dev/null | grep -q 'string "unix:'; do
  [ "$(date +%s)" -lt "$until" ] || fail "the accessibility bus did not come up"
  sleep 0.05
done
# The launcher may carry on in a process of its own: the one to stop is the
# owner of its bus name.
dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus |
  awk '/uint32/ { print $2 }' >"$dir/launcher.pid"
[ -s "$dir/launcher.pid" ] || fail "no process owns the accessibility bus"

echo "$display" >"$dir/display"
echo "$bus" >"$dir/bus"
echo "accessibility session on $display, bus $bus"
