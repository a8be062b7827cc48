#!/usr/bin/env bash
# Plays the pages of a video and of a Live Photo in Debian's Chromium and Firefox: the pages
# composed by the program (compose_video_album), a 2 s H.264/AAC clip and its poster made by
# ffmpeg. Run tests/viewers/run.sh once first: it installs what is missing.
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
cmake --build "$build" --target compose_video_album >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/compose_video_album" "$work/album"
quiet=(-nostdin -loglevel error -y)
ffmpeg "${quiet[@]}" -f lavfi -i testsrc2=d=2:s=320x240 -f lavfi -i sine=d=2 -c:v libx264 -pix_fmt yuv420p \
  -c:a aac -movflags +faststart "$work/album/Videos/Clip.mp4"
cp "$work/album/Videos/Clip.mp4" "$work/album/Videos/Live.mp4"
ffmpeg "${quiet[@]}" -f lavfi -i testsrc2=s=320x240 -frames:v 1 "$work/album/Photos/Clip.jpg"
cp "$work/album/Photos/Clip.jpg" "$work/album/Photos/Live.jpg"
node "$here/check_video_pages.mjs" --album "$work/album" "$@"
