#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the program and its tests. Needs a configured
# and built build/ (./run.sh or ./test.sh): the tests include the files moc writes there.
# Not in CI: several minutes on 2 cores. Arguments narrow it to files matching them.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy is missing: apt-get install clang-tidy" >&2; exit 2; }
[ -f build/compile_commands.json ] || cmake -S . -B build >/dev/null
[ $# -gt 0 ] || set -- "$PWD/src/" "$PWD/tests/"
output=$(run-clang-tidy -quiet -p build -j"$(nproc)" "$@" 2>/dev/null || true)
if grep -E -A3 'warning:|error:' <<<"$output"; then
  exit 1
fi
echo "clang-tidy found nothing."
