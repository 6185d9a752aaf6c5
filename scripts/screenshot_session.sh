# Shared by the screenshot scripts (sourced, not run): starts the program under Xvfb on a
# fresh settings folder, finds its windows, clicks and types into them and captures them.
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.

# Runs SCRIPT --inside ARGS... inside a fresh X server of the given screen size (WxH).
in_xvfb() {
  local size=$1 script=$2
  shift 2
  xvfb-run -a -s "-screen 0 ${size}x24" bash "$script" --inside "$@"
}

# Starts APP at display scaling SCALE (1 unless given) with an empty settings folder and
# waits for the main window (titled with the program's name, like the splash window, but
# the wider of the two). Sets PROGRAM_PID, PROGRAM_HOME, SCALE and MAIN.
start_program() {
  local app=$1
  SCALE=${2:-1}
  PROGRAM_HOME=$(mktemp -d)
  HOME=$PROGRAM_HOME XDG_CONFIG_HOME= QT_SCALE_FACTOR=$SCALE "$app" &
  PROGRAM_PID=$!
  MAIN=
  local window WIDTH=0
  for _ in $(seq 120); do
    sleep 0.5
    for window in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '^Velloria' || true); do
      eval "$(xdotool getwindowgeometry --shell "$window")"
      if [ "$WIDTH" -gt 700 ]; then MAIN=$window; fi
    done
    [ -n "$MAIN" ] && break
  done
  [ -n "$MAIN" ] || { echo "the main window did not show" >&2; return 1; }
  sleep 1
}

# Prints the id of the program's visible window whose title matches PATTERN once it shows.
window_titled() {
  local pattern=$1 window
  for _ in $(seq 40); do
    window=$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "$pattern" | head -1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return
    fi
    sleep 0.5
  done
  echo "no window titled $pattern showed" >&2
  return 1
}

# A click at (x, y) of WINDOW in unscaled pixels.
click_at() {
  local window=$1 x=$2 y=$3 X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove "$(python3 -c "print(int($X + $x * $SCALE))")" \
    "$(python3 -c "print(int($Y + $y * $SCALE))")" click 1
  sleep 1.5
}

# WINDOW as a PNG file, with the mouse out of the way.
capture() {
  local window=$1 file=$2
  xdotool mousemove 5 5
  sleep 2
  xwd -id "$window" -silent | convert xwd:- "$file"
}

stop_program() {
  kill "$PROGRAM_PID"
  wait "$PROGRAM_PID" || true
  rm -rf "$PROGRAM_HOME"
}
