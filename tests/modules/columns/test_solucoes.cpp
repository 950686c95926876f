// What a column run hands back besides its memory: one card and one section drawing per
// solution, the tables of bars and quantities, the rosette, and their files from the command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "core/execucao.h"
#include "modules/columns/pilar.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

// The worked column as panel field names and typed text. Executa types these pairs into the panel,
// and the CLI test passes each one as --campo name=value, so both paths compute the same column.
// RosetaIgualAoComandoDiagrama restates the section and concrete for the diagrama command as
// --largura 0.2, --altura 0.4 and --fck 25, so a change to kHxx, kHyy or kFck here must be
// repeated there.
const std::vector<std::pair<const char*, const char*>> kExemplo = {
    {p::kFck, "250"},      {p::kHxx, "20"},          {p::kHyy, "40"},
    {p::kLe, "300"},       {p::kCnom, "3"},          {p::kNsk, "100"},
    {p::kMxxTopo, "3000"}, {p::kMxxBase, "-2000"},   {p::kMyyTopo, "1500"},
    {p::kMyyBase, "1000"}, {p::kXRotulaRotula, "1"}, {p::kYRotulaRotula, "1"}};

// One run's outcome. estado.Resultado receives the cards, drawings and tables. pilar receives the
// module's own solution list, which the tests compare against those cards field by field.
struct Execucao {
  FimDaExecucao fim{};
  EstadoDaExecucao estado;
  ResultadoDoPilar pilar;
};

void Executa(Execucao& r) {
  const Painel& painel = PainelPilar();
  Entradas e = Entradas::DoPainel(painel);
  // Define rejects a field it cannot take, and the streamed name shows which one.
  for (const auto& [nome, valor] : kExemplo) ASSERT_TRUE(e.Define(nome, valor)) << nome;
  // Applied once, after every field is set.
  e.AplicaChaves(painel);
  // The services record is local and thrown away, because these tests read only the result in
  // r.estado.
  ServicosGravados servicos;
  r.estado.ModuloAtual = 7;
  // ExecutaCalculo returns how the run ended and fills r.estado. ModuloPilarCom also writes the
  // raw solutions into r.pilar.
  r.fim = ExecutaCalculo(ModuloPilarCom(r.pilar, {}), e, servicos, r.estado);
}

}  // namespace

TEST(SolucoesDoPilar, UmCartaoEUmDesenhoPorSolucaoEARoseta) {
  Execucao r;
  Executa(r);
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const ResultadoDoModulo& res = r.estado.Resultado;
  const auto& sol = r.pilar.solucoes;
  // The module makes exactly one card for each raw solution.
  ASSERT_EQ(res.solucoes.size(), sol.size());
  // One section drawing for each solution, plus the rosette as the last drawing. For example, 3
  // solutions give 4 drawings, and index 3 is "roseta".
  ASSERT_EQ(res.desenhos.size(), sol.size() + 1);
  for (size_t i = 0; i < sol.size(); ++i) {
    SCOPED_TRACE(i);
    const Solucao& s = res.solucoes[i];
    // Card i points at drawing i by its 0-based index, while names are 1-based, so card 0 uses
    // drawing "secao-1".
    ASSERT_EQ(s.desenho, static_cast<int>(i));
    EXPECT_EQ(res.desenhos[i].nome, "secao-" + std::to_string(i + 1));
    EXPECT_EQ(res.desenhos[i].titulo, s.titulo);
    // Ordered by ratio: the economy grows from the first (0) to the last (1).
    EXPECT_DOUBLE_EQ(s.economia, i == 0 ? 0.0 : i + 1 == sol.size() ? 1.0 : s.economia);
    // The line above compares the middle cards with themselves, so this non-decreasing check is
    // the only one that pins them down: the first is 0, the last is 1, and none is below its
    // predecessor.
    if (i > 0) {
      EXPECT_GE(s.economia, res.solucoes[i - 1].economia);
    }
    // Each card carries the resisting values of its own diagram.
    EXPECT_NE(std::find_if(s.itens.begin(), s.itens.end(),
                           [](const auto& it) { return it.first == "Mxr.Máximo"; }),
              s.itens.end());
    // Its own interaction diagram for the detail view: the curve of its arrangement, which
    // the rosette of the run shows for the first one.
    ASSERT_TRUE(s.diagrama);
    // Each card's own diagram is named with the same 1-based number as its section: "roseta-1",
    // "roseta-2", and so on.
    EXPECT_EQ(s.diagrama->nome, "roseta-" + std::to_string(i + 1));
    EXPECT_TRUE(s.diagrama->exploracao);
    // One drawn bar for each bar of the raw solution.
    ASSERT_EQ(s.barras.size(), sol[i].xBarrasFOC.size());
    // The card's bitola is the raw Bitola divided by 1000.
    EXPECT_DOUBLE_EQ(s.bitola, sol[i].Bitola / 1000);
    // Every bar's coordinates for scripts.
    for (size_t b = 0; b < sol[i].xBarrasFOC.size(); ++b) {
      // Bar numbers in the value names are 1-based, so bar 0 is read from "x.1" and "y.1".
      const std::string nb = std::to_string(b + 1);
      // Looks up a named value on the card. A missing name records a failure and returns 0.0, so
      // the loop goes on and reports every missing bar, not just the first one.
      auto valor = [&](const std::string& nome) {
        for (const auto& v : s.valores)
          if (v.nome == nome) return v.valor;
        ADD_FAILURE() << nome;
        return 0.0;
      };
      EXPECT_DOUBLE_EQ(valor("x." + nb), sol[i].xBarrasFOC[b]);
      EXPECT_DOUBLE_EQ(valor("y." + nb), sol[i].yBarrasFOC[b]);
      // The drawn point must equal the raw coordinates exactly, not only the named values.
      EXPECT_EQ(s.barras[b], (Ponto{sol[i].xBarrasFOC[b], sol[i].yBarrasFOC[b]}));
    }
  }
  // The suggested arrangement's diagram is the run's rosette.
  ASSERT_TRUE(res.solucoes[0].diagrama);
  // The first card's diagram and the run's last drawing, the rosette, must hold the same number of
  // items and the same explored points.
  EXPECT_EQ(res.solucoes[0].diagrama->itens.size(), res.desenhos.back().itens.size());
  EXPECT_EQ(res.solucoes[0].diagrama->exploracao->pontos,
            res.desenhos.back().exploracao->pontos);
  // The first solution of the example: 14 Ø 16 (6 / 3), two horizontal ties.
  const Solucao& primeira = res.solucoes[0];
  // Bar count, diameter, the 6/3 split and the ratio of the first solution, in the card title's
  // format.
  EXPECT_EQ(primeira.titulo, "14 Ø 16 - 6/3 - 3.52%");
  // Returns "(ausente)" for a missing caption, so a failed EXPECT_EQ shows that the caption is
  // absent instead of showing an empty string.
  auto item = [&](const std::string& legenda) {
    for (const auto& [l, t] : primeira.itens)
      if (l == legenda) return t;
    return std::string("(ausente)");
  };
  EXPECT_EQ(item("Longitudinal"), "14 Ø 16 mm  ( 6 / 3 )");
  EXPECT_EQ(item("Transversal"), "16 Ø 5mm c/ 19 cm");
  EXPECT_EQ(item("Peso total armadura"), "82.1 kgf  (100%)");
  EXPECT_EQ(item("Armadura ganchos"), "1.3 kgf  (1.6%)");
  EXPECT_NE(item("Mxr.Máximo"), "(ausente)");
  // The detail as text, bar locations and resisting values included, for the clipboard.
  ASSERT_FALSE(primeira.detalhe.empty());
  EXPECT_EQ(primeira.detalhe.front(), "Armadura:");
  EXPECT_NE(std::find(primeira.detalhe.begin(), primeira.detalhe.end(),
                      "Locação das barras (CG=0,0):"),
            primeira.detalhe.end());
  // The section's resisting values are the fifth line from the end, so exactly four lines follow
  // that header. Adding or removing any of them moves this index.
  EXPECT_EQ(primeira.detalhe[primeira.detalhe.size() - 5], "Esforços resistentes da seção:");
  EXPECT_EQ(res.desenhos.back().nome, "roseta");

  // Exactly two tables, in this order: quantities with one row per solution, then bars with one
  // row per bar across all solutions.
  ASSERT_EQ(res.tabelas.size(), 2u);
  EXPECT_EQ(res.tabelas[0].nome, "quantitativos");
  EXPECT_EQ(res.tabelas[0].linhas.size(), sol.size());
  EXPECT_EQ(res.tabelas[1].nome, "barras");
  size_t barras = 0;
  // The bar rows add up over every solution. For example, solutions of 14 and 12 bars give 26
  // rows.
  for (const auto& s : sol) barras += s.xBarrasFOC.size();
  EXPECT_EQ(res.tabelas[1].linhas.size(), barras);
}

// The rosette's curve is the diagram that `trelix-cli diagrama` gives for the suggested
// arrangement under the design axial force.
TEST(SolucoesDoPilar, RosetaIgualAoComandoDiagrama) {
  Execucao r;
  Executa(r);
  ASSERT_EQ(r.fim, FimDaExecucao::Concluida);
  const Desenho& roseta = r.estado.Resultado.desenhos.back();
  ASSERT_EQ(roseta.nome, "roseta");
  // The curve is the first Poligono in the rosette's items. The assignment sits inside the
  // condition, so the loop stops as soon as get_if finds one.
  const Poligono* curva = nullptr;
  for (const auto& item : roseta.itens)
    if ((curva = std::get_if<Poligono>(&item))) break;
  ASSERT_NE(curva, nullptr);
  // The rosette's curve has 73 points, and the CLI output is compared with it point by point
  // below.
  ASSERT_EQ(curva->pontos.size(), 73u);

  // The suggested arrangement is the first solution, the one the rosette draws.
  const TSolucaoFOC& s = r.pilar.solucoes.front();
  // Prints 17 significant digits so that each double passes through the command-line text without
  // changing. This lets the curves agree within 1e-6.
  auto g17 = [](double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return std::string(buf);
  };
  // The section in metres, fck 25 and fyk 500, with the design axial force Nsd divided by 1000 as
  // --normal.
  std::vector<std::string> args = {
      "diagrama", "--largura", "0.2", "--altura", "0.4",      "--fck",
      "25",       "--fyk",     "500", "--json",   "--normal", g17(r.pilar.esforcos.Nsd / 1000)};
  // Each bar is one "--barra x,y,diameter" argument, using the raw coordinates and Bitola of the
  // first solution.
  for (size_t b = 0; b < s.xBarrasFOC.size(); ++b) {
    args.push_back("--barra");
    args.push_back(g17(s.xBarrasFOC[b]) + "," + g17(s.yBarrasFOC[b]) + "," + g17(s.Bitola));
  }
  std::ostringstream out, err;
  // A nonzero return fails here, and the test prints the CLI's error stream.
  ASSERT_EQ(cli::ExecutaCli(args, out, err), 0) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  ASSERT_EQ(j.at("pontos").size(), 73u);
  for (size_t i = 0; i < 73; ++i) {
    // JSON mx and my must match the rosette's x and y at the same index, for all 73 points.
    EXPECT_NEAR(j["pontos"][i]["mx"].get<double>(), curva->pontos[i].x, 1e-6) << i;
    EXPECT_NEAR(j["pontos"][i]["my"].get<double>(), curva->pontos[i].y, 1e-6) << i;
  }
}

TEST(SolucoesDoPilar, CliGravaUmSvgPorSolucaoEARoseta) {
  // The process id keeps the folder apart from other test processes running at the same time.
  // remove_all clears what a previous run left behind, so the existence checks below see only this
  // run's files.
  const auto pasta =
      std::filesystem::temp_directory_path() / ("trelix_solucoes_" + std::to_string(::getpid()));
  std::filesystem::remove_all(pasta);
  // Runs module "P" with --json on standard output and the SVG files written into the folder.
  std::vector<std::string> args = {"calcular", "P", "--svg", pasta.string(), "--json"};
  for (const auto& [nome, valor] : kExemplo) {
    args.push_back("--campo");
    args.push_back(std::string(nome) + "=" + valor);
  }
  std::ostringstream out, err;
  // The exit code must be kSaidaConcluida, and the error stream is shown when it is not.
  ASSERT_EQ(cli::ExecutaCli(args, out, err), cli::kSaidaConcluida) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  // n is the number of solutions the CLI reported, and every file check below is counted from it.
  const size_t n = j.at("solucoes").size();
  ASSERT_GT(n, 0u);
  // Files secao-1 to secao-n must exist, and secao-(n+1) must not, so exactly n section files are
  // written.
  for (size_t i = 1; i <= n; ++i)
    EXPECT_TRUE(std::filesystem::exists(pasta / ("secao-" + std::to_string(i) + ".svg"))) << i;
  EXPECT_FALSE(std::filesystem::exists(pasta / ("secao-" + std::to_string(n + 1) + ".svg")));
  // The run's rosette file must contain the text "Intermediária".
  std::ifstream roseta(pasta / "roseta.svg");
  std::stringstream conteudo;
  conteudo << roseta.rdbuf();
  EXPECT_NE(conteudo.str().find("Intermediária"), std::string::npos);
  // In the JSON, valores is an object keyed by value name, and each entry keeps its number under
  // "valor".
  EXPECT_TRUE(j["solucoes"][0]["valores"].contains("x.1"));
  EXPECT_TRUE(j["solucoes"][0]["valores"].contains("PesoTotal"));
  // Each solution as a script takes it out: its bars, its diameter and the files of its
  // section and diagram.
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const auto& s = j["solucoes"][i];
    const std::string numero = std::to_string(i + 1);
    EXPECT_EQ(s.at("desenho"), "secao-" + numero);
    EXPECT_EQ(s.at("diagrama"), "roseta-" + numero);
    EXPECT_TRUE(std::filesystem::exists(pasta / ("roseta-" + numero + ".svg")));
    // The value "n" must equal the length of the barras list.
    ASSERT_EQ(s.at("barras").size(),
              static_cast<size_t>(s["valores"]["n"]["valor"].get<double>()));
    // The first bar's coordinates and the diameter, as the JSON lists give them, must match the
    // named values of the same solution.
    EXPECT_DOUBLE_EQ(s["barras"][0]["x"].get<double>(), s["valores"]["x.1"]["valor"].get<double>());
    EXPECT_DOUBLE_EQ(s["barras"][0]["y"].get<double>(), s["valores"]["y.1"]["valor"].get<double>());
    EXPECT_DOUBLE_EQ(s.at("bitola").get<double>(), s["valores"]["Bitola"]["valor"].get<double>());
  }
  // Removes the folder. If an ASSERT fails earlier, the test returns before this line and the
  // folder stays until the next run clears it.
  std::filesystem::remove_all(pasta);
}
