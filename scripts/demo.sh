#!/usr/bin/env bash
# The demo, in the order of the README's quick start for researchers: makes the example study's
# file list from its folders with folwyn-list (it comes out as the bundled one), checks it with
# folwyn-check, converts the study through the stand-in host and shows what the plug-in logged
# and wrote, and reports on it with folwyn-report. Works on a copy of
# examples/study (scratch/demo, or $FOLWYN_DEMO_DIR); examples/ itself is never written. Draws a
# preview (SVG) beside every design matrix written and ends with the report of the whole study
# (report.html, report.tsv); with --update-docs it also copies the preview of run 1's merged
# design matrix to docs/ and puts a screenshot of the report's top there (headless Chromium), the
# pictures that the README shows.
# Its second part takes the example BIDS dataset (examples/bids) to a batch: folwyn-import bids
# into scratch/demo/bids-batch, the runs' VTCs made with make-vtc under the names of the list,
# folwyn-import bids again, the batch through the stand-in host and the report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FOLWYN_BUILD_DIR:-$root/build}"
work="${FOLWYN_DEMO_DIR:-$root/scratch/demo}"
update_docs=0
for arg in "$@"; do
  case "$arg" in
    --update-docs) update_docs=1 ;;
    *) echo "usage: scripts/demo.sh [--update-docs]" >&2; exit 1 ;;
  esac
done

"$root/scripts/setup.sh"
FOLWYN_BUILD_DIR="$build" "$root/scripts/build.sh" --target standin_host folwyn folwyn-list \
  folwyn-check folwyn-preview folwyn-report folwyn-import

# The columns of report.tsv that the demo shows; WIDTH is that of the protocol's column.
show_report() {  # WIDTH
  awk -F '\t' -v width="$1" '{
    format = "%-6s %-" width "s %-8s %-6s %-9s %-9s %-14s %-9s %s\n"
    printf format, $1, $2, $5, $6, $9, $10, $11, $12, $13
  }' report.tsv
}

rm -rf "$work"
mkdir -p "$(dirname "$work")"
cp -r "$root/examples/study" "$work"
cd "$work"
status=0

echo "== Making the file list from the study's folders"
"$build/bin/folwyn-list" . filelist.txt || status=1
if cmp -s filelist.txt "$root/examples/study/filelist.txt"; then
  echo "-- filelist.txt is the bundled list, entry for entry"
else
  echo "-- filelist.txt differs from the bundled list" >&2
  status=1
fi

echo
echo "== Checking the file list before the batch"
"$build/bin/folwyn-check" filelist.txt --anatomical anat/subject01.vmr || status=1

echo
echo "== Running the plug-in on the example study in $work"
# The study's own confound files, so that only what the run wrote counts as written.
find . -name '*.sdm' | sort >"$work/.sdm-before"
"$build/TarnwickNZ.exe" --vmr anat/subject01.vmr --answers answers.txt --log demo.log \
  --calls calls.log "$build/libfolwyn.so" || status=$?

find . -name '*.sdm' | sort | comm -13 "$work/.sdm-before" - >"$work/.sdm-written"
rm -f "$work/.sdm-before"

echo
echo "== Design matrices written"
while read -r file; do
  echo "-- $file ($(wc -l <"$file") lines)"
  head -n 9 "$file" | cut -c1-160
done <"$work/.sdm-written"

echo
echo "== Previews written, one beside every design matrix (SVG; open them in a web browser)"
while read -r file; do
  preview="${file%.sdm}.svg"
  if "$build/bin/folwyn-preview" "$file" "$preview" >/dev/null; then
    echo "-- $preview"
  else
    status=1
  fi
done <"$work/.sdm-written"
rm -f "$work/.sdm-written"
if [ "$update_docs" -eq 1 ]; then
  mkdir -p "$root/docs"
  cp run1/run1_faces_houses_3DMC_z_HR_z_RVT_z.svg "$root/docs/example_study_preview.svg"
  echo "-- copied run 1's merged preview to docs/example_study_preview.svg"
fi

echo
echo "== The report of the whole study"
if "$build/bin/folwyn-report" filelist.txt report.html --tsv report.tsv; then
  show_report 28
else
  status=1
fi
if [ "$update_docs" -eq 1 ]; then
  # The top of the page as a browser shows it, from a profile of its own, nothing fetched.
  profile="$(mktemp -d)"
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --screenshot="$root/docs/example_study_report.png" \
    --window-size=1200,1500 "file://$work/report.html" >/dev/null 2>&1 || status=1
  rm -rf "$profile"
  echo "-- screenshot of the report's top in docs/example_study_report.png"
fi
echo
echo "The whole log is in $work/demo.log (one escaped entry a line), every host call in calls.log."
echo "The report of the study is $work/report.html (open it in a web browser); its summary for"
echo "scripts is $work/report.tsv."

echo
echo "== From a BIDS dataset to a batch: folwyn-import bids on examples/bids"
# The dataset is read where it lies: folwyn-import never writes into it.
batch="$work/bids-batch"
"$build/bin/folwyn-import" bids "$root/examples/bids" "$batch" || status=1
cd "$batch"

echo
echo "== The runs' VTCs, made by the stand-in host under the names the list gives them"
# Every run of the dataset is 100 volumes of 2 s; the data respond to the faces.
previous=""
while read -r entry; do
  case "$entry" in
    *.vtc)
      stem="$(basename "${entry%_bold.vtc}")"
      "$build/TarnwickNZ.exe" make-vtc --volumes 100 --tr 2000 --source "${stem}_bold.nii.gz" \
        --protocol "$previous" --condition face "$entry" || status=1
      ;;
  esac
  previous="$entry"
done <filelist.txt

echo
echo "== folwyn-import bids again: Rest up to each run's end, the list checked with its VTCs"
"$build/bin/folwyn-import" bids "$root/examples/bids" "$batch" || status=1

echo
echo "== Running the plug-in on $batch/filelist.txt"
# Two-gamma HRF, predictor value 1, skip the first condition (Rest), confounds not z-transformed
# (so the merged motion columns show the estimates in mm and degrees), the list.
printf 'yesno yes\nfloat 1\nyesno yes\nyesno no\nfile filelist.txt\n' >answers.txt
"$build/TarnwickNZ.exe" --quiet --vmr "$work/anat/subject01.vmr" --answers answers.txt \
  --log demo.log "$build/libfolwyn.so" || status=1
tail -n 2 demo.log | head -n 1

echo
echo "== The predictors of every run's design matrix, and of its merged one"
for file in $(find . -name '*_bold_*.sdm' | sort); do
  echo "-- $file: $(sed -n 9p "$file" | tr '\t' ' ')"
done

echo
echo "== The report of the BIDS batch"
if "$build/bin/folwyn-report" filelist.txt report.html --tsv report.tsv; then
  show_report 44
else
  status=1
fi
echo
echo "The BIDS batch is in $batch: its list, protocols and motion files, the VTCs, the design"
echo "matrices, the log (demo.log) and the report (report.html)."
exit "$status"
