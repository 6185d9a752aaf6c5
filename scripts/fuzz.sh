#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer, UBSan) into build-fuzz/ and runs
# each for SECONDS (default 60), one after the other. Each starts from the corpus kept in
# fuzz/corpus/NAME and works in build-fuzz/corpus/NAME, so the repository's corpus only
# changes when a finding is added to it by hand. A crash, leak or time-out is reported with
# the finding in build-fuzz/findings/NAME, and the script then exits non-zero.
#   bash scripts/fuzz.sh [SECONDS] [NAME...]
# With --check in place of SECONDS, each harness runs its corpus and then a fixed number of
# inputs from a fixed seed: the same inputs on every run, so the test command stays
# repeatable while it keeps the harnesses building and alive.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if [ "$seconds" = "--check" ]; then
  limits=(-runs=20000 -seed=1)
else
  limits=(-max_total_time="$seconds")
fi
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELLORIA_SANITIZE=ON -DVELLORIA_FUZZ=ON -DVELLORIA_BUILD_TESTS=OFF \
  -DVELLORIA_BUILD_BENCH=OFF -DVELLORIA_BUILD_WINDOWS=OFF >/dev/null
cmake --build "$dir" --target fuzzers -j"$(nproc)"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi
status=0
for name in "${names[@]}"; do
  work="$dir/corpus/$name" findings="$dir/findings/$name"
  mkdir -p "$work" "$findings"
  echo "fuzz: $name (${limits[*]})"
  # Memory beyond 2.5 GB for one input is a finding: the readers refuse what would not fit.
  if ! "$dir/fuzz/${name}_fuzzer" "${limits[@]}" -rss_limit_mb=2560 -timeout=25 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$name" \
      2> "$dir/$name.log"; then
    echo "fuzz: $name found a fault; see $dir/$name.log and $findings/" >&2
    tail -n 30 "$dir/$name.log" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$dir/$name.log" | sed "s/^/  /" || true
done
exit $status
