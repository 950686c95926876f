// The help pages as files: what every page must hold to be shown by the help viewer, links that
// lead somewhere, and the loading of the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "core/catalogo.h"
#include "services/ajuda.h"
#include "tests/server/auxiliar.h"

namespace trelix {
namespace {

using testes::LeArquivo;

// Checks UTF-8 well-formedness one sequence at a time: the lead byte sets n, the number of
// continuation bytes. Lead bytes C0 and C1 and anything above F4 fail. For example, "é" is C3 A9:
// C3 gives n = 1, A9 is 10xxxxxx, and i moves on by 2.
bool Utf8Valido(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (c < 0x80)
      n = 0;
    else if ((c & 0xE0) == 0xC0 && c >= 0xC2)
      n = 1;
    else if ((c & 0xF0) == 0xE0)
      n = 2;
    else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
      n = 3;
    else
      return false;
    // The last continuation byte sits at i + n, so it must be below size(). A lone "\xC3" at the
    // end gives 0 + 1 >= 1 and fails.
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

// Walks the file of every published route in kPaginas, so a route whose file fails any check is
// named by SCOPED_TRACE.
TEST(PaginasDeAjuda, EveryPageIsSelfContainedUtf8Html) {
  for (const auto& rota : servidor::Rotas()) {
    SCOPED_TRACE(rota.arquivo);
    const std::string p = LeArquivo(testes::kPaginas / rota.arquivo);
    EXPECT_TRUE(Utf8Valido(p));
    // rfind with start 0 only matches at position 0, so the page must begin with the doctype, with
    // nothing before it.
    EXPECT_EQ(p.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(p.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(p.find("<html lang=\"pt-BR\">"), std::string::npos);
    EXPECT_NE(p.find("</html>"), std::string::npos);
    EXPECT_NE(p.find("<title>"), std::string::npos);
    // The route's own title must occur somewhere in the page text, not necessarily inside <title>.
    EXPECT_NE(p.find(rota.titulo), std::string::npos) << rota.titulo;
    // No scripts and nothing fetched from elsewhere: the viewer shows the page as it comes.
    for (const char* proibido : {"<script", "<iframe", "<link", "<img", "@import", "url(",
                                 "src=", "javascript:", "http://", "https://"})
      EXPECT_EQ(p.find(proibido), std::string::npos) << proibido;
  }
}

TEST(PaginasDeAjuda, ModulePagesCoverTheTopicsAnEngineerLooksFor) {
  for (const auto& m : Catalogo()) {
    // The main module's page is skipped here; LinksLeadToPublishedPages requires it to link every
    // module instead.
    if (m.numero == kModuloPrincipal) continue;
    SCOPED_TRACE(std::string(m.paginaDeAjuda));
    const std::string p = LeArquivo(testes::kPaginas / (std::string(m.paginaDeAjuda) + ".html"));
    // "<h2>Limites" is left open, so that heading may go on with more words.
    for (const char* secao : {"<h2>O que o módulo calcula</h2>", "<h2>Dados de entrada</h2>",
                              "<h2>Critérios e opções</h2>", "<h2>Limites"})
      EXPECT_NE(p.find(secao), std::string::npos) << secao;
    EXPECT_NE(p.find("NBR 6118:2014"), std::string::npos);
  }
}

// Every link of every page leads to a published page (or is an e-mail address), and the main
// page links every module.
TEST(PaginasDeAjuda, LinksLeadToPublishedPages) {
  std::set<std::string> publicadas;
  for (const auto& rota : servidor::Rotas()) publicadas.insert(rota.caminho);
  // Group 1 captures a double-quoted href value; single-quoted or unquoted links are not matched.
  const std::regex href("href=\"([^\"]*)\"");
  std::set<std::string> ligadasDaPrincipal;

  for (const auto& rota : servidor::Rotas()) {
    SCOPED_TRACE(rota.arquivo);
    const std::string p = LeArquivo(testes::kPaginas / rota.arquivo);
    // Directory part of the route with its trailing slash: "/a/b.html" gives "/a/". With no slash,
    // npos + 1 wraps to 0 and the prefix is empty.
    const std::string pasta = rota.caminho.substr(0, rota.caminho.rfind('/') + 1);
    for (std::sregex_iterator it(p.begin(), p.end(), href), fim; it != fim; ++it) {
      const std::string alvo = (*it)[1];
      if (alvo.rfind("mailto:", 0) == 0) continue;
      // Relative targets are joined to the page's folder, so "c.html" on "/a/b.html" is checked as
      // "/a/c.html".
      const std::string absoluto = alvo.front() == '/' ? alvo : pasta + alvo;
      EXPECT_TRUE(publicadas.count(absoluto)) << "broken link: " << alvo;
      // Only links found on the main module's page count toward the coverage checks below.
      if (rota.caminho == servicos::CaminhoDaAjuda(kModuloPrincipal))
        ligadasDaPrincipal.insert(absoluto);
    }
  }
  // Each module number from 1 to kUltimoModulo must be linked from the main page, and so must the
  // contact page.
  for (int m = 1; m <= kUltimoModulo; ++m)
    EXPECT_TRUE(ligadasDaPrincipal.count(servicos::CaminhoDaAjuda(m))) << "module " << m;
  EXPECT_TRUE(ligadasDaPrincipal.count("/contato.html"));
}

TEST(PaginasDeAjuda, ContactPageCarriesThePublisherBlock) {
  const std::string p = LeArquivo(testes::kPaginas / "contato.html");
  for (const char* texto : {"Trelix Engenharia", "www.trelix.example", "suporte@trelix.example"})
    EXPECT_NE(p.find(texto), std::string::npos) << texto;
}

TEST(SiteDeAjuda, LoadingNamesEveryMissingPage) {
  // The pid in the name keeps concurrent test runs from sharing a folder, and remove_all clears
  // whatever an earlier run left there.
  const auto pasta =
      std::filesystem::temp_directory_path() / ("trelix-faltando-" + std::to_string(::getpid()));
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  for (const auto& rota : servidor::Rotas())
    std::filesystem::copy_file(testes::kPaginas / rota.arquivo, pasta / rota.arquivo);
  // Needs at least four routes. Route 3 goes missing while route 0 stays, so the error must list
  // exactly the absent pages.
  const std::string um = servidor::Rotas()[3].arquivo;
  std::filesystem::remove(pasta / um);
  std::filesystem::remove(pasta / "contato.html");
  // A directory in a page's place must be reported as missing, not read.
  std::filesystem::create_directory(pasta / "contato.html");  // a folder is not a page

  // Carrega must throw ErroDePaginas; returning normally is a failure.
  try {
    servidor::SiteDeAjuda::Carrega(pasta);
    ADD_FAILURE() << "loaded a folder with missing pages";
  } catch (const servidor::ErroDePaginas& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find(um), std::string::npos) << m;
    EXPECT_NE(m.find("contato.html"), std::string::npos) << m;
    EXPECT_EQ(m.find(servidor::Rotas()[0].arquivo), std::string::npos) << m;
  }
  std::filesystem::remove_all(pasta);
}

TEST(SiteDeAjuda, AnswersByMethodAndExactPath) {
  const auto site = servidor::SiteDeAjuda::Carrega(testes::kPaginas);
  struct Caso {
    const char* metodo;
    std::string caminho;
    int status;
  };
  // Lowercase "get" gets 405, so methods are compared case-sensitively. POST to an unknown path
  // gets 405 rather than 404, so the method is judged before the path. A trailing "x" gives 404,
  // so paths match exactly.
  const std::vector<Caso> casos = {
      {"GET", servicos::CaminhoDaAjuda(5), 200},
      {"HEAD", servicos::CaminhoDaAjuda(5), 200},
      {"GET", "/contato.html", 200},
      {"GET", servicos::CaminhoDaAjuda(5) + "x", 404},
      {"get", "/contato.html", 405},
      {"POST", "/contato.html", 405},
      {"POST", "/nada", 405},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " " + c.caminho);
    const auto r = site.Responde(c.metodo, c.caminho);
    EXPECT_EQ(r.status, c.status);
    // The content type is the same for every status, errors included.
    EXPECT_EQ(r.tipo, "text/html; charset=utf-8");
    if (c.status == 200) {
      // For HEAD too, the body that Responde returns equals the stored page.
      EXPECT_EQ(r.corpo, *site.Pagina(c.caminho));
    }
  }
}

}  // namespace
}  // namespace trelix
