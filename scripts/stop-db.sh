#!/usr/bin/env bash
# Stops the private MariaDB server that ./run.sh and ./test.sh leave running.
exec "$(dirname "${BASH_SOURCE[0]}")/db-server.sh" stop
