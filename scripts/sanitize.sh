#!/usr/bin/env bash
# Builds Lumifolio and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into a
# folder of its own, then runs every test with ctest. Any report fails the test it comes from.
#
#   scripts/sanitize.sh [BUILD_DIR] [-- CTEST_ARGS...]     e.g. scripts/sanitize.sh -- -L unit
#
# BUILD_DIR is build-sanitize/ unless given; never build/, whose objects these would replace.
# BUILD_TYPE=RelWithDebInfo builds optimised; Debug is the default, so that Q_ASSERT runs too.
# On 2 cores the first build takes about 13 minutes, the tests about 2 (browser ones included).
#
# What is not ours is let through, and only that:
# - scripts/sanitize/lsan.supp: leaks that Chromium inside QtWebEngine, and the libudev and
#   fontconfig it and Qt load, keep until the process ends.
# - new_delete_type_mismatch=0 for the tests labelled browser: Chromium's sized deletes inside
#   QtWebEngine do not match their news (seen in ~WebContentsAdapter). ASan cannot scope that
#   check to a library, so it stays on for every other test, which covers the same code of ours.
# The browser tests run as they do in ./test.sh (no sandbox, --disable-gpu); they need nothing
# more under ASan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)

build_dir=$root/build-sanitize
ctest_args=()
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
    --) shift; ctest_args=("$@"); break ;;
    -*) echo "sanitize.sh: unknown option $1" >&2; exit 2 ;;
    *) build_dir=$1 ;;
  esac
  shift
done
build_dir=$(realpath -m "$build_dir") # a relative one is taken from where the script is run
cd "$root"
if [ "$build_dir" = "$root/build" ]; then
  echo "sanitize.sh: build/ is the normal build; give another folder" >&2
  exit 2
fi

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build_dir"

rm -f "$build_dir/bin/BLACKLIST" # left by earlier versions of this script

supp=$root/scripts/sanitize
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"

status=0
ctest --test-dir "$build_dir" --output-on-failure -LE browser "${ctest_args[@]}" || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0" \
  ctest --test-dir "$build_dir" --output-on-failure -L browser "${ctest_args[@]}" || status=1
exit $status
