#!/bin/bash
# Renders a set of corpus presentations with `movelle render` and with LibreOffice (PDF export,
# rasterised by pdftoppm at 72 dpi, i.e. one pixel per point) and prints, per slide, how similar
# the two pictures are: 1 - the normalised mean absolute difference after a small blur (1 means
# identical). Ends with the mean over all slides, the mean per file and the least similar slides.
# Not part of the CTest run: LibreOffice is slow (its pictures are cached, see quality_common.sh).
#
#   tests/quality/render_vs_libreoffice.sh [BUILD_DIR] [FILE.ppt ...]
#
# BUILD_DIR defaults to build; files default to quality_files (names in ../shared/corpus/ppt).
# Set KEEP=DIR to keep the pictures (ours_*.png, lo_*.png and side-by-side pairs) in DIR.
set -euo pipefail

cd "$(dirname "$0")/../.."
. tests/quality/quality_common.sh
quality_arguments "$@"

printf '%-44s %6s %10s\n' "file" "slide" "similarity"
for name in "${files[@]}"; do
  file="$quality_corpus/$name"
  stem=${name%.*}
  mkdir -p "$work/$stem/ours"
  if ! "$movelle" render "$file" -o "$work/$stem/ours" >/dev/null 2>"$work/$stem/ours.log"; then
    printf '%-44s %6s %10s\n' "$name" "-" "movelle failed: $(tail -1 "$work/$stem/ours.log")"
    continue
  fi
  if ! quality_libreoffice_pages "$file" "$work/$stem/lo"; then
    printf '%-44s %6s %10s\n' "$name" "-" "LibreOffice cannot convert it"
    continue
  fi
  while read -r ours; do
    n=${ours##*/Slide}
    n=${n%.png}
    lo=$(quality_page "$work/$stem/lo" "$n")
    if [ -z "$lo" ]; then
      printf '%-44s %6s %10s\n' "$name" "$n" "no LibreOffice page"
      continue
    fi
    printf '%-44s %6s %10s\n' "$name" "$n" "$(quality_similarity "$ours" "$lo")" | tee -a "$work/results"
    if [ -n "$keep" ]; then
      cp "$ours" "$keep/ours_${stem}_$n.png"
      cp "$lo" "$keep/lo_${stem}_$n.png"
      quality_side_by_side "$keep/pair_${stem}_$n.png" "$ours" "$lo"
    fi
  done < <(ls -v "$work/$stem/ours"/Slide*.png)
done
[ -s "$work/results" ] || { echo "no slide was compared" >&2; exit 1; }
quality_summary "$work/results" 3 "ours vs LibreOffice"
