#!/bin/sh
# Makes the reference pictures of the metafile agreement check: LibreOffice's PNG export of each
# EMF and WMF picture in tests/data/metafile, written to tests/data/metafile/references/. Run it
# again (and commit the result) when a picture is added; the check itself needs no LibreOffice.
set -eu
cd "$(dirname "$0")/../.."
out=tests/data/metafile/references
mkdir -p "$out"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
for picture in tests/data/metafile/*.emf tests/data/metafile/*.wmf; do
  [ -e "$picture" ] || continue
  soffice -env:UserInstallation=file://"$profile" --headless --convert-to png --outdir "$out" "$picture" >/dev/null
  name=$(basename "$picture")
  # One reference per picture, named after the whole file name (chart.emf -> chart.emf.png).
  mv "$out/${name%.*}.png" "$out/$name.png"
  echo "$out/$name.png"
done
