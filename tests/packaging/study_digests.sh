#!/usr/bin/env bash
# Converts the example study through the stand-in host with a library and prints the SHA-256
# digest of every file the runs write or change (design matrices, merged design matrices, VTCs
# and the log), one "DIGEST  RUN/FILE" a line, by file within each run. Two runs: the study's
# own answers (two-gamma HRF, z-transformed confounds) and Boynton with the confounds as they
# are. The log's "folwyn (vVERSION)" loses its version, so that a new version keeps the digests.
#   tests/packaging/study_digests.sh [--own] HOST LIBRARY
# --own: only the files of the plug-in's own writing, the merged design matrices and the log
# (the VTCs and the first design matrices are the host's). tests/packaging/example-study.sha256
# holds these of the library as it was before it was built for old systems;
# scripts/ci/70-linux-baseline.sh compares the package's with them. After an intended change of
# the plug-in's outputs, write the file anew with this script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
own=0
if [ "${1:-}" = --own ]; then
  own=1
  shift
fi
host="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
library="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
study="$root/examples/study"
work="$(mktemp -d "${TMPDIR:-/tmp}/folwyn-digests.XXXXXX")"
trap 'rm -rf "$work"' EXIT

is_own() {  # FILE: the log, or a merged design matrix (not a file of the study)
  [ "$1" = log.txt ] || { [ ! -e "$study/$1" ] && [[ "$1" =~ _(3DMC|HR|RVT)(_z)?\.sdm$ ]]; }
}

run() {  # NAME ANSWER...
  local name="$1" file
  shift
  cp -r "$study" "$work/$name"
  (cd "$work/$name" &&
    "$host" --quiet --log log.txt --vmr anat/subject01.vmr "$@" "$library" >/dev/null)
  sed -i 's/^\\nfolwyn (v[0-9.]*)>/\\nfolwyn (vVERSION)>/' "$work/$name/log.txt"
  (cd "$work/$name" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
    if cmp -s "$work/$name/$file" "$study/$file"; then continue; fi
    if [ "$own" = 1 ] && ! is_own "$file"; then continue; fi
    echo "$(sha256sum <"$work/$name/$file" | cut -d' ' -f1)  $name/$file"
  done
}

run study-answers --answer 'yesno yes' --answer 'float 1' --answer 'yesno yes' \
  --answer 'yesno yes' --answer 'file filelist.txt'
run boynton-plain --answer 'yesno no' --answer 'float 2' --answer 'yesno no' \
  --answer 'yesno no' --answer 'file filelist.txt'
