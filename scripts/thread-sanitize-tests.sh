#!/usr/bin/env bash
# Runs the window tests whose work runs beside the window (drawing runs and previews on
# worker threads, stops sent from the window's thread) in a ThreadSanitizer build
# (build-tsan/). Only the targets these tests need are built; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORIA_SANITIZE=thread \
  -DVELLORIA_BUILD_BENCH=OFF >/dev/null
targets="windows_gui_run_context_test windows_main_window_test windows_parameters_window_test"
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets -j"${JOBS:-2}"
export QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for target in $targets; do
  echo "thread-sanitize: $target"
  "$dir/tests/$target"
done
