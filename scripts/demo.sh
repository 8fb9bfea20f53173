#!/usr/bin/env bash
# Installs what is missing, builds the program and runs the main job on the bundled sample.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
movelle="$here/build/bin/movelle"
out="${1:-$here/out/sample}"
mkdir -p "$out"
settings="$out/settings.ini"
"$movelle" options init --settings "$settings"
"$movelle" sysinfo --settings "$settings"
echo
echo "Built $movelle; options store initialised in $settings."
