#!/usr/bin/env bash
# Counts the images Chromium fetches before the load event of a thumbnail page of 2,000 photos,
# at 1366x768, with thumbnails and without them, and reports each count against a target.
#
# Usage: bench/lazy_images.sh [-b BINARY] [-w FOLDER]
#   -b BINARY  the lumifolio-cli to measure     (or LUMIFOLIO_CLI=...; default ../build/bin/lumifolio-cli)
#   -w FOLDER  where the work folder is made    (or WORK_PARENT=...; default: mktemp's choice)
# Needs Chromium and puppeteer-core: tests/viewers/run.sh installs both. See bench/README.md.

set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
parse_options 6,9 "$@"
start_run

if [ ! -d "$script_dir/../tests/viewers/node_modules/puppeteer-core" ] || [ ! -x /usr/bin/chromium ]; then
    echo "puppeteer-core or Chromium is missing: run tests/viewers/run.sh once" >&2
    exit 1
fi

photos=2000
target=60
tree=$work/photos
make_tree "$tree" $photos 1 2048

for option in --no-thumbnails --thumbnails; do
    out=$work/album$option
    mkdir -p "$out"
    build_album "$tree" "$out" "$option"
    images=$(node "$script_dir/lazy_images.mjs" "$out/Sections/Folder_001TN.htm")
    printf 'RESULT images before load, %s: %d of %d (target at most %d) %s\n' "${option#--}" "$images" "$photos" \
        "$target" "$(verdict "$images" "$target")"
done
