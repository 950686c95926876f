// The project PDF read back as a reader sees it: pdftotext gives each page's text (pages split at
// form feeds), so the cover, every heading, the page the contents gives for it and the running
// foot are checked on the printed pages themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "core/texto.h"
#include "pdf/relatorio_pdf.h"
#include "pdf/relatorio_projeto_pdf.h"
#include "tests/pdf/elementos_de_teste.h"

using namespace trelix;

namespace {

std::string Executa(const std::string& comando) {
  std::string saida;
  FILE* f = popen(comando.c_str(), "r");
  if (!f) return saida;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) saida.append(buf, n);
  pclose(f);
  return saida;
}

std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  for (std::size_t nl; (nl = texto.find('\n', inicio)) != std::string::npos; inicio = nl + 1)
    r.push_back(texto.substr(inicio, nl - inicio));
  if (inicio < texto.size()) r.push_back(texto.substr(inicio));
  return r;
}

// A PDF written to a temporary file, removed with the object.
struct ArquivoPDF {
  std::filesystem::path caminho;
  explicit ArquivoPDF(const std::string& bytes) {
    caminho = std::filesystem::temp_directory_path() /
              ("trelix-projeto-" + std::to_string(::getpid()) + "-" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pdf");
    std::ofstream(caminho, std::ios::binary) << bytes;
  }
  ~ArquivoPDF() { std::filesystem::remove(caminho); }
  // The text of each page, in order.
  std::vector<std::string> Paginas() const {
    std::string texto = Executa("pdftotext -layout -enc UTF-8 '" + caminho.string() + "' -");
    // The font's ligatures come back as single characters.
    for (const auto& [ligadura, letras] : {std::pair{"ﬂ", "fl"}, std::pair{"ﬁ", "fi"}})
      texto = SubstituiTudo(texto, ligadura, letras);
    std::vector<std::string> paginas;
    std::size_t inicio = 0;
    for (std::size_t ff; (ff = texto.find('\f', inicio)) != std::string::npos; inicio = ff + 1)
      paginas.push_back(texto.substr(inicio, ff - inicio));
    return paginas;
  }
  // The page of each image placed on the pages, in order (pdfimages -list: two header lines,
  // then one line per image, its page first).
  std::vector<int> PaginasDasImagens() const {
    const std::vector<std::string> linhas =
        Linhas(Executa("pdfimages -list '" + caminho.string() + "'"));
    std::vector<int> r;
    for (std::size_t i = 2; i < linhas.size(); ++i)
      if (!linhas[i].empty()) r.push_back(std::stoi(linhas[i]));
    return r;
  }
};

TEST(RelatorioDoProjetoPDFSemAplicacao, RecusaComMotivo) {
  // Without a QGuiApplication the renderer says why. First in the file: it runs before the other
  // tests create the application (CTest runs each case in a process of its own anyway).
  if (QCoreApplication::instance()) GTEST_SKIP() << "aplicação já criada neste processo";
  std::string erro;
  EXPECT_FALSE(pdf::RelatorioDoProjetoPDF({}, {}, &erro));
  EXPECT_NE(erro.find("aplicação gráfica"), std::string::npos);
}

class RelatorioDoProjetoPDF : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { pdf::GarantaAplicacaoGrafica(); }

  DadosDoProjetoNoRelatorio dados{.obra = "Edifício Aurora <b>&",
                                  .cliente = "Construtora Sul",
                                  .endereco = "Rua das Flores, 12",
                                  .engenheiro = "Ana Lima",
                                  .registro = "SP-123456",
                                  .notas = "Primeira emissão",
                                  .data = "13/12/2026 10:00:00"};

  // `n` elements from the typical cases in turn, each with its own name.
  static std::vector<ElementoNoRelatorio> Elementos(std::size_t n) {
    const auto& casos = teste::CasosTipicos();
    std::vector<ElementoNoRelatorio> r;
    for (std::size_t i = 0; i < n; ++i) {
      const auto& caso = casos[i % casos.size()];
      r.push_back(teste::CalculaElemento(
          caso, i < casos.size() ? caso.nome : caso.nome + "-" + std::to_string(i)));
    }
    return r;
  }

  std::set<std::size_t> paginasDoSumario_;  // from 0, of the last PDF checked

  // Checks the printed pages of a project's PDF against its elements; returns the pages.
  std::vector<std::string> ConfereOPDF(const std::vector<ElementoNoRelatorio>& elementos) {
    std::string erro;
    const auto bytes = pdf::RelatorioDoProjetoPDF(dados, elementos, &erro);
    EXPECT_TRUE(bytes) << erro;
    if (!bytes) return {};
    ArquivoPDF arquivo(*bytes);
    const std::vector<std::string> paginas = arquivo.Paginas();
    const std::size_t n = paginas.size();
    EXPECT_GT(n, elementos.size() + 2);

    // Every page: the work in the running header and "Página i de n" at its foot.
    for (std::size_t i = 0; i < n; ++i) {
      EXPECT_NE(paginas[i].find(dados.obra), std::string::npos) << "página " << i + 1;
      EXPECT_NE(paginas[i].find("Página " + std::to_string(i + 1) + " de " + std::to_string(n)),
                std::string::npos)
          << "página " << i + 1;
    }

    // The contents: one line per heading, its page at the end of the line.
    std::set<std::string> titulos;
    for (const auto& e : elementos) titulos.insert(TituloDoElemento(e));
    std::map<std::string, int> noSumario;
    std::set<std::size_t>& paginasDoSumario = paginasDoSumario_;
    paginasDoSumario.clear();
    static const std::regex kLinhaDoSumario(R"(^\s*(.*\S)\s+([0-9]+)\s*$)");
    for (std::size_t i = 1; i < n; ++i)
      for (const std::string& l : Linhas(paginas[i])) {
        std::smatch m;
        if (std::regex_match(l, m, kLinhaDoSumario) && titulos.count(m[1])) {
          EXPECT_FALSE(noSumario.count(m[1])) << m[1] << " duas vezes no sumário";
          noSumario[m[1]] = std::stoi(m[2]);
          paginasDoSumario.insert(i);
        }
      }
    EXPECT_EQ(noSumario.size(), elementos.size());
    EXPECT_TRUE(paginasDoSumario.count(1)) << "o sumário começa na página 2";

    // Each heading prints on the page the contents gives, and on no page between the contents
    // and that one.
    for (const auto& e : elementos) {
      const std::string titulo = TituloDoElemento(e);
      const int p = noSumario.count(titulo) ? noSumario[titulo] : 0;
      if (p < 1 || static_cast<std::size_t>(p) > n) {
        ADD_FAILURE() << titulo << ": página " << p << " no sumário";
        continue;
      }
      EXPECT_FALSE(paginasDoSumario.count(static_cast<std::size_t>(p - 1))) << titulo;
      EXPECT_NE(paginas[p - 1].find(titulo), std::string::npos)
          << titulo << " não está na página " << p;
      for (std::size_t i = *paginasDoSumario.rbegin() + 1; i + 1 < static_cast<std::size_t>(p); ++i)
        EXPECT_EQ(paginas[i].find(titulo), std::string::npos)
            << titulo << " já na página " << i + 1 << ", sumário diz " << p;
    }
    return paginas;
  }
};

TEST_F(RelatorioDoProjetoPDF, CapaSumarioTitulosEDesenhosDeUmaDuziaDeElementos) {
  std::vector<ElementoNoRelatorio> elementos = Elementos(teste::CasosTipicos().size());
  // A name with markup characters prints literally, in the contents and as a heading.
  ElementoNoRelatorio pendente{.nome = "V9<9>&", .grupo = "Térreo", .modulo = 3};
  elementos.push_back(pendente);
  std::set<int> modulos;
  int desenhos = 0, concluidos = 0;
  for (const auto& e : elementos) {
    modulos.insert(e.modulo);
    desenhos += static_cast<int>(e.desenhos.size());
    concluidos += e.situacao == SituacaoDoElemento::Concluido;
  }
  ASSERT_GE(modulos.size(), 10u);
  ASSERT_EQ(concluidos, static_cast<int>(elementos.size()) - 2) << "os casos típicos mudaram";
  ASSERT_GT(desenhos, 0);

  const std::vector<std::string> paginas = ConfereOPDF(elementos);
  ASSERT_FALSE(paginas.empty());

  // The cover, literally (the work's name is not markup).
  for (const char* t :
       {"Relatório do Projeto", "Edifício Aurora <b>&", "Construtora Sul", "Rua das Flores, 12",
        "Ana Lima — CREA SP-123456", "13/12/2026 10:00:00", "Primeira emissão", "Elementos: 15",
        "Elementos por módulo", "Elementos por situação", "Pré-dimensionamento", "Não calculado"})
    EXPECT_NE(paginas[0].find(t), std::string::npos) << t << "\n" << paginas[0];

  // Every element's own page: the memory of those computed, the reason of the stopped one.
  std::string todas;
  for (const auto& p : paginas) todas += p;
  EXPECT_NE(todas.find("Fck MAIOR QUE 90 MPa"), std::string::npos);
  EXPECT_NE(todas.find("001."), std::string::npos);
  EXPECT_NE(todas.find("Quadro-resumo"), std::string::npos);
  EXPECT_NE(todas.find("cm²"), std::string::npos);

  // Each drawing is painted as a picture, its caption on the same page.
  std::vector<std::string> legendas;
  for (const auto& e : elementos)
    for (const auto& d : e.desenhos) legendas.push_back(d.titulo);
  std::string erro;
  ArquivoPDF arquivo(*pdf::RelatorioDoProjetoPDF(dados, elementos, &erro));
  const std::vector<int> imagens = arquivo.PaginasDasImagens();
  ASSERT_EQ(imagens.size(), legendas.size());
  for (std::size_t k = 0; k < imagens.size(); ++k)
    EXPECT_NE(paginas.at(static_cast<std::size_t>(imagens[k] - 1)).find(legendas[k]),
              std::string::npos)
        << legendas[k] << " não está na página " << imagens[k] << ", a de seu desenho";
}

// Enough elements for the contents to take more than one page: the headings move by its length
// and the pages it gives must follow them.
TEST_F(RelatorioDoProjetoPDF, SumarioDeMaisDeUmaPagina) {
  const std::vector<ElementoNoRelatorio> elementos = Elementos(75);
  const std::vector<std::string> paginas = ConfereOPDF(elementos);
  ASSERT_FALSE(paginas.empty());
  EXPECT_EQ(paginasDoSumario_, (std::set<std::size_t>{1, 2})) << "o sumário ocupa duas páginas";
}

}  // namespace
