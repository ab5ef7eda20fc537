#!/usr/bin/env bash
# A fuzzing campaign: runs each fuzz target (or those named) for SECONDS
# (default 60), one after the other, on one core each.
#
#   scripts/fuzz.sh [--merge] [SECONDS] [TARGET...]
#
# Targets are the names of fuzz/corpus/: markup expr substitution sql plist
# state yaml. Each starts from its seed corpus, fuzz/corpus/TARGET, and keeps
# what it finds in build/fuzz/campaign/TARGET, so a later campaign goes on
# from there. A crash, hang or sanitizer report stops that target; the input
# is written to build/fuzz/artifacts/ and the script ends with a failure after
# running the rest. With --merge, the inputs that reach code the seed corpus
# does not are added to fuzz/corpus/TARGET (review them before committing:
# keep the corpus small).
set -euo pipefail
cd "$(dirname "$0")/.."

merge=0
if [ "${1:-}" = "--merge" ]; then
  merge=1
  shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

scripts/deps.sh
scripts/fuzz-build.sh

mkdir -p build/fuzz/artifacts
failed=()
for target in "${targets[@]}"; do
  binary=build/fuzz/fuzz/fuzz_$target
  work=build/fuzz/campaign/$target
  mkdir -p "$work"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="build/fuzz/artifacts/$target-")
  [ -f "fuzz/dict/$target.dict" ] && options+=(-dict="fuzz/dict/$target.dict")
  echo "=== $target: ${seconds}s"
  if ! "$binary" "${options[@]}" "$work" "fuzz/corpus/$target" 2>"build/fuzz/campaign/$target.log"; then
    failed+=("$target")
    grep -E "ERROR|SUMMARY|Test unit written" "build/fuzz/campaign/$target.log" || tail -20 "build/fuzz/campaign/$target.log"
  else
    grep -E "^Done|stat::number_of_executed_units|stat::peak_rss_mb" "build/fuzz/campaign/$target.log" || true
  fi
  if [ "$merge" -eq 1 ]; then
    "$binary" -merge=1 -timeout=10 -rss_limit_mb=2048 "fuzz/corpus/$target" "$work" 2>>"build/fuzz/campaign/$target.log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in build/fuzz/artifacts/, logs in build/fuzz/campaign/)" >&2
  exit 1
fi
echo "No findings."
