#!/usr/bin/env bash
# Rewrites the expected files under tests/<folder>/golden/ from what the program writes now: the
# tests that compare with them (lumifolio_golden_files in their CMakeLists.txt) run once in
# writing mode. Read the change with `git diff tests/*/golden` before committing it: every line
# there is a change of the pages users get.
#
#   scripts/update_golden.sh [BUILD_DIR]      BUILD_DIR is build/ unless given
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$root"
build_dir=$(realpath -m "${1:-build}")

tests=$(sed -nE 's/^lumifolio_golden_files\(([a-z_]+)\)$/\1/p' tests/*/CMakeLists.txt)
[ -n "$tests" ] || { echo "update_golden.sh: no test compares with golden files" >&2; exit 2; }
[ -f "$build_dir/CMakeCache.txt" ] || cmake -S . -B "$build_dir" -G Ninja >/dev/null
# shellcheck disable=SC2086 # one target per word
cmake --build "$build_dir" --target $tests
LUMIFOLIO_UPDATE_GOLDEN=1 ctest --test-dir "$build_dir" --output-on-failure -R "^($(paste -sd'|' <<<"$tests"))\$"
git status --short -- 'tests/*/golden'
