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
# Only what this script runs: the program, the set-up tool, the files copied beside them
# (schema, migrations, report templates, skins) and the default document templates with their
# generator. Tests and benchmarks wait for ./test.sh.
scripts/build.sh tervano tervano-setup tervano_resources tervano_modelos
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
  # A chosen password is never echoed; only the default one, which is no secret, is named.
  SENHA_DITA="a senha escolhida em TERVANO_ADMIN_PASSWORD"
  [ -n "${TERVANO_ADMIN_PASSWORD:-}" ] || SENHA_DITA="a senha ADMIN"
  # tervano-setup stores both as the login screen sends them (upper case, at most 10
  # characters) and refuses what that screen could not send.
  export TERVANO_ADMIN_PASSWORD="${TERVANO_ADMIN_PASSWORD:-ADMIN}"
  "$SETUP" create "$BASE"
  echo "Base tervano_$BASE criada. Entre com o usuário $TERVANO_ADMIN_LOGIN e $SENHA_DITA."
  if [ "$SAMPLE" -eq 1 ]; then
    "$SETUP" sample "$BASE" --alunos 300
  fi
fi
"$SETUP" settings "$BASE" "$TERVANO_HOME"

exec build/tervano
