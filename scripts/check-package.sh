#!/usr/bin/env bash
# Builds the Debian package and installs it in a brand-new minimal Debian 12 (debootstrap,
# chroot), then runs the installed programs there: velloria-cli draws a picture, velloria -silent
# converts one, the window program starts on the offscreen platform, and the menu entry, icon
# and man pages are in place. Needs root and the network (apt fetches the dependencies).
#   bash scripts/check-package.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/velloria_*_amd64.deb | head -n1)
cache=${PACKAGE_CHECK_CACHE:-/var/cache/velloria-package-check}
mkdir -p "$cache"
base="$cache/bookworm-minbase.tar"
if [ ! -s "$base" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
  rm -rf "$cache/make"
  debootstrap --variant=minbase bookworm "$cache/make" >/dev/null
  tar -C "$cache/make" -cf "$base" . && rm -rf "$cache/make"
fi
# The chroot gets no mounts (its /dev nodes come from debootstrap), so removing it is safe.
root=$(mktemp -d "$cache/root.XXXXXX")
trap 'rm -rf "$root"' EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/velloria.deb"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c '
  apt-get update -qq >/dev/null
  apt-get install -y -qq /tmp/velloria.deb >/dev/null
  velloria-cli --version
  velloria-cli sample /tmp/sample.jpg
  velloria-cli draw /tmp/sample.jpg /tmp/drawing.png --style 3 --seed 1 --quiet
  test -s /tmp/drawing.png
  velloria -silent /tmp/sample.jpg /tmp/silent.jpg 3 128 128 50 128 0 n n n 0
  test -s /tmp/silent.jpg
  set +e
  QT_QPA_PLATFORM=offscreen timeout 8 velloria /tmp/sample.jpg >/dev/null 2>&1
  window=$?
  set -e
  [ "$window" -eq 124 ] || { echo "the window program ended by itself ($window)"; exit 1; }
  for f in /usr/share/applications/io.github.velloria.Velloria.desktop \
           /usr/share/metainfo/io.github.velloria.Velloria.metainfo.xml \
           /usr/share/icons/hicolor/48x48/apps/io.github.velloria.Velloria.png \
           /usr/share/icons/hicolor/scalable/apps/io.github.velloria.Velloria.svg \
           /usr/share/man/man1/velloria.1.gz /usr/share/man/man1/velloria-cli.1.gz; do
    test -e "$f" || { echo "missing after install: $f"; exit 1; }
  done
  echo "package: installs on a fresh Debian 12; velloria-cli, velloria -silent and the window run"'
