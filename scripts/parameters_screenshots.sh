#!/usr/bin/env bash
# Screenshots of the drawing-parameters window at 100 % and 150 % display scaling, taken
# under Xvfb with the Painting family open and Painting 4 picked (its brush buttons show):
#   bash scripts/parameters_screenshots.sh [build/src/app/velloria] [docs]
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/screenshot_session.sh"

shoot() {  # runs inside xvfb-run: APP SCALE FILE
  local app=$1 scale=$2 file=$3
  start_program "$app" "$scale"
  click_at "$MAIN" $((4 + 5 + 8 * 38 + 16)) $((20 + 4 + 22))  # the parameters icon of the icon bar
  local params
  params=$(window_titled 'Drawing parameters')
  click_at "$params" 60 252  # the Painting family's heading
  click_at "$params" 60 194  # Painting 4
  capture "$params" "$file"
  stop_program
}
if [ "${1:-}" = --inside ]; then
  shift
  shoot "$@"
  exit
fi
app=$(realpath "${1:-build/src/app/velloria}")
out=$(realpath "${2:-docs}")
for pair in "1 parameters-100.png" "1.5 parameters-150.png"; do
  set -- $pair
  in_xvfb 1900x1200 "$(realpath "$0")" "$app" "$1" "$out/$2"
done
