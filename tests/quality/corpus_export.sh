#!/bin/bash
# Exports every slide of every corpus presentation as PNG and JPEG, every shape of its slides and
# masters, and checks every text range's bounds against its slide, through the automation model
# that answers from our file reader (movelle_corpus_export). A range that passes the slide's edges
# only where its shape's box passes them too (the author placed the shape partly off the slide)
# is counted apart. Each file runs in its own process, so
# a crash is reported with its file and the run goes on. Not part of the CTest run.
#
#   tests/quality/corpus_export.sh [BUILD_DIR] [FILE.ppt ...]
#
# BUILD_DIR defaults to build-rel (build the movelle_corpus_export target first); files default to
# every .ppt and .pps in ../shared/corpus/ppt. Prints each file's counts, failures and ranges
# outside their slide, then the totals; exit code 1 when anything failed or crashed.
set -uo pipefail

cd "$(dirname "$0")/../.."
build=${1:-build-rel}
shift || true
program="$build/bin/movelle_corpus_export"
[ -x "$program" ] || program="$build/tests/quality/movelle_corpus_export"
[ -x "$program" ] || { echo "no movelle_corpus_export in $build: build that target first" >&2; exit 2; }
corpus=../shared/corpus/ppt

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  while read -r path; do files+=("${path##*/}"); done < <(ls "$corpus"/*.ppt "$corpus"/*.pps 2>/dev/null)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for name in "${files[@]}"; do
  # A file that takes minutes is a fault of its own: told, and the run goes on.
  timeout 600 "$program" "$work/pictures" "$corpus/$name" > "$work/out" 2> "$work/err"
  code=$?
  grep -v '^total: \|^counts ' "$work/out"
  grep '^counts ' "$work/out" >> "$work/counts"
  if [ "$code" -gt 1 ]; then
    echo "$name: CRASHED or stopped (exit code $code): $(grep -v '^QStandardPaths' "$work/err" | tail -3 | tr '\n' ' ' | cut -c1-300)"
    echo "$name" >> "$work/crashes"
  fi
  [ "$code" -eq 0 ] || status=1
done

echo
awk '{ for (i = 2; i <= NF; i++) sum[i] += $i }
  END { printf "total: files %d, loaded %d, slides %d, slide pictures %d/%d, shapes %d, shape pictures %d/%d, ranges %d, off the slide %d, off the slide with their shape %d, failures %d\n",
        sum[2], sum[3], sum[4], sum[5], 2 * sum[4], sum[6], sum[7], sum[8], sum[9], sum[10], sum[12], sum[11] }' "$work/counts"
echo "crashed or stopped: $(cat "$work/crashes" 2>/dev/null | wc -l)"
exit $status
