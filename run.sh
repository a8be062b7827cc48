#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Lumifolio.
set -euo pipefail
cd "$(dirname "$0")"
scripts/prepare.sh
exec build/bin/lumifolio "$@"
