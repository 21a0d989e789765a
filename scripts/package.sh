#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (prefix /usr, settings in /var/games/Corvale) into
# build/package/deb/ and, with --check, checks it with Debian's checker
# (lintian: any error or warning fails, and is shown with its explanation),
# then installs it on this machine, checks it and removes and purges it again
# (packaging/deb-test.sh; needs root).
#
#   bash scripts/package.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset package
cmake --build --preset package
rm -f build/package/deb/*.deb
cpack --preset deb
deb=$(ls build/package/deb/kestrel_*.deb)
echo "package: $deb"
if [[ ${1:-} == --check ]]; then
  command -v lintian >/dev/null || { echo "lintian is missing (scripts/deps.sh installs it)" >&2; exit 1; }
  lintian --info --display-info --fail-on error,warning "$deb"
  echo "lintian: no error, no warning"
  bash packaging/deb-test.sh "$deb" build/package/deb-test
fi
