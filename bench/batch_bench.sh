#!/bin/sh
# Figures of velloria-cli batch, on pictures made from the program's own sample scene:
#  1. 100 photographs of 1 MP through style 1 with --jobs 1 and --jobs 2;
#  2. the cost per file of style 14 (read, adjust, write a JPEG) beside djpeg | cjpeg
#     -quality 95 on the same files, the least a conversion has to do;
#  3. the peak memory of a batch of 1,000 small pictures with --jobs 2: the largest single
#     process (GNU time) and the whole process tree (sampled every 0.1 s), beside one draw
#     of one such picture.
#   bench/batch_bench.sh [BUILD_DIR]     (needs hyperfine, djpeg and cjpeg, GNU time)
set -eu
build=${1:-build}
cli="$(cd "$build" && pwd)/src/cli/velloria-cli"
runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 100 different 1155 x 866 (1.0 MP) views of the sample scene, as JPEG.
"$cli" sample sample.png
"$cli" adjust sample.png big.png --resize 2400x1800
mkdir photos
i=0
while [ $i -lt 100 ]; do
  x=$((i % 10 * 120)) y=$((i / 10 * 90))
  "$cli" adjust big.png "photos/p$i.jpg" --crop "$x,$y,$((x + 1155)),$((y + 866))"
  i=$((i + 1))
done

echo "== 1. 100 photographs of 1 MP, style 1"
hyperfine --runs "$runs" --prepare 'rm -rf out && mkdir out' \
  --command-name "batch --jobs 1" "'$cli' batch photos/*.jpg --out out --style 1 --seed 1 --jobs 1 --quiet" \
  --command-name "batch --jobs 2" "'$cli' batch photos/*.jpg --out out --style 1 --seed 1 --jobs 2 --quiet"

echo "== 2. per file: style 14 against djpeg | cjpeg (100 files, one process at a time)"
hyperfine --runs "$runs" --prepare 'rm -rf out && mkdir out' \
  --command-name "djpeg | cjpeg -quality 95, 100 files" \
  "for f in photos/*.jpg; do djpeg \"\$f\" | cjpeg -quality 95 > out/\$(basename \"\$f\"); done" \
  --command-name "batch --style 14 --jobs 1, 100 files" \
  "'$cli' batch photos/*.jpg --out out --style 14 --jobs 1 --quiet" \
  --command-name "draw --style 14, 100 calls" \
  "for f in photos/*.jpg; do '$cli' draw \"\$f\" out/\$(basename \"\$f\") --style 14 --quiet --overwrite; done"

echo "== 3. peak memory, 1,000 pictures of 400 x 300"
mkdir small
i=0
while [ $i -lt 10 ]; do
  "$cli" adjust "photos/p$((i * 11)).jpg" "small/s$i.jpg" --resize 400x300
  i=$((i + 1))
done
i=0
while [ $i -lt 1000 ]; do
  [ -e "small/s$i.jpg" ] || cp "small/s$((i % 10)).jpg" "small/s$i.jpg"
  i=$((i + 1))
done
rm -rf out && mkdir out
/usr/bin/time -f "one draw of one picture: max RSS %M KB" \
  "$cli" draw small/s0.jpg one.jpg --style 1 --quiet
rm -rf out && mkdir out
/usr/bin/time -f "batch of 1000, --jobs 2: largest process max RSS %M KB, %e s" \
  "$cli" batch small/*.jpg --out out --style 1 --jobs 2 --quiet > summary.txt &
pid=$!
peak=0
while kill -0 $pid 2>/dev/null; do
  batch=$(pgrep -P $pid || true)
  if [ -n "$batch" ]; then
    total=$(ps -o rss= -p "$batch" --ppid "$batch" 2>/dev/null | awk '{s += $1} END {print s + 0}')
    [ "$total" -gt "$peak" ] && peak=$total
  fi
  sleep 0.1
done
wait $pid
cat summary.txt
echo "batch of 1000, --jobs 2: whole process tree peak RSS $peak KB (sampled)"
