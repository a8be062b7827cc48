#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prepare.sh
# As many tests at once as there are cores: the browser tests wait on Chromium much of the time.
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
