// The help site: the fixed table of pages trelix-server publishes, loaded from the data folder,
// and the answer to one request. Only these paths exist; nothing else is ever read from disk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trelix::servidor {

struct RotaDePagina {
  std::string caminho;  // "/ajuda-trelix-14/flexao-pura-em-secao-retangular.html"
  std::string arquivo;  // "flexao-pura-em-secao-retangular.html", inside the data folder
  std::string titulo;   // the module's report title, or "Contato"
};

// The thirteen help pages (modules 0 to 12, in order) and the contact page.
const std::vector<RotaDePagina>& Rotas();

inline constexpr std::size_t kTamanhoMaximoDePagina = 1024 * 1024;
inline constexpr std::string_view kTipoHtml = "text/html; charset=utf-8";

struct Resposta {
  int status = 200;
  std::string tipo;
  std::string corpo;
  std::vector<std::pair<std::string, std::string>> cabecalhos;
};

// A page file is missing, unreadable or too large; the message names every such file.
class ErroDePaginas : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SiteDeAjuda {
 public:
  // Reads every page of Rotas() from `pasta`. Throws ErroDePaginas when any is missing.
  static SiteDeAjuda Carrega(const std::filesystem::path& pasta);

  // `caminho` is the decoded request path without its query. GET and HEAD of a known path give
  // 200 with the page; any other path 404; any other method 405.
  Resposta Responde(std::string_view metodo, std::string_view caminho) const;

  // The loaded page of a path, or nullptr.
  const std::string* Pagina(std::string_view caminho) const;

 private:
  std::map<std::string, std::string, std::less<>> paginas_;
};

}  // namespace trelix::servidor
