// Loading of the page files and the answer to a request.
#include "server/site.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/catalogo.h"
#include "services/ajuda.h"

namespace trelix::servidor {

namespace {

const char* const kPaginaNaoEncontrada =
    "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
    "<title>Página não encontrada</title></head>\n<body>\n<h1>Página não encontrada</h1>\n"
    "<p>O endereço pedido não existe neste servidor.</p>\n</body></html>\n";

const char* const kMetodoNaoPermitido =
    "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
    "<title>Método não permitido</title></head>\n<body>\n<h1>Método não permitido</h1>\n"
    "<p>Este servidor só atende pedidos GET e HEAD.</p>\n</body></html>\n";

// Reads a regular file of at most kTamanhoMaximoDePagina bytes; "" in `erro` on success.
std::string LeArquivo(const std::filesystem::path& arquivo, std::string& erro) {
  // The error_code overloads turn filesystem failures into messages instead of exceptions. A
  // directory or a missing path reports "ausente".
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec)) {
    erro = "ausente";
    return {};
  }
  const auto tamanho = std::filesystem::file_size(arquivo, ec);
  if (ec) {
    erro = "ilegível";
    return {};
  }
  // The size is checked before reading, so an oversized file is never loaded.
  if (tamanho > kTamanhoMaximoDePagina) {
    erro = "maior que " + std::to_string(kTamanhoMaximoDePagina) + " bytes";
    return {};
  }
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) {
    erro = "ilegível";
    return {};
  }
  std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Partial content still comes back, but Carrega discards it because `erro` is no longer empty.
  if (in.bad()) erro = "ilegível";
  return conteudo;
}

}  // namespace

const std::vector<RotaDePagina>& Rotas() {
  // Built once, on the first call, as a static local. The catalogue's modules come first in order,
  // and the contact page comes last.
  static const std::vector<RotaDePagina> rotas = [] {
    std::vector<RotaDePagina> r;
    for (const auto& m : trelix::Catalogo()) {
      const std::string pagina(m.paginaDeAjuda);
      r.push_back({servicos::CaminhoDaAjuda(m.numero), pagina + ".html", std::string(m.titulo)});
    }
    const std::string contato(servicos::kCaminhoDoContato);
    // The file name is the path without its leading '/'.
    r.push_back({contato, contato.substr(1), "Contato"});
    return r;
  }();
  return rotas;
}

SiteDeAjuda SiteDeAjuda::Carrega(const std::filesystem::path& pasta) {
  SiteDeAjuda site;
  std::ostringstream faltas;
  for (const auto& rota : Rotas()) {
    std::string erro;
    std::string conteudo = LeArquivo(pasta / rota.arquivo, erro);
    // Loading goes on after a bad file, so the thrown message names every problem at once.
    if (!erro.empty()) {
      faltas << "\n  " << (pasta / rota.arquivo).string() << ": " << erro;
      continue;
    }
    site.paginas_.emplace(rota.caminho, std::move(conteudo));
  }
  if (!faltas.str().empty())
    throw ErroDePaginas("páginas com problema em " + pasta.string() + ":" + faltas.str());
  return site;
}

const std::string* SiteDeAjuda::Pagina(std::string_view caminho) const {
  // The std::less<> comparator lets a string_view find a page without building a string.
  const auto it = paginas_.find(caminho);
  return it == paginas_.end() ? nullptr : &it->second;
}

Resposta SiteDeAjuda::Responde(std::string_view metodo, std::string_view caminho) const {
  Resposta r;
  r.tipo = std::string(kTipoHtml);
  // The help viewer asks for fresh pages; nobody should cache or sniff them as something else.
  r.cabecalhos = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
  // The method is checked before the path, so a POST to a known page gets 405 with Allow rather
  // than the page.
  if (metodo != "GET" && metodo != "HEAD") {
    r.status = 405;
    r.corpo = kMetodoNaoPermitido;
    r.cabecalhos.emplace_back("Allow", "GET, HEAD");
    return r;
  }
  if (const std::string* pagina = Pagina(caminho)) {
    r.corpo = *pagina;
    return r;
  }
  r.status = 404;
  r.corpo = kPaginaNaoEncontrada;
  return r;
}

}  // namespace trelix::servidor
