// The address of the service host: a base URL such as "http://127.0.0.1:8614", split into its
// parts, and the host the program uses when nobody says otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelix::servicos {

struct EnderecoDeServico {
  std::string esquema;  // "http" or "https"
  std::string host;     // "127.0.0.1", "ajuda.exemplo.com.br", "::1" (without brackets)
  int porta = 0;        // the URL's port, or 80 / 443 by scheme
  std::string prefixo;  // path before the service paths, without a final "/"; usually empty

  // "http://127.0.0.1:8614" (+ prefixo): the base that a path like "/contato.html" is appended to.
  std::string Base() const;
  // Base() + caminho; caminho starts with "/".
  std::string Url(std::string_view caminho) const;
};

// Accepts "esquema://host[:porta][/prefixo]" with esquema http or https, an IPv6 host in brackets,
// and nothing after the path (no query, fragment or user information). nullopt otherwise.
std::optional<EnderecoDeServico> InterpretaEndereco(std::string_view url);

// The base URL of the service host: the environment variable TRELIX_HOST_SERVICOS when it is set
// and not empty (tests and local set-ups point the program at another trelix-server with it),
// otherwise the value fixed at build time.
std::string HostDeServicos();

// The value fixed at build time (the CMake cache variable TRELIX_HOST_SERVICOS).
std::string_view HostDeServicosDaCompilacao();

}  // namespace trelix::servicos
