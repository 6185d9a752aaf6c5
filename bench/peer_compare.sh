#!/bin/sh
# Whole-process runs at 12 MP (read the JPEG, draw, write PNG), side by side in one go:
# the chosen styles with 1 and with 2 threads (and with an earlier build when BEFORE names
# its velloria-cli), then the peers on the same picture (unless PEERS=0): ImageMagick
# `-paint 4` and `-charcoal 2`, and G'MIC `pencilbw 0.3,60` when gmic is installed. The machine may be
# shared: compare the figures of one run with each other, not across runs.
#   bench/peer_compare.sh [BUILD_DIR] [STYLE...]      (default styles: the slow six)
# Prints one line per run: what ran, wall seconds, user seconds, system seconds.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
styles=${*:-4 7 15 16 24 28}
cli="$build/src/cli/velloria-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 4000 x 3000 JPEG made from the program's own sample picture.
"$cli" sample "$work/sample.jpg"
"$cli" adjust "$work/sample.jpg" "$work/photo12mp.jpg" --resize 4000x3000

timed() {
  name=$1
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/time.txt" "$@" >/dev/null 2>&1
  printf '%-40s %s\n' "$name" "$(cat "$work/time.txt")"
}

printf '%-40s %s\n' "run" "wall user system (s)"
for style in $styles; do
  if [ -n "${BEFORE:-}" ]; then
    timed "style $style, earlier build" \
      "$BEFORE" draw "$work/photo12mp.jpg" "$work/b.png" --style "$style" --seed 1 --overwrite --quiet
  fi
  for threads in 1 2; do
    timed "style $style, $threads thread(s)" \
      "$cli" draw "$work/photo12mp.jpg" "$work/d.png" --style "$style" --seed 1 --overwrite --quiet \
      --threads "$threads"
  done
done
[ "${PEERS:-1}" = 0 ] && exit 0
timed "ImageMagick -paint 4" convert "$work/photo12mp.jpg" -paint 4 "$work/paint.png"
timed "ImageMagick -charcoal 2" convert "$work/photo12mp.jpg" -charcoal 2 "$work/charcoal.png"
if command -v gmic >/dev/null; then
  timed "G'MIC pencilbw 0.3,60" gmic "$work/photo12mp.jpg" pencilbw 0.3,60 o "$work/pencil.png"
fi
