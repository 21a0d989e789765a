#!/usr/bin/env bash
# Builds the Debian package (prefix /usr, settings in /var/games/Corvale) into
# build/package/deb/ and, with --check, installs it on this machine, checks
# it and removes it again (packaging/deb-test.sh; needs root).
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
  bash packaging/deb-test.sh "$deb" build/package/deb-test
fi
