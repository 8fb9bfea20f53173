# Shared parts of the rendering comparisons in this folder; sourced, not run.
#   quality_arguments BUILD_DIR FILE...  sets movelle and files (the defaults when none are given),
#                                    checks the tools, makes the work folder (removed at exit) and KEEP
#   quality_require_tools            installs LibreOffice, poppler and ImageMagick when missing
#   quality_files                    the default presentations (names in ../shared/corpus/ppt)
#   quality_libreoffice_pages F DIR  LibreOffice's pictures of F as DIR/page-<N>.png (cached)
#   quality_page DIR N               the picture of page N in such a folder
#   quality_similarity A B           1 - normalised mean absolute difference after a small blur
#   quality_prepare, quality_prepared_similarity: the same in two steps, to prepare a picture once
#   quality_side_by_side OUT A B...  the pictures next to each other at A's height
#   quality_summary RESULTS COLUMN   mean, per-file means and the five least similar slides
#   quality_convert_web F OUT        converts F as web pages into OUT; prints its presentation folder
#   quality_slide_masters SWFS_XML   "SlideN.swf MASTER.swf" for each slide standing on a master movie

quality_corpus=../shared/corpus/ppt

quality_require_tools() {
  local tool missing=0
  for tool in soffice pdftoppm compare convert identify; do
    command -v "$tool" >/dev/null || missing=1
  done
  if [ "$missing" = 1 ]; then
    echo "installing LibreOffice, poppler and ImageMagick (scripts/setup.sh --quality)" >&2
    bash scripts/setup.sh --quality >&2
  fi
  for tool in soffice pdftoppm compare convert identify; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
  done
}

# The command line of the comparisons: [BUILD_DIR] [FILE.ppt ...]; KEEP=DIR keeps the pictures.
quality_arguments() {
  local build=${1:-build}
  shift || true
  movelle="$build/bin/movelle"
  [ -x "$movelle" ] || { echo "no $movelle: build the movelle target first" >&2; exit 2; }
  quality_require_tools
  files=("$@")
  [ ${#files[@]} -gt 0 ] || files=("${quality_files[@]}")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  keep=${KEEP:-}
  [ -n "$keep" ] && mkdir -p "$keep"
  return 0
}

quality_files=(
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

# LibreOffice is slow (seconds per file), so its pictures are kept per file content in
# QUALITY_CACHE (default ~/.cache/movelle-quality). Returns 1 when LibreOffice cannot convert F.
quality_libreoffice_pages() {
  local file=$1 out=$2 cache key stem
  cache=${QUALITY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/movelle-quality}
  key=$(sha1sum "$file" | cut -c1-16)
  stem=$(basename "${file%.*}")
  if ! ls "$cache/$key"/page-*.png >/dev/null 2>&1; then
    mkdir -p "$cache/$key"
    # A profile of this run's own, so a running instance, another run or a user's settings do
    # not interfere (two instances on one profile fail).
    timeout 300 soffice -env:UserInstallation="file://$cache/profile-$$" --headless --convert-to pdf \
      --outdir "$cache/$key" "$file" >/dev/null 2>&1 || true
    [ -f "$cache/$key/$stem.pdf" ] || return 1
    # 72 dpi: one pixel per point, the size of our slide pictures.
    pdftoppm -png -r 72 "$cache/$key/$stem.pdf" "$cache/$key/page" || return 1
  fi
  mkdir -p "$out"
  cp "$cache/$key"/page-*.png "$out/"
}

# pdftoppm pads page numbers to the width of the largest one (page-01.png ... page-12.png).
quality_page() {
  ls "$1"/page-*.png 2>/dev/null | awk -v n="$2" -F'page-' '{ p=$2; sub(/\.png$/, "", p); if (p+0 == n) print }'
}

# The picture flattened on white, at SIZE (WxH), slightly blurred so that anti-aliasing and
# one-pixel shifts weigh little: the form in which pictures are compared.
quality_prepare() {
  convert "$1" -background white -flatten -resize "$2!" -blur 0x1 "$3"
}

# Similarity of two prepared pictures of the same size.
quality_prepared_similarity() {
  local mae
  # MAE prints "absolute (normalised)"; the normalised figure is 0 for identical pictures.
  # compare exits 1 when the pictures differ at all, which is not a failure here.
  mae=$( (compare -metric MAE "$1" "$2" null: 2>&1 || true) | sed -n 's/.*(\(.*\)).*/\1/p')
  awk -v m="$mae" 'BEGIN { if (m == "") print "nan"; else printf "%.4f", 1 - m }'
}

quality_similarity() {
  local tmp size
  tmp=$(mktemp -d)
  size=$(identify -format '%wx%h' "$1")
  quality_prepare "$1" "$size" "$tmp/a.png"
  quality_prepare "$2" "$size" "$tmp/b.png"
  quality_prepared_similarity "$tmp/a.png" "$tmp/b.png"
  rm -rf "$tmp"
}

quality_side_by_side() {
  local out=$1 height
  shift
  height=$(identify -format '%h' "$1")
  convert "$@" -resize "x$height" -background white -alpha remove +append +repage "$out"
}

# RESULTS has lines "file slide figure..."; COLUMN is the figure's column (3 for the first).
quality_summary() {
  local results=$1 column=$2 label=$3
  awk -v c="$column" -v label="$label" '$c != "nan" { t += $c; n++; ft[$1] += $c; fn[$1]++ }
    END {
      if (n == 0) { print label ": no slide compared"; exit }
      printf "%s: mean over %d slides: %.4f\n", label, n, t / n
      fflush()
      for (f in ft) printf "  %-44s %3d slides %.4f\n", f, fn[f], ft[f] / fn[f] | "sort"
    }' "$results"
  echo "$label: least similar slides:"
  awk -v c="$column" '$c != "nan" { printf "  %-44s %6s %s\n", $1, $2, $c }' "$results" | sort -k3 -n | head -5
}

# The web output, not bare slide movies: it also writes the font movies Ruffle draws the slides'
# device-font text with (Ruffle has no system fonts), as a viewer gets them. MODE=normal converts
# in the normal mode (default advanced). Prints the presentation's folder (swfs.xml, data/,
# fonts/); on failure prints nothing and returns 1, the reason on stderr.
quality_convert_web() {
  local file=$1 out=$2 index
  "$movelle" convert "$file" -o "$out" --output-type web --mode "${MODE:-advanced}" --settings "$out.options" \
    >/dev/null || return 1
  index=$(find "$out" -mindepth 2 -maxdepth 3 -name swfs.xml | head -1)
  [ -n "$index" ] || { echo "no swfs.xml in $out" >&2; return 1; }
  dirname "$index"
}

# A slide follows its master's background and shapes through the master movie named in its
# Master element of the slide index (UTF-16 text): the movie to play below the slide's.
quality_slide_masters() {
  iconv -f utf-16 -t utf-8 "$1" 2>/dev/null | awk '
    /<Slide id="/ { movie = "" }
    /<FileName>[^<]+<\/FileName>/ { movie = $0; sub(/.*<FileName>/, "", movie); sub(/<\/FileName>.*/, "", movie) }
    /<Master>[^<]+<\/Master>/ { m = $0; sub(/.*<Master>/, "", m); sub(/<\/Master>.*/, "", m); if (movie != "") print movie, m }'
}
