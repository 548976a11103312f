#!/usr/bin/env bash
# CI step: the Linux package runs on old systems (glibc 2.17 or later, a C++ runtime of GCC 5 or
# later, x86-64). Makes the release packages (scripts/package.sh), then audits the Linux release
# build as it installs and the Linux package's contents with scripts/audit-linux.sh (symbol
# versions, dependencies, exports: every library and tool of them), runs the package's tools,
# and converts the example study through the stand-in host of build/ (built here if missing)
# with the package's library: every file the runs write must be the same bytes as with the
# library of build/, and the plug-in's own files (merged design matrices, log) must have the
# digests they had with the library before it was built for old systems
# (tests/packaging/example-study.sha256).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
release="${FOLWYN_PACKAGE_BUILD_DIR:-$root/build-package}/linux"
linux="$root/build"
work="$(mktemp -d "${TMPDIR:-/tmp}/folwyn-baseline.XXXXXX")"
trap 'rm -rf "$work"' EXIT

scripts/package.sh >/dev/null
if [ ! -x "$linux/TarnwickNZ.exe" ] || [ ! -f "$linux/libfolwyn.so" ]; then
  FOLWYN_BUILD_DIR="$linux" scripts/build.sh --target standin_host folwyn
fi

echo "== the release build ($release), installed"
cmake --install "$release" --prefix "$work/release" --component plugin >/dev/null
scripts/audit-linux.sh "$work/release"

version="$(sed -n 's/^project(folwyn VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
name="folwyn-$version-linux-x86_64"
echo "== the package dist/$name.tar.gz"
mkdir "$work/package"
tar -xzf "dist/$name.tar.gz" -C "$work/package"
package="$work/package/$name"
scripts/audit-linux.sh "$package"

# Every program of the package starts (it prints its usage); folwyn-check, folwyn-preview and
# folwyn-report do their work on the example study.
for program in "$package"/*; do
  if [ ! -f "$program" ] || [ ! -x "$program" ] || [[ "$program" == *.so ]]; then continue; fi
  status=0
  "$program" >/dev/null 2>&1 || status=$?
  if [ "$status" -ge 126 ]; then
    echo "baseline: $(basename "$program") did not run (status $status)" >&2
    exit 1
  fi
done
cp -r examples/study "$work/study"
"$package/folwyn-check" "$work/study/filelist.txt" >/dev/null
"$package/folwyn-preview" "$work/study/run1/run1_3DMC.sdm" "$work/motion.svg" >/dev/null
"$package/folwyn-report" "$work/study/filelist.txt" "$work/report.html" >/dev/null
echo "baseline: the package's programs ran"

# The study through the stand-in host: with the package's library as with the library of
# build/, which the test suite checks, file for file; and the plug-in's own files as before.
digests=tests/packaging/study_digests.sh
"$digests" "$linux/TarnwickNZ.exe" "$package/libfolwyn.so" >"$work/package.digests"
"$digests" "$linux/TarnwickNZ.exe" "$linux/libfolwyn.so" >"$work/build.digests"
if ! diff -u "$work/build.digests" "$work/package.digests"; then
  echo "baseline: the package's library converted the example study to other bytes than" \
    "the library of build/" >&2
  exit 1
fi
"$digests" --own "$linux/TarnwickNZ.exe" "$package/libfolwyn.so" >"$work/own.digests"
if ! diff -u tests/packaging/example-study.sha256 "$work/own.digests"; then
  echo "baseline: the package's library wrote other merged design matrices or log lines than" \
    "before (tests/packaging/example-study.sha256)" >&2
  exit 1
fi
echo "baseline: the example study converts to the same bytes ($(wc -l <"$work/package.digests")" \
  "files; the plug-in's own $(wc -l <"$work/own.digests") as before)"
