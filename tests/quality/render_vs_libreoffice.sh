#!/bin/bash
# Renders a set of corpus presentations with `movelle render` and with LibreOffice (PDF export,
# rasterised by pdftoppm at 72 dpi, i.e. one pixel per point) and prints, per slide, how similar
# the two pictures are: 1 - the normalised mean absolute difference after a small blur (1 means
# identical). Ends with the mean over all slides. Not part of the CTest run: LibreOffice is slow.
#
#   tests/quality/render_vs_libreoffice.sh [BUILD_DIR] [FILE.ppt ...]
#
# BUILD_DIR defaults to build; files default to the list below (names in ../shared/corpus/ppt).
# Set KEEP=DIR to keep the pictures (ours_*.png, lo_*.png and side-by-side pairs) in DIR.
set -euo pipefail

cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
movelle="$build/bin/movelle"
corpus=../shared/corpus/ppt
[ -x "$movelle" ] || { echo "no $movelle: build the movelle target first" >&2; exit 2; }
for tool in soffice pdftoppm compare convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=(
    54541_cropped_bitmap.ppt      # cropped pictures, rotation, a group
    54541_cropped_bitmap2.ppt     # more crops
    42474-2.ppt                   # many shapes and groups
    42520.ppt                     # pictures and fills
    ParagraphStylesShorterThanCharStyles.ppt # text in several styles
    customGeo.ppt                 # custom geometry, many slides
    bug60345_paperfigures.ppt     # figures made of shapes
    60003.ppt                     # pictures
    bug58733_671884.ppt           # shapes and text
    56260.ppt                     # groups
    42486.ppt                     # mixed content
    ppt_with_png.ppt              # a PNG picture
    table_test.ppt                # a table
    backgrounds.ppt               # background fills: gradient, texture, picture, pattern
    WithMaster.ppt                # master shapes
    bullets.ppt                   # bulleted text
    missing-moveto.ppt            # a custom outline without a first move
    41246-2.ppt                   # outlines and fills
    text_shapes.ppt               # text in shapes
  )
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep=${KEEP:-}
[ -n "$keep" ] && mkdir -p "$keep"

# LibreOffice's own profile, so a running instance or a user's settings do not interfere.
profile="file://$work/profile"
total=0
count=0
printf '%-44s %6s %10s\n' "file" "slide" "similarity"
for name in "${files[@]}"; do
  file="$corpus/$name"
  stem=${name%.*}
  mkdir -p "$work/$stem/ours" "$work/$stem/lo"
  if ! "$movelle" render "$file" -o "$work/$stem/ours" >/dev/null 2>"$work/$stem/ours.log"; then
    printf '%-44s %6s %10s\n' "$name" "-" "movelle failed: $(tail -1 "$work/$stem/ours.log")"
    continue
  fi
  if ! timeout 300 soffice -env:UserInstallation="$profile" --headless --convert-to pdf --outdir "$work/$stem/lo" \
      "$file" >/dev/null 2>&1 || [ ! -f "$work/$stem/lo/$stem.pdf" ]; then
    printf '%-44s %6s %10s\n' "$name" "-" "LibreOffice cannot convert it"
    continue
  fi
  pdftoppm -png -r 72 "$work/$stem/lo/$stem.pdf" "$work/$stem/lo/page"
  while read -r ours; do
    n=${ours##*/Slide}
    n=${n%.png}
    lo=$(ls "$work/$stem/lo"/page-*.png 2>/dev/null | awk -v n="$n" -F'page-' '{ p=$2; sub(/\.png$/, "", p); if (p+0 == n) print }')
    if [ -z "$lo" ]; then
      printf '%-44s %6s %10s\n' "$name" "$n" "no LibreOffice page"
      continue
    fi
    size=$(identify -format '%wx%h' "$ours")
    convert "$ours" -background white -flatten -blur 0x1 "$work/a.png"
    convert "$lo" -background white -flatten -resize "$size!" -blur 0x1 "$work/b.png"
    # MAE prints "absolute (normalised)"; the normalised figure is 0 for identical pictures.
    # compare exits 1 when the pictures differ at all, which is not a failure here.
    mae=$( (compare -metric MAE "$work/a.png" "$work/b.png" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
    similarity=$(awk -v m="$mae" 'BEGIN { printf "%.4f", 1 - m }')
    printf '%-44s %6s %10s\n' "$name" "$n" "$similarity" | tee -a "$work/results"
    total=$(awk -v t="$total" -v s="$similarity" 'BEGIN { print t + s }')
    count=$((count + 1))
    if [ -n "$keep" ]; then
      cp "$ours" "$keep/ours_${stem}_$n.png"
      cp "$lo" "$keep/lo_${stem}_$n.png"
      convert "$ours" "$lo" -resize "x$(identify -format '%h' "$ours")" +append "$keep/pair_${stem}_$n.png"
    fi
  done < <(ls -v "$work/$stem/ours"/Slide*.png)
done
[ "$count" -gt 0 ] || { echo "no slide was compared" >&2; exit 1; }
awk -v t="$total" -v c="$count" 'BEGIN { printf "mean similarity over %d slides: %.4f\n", c, t / c }'
echo "least similar slides:"
sort -k3 -n "$work/results" | head -5
