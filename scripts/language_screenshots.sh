#!/usr/bin/env bash
# Screenshots of the main window and the drawing-parameters window in several languages,
# taken under Xvfb on a first start whose locale asks for the language (LANGUAGE=xx):
#   bash scripts/language_screenshots.sh [build/src/app/velloria] [docs/languages]
# Needs xvfb-run, xdotool, xwd (x11-apps) and ImageMagick's convert.
set -euo pipefail

shoot() {  # runs inside xvfb-run: APP LOCALE NAME OUT
  local app=$1 locale=$2 name=$3 out=$4
  local home
  home=$(mktemp -d)
  # A copy of the program in a fresh folder: its settings file starts empty ("void").
  cp "$app" "$home/velloria"
  HOME=$home XDG_CONFIG_HOME= LANGUAGE=$locale LC_ALL= LC_MESSAGES= LANG=C.UTF-8 "$home/velloria" &
  local pid=$!
  # The main window (its title starts with the program's name in every language) once it
  # shows, after the splash.
  local main= WIDTH=0
  for _ in $(seq 120); do
    sleep 0.5
    for window in $(xdotool search --all --onlyvisible --pid "$pid" --name '^Velloria' || true); do
      eval "$(xdotool getwindowgeometry --shell "$window")"
      if [ "$WIDTH" -gt 700 ]; then main=$window; fi
    done
    [ -n "$main" ] && break
  done
  xdotool windowsize "$main" 1100 700
  sleep 1.5
  xwd -id "$main" -silent | convert xwd:- "$out/main-$name.png"
  # A click on the icon bar's parameters icon (the ninth).
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + 4 + 5 + 8 * 38 + 16)) $((Y + 20 + 4 + 22)) click 1
  sleep 4
  # The parameters window: the other titled window the program shows.
  local params=
  for window in $(xdotool search --all --onlyvisible --pid "$pid" --name '.'); do
    [ "$window" != "$main" ] && params=$window
  done
  xdotool mousemove 5 5
  sleep 1
  xwd -id "$params" -silent | convert xwd:- "$out/parameters-$name.png"
  kill "$pid"
  rm -rf "$home"
}
if [ "${1:-}" = --inside ]; then
  shift
  shoot "$@"
  exit
fi
app=$(realpath "${1:-build/src/app/velloria}")
out=$(realpath "${2:-docs/languages}")
mkdir -p "$out"
for pair in "en english" "de german" "ru russian" "ja japanese" "zh_CN chinese" "ar arabic"; do
  set -- $pair
  xvfb-run -a -s "-screen 0 1400x900x24" bash "$(realpath "$0")" --inside "$app" "$1" "$2" "$out"
done
