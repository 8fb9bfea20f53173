#!/usr/bin/env bash
# Installs what is missing, builds the program and converts the bundled sample presentation to
# web pages, then says how to open them.
#   scripts/demo.sh [OUTPUT_FOLDER]     (default: ./demo-output)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
# Only the program and the player movies it writes into web pages, not the tests.
BUILD_TARGETS="movelle movelle_player_files" bash scripts/setup.sh
movelle="$here/build/bin/movelle"
out="$(realpath -m "${1:-$here/demo-output}")"
mkdir -p "$out"
# A settings file of its own, so the demo neither reads nor changes the user's options.
settings="$out/settings.ini"
"$movelle" options init --settings "$settings" >/dev/null
echo
"$movelle" convert data/samples/movelle_sample.ppt --output-type web -o "$out" --settings "$settings"
echo
echo "Done. The web output of the sample is in $out/Temp"
echo "Open it with:  $movelle serve $out/Temp --port 8080"
echo "           and then http://127.0.0.1:8080/ in a browser."
