#!/usr/bin/env bash
# Puts the licence's SPDX line at the top of every source file of the
# repository that lacks one:
#
#   // SPDX-License-Identifier: GPL-3.0-or-later    first line of .cpp and .h
#   # SPDX-License-Identifier: GPL-3.0-or-later     first line of .sh, .py,
#                                                   .cmake, CMakeLists.txt and
#                                                   the other scripts below;
#                                                   after the #! line (and a
#                                                   Python coding line) if any
#
# A file that already names its licence in its first lines is left alone, so
# running it again changes nothing. Only files git tracks and whose names say
# they are sources or scripts are touched: never the build folders, never
# test data.
#
#   bash scripts/spdx-headers.sh           add the line where it is missing
#   bash scripts/spdx-headers.sh --check   list the files without it; exit 1
#                                          if there is any
set -euo pipefail
cd "$(dirname "$0")/.."

license=GPL-3.0-or-later
# Scripts whose names say nothing of their language.
extra_scripts=(.ci/run packaging/postinst.in packaging/postrm.in)

mode=${1:-add}
case $mode in
add | --check) ;;
*)
  echo "usage: spdx-headers.sh [--check]" >&2
  exit 2
  ;;
esac

has_spdx() { head -n 5 -- "$1" | grep -q 'SPDX-License-Identifier:'; }

# The line number after which the SPDX line goes: 0 (the top), or after the
# #! line and a Python coding line that must stay within the first two lines.
insert_after() { # file
  local first second
  first=$(head -n 1 -- "$1")
  [[ $first == '#!'* ]] || { echo 0; return; }
  second=$(sed -n 2p -- "$1")
  if [[ $second =~ ^[[:space:]]*#.*coding[:=] ]]; then echo 2; else echo 1; fi
}

add_line() { # file line
  local file=$1 line=$2 after tmp
  after=$(insert_after "$file")
  tmp=$(mktemp "$file.spdx.XXXXXX")
  {
    head -n "$after" -- "$file"
    printf '%s\n' "$line"
    tail -n "+$((after + 1))" -- "$file"
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv -- "$tmp" "$file"
}

missing=0
while IFS= read -r -d '' file; do
  [[ -f $file && ! -L $file ]] || continue
  case $file in
  *.cpp | *.h) line="// SPDX-License-Identifier: $license" ;;
  *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) line="# SPDX-License-Identifier: $license" ;;
  *)
    line=""
    for script in "${extra_scripts[@]}"; do
      [[ $file == "$script" ]] && line="# SPDX-License-Identifier: $license"
    done
    [[ -n $line ]] || continue
    ;;
  esac
  has_spdx "$file" && continue
  missing=$((missing + 1))
  if [[ $mode == --check ]]; then
    echo "$file"
  else
    add_line "$file" "$line"
  fi
done < <(git ls-files -z)

if [[ $mode == --check ]]; then
  [[ $missing -eq 0 ]] || { echo "$missing files without an SPDX line" >&2; exit 1; }
else
  echo "SPDX line added to $missing files"
fi
