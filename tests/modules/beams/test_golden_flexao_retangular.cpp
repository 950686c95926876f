// Module 1: the whole output of many panels (worked examples, every stop and notice, both unit
// systems, a seeded sweep over the panel's ranges) against data/golden_flexao_retangular.txt.
#include <string>
#include <vector>

#include "modules/beams/flexao_retangular.h"
#include "tests/modules/beams/golden_vigas.h"

using namespace trelix;
using namespace trelix::vigas;
using golden::CasoGolden;

namespace {

using Campos = std::map<std::string, std::string>;

// The module's example: fck 250 kgf/cm², CA50, 20 x 50 cm, D1 5 cm, then `mudancas`.
CasoGolden Caso(const std::string& nome, const std::string& mk, Campos mudancas = {}) {
  // These are the module's example fields in kgf/cm², cm and kgf·m. The listing switches are
  // absent, so cases that want a listing add them through `mudancas`.
  Campos c = {{fr::kTipoAco, "1"}, {fr::kFck, "250"}, {fr::kBw, "20"},
              {fr::kH, "50"},      {fr::kD1, "5"},    {fr::kMk, mk}};
  for (auto& [k, v] : mudancas) c[k] = v;
  // The third member marks the case as SI; false means the usual units.
  return {nome, c, false};
}

// This is the same section in SI: 25 for 250, 0.2 x 0.5 m for 20 x 50 cm and 0.05 m for D1. An
// `mk` of 100 matches the usual 10000.
CasoGolden CasoSI(const std::string& nome, const std::string& mk, Campos mudancas = {}) {
  Campos c = {{fr::kTipoAco, "1"}, {fr::kFck, "25"},  {fr::kBw, "0.2"},
              {fr::kH, "0.5"},     {fr::kD1, "0.05"}, {fr::kMk, mk}};
  for (auto& [k, v] : mudancas) c[k] = v;
  return {nome, c, true};
}

std::vector<CasoGolden> Casos() {
  const std::string on = "1", off = "0";
  // Pairs here bracket limits. "ponderador fora" at gamaC 1.42 and "ponderador dentro" at 1.41 sit
  // on either side of the weight check. "D1 maior que H" and "D1 igual a H" straddle the depth
  // check. 1e300 and 1e8 separate a moment out of range from a merely large one.
  std::vector<CasoGolden> v = {
      Caso("simples", "10000", {{fr::kListarEspacamentos, on}}),
      Caso("simples sem listas", "10000", {{fr::kListarQuantidades, off}}),
      Caso("dupla", "15000", {{fr::kListarEspacamentos, on}}),
      Caso("dupla sem listas", "15000", {{fr::kListarQuantidades, off}}),
      Caso("minima", "500", {{fr::kListarEspacamentos, on}}),
      Caso("momento negativo", "-10000"),
      Caso("momento nulo", "0"),
      Caso("sem raiz", "22000"),
      Caso("dutilidade desligada", "15000", {{fr::kGarantirDutilidade, off}}),
      Caso("fck 50 CA25", "10000", {{fr::kFck, "500"}, {fr::kTipoAco, "0"}}),
      Caso("fck 60 CA60", "10000", {{fr::kFck, "600"}, {fr::kTipoAco, "2"}}),
      Caso("fck 60 dupla", "22000", {{fr::kFck, "600"}, {fr::kListarEspacamentos, on}}),
      Caso("fck 60 dutilidade desligada", "22000",
           {{fr::kFck, "600"}, {fr::kGarantirDutilidade, off}}),
      Caso("fck 90", "10000", {{fr::kFck, "900"}}),
      Caso("fck acima de 90", "10000", {{fr::kFck, "901"}}),
      Caso("D1 maior que H", "10000", {{fr::kD1, "60"}}),
      Caso("D1 igual a H", "10000", {{fr::kD1, "50"}}),
      Caso("deformacao negativa", "4000", {{fr::kD1, "30"}}),
      Caso("ponderador fora", "10000", {{fr::kGamaC, "1.42"}}),
      Caso("ponderador dentro", "10000", {{fr::kGamaC, "1.41"}}),
      Caso("ponderadores todos fora", "10000",
           {{fr::kGamaC, "1.5"}, {fr::kGamaS, "1.0"}, {fr::kGamaF, "1.2"}}),
      Caso("taxa acima de 4", "20000", {{fr::kTipoAco, "0"}, {fr::kListarEspacamentos, on}}),
      Caso("largura nula", "10000", {{fr::kBw, "0"}}),
      Caso("largura negativa", "10000", {{fr::kBw, "-20"}}),
      Caso("altura nula", "10000", {{fr::kH, "0"}}),
      Caso("fck negativo", "10000", {{fr::kFck, "-250"}}),
      Caso("gamaC nulo", "10000", {{fr::kGamaC, "0"}}),
      Caso("gamaS negativo", "10000", {{fr::kGamaS, "-1.15"}}),
      Caso("D1 negativo", "10000", {{fr::kD1, "-5"}}),
      Caso("D1 nulo", "10000", {{fr::kD1, "0"}}),
      Caso("virgula", "10000", {{fr::kH, "50,5"}}),
      Caso("gamaS vazio", "10000", {{fr::kGamaS, ""}}),
      Caso("sem aco e largura", "10000", {{fr::kTipoAco, "-1"}, {fr::kBw, ""}}),
      Caso("momento fora do intervalo", "1e300"),
      Caso("momento enorme", "1e8"),
      Caso("CA60 faixa de 1 m", "1000",
           {{fr::kBw, "100"},
            {fr::kH, "12"},
            {fr::kD1, "3"},
            {fr::kTipoAco, "2"},
            {fr::kListarEspacamentos, on}}),
      Caso("CA25 viga alta", "30000",
           {{fr::kBw, "25"}, {fr::kH, "90"}, {fr::kD1, "6"}, {fr::kTipoAco, "0"}}),
      Caso("momento pequeno em viga larga", "50",
           {{fr::kBw, "120"}, {fr::kH, "30"}, {fr::kListarEspacamentos, on}}),
      CasoSI("simples", "100"),
      CasoSI("dupla", "150", {{fr::kListarEspacamentos, on}}),
      CasoSI("minima", "5"),
      CasoSI("fck 70 dupla", "200", {{fr::kFck, "70"}, {fr::kTipoAco, "2"}}),
      CasoSI("fck 85 CA25", "120", {{fr::kFck, "85"}, {fr::kTipoAco, "0"}}),
      CasoSI("D1 maior que H", "100", {{fr::kD1, "0.6"}}),
      CasoSI("sem raiz", "220"),
  };

  // A sweep over the panel's ranges, half in each unit system.
  golden::Sorteio s(20141);
  // There are 120 cases, alternating unit systems. The draw order inside each iteration is fixed,
  // because each call consumes the next value from the seeded sequence.
  for (int i = 0; i < 120; ++i) {
    const bool si = i % 2 == 1;
    Campos c;
    // Steel type 0 to 2 picks CA25, CA50 or CA60 as in the hand-picked cases.
    c[fr::kTipoAco] = std::to_string(s.Inteiro(0, 2));
    if (si) {
      // fck reaches 92 (920 in kgf/cm²), so some draws hit the stop above 90.
      c[fr::kFck] = s.Texto(15, 92, 1);
      // Widths start at 0.12 m (12 cm) rather than the shear sweep's 0.1.
      c[fr::kBw] = s.Texto(0.12, 1.0, 2);
      c[fr::kH] = s.Texto(0.2, 1.4, 2);
      c[fr::kD1] = s.Texto(0.02, 0.1, 3);
      // A negative lower bound on the moment mixes negative moments into the sweep.
      c[fr::kMk] = s.Texto(-400, 1500, 1);
    } else {
      c[fr::kFck] = s.Texto(150, 920, 0);
      c[fr::kBw] = s.Texto(12, 100, 0);
      c[fr::kH] = s.Texto(20, 140, 0);
      c[fr::kD1] = s.Texto(2, 10, 1);
      // This runs from -40000 to 150000 kgf·m, 100 times the SI bounds above.
      c[fr::kMk] = s.Texto(-40000, 150000, 0);
    }
    // Three independent coin tosses, drawn in this order, switch ductility, the quantity list and
    // the spacing list.
    c[fr::kGarantirDutilidade] = s.Moeda() ? on : off;
    c[fr::kListarQuantidades] = s.Moeda() ? on : off;
    c[fr::kListarEspacamentos] = s.Moeda() ? on : off;
    v.push_back({"sorteio " + std::to_string(i), c, si});
  }
  return v;
}

}  // namespace

// Every case runs through the rectangular bending module, and the combined output must equal the
// recorded file.
TEST(GoldenFlexaoRetangular, SaidaCompletaIgualAoRegistro) {
  golden::ComparaComArquivo("golden_flexao_retangular.txt",
                            golden::ExecutaTodos(ModuloFlexaoRetangular(), Casos()));
}
