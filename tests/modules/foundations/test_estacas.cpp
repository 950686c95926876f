// Module 9, pile bearing capacity: the three methods on hand-checked logs, the run's failure
// paths, the panel's reactions, the boring log editing, the results table and the depth diagram.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "core/entradas.h"
#include "core/execucao.h"
#include "core/servicos.h"
#include "modules/foundations/estacas.h"
#include "modules/registro.h"
#include "persistence/conteudo.h"
#include "persistence/formulario.h"

namespace {

using namespace trelix;
using namespace trelix::fundacoes;

// One metre of a log: soil code and SPT.
struct Metro {
  // A soil code that IndiceDoSolo maps to an index, or to -1 when the code is unknown.
  std::string solo;
  // Raw SPT. Dados clamps it, so values outside 1 to 50 can be passed in.
  double spt;
};

// The record the run builds for a circular (or square) pile of D cm.
TDadosDeEntradaEstacas Dados(const std::vector<Metro>& log, double Dcm, bool circular = true,
                             int tipo = 0, double F1 = 2.5, double F2 = 5.0, double CS = 2.0,
                             double ALM = 0.8) {
  // Fills the method input directly, without the panel, so the three methods can be tested alone.
  TDadosDeEntradaEstacas d;
  // Converts the dimension from centimetres to metres. D 40 gives a perimeter of π·0.4 ≈ 1.2566 m
  // and an area of π·0.16/4 ≈ 0.12566 m² for a circular pile, or 1.6 m and 0.16 m² for a square
  // one.
  const double D = Dcm / 100;
  d.Perimetro = circular ? std::numbers::pi * D : 4 * D;
  d.Area = circular ? std::numbers::pi * D * D / 4 : D * D;
  d.F1 = F1;
  d.F2 = F2;
  d.TipoEstaca = tipo;
  // The depth is the number of metres in the log, one layer per metre.
  d.Profundidade = static_cast<int>(log.size());
  d.AtritoLateralMinimo = ALM;
  d.CoeficienteDeSeguranca = CS;
  for (const Metro& m : log) {
    d.Solo.push_back(IndiceDoSolo(m.solo));
    // Clamps the SPT to 1 to 50, the same limits SptForaDosLimitesDoLog expects from the run. For
    // example, 60 becomes 50 and 0 becomes 1.
    d.SPT.push_back(std::clamp(m.spt, 1.0, 50.0));
  }
  return d;
}

// Turns soil and SPT pairs into grid cells. As SondagemMetroAMetro shows, these start with the
// "Metro, Solo, SPT" title row and then one numbered row per metre.
std::vector<std::vector<std::string>> Grade(
    const std::vector<std::pair<std::string, std::string>>& log) {
  std::vector<MetroDaSondagem> m;
  for (const auto& [solo, spt] : log) m.push_back({solo, spt});
  return CelulasDaSondagem(m);
}

struct Execucao {
  FimDaExecucao fim;
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

// A panel as the user fills it: the worked example's pile unless a field is changed.
Entradas Painel(const std::vector<std::pair<std::string, std::string>>& log,
                const std::vector<std::pair<std::string, std::string>>& campos = {}) {
  // Starts from the panel defaults, then sets the dimension to 40 and the SPT field to 10 before
  // applying the overrides. An override for either of these fields, including "", replaces these
  // values.
  Entradas e = Entradas::DoPainel(PainelCapacidadeDeCarga());
  e.Define(cc::kDimensaoEstaca, "40");
  e.Define(cc::kSPT, "10");
  for (const auto& [nome, valor] : campos) EXPECT_TRUE(e.Define(nome, valor)) << nome;
  // The log is written into the grid field's cells directly, not typed in.
  e.Campo(cc::kSondagem).celulas = Grade(log);
  // Applied last, after the overrides and the grid are set.
  e.AplicaChaves(PainelCapacidadeDeCarga());
  return e;
}

std::unique_ptr<Execucao> Roda(const Entradas& e) {
  auto r = std::make_unique<Execucao>();
  // The run fills r->servicos with notes and messages, and r->estado with the result.
  r->fim = ExecutaCalculo(ModuloCapacidadeDeCarga(), e, r->servicos, r->estado);
  return r;
}

// Note texts in the order the run issued them.
std::vector<std::string> Notas(const Execucao& r) {
  std::vector<std::string> v;
  for (const Nota& n : r.servicos.notas) v.push_back(n.Texto);
  return v;
}

// The run must give exactly one table. at(0) throws if there is none, so this helper is only used
// on runs that completed.
const Tabela& TabelaDa(const Execucao& r) {
  EXPECT_EQ(r.estado.Resultado.tabelas.size(), 1u);
  return r.estado.Resultado.tabelas.at(0);
}

// --- The methods --------------------------------------------------------------------------------

TEST(CapacidadeDeCarga, ExemploDeUmMetroDeAreia) {
  // One metre of sand with N 10, under a circular pile of 40 cm with the default factors.
  const TDadosDeEntradaEstacas d = Dados({{"S", 10}}, 40);
  const ResultadoDoMetodo a = CalculaCapacidadeDeCargaAokiVelloso(d);
  const ResultadoDoMetodo q = CalculaCapacidadeDeCargaDecourtQuaresma(d);
  const ResultadoDoMetodo c = CalculaCapacidadeDeCargaCabralAntunes(d);
  ASSERT_TRUE(a.ok && q.ok && c.ok);
  // Aoki's tip is 4 000 kPa over an area of 0.12566 m², which gives 502 655 N.
  EXPECT_NEAR(a.camadas[0].Rp, 502654.825, 1e-3);
  EXPECT_NEAR(a.camadas[0].Rl, 35185.838, 1e-3);
  // With the default least side friction of 0.8, Aoki's admissible load is the side friction
  // divided by 0.8, in tf at 10 000 N each: 35 186 / 10 000 / 0.8 ≈ 4.398, printed "4.4".
  EXPECT_NEAR(a.camadas[0].Qadm, 35185.838 / 10000 / 0.8, 1e-6);
  EXPECT_NEAR(q.camadas[0].Rp, 502654.825, 1e-3);
  // Décourt's side friction is U·10·(N/3 + 1) kPa over one metre: 1.2566·10·4.333·1000 ≈ 54 454 N.
  EXPECT_NEAR(q.camadas[0].Rl, 54454.273, 1e-3);
  // 54 454 / 0.8 / 10 000 ≈ 6.807 tf. Here, too, the side friction alone governs.
  EXPECT_NEAR(q.camadas[0].Qadm, 6.806784, 1e-6);
  EXPECT_NEAR(c.camadas[0].Rp, 314159.265, 1e-3);
  EXPECT_NEAR(c.camadas[0].Rl, 62831.853, 1e-3);
  EXPECT_EQ(a.coluna, std::vector<std::string>{"4.4"});
  EXPECT_EQ(q.coluna, std::vector<std::string>{"6.8"});
  EXPECT_EQ(c.coluna, std::vector<std::string>{"7.9"});
  // Resposta is the method's title and the deepest metre's load, separated by "\r\n".
  EXPECT_EQ(a.Resposta, "AOKI & VELLOSO\r\n4.4 tf");
  EXPECT_EQ(q.Resposta, "DECOURT & QUARESMA\r\n6.8 tf");
  EXPECT_EQ(c.Resposta, "CABRAL & ANTUNES\r\n7.9 tf");
}

// Logs checked by hand (an independent script of the formulas): cells of the three methods.
struct CasoDeLog {
  const char* nome;
  std::vector<Metro> log;
  double D;
  bool circular;
  int tipo;
  double F1, F2;
  std::vector<std::string> aoki, decourt, cabral;
};

TEST(CapacidadeDeCarga, LogsConferidosAMao) {
  const std::vector<CasoDeLog> casos = {
      {"quatro metros, Franki circular 50",
       {{"C", 3}, {"SM", 8}, {"S", 15}, {"SC", 22}},
       50,
       true,
       0,
       2.5,
       5.0,
       {"1.4", "6.4", "14.7", "30.2"},
       {"3.9", "11.6", "23.3", "39.7"},
       {"1.2", "7.5", "22.2", "39.5"}},
      // Silts and clays, bored square pile: α = 0.60 in silt; SPT 60 taken as 50 and 0 as 1.
      {"escavada quadrada 30",
       {{"M", 5}, {"MC", 12}, {"C", 60}, {"CM", 0}},
       30,
       false,
       5,
       3.0,
       6.0,
       {"1.5", "3.8", "18.8", "8.0"},
       {"2.6", "9.9", "20.4", "9.7"},
       {"1.9", "5.5", "20.5", "8.8"}},
      // Cabral's tip capped at 4 000 kPa (250 · 20 = 5 000 kPa).
      {"areia N 20", {{"S", 20}}, 40, true, 0, 2.5, 5.0, {"8.8"}, {"12.0"}, {"15.7"}},
  };
  for (const CasoDeLog& k : casos) {
    SCOPED_TRACE(k.nome);
    // Dados clamps this log's SPT of 60 to 50 and its SPT of 0 to 1, as the case note says.
    const TDadosDeEntradaEstacas d = Dados(k.log, k.D, k.circular, k.tipo, k.F1, k.F2);
    EXPECT_EQ(CalculaCapacidadeDeCargaAokiVelloso(d).coluna, k.aoki);
    EXPECT_EQ(CalculaCapacidadeDeCargaDecourtQuaresma(d).coluna, k.decourt);
    EXPECT_EQ(CalculaCapacidadeDeCargaCabralAntunes(d).coluna, k.cabral);
  }
}

TEST(CapacidadeDeCarga, PontaDeCabralLimitadaA4000kPa) {
  const TDadosDeEntradaEstacas d = Dados({{"S", 20}}, 40);
  // Area of a circular pile of 40 cm, in m².
  const double A = std::numbers::pi * 0.4 * 0.4 / 4;
  // N 20 would give 250·20 = 5 000 kPa, so the tip is held at 4 000 kPa times the area.
  EXPECT_NEAR(CalculaCapacidadeDeCargaCabralAntunes(d).camadas[0].Rp, 4000e3 * A, 1e-6);
  // Below the cap: 250 kPa · 15 = 3 750 kPa.
  const TDadosDeEntradaEstacas d15 = Dados({{"S", 15}}, 40);
  // N 15 gives 3 750 kPa, which stays below the cap and is used as is.
  EXPECT_NEAR(CalculaCapacidadeDeCargaCabralAntunes(d15).camadas[0].Rp, 3750e3 * A, 1e-6);
}

TEST(CapacidadeDeCarga, MediaDeDecourtComOsVizinhos) {
  // Layers with a layer above and below take the mean of the three; the ends their own N.
  EXPECT_DOUBLE_EQ(NMedioDecourt({10, 20, 33}, 0), 10);
  // A middle layer takes the mean of itself and its two neighbours: (10 + 20 + 33) / 3 = 21.
  EXPECT_DOUBLE_EQ(NMedioDecourt({10, 20, 33}, 1), 21);
  EXPECT_DOUBLE_EQ(NMedioDecourt({10, 20, 33}, 2), 33);
  // Two metres: no layer has both neighbours.
  EXPECT_DOUBLE_EQ(NMedioDecourt({4, 40}, 0), 4);
  EXPECT_DOUBLE_EQ(NMedioDecourt({4, 40}, 1), 40);
  // Raised to 3 (SPT 1 after the log's limit) and lowered to 50.
  EXPECT_DOUBLE_EQ(NMedioDecourt({1}, 0), 3);
  EXPECT_DOUBLE_EQ(NMedioDecourt({1, 2, 1}, 1), 3);
  EXPECT_DOUBLE_EQ(NMedioDecourt({50, 50, 50}, 1), 50);

  // The side friction of the middle layer follows the mean: 10·(21/3 + 1) kPa over U.
  const TDadosDeEntradaEstacas d = Dados({{"S", 10}, {"S", 20}, {"S", 33}}, 40);
  const ResultadoDoMetodo r = CalculaCapacidadeDeCargaDecourtQuaresma(d);
  ASSERT_TRUE(r.ok);
  const double U = std::numbers::pi * 0.4;
  // 10·(21/3 + 1) = 80 kPa over the perimeter π·0.4 and one metre, times 1000 to get N.
  EXPECT_NEAR(r.camadas[1].Rl, U * 10 * (21.0 / 3 + 1) * 1000, 1e-6);
  // The tip uses the layer's own N of 20, not the mean of 21. The value is 400 kPa times the area
  // π·0.04.
  EXPECT_NEAR(r.camadas[1].Rp, 400e3 * std::numbers::pi * 0.04 * 20, 1e-6);  // own N at the tip
  // SomaRl adds up the side friction of every layer down to this one.
  EXPECT_NEAR(r.camadas[2].SomaRl, r.camadas[0].Rl + r.camadas[1].Rl + r.camadas[2].Rl, 1e-6);
}

TEST(CapacidadeDeCarga, FatoresDeDecourtPorTipoEGrupo) {
  // α multiplies Décourt's tip and β multiplies its side friction. The values depend on the pile
  // type and on the soil's group, sand, silt or clay, as the codes show.
  struct Caso {
    int tipo;
    const char* solo;
    double alfa, beta;
  };
  const std::vector<Caso> casos = {
      {0, "S", 1.0, 1.0},    {3, "S", 0.5, 1.5},   {3, "M", 0.6, 1.5},
      {3, "C", 0.85, 1.5},   {4, "SM", 0.3, 1.0},  {5, "S", 0.5, 0.5},
      {5, "MS", 0.60, 0.65}, {5, "CM", 0.85, 0.8}, {2, "MCS", 1.0, 1.0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(TabelaDeTiposDeEstaca()[k.tipo].item) + " " + k.solo);
    const TDadosDeEntradaEstacas d = Dados({{k.solo, 10}}, 40, true, k.tipo);
    const ResultadoDoMetodo r = CalculaCapacidadeDeCargaDecourtQuaresma(d);
    // The soil table's C in kPa, times 1000 to get Pa.
    const double C = TabelaDeSolos()[IndiceDoSolo(k.solo)].C * 1000;
    EXPECT_NEAR(r.camadas[0].Rp, k.alfa * C * d.Area * 10, 1e-6);
    EXPECT_NEAR(r.camadas[0].Rl, k.beta * d.Perimetro * 10 * (10.0 / 3 + 1) * 1000, 1e-6);
  }
}

TEST(CapacidadeDeCarga, LimiteDosFatoresParciaisDeDecourt) {
  // A long, weak shaft and a strong tip with no least side friction: the partial-factor limit
  // (side / 1.3 + tip / 4, with CS = 2) governs over (side + tip) / 2.
  const TDadosDeEntradaEstacas d =
      Dados({{"C", 3}, {"C", 3}, {"S", 40}}, 40, true, 0, 2.5, 5.0, 2.0, 0.01);
  const ResultadoDoMetodo r = CalculaCapacidadeDeCargaDecourtQuaresma(d);
  const CamadaDaEstaca& c = r.camadas[2];
  const double qpf = (c.SomaRl / 1.3 + c.Rp / 4) / 10000;
  // Checks that this log really makes the partial-factor limit the smaller one. Without this
  // check, the next line could pass through the other branch.
  ASSERT_LT(qpf, (c.SomaRl + c.Rp) / 20000);
  EXPECT_NEAR(c.Qadm, qpf, 1e-9);
}

TEST(CapacidadeDeCarga, CodigosDeSolo) {
  struct Caso {
    const char* codigo;
    int indice;
  };
  // Codes ignore case and surrounding spaces (" sm " gives 1). Unknown codes, empty codes and
  // extra characters such as "S:" give -1. The 15 indices run from 0 ("S") to 14 ("CMS").
  const std::vector<Caso> casos = {{"S", 0},  {"SM", 1},  {"SCM", 4}, {"M", 5},     {"MC", 8},
                                   {"C", 10}, {"CS", 11}, {"CM", 13}, {"CMS", 14},  {" sm ", 1},
                                   {"X", -1}, {"", -1},   {"S:", -1}, {"Areia", -1}};
  for (const Caso& k : casos) EXPECT_EQ(IndiceDoSolo(k.codigo), k.indice) << k.codigo;
  // The group boundaries fall between indices 4 and 5 (sand to silt) and between 9 and 10 (silt to
  // clay).
  EXPECT_EQ(GrupoDoSolo(4), GrupoDeSolo::Areia);
  EXPECT_EQ(GrupoDoSolo(5), GrupoDeSolo::Silte);
  EXPECT_EQ(GrupoDoSolo(9), GrupoDeSolo::Silte);
  EXPECT_EQ(GrupoDoSolo(10), GrupoDeSolo::Argila);
}

TEST(CapacidadeDeCarga, FalhasDosMetodos) {
  struct Caso {
    const char* nome;
    double F1, F2, CS;
    bool aoki, decourt, cabral;
  };
  // CS = 0 makes all three methods fail. F1 = 0 or F2 = 0 makes only Aoki fail.
  const std::vector<Caso> casos = {
      {"CS = 0", 2.5, 5.0, 0, false, false, false},
      {"F1 = 0", 0, 5.0, 2, false, true, true},
      {"F2 = 0", 2.5, 0, 2, false, true, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const TDadosDeEntradaEstacas d = Dados({{"S", 10}, {"SM", 12}}, 40, true, 0, k.F1, k.F2, k.CS);
    const ResultadoDoMetodo a = CalculaCapacidadeDeCargaAokiVelloso(d);
    EXPECT_EQ(a.ok, k.aoki);
    EXPECT_EQ(CalculaCapacidadeDeCargaDecourtQuaresma(d).ok, k.decourt);
    EXPECT_EQ(CalculaCapacidadeDeCargaCabralAntunes(d).ok, k.cabral);
    if (!a.ok) {
      EXPECT_TRUE(a.Resposta.empty());
      // A failed method still gives one cell per metre, each one empty, so this two-metre log
      // gives two blank cells.
      EXPECT_EQ(a.coluna, (std::vector<std::string>{"", ""}));
    }
  }
}

// --- The run ------------------------------------------------------------------------------------

TEST(CapacidadeDeCarga, ExecucaoDoExemplo) {
  // The panel's default pile, a circle of 40 cm, over one metre of sand with N 10, which are the
  // same numbers as ExemploDeUmMetroDeAreia.
  auto r = Roda(Painel({{"S", "10"}}));
  ASSERT_EQ(r->fim, FimDaExecucao::Concluida) << ::testing::PrintToString(Notas(*r));
  // The result is marked pending only when the run completes. ExecucoesQueParam checks that it
  // stays false otherwise.
  EXPECT_TRUE(r->estado.ResultadoPendente);
  EXPECT_TRUE(r->servicos.notas.empty());
  ASSERT_EQ(r->servicos.mensagens.size(), 1u);
  // A single message joins the three Responsas with a blank line, "\r\n\r\n", between them.
  EXPECT_EQ(r->servicos.mensagens[0],
            "AOKI & VELLOSO\r\n4.4 tf\r\n\r\nDECOURT & QUARESMA\r\n6.8 tf\r\n\r\nCABRAL & "
            "ANTUNES\r\n7.9 tf");
  EXPECT_TRUE(r->estado.slMemoriaDeCalculo.empty());  // no memory, no glossary
  const Tabela& t = TabelaDa(*r);
  EXPECT_EQ(t.titulo, "Carga Admissível");
  EXPECT_EQ(t.cabecalho, (std::vector<std::string>{"Metro", "A.&Velloso (Tf)", "D.&Quaresma (Tf)",
                                                   "A.&Cabral (Tf)", "Média (Tf)"}));
  ASSERT_EQ(t.linhas.size(), 1u);
  // The Média column averages the rounded cells: (4.4 + 6.8 + 7.9) / 3 ≈ 6.37, printed "6.4".
  EXPECT_EQ(t.linhas[0], (std::vector<std::string>{"1", "4.4", "6.8", "7.9", "6.4"}));
  const ResultadoDoModulo& res = r->estado.Resultado;
  ASSERT_NE(res.Valor("Qadm.AokiVelloso"), nullptr);
  // The named values are in N. For Aoki, 35 186 / 0.8 ≈ 43 982.
  EXPECT_NEAR(res.Valor("Qadm.AokiVelloso")->valor, 43982.297, 1e-3);
  EXPECT_NEAR(res.Valor("Qadm.DecourtQuaresma")->valor, 68067.841, 1e-3);
  EXPECT_NEAR(res.Valor("Qadm.CabralAntunes")->valor, 78539.816, 1e-3);
  // The mean value is built from the rounded cells in tf, times 10 000, and not from the unrounded
  // loads.
  EXPECT_NEAR(res.Valor("Qadm.Media")->valor, (4.4 + 6.8 + 7.9) / 3 * 10000, 1e-6);
  // Every value the run hands back must be one the module declares.
  for (const ValorNomeado& v : res.valores)
    EXPECT_TRUE(ModuloCapacidadeDeCarga().DeclaraValor(v.nome)) << v.nome;
  EXPECT_EQ(res.desenhos.size(), 1u);
}

TEST(CapacidadeDeCarga, MediasPorLinhaEResumoNoMetroMaisProfundo) {
  auto r = Roda(
      Painel({{"C", "3"}, {"SM", "8"}, {"S", "15"}, {"SC", "22"}}, {{cc::kDimensaoEstaca, "50"}}));
  ASSERT_EQ(r->fim, FimDaExecucao::Concluida);
  const Tabela& t = TabelaDa(*r);
  const std::vector<std::vector<std::string>> esperado = {
      {"1", "1.4", "3.9", "1.2", "2.2"},
      {"2", "6.4", "11.6", "7.5", "8.5"},
      {"3", "14.7", "23.3", "22.2", "20.1"},
      {"4", "30.2", "39.7", "39.5", "36.5"},
  };
  // The last row's mean is (30.2 + 39.7 + 39.5) / 3 ≈ 36.47, printed "36.5".
  EXPECT_EQ(t.linhas, esperado);
  // The summary message takes each method's cell for the deepest metre.
  EXPECT_EQ(r->servicos.mensagens.at(0),
            "AOKI & VELLOSO\r\n30.2 tf\r\n\r\nDECOURT & QUARESMA\r\n39.7 tf\r\n\r\nCABRAL & "
            "ANTUNES\r\n39.5 tf");
}

TEST(CapacidadeDeCarga, SptForaDosLimitesDoLog) {
  // SPT 0 computes as 1 and 60 as 50.
  auto zero = Roda(Painel({{"SM", "0"}, {"S", "60"}}));
  auto limites = Roda(Painel({{"SM", "1"}, {"S", "50"}}));
  ASSERT_EQ(zero->fim, FimDaExecucao::Concluida);
  ASSERT_EQ(limites->fim, FimDaExecucao::Concluida);
  // An out-of-range SPT must give exactly the same table and message as the values at the limits.
  EXPECT_EQ(TabelaDa(*zero).linhas, TabelaDa(*limites).linhas);
  EXPECT_EQ(zero->servicos.mensagens, limites->servicos.mensagens);
}

TEST(CapacidadeDeCarga, MeiosArredondadosParaCima) {
  // Square 50 cm in sand with N = 1: Cabral gives exactly 1.25 tf, printed "1.3".
  auto r = Roda(Painel({{"S", "1"}}, {{cc::kTipoEstaca, "1"}, {cc::kDimensaoEstaca, "50"}}));
  ASSERT_EQ(r->fim, FimDaExecucao::Concluida);
  // For Cabral on a square pile of 50 cm with N 1, the exact result 1.25 is printed "1.3", so
  // halves round up. The mean (0.7 + 5.0 + 1.3) / 3 = 2.33 gives "2.3".
  EXPECT_EQ(TabelaDa(*r).linhas.at(0), (std::vector<std::string>{"1", "0.7", "5.0", "1.3", "2.3"}));
  // 25 200 N / 10 000 / 0.8 is 3.15 tf, though the arithmetic gives 3.1499999999999986.
  auto meio = Roda(Painel({{"S", "3"}}, {{cc::kTipoEstaca, "1"}, {cc::kDimensaoEstaca, "75"}}));
  ASSERT_EQ(meio->fim, FimDaExecucao::Concluida);
  // The result 3.1499999999999986 is still printed "3.2", so the rounding treats values this close
  // to a half as a half.
  EXPECT_EQ(TabelaDa(*meio).linhas.at(0).at(1), "3.2");
  ListagemDeCapacidade l;
  l.metro = {"1"};
  l.aoki = {"1.0"};
  l.decourt = {"1.5"};
  l.cabral = {"1.25"};
  // (1.0 + 1.5 + 1.25) / 3 is exactly 1.25, which also rounds up to "1.3".
  EXPECT_EQ(MediasDasLinhas(l), std::vector<std::string>{"1.3"});
}

TEST(CapacidadeDeCarga, DimensaoZeroDaZeroEmTodasAsCelulas) {
  auto r = Roda(Painel({{"S", "10"}, {"C", "4"}}, {{cc::kDimensaoEstaca, "0"}}));
  ASSERT_EQ(r->fim, FimDaExecucao::Concluida);
  // With a dimension of 0, perimeter and area are 0, so every method cell and every mean becomes
  // "0.0".
  for (const auto& linha : TabelaDa(*r).linhas)
    for (size_t k = 1; k < linha.size(); ++k) EXPECT_EQ(linha[k], "0.0");
  EXPECT_EQ(r->servicos.mensagens.at(0),
            "AOKI & VELLOSO\r\n0.0 tf\r\n\r\nDECOURT & QUARESMA\r\n0.0 tf\r\n\r\nCABRAL & "
            "ANTUNES\r\n0.0 tf");
  // Every value 0: the diagram keeps its curves on the axis, with no division by zero.
  const Desenho& d = r->estado.Resultado.desenhos.at(0);
  for (const Primitiva& p : d.itens)
    if (const auto* c = std::get_if<Poligonal>(&p))
      for (const Ponto& q : c->pontos) {
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
        // x 41 is the diagram's zero-load axis. With a greatest value of 0 the scale stays finite,
        // and every point stays on that axis.
        EXPECT_DOUBLE_EQ(q.x, 41);
      }
}

TEST(CapacidadeDeCarga, SoloInconsistenteFicaForaDasMedias) {
  auto r = Roda(Painel({{"S", "10"}, {"XY", "12"}, {"SM", "15"}}));
  ASSERT_EQ(r->fim, FimDaExecucao::Concluida);
  // One unknown soil gives a single note and the run still completes. This differs from the
  // all-unknown case, which stops.
  EXPECT_EQ(Notas(*r), std::vector<std::string>{"SOLO INCONSISTENTE"});
  const Tabela& t = TabelaDa(*r);
  // The unknown metre's row keeps its number, and all its other cells are empty.
  EXPECT_EQ(t.linhas.at(1), (std::vector<std::string>{"2", "", "", "", ""}));
  EXPECT_FALSE(t.linhas.at(2)[4].empty());
  // The unknown layer adds no side friction to the metre below.
  auto sem = Roda(Painel({{"S", "10"}, {"SM", "15"}}));
  ASSERT_EQ(sem->fim, FimDaExecucao::Concluida);
  // The metre below must match the same metre in a log without the unknown layer, for the Aoki and
  // Cabral columns.
  EXPECT_EQ(t.linhas.at(2)[1], TabelaDa(*sem).linhas.at(1)[1]);
  EXPECT_EQ(t.linhas.at(2)[3], TabelaDa(*sem).linhas.at(1)[3]);
}

// Runs that stop: what the user is told and that no results are handed back.
struct CasoDeFalha {
  // Case label, log rows, field overrides applied through Painel, the expected end, and the
  // expected notes in order.
  const char* nome;
  std::vector<std::pair<std::string, std::string>> log;
  std::vector<std::pair<std::string, std::string>> campos;
  FimDaExecucao fim;
  std::vector<std::string> notas;
};

TEST(CapacidadeDeCarga, ExecucoesQueParam) {
  const std::vector<std::pair<std::string, std::string>> log = {{"S", "10"}, {"SM", "12"}};
  // Failures with a pending entry ("log vazio", "solo do metro 1 vazio", an empty field) name the
  // pending item. An empty log or an empty first soil ends Interrompida, while an empty panel
  // field ends CamposPendentes. Zero factors report per-method instability, negative values report
  // DADOS INVÁLIDOS, and a log SPT that is not a number names its metre. F1 = 0 fails only Aoki,
  // yet the run still ends Instabilidade with nothing handed back.
  const std::vector<CasoDeFalha> casos = {
      {"log vazio",
       {},
       {},
       FimDaExecucao::Interrompida,
       {"HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Perfil do solo"}},
      {"solo do metro 1 vazio",
       {{"", "10"}, {"S", "12"}},
       {},
       FimDaExecucao::Interrompida,
       {"HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Perfil do solo"}},
      {"campo SPT vazio",
       log,
       {{cc::kSPT, ""}},
       FimDaExecucao::CamposPendentes,
       {"HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: SPT"}},
      {"dimensão vazia",
       log,
       {{cc::kDimensaoEstaca, ""}},
       FimDaExecucao::CamposPendentes,
       {"HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Diâmetro (cm)"}},
      {"CS = 0",
       log,
       {{cc::kCoeficienteDeSeguranca, "0"}},
       FimDaExecucao::Interrompida,
       {"INSTABILIDADE AOKI-VELLOSO", "INSTABILIDADE DECOURT-QUARESMA",
        "INSTABILIDADE CABRAL ANTUNES"}},
      {"F1 = 0",
       log,
       {{cc::kF1, "0"}},
       FimDaExecucao::Instabilidade,
       {"INSTABILIDADE AOKI-VELLOSO", "INSTABILIDADE"}},
      {"F2 = 0",
       log,
       {{cc::kF2, "0"}},
       FimDaExecucao::Instabilidade,
       {"INSTABILIDADE AOKI-VELLOSO", "INSTABILIDADE"}},
      {"D negativo",
       log,
       {{cc::kDimensaoEstaca, "-40"}},
       FimDaExecucao::Interrompida,
       {"DADOS INVÁLIDOS\r\nDIMENSÃO DA ESTACA NÃO PODE SER NEGATIVA"}},
      {"F1 negativo",
       log,
       {{cc::kF1, "-2.5"}},
       FimDaExecucao::Interrompida,
       {"DADOS INVÁLIDOS\r\nF1 NÃO PODE SER NEGATIVO"}},
      {"F2 negativo",
       log,
       {{cc::kF2, "-5"}},
       FimDaExecucao::Interrompida,
       {"DADOS INVÁLIDOS\r\nF2 NÃO PODE SER NEGATIVO"}},
      {"CS negativo",
       log,
       {{cc::kCoeficienteDeSeguranca, "-2"}},
       FimDaExecucao::Interrompida,
       {"DADOS INVÁLIDOS\r\nCOEFICIENTE DE SEGURANÇA NÃO PODE SER NEGATIVO"}},
      {"SPT do log sem número",
       {{"S", "10"}, {"SM", "doze"}},
       {},
       FimDaExecucao::Interrompida,
       {"DADOS INVÁLIDOS\r\nSPT DO METRO 2 NÃO É UM NÚMERO"}},
      {"nenhum solo conhecido",
       {{"X", "10"}, {"Y", "12"}},
       {},
       FimDaExecucao::Interrompida,
       {"SOLO INCONSISTENTE"}},
      {"F1 não numérico", log, {{cc::kF1, "abc"}}, FimDaExecucao::Instabilidade, {"INSTABILIDADE"}},
  };
  for (const CasoDeFalha& k : casos) {
    SCOPED_TRACE(k.nome);
    auto r = Roda(Painel(k.log, k.campos));
    EXPECT_EQ(r->fim, k.fim);
    EXPECT_EQ(Notas(*r), k.notas);
    // Whatever the end, a stopped run leaves nothing pending and hands back no message, table or
    // drawing.
    EXPECT_FALSE(r->estado.ResultadoPendente);
    EXPECT_TRUE(r->servicos.mensagens.empty());
    EXPECT_TRUE(r->estado.Resultado.tabelas.empty());
    EXPECT_TRUE(r->estado.Resultado.desenhos.empty());
  }
}

TEST(CapacidadeDeCarga, AtritoLateralMinimoLimitado) {
  // 0 % computes as 1 % and 150 % as 100 %.
  auto baixo = Roda(Painel({{"S", "10"}}, {{cc::kAtritoLateralMinimo, "0"}}));
  auto um = Roda(Painel({{"S", "10"}}, {{cc::kAtritoLateralMinimo, "1"}}));
  auto alto = Roda(Painel({{"S", "10"}}, {{cc::kAtritoLateralMinimo, "150"}}));
  auto cem = Roda(Painel({{"S", "10"}}, {{cc::kAtritoLateralMinimo, "100"}}));
  // The least side friction is clamped to 1 % to 100 %, so 0 must give the same table as 1, and
  // 150 the same as 100.
  EXPECT_EQ(TabelaDa(*baixo).linhas, TabelaDa(*um).linhas);
  EXPECT_EQ(TabelaDa(*alto).linhas, TabelaDa(*cem).linhas);
  // 100 %: the side friction alone is the admissible load (Aoki: 35 186 N).
  EXPECT_EQ(TabelaDa(*cem).linhas.at(0)[1], "3.5");
}

// --- The panel ----------------------------------------------------------------------------------

TEST(CapacidadeDeCarga, PainelPadraoCalculaAFrankiComSeusFatores) {
  const Entradas e = Entradas::DoPainel(PainelCapacidadeDeCarga());
  // The default is type 0, Franki, with F1 2.50, F2 5.00, CS 2.0 and a least side friction of 80.
  EXPECT_EQ(e.Indice(cc::kTipo), 0);
  EXPECT_EQ(TabelaDeTiposDeEstaca()[0].item, std::string("Franki"));
  EXPECT_EQ(e.Texto(cc::kF1), "2.50");
  EXPECT_EQ(e.Texto(cc::kF2), "5.00");
  EXPECT_EQ(e.Texto(cc::kCoeficienteDeSeguranca), "2.0");
  EXPECT_EQ(e.Texto(cc::kAtritoLateralMinimo), "80");
  // The default grid is the title row plus one empty metre 1. MetrosDaSondagem reads this as no
  // metres, which is why an untouched log stops the run.
  EXPECT_EQ(e.Campo(cc::kSondagem).celulas,
            (std::vector<std::vector<std::string>>{{"Metro", "Solo", "SPT"}, {"1", "", ""}}));
  // The soil list offers 15 items, matching indices 0 to 14 in CodigosDeSolo.
  EXPECT_EQ(e.Campo(cc::kSolo).numeroDeItens, 15);
  EXPECT_FALSE(e.Campo(cc::kF1).visivel);  // criteria hidden until "Exibir critérios"
}

TEST(CapacidadeDeCarga, TipoDeEstacaEscreveF1EF2) {
  struct Caso {
    int tipo;
    const char* D;
    const char* F1;
    const char* F2;
  };
  // For type 2 the factors rise with D: 1.38/2.75 at 30, 1.50/3.00 at 40 and 1.63/3.25 at 50, each
  // F2 twice its F1. A D that is empty or not a number leaves the typed F1 and F2 as they were.
  const std::vector<Caso> casos = {
      {0, "40", "2.50", "5.00"},  {1, "40", "1.75", "3.50"},
      {2, "40", "1.50", "3.00"},  {2, "30", "1.38", "2.75"},
      {2, "50", "1.63", "3.25"},  {3, "40", "2.20", "2.40"},
      {4, "40", "2.00", "6.00"},  {5, "40", "3.00", "6.00"},
      {2, "abc", "9.99", "8.88"},  // D not a number: F1 and F2 stay
      {2, "", "9.99", "8.88"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.tipo) + " D=" + k.D);
    Entradas e = Entradas::DoPainel(PainelCapacidadeDeCarga());
    // The values 9.99 and 8.88 are markers: if either survives, the reaction did not write that
    // field.
    e.Define(cc::kF1, "9.99");
    e.Define(cc::kF2, "8.88");
    e.Define(cc::kDimensaoEstaca, k.D);
    e.Define(cc::kTipo, std::to_string(k.tipo));
    // The reaction is called with the field's name after each Define, as the panel calls it after
    // an edit.
    AoEditarCapacidadeDeCarga(e, cc::kTipo);
    EXPECT_EQ(e.Texto(cc::kF1), k.F1);
    EXPECT_EQ(e.Texto(cc::kF2), k.F2);
  }
}

TEST(CapacidadeDeCarga, PreMoldadaSegueADimensaoAteOUsuarioDigitarF1F2) {
  // Edits in the order given, the panel reacting after each.
  struct Caso {
    const char* nome;
    std::vector<std::pair<std::string, std::string>> edicoes;
    const char* F1;
    const char* F2;
  };
  // Type 2 keeps following D through partial entries such as "3" and through text that is not a
  // number, such as "4O" with a letter O. Once the user types F1 or F2, whether before or after
  // choosing the type, those values stay in the form they were typed.
  const std::vector<Caso> casos = {
      // The panel's natural order: the type first, then D; Franki's 2.50 / 5.00 must not stay.
      {"tipo antes de D", {{cc::kTipo, "2"}, {cc::kDimensaoEstaca, "40"}}, "1.50", "3.00"},
      // Typed a digit at a time.
      {"D digitado aos poucos",
       {{cc::kTipo, "2"}, {cc::kDimensaoEstaca, "3"}, {cc::kDimensaoEstaca, "30"}},
       "1.38",
       "2.75"},
      {"D mudado depois",
       {{cc::kDimensaoEstaca, "40"}, {cc::kTipo, "2"}, {cc::kDimensaoEstaca, "50"}},
       "1.63",
       "3.25"},
      {"D que não é número, depois número",
       {{cc::kTipo, "2"}, {cc::kDimensaoEstaca, "4O"}, {cc::kDimensaoEstaca, "40"}},
       "1.50",
       "3.00"},
      // What the user typed stays, in any form.
      {"F1 e F2 do usuário",
       {{cc::kTipo, "2"},
        {cc::kDimensaoEstaca, "40"},
        {cc::kF1, "1.8"},
        {cc::kF2, "3.6"},
        {cc::kDimensaoEstaca, "50"}},
       "1.8",
       "3.6"},
      {"F1 e F2 do usuário com duas casas",
       {{cc::kF1, "2.40"},
        {cc::kF2, "7.00"},
        {cc::kTipo, "2"},
        {cc::kDimensaoEstaca, ""},
        {cc::kDimensaoEstaca, "60"}},
       "2.40",
       "7.00"},
      // Other types keep their own values whatever D is.
      {"Franki", {{cc::kTipo, "0"}, {cc::kDimensaoEstaca, "40"}}, "2.50", "5.00"},
      {"Raiz", {{cc::kTipo, "3"}, {cc::kDimensaoEstaca, "40"}}, "2.20", "2.40"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Entradas e = Entradas::DoPainel(PainelCapacidadeDeCarga());
    for (const auto& [nome, valor] : k.edicoes) {
      ASSERT_TRUE(e.Define(nome, valor)) << nome;
      AoEditarCapacidadeDeCarga(e, nome);
    }
    EXPECT_EQ(e.Texto(cc::kF1), k.F1);
    EXPECT_EQ(e.Texto(cc::kF2), k.F2);
  }

  // The run gives the same loads whichever of the two was filled first.
  auto preenche = [](const std::vector<std::string>& ordem) {
    Entradas e = Painel({{"S", "10"}, {"SM", "12"}});
    // Clears the dimension that Painel sets to 40, so the order of filling starts from no
    // dimension.
    e.Define(cc::kDimensaoEstaca, "");
    for (const std::string& nome : ordem) {
      e.Define(nome, nome == cc::kTipo ? "2" : "40");
      AoEditarCapacidadeDeCarga(e, nome);
    }
    return Roda(e);
  };
  const auto tipoPrimeiro = preenche({cc::kTipo, cc::kDimensaoEstaca});
  const auto dPrimeiro = preenche({cc::kDimensaoEstaca, cc::kTipo});
  ASSERT_EQ(tipoPrimeiro->fim, FimDaExecucao::Concluida);
  ASSERT_EQ(dPrimeiro->fim, FimDaExecucao::Concluida);
  EXPECT_EQ(TabelaDa(*tipoPrimeiro).linhas, TabelaDa(*dPrimeiro).linhas);
  EXPECT_EQ(tipoPrimeiro->servicos.mensagens, dPrimeiro->servicos.mensagens);
}

TEST(CapacidadeDeCarga, FormatoRenomeiaADimensao) {
  Entradas e = Entradas::DoPainel(PainelCapacidadeDeCarga());
  // Shape 1 is the square pile, so the dimension field's caption and prompt change to width.
  e.Define(cc::kTipoEstaca, "1");
  AoEditarCapacidadeDeCarga(e, cc::kTipoEstaca);
  EXPECT_EQ(e.Campo(cc::kDimensaoEstaca).legenda, "Largura (cm)");
  EXPECT_EQ(e.Campo(cc::kDimensaoEstaca).prompt, "Largura");
  // A reaction to an unrelated field must keep the current shape's caption, not reset it to
  // diameter.
  AoEditarCapacidadeDeCarga(e, cc::kSolo);  // re-applies the current shape
  EXPECT_EQ(e.Campo(cc::kDimensaoEstaca).legenda, "Largura (cm)");
  e.Define(cc::kTipoEstaca, "0");
  AoEditarCapacidadeDeCarga(e, cc::kTipoEstaca);
  EXPECT_EQ(e.Campo(cc::kDimensaoEstaca).legenda, "Diâmetro (cm)");
  EXPECT_EQ(e.Campo(cc::kDimensaoEstaca).prompt, "Diâmetro");
}

// --- The boring log -----------------------------------------------------------------------------

TEST(CapacidadeDeCarga, SondagemMetroAMetro) {
  std::vector<MetroDaSondagem> m;
  // AdicionaMetro takes a soil index and SPT text. Index 1 gives "SM" and index 13 gives "CM",
  // matching the codes table.
  m = AdicionaMetro(m, 1, "12");
  EXPECT_EQ(CelulasDaSondagem(m),
            (std::vector<std::vector<std::string>>{{"Metro", "Solo", "SPT"}, {"1", "SM", "12"}}));
  m = AdicionaMetro(m, 13, "4");
  EXPECT_EQ(CelulasDaSondagem(m).at(2), (std::vector<std::string>{"2", "CM", "4"}));
  // Not a whole number: nothing is added.
  for (const char* spt : {"", "4.5", "x", "1e2", " 4"})
    EXPECT_EQ(AdicionaMetro(m, 0, spt).size(), 2u) << spt;
  // A negative SPT is accepted here, and the 1 to 50 limit applies only during the run.
  EXPECT_EQ(AdicionaMetro(m, 0, "-3").size(), 3u);  // not limited here
  m = RemoveMetro(m);
  EXPECT_EQ(m.size(), 1u);
  m = RemoveMetro(m);
  // Removing the last metre leaves an empty list, which the grid still shows as an empty metre 1.
  EXPECT_EQ(CelulasDaSondagem(m),
            (std::vector<std::vector<std::string>>{{"Metro", "Solo", "SPT"}, {"1", "", ""}}));
  // Removing from an empty list stays empty.
  EXPECT_TRUE(RemoveMetro(m).empty());
  // A row 1 with an empty soil takes the next metre.
  std::vector<MetroDaSondagem> vazio = {{"", ""}};
  // A metre 1 with no soil is replaced by the new metre, not followed by it.
  EXPECT_EQ(AdicionaMetro(vazio, 0, "7").size(), 1u);
}

TEST(CapacidadeDeCarga, LeituraDaGrade) {
  // With the title row, without it, and rows of two cells (soil, SPT).
  const auto a = MetrosDaSondagem({{"Metro", "Solo", "SPT"}, {"1", "S", "10"}, {"2", "M", "3"}});
  const auto b = MetrosDaSondagem({{"1", "S", "10"}, {"2", "M", "3"}});
  const auto c = MetrosDaSondagem({{"S", "10"}, {"M", "3"}, {"", ""}, {"3", "", ""}});
  for (const auto* m : {&a, &b, &c}) {
    ASSERT_EQ(m->size(), 2u);
    EXPECT_EQ((*m)[1].solo, "M");
    EXPECT_EQ((*m)[1].spt, "3");
  }
  // The default grid reads as no metres at all.
  EXPECT_TRUE(MetrosDaSondagem({{"Metro", "Solo", "SPT"}, {"1", "", ""}}).empty());
}

// --- The diagram ---------------------------------------------------------------------------------

std::vector<const Poligonal*> Curvas(const Desenho& d) {
  // Polylines in display order. DiagramaEscalaECores relies on this order to be Aoki, Décourt,
  // Cabral and then the mean.
  std::vector<const Poligonal*> v;
  for (const Primitiva& p : d.itens)
    if (const auto* c = std::get_if<Poligonal>(&p)) v.push_back(c);
  return v;
}

// Band rectangles: full width, 40 high, below the titles.
std::vector<Cor> CoresDasFaixas(const Desenho& d) {
  // Soil bands are the filled four-point polygons that span the full width and are 40 units tall,
  // with their top at 121 or more from the top edge. The y values are flipped through H so they
  // are measured from the top.
  std::vector<Cor> v;
  const double H = d.vista.yMax;
  for (const Primitiva& p : d.itens) {
    const auto* g = std::get_if<Poligono>(&p);
    if (!g || g->pontos.size() != 4 || !g->preenchimento) continue;
    const double x0 = g->pontos[0].x, x1 = g->pontos[1].x;
    const double yTopo = H - g->pontos[0].y, yBase = H - g->pontos[2].y;
    if (x0 == 0 && x1 == d.vista.xMax && yBase - yTopo == 40 && yTopo >= 121)
      v.push_back(*g->preenchimento);
  }
  return v;
}

TEST(CapacidadeDeCarga, DiagramaEscalaECores) {
  auto r = Roda(
      Painel({{"C", "3"}, {"SM", "8"}, {"S", "15"}, {"SC", "22"}}, {{cc::kDimensaoEstaca, "50"}}));
  ASSERT_EQ(r->fim, FimDaExecucao::Concluida);
  const Desenho& d = r->estado.Resultado.desenhos.at(0);
  // For four metres, H = 5·41 + 81 = 286.
  const double W = kLarguraDoDiagrama, H = 5 * 41 + 81;
  EXPECT_DOUBLE_EQ(d.vista.xMax, W);
  EXPECT_DOUBLE_EQ(d.vista.yMax, H);

  const auto curvas = Curvas(d);
  ASSERT_EQ(curvas.size(), 4u);
  // Red, yellow, blue and black, in the same order as the curves.
  const std::vector<Cor> cores = {{255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 0, 0}};
  // Greatest value of all: Décourt's 39.7 tf at metre 4 spans W - 164 from x 41.
  const double escala = (W - 164) / 39.7;
  const std::vector<std::vector<double>> valores = {{1.4, 6.4, 14.7, 30.2},
                                                    {3.9, 11.6, 23.3, 39.7},
                                                    {1.2, 7.5, 22.2, 39.5},
                                                    {2.2, 8.5, 20.1, 36.5}};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(curvas[k]->traco.cor, cores[k]);
    EXPECT_DOUBLE_EQ(curvas[k]->traco.largura, 2);
    ASSERT_EQ(curvas[k]->pontos.size(), 5u);
    EXPECT_DOUBLE_EQ(curvas[k]->pontos[0].x, 41);
    // Each curve starts at zero load, 121 below the top, and then goes one point per metre, 41
    // lower each time.
    EXPECT_DOUBLE_EQ(curvas[k]->pontos[0].y, H - 121);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(curvas[k]->pontos[i + 1].x, 41 + valores[k][i] * escala, 1e-9);
      EXPECT_DOUBLE_EQ(curvas[k]->pontos[i + 1].y, H - (121 + 41.0 * (i + 1)));
    }
  }
  EXPECT_NEAR(curvas[1]->pontos[4].x, W - 123, 1e-9);

  // Bands from (220, 120, 120) at the least SPT (3) to (120, 220, 120) at the greatest (22).
  const auto faixas = CoresDasFaixas(d);
  ASSERT_EQ(faixas.size(), 4u);
  EXPECT_EQ(faixas[0], (Cor{220, 120, 120}));
  // With SPTs from 3 to 22, metre 2 (N 8) has t = 5/19: R = 220 − 26.3 ≈ 194 and G = 120 + 26.3 ≈
  // 146. Metre 3 (N 15) has t = 12/19, which gives 157 and 183.
  EXPECT_EQ(faixas[1], (Cor{194, 146, 120}));  // t = 5/19
  EXPECT_EQ(faixas[2], (Cor{157, 183, 120}));  // t = 12/19
  EXPECT_EQ(faixas[3], (Cor{120, 220, 120}));
}

TEST(CapacidadeDeCarga, CoresDasFaixas) {
  struct Caso {
    double N, Nmin, Nmax;
    Cor cor;
  };
  // When the least and greatest N are equal the band is grey 150. Otherwise t = (N − Nmin) / (Nmax
  // − Nmin) blends from (220, 120, 120) to (120, 220, 120). For N 6 in 5 to 13, t = 1/8: R = 207.5
  // becomes 208 and G = 132.5 becomes 133, each rounding halves away from zero.
  const std::vector<Caso> casos = {
      {10, 10, 10, {150, 150, 150}},  // all equal: grey
      {5, 5, 15, {220, 120, 120}},   {15, 5, 15, {120, 220, 120}},
      {10, 5, 15, {170, 170, 120}},  // not N / (Nmax - Nmin) = 1, which would give the top colour
      {6, 5, 13, {208, 133, 120}},   // 100 t = 12.5: halves away from zero
      {50, 40, 50, {120, 220, 120}},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(CorDaFaixa(k.N, k.Nmin, k.Nmax), k.cor) << k.N << " " << k.Nmin << " " << k.Nmax;

  // A log where every SPT is equal makes every band grey.
  auto r = Roda(Painel({{"S", "10"}, {"C", "10"}, {"M", "10"}}));
  for (const Cor& c : CoresDasFaixas(r->estado.Resultado.desenhos.at(0)))
    EXPECT_EQ(c, (Cor{150, 150, 150}));
}

TEST(CapacidadeDeCarga, DiagramaTemLegendaTitulosEEixo) {
  auto r = Roda(Painel({{"S", "10"}, {"SM", "14"}}));
  const Desenho& d = r->estado.Resultado.desenhos.at(0);
  std::vector<std::string> textos;
  for (const Primitiva& p : d.itens)
    if (const auto* t = std::get_if<Texto>(&p)) textos.push_back(t->texto);
  // The legend's method names, the titles, the metre numbers, the soil codes, the SPT values and
  // the axis "0" must all appear as text items.
  for (const char* esperado :
       {"Aoki & Velloso", "Decourt & Quaresma", "Cabral & Antunes", "Média", "i", "SOLO", "SPT",
        "CARGA ADMISSÍVEL", "1", "2", "S", "SM", "10", "14", "0"})
    EXPECT_NE(std::find(textos.begin(), textos.end(), esperado), textos.end()) << esperado;
  // SVG output of the display list.
  const std::string svg = EscreveSVG(d);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("CARGA ADMISSÍVEL"), std::string::npos);
}

// --- The command line ---------------------------------------------------------------------------

TEST(CapacidadeDeCarga, LinhaDeComando) {
  std::ostringstream out, err;
  // Fields are named with the CC_ prefix. A grid is given as rows separated by ';' with cells
  // separated by ','. On the command line the message uses "\n" where the run used "\r\n".
  const int saida =
      cli::ExecutaCli({"calcular", "CC", "--campo", "CC_eDimensaoEstaca=40", "--campo",
                       "CC_eSPT=10", "--campo", "CC_sgSondagem=Metro,Solo,SPT;1,S,10"},
                      out, err);
  EXPECT_EQ(saida, cli::kSaidaConcluida) << err.str();
  EXPECT_NE(out.str().find("AOKI & VELLOSO\n4.4 tf\n\nDECOURT & QUARESMA\n6.8 tf\n\nCABRAL & "
                           "ANTUNES\n7.9 tf"),
            std::string::npos)
      << out.str();

  // Without the title row, and the empty log.
  std::ostringstream out2, err2;
  // A grid without its title row is accepted.
  EXPECT_EQ(cli::ExecutaCli({"calcular", "CC", "--campo", "CC_eDimensaoEstaca=40", "--campo",
                             "CC_eSPT=10", "--campo", "CC_sgSondagem=1,S,10;2,SM,12"},
                            out2, err2),
            cli::kSaidaConcluida)
      << err2.str();
  // With no log the CLI exits kSaidaInterrompida and prints the pending note on standard output.
  std::ostringstream out3, err3;
  EXPECT_EQ(cli::ExecutaCli(
                {"calcular", "CC", "--campo", "CC_eDimensaoEstaca=40", "--campo", "CC_eSPT=10"},
                out3, err3),
            cli::kSaidaInterrompida);
  EXPECT_NE(out3.str().find("PENDENTE: Perfil do solo"), std::string::npos) << out3.str();
  // The module is registered under number 9.
  EXPECT_NE(ModuloRegistrado(9), nullptr);
}

TEST(CapacidadeDeCarga, LinhaDeComandoJsonCsvESvg) {
  // The gtest random seed makes each run's folder name different, and remove_all clears any
  // earlier one.
  const auto pasta =
      std::filesystem::temp_directory_path() /
      ("trelix-estacas-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(pasta);
  std::ostringstream out, err;
  const int saida =
      cli::ExecutaCli({"calcular", "CC", "--json", "--csv", (pasta / "csv").string(), "--svg",
                       (pasta / "svg").string(), "--campo", "CC_cTipo=5", "--campo",
                       "CC_eDimensaoEstaca=30", "--campo", "CC_cTipoEstaca=1", "--campo",
                       "CC_eSPT=1", "--campo", "CC_sgSondagem=M,5;MC,12;C,60;CM,0"},
                      out, err);
  // Type 5, a square pile of 30 cm and this log repeat the "escavada quadrada 30" hand case.
  // There, F1 3.0 and F2 6.0 were passed in explicitly. Here they come only from choosing the
  // type.
  ASSERT_EQ(saida, cli::kSaidaConcluida) << err.str() << out.str();
  const auto j = nlohmann::json::parse(out.str());
  ASSERT_EQ(j.at("tabelas").size(), 1u);
  // The bored pile's F1 3.00 / F2 6.00 come from choosing its type.
  const std::vector<std::vector<std::string>> linhas = {{"1", "1.5", "2.6", "1.9", "2.0"},
                                                        {"2", "3.8", "9.9", "5.5", "6.4"},
                                                        {"3", "18.8", "20.4", "20.5", "19.9"},
                                                        {"4", "8.0", "9.7", "8.8", "8.8"}};
  EXPECT_EQ(j.at("tabelas")[0].at("linhas").get<std::vector<std::vector<std::string>>>(), linhas);
  // The value is in N and belongs to the deepest metre: 79 564 / 10 000 ≈ 7.96, printed "8.0".
  EXPECT_NEAR(j.at("valores").at("Qadm.AokiVelloso").at("valor").get<double>(), 79564, 1e-6);
  EXPECT_EQ(j.at("valores").at("Qadm.AokiVelloso").at("unidade"), "N");
  std::ifstream csv(pasta / "csv" / "capacidade-de-carga.csv", std::ios::binary);
  std::string primeira;
  std::getline(csv, primeira);
  // The file is opened in binary so the CSV's CRLF line ending shows up as the trailing "\r".
  EXPECT_EQ(primeira, "Metro,A.&Velloso (Tf),D.&Quaresma (Tf),A.&Cabral (Tf),Média (Tf)\r");
  EXPECT_TRUE(std::filesystem::exists(pasta / "svg" / "diagrama-sondagem.svg"));
  std::filesystem::remove_all(pasta);
}

TEST(CapacidadeDeCarga, SondagemRestauradaDoArquivoDoUsuario) {
  // The saved grid holds its title row: the log comes back with its metres only.
  const auto pasta =
      std::filesystem::temp_directory_path() /
      ("trelix-estacas-dados-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(pasta);
  const std::vector<std::vector<std::string>> log = {{"Metro", "Solo", "SPT"},
                                                     {"1", "C", "3"},
                                                     {"2", "SM", "8"},
                                                     {"3", "S", "15"},
                                                     {"4", "SC", "22"}};
  FormularioEmMemoria form;
  // A grid with 3 columns and 5 rows, title row included. DefineCelula takes the column before the
  // row.
  form.AdicionaSwitch("cSalvarDadosAutomaticamente", 0, true)
      .AdicionaGrade(cc::kSondagem, 0, 3, static_cast<int>(log.size()));
  for (int r = 0; r < static_cast<int>(log.size()); ++r)
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(form.DefineCelula(cc::kSondagem, k, r, log[r][k]));
  const auto arquivo = pasta / "DADOS.DAT";
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(form, arquivo));
  std::ostringstream out, err;
  const int saida = cli::ExecutaCli({"calcular", "CC", "--json", "--dados", arquivo.string(),
                                     "--campo", "CC_eDimensaoEstaca=50", "--campo", "CC_eSPT=1"},
                                    out, err);
  // The folder is removed before the asserts, so it is gone even when one of them fails.
  std::filesystem::remove_all(pasta);
  ASSERT_EQ(saida, cli::kSaidaConcluida) << err.str() << out.str();
  const auto j = nlohmann::json::parse(out.str());
  const auto linhas = j.at("tabelas")[0].at("linhas").get<std::vector<std::vector<std::string>>>();
  ASSERT_EQ(linhas.size(), 4u);
  // The deepest row matches MediasPorLinhaEResumoNoMetroMaisProfundo, which shows the title row
  // was not read as a metre.
  EXPECT_EQ(linhas[3], (std::vector<std::string>{"4", "30.2", "39.7", "39.5", "36.5"}));
}

}  // namespace
