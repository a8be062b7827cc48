#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prepare.sh
ctest --test-dir build --output-on-failure "$@"
