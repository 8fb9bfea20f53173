#!/usr/bin/env bash
# Builds the LMS runtime archives the LMS output unpacks into every package, from their sources:
#   data/lms12.zip  SCORM 1.2:  data/lms/shared + data/lms/scorm12 + data/lms/runtime
#   data/lms13.zip  SCORM 2004: data/lms/shared + data/lms/scorm2004 + data/lms/runtime
# Run it after changing a file under data/lms; the package tests check that the archives match.
# Entries are sorted and dated 1980-01-01 so that the same sources give the same bytes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
python3 - "$here/data" <<'PY'
import os, sys, zipfile
data = sys.argv[1]
def build(archive, parts):
    entries = {}
    for part in parts:
        root = os.path.join(data, "lms", part)
        for folder, _, files in os.walk(root):
            for name in files:
                path = os.path.join(folder, name)
                entries[os.path.relpath(path, root).replace(os.sep, "/")] = path
    with zipfile.ZipFile(os.path.join(data, archive), "w", zipfile.ZIP_DEFLATED) as out:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(entries[name], "rb") as f:
                out.writestr(info, f.read())
build("lms12.zip", ["shared", "scorm12", "runtime"])
build("lms13.zip", ["shared", "scorm2004", "runtime"])
PY
echo "wrote data/lms12.zip and data/lms13.zip"
