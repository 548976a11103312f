#!/usr/bin/env bash
# Audits what the Linux package ships, so that it runs on every x86-64 Linux system with glibc
# 2.17 or later and a C++ runtime of GCC 5 or later:
#   scripts/audit-linux.sh FILE_OR_FOLDER...
# A folder stands for every ELF program and shared library in it and below it. libfolwyn.so is
# the library; every other such file is a program (a tool). For each file it lists every symbol
# it imports with a version, by version, and it fails on
#   - a symbol version above the baseline: GLIBC_2.17; GLIBCXX_3.4.21, CXXABI_1.3.9 and
#     CXXABI_TM_1 (GCC 5's C++ runtime); GCC_4.8.0 (GCC 5's libgcc_s); or a version of any other
#     name;
#   - a dynamic dependency beyond libc, libm, libdl, libpthread, libstdc++, libgcc_s and the
#     loader;
#   - a loader function (dlopen, dlsym, ...) without libdl.so.2 among the dependencies: before
#     glibc 2.34 only libdl has them;
#   - for the library: an exported symbol outside packaging/linux-exports.txt, or a name of that
#     list it does not export;
#   - a file for another machine than x86-64, or one that asks for a Linux kernel newer than 3.10
#     (the oldest that glibc 2.17 systems run; a static program carries the C library's minimum).
# Exit status 0 when every file passes (and at least one was found), 1 otherwise. Needs binutils.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export LC_ALL=C

[ "$#" -gt 0 ] || { echo "usage: $0 FILE_OR_FOLDER..." >&2; exit 2; }

# The newest version of each name that the baseline systems have.
declare -A newest=([GLIBC]=2.17 [GLIBCXX]=3.4.21 [CXXABI]=1.3.9 [CXXABI_TM]=1 [GCC]=4.8.0)
oldest_kernel=3.10
allowed_dependencies="libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 libstdc++.so.6
libgcc_s.so.1 ld-linux-x86-64.so.2"
loader_functions="dlopen dlmopen dlclose dlsym dlvsym dlerror dladdr dladdr1 dlinfo"
expected_exports="$(grep -v '^#' "$root/packaging/linux-exports.txt" | grep -v '^$' | sort)"

faults=0
fault() {  # FILE TEXT
  echo "audit: FAULT $1: $2"
  faults=$((faults + 1))
}

# True for an ELF program or shared library (not an object file or archive).
is_elf() {
  [ -f "$1" ] && [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ] &&
    readelf -h "$1" 2>/dev/null | grep -Eq '^ *Type: *(EXEC|DYN) '
}

# True when version VERSION of a name is above LIMIT (dotted numbers).
above() {  # VERSION LIMIT
  [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]
}

audit_file() {  # FILE
  local file="$1" name kind kernel imports dependencies dependency line version symbol base number
  local exports
  name="$(basename "$file")"
  if [ "$name" = libfolwyn.so ]; then kind=library; else kind=program; fi

  readelf -h "$file" | grep -q 'Machine: *Advanced Micro Devices X86-64' ||
    fault "$file" "not an x86-64 file"
  kernel="$(readelf -n "$file" | sed -n 's/.*OS: Linux, ABI: \([0-9.]*\).*/\1/p' | head -n 1)"
  if [ -n "$kernel" ] && above "$kernel" "$oldest_kernel"; then
    fault "$file" "needs Linux $kernel, newer than $oldest_kernel"
  fi

  # "VERSION SYMBOL" for every symbol the file imports with a version.
  imports="$({ objdump -T "$file" 2>/dev/null || true; } | awk '/\*UND\*/ {
      version = $(NF - 1); gsub(/[()]/, "", version)
      if (version ~ /_[0-9.]+$/) print version, $NF }' | sort -u)"
  dependencies="$({ readelf -d "$file" 2>/dev/null || true; } |
    sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]/\1/p')"

  line="audit: $file ($kind): $(grep -c . <<<"$imports" || true) versioned imports,"
  line+=" dependencies: $(tr '\n' ' ' <<<"${dependencies:-none}" | sed 's/ $//')"
  [ -z "$kernel" ] || line+="; Linux $kernel or later"
  echo "$line"
  # The imports by version, oldest first.
  while read -r version; do
    [ -n "$version" ] || continue
    echo "  $version: $(awk -v v="$version" '$1 == v { printf "%s ", $2 }' <<<"$imports")"
  done < <(cut -d' ' -f1 <<<"$imports" | sort -u -V)

  while read -r version symbol; do
    [ -n "$version" ] || continue
    base="${version%_*}"
    number="${version##*_}"
    if [ -z "${newest[$base]+set}" ]; then
      fault "$file" "imports $symbol@$version, a version of no baseline runtime"
    elif above "$number" "${newest[$base]}"; then
      fault "$file" "imports $symbol@$version, above ${base}_${newest[$base]}"
    fi
  done <<<"$imports"

  for dependency in $dependencies; do
    if ! grep -qxF "$dependency" <<<"${allowed_dependencies// /$'\n'}"; then
      fault "$file" "depends on $dependency, beyond the C and C++ runtimes"
    fi
  done
  for symbol in $loader_functions; do
    if grep -q " $symbol\$" <<<"$imports" && ! grep -qxF libdl.so.2 <<<"$dependencies"; then
      fault "$file" "imports $symbol without depending on libdl.so.2"
    fi
  done

  if [ "$kind" = library ]; then
    exports="$(nm -D --defined-only "$file" | awk '{ print $NF }' | sed 's/@.*//' | sort -u)"
    echo "  exports: $(grep -c . <<<"$exports" || true) names"
    for symbol in $(comm -23 <(echo "$exports") <(echo "$expected_exports")); do
      fault "$file" "exports $symbol, which is not in the export list"
    done
    for symbol in $(comm -13 <(echo "$exports") <(echo "$expected_exports")); do
      fault "$file" "does not export $symbol of the export list"
    done
  fi
}

files=()
for argument in "$@"; do
  if [ -d "$argument" ]; then
    while IFS= read -r -d '' file; do
      if is_elf "$file"; then files+=("$file"); fi
    done < <(find "$argument" -type f -print0 | sort -z)
  elif is_elf "$argument"; then
    files+=("$argument")
  else
    fault "$argument" "neither a folder nor an ELF file"
  fi
done
[ "${#files[@]}" -gt 0 ] || fault "$*" "no ELF file found"

for file in "${files[@]}"; do audit_file "$file"; done

if [ "$faults" -ne 0 ]; then
  echo "audit: $faults fault(s) in ${#files[@]} file(s)" >&2
  exit 1
fi
echo "audit: ${#files[@]} file(s) pass: glibc 2.17, GCC 5's C++ runtime, x86-64"
