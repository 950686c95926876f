// Parsing of the service host's base URL.
#include "services/endereco.h"

#include <cstdlib>

#ifndef TRELIX_HOST_SERVICOS
// Applies only when the build has not defined TRELIX_HOST_SERVICOS itself, so a value given at
// configure time replaces this loopback default.
#define TRELIX_HOST_SERVICOS "http://127.0.0.1:8614"
#endif

namespace trelix::servicos {

namespace {

// Empty input counts as not digits.
bool SoDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Only letters, digits, '-' and '.' pass, so user information ('@'), spaces or a query in the
// authority make the parse fail.
bool CaractereDeHost(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

bool CaractereDeCaminho(char c) {
  return CaractereDeHost(c) || c == '/' || c == '_' || c == '~';
}

}  // namespace

std::string EnderecoDeServico::Base() const {
  const bool padrao = (esquema == "http" && porta == 80) || (esquema == "https" && porta == 443);
  // IPv6 hosts are stored without brackets, and any ':' in the host marks one, so the brackets are
  // put back to keep the port separator unambiguous.
  std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  std::string base = esquema + "://" + h;
  if (!padrao) base += ":" + std::to_string(porta);
  return base + prefixo;
}

std::string EnderecoDeServico::Url(std::string_view caminho) const {
  return Base() + std::string(caminho);
}

std::optional<EnderecoDeServico> InterpretaEndereco(std::string_view url) {
  EnderecoDeServico e;
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) return std::nullopt;
  e.esquema = std::string(url.substr(0, sep));
  if (e.esquema != "http" && e.esquema != "https") return std::nullopt;
  url.remove_prefix(sep + 3);

  const auto barra = url.find('/');
  std::string_view autoridade = url.substr(0, barra);
  // The path keeps its leading '/'. When there is no '/', substr(0, npos) leaves the whole rest as
  // the authority.
  std::string_view caminho = barra == std::string_view::npos ? "" : url.substr(barra);

  std::string_view host;
  std::string_view porta;
  // A bracketed host must close with ']' and may be followed only by ":port". For example,
  // "[::1]x" and "[]" are refused.
  if (!autoridade.empty() && autoridade.front() == '[') {
    const auto fecha = autoridade.find(']');
    if (fecha == std::string_view::npos) return std::nullopt;
    host = autoridade.substr(1, fecha - 1);
    std::string_view resto = autoridade.substr(fecha + 1);
    if (!resto.empty()) {
      if (resto.front() != ':') return std::nullopt;
      porta = resto.substr(1);
      if (porta.empty()) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    // Only hex digits, ':' and '.' are accepted, which covers the embedded IPv4 form.
    for (char c : host)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
            c == ':' || c == '.'))
        return std::nullopt;
  } else {
    const auto dois = autoridade.find(':');
    host = autoridade.substr(0, dois);
    if (dois != std::string_view::npos) {
      porta = autoridade.substr(dois + 1);
      if (porta.empty()) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    for (char c : host)
      if (!CaractereDeHost(c)) return std::nullopt;
  }
  e.host = std::string(host);

  if (!porta.empty()) {
    // The length cap keeps stoi well inside int range. "99999" passes it and fails the range check
    // just below, and "000080" is refused by length even though its value is valid.
    if (!SoDigitos(porta) || porta.size() > 5) return std::nullopt;
    e.porta = std::stoi(std::string(porta));
    if (e.porta < 1 || e.porta > 65535) return std::nullopt;
  } else {
    e.porta = e.esquema == "https" ? 443 : 80;
  }

  while (!caminho.empty() && caminho.back() == '/') caminho.remove_suffix(1);
  // Trailing slashes were stripped just above, so "/x/" and "/x" give the same prefixo. Any '?',
  // '#', '%', '@' or ':' in the path fails here.
  for (char c : caminho)
    if (!CaractereDeCaminho(c)) return std::nullopt;
  // Refusing "//" and "/." excludes empty segments and any segment starting with a dot, such as
  // "/a/../b".
  if (caminho.find("//") != std::string_view::npos || caminho.find("/.") != std::string_view::npos)
    return std::nullopt;
  e.prefixo = std::string(caminho);
  return e;
}

std::string_view HostDeServicosDaCompilacao() {
  return TRELIX_HOST_SERVICOS;
}

std::string HostDeServicos() {
  // An empty variable is treated like an unset one and falls back to the build-time value.
  if (const char* v = std::getenv("TRELIX_HOST_SERVICOS"); v != nullptr && *v != '\0') return v;
  return std::string(HostDeServicosDaCompilacao());
}

}  // namespace trelix::servicos
