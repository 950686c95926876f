// trelix-cli commands run in-process: listings, usage errors, JSON output, inputs from a JSON file
// and from a user content file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/comandos.h"
#include "tests/cli/roda.h"
#include "core/catalogo.h"
#include "modules/registro.h"
#include "persistence/conteudo.h"
#include "persistence/formulario.h"

using namespace trelix;

namespace {

using testes::Roda;
using testes::Saida;

// Builds a complete, successful bending run of module FR and then appends `extra`, so each test
// changes only the options it cares about; a later `--campo` for a field already given changes the
// run, as FR_eMk=22000 turns it into a stopped one.
std::vector<std::string> ExemploFR(std::vector<std::string> extra = {}) {
  std::vector<std::string> a = {"calcular",        "FR",     "--campo", "FR_cTipoAco=1",
                                "--campo",         "FR_eFck=250", "--campo", "FR_eBw=20",
                                "--campo",         "FR_eH=50", "--campo", "FR_eD1=5",
                                "--campo",         "FR_eMk=10000"};
  // Extra arguments go after the fixed ones, so they are read last.
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

// Fixture that gives each test its own folder under the system temporary directory and deletes it,
// with everything in it, after the test.
class PastaTemporaria : public ::testing::Test {
 protected:
  std::filesystem::path pasta;
  void SetUp() override {
    // The folder name joins the run's random seed and the test's name, so two tests of one run
    // never share a folder.
    pasta = std::filesystem::temp_directory_path() /
            ("trelix-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(pasta);
  }
  // TearDown runs even when an ASSERT ended the test early, so the folder is removed in every
  // case.
  void TearDown() override { std::filesystem::remove_all(pasta); }
};

}  // namespace

// Listing lines are tab-separated: number, code, caption and availability. Module 12 is matched
// only up to its caption, so this test doesn't fix its availability.
TEST(Cli, ModulosListaOCatalogo) {
  const Saida s = Roda({"modulos"});
  EXPECT_EQ(s.codigo, 0);
  EXPECT_NE(s.out.find("1\tFR\tMódulo de Flexão Pura\tdisponível\n"), std::string::npos);
  EXPECT_NE(s.out.find("12\tPD\tMódulo de Pré-dimensionamento\t"), std::string::npos);
}

TEST(Cli, CamposMostraLegendasEPadroes) {
  Saida s = Roda({"campos", "FR"});
  EXPECT_EQ(s.codigo, 0);
  // Columns are name, kind, caption and default; "(vazio)" stands for an edit with no default, and
  // a combo's default column lists its options.
  EXPECT_NE(s.out.find("FR_eFck\tedit\tFck (kgf/cm²)\t(vazio)"), std::string::npos);
  EXPECT_NE(s.out.find("FR_eGAMAC\tedit\tMinorador concreto\t1.4\tcritério"), std::string::npos);
  EXPECT_NE(s.out.find("FR_cTipoAco\tcombo\tAço\tnenhum (0=CA25, 1=CA50, 2=CA60)"),
            std::string::npos);
  // The module can also be named by its number, and `--si` switches the moment caption to SI
  // units.
  s = Roda({"campos", "1", "--si"});
  EXPECT_NE(s.out.find("FR_eMk\tedit\tMomento (KN.m)"), std::string::npos);
}

// Table of bad command lines: each must exit with cli::kSaidaUso and name its problem on standard
// error.
TEST(Cli, ErrosDeUsoSaemComDoisENomeiamOProblema) {
  struct Caso {
    std::vector<std::string> args;
    std::string texto;
  };
  // Cases that expect only "Erro:" check the prefix alone: an unknown format, an unknown command
  // and an empty argument list.
  const Caso casos[] = {
      {{"calcular", "XYZ"}, "Módulo desconhecido: \"XYZ\""},
      {{"campos", "99"}, "Módulo desconhecido: \"99\""},
      {ExemploFR({"--campo", "FR_eNaoExiste=1"}), "Campo desconhecido: \"FR_eNaoExiste\""},
      {ExemploFR({"--campo", "FR_cTipoAco=7"}), "Valor inválido para FR_cTipoAco: \"7\""},
      {ExemploFR({"--campo", "FR_cUnidadesSI=sim"}), "Valor inválido para FR_cUnidadesSI"},
      {ExemploFR({"--campo", "semigual"}), "Use --campo NOME=VALOR"},
      {ExemploFR({"--formato", "doc"}), "Erro:"},  // pdf, html, htm and txt exist
      {{"desconhecido"}, "Erro:"},
      {{}, "Erro:"},
  };
  for (const auto& c : casos) {
    const Saida s = Roda(c.args);
    EXPECT_EQ(s.codigo, cli::kSaidaUso) << c.texto;
    // The standard error text is streamed with the expectation, so a failure shows what was
    // actually printed.
    EXPECT_NE(s.err.find(c.texto), std::string::npos) << s.err;
  }
}

// A file that is not there is not a usage error: it has its own exit code (these two cases were
// in the table above while usage and file errors shared code 2).
TEST(Cli, ErrosDeArquivoSaemComTresENomeiamOArquivo) {
  struct Caso {
    std::vector<std::string> args;
    std::string texto;
  };
  // A missing input file, data file, output folder and project each exit with cli::kSaidaArquivo,
  // and the message names the path.
  const Caso casos[] = {
      {ExemploFR({"--entrada", "/nao/existe.json"}),
       "Não foi possível abrir o arquivo de entrada: /nao/existe.json"},
      {ExemploFR({"--dados", "/nao/existe.dat"}),
       "Arquivo de dados não encontrado: /nao/existe.dat"},
      {ExemploFR({"--saida", "/nao/existe/relatorio.txt"}),
       "Não foi possível gravar /nao/existe/relatorio.txt"},
      {{"projeto", "listar", "/nao/existe.trelix"}, "PROJETO NÃO ENCONTRADO: /nao/existe.trelix"},
  };
  for (const auto& c : casos) {
    const Saida s = Roda(c.args);
    EXPECT_EQ(s.codigo, cli::kSaidaArquivo) << c.texto;
    EXPECT_NE(s.err.find(c.texto), std::string::npos) << s.err;
    // The message must not be the "inesperado" one, so each of these errors is reported by its own
    // text.
    EXPECT_EQ(s.err.find("inesperado"), std::string::npos) << s.err;
  }
}

// A module of the catalogue without an engine is named as not available yet (every module has one
// today: the loop guards the day one is withdrawn or added to the catalogue first).
TEST(Cli, ModuloSemMotorNaoEstaDisponivel) {
  // Walks every catalogue number from 1 to kUltimoModulo and compares the listing's availability
  // with whether the module has a registered engine.
  for (int n = 1; n <= kUltimoModulo; ++n) {
    const std::string legenda(Catalogo()[static_cast<size_t>(n)].legenda);
    const Saida lista = Roda({"modulos"});
    const bool disponivel = ModuloRegistrado(n) != nullptr;
    const std::string linha = std::to_string(n) + "\t";
    // Prepending a newline lets the search find the first line too, and searching for "\n1\t"
    // can't match inside "\n11\t".
    const std::string todas = "\n" + lista.out;
    const size_t i = todas.find("\n" + linha);
    ASSERT_NE(i, std::string::npos) << n;
    // Cuts out that one line, from just after its newline up to the next one, e.g. the FR line
    // ending in "\tdisponível".
    const std::string texto = todas.substr(i + 1, todas.find('\n', i + 1) - i - 1);
    EXPECT_EQ(texto.ends_with("\tdisponível"), disponivel) << texto;
    // Only modules without an engine are run: they must exit with a usage code and name both
    // number and caption.
    if (disponivel) continue;
    const Saida s = Roda({"calcular", std::to_string(n)});
    EXPECT_EQ(s.codigo, cli::kSaidaUso);
    EXPECT_NE(s.err.find("O módulo " + std::to_string(n) + " (" + legenda +
                         ") ainda não está disponível"),
              std::string::npos)
        << s.err;
  }
  // Biaxial bending has its engine now.
  EXPECT_NE(Roda({"modulos"}).out.find("10\tFOC\t"), std::string::npos);
  // Module 10 is registered, so the loop takes its available branch.
  EXPECT_NE(ModuloRegistrado(10), nullptr);
}

// `--help` is not an error: the usage goes to standard output with exit 0.
TEST(Cli, AjudaSaiComZero) {
  const Saida s = Roda({"--help"});
  EXPECT_EQ(s.codigo, 0);
  EXPECT_NE(s.out.find("calcular"), std::string::npos);
}

TEST(Cli, JsonTrazAvisosMensagensMemoriaERelatorio) {
  // A concrete factor of 1.5 yields one warning of type 2 that echoes all three factors, and the
  // run still completes.
  Saida s = Roda(ExemploFR({"--json", "--campo", "FR_eGAMAC=1.5"}));
  ASSERT_EQ(s.codigo, cli::kSaidaConcluida) << s.err;
  const auto j = nlohmann::json::parse(s.out);
  ASSERT_EQ(j["avisos"].size(), 1u);
  EXPECT_EQ(j["avisos"][0]["tipo"], 2);
  EXPECT_EQ(j["avisos"][0]["texto"],
            "ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4");
  // rfind(x, 0) == 0 checks that the text starts with x; texts keep the engine's "\r\n" line
  // breaks.
  EXPECT_EQ(j["mensagens"][0].get<std::string>().rfind("ÁREA DE AÇO\r\n\r\n", 0), 0u);
  EXPECT_EQ(j["memoria"][1], "::DADOS DE ENTRADA::");
  EXPECT_EQ(j["relatorio"].get<std::string>().rfind("::CONVENÇÃO DE VARIÁVEIS::\r\n", 0), 0u);
  // True after a completed run; the stopped run below reports false.
  EXPECT_TRUE(j["resultadoPendente"].get<bool>());

  // A stopped run: no report, results not ready, exit 1.
  s = Roda(ExemploFR({"--json", "--campo", "FR_eMk=22000"}));
  // A moment of 22000 can't be designed: the exit is kSaidaInterrompida, the report is empty and
  // the warning names the impossibility, yet the JSON is still written.
  EXPECT_EQ(s.codigo, cli::kSaidaInterrompida);
  const auto k = nlohmann::json::parse(s.out);
  EXPECT_EQ(k["avisos"][0]["texto"], "IMPOSSÍVEL DIMENSIONAR");
  EXPECT_EQ(k["relatorio"], "");
  EXPECT_FALSE(k["resultadoPendente"].get<bool>());
}

TEST(Cli, UnidadesSIEFormatoHTML) {
  // Inputs in SI for a section of 0.2 × 0.5 m with d1 of 0.05 m; the expected area is the same
  // 8.235 cm² as the kgf runs.
  const Saida s = Roda({"calcular", "FR", "--si", "--formato", "html", "--campo", "FR_cTipoAco=1",
                        "--campo", "FR_eFck=25", "--campo", "FR_eBw=0.2", "--campo", "FR_eH=0.5",
                        "--campo", "FR_eD1=0.05", "--campo", "FR_eMk=100"});
  ASSERT_EQ(s.codigo, 0) << s.err;
  // The html format wraps the report in a whole page.
  EXPECT_NE(s.out.find("<html lang=\"pt-BR\">"), std::string::npos);
  EXPECT_NE(s.out.find("8.235 cm²"), std::string::npos);
  EXPECT_NE(s.out.find("Módulo de Flexão Pura"), std::string::npos);
}

TEST_F(PastaTemporaria, EntradaJson) {
  const auto arquivo = pasta / "entrada.json";
  std::ofstream(arquivo) << R"({"FR_cTipoAco": 1, "FR_eFck": 250, "FR_eBw": "20", "FR_eH": 50,
                                "FR_eD1": 5.0, "FR_eMk": "10000", "FR_cListarBitolasEspacamentos": true})";
  Saida s = Roda({"calcular", "FR", "--entrada", arquivo.string()});
  ASSERT_EQ(s.codigo, 0) << s.err;
  EXPECT_NE(s.out.find(":::AS = 8.235 cm²"), std::string::npos);
  // The bar-and-spacing option set in the JSON adds this section to the report.
  EXPECT_NE(s.out.find("::BITOLA CA50 E ESPAÇAMENTO (cm)::"), std::string::npos);

  // A damaged input file is a file error (code 3; usage errors alone keep 2).
  std::ofstream(arquivo) << "{ nao e json";
  // The same file overwritten with broken JSON is a file error, not a usage error.
  s = Roda({"calcular", "FR", "--entrada", arquivo.string()});
  EXPECT_EQ(s.codigo, cli::kSaidaArquivo);
  EXPECT_NE(s.err.find("não é um JSON válido"), std::string::npos);
}

TEST_F(PastaTemporaria, DadosDeUmArquivoDoUsuario) {
  // A user content file as the window writes it, with fields of other modules in it too.
  FormularioEmMemoria form;
  // Besides the FR fields, the form holds a switch and a field of another module (C_eVk), which
  // the FR run must leave alone.
  form.AdicionaSwitch("cSalvarDadosAutomaticamente", 0, true)
      .AdicionaCombo("FR_cTipoAco", 0, 3, 1)
      .AdicionaEdit("FR_eFck", 1, "250")
      .AdicionaEdit("FR_eBw", 2, "20")
      .AdicionaEdit("FR_eH", 3, "50")
      .AdicionaEdit("FR_eD1", 4, "5")
      .AdicionaEdit("FR_eMk", 5, "15000")
      .AdicionaEdit("C_eVk", 1, "10000");
  const auto arquivo = pasta / "DADOS.DAT";
  // Saved as the window saves it, then read back by `--dados`.
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(form, arquivo));
  Saida s = Roda({"calcular", "FR", "--dados", arquivo.string()});
  ASSERT_EQ(s.codigo, 0) << s.err;
  // The file's moment of 15000 gives a total area of 14.592 cm².
  EXPECT_NE(s.out.find(":::ASTotal = 14.592 cm²"), std::string::npos);
  // Options given on the command line win over the file.
  s = Roda({"calcular", "FR", "--dados", arquivo.string(), "--campo", "FR_eMk=10000"});
  // `--campo FR_eMk=10000` overrides the file's 15000, bringing the area back to ExemploFR's 8.235
  // cm².
  EXPECT_NE(s.out.find(":::AS = 8.235 cm²"), std::string::npos);

  // A file error (code 3), no longer the usage error's 2.
  std::ofstream(arquivo, std::ios::binary) << "isto nao e um arquivo do Trelix\r\n";
  // Binary mode keeps the "\r\n" as written; a file without the expected content is reported as
  // unreadable with kSaidaArquivo.
  s = Roda({"calcular", "FR", "--dados", arquivo.string()});
  EXPECT_EQ(s.codigo, cli::kSaidaArquivo);
  EXPECT_NE(s.err.find("ilegível"), std::string::npos);
}

TEST_F(PastaTemporaria, DadosRestauramAGradeDeEstribos) {
  // Stirrups of 20 mm around 16 mm bars push the bars inward: the column needs more of them.
  const std::vector<std::vector<std::string>> estribos = {
      {"Bitola (mm)", "Estribo (mm)"}, {"10", "5"}, {"12.5", "5"}, {"16", "20"},
      {"20", "20"}, {"25", "20"}, {"32", "20"}, {"40", "20"}};
  FormularioEmMemoria form;
  form.AdicionaSwitch("cSalvarDadosAutomaticamente", 0, true)
      .AdicionaGrade("P_grdEstribos", 0, 2, static_cast<int>(estribos.size()));
  for (int r = 0; r < static_cast<int>(estribos.size()); ++r)
    for (int c = 0; c < 2; ++c) ASSERT_TRUE(form.DefineCelula("P_grdEstribos", c, r, estribos[r][c]));
  const auto arquivo = pasta / "DADOS.DAT";
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(form, arquivo));
  std::vector<std::string> pilar = {"calcular", "P"};
  for (const char* campo :
       {"P_eFck=250", "P_eHxx=20", "P_eHyy=40", "P_eLe=300", "P_eCnom=2.5", "P_eNsk=100",
        "P_eMxxTopo=3000", "P_eMxxBase=-3000", "P_eMyyTopo=1500", "P_eMyyBase=1500",
        "P_rXX_RotulaRotula=1", "P_rYY_RotulaRotula=1"}) {
    pilar.push_back("--campo");
    pilar.push_back(campo);
  }
  // Without the file the column needs 14 bars of 16 mm.
  Saida s = Roda(pilar);
  ASSERT_EQ(s.codigo, 0) << s.err;
  EXPECT_EQ(s.out.rfind("[MENSAGEM]\nARMADURA\n14 Ø 16\n", 0), 0u) << s.out.substr(0, 80);
  // With the file, 16 mm bars get 20 mm stirrups, and the count rises to 16.
  pilar.push_back("--dados");
  pilar.push_back(arquivo.string());
  s = Roda(pilar);
  ASSERT_EQ(s.codigo, 0) << s.err;
  EXPECT_EQ(s.out.rfind("[MENSAGEM]\nARMADURA\n16 Ø 16\n", 0), 0u) << s.out.substr(0, 80);
}

// ---------------------------------------------------------------- typed results

namespace {

// A column run of module P that completes, with `extra` appended after the fixed fields.
std::vector<std::string> ExemploP(std::vector<std::string> extra = {}) {
  std::vector<std::string> a = {"calcular", "P"};
  for (const char* c : {"P_eFck=250", "P_eHxx=20", "P_eHyy=40", "P_eLe=280", "P_eCnom=2.5",
                        "P_eNsk=80", "P_eMxxTopo=1000", "P_eMxxBase=-500", "P_eMyyTopo=500",
                        "P_eMyyBase=200", "P_rXX_RotulaRotula=1", "P_rYY_RotulaRotula=1"}) {
    a.push_back("--campo");
    a.push_back(c);
  }
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

}  // namespace

TEST(Cli, JsonTrazValoresNomeadosSolucoesEGradeReescrita) {
  // A damaged stirrup row: the run repairs it and hands the grid back.
  const Saida s = Roda(ExemploP({"--campo", "P_grdEstribos=Bitola (mm),Estribo (mm);10,abc", "--json"}));
  ASSERT_EQ(s.codigo, 0) << s.err;
  const auto j = nlohmann::json::parse(s.out);
  // Each named value carries its number and unit in SI, e.g. "N.m" for a moment.
  ASSERT_TRUE(j["valores"].contains("MdX.Topo"));
  EXPECT_EQ(j["valores"]["MdX.Topo"]["unidade"], "N.m");
  EXPECT_NEAR(j["valores"]["MdX.Base"]["valor"].get<double>(), -30451.68, 1e-6);
  // 80 tf is about 784532 N, so any factor above about 1.02 puts Nsd past 800000 N.
  EXPECT_GT(j["valores"]["Nsd"]["valor"].get<double>(), 800000.0);  // 80 Tf times the factors
  ASSERT_FALSE(j["solucoes"].empty());
  // The first solution has economia 0 and its AS equals the top-level AS.
  EXPECT_EQ(j["solucoes"][0]["economia"], 0.0);
  EXPECT_DOUBLE_EQ(j["solucoes"][0]["valores"]["AS"]["valor"].get<double>(),
                   j["valores"]["AS"]["valor"].get<double>());
  const auto grade = j["camposReescritos"]["P_grdEstribos"];
  // The whole grid comes back with eight rows, headers included, although only two rows were
  // given.
  ASSERT_EQ(grade.size(), 8u);
  EXPECT_EQ(grade[1][0], "10");
  EXPECT_EQ(grade[1][1], "5");  // the unreadable stirrup replaced by the first that fits
  // The text form echoes the rewritten field in the --campo notation.
  const Saida t = Roda(ExemploP());
  EXPECT_NE(t.out.find("[CAMPO REESCRITO] P_grdEstribos = Bitola (mm),Estribo (mm);10,5;"),
            std::string::npos);
}

TEST(Cli, JsonDeUmCalculoInterrompidoTrazAsChavesVazias) {
  // A width of zero stops the run with exit 1, but the keys are still present, just empty.
  const Saida s = Roda(ExemploFR({"--campo", "FR_eBw=0", "--json"}));
  EXPECT_EQ(s.codigo, 1);
  const auto j = nlohmann::json::parse(s.out);
  EXPECT_TRUE(j["valores"].empty());
  EXPECT_TRUE(j["camposReescritos"].empty());
  EXPECT_TRUE(j["tabelas"].empty());
  EXPECT_FALSE(j["resultadoPendente"].get<bool>());
}

TEST(Cli, ValoresDoModulo1EmSI) {
  // Inputs are in kgf units while the values come out in SI: the moment is 10000 kgf.m × 1.4, in
  // N.m.
  const auto j = nlohmann::json::parse(Roda(ExemploFR({"--json"})).out);
  // 10000 kgf.m, GamaF 1.4.
  EXPECT_DOUBLE_EQ(j["valores"]["Md"]["valor"].get<double>(), 140000);
  // The same numbers the report prints: ":::X = 0.147 m", "AS = 8.235 cm²".
  EXPECT_NEAR(j["valores"]["X"]["valor"].get<double>(), 0.147, 5e-4);
  // AS is in m², so ×1e4 gives cm²: 8.235e-4 m² becomes 8.235.
  EXPECT_NEAR(j["valores"]["AS"]["valor"].get<double>() * 1e4, 8.235, 5e-4);
  EXPECT_EQ(j["valores"]["AS"]["unidade"], "m²");
}

// A folder that cannot be made is a file error (code 3; it was 2 while file and usage errors
// shared it).
TEST_F(PastaTemporaria, SvgECsvSoGravamOQueOResultadoTemEPastaInvalidaEErroDeArquivo) {
  // Both folders are created even when nothing is written into them; FR draws nothing, so svg
  // stays empty.
  const Saida s = Roda(ExemploFR({"--svg", (pasta / "svg").string(), "--csv", (pasta / "csv").string()}));
  EXPECT_EQ(s.codigo, 0) << s.err;
  EXPECT_TRUE(std::filesystem::is_empty(pasta / "svg"));  // this module draws nothing
  // A regular file sits where a folder is asked for, so creating the folder fails with
  // kSaidaArquivo.
  std::ofstream(pasta / "arquivo") << "x";
  const Saida e = Roda(ExemploFR({"--svg", (pasta / "arquivo").string()}));
  EXPECT_EQ(e.codigo, cli::kSaidaArquivo);
  EXPECT_NE(e.err.find("Não foi possível criar a pasta"), std::string::npos);
}

TEST(Cli, PainelDesconhecidoEErroDeUso) {
  // FR has only panel 0, which can also be named "dados"; any other number is a usage error with
  // exit 2.
  const Saida s = Roda(ExemploFR({"--painel", "3"}));
  EXPECT_EQ(s.codigo, 2);
  EXPECT_NE(s.err.find("Painel desconhecido: \"3\" (use 0=Dados)"), std::string::npos);
  EXPECT_EQ(Roda(ExemploFR({"--painel", "dados"})).codigo, 0);
}
