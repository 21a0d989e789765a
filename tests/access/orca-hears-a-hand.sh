#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind player hears: a hand played from the keyboard with the Orca
# screen reader listening, and every step checked against what Orca says.
#
#   orca-hears-a-hand.sh PROGRAM TABLE_DEMO SETTINGS_FOLDER WORK_FOLDER
#
# Starts, privately and in a PID namespace of its own (Orca will not start
# while another process named orca runs for the same user): an X server, a
# session bus, the accessibility bus with the screen reader flagged on,
# speech-dispatcher with a silent audio output, and Orca 43 with its debug
# log written line by line. Then it plays, pressing keys with xdotool; after
# each key it waits, up to a deadline, for the words that key must make Orca
# say, reading only the SPEECH OUTPUT lines Orca logged after the key. A step
# Orca stays silent on fails the test, and the log shows what it said instead.
# No step waits a fixed time: each waits for what it needs (a server that
# answers, a window that shows, a key Orca has seen, words Orca has said), up
# to deadlines far beyond what an idle machine takes, so a busy machine only
# makes the test slower.
#
# First the game as built (PROGRAM, its settings in SETTINGS_FOLDER, made
# when missing): Play on the splash, a hand of random cards (five card names
# after DEAL; the cards, the result and the credits after DRAW), the window
# menu (Alt+Space), the payoffs page, which says its pay table as it opens,
# and the help at that page's topic (F1). Then the table by itself (TABLE_DEMO,
# which deals the cards it is given) for a hand whose every word is known:
# bet 2, the jacks of spades and hearts dealt with three low cards, both
# jacks held by their keys, then from the cards themselves with Tab, the
# arrows and Space, the hint, and a draw that keeps the pair: "High pair.
# Payoff is 2.", "Credits: 2."
#
# The news of a draw (its cards, its result and the credits) comes as one
# notification when the game keeps pace, and as two when the game is held up
# between the last card and the result (a busy machine): in either case each
# must be heard.
#
# Debian packages: orca speech-dispatcher at-spi2-core python3-pyatspi xvfb
# xdotool x11-utils libglib2.0-bin dbus-daemon (scripts/deps.sh).
set -uo pipefail

if [[ -z ${KESTREL_ORCA_NAMESPACE:-} ]]; then
  export KESTREL_ORCA_NAMESPACE=1
  # Everything started below ends with this namespace.
  if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
    exec unshare --pid --fork --mount-proc --kill-child "$0" "$@"
  fi
  exec unshare --user --map-root-user --pid --fork --mount-proc --kill-child "$0" "$@"
fi

usage="orca-hears-a-hand.sh PROGRAM TABLE_DEMO SETTINGS_FOLDER WORK_FOLDER"
program=${1:?$usage}
demo=${2:?$usage}
settings_dir=${3:?$usage}
work=${4:?$usage}
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
log=$work/orca-debug.out
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/bus
unset DISPLAY WAYLAND_DISPLAY

started=$(date +%s.%N)
elapsed() { awk "BEGIN { printf \"%.1f\", $(date +%s.%N) - $1 }"; }
fail() {
  echo "FAIL: $*"
  for f in "$work"/*.log "$work"/orca.out; do
    [[ -s $f ]] && { echo "--- $f"; tail -n 20 "$f"; }
  done
  exit 1
}
# Calls "$@" every tenth of a second until it succeeds or $1 seconds pass.
# The deadlines below are generous: on a busy machine everything here (the
# servers, Orca, the game) can take many times as long as on an idle one.
wait_for() {
  local until=$(($(date +%s) + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    (($(date +%s) >= until)) && return 1
    sleep 0.1
  done
}

pids=()
stop_everything() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
}
trap stop_everything EXIT

for tool in Xvfb xdpyinfo xdotool dbus-daemon gdbus speech-dispatcher orca; do
  command -v "$tool" >/dev/null || fail "missing $tool (scripts/deps.sh installs it)"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || fail "missing at-spi-bus-launcher (at-spi2-core)"
[[ -x $program ]] || fail "no program at $program"
[[ -x $demo ]] || fail "no table at $demo"
mkdir -p "$settings_dir" || fail "no settings folder $settings_dir"

# ---- the private desktop ------------------------------------------------------------

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" \
  </dev/null >"$work/x.log" 2>&1 &
pids+=($!)
wait_for 60 test -s "$work/displayfd" || fail "the X server did not come up"
export DISPLAY=":$(head -n 1 "$work/displayfd")"
wait_for 60 xdpyinfo || fail "the X server does not answer"
# The pointer rests in a corner, away from every window and menu: a menu
# that opens under it would follow the pointer rather than the keys.
xdotool mousemove 0 0 || fail "could not move the pointer"

dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
  </dev/null >"$work/bus.log" 2>&1 &
pids+=($!)
wait_for 60 test -S "$work/runtime/bus" || fail "the session bus did not come up"

/usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$work/atspi.log" 2>&1 &
pids+=($!)
a11y=(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method)
wait_for 60 "${a11y[@]}" org.a11y.Bus.GetAddress || fail "the accessibility bus did not come up"
for flag in IsEnabled ScreenReaderEnabled; do
  "${a11y[@]}" org.freedesktop.DBus.Properties.Set org.a11y.Status "$flag" '<true>' >/dev/null ||
    fail "could not switch on $flag"
done

# speech-dispatcher with its own configuration; it ends when it cannot open
# an audio output, so libao gets its silent driver.
cp -r /etc/speech-dispatcher "$work/speechd"
echo 'AudioOutputMethod "libao"' >>"$work/speechd/speechd.conf"
echo 'default_driver=null' >"$HOME/.libao"
speech-dispatcher -s -t 0 -C "$work/speechd" -L "$work" </dev/null >"$work/speechd.log" 2>&1 &
pids+=($!)
wait_for 60 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  fail "speech-dispatcher did not come up"

# Orca never flushes its debug file: it is opened line-buffered here.
/usr/bin/python3 -c 'import builtins, runpy, sys
path = sys.argv[1][len("--debug-file="):]
plain = builtins.open
def opened(f, mode="r", *a, **k):
    return plain(f, mode, *a, **dict(k, buffering=1)) if f == path else plain(f, mode, *a, **k)
builtins.open = opened
sys.argv[0] = "/usr/bin/orca"
runpy.run_path(sys.argv[0], run_name="__main__")' \
  --debug-file="$log" -u "$work/orca-prefs" -d braille -d key-echo \
  </dev/null >"$work/orca.out" 2>&1 &
orca=$!
pids+=($orca)
orca_up() { grep -q "ORCA: Starting registry" "$log" 2>/dev/null || ! kill -0 $orca; }
wait_for 120 orca_up
grep -q "ORCA: Starting registry" "$log" 2>/dev/null || fail "Orca did not start"
echo "desktop and Orca ready after $(elapsed "$started") s"

# ---- hearing it ------------------------------------------------------------------

spoken_after() { tail -c +$(($1 + 1)) "$log" | grep -o "SPEECH OUTPUT: '[^']*'" | cut -c17- | tr -d "'"; }
# heard FROM PATTERN...: every pattern (an extended regular expression) is in
# what Orca said after byte FROM of its log.
heard_all() {
  local from=$1 said pattern
  shift
  said=$(spoken_after "$from")
  for pattern in "$@"; do
    grep -qE -- "$pattern" <<<"$said" || return 1
  done
}
# after FROM STEP PATTERN...: every pattern heard within 60 seconds.
after() {
  local from=$1 step=$2 t0
  shift 2
  t0=$(date +%s.%N)
  if wait_for 60 heard_all "$from" "$@"; then
    echo "ok   $step: heard $(printf "'%s' " "$@")($(elapsed "$t0") s)"
  else
    echo "FAIL $step: expected $(printf "'%s' " "$@")"
    echo "     Orca said:"
    spoken_after "$from" | sed 's/^/       /'
    exit 1
  fi
}
# Whether Orca has handled a key event of TYPE (PRESSED or RELEASED) for the
# key NAME (as Orca names it; any key when empty) after byte FROM of its log.
orca_saw() {
  local type=$1 name=$2 from=$3
  tail -c +$((from + 1)) "$log" |
    grep -qF "^^^^^ PROCESS ATSPI_KEY_${type}_EVENT: '${name}"
}
# Presses KEY, a key or a chord ("ctrl+Up", "alt+space") as xdotool names
# them. A program that speaks to a screen reader hands each key to it and
# waits for its answer before taking the key itself, but a shortcut (Alt+Space
# opens the window menu) is taken at once: sent at xdotool's pace, the Space
# of Alt+Space would be taken while the Alt before it still waits for a busy
# screen reader. So each key of a chord goes down once Orca has seen the one
# before it, as a person's fingers do, and the chord ends once Orca has seen
# every key go up.
send_key() {
  local -a mods=()
  local key=$1 from mod name
  local -A sym=([alt]=Alt_L [ctrl]=Control_L [shift]=Shift_L [super]=Super_L)
  while [[ $key == *+* ]]; do
    mod=${key%%+*}
    key=${key#*+}
    name=${sym[${mod,,}]:-$mod}
    from=$(stat -c %s "$log")
    xdotool keydown "$name"
    wait_for 60 orca_saw PRESSED "$name" "$from" || fail "Orca never saw $name go down"
    mods+=("$name")
  done
  from=$(stat -c %s "$log")
  xdotool key "$key"
  ((${#mods[@]} > 0)) || return 0
  wait_for 60 orca_saw RELEASED "" "$from" || fail "Orca never saw $key go up"
  for name in "${mods[@]}"; do
    from=$(stat -c %s "$log")
    xdotool keyup "$name"
    wait_for 60 orca_saw RELEASED "$name" "$from" || fail "Orca never saw $name go up"
  done
}
# press KEY PATTERN...: presses the key, then expects the patterns.
press() {
  local key=$1 from
  shift
  from=$(stat -c %s "$log")
  send_key "$key"
  after "$from" "$key" "$@"
}
# The window named exactly NAME, given the focus (there is no window
# manager to give it).
focus_window() {
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1)
  [[ -n $window ]] || fail "no window '$1' showed"
  xdotool windowfocus --sync "$window" || fail "could not focus '$1'"
}

card='(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of (spades|diamonds|clubs|hearts)'
five_cards="notification $card, $card, $card, $card, $card"
result='(You lose|(High pair|Two pair|Three of a kind|Straight|Flush|Full house|Four of a kind|Straight flush|Royal flush)\. Payoff is [0-9]+)\.'

# No sound server: the game plays nothing and starts none.
echo 'autospawn = no' >"$work/pulse-client.conf"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PULSE_SERVER="unix:$work/no-sound" PULSE_CLIENTCONFIG="$work/pulse-client.conf"

# ---- the game as built -------------------------------------------------------------

rm -f "$settings_dir/Kestrel.ini"
"$program" </dev/null >"$work/game.log" 2>&1 &
game=$!
pids+=($game)
focus_window Kestrel
# Play and Exit come after the artwork; keys before then wait for them.
from=$(stat -c %s "$log")
xdotool key Tab
after "$from" "the splash: Tab" "Play push button"
press space "notification Loading the table"
focus_window Brindle
after "$from" "the table opens" "Deal push button"
press space "$five_cards\."
press h "notification Best hold: "
press Return "$five_cards\\." "$result" "Credits: -?[0-9]+\\."
# The window menu, its first item that can be chosen highlighted.
press alt+space "Move"
press Down "Minimize"
press Escape "Deal push button"
# From DEAL: the five cards, the two bet buttons, Options, Statistics.
for _ in 1 2 3 4 5 6 7 8 9; do xdotool key Tab; done
press Tab "Payoffs push button"
press space "Brindle - Payoffs dialog" \
  "notification Pay table\. High pair 1 to 1, Two pair 2 to 1, .*Royal flush 100 to 1\."
press F1 "Kestrel Help - The pay table"
focus_window "Brindle - Payoffs"
# Escape closes the page; the table, given the focus again, has it on Payoffs.
from=$(stat -c %s "$log")
xdotool key Escape
focus_window Brindle
after "$from" "Escape, back at the table" "Payoffs push button"
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
# The X server lets go of the game's windows once it has seen the game go:
# the table's window must be gone before another one of that name is looked
# for.
no_window() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for 60 no_window Brindle || fail "the game's table stayed on the screen"

# ---- a hand whose every word is known ----------------------------------------------

# Card indexes are suit * 13 + rank - 1 (spades, diamonds, clubs, hearts):
# the jack of spades, jack of hearts, four of clubs, seven of diamonds and
# nine of spades, then the two of clubs, five of diamonds, king of spades.
"$demo" --cards 10,49,29,19,8,27,17,12 --settings "$work/Kestrel.ini" \
  </dev/null >"$work/table.log" 2>&1 &
pids+=($!)
from=$(stat -c %s "$log")
focus_window Brindle
after "$from" "the table opens" "Deal push button"
press ctrl+Up "notification Bet: 2 coins\."
press space "notification Jack of spades, Jack of hearts, Four of clubs, Seven of diamonds, Nine of spades\."
press 1 "notification Jack of spades held\."
press 2 "notification Jack of hearts held\."
# The cards take the focus: Tab from DRAW, the arrows between them, Space holds.
press Tab "Jack of spades push button" "Card 1, key 1, held"
press Right "Jack of hearts push button" "Card 2, key 2, held"
press space "notification Jack of hearts not held\."
press space "notification Jack of hearts held\."
press shift+Tab "Jack of spades push button"
press shift+Tab "Draw push button"
press h "notification Best hold: 1 2\. Expected return: 2\.5264 coins per coin bet\."
press space "Deal push button" \
  "notification Jack of spades, Jack of hearts, Two of clubs, Five of diamonds, King of spades\." \
  "High pair\. Payoff is 2\." "Credits: 2\."

echo "every step heard; $(elapsed "$started") s in all"
