#!/usr/bin/env bash
# Converts the example study with the Linux build and with the Windows build (under Wine) and
# compares every file the runs leave: design matrices, VTCs, the log and the host-call journal.
# Each file must be the same bytes; only the merged design matrices that the run writes may
# differ, and only in their line ends (CR LF on Windows, LF on Linux). The Windows DLL runs in
# both Windows hosts: the stand-in host built in Microsoft's C++ ABI (msvc-host/TarnwickNZ.exe),
# the kind of host it serves, and the one built with MinGW. Three runs: the study's own answers
# (two-gamma HRF, z-transformed confounds); Boynton without z-transform; and two runs in a row,
# the second with its file dialog cancelled.
#   tests/windows/compare_study.sh LINUX_BUILD WINDOWS_BUILD
# Wine: $FOLWYN_WINE (default: wine64, then wine); $WINEPREFIX as set by the caller.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
linux="$(cd "$1" && pwd)"
windows="$(cd "$2" && pwd)"
wine="${FOLWYN_WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}"
[ -x "$wine" ] || wine="$(command -v wine)"
export WINEDEBUG="${WINEDEBUG:--all}"

work="$(mktemp -d "${TMPDIR:-/tmp}/folwyn-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A Wine prefix maps the drive Z: to the root of the file system.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

failures=0
# A merged design matrix the run wrote (not a file of the study): a Windows text file, whose
# line ends alone may differ from Linux.
is_merged_output() {  # FILE
  [ ! -e "$root/examples/study/$1" ] && [[ "$1" =~ _(3DMC|HR|RVT)(_z)?\.sdm$ ]]
}
compare_trees() {  # NAME LINUX_TREE WINDOWS_TREE
  local name="$1" left="$2" right="$3" same=0 file
  local line_ends=() different=()
  if ! diff <(cd "$left" && find . -type f | sort) <(cd "$right" && find . -type f | sort); then
    echo "compare $name: the two runs left different files"
    failures=$((failures + 1))
  fi
  while read -r file; do
    [ -f "$right/$file" ] || continue
    if cmp -s "$left/$file" "$right/$file"; then
      same=$((same + 1))
    elif is_merged_output "$file" &&
      cmp -s <(tr -d '\r' <"$left/$file") <(tr -d '\r' <"$right/$file"); then
      line_ends+=("$file")
    else
      different+=("$file")
    fi
  done < <(cd "$left" && find . -type f | sort | sed 's|^\./||')
  echo "compare $name: $same files the same, ${#line_ends[@]} the same up to line ends," \
    "${#different[@]} different"
  for file in "${line_ends[@]}"; do
    echo "  line ends differ: $file ($(grep -c $'\r$' "$right/$file") of" \
      "$(wc -l <"$right/$file") lines end in CR LF on Windows)"
  done
  for file in "${different[@]}"; do
    echo "  DIFFERENT: $file"
    diff <(tr -d '\r' <"$left/$file") <(tr -d '\r' <"$right/$file") | head -n 6 || true
  done
  failures=$((failures + ${#different[@]}))
}

run_all() {  # NAME HOST_OPTION...
  local name="$1" side host
  shift
  local hosts=(windows "$windows/TarnwickNZ.exe")
  if [ -x "$windows/msvc-host/TarnwickNZ.exe" ]; then
    hosts+=(windows-msvc "$windows/msvc-host/TarnwickNZ.exe")
  fi
  cp -r "$root/examples/study" "$work/$name-linux"
  (cd "$work/$name-linux" &&
    "$linux/TarnwickNZ.exe" --quiet --log log.txt --calls calls.txt --vmr anat/subject01.vmr \
      "$@" "$linux/libfolwyn.so")
  for ((i = 0; i < ${#hosts[@]}; i += 2)); do
    side="${hosts[i]}" host="${hosts[i + 1]}"
    cp -r "$root/examples/study" "$work/$name-$side"
    (cd "$work/$name-$side" &&
      "$wine" "$host" --quiet --log log.txt --calls calls.txt --vmr anat/subject01.vmr "$@" \
        "$(windows_path "$windows/folwyn.dll")")
    compare_trees "$name ($side)" "$work/$name-linux" "$work/$name-$side"
  done
}

study_answers=(--answer 'yesno yes' --answer 'float 1' --answer 'yesno yes' --answer 'yesno yes'
  --answer 'file filelist.txt')
run_all study-answers "${study_answers[@]}"
run_all boynton-plain --answer 'yesno no' --answer 'float 2' --answer 'yesno no' \
  --answer 'yesno no' --answer 'file filelist.txt'
# The answers run out after the first run: the second takes the defaults, its file dialog
# cancelled.
run_all two-runs "${study_answers[@]}" --runs 2
if ! grep -q '^Cancelled further operations\.$' "$work/two-runs-linux/log.txt"; then
  echo "compare two-runs: the second run's file dialog was not cancelled"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "compare: $failures difference(s) between the Linux and the Windows outputs" >&2
  exit 1
fi
