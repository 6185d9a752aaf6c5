#!/bin/bash
# Wall time and peak memory of every style at its minimum and at its maximum parameters,
# drawn from the command line on pictures of several sizes made from the program's own
# sample picture. Prints a markdown table: one row per style, two columns per size
# ("min" and "max"), each cell "SECONDS s / MEGABYTES MB".
#   bench/style_limits.sh [BUILD_DIR] [SIZE...]     (needs GNU time at /usr/bin/time)
# SIZE is WxH; the default sizes are 1x500 500x1 320x240 4000x3000.
# TIMEOUT (seconds, default 600) caps each run; a run cut off shows as "> TIMEOUT s".
# STYLES (default: every style) limits the rows, e.g. STYLES="7 22".
set -eu
build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1x500 500x1 320x240 4000x3000)
cli="$build/src/cli/velloria-cli"
limit=${TIMEOUT:-600}
seed=${SEED:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" sample "$work/sample.png" >/dev/null
# The resize refuses pictures under 2 x 2, so a picture one pixel wide or high is cut from
# one two pixels wide or high.
for size in "${sizes[@]}"; do
  w=${size%x*} h=${size#*x}
  "$cli" adjust "$work/sample.png" "$work/in_$size.png" --resize "$((w < 2 ? 2 : w))x$((h < 2 ? 2 : h))" \
    --crop "0,0,$w,$h" >/dev/null
done

# One line per style: "NUMBER|NAME|MIN1,...,MIN5|MAX1,...,MAX5", from the style list.
"$cli" styles --json | python3 -c '
import json, sys
for s in json.load(sys.stdin):
    lo = ",".join(str(p["min"]) for p in s["params"])
    hi = ",".join(str(p["max"]) for p in s["params"])
    print("%d|%s|%s|%s" % (s["number"], s["name"], lo, hi))
' >"$work/styles.txt"

# Draws one picture and prints its cell.
measure() {
  local style=$1 params=$2 input=$3
  local out="$work/out.png" stats="$work/stats"
  local status=0
  timeout "$limit" /usr/bin/time -f "%e %M" -o "$stats" \
    "$cli" draw "$input" "$out" --style "$style" --params "$params" --seed "$seed" \
    --overwrite --quiet >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -eq 124 ]; then
    echo "> $limit s"
  elif [ "$status" -ne 0 ]; then
    echo "failed ($status)"
  else
    awk '{ printf "%.2f s / %.0f MB", $1, $2 / 1024 }' "$stats"
  fi
}

header="| Style |"
rule="|---|"
for size in "${sizes[@]}"; do
  header+=" $size min | $size max |"
  rule+="---|---|"
done
echo "$header"
echo "$rule"
while IFS='|' read -r number name lo hi; do
  if [ -n "${STYLES:-}" ] && [[ " $STYLES " != *" $number "* ]]; then continue; fi
  row="| $number $name |"
  for size in "${sizes[@]}"; do
    row+=" $(measure "$number" "$lo" "$work/in_$size.png") |"
    row+=" $(measure "$number" "$hi" "$work/in_$size.png") |"
  done
  echo "$row"
done <"$work/styles.txt"
