#!/usr/bin/env bash
# Compares what a browser fetches to show a thumbnail page of 30 camera photos (4000x3000)
# with thumbnails and without them, and reports the ratio against a target.
#
# Usage: bench/page_weight.sh [-b BINARY] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,8 "$@"
start_run

photos=30
target=0.01
tree=$work/photos
make_camera_tree "$tree" $photos Trip

# page_bytes ALBUM: the bytes of the thumbnail page, its stylesheet and every picture it shows
page_bytes() { fetched_bytes "$1/Sections/TripTN.htm"; }

for option in --no-thumbnails --thumbnails; do
    out=$work/album$option
    mkdir -p "$out"
    build_album "$tree" "$out" "$option"
done
without=$(page_bytes "$work/album--no-thumbnails")
with=$(page_bytes "$work/album--thumbnails")
printf 'thumbnail page of %d photos: %d bytes without thumbnails, %d bytes with them\n' "$photos" "$without" "$with"
r=$(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.4f", a / b }')
printf 'RESULT page weight: with/without = %s (target %s) %s\n' "$r" "$target" "$(verdict "$r" "$target")"
