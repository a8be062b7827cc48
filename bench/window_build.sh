#!/usr/bin/env bash
# Times Create Album as the window runs it (its build on a worker thread, the progress carried
# over to the window) against the engine called directly on one thread, on the same photo tree
# in the same run, offscreen, and reports the ratio window/direct.
#
# Usage: bench/window_build.sh [-b BINARY] [-r ROUNDS] [-w FOLDER] [SCENARIO...]
#   SCENARIO   large | small                         (default: both)
#   -b BINARY  the lumifolio-bench-window to run     (or WINDOW_BENCH=...; default ../build/bin/lumifolio-bench-window)
#   -r ROUNDS  timed runs of each way                (or ROUNDS=...; default 5)
#   -w FOLDER  where the work folder is made         (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cli=${WINDOW_BENCH:-$script_dir/../build/bin/lumifolio-bench-window}
parse_options 6,11 "$@"
[ ${#scenarios[@]} -eq 0 ] && scenarios=(large small)
start_run

# compare NAME PHOTOS FOLDERS BYTES
compare() {
    local name=$1 photos=$2 folders=$3 bytes=$4
    echo
    echo "=== $name: $photos photos of $bytes bytes in $folders folders, $rounds rounds ==="
    make_tree "$work/tree-$name" "$photos" "$folders" "$bytes"
    mkdir -p "$work/runs-$name"
    QT_QPA_PLATFORM=offscreen "$cli" "$work/tree-$name" "$work/runs-$name" "$rounds" | sed "s/^RESULT /RESULT $name: /"
    rm -rf "$work/tree-$name" "$work/runs-$name"
}

for scenario in "${scenarios[@]}"; do
    case $scenario in
        large) compare large 300 10 1048576 ;;
        small) compare small 20000 200 2048 ;;
        *) echo "Unknown scenario: $scenario (large or small)" >&2; exit 2 ;;
    esac
done
