#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR with the /usr prefix and checks that every file a
# desktop needs lands in its standard place, and nothing else does.
# usage: scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
id=$(sed -n 's/.*kApplicationId\[\] = "\(.*\)";/\1/p' "$build/src/version/include/velloria_version.h")
[ -n "$id" ] || { echo "no application id in $build/src/version/include/velloria_version.h" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

expected=(
  usr/bin/velloria
  usr/bin/velloria-cli
  "usr/share/applications/$id.desktop"
  "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/mime/packages/$id.xml"
  usr/share/man/man1/velloria.1.gz
  usr/share/man/man1/velloria-cli.1.gz
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 22 24 32 48 64 128 256 512; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done

actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  echo "installed files differ from the expected layout (< expected, > installed):" >&2
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
  exit 1
fi
for program in velloria velloria-cli; do
  [ -x "$stage/usr/bin/$program" ] || { echo "usr/bin/$program is not executable" >&2; exit 1; }
done
printf '%s\n' "${expected[@]}"
