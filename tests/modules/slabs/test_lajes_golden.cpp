// Golden records of the slab modules: whole runs through the panel (notices, messages, memory,
// summary, named values, rewritten fields) over tables of cases, every stop and a seeded sweep, in
// both unit systems; the drawings of those runs go to files of their own, so a change of drawing
// style shows apart from the texts. Each test regenerates its record and compares it line by line
// with the file in data/; TRELIX_REGRAVA_GOLDEN=1 rewrites the files (and fails, so a rewrite is
// reviewed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/execucao.h"
#include "modules/slabs/laje_macica.h"
#include "modules/slabs/laje_nervurada.h"
#include "tests/comum/golden.h"

using namespace trelix;
using namespace trelix::lajes;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// ---------------------------------------------------------------------------------------------
// The record's shared pieces; a text escapes its backslashes too.
constexpr const char* kRegrava = "TRELIX_REGRAVA_GOLDEN";
// Each typed value and each panel text goes through this before it enters the record. A value
// holding a line break therefore cannot split a record line when the record is compared line by
// line.
const auto Escapa = teste::EscapaQuebrasEBarras;
using teste::EscreveDesenho;
using teste::Sorteio;

// ---------------------------------------------------------------------------------------------
// A whole run through the panel

struct Modulo {
  // Gives the module to run. Its numero is set as the current module before each run, and the
  // definition itself is passed to ExecutaCalculo.
  const DefinicaoDoModulo& (*definicao)();
  // Digita builds the entries from this panel, and both Digita and EmSI reapply its switches.
  const Painel& (*painel)();
  // Runs after each single field is defined, as it would after each edit in the panel, rather than
  // once at the end; Digita checks for null first.
  void (*aoEditar)(Entradas&, const std::string&);  // may be null
  // Each name here becomes a "painel:" line read from the entries before the run, so the record
  // shows what the panel holds in these fields.
  std::vector<const char*> vaos;                    // fields a run may rewrite
};

// Starts from the panel's defaults and defines the fields in their listed order. A case field that
// Com appends after the example's field of the same name is defined last. A rejected name or value
// fails the test but does not stop the run.
Entradas Digita(const Modulo& m, const Campos& campos) {
  const Painel& painel = m.painel();
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : campos) {
    EXPECT_TRUE(e.Define(nome, valor)) << nome << "=" << valor;
    // Gets the name of the field just defined, so the hook reacts to that field alone.
    if (m.aoEditar) m.aoEditar(e, nome);
  }
  // Applied once, after every field is in place, so the switches see the finished set of entries.
  e.AplicaChaves(painel);
  return e;
}

// The same panel after the user turns the units switch on: every value converted to SI.
Entradas EmSI(const Modulo& m, Entradas e) {
  // e is a copy, so the caller's typed entries stay as they were for the first run; only this copy
  // is switched and converted.
  e.DefineUnidadesSI(true);
  e.AplicaChaves(m.painel());
  return e;
}

// Two separate streams, so drawings can be compared in their own file apart from the texts.
struct Registros {
  std::ostringstream textos, desenhos;
};

void EscreveExecucao(Registros& r, const Modulo& m, const std::string& nome, const Campos& campos,
                     const Entradas& e) {
  std::ostream& o = r.textos;
  // The "[SI]" suffix tells the two runs of one case apart. The same title also heads that run's
  // drawings, which lets the two files be matched entry by entry.
  const std::string titulo = "=== " + nome + (e.UnidadesSI() ? " [SI]" : "") + "\n";
  o << titulo << "campos:";
  for (const auto& [n, v] : campos) o << " " << n << "=" << Escapa(v);
  o << "\n";
  // Read from e before ExecutaCalculo, after the switches (and, for the SI run, the conversion)
  // were applied.
  for (const char* n : m.vaos) o << "painel: " << n << "=" << Escapa(e.Texto(n)) << "\n";
  // New services and state for each run, so nothing recorded by one run can leak into the next.
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  // Set before the run, taken from the same definition that is then executed.
  estado.ModuloAtual = m.definicao().numero;
  const FimDaExecucao fim = ExecutaCalculo(m.definicao(), e, servicos, estado);
  teste::EscreveSaidaDaExecucao(o, fim, servicos, estado);
  // Runs that produce no drawings, such as stopped ones, add nothing to the drawings record, not
  // even a title.
  if (!estado.Resultado.desenhos.empty()) {
    r.desenhos << titulo;
    for (const auto& d : estado.Resultado.desenhos) EscreveDesenho(r.desenhos, d);
  }
}

// Runs the campos as typed and, when `tambemEmSI`, once more after the units switch.
void EscreveAmbas(Registros& r, const Modulo& m, const std::string& nome, const Campos& campos,
                  bool tambemEmSI = true) {
  // Built once; the SI run starts from a copy of these same entries, so both runs share one
  // typing.
  const Entradas e = Digita(m, campos);
  EscreveExecucao(r, m, nome, campos, e);
  // Skipped for inputs already typed in SI, and for most sweep entries to keep the record shorter.
  if (tambemEmSI) EscreveExecucao(r, m, nome, campos, EmSI(m, e));
}

// base is taken by value, and the extra fields go after it, so they are the ones defined last in
// Digita.
Campos Com(Campos base, const Campos& extra) {
  base.insert(base.end(), extra.begin(), extra.end());
  return base;
}

// Tenths as typed: 25 -> "2.5".
std::string Decimos(int v) {
  // Worked: 25 gives "2" and ".5", so "2.5"; 20 gives "2", since 20 % 10 is zero; -15 gives "-"
  // then "1", and because -15 % 10 is -5, which is nonzero, then ".5" from abs, so "-1.5".
  return (v < 0 ? "-" : "") + std::to_string(std::abs(v) / 10) +
         (v % 10 ? "." + std::to_string(std::abs(v) % 10) : "");
}

// Each case lists only its changes over the worked example. A case that stops or fails shares the
// example's other fields, so the record isolates the one change.
struct Caso {
  const char* nome;
  Campos campos;  // typed over the worked example, in order
};

// ---------------------------------------------------------------------------------------------
// Solid slab

const Modulo kMacica{ModuloLajeMacica, PainelLajeMacica, AoEditarLajeMacica, {lm::kLx, lm::kLy}};

// Case 1, 400 x 500 cm, H 10 cm, D1 2.5 cm, G 100, Q 200 kgf/m², fck 250 kgf/cm², CA50.
const Campos kExemploMacica = {{lm::kTipoAco, "1"}, {lm::kFck, "250"}, {lm::kLx, "400"},
                               {lm::kLy, "500"},    {lm::kH, "10"},    {lm::kD1, "2.5"},
                               {lm::kG, "100"},     {lm::kQ, "200"},   {"rC1", "1"}};

const std::vector<Caso>& CasosDaMacica() {
  // Built once, on first call, and kept for every later call.
  static const std::vector<Caso> casos = {
      {"exemplo", {}},
      {"caso 2", {{"rC2", "1"}}},
      {"caso 3", {{"rC3", "1"}}},
      {"caso 4", {{"rC4", "1"}}},
      {"caso 5", {{"rC5", "1"}}},
      {"caso 6", {{"rC6", "1"}}},
      {"caso 2 vãos trocados", {{"rC2", "1"}, {lm::kLx, "500"}, {lm::kLy, "400"}}},
      {"caso 3 vãos trocados", {{"rC3", "1"}, {lm::kLx, "500"}, {lm::kLy, "400"}}},
      {"caso 4 vãos trocados", {{"rC4", "1"}, {lm::kLx, "500"}, {lm::kLy, "400"}}},
      {"caso 5 vãos trocados", {{"rC5", "1"}, {lm::kLx, "500"}, {lm::kLy, "400"}}},
      {"caso 6 vãos trocados", {{"rC6", "1"}, {lm::kLx, "500"}, {lm::kLy, "400"}}},
      {"vãos trocados", {{lm::kLx, "500"}, {lm::kLy, "400"}}},
      {"vãos iguais", {{lm::kLy, "400"}}},
      {"uma direção", {{lm::kLy, "900"}}},
      {"uma direção caso 6", {{"rC6", "1"}, {lm::kLy, "1000"}}},
      {"sem listagem", {{lm::kListarArmaduras, "0"}}},
      {"sem listagem caso 6", {{"rC6", "1"}, {lm::kListarArmaduras, "0"}}},
      {"fck 200", {{lm::kFck, "200"}}},
      {"fck 500", {{lm::kFck, "500"}}},
      {"fck 550", {{lm::kFck, "550"}}},
      {"fck 700", {{lm::kFck, "700"}}},
      {"fck 900", {{lm::kFck, "900"}}},
      {"CA25", {{lm::kTipoAco, "0"}}},
      {"CA60", {{lm::kTipoAco, "2"}}},
      {"laje fina", {{lm::kH, "6"}, {lm::kD1, "2"}}},
      {"laje de 7 cm", {{lm::kH, "7"}}},
      {"laje espessa", {{lm::kH, "25"}, {lm::kLx, "700"}, {lm::kLy, "800"}}},
      {"carga alta", {{lm::kG, "2000"}, {lm::kQ, "3000"}}},
      {"armadura dupla", {{lm::kG, "3000"}, {lm::kQ, "3000"}, {"rC6", "1"}}},
      {"armadura dupla caso 1", {{lm::kG, "3500"}, {lm::kQ, "3500"}}},
      {"armadura dupla fck 700", {{lm::kFck, "700"}, {lm::kG, "3500"}, {lm::kQ, "3500"}}},
      {"impossível dimensionar", {{lm::kG, "20000"}, {lm::kQ, "20000"}}},
      {"deformação negativa", {{lm::kG, "3500"}, {lm::kQ, "3500"}, {lm::kD1, "4"}, {lm::kD2, "0"}}},
      {"deformação armadura comprimida", {{lm::kG, "4000"}, {lm::kQ, "3000"}, {lm::kD1, "1"}}},
      {"cisalhamento alto", {{lm::kLx, "800"}, {lm::kLy, "900"}, {lm::kG, "1500"}}},
      {"flecha acima do limite", {{lm::kLx, "700"}, {lm::kLy, "800"}}},
      {"sem carga", {{lm::kG, "0"}, {lm::kQ, "0"}}},
      {"D2 grande", {{lm::kD2, "3"}}},
      {"D2 zero", {{lm::kD2, "0"}}},
      {"ponderadores fora do padrão", {{lm::kGamaC, "1.5"}}},
      {"ponderadores todos", {{lm::kGamaC, "1.3"}, {lm::kGamaS, "1.1"}, {lm::kGamaF, "1.5"}}},
      // Stops.
      {"ponderador nulo", {{lm::kGamaS, "0"}}},
      {"fck nulo", {{lm::kFck, "0"}}},
      {"carga permanente negativa", {{lm::kG, "-1"}}},
      {"sobrecarga negativa", {{lm::kQ, "-1"}}},
      {"D1 negativo", {{lm::kD1, "-1"}}},
      {"D2 negativo", {{lm::kD2, "-1"}}},
      {"altura abaixo de 5 cm", {{lm::kH, "4.9"}}},
      {"altura de 5 cm", {{lm::kH, "5"}, {lm::kD1, "1.5"}}},
      {"Lx abaixo de 20 cm", {{lm::kLx, "19"}}},
      {"Ly abaixo de 20 cm", {{lm::kLy, "19"}}},
      {"D1 maior que H", {{lm::kD1, "11"}}},
      {"fck acima de 90 MPa", {{lm::kFck, "950"}}},
      {"sem caso", {{"rC1", "0"}}},
      {"texto não numérico", {{lm::kH, "1O"}}},
      {"campo vazio", {{lm::kQ, ""}}},
      {"carga enorme", {{lm::kG, "1e300"}}},
      {"vão enorme", {{lm::kLx, "1e300"}, {lm::kLy, "1e300"}}},
      {"vão ínfimo com altura", {{lm::kLx, "20"}, {lm::kLy, "20"}, {lm::kH, "60"}}},
  };
  return casos;
}

// A slab drawn at random over the panel's usual ranges.
Campos MacicaSorteada(Sorteio& s) {
  // Um picks its value from one of these tables.
  static const char* const kFck[] = {"150", "200", "250", "300", "350", "400", "500", "600", "900"};
  // "1.4" is listed twice, so it makes up two of the three entries Um draws from.
  static const char* const kGamaC[] = {"1.4", "1.4", "1.5"};
  // The span is always a multiple of 10 cm.
  const int lx = 10 * s.Inteiro(15, 90);
  // The offset can be negative, so some draws give Ly below Lx and exercise the span swap. Worked:
  // lx 150 with offset -20 gives -50, which the max below raises to 50.
  const int ly = lx + 10 * s.Inteiro(-20, 80);
  // The elements of a braced list are evaluated left to right, so the draws from s come in this
  // fixed order. Moving or adding an entry changes every later value and so the whole sweep
  // record.
  return {{lm::kExibirCriterios, "1"},
          {lm::kGamaC, s.Um(kGamaC)},
          {lm::kD2, Decimos(s.Inteiro(0, 20))},
          {lm::kListarArmaduras, s.Moeda(80) ? "1" : "0"},
          {lm::kTipoAco, std::to_string(s.Inteiro(0, 2))},
          {lm::kFck, s.Um(kFck)},
          {lm::kLx, std::to_string(lx)},
          {lm::kLy, std::to_string(std::max(ly, 50))},
          {lm::kH, Decimos(s.Inteiro(60, 250))},
          {lm::kD1, Decimos(s.Inteiro(15, 40))},
          {lm::kG, std::to_string(10 * s.Inteiro(0, 300))},
          {lm::kQ, std::to_string(10 * s.Inteiro(0, 500))},
          {lm::CaixaDoCaso(s.Inteiro(1, 6)), "1"}};
}

// ---------------------------------------------------------------------------------------------
// Ribbed slab

const Modulo kNervurada{ModuloLajeNervurada, PainelLajeNervurada, nullptr, {ln::kLx, ln::kLy}};

// 600 x 700 cm, G 100, Q 200 kgf/m², fck 250 kgf/cm², CA50, D1 3 cm, Ni 10, Ns 14, De 60, Hn 25,
// Hm 5 cm.
const Campos kExemploNervurada = {{ln::kTipoAco, "1"}, {ln::kFck, "250"}, {ln::kLx, "600"},
                                  {ln::kLy, "700"},    {ln::kG, "100"},   {ln::kQ, "200"},
                                  {ln::kD1, "3"},      {ln::kNi, "10"},   {ln::kNs, "14"},
                                  {ln::kDe, "60"},     {ln::kHn, "25"},   {ln::kHm, "5"}};

// Built once, like the solid slab's table; the stops at the end each break one rule of the ribbed
// panel.
const std::vector<Caso>& CasosDaNervurada() {
  static const std::vector<Caso> casos = {
      {"exemplo", {}},
      {"vãos trocados", {{ln::kLx, "700"}, {ln::kLy, "600"}}},
      {"vãos iguais", {{ln::kLy, "600"}}},
      {"vão longo", {{ln::kLy, "1500"}}},
      {"fck 200", {{ln::kFck, "200"}}},
      {"fck 500", {{ln::kFck, "500"}}},
      {"fck 550", {{ln::kFck, "550"}}},
      {"fck 700", {{ln::kFck, "700"}}},
      {"fck 900", {{ln::kFck, "900"}}},
      {"CA25", {{ln::kTipoAco, "0"}}},
      {"CA60", {{ln::kTipoAco, "2"}}},
      {"nervuras retas", {{ln::kNs, "10"}, {ln::kDe, "50"}, {ln::kHn, "20"}}},
      {"mesa fina momento grande", {{ln::kG, "1500"}, {ln::kQ, "1500"}, {ln::kLx, "900"}}},
      {"carga alta", {{ln::kG, "800"}, {ln::kQ, "1000"}}},
      {"cisalhamento", {{ln::kG, "1500"}, {ln::kQ, "2000"}, {ln::kNi, "6"}, {ln::kNs, "8"}}},
      {"cisalhamento alto",
       {{ln::kG, "4000"}, {ln::kQ, "4000"}, {ln::kNi, "6"}, {ln::kNs, "6"}, {ln::kHn, "10"}}},
      {"armadura dupla", {{ln::kG, "6000"}, {ln::kQ, "6000"}, {ln::kLx, "1000"}}},
      {"armadura dupla na nervura estreita",
       {{ln::kG, "2000"},
        {ln::kQ, "2000"},
        {ln::kLx, "900"},
        {ln::kLy, "900"},
        {ln::kDe, "40"},
        {ln::kNi, "6"},
        {ln::kNs, "6"},
        {ln::kHm, "4"},
        {ln::kHn, "12"}}},
      {"mesa abaixo de vão/15 com espaçamento largo",
       {{ln::kG, "1500"},
        {ln::kQ, "1500"},
        {ln::kLx, "800"},
        {ln::kLy, "800"},
        {ln::kHm, "4"},
        {ln::kHn, "10"},
        {ln::kNi, "6"},
        {ln::kNs, "8"},
        {ln::kDe, "80"},
        {ln::kFck, "150"}}},
      {"armadura dupla fck 900",
       {{ln::kG, "3000"},
        {ln::kQ, "3000"},
        {ln::kLx, "900"},
        {ln::kLy, "900"},
        {ln::kHm, "5"},
        {ln::kHn, "15"},
        {ln::kNi, "6"},
        {ln::kNs, "6"},
        {ln::kDe, "50"},
        {ln::kFck, "900"}}},
      {"impossível dimensionar", {{ln::kG, "90000"}, {ln::kQ, "90000"}}},
      {"espaçamento acima de 65 cm", {{ln::kDe, "70"}, {ln::kNi, "12"}, {ln::kHm, "5"}}},
      {"D2 grande", {{ln::kD2, "3"}}},
      {"D1 grande", {{ln::kD1, "28"}}},
      {"flecha acima do limite", {{ln::kLx, "1000"}, {ln::kLy, "1100"}, {ln::kHn, "15"}}},
      {"ponderadores fora do padrão", {{ln::kGamaF, "1.5"}}},
      // Stops.
      {"ponderador nulo", {{ln::kGamaC, "0"}}},
      {"fck nulo", {{ln::kFck, "0"}}},
      {"vão nulo", {{ln::kLx, "0"}}},
      {"nervura nula", {{ln::kNi, "0"}}},
      {"espaçamento nulo", {{ln::kDe, "0"}}},
      {"mesa nula", {{ln::kHm, "0"}}},
      {"nervura tão larga quanto o espaçamento", {{ln::kNs, "60"}}},
      {"carga permanente negativa", {{ln::kG, "-1"}}},
      {"sobrecarga negativa", {{ln::kQ, "-1"}}},
      {"D1 negativo", {{ln::kD1, "-1"}}},
      {"D2 negativo", {{ln::kD2, "-1"}}},
      {"mesa abaixo de 4 cm", {{ln::kHm, "3.9"}}},
      {"mesa abaixo de vão/15",
       {{ln::kDe, "85"}, {ln::kNi, "12"}, {ln::kNs, "14"}, {ln::kHm, "4.5"}}},
      {"nervura abaixo de 5 cm", {{ln::kNi, "4.9"}}},
      {"espaçamento acima de 90 cm", {{ln::kDe, "95"}, {ln::kHm, "7"}}},
      {"nervura estreita para espaçamento", {{ln::kDe, "70"}, {ln::kNi, "8"}, {ln::kNs, "10"}}},
      {"D1 maior que H", {{ln::kD1, "31"}}},
      {"fck acima de 90 MPa", {{ln::kFck, "950"}}},
      {"texto não numérico", {{ln::kHn, "2S"}}},
      {"campo vazio", {{ln::kG, ""}}},
      {"carga enorme", {{ln::kQ, "1e300"}}},
  };
  return casos;
}

// A full field list over the panel's defaults, not over the worked example.
Campos NervuradaSorteada(Sorteio& s) {
  static const char* const kFck[] = {"200", "250", "300", "400", "500", "600", "900"};
  // Unlike the solid slab, Ly is not clamped here. Worked: the smallest lx, 300, minus 200 still
  // leaves 100.
  const int lx = 10 * s.Inteiro(30, 120);
  // The widths build on each other: ns is ni plus a nonnegative draw, and de is ns plus 5 times a
  // draw from 4 to 16. This keeps the ribs at least as wide at the top and the spacing wider than
  // them, so no rule on those widths is broken by chance.
  const int ni = s.Inteiro(6, 15);
  const int ns = ni + s.Inteiro(0, 6);
  const int de = ns + 5 * s.Inteiro(4, 16);
  return {{ln::kExibirCriterios, "1"},
          {ln::kD2, Decimos(s.Inteiro(0, 20))},
          {ln::kTipoAco, std::to_string(s.Inteiro(0, 2))},
          {ln::kFck, s.Um(kFck)},
          {ln::kLx, std::to_string(lx)},
          {ln::kLy, std::to_string(lx + 10 * s.Inteiro(-20, 80))},
          {ln::kG, std::to_string(10 * s.Inteiro(0, 300))},
          {ln::kQ, std::to_string(10 * s.Inteiro(0, 500))},
          {ln::kD1, Decimos(s.Inteiro(20, 50))},
          {ln::kNi, std::to_string(ni)},
          {ln::kNs, std::to_string(ns)},
          {ln::kDe, std::to_string(de)},
          {ln::kHn, std::to_string(s.Inteiro(10, 40))},
          {ln::kHm, Decimos(s.Inteiro(35, 100))}};
}

}  // namespace

// Each case runs over the worked example twice, as typed and after the units switch; both records
// are then compared with their files.
TEST(LajesGolden, MacicaCasos) {
  Registros r;
  for (const Caso& c : CasosDaMacica())
    EscreveAmbas(r, kMacica, c.nome, Com(kExemploMacica, c.campos));
  // Typed straight in SI, the switch first.
  const Campos si = {
      {lm::kUnidadesSI, "1"}, {lm::kTipoAco, "1"}, {lm::kFck, "25"},   {lm::kLx, "4"},
      {lm::kLy, "5"},         {lm::kH, "0.1"},     {lm::kD1, "0.025"}, {lm::kG, "1000"},
      {lm::kQ, "2000"},       {"rC3", "1"}};
  // Run once only: the switch is already on, so a second SI run would repeat this one.
  EscreveAmbas(r, kMacica, "digitado em SI", si, false);
  // With TRELIX_REGRAVA_GOLDEN=1 this rewrites the file and fails instead of comparing.
  teste::ComparaComArquivo("laje_macica_execucoes.txt", r.textos.str(), kRegrava);
  teste::ComparaComArquivo("laje_macica_desenhos.txt", r.desenhos.str(), kRegrava);
}

// Sweeps record the texts only; their drawings are not kept.
TEST(LajesGolden, MacicaVarreduras) {
  Registros r;
  // Spans, heights and loads one at a time over the worked example, in every support case.
  for (int caso = kPrimeiroCaso; caso <= kUltimoCaso; ++caso) {
    // The case box is appended after the example's own box field.
    const Campos base = Com(kExemploMacica, {{lm::CaixaDoCaso(caso), "1"}});
    const std::string nome = "caso " + std::to_string(caso);
    for (const char* lx : {"150", "300", "600", "800"})
      EscreveAmbas(r, kMacica, nome + " Lx " + lx, Com(base, {{lm::kLx, lx}}), false);
    for (const char* h : {"6", "8", "12", "16", "20"})
      EscreveAmbas(r, kMacica, nome + " H " + h, Com(base, {{lm::kH, h}}), false);
    for (const char* q : {"0", "500", "1500", "3000"})
      EscreveAmbas(r, kMacica, nome + " Q " + q, Com(base, {{lm::kQ, q}}), false);
  }
  // A fixed seed makes the sweep repeat exactly. Changing the seed, the count or the draw order in
  // MacicaSorteada changes the record.
  Sorteio s(20261213);
  for (int i = 0; i < 120; ++i)
    EscreveAmbas(r, kMacica, "sorteio " + std::to_string(i), MacicaSorteada(s), i % 4 == 0);
  teste::ComparaComArquivo("laje_macica_varredura.txt", r.textos.str(), kRegrava);
}

TEST(LajesGolden, NervuradaCasos) {
  Registros r;
  for (const Caso& c : CasosDaNervurada())
    EscreveAmbas(r, kNervurada, c.nome, Com(kExemploNervurada, c.campos));
  const Campos si = {{ln::kUnidadesSI, "1"}, {ln::kTipoAco, "1"}, {ln::kFck, "25"},
                     {ln::kLx, "6"},         {ln::kLy, "7"},      {ln::kG, "1000"},
                     {ln::kQ, "2000"},       {ln::kD1, "0.03"},   {ln::kNi, "0.1"},
                     {ln::kNs, "0.14"},      {ln::kDe, "0.6"},    {ln::kHn, "0.25"},
                     {ln::kHm, "0.05"}};
  EscreveAmbas(r, kNervurada, "digitado em SI", si, false);
  teste::ComparaComArquivo("laje_nervurada_execucoes.txt", r.textos.str(), kRegrava);
  teste::ComparaComArquivo("laje_nervurada_desenhos.txt", r.desenhos.str(), kRegrava);
}

TEST(LajesGolden, NervuradaVarreduras) {
  Registros r;
  // Ly is held at 1200, above every Lx tried, so this sweep does not include the span swap.
  for (const char* lx : {"300", "500", "800", "1100"})
    EscreveAmbas(r, kNervurada, std::string("Lx ") + lx,
                 Com(kExemploNervurada, {{ln::kLx, lx}, {ln::kLy, "1200"}}), false);
  for (const char* hn : {"10", "15", "20", "30", "40"})
    EscreveAmbas(r, kNervurada, std::string("Hn ") + hn, Com(kExemploNervurada, {{ln::kHn, hn}}),
                 false);
  for (const char* q : {"0", "500", "1500", "3000"})
    EscreveAmbas(r, kNervurada, std::string("Q ") + q, Com(kExemploNervurada, {{ln::kQ, q}}),
                 false);
  // Its own fixed seed, so this sweep repeats independently of the solid slab's.
  Sorteio s(6118);
  for (int i = 0; i < 120; ++i)
    EscreveAmbas(r, kNervurada, "sorteio " + std::to_string(i), NervuradaSorteada(s), i % 4 == 0);
  teste::ComparaComArquivo("laje_nervurada_varredura.txt", r.textos.str(), kRegrava);
}
