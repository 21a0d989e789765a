#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package on this machine, as root: what it declares and
# holds, that dpkg -i makes the shared settings folder (0777, not sticky),
# makes an existing settings file 0666 and never follows a link planted in
# its place, that the installed game starts from its desktop entry's command
# on a player's PATH, finds its sounds beside its real location, and keeps
# its settings in /var/games/Corvale, that dpkg -r leaves the settings alone
# and that dpkg -P deletes them without following a link or failing on
# what a player put in the folder.
#
#   deb-test.sh PACKAGE.deb [WORK_FOLDER]
#
# It changes the machine: the package is installed, removed and purged
# again. A settings folder and file that were there before are put back as
# they were.
set -euo pipefail
deb=$(realpath "${1:?usage: deb-test.sh PACKAGE.deb [WORK_FOLDER]}")
work=$(realpath -m "${2:-$(mktemp -d /tmp/kestrel-deb-test.XXXXXX)}") # absolute: the sound server needs it
here=$(cd "$(dirname "$0")" && pwd)
settings_dir=/var/games/Corvale
ini=$settings_dir/Kestrel.ini

log() { printf '[deb-test] %s\n' "$*" >&2; }
fail() { log "FAILED: $*"; exit 1; }
[[ $(id -u) -eq 0 ]] || fail "run as root (dpkg -i)"
rm -rf "$work"
mkdir -p "$work"

# A settings folder and file of the machine's are kept aside and put back at
# the end (purging the package deletes them).
folder_mode_before=""
if [[ -d $settings_dir && ! -L $settings_dir ]]; then
  folder_mode_before=$(stat -c %a "$settings_dir")
fi
had_settings=no
if [[ -f $ini && ! -L $ini ]]; then
  cp -p "$ini" "$work/Kestrel.ini.before"
  had_settings=yes
fi
restore() {
  rm -rf "$settings_dir/.Kestrel.ini.kestrel-save-planted"
  if [[ -n $folder_mode_before ]]; then
    mkdir -p "$settings_dir"
    chmod "$folder_mode_before" "$settings_dir"
  fi
  if [[ $had_settings == yes ]]; then
    rm -f "$ini"
    cp -p "$work/Kestrel.ini.before" "$ini"
  elif [[ -d $settings_dir ]]; then
    rm -f "$ini"
  fi
  rm -f "$work/decoy"
}
trap restore EXIT

# The PATH of a player's session on Debian (the games are on it, unlike
# root's).
user_path=$(awk '$1 == "ENV_PATH" { sub(/^PATH=/, "", $2); print $2 }' /etc/login.defs 2>/dev/null)
user_path=${user_path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}
on_user_path() { PATH=$user_path command -v "$1"; }

# ---- what the package declares and holds ------------------------------------

dpkg-deb -f "$deb" >"$work/control"
field() { awk -v f="$1:" '$1 == f { sub(/^[^:]*: */, ""); print; exit }' "$work/control"; }
[[ $(field Package) == kestrel ]] || fail "package name $(field Package)"
[[ $(field Section) == games ]] || fail "section $(field Section)"
[[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"
[[ -n $(field Maintainer) ]] || fail "no maintainer"
[[ -n $(field Description) ]] || fail "no description"
depends=$(field Depends)
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 fonts-; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
log "control: $(field Package) $(field Version), section $(field Section), maintainer $(field Maintainer)"
log "depends: $depends"

dpkg-deb -c "$deb" | awk '{ line = $1 " " $6; if ($7 != "") line = line " " $7 " " $8; print line }' >"$work/contents"
has() { grep -qE "$1" "$work/contents" || fail "the package lacks $2"; }
has '^l.* \./usr/games/kestrel -> \.\./lib/kestrel/kestrel$' "the link /usr/games/kestrel"
has '^-rwxr-xr-x \./usr/lib/kestrel/kestrel$' "/usr/lib/kestrel/kestrel"
has '^-rwxr-xr-x \./usr/games/kestrel-analyze$' "/usr/games/kestrel-analyze"
if grep -q ' \./usr/bin/' "$work/contents"; then
  fail "the package has commands in /usr/bin (a game's are in /usr/games)"
fi
for f in S000002.SNF S000003.SNF S000006.SNF S000007.SNF S000008.SNF S000009.SNF Kestrel.hlp; do
  has "^-rw-r--r-- \./usr/lib/kestrel/$f\$" "/usr/lib/kestrel/$f"
done
has '\./usr/share/applications/kestrel\.desktop$' "the desktop entry"
for size in 16 32 48 64 128 256; do
  has "\./usr/share/icons/hicolor/${size}x$size/apps/kestrel\.png\$" "the ${size}px icon"
done
has '\./usr/share/metainfo/org\.corvale\.kestrel\.metainfo\.xml$' "the metainfo"
for page in kestrel kestrel-analyze; do
  has "^-rw-r--r-- \./usr/share/man/man6/$page\.6\.gz\$" "the manual page of $page"
done
has '^-rw-r--r-- \./usr/share/doc/kestrel/copyright$' "the copyright file"
has '^-rw-r--r-- \./usr/share/doc/kestrel/changelog\.gz$' "the changelog"
if grep -q ' \./var' "$work/contents"; then
  fail "the package holds /var (the settings folder belongs to no package)"
fi
log "contents: program, link and analyzer in /usr/games, sounds, help, desktop entry, icons, metainfo, manual pages, copyright, changelog; no /var"

dpkg-deb -x "$deb" "$work/unpacked"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/org.corvale.kestrel.metainfo.xml" ||
  fail "the metainfo does not validate"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/unpacked/usr/share/applications/kestrel.desktop" ||
    fail "the desktop entry does not validate"
fi
# The newest changelog entry is the package's version.
gzip -dc "$work/unpacked/usr/share/doc/kestrel/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[[ $changelog_version == "$(field Version)" ]] ||
  fail "the changelog's newest entry is $changelog_version, the package $(field Version)"

# ---- dpkg -i: the settings folder and file ------------------------------------

install_package() {
  dpkg -i "$deb" >"$work/dpkg-i.log" 2>&1 || { cat "$work/dpkg-i.log" >&2; fail "dpkg -i"; }
}
folder_existed=no
[[ -d $settings_dir ]] && folder_existed=yes
install_package
[[ -d $settings_dir && ! -L $settings_dir ]] || fail "dpkg -i made no $settings_dir"
[[ $(stat -c %a "$settings_dir") == 777 ]] || fail "$settings_dir is $(stat -c %a "$settings_dir"), not 777"
log "installed; $settings_dir is 0777 (it existed before: $folder_existed)"

# A sticky folder and a settings file only its owner may write are put right.
chmod 1777 "$settings_dir"
printf '[SETTINGS]\r\nCardSpeed=2\r\nAudio=True\r\n' >"$ini"
chmod 0600 "$ini"
install_package
[[ $(stat -c %a "$settings_dir") == 777 ]] || fail "the folder stayed $(stat -c %a "$settings_dir")"
[[ $(stat -c %a "$ini") == 666 ]] || fail "the settings file stayed $(stat -c %a "$ini")"
log "reinstalled: the sticky folder is 0777 again, the settings file 0666"

# A link in the settings file's place is not followed.
mv "$ini" "$work/Kestrel.ini.test"
printf 'not the settings\n' >"$work/decoy"
chmod 0600 "$work/decoy"
ln -s "$work/decoy" "$ini"
install_package
[[ -L $ini && $(stat -c %a "$work/decoy") == 600 ]] || fail "the postinst followed a link"
rm -f "$ini"
mv "$work/Kestrel.ini.test" "$ini"
log "reinstalled over a planted link: the file it points to kept its mode"

# ---- the installed game --------------------------------------------------------

# The desktop entry's command is the game on a player's PATH.
exec_command=$(awk -F= '$1 == "Exec" { split($2, words, " "); print words[1]; exit }' \
  /usr/share/applications/kestrel.desktop)
game=$(on_user_path "$exec_command") || fail "the desktop entry's $exec_command is not on $user_path"
[[ $game == /usr/games/kestrel ]] || fail "the desktop entry starts $game"
[[ $(readlink -f "$game") == /usr/lib/kestrel/kestrel ]] || fail "$game leads to $(readlink -f "$game")"
analyze=$(on_user_path kestrel-analyze) || fail "no kestrel-analyze on $user_path"
"$analyze" >"$work/analyze.txt" 2>&1 || fail "kestrel-analyze: $(cat "$work/analyze.txt")"
bash "$here/../tests/e2e/play.sh" start "$game" "$settings_dir" "$work/start"
# The game keeps its settings in the shared folder: the sound switched off
# there reaches the file.
bash "$here/../tests/e2e/play.sh" sound-switch "$game" "$settings_dir" "$work/switch"
printf '[SETTINGS]\r\nCardSpeed=2\r\nAudio=False\r\n' >"$work/Kestrel.ini.expected"
cmp -s "$ini" "$work/Kestrel.ini.expected" ||
  fail "the settings file after switching the sound off: $(od -c "$ini")"
# Started through the link, the game finds its sounds beside the program: a
# hand with the sound on is heard, and nothing is reported missing.
bash "$here/../tests/e2e/play.sh" full "$game" "$settings_dir" "$work/full"
if grep -h '^kestrel\.' "$work"/{start,switch,full}/game.log >&2; then
  fail "the installed game reported the trouble above"
fi
log "the installed game starts from its desktop entry, plays with its sounds and keeps its settings in $settings_dir"

# ---- dpkg -r leaves the settings ------------------------------------------------------

cp -p "$ini" "$work/Kestrel.ini.played"
dpkg -r kestrel >"$work/dpkg-r.log" 2>&1 || { cat "$work/dpkg-r.log" >&2; fail "dpkg -r"; }
[[ ! -e /usr/games/kestrel && ! -e /usr/games/kestrel-analyze && ! -e /usr/lib/kestrel ]] ||
  fail "dpkg -r left the program"
[[ -d $settings_dir && $(stat -c %a "$settings_dir") == 777 ]] || fail "dpkg -r took the settings folder"
cmp -s "$ini" "$work/Kestrel.ini.played" || fail "dpkg -r changed the settings file"
[[ $(stat -c %a "$ini") == 666 ]] || fail "dpkg -r changed the settings file's mode"
log "removed: the settings folder and file are left as they were"

# ---- dpkg -P deletes them ----------------------------------------------------------------

# What an interrupted save leaves beside the file goes with it; so does the
# settings folder, and /var/games above it when nothing else is in it and no
# package has it.
printf 'half a save\n' >"$settings_dir/.Kestrel.ini.kestrel-save-Ab12Cd"
parent=$(dirname "$settings_dir")
parent_goes=no
if [[ -z $(ls -A "$parent" | grep -vxF "$(basename "$settings_dir")") ]] &&
  ! dpkg-query -S "$parent" >/dev/null 2>&1; then
  parent_goes=yes
fi
dpkg -P kestrel >"$work/dpkg-p.log" 2>&1 || { cat "$work/dpkg-p.log" >&2; fail "dpkg -P"; }
[[ ! -e $settings_dir ]] || fail "dpkg -P left $settings_dir: $(ls -A "$settings_dir")"
if [[ $parent_goes == yes ]]; then
  [[ ! -e $parent ]] || fail "dpkg -P left the empty $parent"
else
  [[ -d $parent ]] || fail "dpkg -P took $parent, which was not only the package's"
fi
log "purged: the settings file, a half-made save and the folder are gone ($parent too: $parent_goes)"

# A link in the file's place is deleted, not followed; a folder a player put
# in the settings folder stays, and with it the settings folder, and the
# purge still succeeds.
install_package
printf 'not the settings\n' >"$work/decoy"
ln -s "$work/decoy" "$ini"
mkdir "$settings_dir/.Kestrel.ini.kestrel-save-planted"
dpkg -P kestrel >"$work/dpkg-p.log" 2>&1 || { cat "$work/dpkg-p.log" >&2; fail "dpkg -P with a planted folder"; }
[[ ! -e $ini && ! -L $ini ]] || fail "dpkg -P left the link in the settings file's place"
[[ $(cat "$work/decoy") == "not the settings" ]] || fail "dpkg -P followed the link"
[[ -d $settings_dir/.Kestrel.ini.kestrel-save-planted ]] || fail "dpkg -P took a player's folder"
rm -rf "$settings_dir/.Kestrel.ini.kestrel-save-planted"
rmdir "$settings_dir"
[[ $parent_goes == no ]] || rmdir "$parent"
log "purged over a planted link and folder: the link went, what it points to and the folder stayed"
log "PASSED"
