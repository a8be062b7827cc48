#!/usr/bin/env bash
# A phone's folder (HEIC photos and HEVC videos) built once, then built again with no change:
# the rebuild must decode no photo and no video, and take at most 0.1 of the first build.
#
# Usage: bench/phone_folder.sh [-b BINARY] [-r ROUNDS] [-w FOLDER] [PHOTOS VIDEOS]
#   PHOTOS VIDEOS  how many of each (default 500 50)
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed rebuilds                   (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# Needs heif-enc (libheif-examples) and ffmpeg. See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,12 "$@"
photos=${scenarios[0]:-500}
videos=${scenarios[1]:-50}
need heif-enc libheif-examples
need ffmpeg ffmpeg
start_run

# PHOTOS copies of one 1600x1200 HEIC, and VIDEOS copies of one 4 s 1280x720 HEVC clip, as an
# iPhone names them, dealt into two folders.
tree=$work/photos album=$work/album
mkdir -p "$tree/Summer" "$tree/Autumn" "$album"
echo "Making $photos HEIC photos and $videos HEVC videos ..."
ffmpeg -loglevel error -f lavfi -i "mandelbrot=s=1600x1200" -frames:v 1 "$work/seed.png"
heif-enc -q 50 "$work/seed.png" -o "$work/seed.heic" >/dev/null
ffmpeg -loglevel error -f lavfi -i "testsrc2=d=4:s=1280x720:r=30" -f lavfi -i "sine=d=4" \
    -c:v libx265 -preset ultrafast -x265-params log-level=error -tag:v hvc1 -c:a aac "$work/seed.mov"
for ((i = 1; i <= photos; i++)); do
    folder=$([ $((i % 2)) -eq 0 ] && echo Summer || echo Autumn)
    cp "$work/seed.heic" "$(printf '%s/%s/IMG_%04d.HEIC' "$tree" "$folder" "$i")"
done
for ((i = 1; i <= videos; i++)); do
    cp "$work/seed.mov" "$(printf '%s/Summer/IMG_%04d.MOV' "$tree" $((photos + i)))"
done
echo "$(nproc) cores"

timed build_album "$tree" "$album" --thumbnails
first=$took
echo "first build:  $first s"
rebuilds=()
for ((i = 1; i <= rounds; i++)); do
    timed build_album "$tree" "$album" --thumbnails
    rebuilds+=("$took")
done
rebuild=$(median "${rebuilds[@]}")
r=$(ratio "$rebuild" "$first")
printf 'median:  rebuild with no change %8.3f s (of %s)\n' "$rebuild" "${rebuilds[*]}"
printf 'RESULT phone folder: rebuild/first build = %s (target 0.1) %s\n' "$r" "$(verdict "$r" 0.1)"
