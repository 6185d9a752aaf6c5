#!/usr/bin/env bash
# Installs what is needed, builds Velloria with its tests and runs every test through CTest;
# then the style and codec tests under AddressSanitizer and UBSan, and every fuzzer for a
# short while, so the sanitizer build and the harnesses stay alive.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/sanitize-tests.sh
bash scripts/fuzz.sh 20
