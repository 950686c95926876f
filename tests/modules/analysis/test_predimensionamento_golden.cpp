// Module 12, pre-sizing: the complete output of many runs of its three tabs (columns, beams,
// slabs) and the structs of the three searches over sweeps, compared byte for byte with
// data/predimensionamento_execucoes.txt. A change in what a run writes or finds shows here as the
// first differing line. TRELIX_REGRAVA_GOLDEN=1 rewrites the file (and fails, so that a rewrite
// is reviewed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/analysis/predimensionamento.h"
#include "modules/columns/predimensionamento_pilar.h"
#include "modules/registro.h"
#include "tests/comum/golden.h"

using namespace trelix;
using namespace trelix::analise;
using trelix::pilares::DimensionaPilar;
using trelix::pilares::PilarPreDimensionado;
using trelix::pilares::TDadosDeEntradaPilar;
namespace pdp = trelix::pilares::pdp;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// Indices into module 12's list of tabs, used both to pick the panel in EscreveCaso and to decide
// whether a run's progress count and digest are written; they must follow the order of Paineis().
constexpr int kPilares = 0, kVigas = 1, kLajes = 2;

// One run of a tab: nome heads its block in the output, painel picks the tab, campos are typed
// over the panel's fields, and interromper sets the stop request before the run so the interrupted
// path is recorded.
struct Caso {
  std::string nome;
  int painel;
  Campos campos;
  bool interromper = false;
};

// Short aliases for the shared golden helpers, so each written line stays compact; their text
// formats come from tests/comum/golden.h, and a change there changes every line written here.
const auto N = teste::Numero;
const auto Escapa = teste::EscapaQuebras;
const auto Fim_ = teste::NomeDoFim;
using teste::Digesto;

// Runs a tab in the usual units or, turned as the user turns it, in SI, and writes everything the
// run produced. The column search reports its progress by the clock: only its first report (always
// given) is kept; the beam and slab searches report every height.
void EscreveCaso(std::ostream& o, const Caso& caso, bool si) {
  // The dereference requires module 12 to be registered, and the cast requires caso.painel to be a
  // valid index into Paineis(); neither is checked here.
  const DefinicaoDoModulo& m = *ModuloRegistrado(12);
  const Painel& painel = *m.Paineis()[static_cast<size_t>(caso.painel)].painel;
  // Both calls for a case type the same campos text and differ only in the si flag, so a case's
  // [SI] block differs from its plain block only through the unit switch.
  Entradas e = teste::DigitaNoPainel(painel, caso.campos, si, caso.nome);
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  // Set before ExecutaCalculo so the module finds the stop request at its first check; the
  // interrupted cases otherwise use the plain example fields.
  estado.InterromperCalculos = caso.interromper;
  // Counts every progress call; the first call also fills primeiro, which stays empty if the run
  // reports no progress at all.
  int progressos = 0;
  std::string primeiro;
  Digesto d;
  // Each call feeds its fraction and text, joined with no separator, into the Digesto, so beam and
  // slab runs are pinned by a count and one hash instead of a line per height.
  OpcoesDaExecucao opcoes{.painel = caso.painel,
                          .progresso = [&](double fracao, const std::string& texto) {
                            if (progressos++ == 0) primeiro = N(fracao) + " " + texto;
                            d.Texto(N(fracao) + texto);
                          }};
  // Services, state and Digesto are fresh locals on every call, so nothing recorded by a case's
  // plain run can leak into its SI run.
  const FimDaExecucao fim = ExecutaCalculo(m, e, servicos, estado, opcoes);

  o << "=== " << caso.nome << (si ? " [SI]" : "") << "\n";
  o << "fim: " << Fim_(fim) << "\n";
  for (const Nota& n : servicos.notas)
    o << "nota: tipo " << n.TipoDaNota << " tempo " << n.TempoParaAutoFechar << " | "
      << Escapa(n.Texto) << "\n";
  for (const std::string& s : servicos.mensagens) o << "mensagem: " << Escapa(s) << "\n";
  o << "salvamentos: " << servicos.salvamentos << "\n";
  for (const std::string& l : estado.slMemoriaDeCalculo) o << "memoria: " << Escapa(l) << "\n";
  // Values and rewritten fields are written in full, but drawings, tables and cards only as
  // counts, so a change inside those three does not show in this file.
  const ResultadoDoModulo& r = estado.Resultado;
  for (const ValorNomeado& v : r.valores)
    o << "valor: " << v.nome << " = " << N(v.valor) << " " << v.unidade << "\n";
  for (const CampoReescrito& c : r.camposReescritos)
    o << "campo: " << c.nome << " = " << Escapa(c.texto) << "\n";
  o << "desenhos: " << r.desenhos.size() << " tabelas: " << r.tabelas.size()
    << " cartoes: " << r.solucoes.size() << "\n";
  o << "progresso: " << Escapa(primeiro);
  // Columns get only their first report, because a clock-driven count would differ from machine to
  // machine; for beams and slabs the count and hash are written after it.
  if (caso.painel != kPilares) o << " | " << progressos << " " << d.Hex();
  o << "\n";
}

// Appends instead of replacing: a base field named again in mais appears twice, and the override
// works because the later pair is typed after the base one.
Campos Com(Campos base, const Campos& mais) {
  for (const auto& m : mais) base.push_back(m);
  return base;
}

// The baseline of each tab in its usual units; every case below changes one or two of these with
// Com, so its block differs from the example block through those fields alone.
const Campos kPilar = {{pdp::kFck, "250"},
                       {pdp::kAlturaLance, "300"},
                       {pdp::kQuantidadeDeTetos, "4"},
                       {pdp::kAreaDeInfluencia, "16"}};
const Campos kViga = {
    {pdv::kFck, "250"}, {pdv::kBw, "20"}, {pdv::kMk, "15000"}, {pdv::kFk, "10000"}};
const Campos kLaje = {
    {pdl::kFck, "250"}, {pdl::kLx, "400"}, {pdl::kLy, "500"}, {pdl::kG, "100"}, {pdl::kQ, "200"}};

// Each case is written twice by SaidaCompleta, plain and SI, so adding, removing or reordering one
// here moves two blocks of the golden file, which must then be rewritten.
std::vector<Caso> CasosEscolhidos() {
  std::vector<Caso> r = {
      // Columns.
      {"pilar exemplo", kPilares, kPilar},
      {"pilar leve", kPilares,
       Com(kPilar, {{pdp::kQuantidadeDeTetos, "1"}, {pdp::kAreaDeInfluencia, "10"}})},
      {"pilar pesado", kPilares,
       Com(kPilar, {{pdp::kQuantidadeDeTetos, "12"}, {pdp::kAreaDeInfluencia, "30"}})},
      {"pilar alto", kPilares, Com(kPilar, {{pdp::kAlturaLance, "600"}})},
      {"pilar fck 50", kPilares, Com(kPilar, {{pdp::kFck, "509.858"}})},
      {"pilar fck 49.9", kPilares, Com(kPilar, {{pdp::kFck, "509"}})},
      {"pilar fck acima de 50", kPilares, Com(kPilar, {{pdp::kFck, "520"}})},
      {"pilar concreto fraco", kPilares, Com(kPilar, {{pdp::kFck, "20"}})},
      {"pilar esbeltez 35", kPilares, Com(kPilar, {{pdp::kIndiceEsbeltez, "20"}})},
      {"pilar esbeltez 60", kPilares, Com(kPilar, {{pdp::kIndiceEsbeltez, "60"}})},
      {"pilar taxa pequena", kPilares, Com(kPilar, {{pdp::kTaxaArmadura, "0.2"}})},
      {"pilar taxa 10", kPilares, Com(kPilar, {{pdp::kTaxaArmadura, "10"}})},
      {"pilar taxa 1", kPilares, Com(kPilar, {{pdp::kTaxaArmadura, "1"}})},
      {"pilar precisao 1", kPilares, Com(kPilar, {{pdp::kPrecisao, "1"}})},
      {"pilar passo 0.5", kPilares, Com(kPilar, {{pdp::kPassoIncremental, "0.5"}})},
      {"pilar gama a 2", kPilares, Com(kPilar, {{pdp::kGamaA, "2"}})},
      {"pilar cobrimento 10", kPilares, Com(kPilar, {{pdp::kD1, "10"}})},
      {"pilar carga media 3000", kPilares, Com(kPilar, {{pdp::kCargaMedia, "3000"}})},
      {"pilar gamas fora do padrao", kPilares,
       Com(kPilar, {{pdp::kGamaC, "1.5"}, {pdp::kGamaS, "1.2"}, {pdp::kGamaF, "1.3"}})},
      {"pilar gama zero", kPilares, Com(kPilar, {{pdp::kGamaC, "0"}})},
      {"pilar fck zero", kPilares, Com(kPilar, {{pdp::kFck, "0"}})},
      {"pilar lance zero", kPilares, Com(kPilar, {{pdp::kAlturaLance, "0"}})},
      {"pilar cobrimento negativo", kPilares, Com(kPilar, {{pdp::kD1, "-1"}})},
      {"pilar sem tetos", kPilares, Com(kPilar, {{pdp::kQuantidadeDeTetos, "0"}})},
      {"pilar fora de escala", kPilares, Com(kPilar, {{pdp::kAreaDeInfluencia, "1e308"}})},
      {"pilar sem solucao", kPilares,
       Com(kPilar, {{pdp::kQuantidadeDeTetos, "400"}, {pdp::kAreaDeInfluencia, "400"}})},
      {"pilar letras", kPilares, Com(kPilar, {{pdp::kFck, "vinte"}})},
      {"pilar campo vazio", kPilares, Com(kPilar, {{pdp::kAlturaLance, "-"}})},
      {"pilar interrompido", kPilares, kPilar, true},
      // Beams.
      {"viga exemplo", kVigas, kViga},
      {"viga sem momento", kVigas, Com(kViga, {{pdv::kMk, "0"}})},
      {"viga sem cortante", kVigas, Com(kViga, {{pdv::kFk, "0"}})},
      {"viga sem esforcos", kVigas, Com(kViga, {{pdv::kMk, "0"}, {pdv::kFk, "0"}})},
      {"viga momento negativo", kVigas, Com(kViga, {{pdv::kMk, "-15000"}})},
      {"viga estreita", kVigas, Com(kViga, {{pdv::kBw, "5"}})},
      {"viga CA25 e CA50", kVigas,
       Com(kViga, {{pdv::kAcoFlexao, "0"}, {pdv::kAcoCisalhamento, "1"}})},
      {"viga fck 90", kVigas, Com(kViga, {{pdv::kFck, "917.7"}})},
      {"viga fck acima de 90", kVigas, Com(kViga, {{pdv::kFck, "950"}})},
      {"viga passo 0.1", kVigas, Com(kViga, {{pdv::kPasso, "0.1"}})},
      {"viga passo 3", kVigas, Com(kViga, {{pdv::kPasso, "3"}})},
      {"viga d1 0.5", kVigas, Com(kViga, {{pdv::kD1, "0.5"}})},
      {"viga momento enorme", kVigas, Com(kViga, {{pdv::kMk, "9000000"}})},
      {"viga gama zero", kVigas, Com(kViga, {{pdv::kGamaS, "0"}})},
      {"viga largura zero", kVigas, Com(kViga, {{pdv::kBw, "0"}})},
      {"viga fora de escala", kVigas, Com(kViga, {{pdv::kMk, "1e308"}})},
      {"viga letras", kVigas, Com(kViga, {{pdv::kMk, "x"}})},
      {"viga campo vazio", kVigas, Com(kViga, {{pdv::kBw, "-"}})},
      {"viga interrompida", kVigas, kViga, true},
      // Slabs.
      {"laje exemplo", kLajes, kLaje},
      {"laje vaos trocados", kLajes, Com(kLaje, {{pdl::kLx, "500"}, {pdl::kLy, "400"}})},
      {"laje uma direcao", kLajes, Com(kLaje, {{pdl::kLy, "1000"}})},
      {"laje grande", kLajes, Com(kLaje, {{pdl::kLx, "800"}, {pdl::kLy, "900"}, {pdl::kQ, "500"}})},
      {"laje enorme", kLajes,
       Com(kLaje, {{pdl::kLx, "3000"}, {pdl::kLy, "3000"}, {pdl::kQ, "5000"}})},
      {"laje CA25", kLajes, Com(kLaje, {{pdl::kAco, "0"}})},
      {"laje CA60", kLajes, Com(kLaje, {{pdl::kAco, "2"}})},
      {"laje passo 10", kLajes, Com(kLaje, {{pdl::kPasso, "10"}})},
      {"laje passo 0.1", kLajes, Com(kLaje, {{pdl::kPasso, "0.1"}})},
      {"laje fck 60", kLajes, Com(kLaje, {{pdl::kFck, "611.8"}})},
      {"laje fck acima de 90", kLajes, Com(kLaje, {{pdl::kFck, "950"}})},
      {"laje sem cargas", kLajes, Com(kLaje, {{pdl::kG, "0"}, {pdl::kQ, "0"}})},
      {"laje carga negativa", kLajes, Com(kLaje, {{pdl::kQ, "-1"}})},
      {"laje vao zero", kLajes, Com(kLaje, {{pdl::kLx, "0"}})},
      {"laje d1 negativo", kLajes, Com(kLaje, {{pdl::kD1, "-1"}})},
      {"laje d1 grande", kLajes, Com(kLaje, {{pdl::kD1, "12"}})},
      {"laje gama zero", kLajes, Com(kLaje, {{pdl::kGamaF, "0"}})},
      {"laje fora de escala", kLajes, Com(kLaje, {{pdl::kG, "1e308"}})},
      {"laje letras", kLajes, Com(kLaje, {{pdl::kLx, "quatro"}})},
      {"laje campo vazio", kLajes, Com(kLaje, {{pdl::kQ, "-"}})},
      {"laje interrompida", kLajes, kLaje, true},
  };
  // For support cases typed 0 to 5 and named 1 to 6, adds one run with the base spans and one with
  // lx 600 greater than ly 350.
  for (int caso = 0; caso < 6; ++caso) {
    r.push_back({"laje caso " + std::to_string(caso + 1), kLajes,
                 Com(kLaje, {{pdl::kCaso, std::to_string(caso)}})});
    r.push_back(
        {"laje caso " + std::to_string(caso + 1) + " vaos trocados", kLajes,
         Com(kLaje, {{pdl::kCaso, std::to_string(caso)}, {pdl::kLx, "600"}, {pdl::kLy, "350"}})});
  }
  return r;
}

// Runs the column search on the struct directly, without a panel; the three bools are streamed as
// 1/0 digits back to back, so "100" reads as found, not interrupted, no failure.
void EscrevePilar(std::ostream& o, int i, const TDadosDeEntradaPilar& k,
                  const trelix::pilares::AcompanhamentoDoPreDimensionamento& a = {}) {
  const PilarPreDimensionado r = DimensionaPilar(k, a);
  o << "pilar " << i << ": " << r.encontrado << r.interrompido << r.falha << " marcador "
    << r.marcador << " tentativas " << r.tentativas << " b " << N(r.largura) << " h " << N(r.altura)
    << " taxa " << N(r.taxa) << "\n";
}

// The column search on its struct over a sweep of forces, strengths, storeys and options the
// tab does not offer (moments, buckling lengths, second order always).
void EscreveVarreduraDoPilar(std::ostream& o) {
  // 3 strengths × 3 forces × 2 heights × 4 variants give 72 rows, numbered 0 to 71; the end cases
  // below continue the same counter.
  int i = 0;
  for (double fck : {20e6, 30e6, 45e6})
    for (double nk : {150e3, 900e3, 3500e3})
      for (double lance : {2.8, 4.5})
        for (int variante = 0; variante < 4; ++variante) {
          TDadosDeEntradaPilar k;
          k.Fck = fck;
          k.AlturaLance = lance;
          k.Cobrimento = 0.03;
          k.Nk = nk;
          k.GamaF = 1.4 * 1.1;
          // Variant 3 halves the maximum reinforcement ratio, 0.02 against 0.04 in the other
          // three.
          k.TaxaMaximaDeArmaduraEmPercentual = variante == 3 ? 0.02 : 0.04;
          k.IndiceDeEsbeltezMaximo = 89.9;
          // The first width gives slenderness √12·lance/b = 89.9, but never less than 0.14 m:
          // lance 2.8 gives 3.464·2.8/89.9 ≈ 0.108, raised to 0.14; lance 4.5 gives ≈ 0.173.
          k.LarguraInicial = std::max(std::sqrt(12.0) * lance / 89.9, 0.14);
          // The last width gives slenderness 10: about 0.970 m for lance 2.8 and 1.559 m for 4.5.
          k.LarguraFinal = std::sqrt(12.0) * lance / 10;
          // Variant 1 adds end moments proportional to the force, with opposite signs at the top
          // and bottom in x.
          if (variante == 1) {
            k.MkTx = 0.02 * nk;
            k.MkBx = -0.01 * nk;
            k.MkTy = 0.01 * nk;
          }
          // Variant 2 doubles the buckling coefficient in x, keeps second order even where it
          // could be neglected, and adds a bottom moment in y.
          if (variante == 2) {
            k.CoeficienteFlambagemX = 2;
            k.DesprezarSegundaOrdemQuandoPermitido = false;
            k.MkBy = 0.015 * nk;
          }
          EscrevePilar(o, i++, k);
        }
  // The ends besides a suggestion: limits, no solution, failures and a stop from the caller.
  TDadosDeEntradaPilar base;
  // The end cases start from this base and change one field each through com, so every row differs
  // from the base by that field alone; its last width is √12·3/10 ≈ 1.039 m.
  base.Fck = 25e6;
  base.AlturaLance = 3;
  base.Cobrimento = 0.03;
  base.Nk = 800e3;
  base.LarguraInicial = 0.14;
  base.LarguraFinal = std::sqrt(12.0) * 3 / 10;
  base.IndiceDeEsbeltezMaximo = 89.9;
  auto com = [&](auto muda) {
    TDadosDeEntradaPilar k = base;
    muda(k);
    return k;
  };
  // These rows are numbered 72 to 83 in the order written, so inserting one renumbers every later
  // row of the golden file.
  EscrevePilar(o, i++, com([](auto& k) { k.Fck = 51e6; }));
  EscrevePilar(o, i++, com([](auto& k) { k.IndiceDeEsbeltezMaximo = 0; }));
  EscrevePilar(o, i++, com([](auto& k) { k.Nk = 5e9; }));
  EscrevePilar(o, i++, com([](auto& k) { k.MkTx = 1e308; }));
  EscrevePilar(o, i++, com([](auto& k) { k.Fck = 2e6; }));
  EscrevePilar(o, i++, com([](auto& k) { k.LarguraInicial = 0.08; }));
  EscrevePilar(o, i++, com([](auto& k) { k.IndiceDeEsbeltezMaximo = 40; }));
  EscrevePilar(o, i++, com([](auto& k) { k.TaxaMaximaDeArmaduraEmPercentual = 0.004; }));
  EscrevePilar(o, i++, com([](auto& k) { k.TaxaMaximaDeArmaduraEmPercentual = 0.2; }));
  EscrevePilar(o, i++, com([](auto& k) { k.FatorDeBitolaMaximaAdmissivel = 40; }));
  EscrevePilar(o, i++, com([](auto& k) { k.DistanciaMaximaEntreArmadurasEmM = 0.05; }));
  EscrevePilar(o, i++, com([](auto& k) { k.GamaF = 1e300; }));
  // Each poll increments chamadas, and interromper answers true from poll depois+1 on, so the
  // three rows show the search cut after 1, 5 and 40 polls.
  for (int depois : {1, 5, 40}) {
    int chamadas = 0;
    // chamadas is declared inside the loop and captured by reference; it stays alive because
    // EscrevePilar returns before the iteration ends.
    EscrevePilar(o, i++, base, {.interromper = [&] { return ++chamadas > depois; }});
  }
}

// Writes one direction's four heights with no newline; EscreveLaje ends the line after both
// directions and the rest of the result.
void EscreveDirecao(std::ostream& o, const char* nome, const DirecaoDaLaje& d) {
  o << " " << nome << " " << N(d.racionada) << " " << N(d.simples) << " " << N(d.dupla) << " "
    << N(d.minima);
}

// The four flags are streamed as 1/0 digits in the order found, interrupted, failure, invalid
// steel.
void EscreveLaje(std::ostream& o, int i, const TDadosDeEntradaLaje& d,
                 const AcompanhamentoDaBusca& a = {}) {
  const LajePreDimensionada r = DimensionaLaje(d, a);
  o << "laje " << i << ": " << r.encontrada << r.interrompida << r.falha << r.acoInvalido
    << " alturas " << r.alturas << " lx " << N(r.lx) << " ly " << N(r.ly);
  EscreveDirecao(o, "x", r.x);
  EscreveDirecao(o, "y", r.y);
  o << " def " << N(r.deformacao) << " venceY " << r.venceY << " h " << N(r.hSugerida) << " "
    << N(r.hDupla) << " " << N(r.hSimples) << " " << N(r.hRacionada) << " " << N(r.hMinima) << " "
    << N(r.hDeformacao) << " | " << Escapa(r.TextoResposta) << "\n";
}

// The slab search on its struct over cases, spans, loads and strengths.
void EscreveVarreduraDaLaje(std::ostream& o) {
  // 6 cases × 2 lx × 3 ly × 3 strengths give 108 rows, numbered 0 to 107.
  int i = 0;
  for (int caso = 1; caso <= 6; ++caso)
    for (double lx : {3.0, 5.5})
      for (double ly : {3.5, 7.0, 12.0})
        for (double fck : {20e6, 40e6, 70e6}) {
          TDadosDeEntradaLaje d;
          d.Fck = fck;
          d.D1 = 0.025;
          d.Lx = lx;
          d.Ly = ly;
          d.G = 1.5e3;
          // Odd cases take Q 2e3 and even cases 5e3, so each load appears in three of the six
          // cases.
          d.Q = caso % 2 ? 2e3 : 5e3;
          d.Caso = caso;
          d.PassoAltura = 0.005;
          // The row counter moves the steel type by one per row: caso 1 gives types 1, 2, 0 for
          // rows 0, 1, 2, and every combination of the sweep still gets a steel.
          d.TipoAco = (caso + i) % 3;
          EscreveLaje(o, i++, d);
        }
  // The end cases start from this base, as for the columns, and continue the row counter after
  // 107.
  TDadosDeEntradaLaje base;
  base.Fck = 25e6;
  base.D1 = 0.03;
  base.Lx = 4;
  base.Ly = 5;
  base.G = 1e3;
  base.Q = 2e3;
  base.PassoAltura = 0.005;
  auto com = [&](auto muda) {
    TDadosDeEntradaLaje d = base;
    muda(d);
    return d;
  };
  // Steel type 3 lies outside the 0 to 2 that the sweep uses; the row's fourth flag records how
  // the search takes it.
  EscreveLaje(o, i++, com([](auto& d) { d.TipoAco = 3; }));
  EscreveLaje(o, i++, com([](auto& d) { d.Q = 2e6; }));
  EscreveLaje(o, i++, com([](auto& d) { d.Lx = d.Ly = 25; }));
  EscreveLaje(o, i++, com([](auto& d) { d.GamaF = 1e300; }));
  EscreveLaje(o, i++, com([](auto& d) { d.PassoAltura = 0.0004; }));
  EscreveLaje(o, i++, com([](auto& d) { d.D1 = 0.3; }));
  // The same polling stop as for the columns, cut after 1 and after 30 polls.
  for (int depois : {1, 30}) {
    int chamadas = 0;
    EscreveLaje(o, i++, base, {.interromper = [&] { return ++chamadas > depois; }});
  }
}

// The order is fixed: every case plain and then SI, then the column sweep, then the slab sweep;
// moving any part shifts lines and fails the byte comparison.
std::string SaidaCompleta() {
  std::ostringstream o;
  for (const Caso& c : CasosEscolhidos()) {
    EscreveCaso(o, c, false);
    EscreveCaso(o, c, true);
  }
  EscreveVarreduraDoPilar(o);
  EscreveVarreduraDaLaje(o);
  return o.str();
}

}  // namespace

// A single test covers every run, so the first differing line it reports is located by the nearest
// "===" header or numbered row above it.
TEST(PreDimensionamentoGolden, IgualAoDeReferencia) {
  teste::ComparaComArquivo("predimensionamento_execucoes.txt", SaidaCompleta(),
                           "TRELIX_REGRAVA_GOLDEN");
}
