#!/usr/bin/env bash
# Installs what is missing, builds the program and runs the main job on the bundled samples:
# reads each presentation, lists its slides and shapes, extracts its pictures and sounds.
#   scripts/demo.sh [OUTPUT_FOLDER]     (default: out/sample)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
movelle="$here/build/bin/movelle"
out="${1:-$here/out/sample}"
mkdir -p "$out"
settings="$out/settings.ini"
"$movelle" options init --settings "$settings"
for sample in data/samples/*.ppt; do
  name="$(basename "$sample" .ppt)"
  echo
  "$movelle" info --text --shapes "$sample" | tee "$out/$name.txt"
  "$movelle" extract "$sample" --pictures "$out/$name/pictures" --sounds "$out/$name/sounds"
done
echo
echo "Done. Slide facts, pictures and sounds of the samples are in $out"
