#!/usr/bin/env bash
# Installs what is needed, builds Velloria and starts it. Arguments go to the program
# (a picture to open, or the unattended -silent form).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
exec build/src/app/velloria "$@"
