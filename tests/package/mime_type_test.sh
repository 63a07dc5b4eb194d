#!/usr/bin/env bash
# The scene file type as the desktop will know it: *.spiegel is application/x-spiegelung-szene,
# and the desktop entry opens it.
# usage: mime_type_test.sh SOURCE_DIR
set -euo pipefail
src=$1
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
mkdir -p "$db/mime/packages"
cp "$src/data/spiegelung-szene.xml" "$db/mime/packages/spiegelung.xml"
XDG_DATA_DIRS="$db" update-mime-database "$db/mime" >"$db/log" 2>&1 || { cat "$db/log"; exit 1; }
grep -qx 'application/x-spiegelung-szene:\*\.spiegel' "$db/mime/globs" ||
  { echo "glob *.spiegel not registered" >&2; cat "$db/mime/globs" >&2; exit 1; }
grep -qx 'MimeType=application/x-spiegelung-szene;' "$src/src/app/spiegelung.desktop" ||
  { echo "the desktop entry does not open scene files" >&2; exit 1; }
grep -q '^Exec=spiegelung %f$' "$src/src/app/spiegelung.desktop" ||
  { echo "the desktop entry does not pass the file" >&2; exit 1; }
echo ok
