#!/bin/bash
# Plays the slide movies of a set of corpus presentations in Ruffle (headless Chromium) to their
# last frame, each over the master movie it stands on (the Master of its slide index entry, in a
# layer below), and compares each screenshot with LibreOffice's picture of the slide and with our own
# `movelle render` picture. Prints per slide three similarities (1 = identical, as in
# render_vs_libreoffice.sh): Ruffle vs LibreOffice, Ruffle vs ours, ours vs LibreOffice; then for
# each the mean, the mean per file and the least similar slides. Not part of the CTest run.
#
#   tests/quality/ruffle_vs_renders.sh [BUILD_DIR] [FILE.ppt ...]
#
# BUILD_DIR defaults to build; files default to quality_files (names in ../shared/corpus/ppt).
# MODE=normal converts in the normal mode (default advanced); MAX_SLIDES=N compares only the first
# N slides of each presentation (long ones take minutes); BATCH=N movies per browser run. Set KEEP=DIR to keep the pictures
# (ruffle_*, ours_*, lo_* and side-by-side triples: Ruffle, ours, LibreOffice) in DIR.
set -euo pipefail

cd "$(dirname "$0")/../.."
. tests/quality/quality_common.sh
quality_arguments "$@"
for tool in node jq; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh --deps)" >&2; exit 2; }
done

# First every presentation is drawn, converted and fetched from LibreOffice; then all slide movies
# play in a few long browser runs (starting Chromium and Ruffle costs far more than a movie), BATCH
# movies each (default 100), each with its own presentation's font movies; then the comparisons.
: > "$work/movies"
ready=()
for name in "${files[@]}"; do
  file="$quality_corpus/$name"
  stem=${name%.*}
  mkdir -p "$work/$stem/ours" "$work/$stem/ruffle"
  if ! "$movelle" render "$file" -o "$work/$stem/ours" >/dev/null 2>"$work/$stem/movelle.log" ||
     ! folder=$(quality_convert_web "$file" "$work/$stem/web" 2>>"$work/$stem/movelle.log"); then
    echo "$name: movelle failed: $(tail -1 "$work/$stem/movelle.log")" >> "$work/skipped"
    continue
  fi
  if ! quality_libreoffice_pages "$file" "$work/$stem/lo"; then
    echo "$name: LibreOffice cannot convert it" >> "$work/skipped"
    continue
  fi
  ready+=("$name")
  data="$folder/data"
  declare -A master=()
  while read -r movie under; do master[$movie]=$under; done < <(quality_slide_masters "$folder/swfs.xml")
  while read -r swf; do
    n=${swf##*/Slide}
    under=${master[${swf##*/}]:-}
    [ -n "$under" ] && [ -f "$data/$under" ] && under="$data/$under" || under=
    printf '%s\t%s\t%s\n' "$swf" "$work/$stem/ruffle/Slide${n%.swf}.png" "$under" >> "$work/movies"
  done < <(ls -v "$data"/Slide*.swf 2>/dev/null | head -n "${MAX_SLIDES:-100000}")
done

# Each slide movie played to its last frame, over its master movie.
: > "$work/node.log"
while [ -s "$work/movies" ]; do
  head -n "${BATCH:-100}" "$work/movies" > "$work/batch"
  tail -n +"$(( ${BATCH:-100} + 1 ))" "$work/movies" > "$work/rest"
  mv "$work/rest" "$work/movies"
  play=(node tests/player/play_swf.mjs --frames last)
  while IFS=$'\t' read -r swf shot under; do
    play+=(--swf "$swf" --screenshot "$shot")
    [ -z "$under" ] || play+=(--under "$under")
  done < "$work/batch"
  "${play[@]}" >> "$work/node.log" 2>&1 || true
done

printf '%-44s %6s %12s %12s %12s\n' "file" "slide" "ruffle-vs-lo" "ruffle-vs-ours" "ours-vs-lo"
[ -f "$work/skipped" ] && sed 's/^/  skipped: /' "$work/skipped"
for name in "${ready[@]}"; do
  stem=${name%.*}
  node_out=$(tail -c 300 "$work/node.log")
  while read -r ours; do
    n=${ours##*/Slide}
    n=${n%.png}
    ruffle="$work/$stem/ruffle/Slide$n.png"
    lo=$(quality_page "$work/$stem/lo" "$n")
    [ "$n" -le "${MAX_SLIDES:-100000}" ] || break
    if [ ! -f "$ruffle" ]; then
      printf '%-44s %6s %s\n' "$name" "$n" "no Ruffle picture: $(echo "$node_out" | tail -c 200)"
      continue
    fi
    if [ -z "$lo" ]; then
      printf '%-44s %6s %s\n' "$name" "$n" "no LibreOffice page"
      continue
    fi
    # Each picture prepared once, at the slide's size, for its two comparisons.
    size=$(identify -format '%wx%h' "$ours")
    quality_prepare "$ruffle" "$size" "$work/r.png"
    quality_prepare "$ours" "$size" "$work/o.png"
    quality_prepare "$lo" "$size" "$work/l.png"
    printf '%-44s %6s %12s %12s %12s\n' "$name" "$n" "$(quality_prepared_similarity "$work/r.png" "$work/l.png")" \
      "$(quality_prepared_similarity "$work/r.png" "$work/o.png")" "$(quality_prepared_similarity "$work/o.png" "$work/l.png")" |
      tee -a "$work/results"
    if [ -n "$keep" ]; then
      cp "$ruffle" "$keep/ruffle_${stem}_$n.png"
      cp "$ours" "$keep/ours_${stem}_$n.png"
      cp "$lo" "$keep/lo_${stem}_$n.png"
      quality_side_by_side "$keep/triple_${stem}_$n.png" "$ruffle" "$ours" "$lo"
    fi
  done < <(ls -v "$work/$stem/ours"/Slide*.png)
done
[ -s "$work/results" ] || { echo "no slide was compared" >&2; exit 1; }
quality_summary "$work/results" 3 "Ruffle vs LibreOffice"
quality_summary "$work/results" 4 "Ruffle vs ours"
quality_summary "$work/results" 5 "ours vs LibreOffice"
