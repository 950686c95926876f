#!/usr/bin/env bash
# Installs the Debian 12 packages Trelix needs to build, test and run. Only what is missing is
# installed, so a second run costs a fraction of a second.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config make
  # engine, CLI and tests
  libssl-dev nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  # server and services
  libcpp-httplib-dev libsqlite3-dev libcurl4-openssl-dev
  # the storage service on PostgreSQL (libpq) and the local database its tests start
  libpq-dev postgresql
  # window
  qt6-base-dev qt6-svg-dev fonts-dejavu-core xvfb xauth poppler-utils
  # Qt's own texts (context menus, standard buttons, file dialogs) in Brazilian Portuguese
  qt6-translations-l10n
  # the Debian package (make package): CPack computes dependencies with dpkg-shlibdeps, lintian
  # checks the result
  dpkg-dev file lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Instalando pacotes: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
