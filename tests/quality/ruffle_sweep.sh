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
# plays (default 600). Set KEEP=DIR to keep the reports (DIR/<name>.json) and the movies.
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
printf '%-62s %6s %9s %9s %8s %6s\n' "file" "slides" "movies" "warned" "warnings" "errors"
for name in "${files[@]}"; do
  stem=${name%.*}
  out="$work/slides_$stem"
  rm -rf "$out"
  if ! folder=$(quality_convert_web "$corpus/$name" "$out" 2>"$work/$stem.log"); then
    printf '%-62s %6s %9s  %s\n' "$name" "-" "-" "not converted: $(grep -v '^Total Progress\|^QStandardPaths' "$work/$stem.log" | tail -1 | cut -c1-120)"
    continue
  fi
  data="$folder/data"
  # The slide index is UTF-16 text.
  slides=$(iconv -f utf-16 -t utf-8 "$folder/swfs.xml" 2>/dev/null | grep -c '<Slide id=' || true)
  play=(node tests/player/play_swf.mjs --time "${PLAY_MS:-600}")
  [ -d "$folder/fonts" ] && play+=(--fonts "$folder/fonts")
  movies=0
  while read -r swf; do
    play+=(--swf "$swf")
    movies=$((movies + 1))
  done < <(ls -v "$data"/Slide*.swf "$data"/[ST]Master*.swf 2>/dev/null)
  if [ "$movies" -eq 0 ]; then
    printf '%-62s %6s %9s\n' "$name" "$slides" 0
    continue
  fi
  # One report per movie; a single movie's report is an object, several make an array.
  "${play[@]}" > "$work/$stem.json" 2>>"$work/$stem.log" || true
  reports=$(jq -c 'if type == "array" then .[] else . end' "$work/$stem.json" 2>/dev/null || echo '{"errors":["no report from the browser run"]}')
  warned=$(echo "$reports" | jq -s '[.[] | select((.warnings // []) | length > 0)] | length')
  warnings=$(echo "$reports" | jq -s '[.[] | (.warnings // []) | length] | add // 0')
  errors=$(echo "$reports" | jq -s '[.[] | (.errors // []) | length] | add // 0')
  printf '%-62s %6s %9s %9s %8s %6s\n' "$name" "$slides" "$movies" "$warned" "$warnings" "$errors"
  # Each distinct message once per movie, with the file it came from.
  echo "$reports" | jq -r --arg f "$name" '((.warnings // []) | unique | .[] | "warning\t\(.)\t\($f)"),
    ((.errors // []) | unique | .[] | "error\t\(.)\t\($f)")' >> "$work/messages"
done

echo
echo "distinct messages (movies showing each, first file):"
awk -F'\t' '{ key = $1 ": " $2; n[key]++; if (!(key in first)) first[key] = $3 }
  END { for (k in n) printf "%5d  %s  [%s]\n", n[k], substr(k, 1, 300), first[k] }' "$work/messages" | sort -rn
[ -s "$work/messages" ] || echo "  none"
