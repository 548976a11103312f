#!/usr/bin/env bash
# Checks the export table of the Windows DLL as a host built with Microsoft's compiler needs it:
# the seven C functions and the nine members of the plug-in classes (TWNZPluginInterface: default
# and copy constructor, copy assignment, virtual destructor, virtual table; Folwyn: default
# constructor, destructor, execute, initPlugin) under the names clang gives them in that ABI for
# the class declaration of plugin/folwyn_plugin.h, and nothing else.
#   tests/windows/check_exports.sh WINDOWS_BUILD
# Needs clang and llvm (llvm-readobj).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dll="$1/folwyn.dll"
readobj="$(command -v llvm-readobj || command -v llvm-readobj-14)"
clang="$(command -v clang++ || command -v clang++-14)"
work="$(mktemp -d "${TMPDIR:-/tmp}/folwyn-exports.XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$readobj" --coff-exports "$dll" | sed -n 's/^ *Name: \(.\+\)$/\1/p' | sort >"$work/dll"
# What clang exports for the class declaration when the classes are exported in that ABI.
"$clang" --target=x86_64-pc-windows-msvc -std=c++20 -I"$root" -DFOLWYN_BUILDING_PLUGIN \
  -DFOLWYN_GCC_CLASS_ABI -c "$root/tests/windows/class_exports_probe.cpp" -o "$work/probe.obj"
"$readobj" --coff-directives "$work/probe.obj" | grep -o '/EXPORT:"[^"]*"' |
  sed 's|/EXPORT:"\(.*\)"|\1|' | sort >"$work/clang"

c_functions="createPlugin getPluginName getPluginVersion getPluginDescription getAuthor getHelpFile
getGUIScript"
failures=0
fault() { echo "exports: $1"; failures=$((failures + 1)); }
has() { grep -qxF "$1" "$work/$2"; }  # NAME LIST

for name in $c_functions; do
  has "$name" dll || fault "$name is missing"
done
members=0
while read -r name; do
  if has "$name" clang; then
    members=$((members + 1))
  elif ! printf '%s\n' $c_functions | grep -qxF "$name"; then
    fault "$name is neither a C function nor a class member clang names"
  fi
done <"$work/dll"
# clang also exports Folwyn's implicit copy members and virtual table; the host needs the nine.
for name in '??0TWNZPluginInterface@@QEAA@XZ' '??0TWNZPluginInterface@@QEAA@AEBV0@@Z' \
  '??4TWNZPluginInterface@@QEAAAEAV0@AEBV0@@Z' '??1TWNZPluginInterface@@UEAA@XZ' \
  '??_7TWNZPluginInterface@@6B@' '??0Folwyn@@QEAA@XZ' '??1Folwyn@@UEAA@XZ' \
  '?execute@Folwyn@@UEAA_NXZ' '?initPlugin@Folwyn@@UEAA_NXZ'; do
  has "$name" clang || fault "clang does not name $name"
  has "$name" dll || fault "$name is missing"
done
echo "exports: $(wc -l <"$work/dll") names, $members of them class members as clang names them"
if [ "$failures" -ne 0 ]; then
  echo "exports: $failures fault(s) in the export table of $dll" >&2
  exit 1
fi
