#!/usr/bin/env bash
# Installs what is needed, checks that every C++ file is laid out as .clang-format says,
# builds Velloria with its tests and runs every test through CTest;
# then the style and codec tests under AddressSanitizer and UBSan, and every fuzzer over its
# corpus and a fixed set of further inputs, so the sanitizer build and the harnesses stay
# alive (longer fuzzing: scripts/fuzz.sh SECONDS).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/format.sh --check
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/sanitize-tests.sh
bash scripts/fuzz.sh --check
