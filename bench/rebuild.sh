#!/usr/bin/env bash
# Compares the time of building an album again with the time of the first build of the same
# photo tree into an empty folder, on the same machine in the same run, and reports the ratio
# rebuild/first build against a target.
#
# Usage: bench/rebuild.sh [-b BINARY] [-B BASELINE] [-r ROUNDS] [-w FOLDER] [SCENARIO...]
#   SCENARIO   large | small | huge | added | changed | full | all  (default: large small added changed)
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -B BASELINE  an earlier lumifolio-cli, for full (or BASELINE_CLI=...)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5; huge makes one first build)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,12 "$@"

if [ ${#scenarios[@]} -eq 0 ]; then
    scenarios=(large small added changed)
elif [[ " ${scenarios[*]} " == *" all "* ]]; then
    scenarios=(large small huge added changed full)
fi
for scenario in "${scenarios[@]}"; do
    case $scenario in
        large | small | huge | added | changed | full) ;;
        *) echo "Unknown scenario: $scenario (large, small, huge, added, changed, full or all)" >&2; exit 2 ;;
    esac
done

start_run

# The part of every build that is not its work: the program's start and end, alone.
start_and_end() {
    "$cli" --help >/dev/null
}
startup_times=()
for ((i = 1; i <= 5; i++)); do
    timed start_and_end
    startup_times+=("$took")
done
echo "start-up:      $(median "${startup_times[@]}") s (lumifolio-cli --help, median of 5)"

# ---------------------------------------------------------------------------------------------
# Scenarios

# report NAME WHAT FIRST_TIMES REBUILD_TIMES TARGET: medians and the verdict; the times are
# lists of seconds separated by spaces
report() {
    local name=$1 what=$2 target=$5 first_median rebuild_median r
    # shellcheck disable=SC2086 # the lists are meant to split
    first_median=$(median $3)
    # shellcheck disable=SC2086
    rebuild_median=$(median $4)
    r=$(ratio "$rebuild_median" "$first_median")
    printf 'median:  first build %8.3f s   %s %8.3f s\n' "$first_median" "$what" "$rebuild_median"
    printf 'RESULT %s: %s/first build = %s (target %s) %s\n' "$name" "$what" "$r" "$target" "$(verdict "$r" "$target")"
}

# warm_up TREE FOLDER: one untimed build into FOLDER, removed after, so that the page cache
# holds the tree
warm_up() {
    echo "Warm-up (untimed): one build ..."
    mkdir "$2"
    build_album "$1" "$2"
    rm -rf "$2"
}

# unchanged NAME PHOTOS FOLDERS BYTES TARGET FIRST_BUILDS REBUILDS: each first build goes into a
# new, empty folder and is followed by REBUILDS rebuilds of the unchanged tree into it
unchanged() {
    local name=$1 photos=$2 folders=$3 bytes=$4 target=$5 first_builds=$6 rebuilds=$7
    local tree=$work/tree-$name album=$work/album-$name
    echo
    echo "=== $name: rebuild with no change, $photos photos of $bytes bytes in $folders folders," \
         "$first_builds first builds, $((first_builds * rebuilds)) rebuilds ==="
    make_tree "$tree" "$photos" "$folders" "$bytes"
    if [ "$first_builds" -gt 1 ]; then
        warm_up "$tree" "$album"
    fi

    local first_times=() rebuild_times=() i j took
    for ((i = 1; i <= first_builds; i++)); do
        mkdir "$album"
        sync # untimed: the last build's writing-back does not slow this one
        timed build_album "$tree" "$album"
        first_times+=("$took")
        printf 'round %d: first build %8.3f s\n' "$i" "$took"
        for ((j = 1; j <= rebuilds; j++)); do
            sync # untimed: the last build's writing-back does not slow this one
            timed build_album "$tree" "$album"
            rebuild_times+=("$took")
            printf '         rebuild     %8.3f s\n' "$took"
        done
        rm -rf "$album" # untimed, so every round starts the same
    done
    report "$name" rebuild "${first_times[*]}" "${rebuild_times[*]}" "$target"
    rm -rf "$tree"
}

# huge PHOTOS FOLDERS BYTES TARGET: the unchanged rebuild of a tree too big to copy many times;
# skipped when the work folder lacks room for the tree and its album
huge() {
    local photos=$1 folders=$2 bytes=$3 target=$4
    local needed_kb=$((2 * photos * bytes / 1024 + 1024 * 1024)) free_kb
    free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
    if [ "$free_kb" -lt "$needed_kb" ]; then
        echo
        echo "=== huge: skipped, $((needed_kb / 1024 / 1024)) GB needed for the tree and its album," \
             "$((free_kb / 1024 / 1024)) GB free in $work ==="
        return 0
    fi
    unchanged huge "$photos" "$folders" "$bytes" "$target" 1 "$rounds"
}

# added PHOTOS FOLDERS BYTES ADDED TARGET: the rebuild of an album after ADDED photos joined its
# tree, one to a folder at the end of it, against a first build of the grown tree
added() {
    local photos=$1 folders=$2 bytes=$3 added=$4 target=$5
    local tree=$work/tree-added album=$work/album-added fresh=$work/fresh-added
    echo
    echo "=== added: rebuild after adding $added photos to $photos photos of $bytes bytes in $folders folders," \
         "$rounds rounds ==="
    make_tree "$tree" "$photos" "$folders" "$bytes"
    local new_photos=() k
    for ((k = 1; k <= added; k++)); do
        new_photos+=("$(printf '%s/Folder_%03d/Photo_9%05d.jpg' "$tree" $(((k - 1) % folders + 1)) "$k")")
    done

    warm_up "$tree" "$fresh"

    local first_times=() rebuild_times=() i t_first t_rebuild took
    for ((i = 1; i <= rounds; i++)); do
        mkdir "$album" "$fresh"
        build_album "$tree" "$album" # untimed: the album before the photos came
        tee "${new_photos[@]}" <"$tree/Folder_001/Photo_000001.jpg" >/dev/null
        sync # untimed: the last build's writing-back does not slow this one
        timed build_album "$tree" "$fresh"
        t_first=$took
        sync # untimed: the last build's writing-back does not slow this one
        timed build_album "$tree" "$album"
        t_rebuild=$took
        first_times+=("$t_first")
        rebuild_times+=("$t_rebuild")
        printf 'round %d: first build %8.3f s   rebuild %8.3f s\n' "$i" "$t_first" "$t_rebuild"
        rm -rf "$album" "$fresh" "${new_photos[@]}"
    done
    report added rebuild "${first_times[*]}" "${rebuild_times[*]}" "$target"
    rm -rf "$tree"
}

# changed PHOTOS FOLDERS BYTES TARGET: the rebuild of an album whose every page changes (another
# background colour, which every page carries), against a first build with that colour: each
# page is written under a new name and renamed over the old one, which a fault must not cut
changed() {
    local photos=$1 folders=$2 bytes=$3 target=$4
    local tree=$work/tree-changed album=$work/album-changed fresh=$work/fresh-changed
    local colour=(--colour BackColour=#102030)
    echo
    echo "=== changed: rebuild with every page changed, $photos photos of $bytes bytes in $folders folders," \
         "$rounds rounds ==="
    make_tree "$tree" "$photos" "$folders" "$bytes"
    warm_up "$tree" "$fresh"
    local first_times=() rebuild_times=() i t_first took
    for ((i = 1; i <= rounds; i++)); do
        mkdir "$album" "$fresh"
        build_album "$tree" "$album" # untimed: the album before the change
        sync # untimed: the last build's writing-back does not slow this one
        timed build_album "$tree" "$fresh" "${colour[@]}"
        t_first=$took
        sync # untimed: the last build's writing-back does not slow this one
        timed build_album "$tree" "$album" "${colour[@]}"
        first_times+=("$t_first")
        rebuild_times+=("$took")
        printf 'round %d: first build %8.3f s   rebuild %8.3f s\n' "$i" "$t_first" "$took"
        rm -rf "$album" "$fresh"
    done
    report changed rebuild "${first_times[*]}" "${rebuild_times[*]}" "$target"
    rm -rf "$tree"
}

# full PHOTOS FOLDERS BYTES TARGET: first builds into empty folders by this binary and by the
# baseline, taking turns; the ratio this/baseline shows what keeping captions and skipping
# unchanged files cost a build that has nothing to keep or skip
full() {
    local photos=$1 folders=$2 bytes=$3 target=$4
    local tree=$work/tree-full album=$work/album-full
    echo
    if [ -z "$baseline" ]; then
        echo "=== full: skipped, no baseline binary (-B BASELINE or BASELINE_CLI=...) ==="
        return 0
    fi
    echo "=== full: first builds of $photos photos of $bytes bytes in $folders folders against $baseline," \
         "$rounds rounds ==="
    make_tree "$tree" "$photos" "$folders" "$bytes"
    warm_up "$tree" "$album"
    local this_times=() baseline_times=() i took
    for ((i = 1; i <= rounds; i++)); do
        mkdir "$album"
        sync # untimed: the last build's writing-back does not slow this one
        timed build_album "$tree" "$album"
        this_times+=("$took")
        rm -rf "$album" && mkdir "$album"
        sync # untimed: the last build's writing-back does not slow this one
        cli=$baseline timed build_album "$tree" "$album"
        baseline_times+=("$took")
        rm -rf "$album"
        printf 'round %d: this %8.3f s   baseline %8.3f s\n' "$i" "${this_times[-1]}" "$took"
    done
    local this_median baseline_median r
    this_median=$(median "${this_times[@]}")
    baseline_median=$(median "${baseline_times[@]}")
    r=$(ratio "$this_median" "$baseline_median")
    printf 'median:  this %8.3f s   baseline %8.3f s\n' "$this_median" "$baseline_median"
    printf 'RESULT full: this/baseline = %s (target %s) %s\n' "$r" "$target" "$(verdict "$r" "$target")"
    rm -rf "$tree"
}

for scenario in "${scenarios[@]}"; do
    case $scenario in
        large) unchanged large 300 10 1048576 0.25 "$rounds" 1 ;;
        small) unchanged small 20000 200 2048 0.5 "$rounds" 1 ;;
        huge) huge 2000 20 5242880 0.1 ;;
        added) added 300 10 1048576 10 0.3 ;;
        changed) changed 20000 200 2048 1.2 ;;
        full) full 20000 200 2048 1.05 ;;
    esac
done
