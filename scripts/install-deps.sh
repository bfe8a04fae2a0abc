#!/usr/bin/env bash
# Installs the Debian packages Tervano needs to build, test and run; quick when all are there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql libgl-dev
  libzint-dev libzip-dev libpugixml-dev libsane-dev libsodium-dev libsimpleini-dev
  libgtest-dev libgmock-dev
  mariadb-server mariadb-client
  poppler-utils zbar-tools
  clang-format
  lintian
  sane-utils libsane1
  fonts-liberation2
  libreoffice-writer-nogui libreoffice-calc-nogui
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Instalando pacotes: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# A package's own service must not start: Tervano runs its private server under var/.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
