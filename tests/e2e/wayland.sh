#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game under a Wayland compositor, played from outside as a player would:
# weston with its X11 backend on a private X server, so that xdotool's mouse
# and keys reach the game as genuine Wayland input, and the X server's
# screen is what weston shows. The game runs on Qt's wayland platform and
# logs its side of the Wayland conversation (WAYLAND_DEBUG).
#
#   wayland.sh PROGRAM SETTINGS_FOLDER WORK_FOLDER
#
# PROGRAM is the built game; SETTINGS_FOLDER the Corvale folder it keeps
# Kestrel.ini in (made here, and emptied again at the end); WORK_FOLDER
# receives the screenshots and logs. Exits 77 (skipped) when weston or Qt's
# Wayland plugin is not installed (scripts/deps.sh installs both).
#
# Seen from outside, in order: the splash painted; Play with the keyboard;
# the table with its rounded corners cut (the compositor's background shows
# at the corners, the caption colour just inside); a hand played with keys
# (DEAL, two holds, DRAW, the result); the strategy page with S, a window
# whose transient parent is the table, its corners cut too, closed with
# Escape; the help from the caption's help button, in a frameless window of
# its own with the caption colours, parented to the table, moved by a drag on
# its caption strip and closed by its close button; the table moved through
# its window menu's Move and a drag; Exit.
set -euo pipefail

program=${1:?usage: wayland.sh PROGRAM SETTINGS_FOLDER WORK_FOLDER}
settings_dir=${2:?settings folder}
export E2E_WORK=${3:?work folder}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$E2E_WORK"

plugin=""
for f in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do
  [[ -e $f ]] && plugin=$f
done
if ! command -v weston >/dev/null || [[ -z $plugin ]]; then
  echo "SKIPPED: weston or qt6-wayland is not installed (scripts/deps.sh installs them)"
  exit 77
fi

# shellcheck source=lib.sh
source "$here/lib.sh"
for tool in Xvfb xdpyinfo xdotool import convert python3; do
  command -v "$tool" >/dev/null || fail "missing $tool (scripts/deps.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"

weston_pid=""
finish() {
  stop_everything
  stop_pid "$weston_pid"
  rm -f "$settings_dir/Kestrel.ini"
}
trap finish EXIT

# ---- the screen --------------------------------------------------------------------

# Weston's screen is its window at the top left of the 1024 x 768 X screen,
# a little smaller, so that the pointer can leave it: it enters again before
# each click, which gives the compositor the pointer whatever came before.
# Screenshots are of weston's screen alone; its coordinates are the X
# screen's.
OUTPUT=(1000 740)
OUTSIDE=(1015 760)
shot() { # name
  import -window root -crop "${OUTPUT[0]}x${OUTPUT[1]}+0+0" +repage "$E2E_WORK/$1.png" ||
    fail "no screenshot"
}
# The compositor's background: one flat colour, no panel.
BACKGROUND=204060
read_screen() { python3 "$here/screen.py" "$@"; }

# Saves the screen as <name>.png with the pointer out of weston's screen.
# (Weston still draws it where it left, in the bottom right corner, where
# only its tip shows.)
still_shot() { # name
  xdotool mousemove $((OUTPUT[0] - 1)) $((OUTPUT[1] - 1)) sleep 0.05 mousemove "${OUTSIDE[@]}"
  sleep 0.15
  shot "$1"
}

# The box around every window shown, as "X Y W H" (from two screenshots with
# the pointer in two corners, so that its picture is left out).
windows_area() {
  still_shot area-a
  xdotool mousemove 0 $((OUTPUT[1] - 1)) sleep 0.05 mousemove 0 $((OUTPUT[1] + 10))
  sleep 0.15
  shot area-b
  read_screen area "$BACKGROUND" "$E2E_WORK/area-a.png" "$E2E_WORK/area-b.png" || true
}

# Sets WX, WY to where a skinned window of w x h pixels stands in a
# screenshot; fails when it is not there.
find_window() { # shot w h what
  local at
  at=$(read_screen outline "$E2E_WORK/$1.png" "$2" "$3") || fail "$4 is not on the screen (see $E2E_WORK/$1.png)"
  read -r WX WY <<<"$at"
  log "$4 at $WX,$WY"
}

# Waits up to `limit` seconds for a skinned window of w x h pixels; the
# screenshot that shows it is <name>.
wait_skinned() { # name w h what limit
  local end=$((SECONDS + ${5:-10})) at
  while ((SECONDS < end)); do
    still_shot "$1"
    if at=$(read_screen outline "$E2E_WORK/$1.png" "$2" "$3"); then
      read -r WX WY <<<"$at"
      log "$4 at $WX,$WY"
      return 0
    fi
    game_running || fail "the game ended while waiting for $4"
    sleep 0.1
  done
  fail "$4 did not show within ${5:-10} s (see $E2E_WORK/$1.png)"
}

pixel() { read_screen pixel "$E2E_WORK/$1.png" "$2" "$3"; } # shot x y (screen)

# The rounded corners of a window are cut: outside its outline the screen
# shows what lay beneath (`beneath`: the colour expected there, or "-" for
# anything but the window's own caption colour), and just inside the outline
# the caption strip shows its colour.
expect_cut_corners() { # shot w h what beneath caption-x caption-y
  local shot=$1 w=$2 h=$3 what=$4 beneath=$5 caption corner colour
  caption=$(pixel "$shot" $((WX + $6)) $((WY + $7)))
  [[ $caption != "$BACKGROUND" ]] || fail "$what: no caption colour at $6,$7"
  # Each corner pixel, and one more beside it outside the outline.
  for corner in "0 0" "2 1" "$((w - 1)) 0" "$((w - 3)) 1" "0 $((h - 1))" "2 $((h - 2))" \
    "$((w - 1)) $((h - 1))" "$((w - 3)) $((h - 2))"; do
    read -r cx cy <<<"$corner"
    colour=$(pixel "$shot" $((WX + cx)) $((WY + cy)))
    [[ $colour != "$caption" ]] || fail "$what: its caption colour $caption fills the corner at $cx,$cy"
    if [[ $beneath != - && $colour != "$beneath" ]]; then
      fail "$what: the corner at $cx,$cy shows $colour, not the $beneath beneath it"
    fi
  done
  log "ok: $what has its corners cut (caption colour $caption inside)"
}

# The game's side of the Wayland conversation: the toplevel whose title is
# `title` names the toplevel titled `parent` as its parent.
expect_transient_parent() { # title parent
  python3 - "$E2E_WORK/game.log" "$1" "$2" <<'EOF' || fail "\"$2\" is not the parent of \"$1\""
import re, sys
log, title, parent = sys.argv[1], sys.argv[2], sys.argv[3]
titles, parents = {}, {}
for line in open(log, errors="replace"):
    m = re.search(r'-> (xdg_toplevel@\d+)\.set_title\("(.*)"\)', line)
    if m:
        titles[m.group(1)] = m.group(2)
    m = re.search(r'-> (xdg_toplevel@\d+)\.set_parent\((xdg_toplevel@\d+|nil)\)', line)
    if m:
        parents[m.group(1)] = m.group(2)
children = [t for t, name in titles.items() if re.fullmatch(title, name)]
sys.exit(0 if any(titles.get(parents.get(t)) and re.fullmatch(parent, titles[parents[t]])
                  for t in children) else 1)
EOF
  log "ok: \"$1\" has \"$2\" as its transient parent"
}

# Like expect_changed, but waits for the change to show (the game gets to a
# key when it can; the result caption blinks): screenshots with the pointer
# out of the way, <name>-1, <name>-2, ...; the last one is also <name>.
expect_changed_soon() { # what earlier name x y w h minimum
  local n=0 count=0 end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    n=$((n + 1))
    still_shot "$3-$n"
    cp "$E2E_WORK/$3-$n.png" "$E2E_WORK/$3.png"
    count=$(pixels_changed "$2" "$3-$n" "$4" "$5" "$6" "$7")
    ((count >= $8)) && log "ok: $1 ($count pixels changed)" && return 0
    game_running || fail "the game ended"
    sleep 0.2
  done
  fail "$1: only $count pixels changed ($2 -> $3-$n), expected at least $8"
}

# Takes screenshots (<name>) with the pointer out of the way until the
# window of w x h pixels shows (found) or no longer shows (gone) where
# read_screen looks for it, up to the limit. Extra arguments go to
# read_screen after the size.
wait_outline() { # found|gone name w h what [read_screen arguments...]
  local want=$1 name=$2 w=$3 h=$4 what=$5 end=$((SECONDS + E2E_LIMIT)) at
  shift 5
  while ((SECONDS < end)); do
    still_shot "$name"
    if at=$(read_screen outline "$E2E_WORK/$name.png" "$w" "$h" "$@"); then
      [[ $want == found ]] && echo "$at" && return 0
    else
      [[ $want == gone ]] && return 0
    fi
    sleep 0.2
  done
  fail "$what (see $E2E_WORK/$name.png)"
}

# Keys go to weston's window, which holds the X keyboard focus wherever the
# pointer is, and from it to the window the compositor gives them.
keys() {
  xdotool windowfocus "$weston_window" 2>/dev/null || true
  xdotool key --delay 80 "$@"
}

# A left-button drag on the screen, from one point by dx, dy.
drag() { # x y dx dy
  xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.2 \
    mousemove_relative -- 20 10 sleep 0.1 mousemove $(($1 + $3)) $(($2 + $4)) sleep 0.2 mouseup 1
  sleep 0.3
}

# ---- the windows, in pixels ---------------------------------------------------------

SPLASH=(344 396)
TITLE_AREA=(20 45 300 90) # the splash's title board
PLAY_AREA=(40 344 100 32) # Play, a green button
TABLE=(523 422)
TABLE_CAPTION=(40 8)      # a point of the table's caption strip
TABLE_ICON=(15 12)        # its caption icon
TABLE_HELP=(387 16)       # its help button
CARD_AREA=(65 117 391 96) # the five cards
CAPTION=(17 49 350 32)    # the result caption in the black strip
CREDITS=(383 54 106 22)   # the six credit digits
INFO=(123 321 279 75)     # the instruction text
EXIT=(445 377)
PAGE=(312 252) # the statistics and strategy window
HELP=(420 480) # the help viewer

# ---- the compositor ---------------------------------------------------------------------

start_x
runtime=$E2E_WORK/runtime # the compositor's socket and the game's running-copy mark
mkdir -p "$runtime"
chmod 700 "$runtime"
cat >"$E2E_WORK/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=0xff$BACKGROUND
background-image=
panel-position=none
locking=false
EOF
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman \
  --width="${OUTPUT[0]}" --height="${OUTPUT[1]}" \
  --socket=wl-kestrel --config="$E2E_WORK/weston.ini" </dev/null >"$E2E_WORK/weston.log" 2>&1 &
weston_pid=$!
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  [[ -S $runtime/wl-kestrel ]] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -S $runtime/wl-kestrel ]] || { cat "$E2E_WORK/weston.log" >&2; fail "weston did not start"; }
log "weston on $DISPLAY, socket $runtime/wl-kestrel"
weston_window=""
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  weston_window=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1) && [[ -n $weston_window ]] && break
  sleep 0.1
done
[[ -n $weston_window ]] || fail "no window of weston's on $DISPLAY"
# Its background is painted before anything else is asked of it.
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  still_shot empty
  [[ $(pixel empty 500 370) == "$BACKGROUND" ]] && break
  sleep 0.1
done
[[ $(pixel empty 500 370) == "$BACKGROUND" ]] || fail "weston shows no background"

# ---- the game -------------------------------------------------------------------------------

# Fast cards, no sound, and no sound server to play through.
mkdir -p "$settings_dir"
printf '[SETTINGS]\r\nCardSpeed=2\r\nAudio=False\r\n' >"$settings_dir/Kestrel.ini"
mkdir -p "$E2E_WORK/home" "$E2E_WORK/no-sound"
printf 'autospawn = no\n' >"$E2E_WORK/no-sound/client.conf"
env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=wl-kestrel QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  PULSE_SERVER="unix:$E2E_WORK/no-sound/native" PULSE_CLIENTCONFIG="$E2E_WORK/no-sound/client.conf" \
  "$program" >"$E2E_WORK/game.log" 2>&1 &
game_pid=$!
log "game started: $program (process $game_pid)"

# -- the splash: shown and painted, then Play with the keyboard.
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  area=$(windows_area)
  [[ -n $area ]] && read -r WX WY WW WH <<<"$area" && ((WW == SPLASH[0] && WH == SPLASH[1])) && break
  game_running || fail "the game ended before its splash showed (log: $E2E_WORK/game.log)"
  sleep 0.2
done
((WW == SPLASH[0] && WH == SPLASH[1])) || fail "no ${SPLASH[0]}x${SPLASH[1]} splash, but \"$area\""
log "splash at $WX,$WY"
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  still_shot splash
  (($(region_spread splash "${TITLE_AREA[@]}") > 20)) && (($(region_green splash "${PLAY_AREA[@]}") > 40)) && break
  sleep 0.2
done
(($(region_spread splash "${TITLE_AREA[@]}") > 20)) || fail "the splash was not painted"
(($(region_green splash "${PLAY_AREA[@]}") > 40)) || fail "Play did not appear"
log "ok: the splash is painted and shows Play"
# Nothing has the focus yet: Tab gives it to Play, the first stop.
keys Tab space

# -- the table, its corners cut.
wait_skinned table "${TABLE[@]}" "the table" "$E2E_LIMIT"
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  (($(region_spread table "${INFO[@]}") > 20)) && break
  sleep 0.2
  still_shot table
done
(($(region_spread table "${INFO[@]}") > 20)) || fail "the table was not painted"
# The splash goes once the table shows: then the table is all there is.
table_x=$WX table_y=$WY
end=$((SECONDS + E2E_LIMIT))
while ((SECONDS < end)); do
  [[ $(windows_area) == "$table_x $table_y ${TABLE[0]} ${TABLE[1]}" ]] && break
  sleep 0.2
done
[[ $(windows_area) == "$table_x $table_y ${TABLE[0]} ${TABLE[1]}" ]] || fail "the splash did not go"
still_shot table
expect_cut_corners table "${TABLE[@]}" "the table" "$BACKGROUND" "${TABLE_CAPTION[@]}"

# -- a hand through keys: DEAL (Space on the focused DEAL button), hold the
# first and third card, DRAW.
# A DEAL is over, and the table takes keys again, once the key numbers show
# under the cards (a moment after the instruction text).
keys space
wait_region_changed table dealt "${INFO[@]}"
expect_changed_soon "the key numbers show after DEAL" table dealt 95 218 330 12 60
expect_changed "the cards are dealt face up" table dealt "${CARD_AREA[@]}" 10000
# The third card's hold shows after the first one's.
keys 1 3
expect_changed_soon "the third card is held" dealt held 225 101 71 112 1000
expect_changed "the first card is held" dealt held 65 101 71 112 1000
expect_unchanged "the second card is not held" dealt held 145 101 71 112
keys space
wait_region_changed held drawn "${INFO[@]}"
expect_changed_soon "the credits changed" held drawn "${CREDITS[@]}" 10
expect_changed_soon "the result caption shows" held result "${CAPTION[@]}" 50
table_x=$WX table_y=$WY

# -- the strategy page (S): a skinned window over the table.
keys s
wait_skinned page "${PAGE[@]}" "the strategy page" "$E2E_LIMIT"
expect_transient_parent "Brindle - Strategy" "Brindle.*"
expect_cut_corners page "${PAGE[@]}" "the strategy page" - 40 8
keys Escape
wait_outline gone page-closed "${PAGE[@]}" "Escape left the strategy page open"
log "ok: Escape closed the strategy page"

# -- the help: its own caption strip, parented to the table, moved by its
# strip, closed by its close button.
xdotool mousemove $((table_x + TABLE_HELP[0])) $((table_y + TABLE_HELP[1])) sleep 0.2 click 1
help_at=$(wait_outline found help "${HELP[@]}" \
  "the help viewer did not show as a frameless ${HELP[0]}x${HELP[1]} window" 0) || true
[[ -n $help_at ]] || fail "the help viewer did not show as a frameless ${HELP[0]}x${HELP[1]} window"
read -r hx hy <<<"$help_at"
log "help viewer at $hx,$hy"
expect_transient_parent "Kestrel Help.*" "Brindle.*"
[[ $(pixel help $((hx + 60)) $((hy + 6))) == "$(pixel table $((table_x + TABLE_CAPTION[0])) $((table_y + TABLE_CAPTION[1])))" ]] ||
  fail "the help's caption strip is not in the table's caption colour"
log "ok: the help viewer has its own caption strip"
drag $((hx + 60)) $((hy + 8)) -120 60
# The viewer is redrawn where it went whenever the compositor gets to it.
end=$((SECONDS + E2E_LIMIT))
while :; do
  still_shot help-moved
  read_screen outline "$E2E_WORK/help-moved.png" "${HELP[@]}" 0 >/dev/null || fail "the help viewer is gone after the drag"
  read -r mx my <<<"$(read_screen outline "$E2E_WORK/help-moved.png" "${HELP[@]}" 0)"
  ((mx == hx - 120 && my == hy + 60)) && break
  ((SECONDS < end)) || fail "the help viewer went from $hx,$hy to $mx,$my, not by -120,60"
  sleep 0.2
done
log "ok: the help viewer moved with its caption strip"
xdotool mousemove $((mx + HELP[0] - 14)) $((my + 12)) sleep 0.2 click 1
wait_outline gone help-closed "${HELP[@]}" "the close button left the help viewer open" 0
log "ok: the help viewer closed with its close button"

# -- the window menu's Move: a right click on the caption icon, M, then a
# drag anywhere on the table moves it.
# The game's side of the Wayland conversation tells when the menu (a popup)
# has been shown by the compositor and when M has closed it.
popup_events() { grep -cE -- "$1" "$E2E_WORK/game.log" || true; }
wait_popup_event() { # pattern count what
  local end=$((SECONDS + E2E_LIMIT))
  until (($(popup_events "$1") > $2)); do
    ((SECONDS < end)) || fail "$3"
    game_running || fail "the game ended"
    sleep 0.1
  done
}
shown=$(popup_events '[^>] xdg_popup@[0-9]+\.configure\(')
closed=$(popup_events '-> xdg_popup@[0-9]+\.destroy\(')
xdotool mousemove $((table_x + TABLE_ICON[0])) $((table_y + TABLE_ICON[1])) sleep 0.2 click 3
wait_popup_event '[^>] xdg_popup@[0-9]+\.configure\(' "$shown" "the window menu did not open"
keys m
wait_popup_event '-> xdg_popup@[0-9]+\.destroy\(' "$closed" "M left the window menu open"
drag $((table_x + 250)) $((table_y + 300)) 80 -40
end=$((SECONDS + E2E_LIMIT))
while :; do
  still_shot table-moved
  find_window table-moved "${TABLE[@]}" "the table after Move"
  ((WX == table_x + 80 && WY == table_y - 40)) && break
  ((SECONDS < end)) || fail "the table went from $table_x,$table_y to $WX,$WY, not by 80,-40"
  sleep 0.2
done
log "ok: the window menu's Move and a drag moved the table"

# -- Exit.
xdotool mousemove $((WX + EXIT[0])) $((WY + EXIT[1])) sleep 0.2 click 1
wait_game_end
log "PASSED"
