#!/usr/bin/env bash
# Runs the tests that hand-written raster and codec code most often fails at the borders —
# the style tests and the style-table smoke test (every style at extreme parameters on tiny
# and odd-sized pictures, through the run and the preview; the reference pictures) and the
# codec tests (damaged files) — in an AddressSanitizer and UBSan
# build (build-sanitize/, the same compiler as the regular build, so the pictures are the
# same bytes). Only the targets these tests need are built.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-sanitize
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLORIA_SANITIZE=ON \
  -DVELLORIA_BUILD_WINDOWS=OFF -DVELLORIA_BUILD_BENCH=OFF >/dev/null
targets=$(cmake --build "$dir" --target help | sed -n 's/^\(styles_[a-z_]*_test\|engine_style_table_smoke_test\|imaging_codec_[a-z_]*_test\):.*/\1/p')
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
for target in $targets; do
  echo "sanitize: $target"
  "$dir/tests/$target" --gtest_brief=1
done
