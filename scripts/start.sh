#!/usr/bin/env bash
# Installs what is needed, builds Velloria and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
# Until the windows exist, Velloria shows itself by drawing its sample picture and
# auto-contrasting it through the command line.
out=${VELLORIA_OUTPUT_DIR:-$HOME/Pictures/Velloria}
mkdir -p "$out"
build/src/cli/velloria-cli sample "$out/Velloria sample.png" --overwrite
build/src/cli/velloria-cli adjust "$out/Velloria sample.png" "$out/Velloria sample (auto contrast).jpg" \
  --auto-contrast --overwrite
echo "Velloria wrote its sample picture and an adjusted copy to: $out"
