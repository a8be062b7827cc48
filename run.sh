#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Lumifolio.
set -euo pipefail
cd "$(dirname "$0")"
# The programs and the files they read; the tests are built by ./test.sh.
scripts/prepare.sh programs
exec build/bin/lumifolio "$@"
