// Module 11, moments and deflections: the whole output of many runs (every static model in both
// unit systems, the creep dates, caps of the inertia, compression steel, every stop and notice, a
// seeded sweep), compared byte for byte with data/momentos_deformacoes_execucoes.txt.
// TRELIX_REGRAVA_GOLDEN=1 rewrites the file (and fails, so that a rewrite is reviewed).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/analysis/momentos_deformacoes.h"
#include "tests/comum/golden.h"

using namespace trelix;
using namespace trelix::analise;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// One run of the beam: a name that heads its block in the output, the model letter whose box is
// ticked, fields that replace the base beam's values, and whether the run is repeated in the usual
// units after the SI one.
struct Caso {
  std::string nome;
  char modelo;  // 0: no box ticked
  Campos campos;
  bool tambemUsual = false;  // run in the usual units too, not only in SI
};

// The 20 x 50 cm beam of the worked example, in SI or in the usual units (kgf/cm², cm, kgf/m).
const Campos kVigaSI = {{md::kUnidadesSI, "1"},
                        {md::kFck, "25"},
                        {md::kBw, "0.2"},
                        {md::kH, "0.5"},
                        {md::kD1, "0.05"},
                        {md::kAreaTracionada, "6"},
                        {md::kAreaComprimida, "0"},
                        {md::kG, "15"},
                        {md::kQ, "5"},
                        {md::kL, "5"},
                        {md::kA, "2"},
                        {md::kB, "3"}};
// The same beam in centimetres and the usual units: widths, heights and spans are the SI metres
// times 100 (0.2 m → 20, 5 m → 500), while the steel areas are typed alike in both.
const Campos kVigaUsual = {{md::kUnidadesSI, "0"},
                           {md::kFck, "250"},
                           {md::kBw, "20"},
                           {md::kH, "50"},
                           {md::kD1, "5"},
                           {md::kAreaTracionada, "6"},
                           {md::kAreaComprimida, "0"},
                           {md::kG, "1500"},
                           {md::kQ, "500"},
                           {md::kL, "500"},
                           {md::kA, "200"},
                           {md::kB, "300"}};

// Builds the inputs in layers, each set after the one before: the panel defaults, the base beam
// for the chosen units, the model box, then the case's own fields. A Define that fails is reported
// with the case and field, but the run still goes on.
void EscreveCaso(std::ostream& o, const Caso& caso, bool si) {
  const Painel& painel = PainelMomentosDeformacoes();
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : si ? kVigaSI : kVigaUsual)
    EXPECT_TRUE(e.Define(nome, valor)) << caso.nome << " " << nome;
  // Letters map to boxes by their distance from 'A' ('C' ticks kModelos[2]). A zero letter leaves
  // every box unticked, which the "sem modelo" case uses.
  const char* caixa = caso.modelo ? md::kModelos[static_cast<size_t>(caso.modelo - 'A')] : nullptr;
  if (caixa) {
    EXPECT_TRUE(e.Define(caixa, "1")) << caso.nome;
  }
  for (const auto& [nome, valor] : caso.campos)
    EXPECT_TRUE(e.Define(nome, valor)) << caso.nome << " " << nome << "=" << valor;
  // Keys are applied once every field is set, and only then is the edit handler run with the box
  // name, and only when a box was ticked.
  e.AplicaChaves(painel);
  if (caixa) AoEditarMomentosDeformacoes(e, caixa);
  // Fresh services and state for each run, so the notes, messages and drawings of one case never
  // show in the next.
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  const FimDaExecucao fim = ExecutaCalculo(ModuloMomentosDeformacoes(), e, servicos, estado);
  // Each block opens with the case name; only SI runs carry " [SI]", so a case run both ways
  // yields two distinct headers.
  o << "=== " << caso.nome << (si ? " [SI]" : "") << "\n";
  teste::EscreveSaidaDaExecucao(o, fim, servicos, estado);
  // Drawings are written out in full, after the run's notes and messages.
  for (const Desenho& d : estado.Resultado.desenhos) teste::EscreveDesenho(o, d);
}

// Eight letters × four variants (plain, compression steel, no shoring at ten years, inertia capped
// at 50%) make 32 cases, and 23 fixed cases of stops and notices follow, 55 in all. Of the
// per-model cases only the plain one also runs in the usual units.
std::vector<Caso> Casos() {
  std::vector<Caso> v;
  for (char m = 'A'; m <= 'H'; ++m) {
    const std::string n(1, m);
    v.push_back({"modelo " + n, m, {}, true});
    v.push_back({"modelo " + n + " com armadura comprimida e fck 40",
                 m,
                 {{md::kAreaComprimida, "2"}, {md::kAlfaE, "1.2"}}});
    // 0.5 days of shoring and 3650 days, about ten years, since casting.
    v.push_back({"modelo " + n + " sem escoramento, 10 anos",
                 m,
                 {{md::kDiasComEscoramento, "0.5"}, {md::kDiasDesdeConcretagem, "3650"}}});
    v.push_back({"modelo " + n + " inércia limitada a 50%", m, {{md::kPercentualInercia, "50"}}});
  }
  // A and B swapped against the base beam's 2 and 3, so A exceeds B in models D and E.
  const Campos ab32 = {{md::kA, "3"}, {md::kB, "2"}};
  // Only the two cases with emptied spans also run in the usual units; every other fixed case runs
  // in SI alone.
  const std::vector<Caso> outros = {
      {"sem modelo", 0, {}},
      {"sem carga variável", 'A', {{md::kQ, "0"}}},
      {"viga alta pouco armada", 'B', {{md::kAreaTracionada, "1.2"}}},
      {"dias corrigidos 0 e 10",
       'A',
       {{md::kDiasComEscoramento, "0"}, {md::kDiasDesdeConcretagem, "10"}}},
      {"dias iguais", 'A', {{md::kDiasComEscoramento, "28"}, {md::kDiasDesdeConcretagem, "28"}}},
      {"inércia 300%", 'C', {{md::kPercentualInercia, "300"}}},
      {"inércia 5%", 'C', {{md::kPercentualInercia, "5"}}},
      {"vão L vazio", 'A', {{md::kL, ""}}, true},
      {"vãos A e B vazios", 'D', {{md::kA, ""}, {md::kB, ""}}, true},
      {"A maior que B (D)", 'D', ab32},
      {"A maior que B (E)", 'E', ab32},
      {"cargas nulas", 'A', {{md::kG, "0"}, {md::kQ, "0"}}},
      {"fck com vírgula", 'A', {{md::kFck, "12,5"}}},
      {"fck nulo", 'A', {{md::kFck, "0"}}},
      {"largura negativa", 'A', {{md::kBw, "-0.2"}}},
      {"vão nulo", 'A', {{md::kL, "0"}}},
      {"carga negativa", 'A', {{md::kG, "-1"}}},
      {"vão B nulo", 'F', {{md::kA, "2"}, {md::kB, "0"}}},
      {"alfaE nulo", 'A', {{md::kAlfaE, "0"}}},
      {"D1 maior que H", 'A', {{md::kD1, "0.6"}}},
      {"fck 90.5", 'A', {{md::kFck, "90.5"}}},
      {"fck 70", 'G', {{md::kFck, "70"}}},
      {"fck 90", 'H', {{md::kFck, "90"}}},
  };
  // Appended after the per-model cases, so the recorded output lists every model first and these
  // cases after.
  v.insert(v.end(), outros.begin(), outros.end());
  return v;
}

// Random beams of any model, each run in SI: sizes, strengths, steel, loads, spans and dates.
std::vector<Caso> Varredura() {
  // The seed fixes the draws, so the same 24 beams come out on every run, which the byte
  // comparison relies on.
  teste::Sorteio s(11);
  const char* const fcks[] = {"20", "25", "30", "35", "45", "50", "55", "70", "90"};
  const char* const larguras[] = {"0.12", "0.15", "0.2", "0.25", "0.4"};
  const char* const alturas[] = {"0.3", "0.4", "0.5", "0.65", "0.9"};
  const char* const d1s[] = {"0.025", "0.03", "0.04", "0.05"};
  const char* const areas[] = {"0", "0.8", "2.5", "4", "6.3", "10", "16"};
  const char* const cargas[] = {"0", "2", "8.5", "15", "30", "60"};
  const char* const vaos[] = {"1.5", "3", "4.2", "6", "8"};
  // Shoring and casting days are drawn as one pair, so each case keeps the shoring days below the
  // casting age (3/28, 14/70 and so on).
  const char* const dias[][2] = {{"14", "70"}, {"28", "365"}, {"7", "2000"}, {"3", "28"}};
  const char* const inercias[] = {"100", "50", "150", "20"};
  std::vector<Caso> v;
  for (int i = 0; i < 24; ++i) {
    // Draw order matters: the model, the day pair, A, B, then each field in the order listed. The
    // elements of a braced list are evaluated left to right, so moving or adding a draw shifts
    // every later case and the recorded file.
    const char modelo = static_cast<char>('A' + s.Inteiro(0, 7));
    const auto& d = s.Um(dias);
    // A and B are independent whole numbers from Inteiro(1, 4), so A can exceed B, as in the fixed
    // "A maior que B" cases.
    const std::string a = std::to_string(s.Inteiro(1, 4)), b = std::to_string(s.Inteiro(1, 4));
    v.push_back({"varredura " + std::to_string(i),
                 modelo,
                 {{md::kFck, s.Um(fcks)},
                  {md::kBw, s.Um(larguras)},
                  {md::kH, s.Um(alturas)},
                  {md::kD1, s.Um(d1s)},
                  {md::kAreaTracionada, s.Um(areas)},
                  {md::kAreaComprimida, s.Um(areas)},
                  {md::kG, s.Um(cargas)},
                  {md::kQ, s.Um(cargas)},
                  {md::kL, s.Um(vaos)},
                  {md::kA, a},
                  {md::kB, b},
                  {md::kDiasComEscoramento, d[0]},
                  {md::kDiasDesdeConcretagem, d[1]},
                  {md::kPercentualInercia, s.Um(inercias)}}});
  }
  return v;
}

// Random beams of any model typed in the usual units (kgf/cm², cm, kgf/m), every field drawn.
std::vector<Caso> VarreduraNasUnidadesUsuais() {
  // Same seed, same order of draws and same ranges as the sweep in test_momentos_golden.cpp: the
  // model first, the height second, then the fields. No inertia cap is drawn here.
  teste::Sorteio s(1111);
  const char* const fcks[] = {"150", "250", "350", "509.858", "611.8", "900"};
  std::vector<Caso> v;
  for (int i = 0; i < 64; ++i) {
    const char modelo = static_cast<char>('A' + s.Inteiro(0, 7));
    // Turns one draw into the decimal text typed in a field; each call is one more draw from s.
    const auto numero = [&s](int de, int ate) { return std::to_string(s.Inteiro(de, ate)); };
    // Drawn before the list is built, right after the model, which fixes its place in the sequence
    // of draws.
    const std::string h = numero(20, 120);
    v.push_back({"varredura usual " + std::to_string(i),
                 modelo,
                 {{md::kFck, s.Um(fcks)},
                  {md::kBw, numero(12, 40)},
                  {md::kH, h},
                  {md::kD1, numero(2, 6)},
                  {md::kG, numero(0, 5000)},
                  {md::kQ, numero(0, 3000)},
                  {md::kL, numero(100, 1200)},
                  {md::kA, numero(20, 600)},
                  {md::kB, numero(20, 600)},
                  {md::kAreaTracionada, numero(1, 30)},
                  {md::kAreaComprimida, numero(0, 8)},
                  {md::kDiasComEscoramento, numero(3, 60)},
                  {md::kDiasDesdeConcretagem, numero(61, 4000)}}});
  }
  return v;
}

}  // namespace

// For each fixed case the SI run comes first, then the usual run for cases that ask for it, then
// the 24-beam sweep in SI. The whole text is compared in one go.
TEST(GoldenMomentosDeformacoes, SaidaCompletaIgualAoRegistro) {
  std::ostringstream o;
  for (const Caso& c : Casos()) {
    EscreveCaso(o, c, true);
    if (c.tambemUsual) EscreveCaso(o, c, false);
  }
  for (const Caso& c : Varredura()) EscreveCaso(o, c, true);
  teste::ComparaComArquivo("momentos_deformacoes_execucoes.txt", o.str(), "TRELIX_REGRAVA_GOLDEN");
}

// The 64 usual-unit beams are kept in a file of their own, so a change in them shows apart from
// the first test.
TEST(GoldenMomentosDeformacoes, VarreduraNasUnidadesUsuaisIgualAoRegistro) {
  std::ostringstream o;
  for (const Caso& c : VarreduraNasUnidadesUsuais()) EscreveCaso(o, c, false);
  teste::ComparaComArquivo("momentos_deformacoes_usuais.txt", o.str(), "TRELIX_REGRAVA_GOLDEN");
}
