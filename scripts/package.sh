#!/usr/bin/env bash
# Makes the release packages, as a user downloads them, into dist/:
#   dist/folwyn-VERSION-windows-x64.zip      folwyn.dll, folwyn-check.exe, folwyn-list.exe,
#                                            folwyn-preview.exe, folwyn-report.exe,
#                                            folwyn-import.exe and folwyn-install.txt
#   dist/folwyn-VERSION-linux-x86_64.tar.gz  libfolwyn.so, folwyn-check, folwyn-list,
#                                            folwyn-preview, folwyn-report, folwyn-import and
#                                            folwyn-install.txt
# VERSION is the project version of CMakeLists.txt. Each is a Release build of its own
# (build-package/linux, build-package/windows; only the library and the tools are built) packed
# by CPack; the Windows one is the MinGW cross build that serves hosts built with Microsoft's
# compiler.
# Installs what is missing (g++-mingw-w64-x86-64-posix for the Windows library).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
dist="$root/dist"
work="${FOLWYN_PACKAGE_BUILD_DIR:-$root/build-package}"

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64-posix)
if [ "${#missing[@]}" -gt 0 ]; then
  scripts/setup.sh "${missing[@]}"
fi

# Only the library and the tools (folwyn_tools: every tool of tools/): no tests, no stand-in
# host, and installing does not build everything.
common=(-DCMAKE_BUILD_TYPE=Release -DFOLWYN_TESTS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
package() {  # NAME CMAKE_ARGUMENT...
  local name="$1"
  shift
  cmake -S "$root" -B "$work/$name" "${common[@]}" "$@" >/dev/null
  cmake --build "$work/$name" -j 2 --target folwyn folwyn_tools
  (cd "$work/$name" && cpack -B "$dist" >/dev/null)
}
mkdir -p "$dist"
package linux
package windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DFOLWYN_MSVC_HOST=OFF
rm -rf "$dist/_CPack_Packages"

version="$(sed -n 's/^project(folwyn VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
check() {  # FILE MEMBER...: the package was made and holds every member
  local file="$1" listing member
  shift
  [ -f "$dist/$file" ] || { echo "package: $file was not made" >&2; exit 1; }
  echo "package: dist/$file"
  listing="$(cmake -E tar tvf "$dist/$file")"
  echo "$listing"
  for member in "$@"; do
    grep -q "/$member\$" <<<"$listing" || { echo "package: $file lacks $member" >&2; exit 1; }
  done
}
check "folwyn-$version-windows-x64.zip" folwyn.dll folwyn-check.exe folwyn-list.exe \
  folwyn-preview.exe folwyn-report.exe folwyn-import.exe folwyn-install.txt
check "folwyn-$version-linux-x86_64.tar.gz" libfolwyn.so folwyn-check folwyn-list folwyn-preview \
  folwyn-report folwyn-import folwyn-install.txt
