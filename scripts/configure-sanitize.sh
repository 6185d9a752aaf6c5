#!/usr/bin/env bash
# Configures the sanitizer build shared by the fuzzers and the sanitizer test run: clang,
# AddressSanitizer and UBSan, libFuzzer coverage, no windows and no benchmarks. Callers
# build only the targets they need.   bash scripts/configure-sanitize.sh DIR
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLORIA_SANITIZE=ON -DVELLORIA_FUZZ=ON -DVELLORIA_BUILD_TESTS=ON \
  -DVELLORIA_BUILD_BENCH=OFF -DVELLORIA_BUILD_WINDOWS=OFF >/dev/null
