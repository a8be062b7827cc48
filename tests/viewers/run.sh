#!/usr/bin/env bash
# Builds an album of awkward names, of photos as large as a camera's and with long captions, and
# checks it page by page in Debian's Chromium and Firefox, from disk: links, slide show, the
# photos fitted to four windows, keys and swipes; with the viewers' options on (web-sized photos,
# originals, thumbnails, order by date). Then the visitors' check of two more albums of the tree
# with a 60-character title, served over HTTP: one with web-sized photos, one with the
# originals shown. Installs what is missing first.
#
# usage: tests/viewers/run.sh [BUILD_DIR]      (default: build/ of this checkout)
# Extra arguments for check_album.mjs may follow "--", e.g. -- --browsers firefox
# VISITORS_FIGURES=DIR keeps the visitors' figures and half-loaded screenshots in DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$root/build"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  build="$(realpath -m "$1")"
  shift
fi
[ "${1:-}" = "--" ] && shift

# Commands, not package names: node and npm may come from another Debian source than Debian's own.
missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
[ -x /usr/bin/firefox-esr ] || missing+=(firefox-esr)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
[ -x /usr/bin/convert ] || missing+=(imagemagick)
# A new build folder needs what scripts/prepare.sh installs for a build (its PACKAGES line).
if [ ! -f "$build/CMakeCache.txt" ]; then
  eval "$(grep '^PACKAGES=' "$root/scripts/prepare.sh")"
  missing+=("${PACKAGES[@]}")
fi
[ ${#missing[@]} -eq 0 ] || "$root/scripts/install_packages.sh" "${missing[@]}"

# puppeteer-core drives the browsers above and never downloads one of its own.
export PUPPETEER_SKIP_DOWNLOAD=1
# A copy of the lock file inside node_modules says which lock it was installed from.
if ! cmp -s "$here/package-lock.json" "$here/node_modules/.installed-lock.json" 2>/dev/null; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$here/node_modules/.installed-lock.json"
fi

# A configured build folder keeps its own source folder; a new one builds this checkout.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build" --target lumifolio-cli >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/album" "$work/config"
node "$here/make_tree.mjs" "$work/photos" "$work/Blätter.gif" "$work/cover.jpg"
# A private settings folder: the user's saved default design stays out of the album.
XDG_CONFIG_HOME="$work/config" "$build/bin/lumifolio-cli" build --title "Awkward Names" \
  --photos "$work/photos" --save-as "$work/album/album.htm" --background "$work/Blätter.gif" \
  --cover "$work/cover.jpg" --captions-from-photos --thumbnails --photo-size 2048 --originals --order date \
  --yes --quiet

status=0
node "$here/check_album.mjs" --album "$work/album/album.htm" --photos "$work/photos" \
  --slideshow Odd --steps 5 "$@" || status=1

# A title as long as a visitor's window is narrow, and a long caption (the tree's own).
title="Our Wedding Weekend With Family And Friends At Lake Maggiore"
for shown in web originals; do
  case "$shown" in
    web) size=(--photo-size 2048) ;;
    originals) size=(--no-photo-size --originals) ;;
  esac
  XDG_CONFIG_HOME="$work/config" "$build/bin/lumifolio-cli" build --title "$title" \
    --photos "$work/photos" --save-as "$work/$shown/album.htm" --cover "$work/cover.jpg" \
    --captions-from-photos --thumbnails "${size[@]}" --yes --quiet
  keep=()
  if [ -n "${VISITORS_FIGURES:-}" ]; then
    keep=(--figures "$VISITORS_FIGURES/$shown.json" --screenshots "$VISITORS_FIGURES/$shown")
    mkdir -p "$VISITORS_FIGURES"
  fi
  node "$here/check_visitors.mjs" --album "$work/$shown/album.htm" "${keep[@]}" || status=1
done
exit "$status"
