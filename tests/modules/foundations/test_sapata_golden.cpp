// Golden records of the footing module: whole runs through the panel (the dimensions the
// suggestion wrote, notices, messages, memory, summary, named values and the drawing) and whole
// suggestions (every field and both memory fragments), over a table of cases and a seeded sweep
// in both unit systems. Each test regenerates its record and compares it line by line with the
// file in data/; TRELIX_REGRAVA_GOLDEN=1 rewrites the files (and fails, so a rewrite is reviewed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/execucao.h"
#include "core/formato.h"
#include "modules/foundations/sapata.h"
#include "modules/foundations/sugestao_sapata.h"
#include "tests/comum/golden.h"
#include "tests/modules/foundations/sapata_teste.h"

using namespace trelix;
using namespace trelix::fundacoes;
using namespace sapata_teste;

namespace {

// ---------------------------------------------------------------------------------------------
// The record's shared pieces; a text escapes its backslashes too.
constexpr const char* kRegrava = "TRELIX_REGRAVA_GOLDEN";
// Every text value goes through Escapa, so a line break or backslash typed into a field or written
// in a memory line stays inside a single record line, and the line-by-line comparison keeps its
// alignment.
const auto Escapa = teste::EscapaQuebrasEBarras;
// Every double in the three records is written through N, so a change in how numbers are formatted
// shows up the same way in the run records and the suggestion records.
const auto N = teste::Numero;
using teste::EscreveDesenho;
using teste::Sorteio;

// Writes a missing suggestion as the single line "sugestao: nenhuma". Otherwise it writes five
// indented lines of fields, then one line per memory line, so a case that stops producing a
// suggestion is recorded as such.
void EscreveSugestao(std::ostream& o, const std::optional<SugestaoDeSapata>& s) {
  if (!s) {
    o << "sugestao: nenhuma\n";
    return;
  }
  o << "sugestao: area " << N(s->area) << " balancos " << N(s->xsapBalancos) << " "
    << N(s->ysapBalancos) << " ampliacoes " << s->ampliacoes << " ampliado " << N(s->xsapAmpliado)
    << " " << N(s->ysapAmpliado) << "\n";
  o << "  w " << N(s->wx) << " " << N(s->wy) << " sigma " << N(s->sigmaMax) << " " << N(s->sigmaMin)
    << " neq " << N(s->neq) << "\n";
  o << "  planta " << N(s->xsap) << " " << N(s->ysap) << " balanco " << N(s->ca) << " " << N(s->cb)
    << "\n";
  o << "  rigidez " << N(s->hRigidezX) << " " << N(s->hRigidezY) << " bielas " << N(s->hBielasX)
    << " " << N(s->hBielasY) << " tauRd2 " << N(s->tauRd2) << " hMinCis " << N(s->hMinCis) << "\n";
  o << "  htCalculado " << N(s->htCalculado) << " ht " << N(s->ht) << " h0 " << N(s->h0) << " h0a "
    << N(s->h0a) << " h0b " << N(s->h0b) << "\n";
  // The dim and alt prefixes keep the two fragments apart in the record. An empty fragment writes
  // no lines at all, so its absence shows only as missing prefixed lines.
  for (const auto& l : s->fragmentoDimensoes) o << "  dim: " << Escapa(l) << "\n";
  for (const auto& l : s->fragmentoAlturas) o << "  alt: " << Escapa(l) << "\n";
}

// ---------------------------------------------------------------------------------------------
// A whole run through the panel

const char* const kDimensoes[] = {sap::kAs, sap::kBs, sap::kHt, sap::kH0};

// Writes one run of the calculation: a header, the typed fields in typing order, the four
// dimension fields as the panel holds them, then the calculation's output and drawings. The SI tag
// keeps the two records of one case apart, since both share the same name.
void EscreveExecucao(std::ostream& o, const std::string& nome, const Campos& campos,
                     const Entradas& e) {
  o << "=== " << nome << (e.UnidadesSI() ? " [SI]" : "") << "\n";
  o << "campos:";
  for (const auto& [n, v] : campos) o << " " << n << "=" << Escapa(v);
  o << "\n";
  // These are read from the entries before ExecutaCalculo runs. They show what typing the fields
  // left in the panel, such as the dimensions a suggestion filled in, and mark any field that is
  // disabled.
  for (const char* n : kDimensoes)
    o << "painel: " << n << "=" << Escapa(e.Texto(n)) << (e.Campo(n).habilitado ? "" : " (off)")
      << "\n";
  // Services and state are created anew for every run, so messages, memory and drawings from one
  // case cannot carry into the next record.
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  const FimDaExecucao fim = ExecutaCalculo(ModuloSapata(), e, servicos, estado);
  // The shared writer records the end of the run together with what the services and state
  // gathered. Drawings are written afterwards, in the order the result holds them.
  teste::EscreveSaidaDaExecucao(o, fim, servicos, estado);
  for (const auto& d : estado.Resultado.desenhos) EscreveDesenho(o, d);
}

// ---------------------------------------------------------------------------------------------
// Cases

struct CasoDeExecucao {
  const char* nome;
  // Com lays these over kExemplo in ExecucoesDosCasos. An empty list therefore reproduces the
  // worked footing unchanged, as in the first case.
  Campos campos;  // typed over the worked footing, in order
};

// The table is a function-local static, built on the first call and returned by reference, so each
// call sees the same cases in the same order.
const std::vector<CasoDeExecucao>& CasosDeExecucao() {
  static const std::vector<CasoDeExecucao> casos = {
      {"exemplo", {}},
      {"momentos", {{sap::kMkXX, "5000"}, {sap::kMkYY, "3000"}}},
      {"momentos negativos", {{sap::kMkXX, "-5000"}, {sap::kMkYY, "-3000"}}},
      {"momentos grandes", {{sap::kFzk, "20"}, {sap::kMkXX, "9000"}, {sap::kMkYY, "7000"}}},
      {"limita tensão na base do pilar", {{sap::kLimitarTensaoBasePilar, "1"}}},
      {"pilar grande, Z = D",
       {{sap::kLimitarTensaoBasePilar, "1"},
        {sap::kAp, "60"},
        {sap::kBp, "60"},
        {sap::kFzk, "30"}}},
      {"fck 20, taxa mínima 0.15%", {{sap::kFck, "200"}, {sap::kFzk, "20"}}},
      {"fck 60, lei logarítmica", {{sap::kFck, "600"}}},
      {"fck 90", {{sap::kFck, "900"}}},
      {"CA25", {{sap::kTipoAco, "0"}}},
      {"CA60", {{sap::kTipoAco, "2"}}},
      {"sem listagem", {{sap::kListarEspacamentos, "0"}}},
      {"bielas a 45", {{sap::kBiela45, "1"}}},
      {"sem talude", {{sap::kTalude, "0"}}},
      {"carga pequena", {{sap::kFzk, "1"}}},
      {"carga pequena sem talude", {{sap::kFzk, "1"}, {sap::kTalude, "0"}}},
      {"carga abaixo da mínima", {{sap::kFzk, "0.05"}}},
      {"majorador adicional 1", {{sap::kGamaSapata, "1"}}},
      {"majorador adicional 1.25", {{sap::kGamaSapata, "1.25"}}},
      {"D1 grande", {{sap::kFck, "150"}, {sap::kD1, "30"}}},
      {"ponderadores fora do padrão", {{sap::kGamaC, "1.5"}}},
      {"ponderadores todos", {{sap::kGamaC, "1.3"}, {sap::kGamaS, "1.1"}, {sap::kGamaF, "1.5"}}},
      {"tensão mínima zero com momentos",
       {{sap::kFzk, "10"}, {sap::kMkXX, "3000"}, {sap::kMkYY, "-3000"}, {sap::kTadmMinima, "0"}}},
      {"canto tracionado",
       {{sap::kFzk, "20"}, {sap::kMkXX, "4000"}, {sap::kMkYY, "4000"}, {sap::kTadmMinima, "-1"}}},
      {"ampliação acima de 100%",
       {{sap::kFzk, "5"}, {sap::kMkXX, "8000"}, {sap::kTadmMinima, "-0.5"}}},
      // Imposed dimensions.
      {"impostas", {{sap::kAs, "200"}, {sap::kBs, "220"}, {sap::kHt, "60"}, {sap::kH0, "25"}}},
      {"impostas sem sugestão",
       {{sap::kUtilizarIdeais, "0"},
        {sap::kAs, "200"},
        {sap::kBs, "220"},
        {sap::kHt, "60"},
        {sap::kH0, "25"}}},
      {"impostas com momentos e limite",
       {{sap::kMkXX, "2000"},
        {sap::kMkYY, "1000"},
        {sap::kLimitarTensaoBasePilar, "1"},
        {sap::kAs, "220"},
        {sap::kBs, "250"},
        {sap::kHt, "70"},
        {sap::kH0, "30"}}},
      {"área entre 0.99 e 1 da mínima", {{sap::kAs, "175"}, {sap::kBs, "209"}}},
      {"altura abaixo da mínima", {{sap::kHt, "50"}}},
      {"proporção acima de 3",
       {{sap::kAs, "100"}, {sap::kBs, "400"}, {sap::kHt, "120"}, {sap::kH0, "100"}}},
      {"área insuficiente", {{sap::kAs, "170"}, {sap::kBs, "210"}}},
      {"Xsap abaixo de 60", {{sap::kFzk, "1"}, {sap::kAs, "55"}, {sap::kBs, "60"}}},
      {"Ysap abaixo de 60", {{sap::kFzk, "1"}, {sap::kAs, "60"}, {sap::kBs, "55"}}},
      {"fora do núcleo em X", {{sap::kMkYY, "60000"}, {sap::kAs, "300"}, {sap::kBs, "300"}}},
      {"fora do núcleo em Y", {{sap::kMkXX, "60000"}, {sap::kAs, "300"}, {sap::kBs, "300"}}},
      {"tensão máxima", {{sap::kMkXX, "5000"}, {sap::kAs, "180"}, {sap::kBs, "210"}}},
      {"tensão mínima",
       {{sap::kMkXX, "5000"}, {sap::kTadmMinima, "1.2"}, {sap::kAs, "300"}, {sap::kBs, "300"}}},
      {"tração sob a base",
       {{sap::kFzk, "20"},
        {sap::kMkXX, "4000"},
        {sap::kMkYY, "4000"},
        {sap::kAs, "200"},
        {sap::kBs, "200"}}},
      {"sapata mais estreita que o pilar",
       {{sap::kAp, "100"}, {sap::kBp, "30"}, {sap::kAs, "80"}, {sap::kBs, "500"}}},
      {"H0 abaixo do mínimo", {{sap::kH0, "15"}}},
      {"H0 acima de Ht", {{sap::kHt, "60"}, {sap::kH0, "70"}}},
      {"bielas comprimidas", {{sap::kFck, "100"}, {sap::kHt, "25"}, {sap::kH0, "20"}}},
      {"D1 acima da altura",
       {{sap::kUtilizarIdeais, "0"},
        {sap::kAs, "180"},
        {sap::kBs, "210"},
        {sap::kHt, "55"},
        {sap::kH0, "20"},
        {sap::kD1, "60"}}},
      {"sem sugestão possível", {{sap::kMkXX, "5000"}, {sap::kTadmMinima, "2.9"}}},
      // Refused values.
      {"fck acima de 90", {{sap::kFck, "950"}}},
      {"pilar nulo", {{sap::kAp, "0"}}},
      {"carga nula", {{sap::kFzk, "0"}}},
      {"tensão admissível nula", {{sap::kTadm, "0"}}},
      {"fck nulo", {{sap::kFck, "0"}}},
      {"pilar negativo", {{sap::kBp, "-50"}}},
      {"carga negativa", {{sap::kFzk, "-100"}}},
      {"tensão negativa", {{sap::kTadm, "-3"}}},
      {"fck negativo", {{sap::kFck, "-250"}}},
      {"ponderador nulo", {{sap::kGamaS, "0"}}},
      {"ponderador negativo", {{sap::kGamaF, "-1.4"}}},
      {"majorador adicional nulo", {{sap::kGamaSapata, "0"}}},
      {"D1 negativo", {{sap::kD1, "-1"}}},
      {"momento não numérico", {{sap::kMkYY, "3,5"}}},
      {"dimensão não numérica", {{sap::kAs, "2OO"}}},
      {"campo vazio", {{sap::kTadm, ""}}},
      {"momentos vazios", {{sap::kMkXX, ""}, {sap::kMkYY, ""}}},
      {"carga enorme", {{sap::kFzk, "1e308"}}},
      {"momento enorme", {{sap::kMkXX, "1e308"}}},
      {"tensão ínfima", {{sap::kTadm, "1e-300"}}},
      {"pilar ínfimo", {{sap::kAp, "1e-300"}}},
      {"sapata enorme", {{sap::kAs, "1e300"}, {sap::kBs, "1e300"}}},
      {"altura enorme", {{sap::kHt, "1e300"}}},
      {"carga ínfima", {{sap::kFzk, "0.001"}}},
  };
  return casos;
}

// Refused values typed before the worked footing, so the suggestion never filled the dimensions.
const Campos kRecusadosAntes[] = {
    {{sap::kAp, "0"}},         {{sap::kBp, "-20"}},
    {{sap::kTadm, "0"}},       {{sap::kFck, "-250"}},
    {{sap::kFzk, "1O0"}},      {{sap::kTadmMinima, "-0,1"}},
    {{sap::kGamaC, "0"}},      {{sap::kD1, "-1"}},
    {{sap::kGamaSapata, "0"}}, {{sap::kTadmMinima, "2.9"}, {sap::kMkXX, "5000"}},
};

// A footing drawn at random over the panel's usual ranges; with the suggestion off the typed
// sizes are the suggestion's moved by up to a quarter, so both passes and stops come up.
Campos Sorteada(Sorteio& s) {
  static const char* const kFck[] = {"150", "200", "250", "300", "350", "400", "500", "700", "900"};
  static const char* const kGamaSapata[] = {"1", "1.05", "1.1", "1.2"};
  static const char* const kD1[] = {"3", "5", "8"};
  static const char* const kTadmMin[] = {"-0.5", "-0.1", "0", "0.2"};
  static const char* const kGamaC[] = {"1.4", "1.4", "1.5"};
  // Draws a whole number of tenths and writes it with one decimal digit only when that digit is
  // nonzero. For example, 1234 becomes "123.4" and 50 becomes "5".
  const auto decimal = [&s](int de, int ate) {  // tenths
    const int v = s.Inteiro(de, ate);
    return std::to_string(v / 10) + (v % 10 ? "." + std::to_string(v % 10) : "");
  };
  // Returns "0" when the first draw holds. Otherwise it returns a multiple of 50, with a minus
  // sign when the second draw holds, so both signs and zero moments appear in the sweep.
  const auto momento = [&s]() -> std::string {
    if (s.Moeda(40)) return "0";
    return (s.Moeda(50) ? "-" : "") + std::to_string(50 * s.Inteiro(1, 400));
  };
  // The elements of a braced list are evaluated left to right, so the draws happen in exactly this
  // order. Reordering entries or adding a draw shifts every later value and changes the whole
  // recorded sweep.
  Campos c = {{sap::kExibirCriterios, "1"},
              {sap::kGamaSapata, s.Um(kGamaSapata)},
              {sap::kD1, s.Um(kD1)},
              {sap::kTadmMinima, s.Um(kTadmMin)},
              {sap::kGamaC, s.Um(kGamaC)},
              {sap::kTalude, s.Moeda(70) ? "1" : "0"},
              {sap::kBiela45, s.Moeda(25) ? "1" : "0"},
              {sap::kLimitarTensaoBasePilar, s.Moeda(30) ? "1" : "0"},
              {sap::kListarEspacamentos, s.Moeda(85) ? "1" : "0"},
              {sap::kTipoAco, std::to_string(s.Inteiro(0, 2))},
              {sap::kFck, s.Um(kFck)},
              {sap::kAp, std::to_string(5 * s.Inteiro(3, 20))},
              {sap::kBp, std::to_string(5 * s.Inteiro(3, 20))},
              {sap::kFzk, decimal(10, 5000)},
              {sap::kMkXX, momento()},
              {sap::kMkYY, momento()},
              {sap::kTadm, decimal(5, 60)}};
  // For the runs chosen here, the drawn fields are typed once so the dimensions the suggestion
  // wrote can be read back. Those dimensions are then perturbed and typed after the suggestion is
  // switched off.
  if (s.Moeda(35)) {
    const Entradas e = Digita(c);
    // Pushed after the drawn fields and before the dimensions, so the suggestion is off by the
    // time the perturbed sizes are typed.
    c.push_back({sap::kUtilizarIdeais, "0"});
    for (const char* n : kDimensoes) {
      double v = 0;
      try {
        v = e.Numero(n);
      } catch (const ErroDeCalculo&) {
        // When a dimension cannot be read as a number, for example when no suggestion was
        // possible, 100 stands in, so the run still types a size.
        v = 100;
      }
      // The factor ranges from 0.75 to 1.25. For example, v = 185 with a draw of -12 gives 185 ×
      // 0.88 = 162.8, which divided by 5 is 32.56; llround gives 33, and the result is 165.
      const double fator = 1 + s.Inteiro(-25, 25) / 100.0;
      c.push_back({n, std::to_string(static_cast<long long>(5 * std::llround(v * fator / 5)))});
    }
  }
  return c;
}

// The suggestion's own inputs (SI), around the panel's usual ranges and past them.
DadosDaSapata DadosSorteados(Sorteio& s) {
  static const double kFck[] = {15e6, 20e6, 25e6, 30e6, 40e6, 50e6, 55e6, 70e6, 90e6};
  static const double kTadmMin[] = {-0.05e6, -0.01e6, 0, 0.02e6};
  struct Majorador {
    const char* texto;
    double valor;
  };
  static const Majorador kGamaSapata[] = {{"1", 1}, {"1.05", 1.05}, {"1.1", 1.1}, {"1.2", 1.2}};
  DadosDaSapata d;
  // The load is drawn in steps of 100 and raised to kCargaMinima when smaller, so a draw of zero
  // still yields the minimum load. The factor 1.0 makes the product a double before the
  // comparison.
  d.nk = std::max(1.0 * s.Inteiro(0, 50000) * 100, kCargaMinima);
  // Column sides are drawn as multiples of 0.05, starting at 0.1.
  d.xpil = 0.05 * s.Inteiro(2, 24);
  d.ypil = 0.05 * s.Inteiro(2, 24);
  d.fck = s.Um(kFck);
  d.tadm = 0.01e6 * s.Inteiro(3, 80);
  d.tadmMin = s.Um(kTadmMin);
  // Steps of 0.01 starting from zero, so a d1 of zero is also exercised.
  d.d1 = 0.01 * s.Inteiro(0, 15);
  d.gamaC = s.Moeda(80) ? 1.4 : 1.5;
  d.gamaF = s.Moeda(80) ? 1.4 : 1.2;
  // Each text is kept beside its value because the record writes textoGamaSapata rather than the
  // number itself.
  const Majorador& gamaSapata = s.Um(kGamaSapata);
  d.textoGamaSapata = gamaSapata.texto;
  d.gamaSapata = gamaSapata.valor;
  // Moments are zero when the draw holds; otherwise they are multiples of 1000, of either sign.
  d.mkx = s.Moeda(40) ? 0 : 1000.0 * s.Inteiro(-300, 300);
  d.mky = s.Moeda(40) ? 0 : 1000.0 * s.Inteiro(-300, 300);
  d.talude = s.Moeda(70);
  d.biela45 = s.Moeda(25);
  return d;
}

}  // namespace

// Each case is typed over the worked footing and run twice: once in the units typed, and once
// after EmSI converts the entries.
TEST(SapataGolden, ExecucoesDosCasos) {
  std::ostringstream o;
  for (const CasoDeExecucao& c : CasosDeExecucao()) {
    const Campos campos = Com(kExemplo, c.campos);
    const Entradas e = Digita(campos);
    EscreveExecucao(o, c.nome, campos, e);
    EscreveExecucao(o, c.nome, campos, EmSI(e));
  }
  // The refused field is typed first, followed by every field of kExemplo whose name differs from
  // that first field's name, so the rest of the worked footing is typed after the refused value.
  for (const Campos& primeiro : kRecusadosAntes) {
    Campos campos = primeiro;
    for (const auto& campo : kExemplo)
      if (campo.first != primeiro.front().first) campos.push_back(campo);
    EscreveExecucao(o, "recusado antes: " + primeiro.front().first, campos, Digita(campos));
  }
  // Typed straight in SI, the switch first.
  const Campos si = {{sap::kUnidadesSI, "1"}, {sap::kTipoAco, "1"},       {sap::kFck, "25"},
                     {sap::kAp, "0.2"},       {sap::kBp, "0.5"},          {sap::kFzk, "1000"},
                     {sap::kMkXX, "0"},       {sap::kMkYY, "0"},          {sap::kTadm, "0.3"},
                     {sap::kD1, "0.05"},      {sap::kTadmMinima, "-0.01"}};
  // Written only once: entries typed directly in SI are not passed through EmSI again.
  EscreveExecucao(o, "digitado em SI", si, Digita(si));
  // Com replaces the zero moment with 50. The same fields are built twice, once for the record and
  // once for typing.
  EscreveExecucao(o, "digitado em SI com momentos", Com(si, {{sap::kMkXX, "50"}}),
                  Digita(Com(si, {{sap::kMkXX, "50"}})));
  // Regenerates the record and compares it line by line with the stored file. Setting the variable
  // named in kRegrava rewrites the file instead and fails the test.
  teste::ComparaComArquivo("sapata_execucoes.txt", o.str(), kRegrava);
}

TEST(SapataGolden, VarreduraSorteada) {
  std::ostringstream o;
  // The fixed seed makes the sweep repeat exactly. Changing the seed, the count or the order of
  // draws in Sorteada rewrites the whole file.
  Sorteio s(20261213);
  for (int i = 0; i < 100; ++i) {
    const Campos campos = Sorteada(s);
    const Entradas e = Digita(campos);
    const std::string nome = "sorteio " + std::to_string(i);
    EscreveExecucao(o, nome, campos, e);
    // Every fourth draw (0, 4, …, 96) is also recorded after conversion to SI, giving 25 SI runs
    // out of 100.
    if (i % 4 == 0) EscreveExecucao(o, nome, campos, EmSI(e));
  }
  teste::ComparaComArquivo("sapata_varredura.txt", o.str(), kRegrava);
}

TEST(SapataGolden, Sugestoes) {
  // The worked footing changed one value at a time, refused values and unreachable stresses
  // included, then the sweep.
  const DadosDaSapata exemplo = DadosDoExemplo();
  // Copies the worked footing, applies the given change, and returns the copy. The generic
  // parameter lets each case pass its own lambda.
  const auto muda = [&exemplo](auto&& f) {
    DadosDaSapata d = exemplo;
    f(d);
    return d;
  };
  std::vector<DadosDaSapata> dados = {
      exemplo,
      muda([](DadosDaSapata& d) { d.mkx = 50000, d.mky = -30000; }),
      muda([](DadosDaSapata& d) { d.mkx = 50000, d.tadmMin = 0.29e6; }),
      muda([](DadosDaSapata& d) { d.gamaC = 0; }),
      muda([](DadosDaSapata& d) { d.tadm = 0; }),
      muda([](DadosDaSapata& d) { d.xpil = -0.2; }),
      muda([](DadosDaSapata& d) { d.d1 = -0.01; }),
      muda([](DadosDaSapata& d) { d.fck = 250e6; }),
      muda([](DadosDaSapata& d) { d.nk = INFINITY; }),
      muda([](DadosDaSapata& d) { d.mky = NAN; }),
      muda([](DadosDaSapata& d) { d.nk = 1e300, d.tadm = 1e-300; }),
      muda([](DadosDaSapata& d) { d.nk = 1e11; }),
      muda([](DadosDaSapata& d) { d.nk = 1e4, d.talude = false; }),
      muda([](DadosDaSapata& d) { d.biela45 = true; }),
      muda([](DadosDaSapata& d) { d.fck = 60e6, d.gamaF = 1.2; }),
  };
  // The 120 drawn cases follow the 15 fixed ones, so records numbered from 15 onward come from
  // this seed.
  Sorteio s(6118);
  for (int i = 0; i < 120; ++i) dados.push_back(DadosSorteados(s));
  std::ostringstream o;
  for (size_t i = 0; i < dados.size(); ++i) {
    const DadosDaSapata& d = dados[i];
    // The header echoes every input, so each record can be read on its own. The additional factor
    // is written as its text, as it was drawn.
    o << "=== sugestao " << i << ": nk " << N(d.nk) << " pilar " << N(d.xpil) << " " << N(d.ypil)
      << " fck " << N(d.fck) << " tadm " << N(d.tadm) << " " << N(d.tadmMin) << " d1 " << N(d.d1)
      << " gamas " << N(d.gamaC) << " " << N(d.gamaF) << " " << d.textoGamaSapata << " m "
      << N(d.mkx) << " " << N(d.mky) << " talude " << d.talude << " biela45 " << d.biela45 << "\n";
    // SugereSapata's result is passed directly to EscreveSugestao, which writes "nenhuma" when
    // there is no suggestion.
    EscreveSugestao(o, SugereSapata(d));
  }
  teste::ComparaComArquivo("sugestao_sapata.txt", o.str(), kRegrava);
}

// The panel item by item.
TEST(SapataGolden, Painel) {
  std::ostringstream o;
  for (const ItemDoPainel& i : PainelSapata().itens)
    teste::DescreveItemDoPainel(o, i, i.figura ? "figura" : "");
  // Every panel item is written in the order PainelSapata lists them, so reordering or adding
  // items changes the stored file.
  teste::ComparaComArquivo("sapata_painel.txt", o.str(), kRegrava);
}
