#!/usr/bin/env bash
# Screenshots of the drawing-parameters window at 100 % and 150 % display scaling, taken
# under Xvfb with the Painting family open and Painting 4 picked (its brush buttons show):
#   bash scripts/parameters_screenshots.sh [build/src/app/velloria] [docs]
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.
set -euo pipefail

shoot() {  # runs inside xvfb-run: APP SCALE FILE
  local app=$1 scale=$2 file=$3
  HOME=$(mktemp -d) XDG_CONFIG_HOME= QT_SCALE_FACTOR=$scale "$app" &
  local pid=$!
  sleep 6
  local main X Y
  main=$(xdotool search --onlyvisible --name '^Velloria$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # A click at (x, y) of the window in unscaled pixels.
  click() {
    xdotool mousemove "$(python3 -c "print(int($X + $1 * $scale))")" \
      "$(python3 -c "print(int($Y + $2 * $scale))")" click 1
    sleep 1.5
  }
  click $((4 + 5 + 8 * 38 + 16)) $((20 + 4 + 22))  # the parameters icon of the icon bar
  local params
  params=$(xdotool search --onlyvisible --name 'Drawing parameters' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$params")"
  click 60 252  # the Painting family's heading
  click 60 194  # Painting 4
  xdotool mousemove 5 5
  sleep 2
  xwd -id "$params" -silent | convert xwd:- "$file"
  kill "$pid"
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
  xvfb-run -a -s "-screen 0 1900x1200x24" bash "$(realpath "$0")" --inside "$app" "$1" "$out/$2"
done
