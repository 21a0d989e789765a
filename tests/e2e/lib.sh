# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the end-to-end tests, sourced by play.sh: a private X server
# and sound server, the game as a process, its windows by title, what the
# screen shows in a region, and what the sound server played.
#
# Every helper that waits has a time limit; every process started here is
# stopped by its id when the test ends (stop_everything). Nothing waits a
# fixed time for the game or a server: each helper waits for what it needs
# (a window, a change on the screen, samples from the recorder), and its
# limit is generous, so a busy machine only makes the test slower.
E2E_LIMIT=60 # seconds, the limit of every wait unless one is given
# shellcheck shell=bash

E2E_WORK=${E2E_WORK:?set E2E_WORK to a folder for the run}
mkdir -p "$E2E_WORK"

log() { printf '[%s] %s\n' "$(date +%T.%3N)" "$*" >&2; }
fail() {
  log "FAILED: $*"
  [[ -n ${DISPLAY:-} ]] && import -window root "$E2E_WORK/failure.png" 2>/dev/null &&
    log "screen at the failure: $E2E_WORK/failure.png"
  exit 1
}

# ---- servers --------------------------------------------------------------------

x_pid="" pulse_dir="" game_pid="" rec_pid=""

# A private X server, 1024 x 768 x 24, no TCP; exports DISPLAY.
start_x() {
  local dir=$E2E_WORK/x
  mkdir -p "$dir"
  rm -f "$dir/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$dir/displayfd" </dev/null >"$dir/server.log" 2>&1 &
  x_pid=$!
  local end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    local display
    display=$(head -n 1 "$dir/displayfd" 2>/dev/null || true)
    if [[ -n $display ]] && xdpyinfo -display ":$display" >/dev/null 2>&1; then
      export DISPLAY=:$display
      log "X server on $DISPLAY"
      return 0
    fi
    kill -0 "$x_pid" 2>/dev/null || break
    sleep 0.05
  done
  cat "$dir/server.log" >&2
  fail "the X server did not come up"
}

# A private PulseAudio server whose only output is the null sink "nul";
# exports PULSE_SERVER for the game and the recorder.
start_sound() {
  pulse_dir=$E2E_WORK/pulse
  rm -rf "$pulse_dir"
  mkdir -m 700 -p "$pulse_dir"
  XDG_RUNTIME_DIR=$pulse_dir HOME=$pulse_dir XDG_CONFIG_HOME=$pulse_dir/config \
    pulseaudio -D --exit-idle-time=-1 -n --use-pid-file=yes \
    --log-target="file:$pulse_dir/server.log" \
    --load="module-null-sink sink_name=nul" \
    --load="module-native-protocol-unix auth-anonymous=1" ||
    fail "the sound server did not start"
  export PULSE_SERVER=unix:$pulse_dir/pulse/native
  local end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    if pactl info >/dev/null 2>&1; then
      pactl set-default-sink nul
      log "sound server in $pulse_dir"
      return 0
    fi
    sleep 0.1
  done
  cat "$pulse_dir/server.log" >&2
  fail "the sound server did not answer"
}

stop_pid() { # pid: TERM, then KILL after 5 s
  local pid=$1 n
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  for ((n = 0; n < 50; n++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}

stop_everything() {
  stop_pid "$rec_pid"
  if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -9 "$game_pid" 2>/dev/null || true
  fi
  if [[ -n $pulse_dir && -f $pulse_dir/pulse/pid ]]; then
    stop_pid "$(cat "$pulse_dir/pulse/pid")"
  fi
  stop_pid "$x_pid"
}

# ---- the game -----------------------------------------------------------------------

# Starts the game with a clean environment of its own. Its private runtime
# folder holds its running-copy mark, apart from any copy this user runs
# elsewhere.
start_game() { # program
  local program=$1
  mkdir -p "$E2E_WORK/home" "$E2E_WORK/runtime"
  chmod 700 "$E2E_WORK/runtime"
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$E2E_WORK/home" \
    XDG_RUNTIME_DIR="$E2E_WORK/runtime" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    ${PULSE_SERVER:+PULSE_SERVER="$PULSE_SERVER"} \
    "$program" >"$E2E_WORK/game.log" 2>&1 &
  game_pid=$!
  log "game started: $program (process $game_pid)"
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# Waits up to `limit` seconds for the game to end; fails unless it ended
# with status 0.
wait_game_end() { # limit
  local limit=${1:-$E2E_LIMIT} status end
  end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    game_running || break
    sleep 0.1
  done
  game_running && fail "the game did not end within $limit s"
  wait "$game_pid" && status=0 || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "the game ended with status $status (log: $E2E_WORK/game.log)"
  log "the game ended with status 0"
}

# ---- windows --------------------------------------------------------------------------

# Prints the id of a visible window whose title matches the regular
# expression (anchored), waiting up to `limit` seconds; fails without one.
wait_window() { # title-regex limit
  local title=$1 limit=${2:-$E2E_LIMIT} id end
  end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    id=$(xdotool search --all --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    game_running || fail "the game ended while waiting for the window \"$title\""
    sleep 0.1
  done
  fail "no window \"$title\" within $limit s"
}

# Waits up to `limit` seconds for no visible window to match the title.
wait_window_gone() { # title-regex limit
  local title=$1 limit=${2:-$E2E_LIMIT} end
  end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    [[ -z $(xdotool search --all --onlyvisible --name "^$title\$" 2>/dev/null) ]] && return 0
    sleep 0.1
  done
  fail "the window \"$title\" is still there after $limit s"
}

window_title() { xdotool getwindowname "$1"; }

# Sets WX, WY, WW, WH to a window's place and size on the screen.
window_geometry() { # id
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# A click at a point given inside a window. (No --sync: xdotool would wait
# for a motion that never comes when the pointer is already there.)
click_in() { # id x y
  window_geometry "$1"
  xdotool mousemove $((WX + $2)) $((WY + $3)) sleep 0.1 click 1
}

# Keys to a window, which first gets the keyboard focus (as a window manager
# would give it to the window the player works in).
keys_to() { # id key...
  local id=$1
  shift
  timeout "$E2E_LIMIT" xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  xdotool key --delay 80 "$@"
}

# ---- what the screen shows ------------------------------------------------------------

# Saves the screen as $E2E_WORK/<name>.png.
shot() { # name
  import -window root "$E2E_WORK/$1.png" || fail "no screenshot"
}

# How many pixels of a region differ between two screenshots (more than
# 10 % in colour). The region is given in the window's own coordinates as
# "x y width height"; the window stood at WX, WY in both.
pixels_changed() { # shot-a shot-b x y w h
  convert "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" -crop "${5}x${6}+$((WX + $3))+$((WY + $4))" +repage \
    -fuzz 10% -metric AE -compare -format '%[distortion]' info: 2>/dev/null
}

# How many pixels of a region of one screenshot differ from another region
# of the same size in another screenshot (both in screen coordinates).
pixels_apart() { # shot-a ax ay shot-b bx by w h
  convert \( "$E2E_WORK/$1.png" -crop "${7}x${8}+$2+$3" +repage \) \
    \( "$E2E_WORK/$4.png" -crop "${7}x${8}+$5+$6" +repage \) \
    -fuzz 10% -metric AE -compare -format '%[distortion]' info: 2>/dev/null
}

# The spread of the colours in a region (0: one flat colour), in thousandths.
region_spread() { # shot x y w h (window coordinates)
  convert "$E2E_WORK/$1.png" -crop "${4}x${5}+$((WX + $2))+$((WY + $3))" +repage -colorspace gray \
    -format '%[fx:int(1000*standard_deviation)]' info: 2>/dev/null
}

# How much green stands out in a region: the mean of green minus the larger
# of red and blue, in thousandths (0 for grey, blue or red areas).
region_green() { # shot x y w h (window coordinates)
  convert "$E2E_WORK/$1.png" -crop "${4}x${5}+$((WX + $2))+$((WY + $3))" +repage \
    -fx 'max(0, g - max(r, b))' -format '%[fx:int(1000*mean)]' info: 2>/dev/null
}

# Waits up to `limit` seconds for a region to hold something (not one flat
# colour) that differs from what it held in an earlier screenshot; the
# screenshot that showed it is saved as <name>.
wait_region_changed() { # earlier-shot name x y w h limit
  local earlier=$1 name=$2 limit=${7:-$E2E_LIMIT} end
  end=$((SECONDS + limit))
  while ((SECONDS < end)); do
    shot "$name"
    if (($(region_spread "$name" "$3" "$4" "$5" "$6") > 20)) &&
      (($(pixels_changed "$earlier" "$name" "$3" "$4" "$5" "$6") > 50)); then
      return 0
    fi
    game_running || fail "the game ended"
    sleep 0.2
  done
  fail "the region $3,$4 ${5}x$6 did not change within $limit s (see $E2E_WORK/$name.png)"
}

expect_changed() { # what shot-a shot-b x y w h minimum
  local n
  n=$(pixels_changed "$2" "$3" "$4" "$5" "$6" "$7")
  ((n >= $8)) || fail "$1: only $n pixels changed ($2 -> $3), expected at least $8"
  log "ok: $1 ($n pixels changed)"
}

# Takes screenshots (<name>) until at least `minimum` pixels of a region
# differ from an earlier screenshot, up to the limit: the change a key or a
# click makes shows whenever the game gets to it.
wait_changed() { # what earlier-shot name x y w h minimum
  local n=0 end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    shot "$3"
    n=$(pixels_changed "$2" "$3" "$4" "$5" "$6" "$7")
    if ((n >= $8)); then
      log "ok: $1 ($n pixels changed)"
      return 0
    fi
    game_running || fail "the game ended"
    sleep 0.1
  done
  fail "$1: only $n pixels changed ($2 -> $3) in $E2E_LIMIT s, expected at least $8"
}

# Takes screenshots (<name>) until a window shows something (not one flat
# colour) in a region of it (the whole window when none is given): drawn,
# and so shown and ready for the pointer. Leaves WX, WY, WW, WH set to the
# window's place and size.
wait_painted() { # name id [x y w h]
  local end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    shot "$1"
    window_geometry "$2"
    (($(region_spread "$1" "${3:-0}" "${4:-0}" "${5:-$WW}" "${6:-$WH}") > 20)) && return 0
    game_running || fail "the game ended"
    sleep 0.1
  done
  fail "the window $2 was not painted in $E2E_LIMIT s (see $E2E_WORK/$1.png)"
}

expect_unchanged() { # what shot-a shot-b x y w h
  local n
  n=$(pixels_changed "$2" "$3" "$4" "$5" "$6" "$7")
  ((n <= 3)) || fail "$1: $n pixels changed ($2 -> $3), expected none"
  log "ok: $1"
}

# ---- what the sound server played ------------------------------------------------------

rec_file=""
# Bytes of the recording so far.
recorded_bytes() { stat -c %s "$rec_file" 2>/dev/null || echo 0; }

# Waits until the recording holds `bytes` bytes (2 a sample, 22,050 samples
# a second): the server fills it at its own pace.
wait_recorded() { # bytes
  local end=$((SECONDS + E2E_LIMIT))
  while (($(recorded_bytes) < $1)); do
    kill -0 "$rec_pid" 2>/dev/null || fail "the recorder ended ($rec_file)"
    ((SECONDS < end)) || fail "the recorder holds $(recorded_bytes) bytes after $E2E_LIMIT s, not $1"
    sleep 0.1
  done
}

# Records the null sink's monitor (16-bit mono 22,050 Hz) into <name>.raw,
# from once samples flow.
start_recording() { # name
  rec_file=$E2E_WORK/$1.raw
  parec -d nul.monitor --format=s16le --channels=1 --rate=22050 --latency-msec=20 \
    >"$rec_file" 2>"$E2E_WORK/$1.parec.log" &
  rec_pid=$!
  wait_recorded 8820 # a fifth of a second
}

# Stops the recording once it holds half a second more than now, so that
# what was played last is in it.
stop_recording() {
  wait_recorded $(($(recorded_bytes) + 22050))
  stop_pid "$rec_pid"
  wait "$rec_pid" 2>/dev/null || true
  rec_pid=""
}

# Waits until the recording so far holds a sample louder than `millionths`
# of full scale.
wait_heard() { # name millionths
  local end=$((SECONDS + E2E_LIMIT)) peak
  while :; do
    peak=$(recorded_peak "$1" 2>/dev/null) || true
    ((${peak:-0} > $2)) && return 0
    ((SECONDS < end)) || fail "nothing louder than $2 millionths recorded in $E2E_LIMIT s"
    sleep 0.2
  done
}

# The loudest sample of a recording, in millionths of full scale; also its
# length in seconds to the log.
recorded_peak() { # name
  local stats peak length
  stats=$(sox -t raw -r 22050 -e signed -b 16 -c 1 "$E2E_WORK/$1.raw" -n stat 2>&1)
  length=$(awk -F: '/^Length/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
  peak=$(awk -F: '/^Maximum amplitude/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
  [[ -n $peak ]] || fail "sox could not measure $1.raw: $stats"
  log "recording $1: ${length:-?} s, peak $peak"
  awk -v p="$peak" 'BEGIN { printf "%d\n", p * 1000000 }'
}
