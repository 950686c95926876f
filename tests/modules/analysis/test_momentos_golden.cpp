// Module 11, moments and deflections: the complete output of many runs (every static model, the
// stops, both unit systems and a seeded sweep), compared byte for byte with
// data/momentos_execucoes.txt. A change in what a run writes shows here as the first differing
// line. TRELIX_REGRAVA_GOLDEN=1 rewrites the file (and fails, so that a rewrite is reviewed).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"
#include "modules/analysis/momentos_deformacoes.h"
#include "modules/registro.h"
#include "tests/comum/golden.h"

using namespace trelix;
using namespace trelix::analise;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

// A named run whose field list already holds the whole beam and the ticked box, typed in order
// into the panel.
struct Caso {
  std::string nome;
  Campos campos;
};

// Takes the base by value and appends to it. An override therefore follows the base field of the
// same name, and the shared kViga is never altered.
Campos Com(Campos base, const Campos& mais) {
  for (const auto& m : mais) base.push_back(m);
  return base;
}

// A 20 × 50 cm beam, fck 25 MPa, 4.5 m span (A = 2 m, B = 2.5 m for the concentrated loads).
const Campos kViga = {{md::kFck, "250"},
                      {md::kBw, "20"},
                      {md::kH, "50"},
                      {md::kD1, "4"},
                      {md::kG, "1200"},
                      {md::kQ, "600"},
                      {md::kL, "450"},
                      {md::kA, "200"},
                      {md::kB, "250"},
                      {md::kAreaTracionada, "6"},
                      {md::kAreaComprimida, "0"}};

// i is a zero-based index into md::kModelos: ComModelo(3) ticks the fourth box, the one named
// "modelo D" in Casos.
Campos ComModelo(int i, const Campos& mais = {}) {
  return Com(Com(kViga, {{md::kModelos[static_cast<size_t>(i)], "1"}}), mais);
}

// Module 11 comes from the registry. Fields are typed into its panel with the SI switch as given,
// and the run uses default options.
void EscreveCaso(std::ostream& o, const Caso& caso, bool si) {
  const DefinicaoDoModulo& m = *ModuloRegistrado(11);
  Entradas e = teste::DigitaNoPainel(*m.painel, caso.campos, si, caso.nome);
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  const FimDaExecucao fim = ExecutaCalculo(m, e, servicos, estado, {});
  o << "=== " << caso.nome << (si ? " [SI]" : "") << "\n";
  teste::EscreveSaidaDaExecucao(o, fim, servicos, estado);
  // Each drawing is rendered to its own text and only its digest is recorded, one line per
  // drawing. A changed drawing therefore shows as a changed hash, not as the differing detail.
  for (const Desenho& d : estado.Resultado.desenhos) {
    std::ostringstream desenho;
    teste::EscreveDesenho(desenho, d);
    teste::Digesto h;
    h.Texto(desenho.str());
    o << "desenho: " << h.Hex() << "\n";
  }
}

// Eight models × four variants give 32 cases, followed by 4 of concentrated-load placement and 13
// of stops and warnings.
std::vector<Caso> Casos() {
  std::vector<Caso> r;
  // One letter per model, so kNumeroDeModelos must not exceed the eight letters here.
  const char* letras = "ABCDEFGH";
  for (int i = 0; i < kNumeroDeModelos; ++i) {
    const std::string modelo = std::string("modelo ") + letras[i];
    r.push_back({modelo, ComModelo(i)});
    r.push_back({modelo + " armadura dupla", ComModelo(i, {{md::kAreaComprimida, "2"}})});
    r.push_back({modelo + " fck 60", ComModelo(i, {{md::kFck, "611.8"}})});
    r.push_back({modelo + " idades curtas", ComModelo(i, {{md::kDiasComEscoramento, "7"},
                                                          {md::kDiasDesdeConcretagem, "28"}})});
  }
  // Concentrated loads with A beyond B (the user is told to swap them), a near support, F on both
  // sides of its (√2 − 1)·L branch.
  r.push_back({"modelo D a maior que b", ComModelo(3, {{md::kA, "300"}, {md::kB, "150"}})});
  // Same swap for model E, index 4.
  r.push_back({"modelo E a maior que b", ComModelo(4, {{md::kA, "300"}, {md::kB, "150"}})});
  // With L = 450 cm, (√2 − 1)·L ≈ 186 cm. A = 50 falls below that branch point, while the base
  // beam's A = 200 falls above it.
  r.push_back({"modelo F a perto", ComModelo(5, {{md::kA, "50"}, {md::kB, "400"}})});
  // Model H, index 7, with a load 30 cm from the support.
  r.push_back({"modelo H a curto", ComModelo(7, {{md::kA, "30"}, {md::kB, "420"}})});
  // Stops and warnings.
  r.push_back({"sem modelo", kViga});
  r.push_back({"sem carga", ComModelo(0, {{md::kG, "0"}, {md::kQ, "0"}})});
  r.push_back({"d1 maior que h", ComModelo(0, {{md::kD1, "60"}})});
  r.push_back({"fck acima de 90", ComModelo(0, {{md::kFck, "950"}})});
  r.push_back({"fck zero", ComModelo(0, {{md::kFck, "0"}})});
  r.push_back({"largura zero", ComModelo(0, {{md::kBw, "0"}})});
  r.push_back({"carga negativa", ComModelo(1, {{md::kQ, "-10"}})});
  // The shoring days (60) exceed the days since casting (30).
  r.push_back({"datas invertidas",
               ComModelo(2, {{md::kDiasComEscoramento, "60"}, {md::kDiasDesdeConcretagem, "30"}})});
  r.push_back({"alfa e 1.2", ComModelo(0, {{md::kAlfaE, "1.2"}})});
  r.push_back({"inercia maxima 50", ComModelo(0, {{md::kPercentualInercia, "50"}})});
  // A dash in the height and a word in the width, where numbers are expected.
  r.push_back({"campo vazio", ComModelo(0, {{md::kH, "-"}})});
  r.push_back({"letras", ComModelo(0, {{md::kBw, "vinte"}})});
  r.push_back({"sem armadura", ComModelo(0, {{md::kAreaTracionada, "0"}})});
  return r;
}

// Seeded random beams over every model, typical and odd.
std::vector<Caso> Varredura() {
  // Seed 1111. The model is drawn first and the height second, before the list, and the remaining
  // fields in list order; reordering any draw changes every later case and the recorded file.
  teste::Sorteio s(1111);
  std::vector<Caso> r;
  const char* fcks[] = {"150", "250", "350", "509.858", "611.8", "900"};
  for (int n = 0; n < 64; ++n) {
    const int modelo = s.Inteiro(0, kNumeroDeModelos - 1);
    const int h = s.Inteiro(20, 120);
    r.push_back(
        {"varredura " + std::to_string(n),
         ComModelo(modelo, {{md::kFck, s.Um(fcks)},
                            {md::kBw, std::to_string(s.Inteiro(12, 40))},
                            {md::kH, std::to_string(h)},
                            {md::kD1, std::to_string(s.Inteiro(2, 6))},
                            {md::kG, std::to_string(s.Inteiro(0, 5000))},
                            {md::kQ, std::to_string(s.Inteiro(0, 3000))},
                            {md::kL, std::to_string(s.Inteiro(100, 1200))},
                            {md::kA, std::to_string(s.Inteiro(20, 600))},
                            {md::kB, std::to_string(s.Inteiro(20, 600))},
                            {md::kAreaTracionada, std::to_string(s.Inteiro(1, 30))},
                            {md::kAreaComprimida, std::to_string(s.Inteiro(0, 8))},
                            {md::kDiasComEscoramento, std::to_string(s.Inteiro(3, 60))},
                            {md::kDiasDesdeConcretagem, std::to_string(s.Inteiro(61, 4000))}})});
  }
  return r;
}

// Each fixed case runs in the usual units first and then in SI; the sweep runs in the usual units
// only.
TEST(MomentosDeformacoesGolden, CadaExecucaoEscreveOMesmoQueORegistro) {
  std::ostringstream o;
  for (const Caso& caso : Casos())
    for (bool si : {false, true}) EscreveCaso(o, caso, si);
  for (const Caso& caso : Varredura()) EscreveCaso(o, caso, false);
  teste::ComparaComArquivo("momentos_execucoes.txt", o.str(), "TRELIX_REGRAVA_GOLDEN");
}

}  // namespace
