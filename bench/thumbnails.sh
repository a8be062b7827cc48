#!/usr/bin/env bash
# Compares the time the build spends making thumbnails of camera photos with the time libvips'
# vipsthumbnail and ImageMagick's convert take to make the same thumbnails of the same photos,
# with the same parallelism, on the same machine in the same run, and reports the ratios.
#
# Usage: bench/thumbnails.sh [-b BINARY] [-r ROUNDS] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,9 "$@"
start_run

photos=200
folders=4
vips_target=1.5   # at most this many times vipsthumbnail's time
convert_target=0.33 # at most a third of convert's time
need vipsthumbnail libvips-tools
jobs=$(nproc)
# One worker per core for all three: the build runs one thread per core, so the tools run one
# process per core (xargs -P) with one thread each.
export VIPS_CONCURRENCY=1 MAGICK_THREAD_LIMIT=1

# The album is built once without thumbnails; each timed build then rebuilds it unchanged,
# with and without thumbnails, the thumbnails removed before each (untimed). The difference is
# the thumbnail stage: every other file is left as it is by both.
camera_album $photos $folders --no-thumbnails
out=$work/out

with_thumbnails() { build_album "$tree" "$album" --thumbnails; }
without_thumbnails() { build_album "$tree" "$album" --no-thumbnails; }
vips() { xargs -P"$jobs" -n8 vipsthumbnail --size x140 -o "$out/%s.jpg[Q=80]" <"$work/list"; }
# Each folder's photos have names of their own, so one output folder holds them all.
magick_thumbnails() {
    # shellcheck disable=SC2016 # expanded by the sh that xargs starts
    xargs -P"$jobs" -I{} sh -c 'exec "$0" "$1" -thumbnail x140 -quality 80 "$2/$(basename "$1")"' \
        "$magick" {} "$out" <"$work/list"
}

# fresh: an empty output folder and album without thumbnails, the page cache settled
fresh() {
    rm -rf "$out" "$album/Thumbnails"
    mkdir "$out"
    sync
}

echo "Warm-up (untimed): one build with thumbnails, one vipsthumbnail run ..."
fresh && with_thumbnails
fresh && vips

build_times=() vips_times=() magick_times=()
for ((i = 1; i <= rounds; i++)); do
    fresh && timed without_thumbnails
    t_without=$took
    fresh && timed with_thumbnails
    t_with=$took
    [ "$(find "$album/Thumbnails" -maxdepth 1 -name '*.jpg' | wc -l)" -eq "$photos" ] || { echo "thumbnails missing" >&2; exit 1; }
    fresh && timed vips
    t_vips=$took
    fresh && timed magick_thumbnails
    t_magick=$took
    t_build=$(awk -v a="$t_with" -v b="$t_without" 'BEGIN { printf "%.3f", a - b }')
    build_times+=("$t_build")
    vips_times+=("$t_vips")
    magick_times+=("$t_magick")
    printf 'round %d: build %8.3f - %6.3f = %7.3f s   vipsthumbnail %7.3f s   convert %7.3f s\n' \
        "$i" "$t_with" "$t_without" "$t_build" "$t_vips" "$t_magick"
done

build_median=$(median "${build_times[@]}")
vips_median=$(median "${vips_times[@]}")
magick_median=$(median "${magick_times[@]}")
printf 'median:  thumbnail stage %7.3f s   vipsthumbnail %7.3f s   convert %7.3f s\n' \
    "$build_median" "$vips_median" "$magick_median"
r=$(ratio "$build_median" "$vips_median")
printf 'RESULT thumbnails vs vips: build/vipsthumbnail = %s (target %s) %s\n' "$r" "$vips_target" \
    "$(verdict "$r" "$vips_target")"
r=$(ratio "$build_median" "$magick_median")
printf 'RESULT thumbnails vs convert: build/convert = %s (target %s) %s\n' "$r" "$convert_target" \
    "$(verdict "$r" "$convert_target")"
