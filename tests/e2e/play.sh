#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game played from outside, as a player would, on a private X server and
# a private sound server (a PulseAudio null sink), with xdotool as mouse and
# keyboard and screenshots read at fixed places of the windows.
#
#   play.sh full|start|sound-switch PROGRAM SETTINGS_FOLDER WORK_FOLDER
#
# PROGRAM is the installed command (…/bin/kestrel); SETTINGS_FOLDER the
# Corvale folder it keeps Kestrel.ini in (it must exist); WORK_FOLDER
# receives the screenshots, recordings and logs.
#
# full:  splash, Play, a silent hand (DEAL, two cards held with the number
#        keys, DRAW), a higher bet, the options (Stats On Exit switched on),
#        the statistics and the payoffs, a hand with the sound switched on
#        that must be heard on the sink, and leaving through the statistics
#        page; the settings file then holds the two changed keys and every
#        other byte of the hand-written file it started with.
# start: splash, Play, the table with its DEAL button, Exit; the settings
#        file is left exactly as it was.
# sound-switch: splash, Play, F12 on the table, Exit; the caller checks that
#        the settings file (which it wrote) now holds the switched sound.
set -euo pipefail

mode=${1:?usage: play.sh full|start|sound-switch PROGRAM SETTINGS_FOLDER WORK_FOLDER}
program=${2:?program}
settings_dir=${3:?settings folder}
export E2E_WORK=${4:?work folder}
rm -rf "$E2E_WORK"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
trap stop_everything EXIT

[[ -x $program ]] || fail "no program at $program"
[[ -d $settings_dir ]] || fail "no settings folder $settings_dir"
settings=$settings_dir/Kestrel.ini
for tool in Xvfb xdpyinfo xdotool import convert pulseaudio pactl parec sox; do
  command -v "$tool" >/dev/null || fail "missing $tool (scripts/deps.sh installs it)"
done

# ---- places on the windows, in pixels from the window's top left corner --------

# Splash: the title board of the artwork, and Play (100 x 32 at 40, 344),
# a green button.
TITLE_AREA=(20 45 300 90)
PLAY_AREA=(40 344 100 32)
PLAY=(90 360)
# Table: the skin lies 5 pixels inside the window.
card_area() { echo $((65 + 80 * ($1 - 1))) 117 71 96; }     # card place 1..5
hold_area() { echo $((84 + 80 * ($1 - 1))) 101 33 13; }     # its hold mark
key_area() { echo $((95 + 80 * ($1 - 1))) 218 10 12; }      # its key number
CREDITS=(383 54 106 22)   # the six credit digits
CAPTION=(17 49 350 32)    # the result caption in the black strip
WIN_LOSE=(190 296 145 15) # the win/lose line
INFO=(123 321 279 75)     # the instruction text
BET=(451 265 16 22)       # the bet read-out
SOUND_SWITCH=(59 381 16 16) # the picture of the sound switch
DEAL=(263 269)            # DEAL, and DRAW in its place
OPTIONS=(61 263)
STATISTICS=(61 301)
PAYOFFS=(61 329)
EXIT=(445 377)
# Options dialog: the Stats On Exit box, OK, and the card-back sample (on
# the window itself, 71 x 96 at 76, 152).
STATS_BOX=(210 197)
STATS_BOX_AREA=(203 190 15 15)
OPTIONS_OK=(379 217)
SAMPLE_AT=(76 152)
# Statistics and payoffs page: OK.
PAGE_OK=(156 215)

# ---- the settings file given beforehand ------------------------------------------

# Written by hand: CR LF line breaks, comments, the same key in another
# section, a key spelled with blanks, no Stats On Exit key, fast cards and
# the sound off. The run switches the sound on (F12) and Stats On Exit on
# (options): the Audio line is rewritten with the key as the file spells it,
# StatsOnExit is added after the section's last line, nothing else changes.
given=$'; Kestrel settings, written by hand\r\n[Display]\r\nAudio=False\r\n\r\n[SETTINGS]\r\n'
given+=$'CardSpeed=2\r\nAudio = False\r\n; fast cards, no sound\r\nFlip=True\r\n\r\n[Zzz]\r\nOther=1\r\n'
expected=$'; Kestrel settings, written by hand\r\n[Display]\r\nAudio=False\r\n\r\n[SETTINGS]\r\n'
expected+=$'CardSpeed=2\r\nAudio=True\r\n; fast cards, no sound\r\nFlip=True\r\nStatsOnExit=True\r\n'
expected+=$'\r\n[Zzz]\r\nOther=1\r\n'

# ---- steps ------------------------------------------------------------------------

open_table() {
  local splash end
  splash=$(wait_window Kestrel)
  window_geometry "$splash"
  log "splash at $WX,$WY (${WW}x$WH)"
  end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    shot splash
    (($(region_spread splash "${TITLE_AREA[@]}") > 20)) && break
    sleep 0.2
  done
  (($(region_spread splash "${TITLE_AREA[@]}") > 20)) || fail "the splash was not painted"
  # Play appears after the splash's two to three seconds.
  end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    shot splash-play
    (($(region_green splash-play "${PLAY_AREA[@]}") > 40)) && break
    sleep 0.2
  done
  (($(region_green splash-play "${PLAY_AREA[@]}") > 40)) || fail "Play did not appear"
  log "Play is shown"
  click_in "$splash" "${PLAY[@]}"
  TABLE=$(wait_window Brindle)
  window_geometry "$TABLE"
  log "table at $WX,$WY (${WW}x$WH)"
  # Painted: the instruction text is there.
  end=$((SECONDS + E2E_LIMIT))
  while ((SECONDS < end)); do
    shot table
    (($(region_spread table "${INFO[@]}") > 20)) && return 0
    sleep 0.2
  done
  fail "the table was not painted"
}

# One DEAL or DRAW: the step is over when the instruction text shows again,
# different from before, and the table takes keys again: after a DEAL once
# the key numbers show under the cards (they come a moment after the text),
# after a DRAW with the text itself. <after-shot> is the screenshot that
# showed it.
hand_step() { # before-shot after-shot how (key|click) step (deal|draw)
  if [[ $3 == key ]]; then
    keys_to "$TABLE" space
  else
    click_in "$TABLE" "${DEAL[@]}"
  fi
  wait_region_changed "$1" "$2" "${INFO[@]}"
  window_geometry "$TABLE"
  if [[ $4 == deal ]]; then
    # shellcheck disable=SC2046
    wait_changed "the key numbers show after DEAL" "$1" "$2" $(key_area 5) 20
  fi
}

full() {
  printf '%s' "$given" >"$settings"
  chmod 0666 "$settings"
  start_sound
  start_game "$program"
  open_table

  # -- a hand with the sound off: DEAL with Space on the focused DEAL button.
  start_recording silent-hand
  hand_step table dealt key deal
  local k a b
  for k in 1 2 3 4 5; do
    # shellcheck disable=SC2046
    expect_changed "card $k is dealt face up" table dealt $(card_area $k) 3000
  done
  # Five different cards: no two places show the same picture (a back would).
  for a in 1 2 3 4; do
    for b in $(seq $((a + 1)) 5); do
      local n
      # shellcheck disable=SC2046
      n=$(pixels_apart dealt $((WX + $(card_area $a | cut -d' ' -f1))) $((WY + 117)) \
        dealt $((WX + $(card_area $b | cut -d' ' -f1))) $((WY + 117)) 71 96)
      ((n > 30)) || fail "cards $a and $b look alike after DEAL ($n pixels apart)"
    done
  done
  log "ok: five different cards"

  # Hold the first and third card with the number keys: the third one's
  # mark shows after the first one's.
  keys_to "$TABLE" 1 3
  # shellcheck disable=SC2046
  wait_changed "card 3 shows its hold mark" dealt held $(hold_area 3) 100
  for k in 1 3; do
    # shellcheck disable=SC2046
    expect_changed "card $k is highlighted" dealt held $(card_area $k) 2000
    # shellcheck disable=SC2046
    expect_changed "card $k shows its hold mark" dealt held $(hold_area $k) 100
  done
  for k in 2 4 5; do
    # shellcheck disable=SC2046
    expect_unchanged "card $k is not held" dealt held $(card_area $k)
    # shellcheck disable=SC2046
    expect_unchanged "card $k has no hold mark" dealt held $(hold_area $k)
  done

  hand_step held drawn key draw
  stop_recording
  local peak
  peak=$(recorded_peak silent-hand)
  ((peak < 1000)) || fail "a hand with the sound off was heard (peak $peak millionths)"
  log "ok: the hand with the sound off was silent"
  for k in 1 3; do
    # shellcheck disable=SC2046
    expect_unchanged "held card $k is kept, its highlight gone" dealt drawn $(card_area $k)
    # shellcheck disable=SC2046
    expect_unchanged "held card $k lost its hold mark" dealt drawn $(hold_area $k)
  done
  expect_changed "the credit read-out changed" held drawn "${CREDITS[@]}" 10
  expect_changed "the win/lose line changed" held drawn "${WIN_LOSE[@]}" 10
  # A win's caption blinks: it shows in one screenshot or another.
  wait_changed "the result caption changed" held result "${CAPTION[@]}" 50

  # -- a higher bet with Ctrl+Up.
  keys_to "$TABLE" ctrl+Up
  wait_changed "the bet went up" drawn bet "${BET[@]}" 10

  # -- options: switch Stats On Exit on, OK.
  click_in "$TABLE" "${OPTIONS[@]}"
  local options
  options=$(wait_window 'Brindle Options')
  # Drawn: the card-back sample and the Stats On Exit box.
  wait_painted options "$options" "${SAMPLE_AT[@]}" 71 96
  wait_painted options "$options" "${STATS_BOX_AREA[@]}"
  local ox=$WX oy=$WY
  click_in "$options" "${STATS_BOX[@]}"
  wait_changed "Stats On Exit is ticked" options options-stats "${STATS_BOX_AREA[@]}" 5
  # The dealt cards were faces, not the card back the options show.
  window_geometry "$TABLE"
  for k in 1 2 3 4 5; do
    n=$(pixels_apart dealt $((WX + $(card_area $k | cut -d' ' -f1))) $((WY + 117)) \
      options $((ox + SAMPLE_AT[0])) $((oy + SAMPLE_AT[1])) 71 96)
    ((n > 2000)) || fail "card $k after DEAL looks like the card back ($n pixels apart)"
  done
  log "ok: no dealt card shows the card back"
  click_in "$options" "${OPTIONS_OK[@]}"
  wait_window_gone 'Brindle Options'

  # -- the statistics page (closed with OK) and the payoffs (with Escape).
  click_in "$TABLE" "${STATISTICS[@]}"
  local page
  page=$(wait_window '.*Statistics.*')
  log "statistics page: \"$(window_title "$page")\""
  wait_painted statistics "$page"
  click_in "$page" "${PAGE_OK[@]}"
  wait_window_gone '.*Statistics.*'
  click_in "$TABLE" "${PAYOFFS[@]}"
  page=$(wait_window '.*Payoffs.*')
  log "payoffs page: \"$(window_title "$page")\""
  wait_painted payoffs "$page"
  keys_to "$page" Escape
  wait_window_gone '.*Payoffs.*'

  # -- a hand with the sound on (F12), DEAL and DRAW clicked.
  window_geometry "$TABLE"
  shot sound-off
  keys_to "$TABLE" F12
  wait_changed "F12 switched the sound on" sound-off sound-on "${SOUND_SWITCH[@]}" 10
  start_recording sound-hand
  hand_step sound-on dealt2 click deal
  hand_step dealt2 drawn2 click draw
  wait_heard sound-hand 10000
  stop_recording
  peak=$(recorded_peak sound-hand)
  ((peak > 10000)) || fail "nothing was heard during a hand with the sound on (peak $peak millionths)"
  log "ok: the hand with the sound on was heard"

  # -- leaving: the statistics page comes first, then the game ends.
  click_in "$TABLE" "${EXIT[@]}"
  page=$(wait_window '.*Statistics.*')
  log "statistics on leaving: \"$(window_title "$page")\""
  wait_painted leaving "$page"
  click_in "$page" "${PAGE_OK[@]}"
  wait_game_end

  # -- the settings file: exactly the two changes, every other byte kept.
  printf '%s' "$expected" >"$E2E_WORK/expected.ini"
  if ! cmp -s "$settings" "$E2E_WORK/expected.ini"; then
    log "settings file:"
    od -c "$settings" >&2
    fail "the settings file is not the given one with Audio and StatsOnExit changed"
  fi
  log "ok: the settings file holds the two changes and every other byte"
  [[ $(stat -c %a "$settings") == 666 ]] || fail "the settings file lost its mode"
  [[ $(find "$settings_dir" -mindepth 1 | wc -l) -eq 1 ]] ||
    fail "the settings folder holds more than the settings file: $(ls -A "$settings_dir")"
}

start() {
  local before=""
  [[ -e $settings ]] && before=$(md5sum <"$settings")
  start_game "$program"
  open_table
  (($(region_spread table "${DEAL[0]}" "${DEAL[1]}" 60 20) > 20)) || fail "no DEAL button"
  log "ok: the table shows its DEAL button"
  click_in "$TABLE" "${EXIT[@]}"
  wait_game_end
  if [[ -n $before ]]; then
    [[ $(md5sum <"$settings") == "$before" ]] || fail "the settings file changed"
  else
    [[ ! -e $settings ]] || fail "a settings file appeared"
  fi
  log "ok: the settings were left as they were"
}

sound_switch() {
  start_game "$program"
  open_table
  keys_to "$TABLE" F12
  wait_changed "F12 switched the sound" table sound-switched "${SOUND_SWITCH[@]}" 10
  click_in "$TABLE" "${EXIT[@]}"
  wait_game_end
}

start_x
case $mode in
full) full ;;
start) start ;;
sound-switch) sound_switch ;;
*) fail "unknown mode $mode" ;;
esac
log "PASSED ($mode)"
