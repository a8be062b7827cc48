#!/usr/bin/env bash
# Compares the web-sized copies the build makes of camera photos (--photo-size 2048) with those
# libvips' vipsthumbnail makes of the same photos, in the same run: the time of the stage
# against vipsthumbnail's with the same parallelism, and quality per byte (SSIM of the luma
# against a Lanczos reference made by ffmpeg from the photo, and the bytes of the copies).
#
# Usage: bench/web_copies.sh [-b BINARY] [-B BASELINE] [-r ROUNDS] [-w FOLDER]
#   -b BINARY    the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -B BASELINE  another lumifolio-cli timed and weighed beside it (or BASELINE_CLI=...; optional)
#   -r ROUNDS    timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER    where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# The five photos the tree is made of are kept in PHOTO_CACHE (default $TMPDIR/lumifolio-bench-photos).
# QUALITIES="80 82 85" weighs copies of them at those JPEG qualities too, made as the build
# makes them by lumifolio-bench-copies beside the binary (untimed): how the quality is chosen.
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,15 "$@"
start_run

photos=120
folders=4
size=2048
time_target=0.83 # at most this many times vipsthumbnail's time
need vipsthumbnail libvips-tools
need ffmpeg ffmpeg
jobs=$(nproc)
# One worker per core for both: the build runs one thread per core, so vipsthumbnail runs one
# process per core (xargs -P) with one thread each.
export VIPS_CONCURRENCY=1

# The tree: five varied photos (make_varied_photos), dealt in turn as IMG_0001.jpg ... into the
# folders, so that IMG_000N.jpg is scene N for N of 1 to 5.
scenes=${PHOTO_CACHE:-${TMPDIR:-/tmp}/lumifolio-bench-photos}
make_varied_photos "$scenes"
tree=$work/photos album=$work/album out=$work/out
for ((i = 1; i <= photos; i++)); do
    folder=$(printf '%s/Folder_%d' "$tree" $(((i - 1) % folders + 1)))
    mkdir -p "$folder"
    cp "$scenes/scene_$(((i - 1) % 5 + 1)).jpg" "$(printf '%s/IMG_%04d.jpg' "$folder" "$i")"
done
find "$tree" -name '*.jpg' | sort >"$work/list"
echo "$photos photos of 4000x3000 in $folders folders, $(du -sb "$tree" | cut -f1) bytes; $jobs cores"
mkdir "$album"
build_album "$tree" "$album" --no-photo-size

# The album is built once with the photos as they are. Each round then times a rebuild of the
# unchanged album as it is, which writes nothing, and one with --photo-size into an emptied
# Photos folder, which makes every copy and changes nothing else: the difference is the stage
# of web-sized copies alone. The photos go back in (untimed) after each.
as_they_are() { build_album "$tree" "$album" --no-photo-size; }
web_sized() { build_album "$tree" "$album" --photo-size $size; }
# The same output: progressive, no metadata; quality 85 like the build's.
vips() {
    local quality=${1:-85} into=${2:-$out}
    xargs -P"$jobs" -n8 vipsthumbnail --size ${size}x${size} -o "$into/%s.jpg[Q=$quality,interlace,strip]" <"$work/list"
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

# stage_time: sets `took` to the time of the stage of web-sized copies, the copies left in
# $album/Photos
stage_time() {
    originals_back && timed as_they_are
    local without=$took
    emptied && timed web_sized
    [ "$(find "$album/Photos" -name '*.jpg' | wc -l)" -eq "$photos" ] || { echo "copies missing" >&2; exit 1; }
    took=$(awk -v a="$took" -v b="$without" 'BEGIN { printf "%.3f", a - b }')
}

# kept NAME: the copies of $album/Photos moved to $work/NAME, for their bytes and SSIM
kept() {
    rm -rf "${work:?}/$1"
    mv "$album/Photos" "$work/$1"
}

echo "Warm-up (untimed): one build with web-sized copies, one vipsthumbnail run ..."
emptied && web_sized
originals_back && vips

build_times=() vips_times=() baseline_times=()
for ((i = 1; i <= rounds; i++)); do
    stage_time
    build_times+=("$took")
    kept build
    line=$(printf 'round %d: build %7.3f s' "$i" "$took")
    if [ -n "$baseline" ]; then
        cli=$baseline stage_time
        baseline_times+=("$took")
        kept baseline
        line+=$(printf '   baseline %7.3f s' "$took")
    fi
    originals_back && timed vips
    vips_times+=("$took")
    printf '%s   vipsthumbnail %7.3f s\n' "$line" "$took"
done

build_median=$(median "${build_times[@]}")
vips_median=$(median "${vips_times[@]}")
printf 'median:  web-sized copies %7.3f s   vipsthumbnail %7.3f s\n' "$build_median" "$vips_median"
r=$(ratio "$build_median" "$vips_median")
printf 'RESULT web copies time: build/vipsthumbnail = %s (target %s) %s\n' "$r" "$time_target" \
    "$(verdict "$r" "$time_target")"
if [ -n "$baseline" ]; then
    baseline_median=$(median "${baseline_times[@]}")
    printf 'RESULT baseline time: baseline/vipsthumbnail = %s (median %s s)\n' \
        "$(ratio "$baseline_median" "$vips_median")" "$baseline_median"
fi

# Quality per byte: the copies of the five scenes against references made by ffmpeg's Lanczos
# scaler from the photos; the bytes of all 120 copies. libvips at quality 80 too, untimed.
echo "Quality per byte (SSIM of the luma against a Lanczos reference) ..."
mkdir "$work/vips80" "$work/reference"
vips 80 "$work/vips80"
for n in 1 2 3 4 5; do
    ffmpeg -v error -i "$scenes/scene_$n.jpg" -vf "scale=${size}:-1:flags=lanczos" -frames:v 1 "$work/reference/$n.png"
done
ssim() {
    ffmpeg -v info -i "$1" -i "$2" -lavfi "[0:v]format=gray[a];[1:v]format=gray[b];[a][b]ssim" -f null - 2>&1 |
        grep -o 'All:[0-9.]*' | cut -d: -f2
}
# weigh NAME FOLDER: the mean SSIM of the folder's copies of the five scenes, and its bytes
weigh() {
    local n copy scores=()
    for n in 1 2 3 4 5; do
        copy=$(find "$2" -name "$(printf 'IMG_%04d.jpg' "$n")")
        scores+=("$(ssim "$copy" "$work/reference/$n.png")")
    done
    printf '%s %s %s\n' "$1" "$(printf '%s\n' "${scores[@]}" | awk '{ s += $1 } END { printf "%.4f", s / NR }')" \
        "$(find "$2" -name '*.jpg' -exec cat {} + | wc -c)"
}
# The five scenes made by lumifolio-bench-copies at each of QUALITIES, named as in the tree.
bench_copies=$(dirname "$cli")/lumifolio-bench-copies
qualities=${QUALITIES:-}
for quality in $qualities; do
    mkdir -p "$work/q$quality"
    WEB_QUALITY=$quality "$bench_copies" "$work/made" 1 "$scenes"/scene_{1,2,3,4,5}.jpg >/dev/null
    for n in 1 2 3 4 5; do
        mv "$work/made/Photos/$((n - 1)).jpg" "$(printf '%s/q%s/IMG_%04d.jpg' "$work" "$quality" "$n")"
    done
done
{
    weigh build "$work/build"
    [ -z "$baseline" ] || weigh baseline "$work/baseline"
    weigh vips85 "$out"
    weigh vips80 "$work/vips80"
    for quality in $qualities; do weigh "q$quality" "$work/q$quality"; done
} >"$work/weights"
awk '{ printf "%-9s SSIM %s   %10d bytes%s\n", $1, $2, $3, /^q/ ? " (the five scenes only)" : "" }' "$work/weights"
# Against libvips at the quality whose SSIM the build's reaches: at least its SSIM, at most its bytes.
awk '{ ssim[$1] = $2; bytes[$1] = $3 }
    END {
        against = (ssim["build"] >= ssim["vips85"]) ? "vips85" : "vips80"
        ok = ssim["build"] >= ssim[against] && bytes["build"] <= bytes[against]
        printf "RESULT quality per byte against %s: SSIM %s vs %s, bytes %.4f of its (target: SSIM at least, bytes at most 1) %s\n",
            against, ssim["build"], ssim[against], bytes["build"] / bytes[against], ok ? "PASS" : "OVER"
    }' "$work/weights"
