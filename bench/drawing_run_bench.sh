#!/bin/sh
# Times one drawing run from the command line on a 12 MP JPEG against the plain JPEG
# round trip of the same file (djpeg | cjpeg -quality 95), which is the least such a run
# has to do: read the picture and write it again.
#   bench/drawing_run_bench.sh [BUILD_DIR]      (needs hyperfine, djpeg and cjpeg)
set -eu
build=${1:-build}
cli="$build/src/cli/velloria-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 4000 x 3000 JPEG made from the program's own sample picture.
"$cli" sample "$work/sample.jpg"
"$cli" adjust "$work/sample.jpg" "$work/photo12mp.jpg" --resize 4000x3000

hyperfine --warmup 1 --runs "${RUNS:-10}" \
  --command-name "djpeg | cjpeg -quality 95" \
  "djpeg '$work/photo12mp.jpg' | cjpeg -quality 95 > '$work/copy.jpg'" \
  --command-name "draw style 14 at defaults" \
  "'$cli' draw '$work/photo12mp.jpg' '$work/d.jpg' --style 14 --overwrite --quiet" \
  --command-name "draw style 14, all five adjustments" \
  "'$cli' draw '$work/photo12mp.jpg' '$work/a.jpg' --style 14 --params 150,90,70,160,40 --overwrite --quiet" \
  --command-name "draw style 14, soften and texture" \
  "'$cli' draw '$work/photo12mp.jpg' '$work/t.jpg' --style 14 --soften --texture 3 --texture-strength 40 --overwrite --quiet"
