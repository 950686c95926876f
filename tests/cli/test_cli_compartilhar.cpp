// trelix-cli --formato/--saida: the report alone on standard output, or exactly the file the
// share button writes; PDF made locally.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/comandos.h"
#include "tests/cli/roda.h"
#include "core/texto.h"

using namespace trelix;

namespace {

using testes::Roda;
using testes::Saida;

// Appends `extra` after a fixed set of flexure fields, so each test adds only the options it
// checks; with these fields the run is expected to end with a result (exit 0).
std::vector<std::string> ExemploFR(std::vector<std::string> extra) {
  std::vector<std::string> a = {"calcular",    "FR",       "--campo",   "FR_cTipoAco=1", "--campo",
                                "FR_eFck=250", "--campo",  "FR_eBw=20", "--campo",       "FR_eH=50",
                                "--campo",     "FR_eD1=5", "--campo",   "FR_eMk=10000"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

// Binary mode keeps CRLF line ends intact for the checks that look for "\r\n"; a file that cannot
// be opened gives an empty string.
std::string Le(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Gives each test its own empty temporary folder named after the test, so files from another test
// never count in the directory checks.
class Pasta : public ::testing::Test {
 protected:
  std::filesystem::path pasta;
  void SetUp() override {
    pasta = std::filesystem::temp_directory_path() /
            ("trelix-cli-compartilhar-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Cleared before creating so a folder left by an interrupted run starts empty; the one-entry
    // directory count below depends on that.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }
};

TEST(CliCompartilhar, HtmlNaSaidaEOSoODocumentoEmUTF8) {
  const Saida s = Roda(ExemploFR({"--formato", "html"}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  // Checking both ends proves standard output holds the document and nothing else, since the run's
  // own text goes to the error stream.
  EXPECT_TRUE(ComecaCom(s.out, "<html lang=\"pt-BR\">")) << s.out.substr(0, 80);
  EXPECT_TRUE(TerminaCom(s.out, "</body></html>\r\n"));
  EXPECT_NE(s.out.find("<meta charset=\"UTF-8\">"), std::string::npos);
  EXPECT_EQ(s.out.find("ISO-8859-1"), std::string::npos);
  EXPECT_NE(s.out.find("8.235 cm²"), std::string::npos);
  // What the run said is not lost, it goes to the error stream.
  EXPECT_NE(s.err.find("ÁREA DE AÇO"), std::string::npos) << s.err;
}

TEST(CliCompartilhar, TxtNaSaidaTemCabecalhoENumeracaoComCRLF) {
  const Saida s = Roda(ExemploFR({"--formato", "txt"}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  const auto linhas = DivideLinhas(s.out);
  ASSERT_GT(linhas.size(), 10u);
  // Index 2 and 3 hold the title lines and index 5 is blank; numbered report lines start at index
  // 6.
  EXPECT_EQ(linhas[2], "Trelix v14.26 - Módulo de Flexão Pura");
  EXPECT_EQ(linhas[3], "Memória de Cálculo de Dimensionamento");
  EXPECT_EQ(linhas[5], "");
  EXPECT_TRUE(ComecaCom(linhas[6], "001. ")) << linhas[6];
  EXPECT_EQ(s.out.find("::"), std::string::npos);
  // Deleting every CRLF and finding no '\n' left proves no line ends with a bare LF.
  EXPECT_EQ(SubstituiTudo(s.out, "\r\n", "").find('\n'), std::string::npos);
}

TEST(CliCompartilhar, CalculoInterrompidoNaoEscreveRelatorio) {
  // A zero width stops the calculation, so no report reaches standard output and only the error
  // stream explains why.
  const Saida s = Roda({"calcular", "FR", "--formato", "html", "--campo", "FR_eBw=0"});
  EXPECT_EQ(s.codigo, cli::kSaidaInterrompida);
  EXPECT_EQ(s.out, "");
  EXPECT_FALSE(s.err.empty());
}

TEST_F(Pasta, SaidaGravaOArquivoDoFormato) {
  const auto txt = pasta / "r.txt";
  Saida s = Roda(ExemploFR({"--saida", txt.string()}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  const std::string conteudo = Le(txt);
  EXPECT_NE(conteudo.find("Memória de Cálculo de Dimensionamento\r\n"), std::string::npos);
  // Standard output names the written file after the "[ARQUIVO] " tag.
  EXPECT_NE(s.out.find("[ARQUIVO] " + txt.string()), std::string::npos);
  // No temporary file left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta),
                          std::filesystem::directory_iterator()),
            1);

  const auto htm = pasta / "r.htm";
  // The "htm" format name is accepted and writes HTML to the given file.
  s = Roda(ExemploFR({"--formato", "htm", "--saida", htm.string()}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  EXPECT_TRUE(ComecaCom(Le(htm), "<html"));

  // A run that stops leaves an older file alone and writes nothing new.
  s = Roda({"calcular", "FR", "--saida", htm.string(), "--campo", "FR_eBw=0"});
  EXPECT_EQ(s.codigo, cli::kSaidaInterrompida);
  // The file from the previous run still starts with "<html", so the stopped run did not touch it.
  EXPECT_TRUE(ComecaCom(Le(htm), "<html"));

  // A folder that does not exist: a file error (code 3, formerly the usage error's 2), nothing
  // written.
  s = Roda(ExemploFR({"--saida", (pasta / "nao" / "existe.txt").string()}));
  EXPECT_EQ(s.codigo, cli::kSaidaArquivo);
  // The missing parent folder is not created as a side effect.
  EXPECT_FALSE(std::filesystem::exists(pasta / "nao"));
}

#ifdef TRELIX_COM_PDF
// Compiled only when TRELIX_COM_PDF is defined.
TEST_F(Pasta, PdfFeitoNaMaquina) {
  const auto pdf = pasta / "r.pdf";
  const Saida s = Roda(ExemploFR({"--formato", "pdf", "--saida", pdf.string()}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  const std::string bytes = Le(pdf);
  // The header check runs before the optional pdftotext step, so it still holds where pdftotext is
  // missing and the rest is skipped.
  ASSERT_TRUE(ComecaCom(bytes, "%PDF-")) << bytes.substr(0, 20);
  // The text, as a PDF reader extracts it, holds the report lines.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "sem pdftotext";
  const auto txt = pasta / "r.txt";
  // Paths are wrapped in single quotes for the shell.
  ASSERT_EQ(
      std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
  const std::string texto = Le(txt);
  EXPECT_NE(texto.find("AS = 8.235 cm²"), std::string::npos) << texto.substr(0, 2000);
  EXPECT_NE(texto.find("DADOS DE ENTRADA"), std::string::npos);
  EXPECT_NE(texto.find("Trelix v14.26 - Módulo de Flexão Pura"), std::string::npos);
  EXPECT_NE(texto.find("Página 1 de "), std::string::npos);
}
#endif

}  // namespace
