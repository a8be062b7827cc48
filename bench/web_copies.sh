#!/usr/bin/env bash
# Compares the time the build spends making web-sized copies of camera photos (--photo-size
# 2048) with the time libvips' vipsthumbnail takes to make the same copies of the same photos,
# with the same parallelism, on the same machine in the same run, and reports the ratio.
#
# Usage: bench/web_copies.sh [-b BINARY] [-r ROUNDS] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,9 "$@"
start_run

photos=120
folders=4
size=2048
vips_target=1.5 # at most this many times vipsthumbnail's time
need vipsthumbnail libvips-tools
jobs=$(nproc)
# One worker per core for both: the build runs one thread per core, so vipsthumbnail runs one
# process per core (xargs -P) with one thread each.
export VIPS_CONCURRENCY=1

# The album is built once with the photos as they are. Each round then times a rebuild of the
# unchanged album as it is, which writes nothing, and one with --photo-size into an emptied
# Photos folder, which makes every copy and changes nothing else: the difference is the stage
# of web-sized copies alone. The photos go back in (untimed) after each.
camera_album $photos $folders --no-photo-size
out=$work/out

as_they_are() { build_album "$tree" "$album" --no-photo-size; }
web_sized() { build_album "$tree" "$album" --photo-size $size; }
# The same output: quality 85, progressive, no metadata.
vips() {
    xargs -P"$jobs" -n8 vipsthumbnail --size ${size}x${size} -o "$out/%s.jpg[Q=85,interlace,strip]" <"$work/list"
}

# originals_back: the album as built first, the page cache settled
originals_back() {
    rm -rf "$out" "$album/Photos"
    mkdir "$out"
    as_they_are
    sync
}
emptied() {
    rm -rf "$album/Photos"
    sync
}

echo "Warm-up (untimed): one build with web-sized copies, one vipsthumbnail run ..."
emptied && web_sized
originals_back && vips

build_times=() vips_times=()
for ((i = 1; i <= rounds; i++)); do
    originals_back && timed as_they_are
    t_without=$took
    emptied && timed web_sized
    t_with=$took
    [ "$(find "$album/Photos" -name '*.jpg' | wc -l)" -eq "$photos" ] || { echo "copies missing" >&2; exit 1; }
    build_bytes=$(du -sb "$album/Photos" | cut -f1)
    originals_back && timed vips
    t_vips=$took
    vips_bytes=$(du -sb "$out" | cut -f1)
    t_build=$(awk -v a="$t_with" -v b="$t_without" 'BEGIN { printf "%.3f", a - b }')
    build_times+=("$t_build")
    vips_times+=("$t_vips")
    printf 'round %d: build %8.3f - %6.3f = %7.3f s   vipsthumbnail %7.3f s\n' \
        "$i" "$t_with" "$t_without" "$t_build" "$t_vips"
done

build_median=$(median "${build_times[@]}")
vips_median=$(median "${vips_times[@]}")
printf 'median:  web-sized copies %7.3f s   vipsthumbnail %7.3f s\n' "$build_median" "$vips_median"
printf 'bytes of the copies:  build %d   vipsthumbnail %d\n' "$build_bytes" "$vips_bytes"
r=$(ratio "$build_median" "$vips_median")
printf 'RESULT web copies vs vips: build/vipsthumbnail = %s (target %s) %s\n' "$r" "$vips_target" \
    "$(verdict "$r" "$vips_target")"
