#!/bin/bash
# Converts every corpus presentation into web pages (`movelle convert --output-type web`, which
# also writes the font movies of the slides' device fonts) and plays each slide movie and master
# movie briefly in Ruffle (headless Chromium, one browser run per presentation), collecting
# Ruffle's warnings and errors. Prints a table (file, slides, movies written, movies with warnings, warnings, errors),
# then every distinct warning and error with how many movies showed it. Not part of the CTest run.
#
#   tests/quality/ruffle_sweep.sh [BUILD_DIR] [FILE.ppt ...]
#
# BUILD_DIR defaults to build; files default to every .ppt and .pps in ../shared/corpus/ppt.
# "movies" counts the slide movies and master movies played.
# MODE=normal converts in the normal mode (default advanced); PLAY_MS is how long each movie
# plays (default 600); BATCH how many movies one browser run plays (default 150). Set KEEP=DIR to keep the reports (DIR/<name>.json) and the movies.
set -euo pipefail

cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
movelle="$build/bin/movelle"
corpus=../shared/corpus/ppt
[ -x "$movelle" ] || { echo "no $movelle: build the movelle target first" >&2; exit 2; }
for tool in node jq; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh --deps)" >&2; exit 2; }
done

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  while read -r path; do files+=("${path##*/}"); done < <(ls "$corpus"/*.ppt "$corpus"/*.pps 2>/dev/null)
fi

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
: > "$work/messages"

. tests/quality/quality_common.sh
# First every presentation is converted; then the movies play in a few long browser runs (starting
# Chromium and Ruffle costs far more than a movie), BATCH movies each (default 150), each movie with
# the font movies of its own presentation. The table comes at the end.
: > "$work/movies"
: > "$work/table"
for name in "${files[@]}"; do
  stem=${name%.*}
  out="$work/slides_$stem"
  rm -rf "$out"
  if ! folder=$(quality_convert_web "$corpus/$name" "$out" 2>"$work/$stem.log"); then
    reason=$(grep -v '^Total Progress\|^QStandardPaths' "$work/$stem.log" | tail -1 | cut -c1-120)
    printf '%s - %-62s %6s %9s  %s\n' "$name" "$name" "-" "-" "not converted: $reason" >> "$work/table"
    continue
  fi
  # The slide index is UTF-16 text.
  slides=$(iconv -f utf-16 -t utf-8 "$folder/swfs.xml" 2>/dev/null | grep -c '<Slide id=' || true)
  echo "$name $slides" >> "$work/table"
  # A presentation without master movies leaves a pattern unmatched, which ls reports.
  { ls -v "$folder/data"/Slide*.swf "$folder/data"/[ST]Master*.swf 2>/dev/null || true; } | sed "s|^|$name\t|" >> "$work/movies"
done

: > "$work/reports"
batch=0
while [ -s "$work/movies" ]; do
  head -n "${BATCH:-150}" "$work/movies" > "$work/batch"
  tail -n +"$(( ${BATCH:-150} + 1 ))" "$work/movies" > "$work/rest"
  mv "$work/rest" "$work/movies"
  batch=$((batch + 1))
  play=(node tests/player/play_swf.mjs --time "${PLAY_MS:-600}")
  while IFS=$'\t' read -r name swf; do play+=(--swf "$swf"); done < "$work/batch"
  # One report per movie; a single movie's report is an object, several make an array.
  "${play[@]}" > "$work/batch$batch.json" 2>>"$work/play.log" || true
  if ! jq -c 'if type == "array" then .[] else . end' "$work/batch$batch.json" >> "$work/reports" 2>/dev/null; then
    while IFS=$'\t' read -r name swf; do
      jq -nc --arg swf "$swf" '{swf: $swf, errors: ["no report from the browser run"]}' >> "$work/reports"
    done < "$work/batch"
  fi
done

printf '%-62s %6s %9s %9s %8s %6s\n' "file" "slides" "movies" "warned" "warnings" "errors"
while read -r name slides rest; do
  if [ "$slides" = "-" ]; then echo "$rest"; continue; fi
  stem=${name%.*}
  reports=$(jq -c --arg dir "$work/slides_$stem/" 'select(.swf | startswith($dir))' "$work/reports")
  movies=$(echo -n "$reports" | grep -c . || true)
  warned=$(echo "$reports" | jq -s '[.[] | select((.warnings // []) | length > 0)] | length')
  warnings=$(echo "$reports" | jq -s '[.[] | (.warnings // []) | length] | add // 0')
  errors=$(echo "$reports" | jq -s '[.[] | (.errors // []) | length] | add // 0')
  printf '%-62s %6s %9s %9s %8s %6s\n' "$name" "$slides" "$movies" "$warned" "$warnings" "$errors"
  # Each distinct message once per movie, with the file (and movie) it came from.
  echo "$reports" | jq -r --arg f "$name" '(.swf | split("/") | last) as $m |
    ((.warnings // []) | unique | .[] | "warning\t\(.)\t\($f) \($m)"),
    ((.errors // []) | unique | .[] | "error\t\(.)\t\($f) \($m)")' >> "$work/messages"
done < "$work/table"

echo
echo "distinct messages (movies showing each, first file):"
awk -F'\t' '{ key = $1 ": " $2; n[key]++; if (!(key in first)) first[key] = $3 }
  END { for (k in n) printf "%5d  %s  [%s]\n", n[k], substr(k, 1, 300), first[k] }' "$work/messages" | sort -rn
[ -s "$work/messages" ] || echo "  none"
