#!/usr/bin/env bash
# Fails when a tracked source file is not as clang-format (.clang-format) would write it, or
# has a line over 120 columns (which clang-format leaves alone in long strings and links).
# CI runs it; to mend, run: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp')
clang-format --dry-run -Werror "${files[@]}"
if long=$(grep -nE '^.{121,}' "${files[@]}"); then
  echo "Lines over 120 columns:" >&2
  echo "$long" >&2
  exit 1
fi
echo "Formatting checked: ${#files[@]} files."
