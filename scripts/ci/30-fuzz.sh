#!/usr/bin/env bash
# CI step: every fuzz target for a fixed number of inputs from its seed corpus and a fixed random
# seed of its own (scripts/fuzz.sh with FOLWYN_FUZZ_RUNS), so that whether a submission passes
# never depends on what a random run happens to find: the same commit gives the same inputs.
# Longer random runs are scripts/fuzz.sh SECONDS; their findings become fixtures in
# tests/fixtures/fuzz/TARGET. A crash, leak, sanitizer report, time-out or failed check fails
# the step. Each count takes some 20 to 40 s on two shared cores.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
status=0
while read -r target runs; do
  FOLWYN_FUZZ_WORK="$work" FOLWYN_FUZZ_RUNS="$runs" "$root/scripts/fuzz.sh" 0 "$target" ||
    status=1
done <<'TARGETS'
file_list 6000
motion_rtc 6000
motion_sdm 6000
confound_rtc 6000
confound_sdm 6000
merged_writer 10000
path_names 1000000
vtc_header 200000
protocol 100000
events 30000
motion_import 4000
TARGETS
if [ "$status" -ne 0 ]; then
  echo "fuzz: findings are kept in $work" >&2
else
  rm -rf "$work"
fi
exit "$status"
