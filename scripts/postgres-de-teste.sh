#!/usr/bin/env bash
# A throw-away PostgreSQL for the storage tests of trelix-server.
#
#   postgres-de-teste.sh inicia ESTADO   creates a cluster in a new temporary folder, starts it and
#                                        writes its libpq URI to ESTADO/uri
#   postgres-de-teste.sh para ESTADO     stops that cluster and deletes its folder
#
# The server listens only on a Unix socket inside its own temporary folder, so it never competes
# for a TCP port. PostgreSQL refuses to run as root: as root it runs as the user "nobody".
# Missing PostgreSQL binaries are an error: the tests that need them must not pass without them.
set -euo pipefail

acao=${1:-}
estado=${2:-}
if [ -z "$acao" ] || [ -z "$estado" ]; then
  echo "uso: $0 inicia|para PASTA_DE_ESTADO" >&2
  exit 2
fi

como() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

binarios() {
  local d
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then
      echo "$d"
      return 0
    fi
  done
  if command -v pg_config >/dev/null && [ -x "$(pg_config --bindir)/initdb" ]; then
    pg_config --bindir
    return 0
  fi
  return 1
}

para() {
  [ -f "$estado/pasta" ] || return 0
  local pasta bin
  pasta=$(cat "$estado/pasta")
  bin=$(cat "$estado/bin" 2>/dev/null || true)
  if [ -n "$bin" ] && [ -d "$pasta/dados" ]; then
    como "$bin/pg_ctl" -D "$pasta/dados" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  case "$pasta" in
    */trelix-pg-*) rm -rf "$pasta" ;;
  esac
  rm -f "$estado/pasta" "$estado/uri" "$estado/bin"
}

case "$acao" in
  inicia)
    bin=$(binarios) || {
      echo "postgres-de-teste: PostgreSQL não encontrado (initdb, pg_ctl); rode scripts/install-deps.sh" >&2
      exit 1
    }
    mkdir -p "$estado"
    para  # a cluster left by an interrupted run
    pasta=$(mktemp -d "${TMPDIR:-/tmp}/trelix-pg-XXXXXX")
    chmod 0755 "$pasta"
    if [ "$(id -u)" -eq 0 ]; then chown nobody "$pasta"; fi
    echo "$pasta" >"$estado/pasta"
    echo "$bin" >"$estado/bin"
    como "$bin/initdb" -D "$pasta/dados" -U trelix --auth=trust -E UTF8 --no-locale \
      >"$pasta/initdb.log" 2>&1 || {
      cat "$pasta/initdb.log" >&2
      para
      exit 1
    }
    como "$bin/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 60 \
      -o "-c listen_addresses='' -k $pasta -p 5432 -c max_connections=200" start >/dev/null || {
      cat "$pasta/servidor.log" >&2 || true
      para
      exit 1
    }
    echo "postgresql:///postgres?host=$pasta&port=5432&user=trelix" >"$estado/uri"
    echo "postgres-de-teste: $(cat "$estado/uri")"
    ;;
  para)
    para
    ;;
  *)
    echo "uso: $0 inicia|para PASTA_DE_ESTADO" >&2
    exit 2
    ;;
esac
