#!/usr/bin/env bash
# Runs the tests that hand-written raster and codec code most often fails at the borders —
# the style tests (every style at extreme parameters on tiny and odd-sized pictures) and the
# codec tests (damaged files) — in the AddressSanitizer and UBSan build (build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-sanitize
bash scripts/configure-sanitize.sh "$dir"
targets=$(cmake --build "$dir" --target help | sed -n 's/^\(styles_[a-z_]*_test\|imaging_codec_[a-z_]*_test\):.*/\1/p')
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$dir" -R '^(styles_|imaging_codec_)' --output-on-failure -j"$(nproc)"
