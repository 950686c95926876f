// Module 3: the whole output of many panels (flange and web cases, every stop and notice, both
// unit systems, the section drawing, a seeded sweep) against data/golden_flexao_t.txt.
#include <string>
#include <vector>

#include "modules/beams/flexao_t.h"
#include "tests/modules/beams/golden_vigas.h"

using namespace trelix;
using namespace trelix::vigas;
using golden::CasoGolden;

namespace {

using Campos = std::map<std::string, std::string>;

// The module's example: fck 250 kgf/cm², CA50, web 20, flange 80 x 10, H 50, D1 5 (cm).
CasoGolden Caso(const std::string& nome, const std::string& mk, Campos mudancas = {}) {
  // The defaults are a T section with web 20 cm, flange 80 x 10 cm, height 50 cm and D1 5 cm. Only
  // the fields in `mudancas` change.
  Campos c = {{ft::kTipoAco, "1"}, {ft::kFck, "250"}, {ft::kBw, "20"}, {ft::kBf, "80"},
              {ft::kH, "50"},      {ft::kHf, "10"},   {ft::kD1, "5"},  {ft::kMk, mk}};
  // Overwritten keys let a case remove the flange width with "", narrow it below the web, or make
  // it as tall as the section.
  for (auto& [k, v] : mudancas) c[k] = v;
  // The third member marks the case as SI; false means the usual units.
  return {nome, c, false};
}

// This is the same section in SI metres: 0.2 web, 0.8 x 0.1 flange, 0.5 height, 0.05 D1.
CasoGolden CasoSI(const std::string& nome, const std::string& mk, Campos mudancas = {}) {
  Campos c = {{ft::kTipoAco, "1"}, {ft::kFck, "25"}, {ft::kBw, "0.2"},  {ft::kBf, "0.8"},
              {ft::kH, "0.5"},     {ft::kHf, "0.1"}, {ft::kD1, "0.05"}, {ft::kMk, mk}};
  for (auto& [k, v] : mudancas) c[k] = v;
  return {nome, c, true};
}

std::vector<CasoGolden> Casos() {
  const std::string on = "1", off = "0";
  // Moments step from inside the flange (15000) to the web (40000, 48000) to double steel (60000)
  // and no root (120000). Each step is checked with and without ductility where it matters.
  std::vector<CasoGolden> v = {
      Caso("na mesa", "15000"),
      Caso("na mesa sem lista", "15000", {{ft::kListarQuantidades, off}}),
      Caso("na nervura", "40000"),
      Caso("na nervura dominio 3", "48000"),
      Caso("armadura dupla", "60000"),
      Caso("armadura dupla sem dutilidade", "60000", {{ft::kGarantirDutilidade, off}}),
      Caso("dutilidade desligada", "48000", {{ft::kGarantirDutilidade, off}}),
      Caso("sem raiz", "120000"),
      Caso("momento nulo", "0"),
      Caso("momento negativo", "-15000"),
      Caso("minima", "300"),
      Caso("minima na nervura", "300", {{ft::kBf, "300"}, {ft::kHf, "4"}}),
      Caso("mesa sem braco", "40000", {{ft::kD1, "46"}}),
      Caso("mesa igual a nervura", "15000", {{ft::kBf, "20"}}),
      Caso("fck 60", "40000", {{ft::kFck, "600"}}),
      Caso("fck 60 na mesa", "15000", {{ft::kFck, "600"}, {ft::kTipoAco, "2"}}),
      Caso("fck 90", "40000", {{ft::kFck, "900"}}),
      Caso("fck acima de 90", "15000", {{ft::kFck, "901"}}),
      Caso("CA25", "40000", {{ft::kTipoAco, "0"}}),
      Caso("CA60", "40000", {{ft::kTipoAco, "2"}}),
      Caso("taxa acima de 4", "45000",
           {{ft::kBw, "12"}, {ft::kBf, "40"}, {ft::kHf, "20"}, {ft::kTipoAco, "0"}}),
      Caso("D1 maior que H", "15000", {{ft::kD1, "60"}}),
      Caso("ponderador fora", "15000", {{ft::kGamaF, "1.5"}}),
      Caso("largura da mesa nula", "15000", {{ft::kBf, "0"}}),
      Caso("altura da mesa nula", "15000", {{ft::kHf, "0"}}),
      Caso("mesa mais estreita", "15000", {{ft::kBf, "10"}}),
      Caso("mesa tao alta quanto a secao", "15000", {{ft::kHf, "50"}}),
      Caso("largura nula", "15000", {{ft::kBw, "0"}}),
      Caso("altura negativa", "15000", {{ft::kH, "-50"}}),
      Caso("fck nulo", "15000", {{ft::kFck, "0"}}),
      Caso("gamaF nulo", "15000", {{ft::kGamaF, "0"}}),
      Caso("D1 negativo", "15000", {{ft::kD1, "-1"}}),
      Caso("texto no momento", "abc"),
      Caso("sem mesa", "15000", {{ft::kBf, ""}}),
      Caso("mesa larga", "25000", {{ft::kBf, "250"}, {ft::kHf, "8"}, {ft::kH, "60"}}),
      CasoSI("na mesa", "150"),
      CasoSI("na nervura", "400"),
      CasoSI("fck 75 na nervura", "500", {{ft::kFck, "75"}, {ft::kTipoAco, "2"}}),
      CasoSI("armadura dupla", "600"),
      CasoSI("minima", "3"),
  };

  // The fixed seed keeps the sweep stable. The draws below must stay in this order, or every sweep
  // case and the recorded file change.
  golden::Sorteio s(30141);
  for (int i = 0; i < 120; ++i) {
    const bool si = i % 2 == 1;
    Campos c;
    c[ft::kTipoAco] = std::to_string(s.Inteiro(0, 2));
    // The dimensions are drawn as numbers rather than text, because the flange sizes are derived
    // from them before formatting.
    const double bw = si ? s.Uniforme(0.12, 0.5) : s.Uniforme(12, 50);
    // bf is bw times 1 to 6, so in the sweep the flange is never narrower than the web. Narrower
    // flanges come only from the hand-picked cases.
    const double bf = bw * s.Uniforme(1.0, 6.0);
    const double h = si ? s.Uniforme(0.25, 1.2) : s.Uniforme(25, 120);
    // hf is 6% to 40% of h, so the flange is always thinner than the section.
    const double hf = h * s.Uniforme(0.06, 0.4);
    // The value is formatted with a fixed number of decimals; 0.23456 with 3 decimals gives
    // "0.235".
    auto texto = [](double x, int casas) {
      char b[40];
      std::snprintf(b, sizeof b, "%.*f", casas, x);
      return std::string(b);
    };
    // Three decimals in metres match the one decimal in centimetres. bf and hf come from the
    // unrounded bw and h, so the written ratios can differ slightly from the drawn ones.
    const int casas = si ? 3 : 1;
    c[ft::kBw] = texto(bw, casas);
    c[ft::kBf] = texto(bf, casas);
    c[ft::kH] = texto(h, casas);
    c[ft::kHf] = texto(hf, casas);
    // fck, D1 and Mk use the same SI-to-usual scaling as the other sweeps: 10 for fck, 100 for
    // lengths and moments.
    if (si) {
      c[ft::kFck] = s.Texto(15, 92, 1);
      c[ft::kD1] = s.Texto(0.02, 0.1, 3);
      c[ft::kMk] = s.Texto(-300, 2000, 1);
    } else {
      c[ft::kFck] = s.Texto(150, 920, 0);
      c[ft::kD1] = s.Texto(2, 10, 1);
      c[ft::kMk] = s.Texto(-30000, 200000, 0);
    }
    // Two coin tosses switch ductility and the quantity list. This sweep never sets the spacing
    // list.
    c[ft::kGarantirDutilidade] = s.Moeda() ? on : off;
    c[ft::kListarQuantidades] = s.Moeda() ? on : off;
    v.push_back({"sorteio " + std::to_string(i), c, si});
  }
  return v;
}

}  // namespace

// Every case runs through the T-section module and must match the recorded file line for line.
TEST(GoldenFlexaoT, SaidaCompletaIgualAoRegistro) {
  golden::ComparaComArquivo("golden_flexao_t.txt", golden::ExecutaTodos(ModuloFlexaoT(), Casos()));
}
