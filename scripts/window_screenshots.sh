#!/usr/bin/env bash
# Screenshots of the finishing and batch windows, taken under Xvfb as a user opens them:
# the frames window (from the parameters window's frame pictogram, with a realistic frame
# picked), the text window (Ctrl+T, with a caption typed), the script window (F5) and the
# batch window (Ctrl+B):
#   bash scripts/window_screenshots.sh [build/src/app/velloria] [docs/windows]
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.
set -euo pipefail
source "$(dirname "$(realpath "$0")")/screenshot_session.sh"

# The keyboard reaches the main window after a click on its status bar.
focus_main() {
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$MAIN")"
  click_at "$MAIN" $((WIDTH / 2)) $((HEIGHT - 8))
}

frames() {  # OUT
  click_at "$MAIN" $((4 + 5 + 8 * 38 + 16)) $((20 + 4 + 22))  # the parameters icon
  local params frames
  params=$(window_titled 'Drawing parameters')
  click_at "$params" 72 468  # the frame pictogram under the style list
  frames=$(window_titled 'Frame parameters')
  click_at "$frames" 298 42  # the frame style list opens
  xdotool type R  # "Realistic frame"
  xdotool key Return
  sleep 4  # the preview is computed
  capture "$frames" "$1/frames.png"
}

text() {  # OUT
  focus_main
  xdotool key ctrl+t
  local text
  text=$(window_titled 'Add text')
  xdotool key ctrl+a
  xdotool type --delay 60 'Summer at the lake'
  capture "$text" "$1/text.png"
}

script() {  # OUT
  focus_main
  xdotool key F5
  local window
  window=$(window_titled 'Script')
  capture "$window" "$1/script.png"
}

batch() {  # OUT
  focus_main
  xdotool key ctrl+b
  local window
  window=$(window_titled 'Batch')
  capture "$window" "$1/batch.png"
}

if [ "${1:-}" = --inside ]; then  # APP WINDOW OUT
  start_program "$2"
  xdotool windowsize "$MAIN" 1100 700
  sleep 1.5
  "$3" "$4"
  stop_program
  exit
fi
app=$(realpath "${1:-build/src/app/velloria}")
out=$(realpath "${2:-docs/windows}")
mkdir -p "$out"
for window in frames text script batch; do
  in_xvfb 1400x900 "$(realpath "$0")" "$app" "$window" "$out"
done
