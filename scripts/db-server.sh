#!/usr/bin/env bash
# The private MariaDB server of this checkout: its own datadir, socket and loopback port
# under var/mariadb. Usage: scripts/db-server.sh start|stop|status
# After start, var/mariadb/env.sh exports the TERVANO_DB_* variables for tools and tests.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIR="$ROOT/var/mariadb"
DATA="$DIR/data"
SOCK="$DIR/mysqld.sock"
CNF="$DIR/my.cnf"
ENVFILE="$DIR/env.sh"

find_bin() { for b in "$@"; do command -v "$b" >/dev/null 2>&1 && { command -v "$b"; return; }; [ -x "/usr/sbin/$b" ] && { echo "/usr/sbin/$b"; return; }; done; echo ""; }
MARIADBD="$(find_bin mariadbd mysqld)"
CLIENT="$(find_bin mariadb mysql)"
ADMIN="$(find_bin mariadb-admin mysqladmin)"
INSTALLDB="$(find_bin mariadb-install-db mysql_install_db)"

DBA="root"
[ "$(id -u)" -ne 0 ] && DBA="$(id -un)"

is_running() { [ -S "$SOCK" ] && "$ADMIN" --no-defaults --socket="$SOCK" -u"$DBA" ping >/dev/null 2>&1; }

free_port() {
  for p in $(seq 33306 33399); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  echo "nenhuma porta livre entre 33306 e 33399" >&2; exit 1
}

init() {
  mkdir -p "$DIR"
  chmod 700 "$DIR"
  local port
  port="$(free_port)"
  local user_opt=""
  [ "$(id -u)" -eq 0 ] && user_opt="user = root"
  cat > "$CNF" <<CNF
[mysqld]
datadir = $DATA
socket = $SOCK
port = $port
bind-address = 127.0.0.1
pid-file = $DIR/mysqld.pid
log-error = $DIR/mysqld.err
$user_opt
character-set-server = utf8mb4
collation-server = utf8mb4_unicode_ci
skip-name-resolve
innodb_buffer_pool_size = 1G
innodb_log_file_size = 256M
# A development and test server: durability per second is enough, speed matters more.
innodb_flush_log_at_trx_commit = 2
sync_binlog = 0
max_connections = 200
CNF
  "$INSTALLDB" --no-defaults --datadir="$DATA" --auth-root-authentication-method=socket \
    --skip-test-db ${user_opt:+--user=root} >"$DIR/install.log" 2>&1
  # The application's account: a random password kept owner-only in var/.
  local password
  password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)"
  umask 077
  cat > "$ENVFILE" <<ENV
export TERVANO_DB_SOCKET="$SOCK"
export TERVANO_DB_HOST="127.0.0.1"
export TERVANO_DB_PORT="$port"
export TERVANO_DB_USER="tervano"
export TERVANO_DB_PASSWORD="$password"
ENV
  echo "$password" > "$DIR/.password"
}

start() {
  if is_running; then return 0; fi
  [ -d "$DATA/mysql" ] || init
  mkdir -p "$DIR"
  # Detached, so the server outlives this script and the next call finds it running.
  # Nor may it keep a descriptor of whoever started it (a build lock, a test's pipe): it
  # would hold that for as long as it runs.
  (
    for fd in /proc/self/fd/*; do
      n="${fd##*/}"
      if [ "$n" -gt 2 ] && [ "$n" -ne 255 ]; then eval "exec $n>&-" 2>/dev/null || true; fi
    done
    exec setsid "$MARIADBD" --defaults-file="$CNF" </dev/null >>"$DIR/mysqld.out" 2>&1
  ) &
  for _ in $(seq 1 120); do
    if is_running; then break; fi
    sleep 0.5
  done
  if ! is_running; then
    echo "O servidor MariaDB não iniciou; veja $DIR/mysqld.err" >&2
    tail -20 "$DIR/mysqld.err" >&2 || true
    exit 1
  fi
  local password
  password="$(cat "$DIR/.password")"
  "$CLIENT" --no-defaults --socket="$SOCK" -u"$DBA" <<SQL
CREATE USER IF NOT EXISTS 'tervano'@'localhost' IDENTIFIED BY '$password';
CREATE USER IF NOT EXISTS 'tervano'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON \`tervano\\_%\`.* TO 'tervano'@'localhost';
GRANT ALL PRIVILEGES ON \`tervano\\_%\`.* TO 'tervano'@'127.0.0.1';
-- The desks' least-privilege account is made with tervano-setup, and tested, from here.
GRANT CREATE USER ON *.* TO 'tervano'@'localhost';
GRANT CREATE USER ON *.* TO 'tervano'@'127.0.0.1';
-- The server checks the grant option against an unescaped pattern only.
GRANT ALL PRIVILEGES ON \`tervano%\`.* TO 'tervano'@'localhost' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON \`tervano%\`.* TO 'tervano'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
}

stop() {
  if is_running; then
    "$ADMIN" --no-defaults --socket="$SOCK" -u"$DBA" shutdown
    echo "Servidor MariaDB parado."
  else
    echo "O servidor MariaDB não está rodando."
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) if is_running; then echo "rodando (socket $SOCK)"; else echo "parado"; exit 1; fi ;;
  *) echo "uso: $0 start|stop|status" >&2; exit 2 ;;
esac
