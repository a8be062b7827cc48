#!/usr/bin/env bash
# Compares a first build of many phone-sized photos (640x480) with web-sized copies and
# thumbnails (--photo-size 2048 --thumbnails) against the same build with thumbnails alone, in
# the same run, and reports the ratio: photos that need no resizing should cost little more than
# their copy. Then checks that no web copy differs in its picture data from the photo.
#
# Usage: bench/small_photos.sh [-b BINARY] [-r ROUNDS] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed runs of each build         (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
#   COUNT=N    photos in the tree               (default 5000)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 8,13 "$@"
start_run

count=${COUNT:-5000}
folders=$(((count + 99) / 100))
size=2048
target=1.5 # at most this many times the build with thumbnails alone
need jpegtran libjpeg-turbo-progs
need exiftool libimage-exiftool-perl
[ -x "$magick" ] || { echo "ImageMagick's convert is missing: apt-get install imagemagick" >&2; exit 1; }

# One phone-sized photo with detail (plasma fractal), colour at half resolution as phones store
# it, with the EXIF of a phone that knows where it is; copies of it make the tree.
seed=$work/seed.jpg
"$magick" -size 640x480 plasma:fractal -sampling-factor 2x2 -quality 96 "$seed"
exiftool -q -overwrite_original -Make=Phone -Model=Bench -Orientation#=1 -GPSLatitude=48.14 \
    -GPSLatitudeRef=N -GPSLongitude=11.58 -GPSLongitudeRef=E "$seed"
tree=$work/photos
echo "Making $tree: $count photos of 640x480, $(stat -c %s "$seed") bytes each, in $folders folders ..."
for ((f = 1; f <= folders; f++)); do
    folder=$(printf '%s/Folder_%03d' "$tree" "$f")
    mkdir -p "$folder"
    names=()
    for ((i = (f - 1) * 100 + 1; i <= f * 100 && i <= count; i++)); do
        names+=("$(printf '%s/Photo_%06d.jpg' "$folder" "$i")")
    done
    tee "${names[@]}" <"$seed" >/dev/null
done
echo "$(nproc) cores"

album=$work/album
fresh() { rm -rf "$album" && mkdir "$album" && sync; }
web_sized() { build_album "$tree" "$album" --thumbnails --photo-size $size; }
thumbnails_alone() { build_album "$tree" "$album" --thumbnails --no-photo-size; }

# cpu_timed COMMAND ARG...: as timed, and sets `cpu` to the CPU seconds (user + system) the
# command's processes took, which a machine shared with other work does not stretch. times
# runs in this shell: a subshell's children are not this shell's.
cpu_timed() {
    times >"$work/times.before"
    timed "$@"
    times >"$work/times.after"
    cpu=$(awk 'FNR == 2 { for (i = 1; i <= 2; i++) { split($i, p, "m"); s[FILENAME] += p[1] * 60 + p[2] } }
        END { printf "%.3f", s[ARGV[2]] - s[ARGV[1]] }' "$work/times.before" "$work/times.after")
}

echo "Warm-up (untimed): one build of each ..."
fresh && thumbnails_alone
fresh && web_sized

with_times=() without_times=() with_cpu=() without_cpu=()
for ((i = 1; i <= rounds; i++)); do
    fresh && cpu_timed thumbnails_alone
    t_without=$took c_without=$cpu
    fresh && cpu_timed web_sized
    t_with=$took c_with=$cpu
    with_times+=("$t_with") without_times+=("$t_without") with_cpu+=("$c_with") without_cpu+=("$c_without")
    printf 'round %d: --photo-size %s --thumbnails %7.3f s (CPU %7.3f s)   --thumbnails %7.3f s (CPU %7.3f s)\n' \
        "$i" "$size" "$t_with" "$c_with" "$t_without" "$c_without"
done

with_median=$(median "${with_times[@]}") without_median=$(median "${without_times[@]}")
with_cpu_median=$(median "${with_cpu[@]}") without_cpu_median=$(median "${without_cpu[@]}")
printf 'median:  --photo-size %s --thumbnails %7.3f s (CPU %7.3f s)   --thumbnails %7.3f s (CPU %7.3f s)\n' \
    "$size" "$with_median" "$with_cpu_median" "$without_median" "$without_cpu_median"
printf 'bytes:  photo %d   web copies %d\n' "$(stat -c %s "$seed")" \
    "$(du -sb "$album/Photos" | cut -f1)"
r=$(ratio "$with_median" "$without_median")
printf 'RESULT small photos web-sized: with/without = %s (target %s) %s\n' "$r" "$target" "$(verdict "$r" "$target")"
r=$(ratio "$with_cpu_median" "$without_cpu_median")
printf 'RESULT small photos web-sized, CPU: with/without = %s (target %s) %s\n' "$r" "$target" \
    "$(verdict "$r" "$target")"

# The last web-sized build's copies, decoded, against the photo's picture data as jpegtran
# keeps it without its metadata.
# One process per core, a few tens of copies each.
expected=$(jpegtran -copy none "$seed" | djpeg -pnm | md5sum | cut -d' ' -f1)
checked=$(find "$album/Photos" -name '*.jpg' | wc -l)
differing=$(find "$album/Photos" -name '*.jpg' -print0 |
    xargs -0 -P"$(nproc)" -n50 sh -c 'for copy; do djpeg -pnm "$copy" | md5sum; done' sh |
    { grep -cv "^$expected " || true; })
[ "$checked" -eq "$count" ] || { echo "copies missing: $checked of $count" >&2; exit 1; }
# exiftool fails when no file passes its -if.
with_location=$({ exiftool -q -q -if '$GPSLatitude' -p '$FileName' -r "$album/Photos" || true; } | wc -l)
printf 'RESULT picture data kept: %d of %d copies differ from the photo, %d carry a location %s\n' \
    "$differing" "$checked" "$with_location" \
    "$([ "$differing" -eq 0 ] && [ "$with_location" -eq 0 ] && echo PASS || echo OVER)"
