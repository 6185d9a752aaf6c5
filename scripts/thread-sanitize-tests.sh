#!/usr/bin/env bash
# Runs the tests whose work runs beside the window or on several threads — drawing runs,
# stops and previews on the worker thread of the windows, the parallel filters, the batch
# with several jobs — in a ThreadSanitizer build (build-tsan/). Only the targets these tests
# need are built (ccache keeps rebuilds short); any report fails the run. Reports that come
# from inside Qt's own uninstrumented code are listed, each with its reason, in
# scripts/thread-sanitize.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORIA_SANITIZE=thread \
  -DVELLORIA_BUILD_BENCH=OFF >/dev/null
windows="gui_run_context main_window parameters_window script_window batch_window
  retouch_brush_window source_retouch_window resize_window frames_window"
targets="imaging_parallel_filters_test cli_batch_command_test"
for name in $windows; do targets="$targets windows_${name}_test"; done
# shellcheck disable=SC2086
cmake --build "$dir" --target $targets -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/thread-sanitize.supp"
for target in $targets; do
  echo "thread-sanitize: $target"
  "$dir/tests/$target"
done
