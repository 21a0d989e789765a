#!/usr/bin/env bash
# Checks the Debian package on this machine, as root: what it declares and
# holds, that dpkg -i makes the shared settings folder (0777, not sticky),
# makes an existing settings file 0666 and never follows a link planted in
# its place, that the installed game starts and keeps its settings in
# /var/games/Corvale, and that dpkg -r leaves the settings alone.
#
#   deb-test.sh PACKAGE.deb [WORK_FOLDER]
#
# It changes the machine: the package is installed and removed again, and
# the settings folder stays (as it does wherever the package is removed). A
# settings file that was there before is put back as it was.
set -euo pipefail
deb=$(realpath "${1:?usage: deb-test.sh PACKAGE.deb [WORK_FOLDER]}")
work=${2:-$(mktemp -d /tmp/kestrel-deb-test.XXXXXX)}
here=$(cd "$(dirname "$0")" && pwd)
settings_dir=/var/games/Corvale
ini=$settings_dir/Kestrel.ini

log() { printf '[deb-test] %s\n' "$*" >&2; }
fail() { log "FAILED: $*"; exit 1; }
[[ $(id -u) -eq 0 ]] || fail "run as root (dpkg -i)"
rm -rf "$work"
mkdir -p "$work"

# A settings file of the machine's is kept aside and put back at the end.
had_settings=no
if [[ -f $ini && ! -L $ini ]]; then
  cp -p "$ini" "$work/Kestrel.ini.before"
  had_settings=yes
fi
restore() {
  if [[ $had_settings == yes ]]; then
    rm -f "$ini"
    cp -p "$work/Kestrel.ini.before" "$ini"
  elif [[ -d $settings_dir ]]; then
    rm -f "$ini"
  fi
  rm -f "$work/decoy"
}
trap restore EXIT

# ---- what the package declares and holds ------------------------------------

dpkg-deb -f "$deb" >"$work/control"
field() { awk -v f="$1:" '$1 == f { sub(/^[^:]*: */, ""); print; exit }' "$work/control"; }
[[ $(field Package) == kestrel ]] || fail "package name $(field Package)"
[[ $(field Section) == games ]] || fail "section $(field Section)"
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
has '^l.* \./usr/bin/kestrel -> \.\./lib/kestrel/kestrel$' "the link /usr/bin/kestrel"
has '^-rwxr-xr-x \./usr/lib/kestrel/kestrel$' "/usr/lib/kestrel/kestrel"
has '^-rwxr-xr-x \./usr/bin/kestrel-analyze$' "/usr/bin/kestrel-analyze"
for f in S000002.SNF S000003.SNF S000006.SNF S000007.SNF S000008.SNF S000009.SNF Kestrel.hlp; do
  has "^-rw-r--r-- \./usr/lib/kestrel/$f\$" "/usr/lib/kestrel/$f"
done
has '\./usr/share/applications/kestrel\.desktop$' "the desktop entry"
for size in 16 32 48 64 128 256; do
  has "\./usr/share/icons/hicolor/${size}x$size/apps/kestrel\.png\$" "the ${size}px icon"
done
has '\./usr/share/metainfo/org\.corvale\.kestrel\.metainfo\.xml$' "the metainfo"
if grep -q ' \./var' "$work/contents"; then
  fail "the package holds /var (the settings folder belongs to no package)"
fi
log "contents: program, link, analyzer, sounds, help, desktop entry, icons, metainfo; no /var"

dpkg-deb -x "$deb" "$work/unpacked"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/org.corvale.kestrel.metainfo.xml" ||
  fail "the metainfo does not validate"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/unpacked/usr/share/applications/kestrel.desktop" ||
    fail "the desktop entry does not validate"
fi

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

command -v kestrel >/dev/null || fail "no kestrel on the PATH"
[[ $(readlink -f /usr/bin/kestrel) == /usr/lib/kestrel/kestrel ]] || fail "/usr/bin/kestrel"
kestrel-analyze >"$work/analyze.txt" 2>&1 || fail "kestrel-analyze: $(cat "$work/analyze.txt")"
bash "$here/../tests/e2e/play.sh" start /usr/bin/kestrel "$settings_dir" "$work/start"
# The game keeps its settings in the shared folder: the sound switched off
# there reaches the file.
bash "$here/../tests/e2e/play.sh" sound-switch /usr/bin/kestrel "$settings_dir" "$work/switch"
printf '[SETTINGS]\r\nCardSpeed=2\r\nAudio=False\r\n' >"$work/Kestrel.ini.expected"
cmp -s "$ini" "$work/Kestrel.ini.expected" ||
  fail "the settings file after switching the sound off: $(od -c "$ini")"
log "the installed game starts, plays and keeps its settings in $settings_dir"

# ---- dpkg -r leaves the settings ------------------------------------------------------

cp -p "$ini" "$work/Kestrel.ini.played"
dpkg -r kestrel >"$work/dpkg-r.log" 2>&1 || { cat "$work/dpkg-r.log" >&2; fail "dpkg -r"; }
[[ ! -e /usr/bin/kestrel && ! -e /usr/lib/kestrel ]] || fail "dpkg -r left the program"
[[ -d $settings_dir && $(stat -c %a "$settings_dir") == 777 ]] || fail "dpkg -r took the settings folder"
cmp -s "$ini" "$work/Kestrel.ini.played" || fail "dpkg -r changed the settings file"
[[ $(stat -c %a "$ini") == 666 ]] || fail "dpkg -r changed the settings file's mode"
log "removed: the settings folder and file are left as they were"
log "PASSED"
