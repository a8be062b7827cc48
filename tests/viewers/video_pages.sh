#!/usr/bin/env bash
# Plays the pages of a video and of a Live Photo in Debian's Chromium and Firefox, in an album
# that lumifolio-cli builds of a phone's folder made here: a 2 s HEVC clip as an iPhone films
# it (converted for the browsers), and a Live Photo (a HEIC and its 2 s clip). Run
# tests/viewers/run.sh once first: it installs what is missing.
#
# usage: tests/viewers/video_pages.sh [BUILD_DIR]      (default: build/ of this checkout)
# Extra arguments for check_video_pages.mjs may follow "--", e.g. -- --browsers firefox
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/../../build"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build="$1"
  shift
fi
build="$(realpath -m "$build")"
[ "${1:-}" = "--" ] && shift
[ -d "$here/node_modules/puppeteer-core" ] || (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
cmake --build "$build" --target lumifolio-cli >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/phone/Trip" "$work/album" "$work/config"
quiet=(-nostdin -loglevel error -y)
hevc=(-c:v libx265 -x265-params log-level=error -tag:v hvc1 -pix_fmt yuv420p -c:a aac)
ffmpeg "${quiet[@]}" -f lavfi -i testsrc2=d=2:s=320x240 -f lavfi -i sine=d=2 "${hevc[@]}" "$work/phone/Trip/Clip.MOV"
cp "$work/phone/Trip/Clip.MOV" "$work/phone/Trip/Live.MOV"
ffmpeg "${quiet[@]}" -f lavfi -i testsrc2=s=320x240 -frames:v 1 "$work/still.png"
heif-enc -q 60 "$work/still.png" -o "$work/phone/Trip/Live.HEIC" >/dev/null
XDG_CONFIG_HOME="$work/config" "$build/bin/lumifolio-cli" build --title "Phone" --photos "$work/phone" \
  --save-as "$work/album/album.htm" --thumbnails --yes --quiet
node "$here/check_video_pages.mjs" --album "$work/album" "$@"
