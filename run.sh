#!/usr/bin/env bash
# Runs Tervano on this machine: installs what is missing, builds, starts the private
# MariaDB server under var/, prepares the working database on first use and starts the program.
#   ./run.sh                  base "tervano_local" with a small set of sample data
#   ./run.sh --sem-exemplo    the first creation leaves the base without sample data
#   TERVANO_BASE=nome ./run.sh  another working base (tervano_nome)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"

SAMPLE=1
for arg in "$@"; do
  case "$arg" in
    --sem-exemplo) SAMPLE=0 ;;
    *) echo "opção desconhecida: $arg" >&2; exit 2 ;;
  esac
done
BASE="${TERVANO_BASE:-local}"

scripts/install-deps.sh
scripts/build.sh
scripts/db-server.sh start
# shellcheck disable=SC1091
source var/mariadb/env.sh

export TERVANO_HOME="$ROOT/var/app"
mkdir -p "$TERVANO_HOME"
SETUP=build/tools/setup/tervano-setup

"$SETUP" central
if "$SETUP" exists "$BASE"; then
  "$SETUP" migrate "$BASE"
else
  export TERVANO_ADMIN_LOGIN="${TERVANO_ADMIN_LOGIN:-ADMIN}"
  export TERVANO_ADMIN_PASSWORD="${TERVANO_ADMIN_PASSWORD:-ADMIN}"
  "$SETUP" create "$BASE"
  echo "Base tervano_$BASE criada. Entre com o usuário $TERVANO_ADMIN_LOGIN e a senha $TERVANO_ADMIN_PASSWORD."
  if [ "$SAMPLE" -eq 1 ]; then
    "$SETUP" sample "$BASE" --alunos 300
  fi
fi
"$SETUP" settings "$BASE" "$TERVANO_HOME"

exec build/tervano
