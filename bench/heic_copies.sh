#!/usr/bin/env bash
# Compares the time a build takes to make the web-sized copies and the thumbnails of phone
# photos in HEIC (--photo-size 2048 --thumbnails) with the time libvips' vipsthumbnail takes to
# make the same three sizes of the same photos, with the same parallelism, on the same machine
# in the same run, and reports the ratio of the medians.
#
# Usage: bench/heic_copies.sh [-b BINARY] [-r ROUNDS] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# PHOTOS=N takes N photos instead of 100. The HEIC photo is made once and kept in HEIC_CACHE
# (default: $TMPDIR/lumifolio-bench-heic).
# A command line that does not take HEIC photos yet is measured through lumifolio-bench-copies
# (the copies alone, as the build makes them) when it was built beside it. See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 7,14 "$@"
start_run

photos=${PHOTOS:-100}
folders=4
size=2048
width=4032 height=3024 # a phone's 12 megapixels
need vipsthumbnail libvips-tools
need heif-enc libheif-examples
need ffmpeg ffmpeg
jobs=$(nproc)
# One worker per core for both: the build decodes one photo per core, so vipsthumbnail runs one
# process per core (xargs -P) with one thread each.
export VIPS_CONCURRENCY=1

# make_heic FILE: a picture with a phone photo's detail everywhere (a Mandelbrot set, coloured),
# encoded as heif-enc does by default, cached: encoding 12 megapixels takes a while
cache=${HEIC_CACHE:-${TMPDIR:-/tmp}/lumifolio-bench-heic}
seed=$cache/seed_${width}x${height}.heic
if [ ! -s "$seed" ]; then
    echo "Making $seed once ..."
    mkdir -p "$cache"
    ffmpeg -loglevel error -y -f lavfi -i "mandelbrot=size=${width}x${height}:maxiter=400" -frames:v 1 \
        "$cache/seed.png"
    heif-enc -o "$seed.part" "$cache/seed.png" >/dev/null
    mv "$seed.part" "$seed"
    rm -f "$cache/seed.png"
fi
echo "each photo: $(stat -c %s "$seed") bytes, ${width}x${height}; $jobs cores"

tree=$work/photos album=$work/album out=$work/out
for ((i = 1; i <= photos; i++)); do
    folder=$(printf '%s/Folder_%d' "$tree" $(((i - 1) % folders + 1)))
    mkdir -p "$folder"
    cp "$seed" "$(printf '%s/IMG_%04d.heic' "$folder" "$i")"
done
find "$tree" -name '*.heic' | sort >"$work/list"
mapfile -t heics <"$work/list"

build() { build_album "$tree" "$album" --photo-size $size --thumbnails; }
# The copies alone, when the command line does not take HEIC photos yet.
copies_alone() { "$(dirname "$cli")/lumifolio-bench-copies" "$album" 1 "${heics[@]}" >/dev/null; }
# The same three sizes as the build: the web copy at quality 92 (a JPEG standing for a HEIC),
# the thumbnails at 85, progressive, no metadata.
vips() {
    xargs -P"$jobs" -n4 vipsthumbnail --size ${size}x${size} -o "$out/%s.jpg[Q=92,interlace,strip]" <"$work/list"
    xargs -P"$jobs" -n8 vipsthumbnail --size x140 -o "$out/%s_2x.jpg[Q=85,interlace,strip]" <"$work/list"
    xargs -P"$jobs" -n8 vipsthumbnail --size x70 -o "$out/%s_1x.jpg[Q=85,interlace,strip]" <"$work/list"
}

# fresh: no album, an empty output folder, the page cache settled
fresh() {
    rm -rf "$album" "$out"
    mkdir "$album" "$out"
    sync
}

echo "Warm-up (untimed): one build, one vipsthumbnail run ..."
fresh && build
measured=build
if [ "$(find "$album" -name '*.jpg' -path '*Thumbnails*' | wc -l)" -lt "$photos" ]; then
    [ -x "$(dirname "$cli")/lumifolio-bench-copies" ] || {
        echo "This lumifolio-cli takes no HEIC photos, and lumifolio-bench-copies is not beside it" >&2
        exit 1
    }
    echo "This lumifolio-cli takes no HEIC photos: timing the copies alone (lumifolio-bench-copies)"
    measured=copies_alone
    fresh && copies_alone
fi
fresh && vips

build_times=() vips_times=()
for ((i = 1; i <= rounds; i++)); do
    fresh && timed $measured
    t_build=$took
    fresh && timed vips
    t_vips=$took
    build_times+=("$t_build")
    vips_times+=("$t_vips")
    printf 'round %d: %s %7.3f s   vipsthumbnail %7.3f s\n' "$i" "$measured" "$t_build" "$t_vips"
done

build_median=$(median "${build_times[@]}")
vips_median=$(median "${vips_times[@]}")
printf 'median:  %s %7.3f s   vipsthumbnail %7.3f s\n' "$measured" "$build_median" "$vips_median"
printf 'RESULT HEIC copies vs vips: %s/vipsthumbnail = %s\n' "$measured" "$(ratio "$build_median" "$vips_median")"
