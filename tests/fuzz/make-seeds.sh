#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seed inputs of the fuzz targets into corpus/profile and
# corpus/wave (the files are committed; run this after changing it). The
# input layouts are described in README.md beside this script.
set -euo pipefail
cd "$(dirname "$0")"
p=corpus/profile
w=corpus/wave
mkdir -p "$p" "$w"

# ---- settings files: <what lies at the path> <text> RS <section> RS <key> RS <value> ...
RS=$'\x1e'
seed() { # name, first byte (octal escape), fields...
  local name=$1 head=$2
  shift 2
  local IFS=$RS
  printf "$head%s" "$*" >"$p/$name"
}
seed crlf-file-two-keys '\000' $'; written by hand\r\n[Other]\r\nAudio=1\r\n\r\n[SETTINGS]\r\nCardSpeed = 2 \r\n\r\n' \
  SETTINGS Audio False StatsOnExit True
seed lf-many-sections '\000' $'[a]\nx=1\n[SETTINGS]\nCardBack=5\n\n\n[b]\ny=2' settings cardback 0 Flip ' padded '
seed lone-cr-and-bom '\000' $'\xef\xbb\xbf[SETTINGS]\rAudio="x"\r' SETTINGS Audio "'quoted'" New '"'
seed no-final-break '\000' $'[SETTINGS]\nFlip=True' SETTINGS Flip False
seed missing-section '\000' $'[Other]\nk=v\n' ' SETTINGS ' CoinPayoff True
seed duplicate-sections '\000' $'[S]\na=1\n[s]\nk=2\n[S]\nk=3\n' S k new K later
seed empty-value-and-comment '\000' $'[S]\n;k=commented\nk=\n' S k ''
seed no-file '\001' '' SETTINGS Audio True CardSpeed 1
seed link-to-file '\002' $'[SETTINGS]\nAudio=True\n' SETTINGS Audio False
seed folder-at-path '\003' '' SETTINGS Audio False
seed read-only-file '\004' $'[SETTINGS]\nAudio=True\n' SETTINGS Audio False
seed pipe-at-path '\005' '' SETTINGS Audio False
seed link-to-nowhere '\006' '' SETTINGS Audio False
seed no-folder '\007' '' SETTINGS Audio False
seed bad-section '\000' $'[S]\nk=v\n' 'S]' k v
seed bad-key '\000' $'[S]\nk=v\n' S ';k' v
seed value-with-break '\000' $'[S]\nk=v\n' S k $'two\nlines'
seed quoted-values '\000' $'[S]\nq="abc"\nm="x\'\ns=\'y\'\n#h=1\n' S q abc m $'"x\'' '#h' 2
seed one-value '\010' $'[SETTINGS]\r\nAudio=False\r\n' SETTINGS Audio True
long=$(head -c 2047 /dev/zero | tr '\0' 'v')
seed longest-value '\000' $'[S]\nk=v\n' S k "$long" j " ${long:1}"
# A file of exactly kProfileFileMax bytes (the text, then a comment line of x's):
# a value of the same length fits, a new key does not; one byte over, nothing
# is written.
seed at-the-limit-same-length '\340' $'[SETTINGS]\nAudio=True\n' SETTINGS Audio Fals
seed at-the-limit-new-key '\340' $'[SETTINGS]\nAudio=True\n' SETTINGS Flip True
seed over-the-limit '\360' $'[SETTINGS]\nAudio=True\n' SETTINGS Audio False
seed stale-save-files '\020' $'[SETTINGS]\nAudio=True\n' abcdef XYZ123 short 'Kestrel.ini' \
  '.Kestrel.ini.kestrel-save-123456' '.Kestrel.ini.kestrel-save-1234567'
# Files saved as UTF-16 text, in either byte order (the text holds NUL
# bytes, which a shell variable cannot): neither read nor written.
{ printf '\000\377\376'; printf '[SETTINGS]\r\nAudio=True\r\n' | iconv -f ASCII -t UTF-16LE
  printf '%s' "${RS}SETTINGS${RS}Audio${RS}False"; } >"$p/utf16-little-endian"
{ printf '\000\376\377'; printf '[SETTINGS]\nFlip=True\n' | iconv -f ASCII -t UTF-16BE
  printf '%s' "${RS}SETTINGS${RS}Flip${RS}False${RS}CardSpeed${RS}2"; } >"$p/utf16-big-endian"

# ---- wave images
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16)); }
fmt() { # channels rate bits
  local align=$(($1 * $3 / 8))
  printf 'fmt '; le32 16; le16 1; le16 "$1"; le32 "$2"; le32 $(($2 * align)); le16 "$align"; le16 "$3"
}
wave() { # name, body file: the chunks after "WAVE"
  local body=$2
  { printf RIFF; le32 $(($(stat -c %s "$body") + 4)); printf WAVE; cat "$body"; } >"$w/$1"
}
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{ fmt 1 22050 16; printf data; le32 8; printf '\x00\x01\x00\x02\xff\x7f\x00\x80'; } >"$tmp"
wave mono-16bit "$tmp"
{ printf LIST; le32 5; printf 'INFOx\x00'; fmt 2 11025 8; printf data; le32 6; printf '\x80\x80\x00\xff\x10\x20'; } >"$tmp"
wave stereo-8bit-odd-chunk-first "$tmp"
{ printf data; le32 64; head -c 64 /dev/zero | tr '\0' '\125'; fmt 8 384000 32; } >"$tmp"
wave data-before-format-32bit "$tmp"
{ fmt 1 8000 16; printf data; le32 0; } >"$tmp"
wave empty-data "$tmp"
{ fmt 1 22050 16; printf data; le32 400; printf '\x01\x02'; } >"$tmp"
wave data-past-the-end "$tmp"
{ printf 'fmt '; le32 40; le16 65534; le16 2; le32 44100; le32 176400; le16 4; le16 16; head -c 24 /dev/zero; printf data; le32 4; printf '\x00\x00\x00\x00'; } >"$tmp"
wave extensible-format "$tmp"
# A sound of the game with its RIFF and WAVE tags restored, trailing bytes after it.
{ printf RIFF; tail -c +5 ../../assets/sounds/S000007.SNF | head -c 4; printf WAVEfmt; tail -c +16 ../../assets/sounds/S000007.SNF; printf 'trailing'; } >"$w/game-sound-with-trailing-bytes"
echo "seeds written: $(ls "$p" | wc -l) settings files, $(ls "$w" | wc -l) wave images"
