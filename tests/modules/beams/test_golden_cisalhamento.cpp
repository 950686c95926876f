// Module 2: the whole output of many panels (worked examples, every stop and notice, both unit
// systems, stirrup angles and legs, a seeded sweep) against data/golden_cisalhamento.txt.
#include <string>
#include <vector>

#include "modules/beams/cisalhamento.h"
#include "tests/modules/beams/golden_vigas.h"

using namespace trelix;
using namespace trelix::vigas;
using golden::CasoGolden;

namespace {

using Campos = std::map<std::string, std::string>;

// The module's example: fck 250 kgf/cm², CA50, 20 x 50 cm, D1 5 cm, then `mudancas`.
CasoGolden Caso(const std::string& nome, const std::string& vk, Campos mudancas = {}) {
  // Defaults are in kgf/cm², cm and kgf. Each case changes only the fields its map names, so every
  // recorded case differs from the example in just those fields.
  Campos c = {{cis::kTipoAco, "1"}, {cis::kFck, "250"}, {cis::kBw, "20"},
              {cis::kH, "50"},      {cis::kD1, "5"},    {cis::kVk, vk}};
  // A key in `mudancas` either overwrites a default or adds a field the example leaves out, such
  // as the listing switch. An empty string stays as an entry, which is how the blank-field cases
  // are built.
  for (auto& [k, v] : mudancas) c[k] = v;
  // The third member marks the case as SI; false means the usual units.
  return {nome, c, false};
}

// This is the same beam in SI: 250 kgf/cm² becomes 25, 20 x 50 cm becomes 0.2 x 0.5 m and D1
// becomes 0.05 m. A `vk` of 100 here plays the part of 10000 in Caso.
CasoGolden CasoSI(const std::string& nome, const std::string& vk, Campos mudancas = {}) {
  Campos c = {{cis::kTipoAco, "1"}, {cis::kFck, "25"},  {cis::kBw, "0.2"},
              {cis::kH, "0.5"},     {cis::kD1, "0.05"}, {cis::kVk, vk}};
  for (auto& [k, v] : mudancas) c[k] = v;
  return {nome, c, true};
}

std::vector<CasoGolden> Casos() {
  const std::string on = "1", off = "0";
  // The hand-picked cases cover steel types 0, 1 and 2 (CA25, CA50, CA60) and fck at and above 90.
  // They include strut angles just under 30 (29.95 and 29.9), at 45.1, at 60 and blank. They also
  // cover zero and negative legs, zero and negative fields, a decimal comma and a missing force.
  std::vector<CasoGolden> v = {
      Caso("exemplo", "10000"),
      Caso("sem lista", "10000", {{cis::kListarEspacamentos, off}}),
      Caso("cortante negativo", "-10000"),
      Caso("cortante pequeno", "2000"),
      Caso("abaixo de Vc0", "500"),
      Caso("perto de Vrd2", "28000"),
      Caso("acima de 0.67 Vrd2", "22000"),
      Caso("esmagamento", "40000"),
      Caso("estribos a 45", "10000", {{cis::kAnguloEstribos, "1"}}),
      Caso("biela 30", "10000", {{cis::kAnguloBiela, "30"}}),
      Caso("biela 29.95", "10000", {{cis::kAnguloBiela, "29.95"}}),
      Caso("biela 29.9", "10000", {{cis::kAnguloBiela, "29.9"}}),
      Caso("biela 45.1", "10000", {{cis::kAnguloBiela, "45.1"}}),
      Caso("biela 60", "10000", {{cis::kAnguloBiela, "60"}}),
      Caso("biela vazia", "10000", {{cis::kAnguloBiela, ""}}),
      Caso("quatro ramos", "10000", {{cis::kRamosPorEstribo, "4"}}),
      Caso("ramos com brancos", "10000", {{cis::kRamosPorEstribo, " 2 "}}),
      Caso("ramos 2.0", "10000", {{cis::kRamosPorEstribo, "2.0"}}),
      Caso("ramos 2.0 sem lista", "10000",
           {{cis::kRamosPorEstribo, "2.0"}, {cis::kListarEspacamentos, off}}),
      Caso("ramos nulos", "10000", {{cis::kRamosPorEstribo, "0"}}),
      Caso("ramos negativos", "10000", {{cis::kRamosPorEstribo, "-2"}}),
      Caso("CA25", "10000", {{cis::kTipoAco, "0"}}),
      Caso("CA60", "10000", {{cis::kTipoAco, "2"}}),
      Caso("fck 60", "10000", {{cis::kFck, "600"}}),
      Caso("fck 90", "10000", {{cis::kFck, "900"}}),
      Caso("fck acima de 90", "10000", {{cis::kFck, "901"}}),
      Caso("D1 maior que H", "10000", {{cis::kD1, "60"}}),
      Caso("ponderador fora", "10000", {{cis::kGamaS, "1.2"}}),
      Caso("cortante nulo", "0"),
      Caso("largura nula", "10000", {{cis::kBw, "0"}}),
      Caso("altura nula", "10000", {{cis::kH, "0"}}),
      Caso("fck negativo", "10000", {{cis::kFck, "-1"}}),
      Caso("gamaF nulo", "10000", {{cis::kGamaF, "0"}}),
      Caso("D1 negativo", "10000", {{cis::kD1, "-5"}}),
      Caso("virgula", "10,5"),
      Caso("sem cortante", ""),
      Caso("viga estreita", "3000", {{cis::kBw, "8"}}),
      Caso("viga larga", "30000", {{cis::kBw, "60"}, {cis::kH, "80"}}),
      CasoSI("exemplo", "100"),
      CasoSI("estribos a 45 biela 35", "150",
             {{cis::kAnguloEstribos, "1"}, {cis::kAnguloBiela, "35"}}),
      CasoSI("fck 80 CA60", "200", {{cis::kFck, "80"}, {cis::kTipoAco, "2"}}),
      CasoSI("esmagamento", "400"),
  };

  // The seed is fixed, so every run draws the same sequence and the sweep matches the recorded
  // file. Changing the seed, the loop count or the order of the draws below changes every sweep
  // case and the golden file with it.
  golden::Sorteio s(20241);
  for (int i = 0; i < 120; ++i) {
    // Odd i are SI and even i use the usual units, giving 60 of each.
    const bool si = i % 2 == 1;
    Campos c;
    c[cis::kTipoAco] = std::to_string(s.Inteiro(0, 2));
    if (si) {
      // The SI bounds are the usual bounds scaled down: fck by 10, lengths and Vk by 100. fck up
      // to 92 passes the 90 stop, and the negative lower bound of Vk reaches negative shear.
      c[cis::kFck] = s.Texto(15, 92, 1);
      c[cis::kBw] = s.Texto(0.1, 0.8, 2);
      c[cis::kH] = s.Texto(0.2, 1.4, 2);
      c[cis::kD1] = s.Texto(0.02, 0.1, 3);
      c[cis::kVk] = s.Texto(-100, 900, 1);
    } else {
      c[cis::kFck] = s.Texto(150, 920, 0);
      c[cis::kBw] = s.Texto(10, 80, 0);
      c[cis::kH] = s.Texto(20, 140, 0);
      c[cis::kD1] = s.Texto(2, 10, 1);
      c[cis::kVk] = s.Texto(-10000, 90000, 0);
    }
    c[cis::kAnguloEstribos] = std::to_string(s.Inteiro(0, 1));
    // The strut angle is drawn from 29 to 46, around the values the hand-picked cases probe, so
    // some draws land outside 30 to 45.
    c[cis::kAnguloBiela] = s.Texto(29, 46, 1);
    // Legs per stirrup are drawn from 1 to 6.
    c[cis::kRamosPorEstribo] = std::to_string(s.Inteiro(1, 6));
    c[cis::kListarEspacamentos] = s.Moeda() ? on : off;
    // Naming each case "sorteio i" lets a mismatch be traced to its draw.
    v.push_back({"sorteio " + std::to_string(i), c, si});
  }
  return v;
}

}  // namespace

// Every case runs through the shear module, and the combined output must equal the recorded file.
// Any change in text, rounding or line order therefore fails here.
TEST(GoldenCisalhamento, SaidaCompletaIgualAoRegistro) {
  golden::ComparaComArquivo("golden_cisalhamento.txt",
                            golden::ExecutaTodos(ModuloCisalhamento(), Casos()));
}
