#!/usr/bin/env bash
# Compares the time of an album build with the time of a plain `cp -r` of the same photo tree,
# on the same machine in the same run, and reports the ratio build/cp against a target.
# The "memory" scenario measures the peak resident memory of three builds instead: a first
# build, a rebuild with no change and a rebuild with thumbnails.
#
# Usage: bench/build_vs_copy.sh [-b BINARY] [-r ROUNDS] [-w FOLDER] [SCENARIO...]
#   SCENARIO   large | small | floor | memory | all     (default: large small)
#              floor: the small tree against floor_writer.c (the same files, no page text)
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 7,12 "$@"

if [ ${#scenarios[@]} -eq 0 ]; then
    scenarios=(large small)
elif [[ " ${scenarios[*]} " == *" all "* ]]; then
    scenarios=(large small memory)
fi
for scenario in "${scenarios[@]}"; do
    case $scenario in
        large | small | floor | memory) ;;
        *) echo "Unknown scenario: $scenario (large, small, floor, memory or all)" >&2; exit 2 ;;
    esac
done

start_run

# What a build is measured against: a plain copy of the tree, or the floor writer's album.
baseline_name=cp
make_baseline() { cp -r "$1" "$2"; }
floor_baseline() {
    mkdir "$2"
    "$work/floor_writer" "$1" "$2"
}
use_floor() {
    cc -O2 -o "$work/floor_writer" "$script_dir/floor_writer.c"
    baseline_name=floor
    make_baseline() { floor_baseline "$@"; }
}

# ---------------------------------------------------------------------------------------------
# Scenarios

# compare NAME PHOTOS FOLDERS BYTES TARGET
compare() {
    local name=$1 photos=$2 folders=$3 bytes=$4 target=$5
    local tree=$work/tree-$name runs=$work/runs-$name
    echo
    echo "=== $name: $photos photos of $bytes bytes in $folders folders, $rounds rounds ==="
    make_tree "$tree" "$photos" "$folders" "$bytes"
    mkdir -p "$runs"

    echo "Warm-up (untimed): one $baseline_name and one build ..."
    make_baseline "$tree" "$runs/copy-warm-up"
    mkdir "$runs/album-warm-up"
    build_album "$tree" "$runs/album-warm-up"
    rm -rf "$runs/copy-warm-up" "$runs/album-warm-up"

    local copy_times=() build_times=() i t_copy t_build took
    for ((i = 1; i <= rounds; i++)); do
        timed make_baseline "$tree" "$runs/copy-$i"
        t_copy=$took

        mkdir "$runs/album-$i"
        timed build_album "$tree" "$runs/album-$i"
        t_build=$took

        copy_times+=("$t_copy")
        build_times+=("$t_build")
        printf 'round %d: %s %8.3f s   build %8.3f s\n' "$i" "$baseline_name" "$t_copy" "$t_build"
        rm -rf "$runs/copy-$i" "$runs/album-$i" # untimed, so every round starts the same
    done

    local copy_median build_median ratio
    copy_median=$(median "${copy_times[@]}")
    build_median=$(median "${build_times[@]}")
    ratio=$(awk -v b="$build_median" -v c="$copy_median" 'BEGIN { printf "%.2f", b / c }')
    printf 'median:  %s %8.3f s   build %8.3f s\n' "$baseline_name" "$copy_median" "$build_median"
    printf 'RESULT %s: build/%s = %s (target %s) %s\n' "$name" "$baseline_name" "$ratio" "$target" "$(verdict "$ratio" "$target")"
    rm -rf "$tree" "$runs"
}

# peak_rss NAME COMMAND ARG...: runs the command under /usr/bin/time -v after a sync (untimed),
# and prints its time and its RESULT line: "Maximum resident set size" in MB against $target
peak_rss() {
    local name=$1 report=$work/time-memory.txt took peak_kb peak_mb
    shift
    sync # untimed: the last build's writing-back does not weigh on this one
    timed /usr/bin/time -v -o "$report" "$@" >/dev/null
    peak_kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$report")
    peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
    printf '%-22s %8.3f s   peak RSS %7.1f MB\n' "$name:" "$took" "$peak_mb"
    results+=("$(printf 'RESULT memory %s: peak RSS = %s MB (target %s MB) %s' "$name" "$peak_mb" "$target" \
        "$(verdict "$peak_mb" "$target")")")
    rm -f "$report"
}

# memory PHOTOS FOLDERS BYTES TARGET_MB: three builds of one tree into one album folder, each
# measured for its peak resident memory: the first build into the empty folder, a rebuild with
# nothing changed, and a rebuild that adds thumbnails. The seed is a real JPEG (make_seed), so
# that every thumbnail is made.
memory() {
    local photos=$1 folders=$2 bytes=$3
    target=$4
    local tree=$work/tree-memory out=$work/album-memory
    echo
    echo "=== memory: $photos photos of $bytes bytes in $folders folders, three builds ==="
    if [ ! -x /usr/bin/time ]; then
        echo "/usr/bin/time is missing: install it with 'apt-get install time' (Debian package 'time')." >&2
        return 1
    fi
    make_tree "$tree" "$photos" "$folders" "$bytes"
    mkdir "$out"
    results=()
    echo "Building under /usr/bin/time -v (the index of pages goes to the work folder's cache) ..."
    local build=("$cli" build --title T --photos "$tree" --save-as "$out/album.htm" --yes --quiet)
    XDG_CACHE_HOME=$work/cache peak_rss first "${build[@]}"
    XDG_CACHE_HOME=$work/cache peak_rss rebuild "${build[@]}"
    XDG_CACHE_HOME=$work/cache peak_rss thumbnails "${build[@]}" --thumbnails
    printf '%s\n' "${results[@]}"
    rm -rf "$tree" "$out" "$work/cache"
}

for scenario in "${scenarios[@]}"; do
    case $scenario in
        large) compare large 300 10 1048576 1.2 ;;
        small) compare small 20000 200 2048 4 ;;
        floor) (use_floor && compare floor 20000 200 2048 1.3) ;;
        memory) memory 100000 200 2048 200 ;;
    esac
done
