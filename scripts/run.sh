#!/usr/bin/env bash
# Starts the program: the window when it is built and a display is available, else the CLI help.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -x build/bin/trelix ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/trelix "$@"
  fi
  echo "Sem tela disponível: iniciando a janela em um Xvfb." >&2
  exec xvfb-run -a build/bin/trelix "$@"
fi
exec build/bin/trelix-cli --help
