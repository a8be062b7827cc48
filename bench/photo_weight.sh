#!/usr/bin/env bash
# Compares what a browser fetches to show one photo page, and ten pages of the slide show, of
# camera photos (4000x3000 with fine detail) with web-sized copies (--photo-size 2048) and with
# the photos as they are, and reports the ratios against a target.
#
# Usage: bench/photo_weight.sh [-b BINARY] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,8 "$@"
start_run

photos=12
steps=10
size=2048
target=0.20
camera_quality=92
tree=$work/photos
make_camera_tree "$tree" $photos Trip

# slide_pages ALBUM: the first STEPS slide-show pages, from the first photo's on, as the show's
# refresh leads from one to the next
slide_pages() {
    local pages=$1/Pages page=IMG_0001\$H.htm i
    for ((i = 0; i < steps; i++)); do
        echo "$pages/$page"
        page=$(grep -o 'content="5; URL=[^"]*"' "$pages/$page" | sed -e 's/.*URL=//' -e 's/"$//')
    done
}

for option in --no-photo-size "--photo-size $size"; do
    out=$work/album${option// /}
    mkdir -p "$out"
    # shellcheck disable=SC2086 # the option and its value are two words
    build_album "$tree" "$out" $option
done
original=$work/album--no-photo-size sized=$work/album--photo-size$size
page_original=$(fetched_bytes "$original/Pages/IMG_0001.htm")
page_sized=$(fetched_bytes "$sized/Pages/IMG_0001.htm")
mapfile -t shows_original < <(slide_pages "$original")
mapfile -t shows_sized < <(slide_pages "$sized")
show_original=$(fetched_bytes "${shows_original[@]}")
show_sized=$(fetched_bytes "${shows_sized[@]}")
printf 'one photo page:           %9d bytes with web-sized photos, %9d bytes with the originals\n' \
    "$page_sized" "$page_original"
printf '%d slide-show pages:      %9d bytes with web-sized photos, %9d bytes with the originals\n' \
    "$steps" "$show_sized" "$show_original"
for what in page show; do
    sized_bytes=${what}_sized original_bytes=${what}_original
    r=$(awk -v a="${!sized_bytes}" -v b="${!original_bytes}" 'BEGIN { printf "%.3f", a / b }')
    printf 'RESULT photo %s weight: web-sized/original = %s (target %s) %s\n' "$what" "$r" "$target" \
        "$(verdict "$r" "$target")"
done
