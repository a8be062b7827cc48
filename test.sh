#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
BUILD_TESTING=ON scripts/prepare.sh
# The tests that build albums on an exFAT disk image mount it with these (as root; skipped otherwise).
scripts/install_packages.sh exfatprogs exfat-fuse
# One test more at once than there are cores: the browser tests wait on Chromium much of the
# time (on 2 cores: 22-25 s for the suite, against 30-32 s with one test per core).
# No test found is a failure, not a pass.
ctest --test-dir build --output-on-failure --no-tests=error -j"$(($(nproc) + 1))" "$@"
