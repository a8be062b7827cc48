#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, then configures and builds into build/:
# everything, or the targets given (./run.sh asks only for the programs).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build pkg-config libxxhash-dev libexiv2-dev help2man qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-documentation-tools libqt6sql6-sqlite qt6-webengine-dev
  libheif-dev libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libturbojpeg0-dev qt6-image-formats-plugins
  libheif-examples ffmpeg libimage-exiftool-perl)

scripts/install_packages.sh "${PACKAGES[@]}"

cmake_args=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
# CI sets LUMIFOLIO_WARNINGS_AS_ERRORS=ON; left unset, build/ keeps the value it was configured with.
[ -z "${LUMIFOLIO_WARNINGS_AS_ERRORS:-}" ] || cmake_args+=(-DLUMIFOLIO_WARNINGS_AS_ERRORS="$LUMIFOLIO_WARNINGS_AS_ERRORS")
# ./test.sh sets BUILD_TESTING=ON: a build/ configured without the tests gets them back.
[ -z "${BUILD_TESTING:-}" ] || cmake_args+=(-DBUILD_TESTING="$BUILD_TESTING")
cmake -S . -B build -G Ninja "${cmake_args[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
