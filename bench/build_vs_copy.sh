#!/usr/bin/env bash
# Compares the time of an album build with the time of a plain `cp -r` of the same photo tree,
# on the same machine in the same run, and reports the ratio build/cp against a target.
# The "memory" scenario measures the peak resident memory of one build instead.
#
# Usage: bench/build_vs_copy.sh [-b BINARY] [-r ROUNDS] [-w FOLDER] [SCENARIO...]
#   SCENARIO   large | small | memory | all     (default: large small)
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -r ROUNDS  timed runs of each command       (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cli=${LUMIFOLIO_CLI:-$script_dir/../build/bin/lumifolio-cli}
rounds=${ROUNDS:-5}
work_parent=${WORK_PARENT:-}

usage() {
    sed -n '6,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
}

while getopts 'b:r:w:h' option; do
    case $option in
        b) cli=$OPTARG ;;
        r) rounds=$OPTARG ;;
        w) work_parent=$OPTARG ;;
        h) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

scenarios=("$@")
if [ ${#scenarios[@]} -eq 0 ]; then
    scenarios=(large small)
elif [[ " ${scenarios[*]} " == *" all "* ]]; then
    scenarios=(large small memory)
fi
for scenario in "${scenarios[@]}"; do
    case $scenario in
        large | small | memory) ;;
        *) echo "Unknown scenario: $scenario (large, small, memory or all)" >&2; exit 2 ;;
    esac
done

if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
    echo "ROUNDS must be a whole number of 1 or more, not '$rounds'" >&2
    exit 2
fi
if [ ! -x "$cli" ]; then
    echo "No lumifolio-cli at $cli: build one or set LUMIFOLIO_CLI=/path/to/lumifolio-cli" >&2
    exit 1
fi
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")

if [ -n "$work_parent" ]; then
    work=$(mktemp -d "$work_parent/lumifolio-bench.XXXXXX")
else
    work=$(mktemp -d -t lumifolio-bench.XXXXXX)
fi
trap 'rm -rf "$work"' EXIT

# ---------------------------------------------------------------------------------------------
# Helpers

# Seconds since the epoch, to the microsecond.
now() {
    if [ -n "${EPOCHREALTIME:-}" ]; then
        echo "${EPOCHREALTIME/,/.}"
    else
        date +%s.%N
    fi
}

# elapsed START END -> seconds, to the millisecond
elapsed() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'
}

# median NUMBER... -> the middle value (the mean of the two middle ones for an even count)
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) printf "%.3f", v[(NR + 1) / 2]; else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# verdict VALUE TARGET -> PASS when VALUE <= TARGET, otherwise OVER
verdict() {
    awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "PASS" : "OVER" }'
}

# The content every photo gets: a small real JPEG when ImageMagick's convert can make one,
# otherwise a JPEG start marker; padded with random bytes to the wanted size.
# make_seed FILE BYTES
make_seed() {
    local file=$1 bytes=$2
    if ! { command -v convert >/dev/null && convert -size 64x48 gradient:orange-navy "$file" 2>/dev/null \
           && [ "$(od -An -tx1 -N2 "$file" | tr -d ' ')" = ffd8 ]; }; then
        printf '\377\330\377\340' >"$file"
    fi
    local have
    have=$(stat -c %s "$file")
    if [ "$have" -lt "$bytes" ]; then
        head -c $((bytes - have)) /dev/urandom >>"$file"
    fi
}

# make_tree TREE PHOTOS FOLDERS BYTES: TREE/Folder_001 ... each holding its share of
# Photo_000001.jpg ... (names unique across the tree), all copies of one seed file.
make_tree() {
    local tree=$1 photos=$2 folders=$3 bytes=$4
    local per_folder=$((photos / folders)) number=0 f i folder name
    local seed=$work/seed.jpg
    echo "Making $tree: $photos photos of $bytes bytes in $folders folders ..."
    make_seed "$seed" "$bytes"
    mkdir -p "$tree"
    for ((f = 1; f <= folders; f++)); do
        printf -v folder '%s/Folder_%03d' "$tree" "$f"
        mkdir "$folder"
        local names=()
        for ((i = 0; i < per_folder; i++)); do
            number=$((number + 1))
            printf -v name '%s/Photo_%06d.jpg' "$folder" "$number"
            names+=("$name")
        done
        # tee writes the seed to many files in one process, far faster than one cp per photo;
        # 250 at a time stays well inside the usual limit of open files.
        for ((i = 0; i < per_folder; i += 250)); do
            tee "${names[@]:i:250}" <"$seed" >/dev/null
        done
    done
    rm -f "$seed"
}

# build_album TREE OUT: one quiet build of TREE into the existing, empty folder OUT
# (its closing "The album has been created" line is dropped; errors still show)
build_album() {
    "$cli" build --title T --photos "$1" --save-as "$2/album.htm" --yes --quiet >/dev/null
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

    echo "Warm-up (untimed): one cp -r and one build ..."
    cp -r "$tree" "$runs/copy-warm-up"
    mkdir "$runs/album-warm-up"
    build_album "$tree" "$runs/album-warm-up"
    rm -rf "$runs/copy-warm-up" "$runs/album-warm-up"

    local copy_times=() build_times=() i start end t_copy t_build
    for ((i = 1; i <= rounds; i++)); do
        start=$(now)
        cp -r "$tree" "$runs/copy-$i"
        end=$(now)
        t_copy=$(elapsed "$start" "$end")

        mkdir "$runs/album-$i"
        start=$(now)
        build_album "$tree" "$runs/album-$i"
        end=$(now)
        t_build=$(elapsed "$start" "$end")

        copy_times+=("$t_copy")
        build_times+=("$t_build")
        printf 'round %d: cp %8.3f s   build %8.3f s\n' "$i" "$t_copy" "$t_build"
        rm -rf "$runs/copy-$i" "$runs/album-$i" # untimed, so every round starts the same
    done

    local copy_median build_median ratio
    copy_median=$(median "${copy_times[@]}")
    build_median=$(median "${build_times[@]}")
    ratio=$(awk -v b="$build_median" -v c="$copy_median" 'BEGIN { printf "%.2f", b / c }')
    printf 'median:  cp %8.3f s   build %8.3f s\n' "$copy_median" "$build_median"
    printf 'RESULT %s: build/cp = %s (target %s) %s\n' "$name" "$ratio" "$target" "$(verdict "$ratio" "$target")"
    rm -rf "$tree" "$runs"
}

# memory PHOTOS FOLDERS BYTES TARGET_MB
memory() {
    local photos=$1 folders=$2 bytes=$3 target=$4
    local tree=$work/tree-memory out=$work/album-memory report=$work/time-memory.txt
    echo
    echo "=== memory: $photos photos of $bytes bytes in $folders folders, one build ==="
    if [ ! -x /usr/bin/time ]; then
        echo "/usr/bin/time is missing: install it with 'apt-get install time' (Debian package 'time')." >&2
        return 1
    fi
    make_tree "$tree" "$photos" "$folders" "$bytes"
    mkdir "$out"
    echo "Building under /usr/bin/time -v ..."
    local start end
    start=$(now)
    /usr/bin/time -v -o "$report" "$cli" build --title T --photos "$tree" --save-as "$out/album.htm" --yes --quiet >/dev/null
    end=$(now)
    local peak_kb peak_mb
    peak_kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$report")
    peak_mb=$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')
    printf 'build time %.3f s\n' "$(elapsed "$start" "$end")"
    printf 'RESULT memory: peak RSS = %s MB (target %s MB) %s\n' "$peak_mb" "$target" "$(verdict "$peak_mb" "$target")"
    rm -rf "$tree" "$out" "$report"
}

echo "lumifolio-cli: $cli"
echo "work folder:   $work"
for scenario in "${scenarios[@]}"; do
    case $scenario in
        large) compare large 300 10 1048576 1.5 ;;
        small) compare small 20000 200 2048 4 ;;
        memory) memory 100000 200 2048 200 ;;
    esac
done
