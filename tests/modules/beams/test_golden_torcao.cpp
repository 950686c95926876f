// Module 4: the whole output of many panels (worked examples, both wall cases, every stop and
// notice, both unit systems, a seeded sweep) against data/golden_torcao.txt.
#include <string>
#include <vector>

#include "modules/beams/torcao.h"
#include "tests/modules/beams/golden_vigas.h"

using namespace trelix;
using namespace trelix::vigas;
using golden::CasoGolden;

namespace {

using Campos = std::map<std::string, std::string>;

// The module's example in SI: fck 25 MPa, CA50, 30 x 60 cm, D1 4 cm, Vk 100 kN, Tk 20 kN·m.
CasoGolden CasoSI(const std::string& nome, Campos mudancas = {}) {
  // The loads are part of the map, so a case changes Vk or Tk through `mudancas` like any other
  // field.
  Campos c = {{tor::kTipoAco, "1"}, {tor::kFck, "25"}, {tor::kBw, "0.3"}, {tor::kH, "0.6"},
              {tor::kD1, "0.04"},   {tor::kVk, "100"}, {tor::kTk, "20"}};
  for (auto& [k, v] : mudancas) c[k] = v;
  // The third member marks the case as SI; false means the usual units.
  return {nome, c, true};
}

// The same beam in the usual units.
CasoGolden Caso(const std::string& nome, Campos mudancas = {}) {
  // The values map one to one: 250 for 25, 30 x 60 for 0.3 x 0.6, D1 4 for 0.04, and Vk 10000 and
  // Tk 2000 for 100 and 20.
  Campos c = {{tor::kTipoAco, "1"}, {tor::kFck, "250"},  {tor::kBw, "30"},  {tor::kH, "60"},
              {tor::kD1, "4"},      {tor::kVk, "10000"}, {tor::kTk, "2000"}};
  for (auto& [k, v] : mudancas) c[k] = v;
  return {nome, c, false};
}

std::vector<CasoGolden> Casos() {
  const std::string on = "1", off = "0";
  // SI cases come first here. "ramos editados" sets the legs on a field the torsion panel marks
  // disabled, so the output shows how that edit is treated. Strut angles 29 and 46 sit just
  // outside the 30 to 45 range, whose edges 30 and 45 are also recorded.
  std::vector<CasoGolden> v = {
      CasoSI("exemplo"),
      CasoSI("sem lista", {{tor::kListarEspacamentos, off}}),
      CasoSI("sinais negativos", {{tor::kVk, "-100"}, {tor::kTk, "-20"}}),
      CasoSI("torcao pequena", {{tor::kTk, "1"}, {tor::kVk, "10"}}),
      CasoSI("sem cortante", {{tor::kVk, "0"}}),
      CasoSI("esmagamento", {{tor::kTk, "90"}, {tor::kVk, "400"}}),
      CasoSI("perto do limite", {{tor::kTk, "40"}, {tor::kVk, "250"}}),
      CasoSI("parede no cobrimento", {{tor::kBw, "0.15"}, {tor::kH, "0.3"}, {tor::kD1, "0.05"}}),
      CasoSI("parede no cobrimento no limite",
             {{tor::kBw, "0.2"}, {tor::kH, "0.9"}, {tor::kD1, "0.07"}}),
      CasoSI("biela 30", {{tor::kAnguloBiela, "30"}}),
      CasoSI("biela 38.5", {{tor::kAnguloBiela, "38.5"}}),
      CasoSI("biela 29", {{tor::kAnguloBiela, "29"}}),
      CasoSI("biela 46", {{tor::kAnguloBiela, "46"}}),
      CasoSI("CA25", {{tor::kTipoAco, "0"}}),
      CasoSI("CA60", {{tor::kTipoAco, "2"}}),
      CasoSI("fck 60", {{tor::kFck, "60"}}),
      CasoSI("fck 90", {{tor::kFck, "90"}}),
      CasoSI("fck acima de 90", {{tor::kFck, "90.1"}}),
      CasoSI("torcao nula", {{tor::kTk, "0"}}),
      CasoSI("2 D1 igual a Bw", {{tor::kD1, "0.15"}}),
      CasoSI("2 D1 maior que H", {{tor::kBw, "0.6"}, {tor::kH, "0.3"}, {tor::kD1, "0.2"}}),
      CasoSI("D1 maior que H", {{tor::kBw, "0.9"}, {tor::kH, "0.3"}, {tor::kD1, "0.35"}}),
      CasoSI("largura nula", {{tor::kBw, "0"}}),
      CasoSI("altura negativa", {{tor::kH, "-0.6"}}),
      CasoSI("fck nulo", {{tor::kFck, "0"}}),
      CasoSI("gamaC nulo", {{tor::kGamaC, "0"}}),
      CasoSI("D1 negativo", {{tor::kD1, "-0.01"}}),
      CasoSI("ponderador fora", {{tor::kGamaC, "1.6"}}),
      CasoSI("virgula", {{tor::kTk, "2,5"}}),
      CasoSI("sem torcao", {{tor::kTk, ""}}),
      CasoSI("ramos editados", {{tor::kRamosPorEstribo, "4"}}),
      Caso("exemplo"),
      Caso("grande", {{tor::kBw, "40"}, {tor::kH, "100"}, {tor::kTk, "8000"}}),
      Caso("esmagamento", {{tor::kTk, "9000"}, {tor::kVk, "40000"}}),
  };

  // The fixed seed keeps the sweep and the recorded file stable. Reordering or adding draws
  // changes every sweep case.
  golden::Sorteio s(40141);
  for (int i = 0; i < 120; ++i) {
    const bool si = i % 2 == 1;
    Campos c;
    // Odd i are SI. Lengths scale by 100 and fck by 10 between the two branches.
    c[tor::kTipoAco] = std::to_string(s.Inteiro(0, 2));
    if (si) {
      c[tor::kFck] = s.Texto(15, 92, 1);
      c[tor::kBw] = s.Texto(0.12, 0.8, 2);
      c[tor::kH] = s.Texto(0.2, 1.4, 2);
      c[tor::kD1] = s.Texto(0.02, 0.1, 3);
      c[tor::kVk] = s.Texto(-100, 600, 1);
      // Tk ranges over negative values and zero too, so some draws reach the stop for null
      // torsion.
      c[tor::kTk] = s.Texto(-20, 150, 1);
    } else {
      c[tor::kFck] = s.Texto(150, 920, 0);
      c[tor::kBw] = s.Texto(12, 80, 0);
      c[tor::kH] = s.Texto(20, 140, 0);
      c[tor::kD1] = s.Texto(2, 10, 1);
      c[tor::kVk] = s.Texto(-10000, 60000, 0);
      c[tor::kTk] = s.Texto(-2000, 15000, 0);
    }
    // The strut angle is drawn from 29 to 46, so some draws fall outside 30 to 45 and stop with
    // the angle error. Legs and stirrup angle are never drawn.
    c[tor::kAnguloBiela] = s.Texto(29, 46, 1);
    // One coin toss decides the spacing list.
    c[tor::kListarEspacamentos] = s.Moeda() ? on : off;
    v.push_back({"sorteio " + std::to_string(i), c, si});
  }
  return v;
}

}  // namespace

// Every case runs through the torsion module and must match the recorded file.
TEST(GoldenTorcao, SaidaCompletaIgualAoRegistro) {
  golden::ComparaComArquivo("golden_torcao.txt", golden::ExecutaTodos(ModuloTorcao(), Casos()));
}
