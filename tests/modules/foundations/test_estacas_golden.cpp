// Golden records of the pile capacity module: the panel item by item, and whole runs through the
// panel (notices, messages, memory, summary, named values, the results table and the depth
// diagram) over a table of cases, the stops and a seeded sweep of logs, pile types and shapes.
// TRELIX_REGRAVA_GOLDEN=1 rewrites the files (and fails, so a rewrite is reviewed).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/execucao.h"
#include "core/resultado.h"
#include "modules/foundations/estacas.h"
#include "tests/comum/golden.h"

using namespace trelix;
using namespace trelix::fundacoes;

namespace {

constexpr const char* kRegrava = "TRELIX_REGRAVA_GOLDEN";
const auto Escapa = teste::EscapaQuebrasEBarras;

using Log = std::vector<std::pair<std::string, std::string>>;
using Campos = std::vector<std::pair<std::string, std::string>>;

void EscreveTabela(std::ostream& o, const Tabela& t) {
  o << "tabela: " << t.nome << " | " << Escapa(t.titulo) << "\n";
  o << "  cabecalho:";
  for (const auto& c : t.cabecalho) o << " [" << Escapa(c) << "]";
  o << "\n";
  for (const auto& l : t.linhas) {
    o << "  linha:";
    for (const auto& c : l) o << " [" << Escapa(c) << "]";
    o << "\n";
  }
}

// One run: the fields typed over the defaults, then the log written into the grid.
void EscreveExecucao(std::ostream& o, const std::string& nome, const Log& log,
                     const Campos& campos) {
  const Painel& painel = PainelCapacidadeDeCarga();
  Entradas e = Entradas::DoPainel(painel);
  // Each field as the user types it, with the panel's reaction (a pile type writes F1 and F2).
  for (const auto& [n, v] : campos) {
    EXPECT_TRUE(e.Define(n, v)) << nome << " " << n;
    AoEditarCapacidadeDeCarga(e, n);
  }
  std::vector<MetroDaSondagem> metros;
  for (const auto& [solo, spt] : log) metros.push_back({solo, spt});
  e.Campo(cc::kSondagem).celulas = CelulasDaSondagem(metros);
  e.AplicaChaves(painel);

  o << "=== " << nome << "\n";
  o << "campos:";
  for (const auto& [n, v] : campos) o << " " << n << "=" << Escapa(v);
  o << "\nlog:";
  for (const auto& [solo, spt] : log) o << " " << solo << "/" << spt;
  o << "\n";
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  const FimDaExecucao fim = ExecutaCalculo(ModuloCapacidadeDeCarga(), e, servicos, estado);
  teste::EscreveSaidaDaExecucao(o, fim, servicos, estado);
  for (const auto& t : estado.Resultado.tabelas) EscreveTabela(o, t);
  for (const auto& d : estado.Resultado.desenhos) teste::EscreveDesenho(o, d);
}

TEST(EstacasGolden, Painel) {
  std::ostringstream o;
  for (const ItemDoPainel& i : PainelCapacidadeDeCarga().itens)
    teste::DescreveItemDoPainel(o, i, i.figura ? "figura" : "");
  teste::ComparaComArquivo("estacas_painel.txt", o.str(), kRegrava);
}

TEST(EstacasGolden, Execucoes) {
  const Log curto = {{"S", "10"}, {"SM", "12"}};
  // Every soil of the table once, SPT rising past the log's limits, then a metre of SPT 0.
  Log longo;
  for (int i = 0; i < kNumeroDeSolos; ++i)
    longo.push_back({TabelaDeSolos()[static_cast<size_t>(i)].codigo, std::to_string(3 + 4 * i)});
  longo.push_back({"S", "0"});
  struct Caso {
    const char* nome;
    Log log;
    Campos campos;
  };
  const std::vector<Caso> casos = {
      {"exemplo de um metro", {{"S", "10"}}, {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}}},
      {"dois metros", curto, {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}}},
      {"log longo", longo, {{cc::kDimensaoEstaca, "50"}, {cc::kSPT, "10"}}},
      {"quadrada", longo, {{cc::kTipoEstaca, "1"}, {cc::kDimensaoEstaca, "35"}, {cc::kSPT, "10"}}},
      {"pré-moldada", longo, {{cc::kTipo, "2"}, {cc::kDimensaoEstaca, "30"}, {cc::kSPT, "10"}}},
      {"atrito mínimo e segurança",
       longo,
       {{cc::kDimensaoEstaca, "60"},
        {cc::kSPT, "10"},
        {cc::kAtritoLateralMinimo, "50"},
        {cc::kCoeficienteDeSeguranca, "3"}}},
      {"atrito mínimo fora do intervalo",
       curto,
       {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}, {cc::kAtritoLateralMinimo, "0"}}},
      {"solo inconsistente no meio",
       {{"S", "10"}, {"X", "12"}, {"A", "20"}},
       {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}}},
      {"dimensão zero", curto, {{cc::kDimensaoEstaca, "0"}, {cc::kSPT, "10"}}},
      // The stops.
      {"log vazio", {}, {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}}},
      {"SPT vazio", curto, {{cc::kDimensaoEstaca, "40"}}},
      {"CS zero",
       curto,
       {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}, {cc::kCoeficienteDeSeguranca, "0"}}},
      {"F1 zero", curto, {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}, {cc::kF1, "0"}}},
      {"F2 negativo", curto, {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}, {cc::kF2, "-5"}}},
      {"D negativo", curto, {{cc::kDimensaoEstaca, "-40"}, {cc::kSPT, "10"}}},
      {"SPT do log sem número",
       {{"S", "10"}, {"SM", "doze"}},
       {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}}},
      {"nenhum solo conhecido",
       {{"X", "10"}, {"Y", "12"}},
       {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}}},
      {"F1 não numérico", curto, {{cc::kDimensaoEstaca, "40"}, {cc::kSPT, "10"}, {cc::kF1, "x"}}},
  };
  std::ostringstream o;
  for (const Caso& c : casos) EscreveExecucao(o, c.nome, c.log, c.campos);
  teste::ComparaComArquivo("estacas_execucoes.txt", o.str(), kRegrava);
}

TEST(EstacasGolden, Varredura) {
  const auto& solos = TabelaDeSolos();
  teste::Sorteio s(20261214);
  std::ostringstream o;
  for (int k = 0; k < 60; ++k) {
    Log log;
    const int metros = s.Inteiro(1, 25);
    for (int m = 0; m < metros; ++m)
      log.push_back({solos[static_cast<size_t>(s.Inteiro(0, kNumeroDeSolos - 1))].codigo,
                     std::to_string(s.Inteiro(0, 70))});
    Campos campos = {{cc::kTipo, std::to_string(s.Inteiro(0, kNumeroDeTiposDeEstaca - 1))},
                     {cc::kTipoEstaca, std::to_string(s.Inteiro(0, 1))},
                     {cc::kDimensaoEstaca, std::to_string(s.Inteiro(20, 120))},
                     {cc::kSPT, "10"},
                     {cc::kCoeficienteDeSeguranca, std::to_string(s.Inteiro(15, 40) / 10.0)},
                     {cc::kAtritoLateralMinimo, std::to_string(s.Inteiro(0, 120))}};
    // Some runs type their own F1 and F2 over those the type wrote.
    if (s.Inteiro(0, 3) == 0) {
      campos.push_back({cc::kF1, std::to_string(s.Inteiro(10, 40) / 10.0)});
      campos.push_back({cc::kF2, std::to_string(s.Inteiro(20, 80) / 10.0)});
    }
    EscreveExecucao(o, "varredura " + std::to_string(k), log, campos);
  }
  teste::ComparaComArquivo("estacas_varredura.txt", o.str(), kRegrava);
}

}  // namespace
