#!/usr/bin/env bash
# Renders every built style at its default parameters on three photographs (and the
# program's own sample scene) and puts the results side by side in contact-sheet.jpg.
#   bash docs/styles/make-contact-sheet.sh [BUILD_DIR]
# Needs: a build (velloria-cli), ImageMagick (montage, convert), python3, and the
# photographs of Debian's plasma-workspace-wallpapers and mate-backgrounds packages
# (apt-get install plasma-workspace-wallpapers mate-backgrounds).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cli="$build/src/cli/velloria-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

photos=(
  "/usr/share/wallpapers/EveningGlow/contents/images/1280x800.jpg"   # landscape: boats at dusk
  "/usr/share/wallpapers/Grey/contents/images/1280x800.jpg"          # building: curved facade
  "/usr/share/backgrounds/mate/nature/Garden.jpg"                    # close-up: a flower
)
"$cli" sample "$work/sample.png"
inputs=("$work/sample.png")
for p in "${photos[@]}"; do
  if [ -f "$p" ]; then
    n=$(basename "$(dirname "$(dirname "$(dirname "$p")")")")
    [ "$n" = "share" ] && n=$(basename "${p%.*}")
    [ "$n" = "nature" ] && n=$(basename "${p%.*}")
    convert "$p" -resize 640x480^ -gravity center -extent 640x480 "$work/$n.jpg"
    inputs+=("$work/$n.jpg")
  else
    echo "missing photograph $p (install plasma-workspace-wallpapers and mate-backgrounds)" >&2
  fi
done

styles=$("$cli" styles --json | python3 -c '
import json, sys
for s in json.load(sys.stdin):
    if s["available"]:
        print("%d\t%s" % (s["number"], s["name"]))')

tiles=()
while IFS=$'\t' read -r number name; do
  for input in "${inputs[@]}"; do
    base=$(basename "${input%.*}")
    out="$work/style$(printf %02d "$number")-$base.png"
    if "$cli" draw "$input" "$out" --style "$number" --seed 1 --quiet --overwrite; then
      convert "$out" -resize 240x180 -set label "$number $name" "$out"
      tiles+=("$out")
    fi
  done
done <<<"$styles"

montage "${inputs[@]/%/}" -resize 240x180 -tile "${#inputs[@]}x" -geometry +3+3 "$work/row0.png"
montage -label '%l' "${tiles[@]}" -tile "${#inputs[@]}x" -geometry 240x180+3+16 -pointsize 12 \
  "$work/styles.png"
convert "$work/row0.png" "$work/styles.png" -append -quality 72 docs/styles/contact-sheet.jpg
echo "wrote docs/styles/contact-sheet.jpg (${#tiles[@]} renders)"
