#!/usr/bin/env bash
# Makes the example study's VTCs (examples/study/runN/runN.vtc) in the host's layout with the
# stand-in host's make-vtc: a small box of 16-bit values with a weak response to the faces
# condition of each run's protocol. The bytes are the same on every run of this script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FOLWYN_BUILD_DIR:-$root/build}"
FOLWYN_BUILD_DIR="$build" "$root/scripts/build.sh" --target standin_host >/dev/null
study="$root/examples/study"
make_vtc() {  # RUN VOLUMES PROTOCOL CONDITION
  "$build/TarnwickNZ.exe" make-vtc --volumes "$2" --tr 2000 --source "$1.fmr" \
    --protocol "$study/$1/$3" --condition "$4" "$study/$1/$1.vtc"
}
make_vtc run1 180 faces_houses.prt Faces
make_vtc run2 150 faces_houses_msec.prt Faces
make_vtc run3 160 face_trials.prt "Face trials"
