#!/usr/bin/env bash
# Checks an installed Trelix without touching the machine: the programs under ROOT/PREFIX run from
# there, find their pages next to them and carry no path of the tree they were built in.
#   scripts/verifica-instalacao.sh --deb build/trelix_14.26_amd64.deb     (dpkg -x into a temp root)
#   scripts/verifica-instalacao.sh --instala build    (cmake --install into a temp prefix)
#   scripts/verifica-instalacao.sh --prefix /tmp/x    (an install already made)
# --fonte DIR / --build DIR: no installed file may contain these paths.
set -uo pipefail

deb="" prefixo="" fonte="" build="" instala=""
while [ $# -gt 0 ]; do
  case "$1" in
    --deb) deb="$2"; shift 2 ;;
    --prefix) prefixo="$2"; shift 2 ;;
    --instala) instala="$2"; shift 2 ;;
    --fonte) fonte="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "uso: $0 --deb ARQUIVO.deb | --instala BUILD | --prefix PASTA [--fonte DIR] [--build DIR]" >&2
       exit 2 ;;
  esac
done

falhas=0
ok() { echo "ok    $*"; }
falha() { echo "FALHA $*"; falhas=$((falhas + 1)); }

raiz=""
servidor_pid=""
limpa() {
  [ -n "$servidor_pid" ] && kill "$servidor_pid" 2>/dev/null
  [ -n "$raiz" ] && rm -rf "$raiz"
}
trap limpa EXIT

if [ -n "$deb" ]; then
  [ -f "$deb" ] || { echo "pacote não encontrado: $deb" >&2; exit 2; }
  raiz=$(mktemp -d)
  dpkg-deb -x "$deb" "$raiz" || { echo "dpkg-deb -x falhou" >&2; exit 1; }
  prefixo="$raiz/usr"
  # What the package declares and where the unit points.
  campos=$(dpkg-deb -f "$deb" Package Version Depends)
  echo "$campos" | sed 's/^/      /'
  grep -q '^Depends:.*libc6' <<<"$campos" && ok "Depends calculado das bibliotecas" ||
    falha "Depends sem as bibliotecas: $campos"
  if dpkg-deb -c "$deb" | awk '{print $6}' | grep -Eq '^\./(usr/)?(bin|share|lib)/' &&
     ! dpkg-deb -c "$deb" | awk '{print $6}' | grep -Eq '^\./usr/local/|^\./(home|tmp|work|root)/'; then
    ok "arquivos só sob /usr"
  else
    falha "arquivos fora de /usr no pacote"
  fi
  [ -z "$(dpkg-deb -I "$deb" | grep -E ' (postinst|preinst|prerm|postrm)$')" ] &&
    ok "sem scripts de instalação (a unidade fica desligada)" || falha "scripts de instalação no pacote"
fi
if [ -n "$instala" ]; then
  raiz=$(mktemp -d)
  prefixo="$raiz/prefixo"
  "${CMAKE:-cmake}" --install "$instala" --prefix "$prefixo" >/dev/null ||
    { echo "cmake --install falhou" >&2; exit 1; }
fi
[ -d "$prefixo/bin" ] || { echo "sem $prefixo/bin" >&2; exit 2; }
bin="$prefixo/bin"
paginas="$prefixo/share/trelix/paginas"

n=$(ls "$paginas"/*.html 2>/dev/null | wc -l)
[ "$n" -ge 10 ] && ok "$n páginas em $paginas" || falha "páginas ausentes em $paginas"

for m in "$prefixo"/share/man/man1/*.1.gz; do
  gzip -t "$m" && ok "manual $(basename "$m")" || falha "manual corrompido $m"
done

if [ -x "$bin/trelix-cli" ]; then
  saida=$("$bin/trelix-cli" modulos); rc=$?
  [ $rc -eq 0 ] && grep -q "disponível" <<<"$saida" && ok "trelix-cli modulos ($(echo "$saida" | wc -l) módulos)" ||
    falha "trelix-cli modulos (saída $rc)"
  grep -q "calcular" <<<"$("$bin/trelix-cli" --help)" && ok "trelix-cli --help" || falha "trelix-cli --help"
  [ -f "$prefixo/share/man/man1/trelix-cli.1.gz" ] && ok "manual do trelix-cli" || falha "sem manual do trelix-cli"
else
  falha "trelix-cli não instalado"
fi

if [ -x "$bin/trelix-server" ]; then
  ajuda=$("$bin/trelix-server" --help); rc=$?
  esperado=$(cd "$paginas" && pwd -P)
  if [ $rc -eq 0 ] && grep -qF "(padrão: $esperado)" <<<"$ajuda"; then
    ok "trelix-server --help indica $esperado"
  else
    falha "trelix-server --help não indica as páginas instaladas: $(grep padrão <<<"$ajuda")"
  fi
  log=$(mktemp)
  "$bin/trelix-server" --port 0 >"$log" 2>&1 &
  servidor_pid=$!
  porta=""
  for _ in $(seq 50); do
    porta=$(sed -n 's/.*atendendo em http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
    [ -n "$porta" ] && break
    sleep 0.1
  done
  if [ -n "$porta" ]; then
    resposta=$(exec 3<>"/dev/tcp/127.0.0.1/$porta" &&
      printf 'GET /ajuda-trelix-14/flexao-pura-em-secao-retangular.html HTTP/1.0\r\nHost: x\r\n\r\n' >&3 &&
      cat <&3)
    primeira=${resposta%%$'\r'*}
    [[ "$primeira" == *" 200 "* ]] && grep -q "Flexão Pura" <<<"$resposta" && ok "trelix-server instalado serve uma página na porta $porta" ||
      falha "trelix-server não serviu a página: $primeira"
    kill -TERM "$servidor_pid"; wait "$servidor_pid"; rc=$?; servidor_pid=""
    [ $rc -eq 0 ] && ok "trelix-server para com SIGTERM" || falha "trelix-server saiu com $rc"
  else
    falha "trelix-server não iniciou: $(cat "$log")"
  fi
  rm -f "$log"
  unidade=$(ls "$prefixo"/lib/systemd/system/trelix-server.service "$raiz"/lib/systemd/system/trelix-server.service 2>/dev/null | head -1)
  if [ -n "$unidade" ]; then
    exec_start=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$unidade")
    if [ -n "$deb" ]; then
      [ "$exec_start" = "/usr/bin/trelix-server" ] && ok "unidade systemd: ExecStart=$exec_start" ||
        falha "unidade systemd aponta para $exec_start"
    else
      [ "$exec_start" = "$(cd "$bin" && pwd)/trelix-server" ] && ok "unidade systemd: ExecStart=$exec_start" ||
        falha "unidade systemd aponta para $exec_start"
    fi
  else
    falha "sem a unidade systemd do trelix-server"
  fi
fi

if [ -x "$bin/trelix" ]; then
  [ -f "$prefixo/share/applications/trelix.desktop" ] && grep -q '^Exec=trelix$' "$prefixo/share/applications/trelix.desktop" &&
    ok "entrada de menu" || falha "sem entrada de menu"
  [ -f "$prefixo/share/icons/hicolor/scalable/apps/trelix.svg" ] && ok "ícone" || falha "sem ícone"
fi

# No installed file may name the tree it was built from.
for pasta in "$fonte" "$build"; do
  [ -n "$pasta" ] || continue
  achados=$(grep -rlaF "$pasta" "$prefixo" 2>/dev/null)
  [ -z "$achados" ] && ok "nenhum arquivo cita $pasta" || falha "arquivos citam $pasta: $achados"
done

if [ $falhas -eq 0 ]; then echo "instalação verificada"; else echo "$falhas falha(s)"; fi
[ $falhas -eq 0 ]
