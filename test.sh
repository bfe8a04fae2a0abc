#!/usr/bin/env bash
# Runs every Tervano test: installs what is missing, builds, starts the private MariaDB
# server under var/ (left running for the next call) and runs ctest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"

scripts/install-deps.sh
scripts/build.sh
scripts/db-server.sh start
# shellcheck disable=SC1091
source var/mariadb/env.sh
# Databases left behind by a test process that crashed.
build/tools/setup/tervano-setup drop-test-databases >/dev/null

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
