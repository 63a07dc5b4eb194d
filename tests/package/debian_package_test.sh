#!/usr/bin/env bash
# Builds the Debian package with cpack and checks what it holds and what it depends on.
# usage: debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/spiegelung_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$out/files"
cat >"$out/expected" <<'LIST'
./usr/bin/spiegelung
./usr/share/applications/spiegelung.desktop
./usr/share/doc/spiegelung/changelog.gz
./usr/share/doc/spiegelung/copyright
./usr/share/icons/hicolor/16x16/apps/spiegelung.png
./usr/share/icons/hicolor/16x16/mimetypes/application-x-spiegelung-szene.png
./usr/share/icons/hicolor/24x24/apps/spiegelung.png
./usr/share/icons/hicolor/24x24/mimetypes/application-x-spiegelung-szene.png
./usr/share/icons/hicolor/32x32/apps/spiegelung.png
./usr/share/icons/hicolor/32x32/mimetypes/application-x-spiegelung-szene.png
./usr/share/icons/hicolor/48x48/apps/spiegelung.png
./usr/share/icons/hicolor/48x48/mimetypes/application-x-spiegelung-szene.png
./usr/share/icons/hicolor/scalable/apps/spiegelung.svg
./usr/share/icons/hicolor/scalable/mimetypes/application-x-spiegelung-szene.svg
./usr/share/lintian/overrides/spiegelung
./usr/share/man/man1/spiegelung.1.gz
./usr/share/metainfo/org.spiegelung.Spiegelung.metainfo.xml
./usr/share/mime/packages/spiegelung.xml
LIST
if ! diff -u "$out/expected" "$out/files"; then
  echo "the package holds other files than expected" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-translations-l10n qt6-qpa-plugins libqt6widgets6 libqt6svg6 libcups2; do
  case ", $depends," in
    *", $needed"[\ ,]*) ;;
    *) echo "Depends lacks $needed: $depends" >&2; exit 1 ;;
  esac
done
[ "$(dpkg-deb -f "$deb" Package)" = spiegelung ] || { echo "wrong package name" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = 2.0 ] || { echo "wrong version" >&2; exit 1; }
# Debian's own checks: no error and no warning (information tags may stay).
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$out/lintian" 2>&1 || true
  if grep -E '^[EW]: ' "$out/lintian"; then
    echo "lintian reports errors or warnings" >&2
    exit 1
  fi
else
  echo "lintian is not installed: ./dev test installs it" >&2
  exit 1
fi
echo "ok: $deb"
