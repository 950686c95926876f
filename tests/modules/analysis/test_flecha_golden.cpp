// The deflection memory (section and model steps) over a sweep of sections, moments, caps of the
// inertia and dates of shoring and of the estimate, compared byte for byte with
// data/flecha_memorias.txt. TRELIX_REGRAVA_GOLDEN=1 rewrites the file (and fails, so that a
// rewrite is reviewed).
#include <gtest/gtest.h>

#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "modules/analysis/flecha.h"
#include "tests/comum/golden.h"

using namespace trelix::analise;

namespace {

std::string SaidaCompleta() {
  std::ostringstream o;
  int i = 0;
  const DadosDaSecao secoes[] = {
      {.fck = 25e6, .alfaEc = 1, .bw = 0.2, .h = 0.5, .d1 = 0.05, .areaTracionada = 6},
      {.fck = 40e6,
       .alfaEc = 1.2,
       .bw = 0.15,
       .h = 0.4,
       .d1 = 0.04,
       .areaTracionada = 4,
       .areaComprimida = 1.6},
      {.fck = 70e6, .alfaEc = 0.9, .bw = 1, .h = 0.12, .d1 = 0.03, .areaTracionada = 3.2},
  };
  const double dias[][2] = {{15, 2100}, {28, 365}, {7, 2200}, {2200, 2500}, {0.5, 60}};
  for (const DadosDaSecao& d : secoes)
    for (double ma : {5e3, 2e4, 9e4})
      for (double r : {1.0, 0.5})
        for (const auto& [t0, t1] : dias) {
          o << "=== " << i++ << "\n";
          try {
            const ResultadoDaSecao s = CalculaSecao(d);
            DadosDoModelo dm{.Ma = ma, .Alfa = 5.0 / 48, .L = 5, .G = 5000, .Q = 1000, .r = r};
            dm.diasComEscoramento = t0;
            dm.diasDesdeConcretagem = t1;
            dm.textoDiasComEscoramento = std::to_string(t0).substr(0, 6);
            dm.textoDiasDesdeConcretagem = std::to_string(t1).substr(0, 6);
            TextosDoModelo t;
            t.modeloFator = "    FatorFluência = CoeficienteFluência / ( 1 + 50 * p' )";
            t.linhasAlfa = {"    :::Alfa = 5 / 48"};
            t.modeloFlecha = "    FlechaImediata = Alfa * ...";
            for (const std::string& l : MemoriaDaSecao(d, s)) o << l << "\n";
            for (const std::string& l : MemoriaDoModelo(s, dm, CalculaModelo(s, dm), t))
              o << l << "\n";
          } catch (const std::exception& e) {
            o << "erro: " << e.what() << "\n";
          }
        }
  return o.str();
}

}  // namespace

TEST(FlechaGolden, MemoriasIguaisAsDeReferencia) {
  trelix::teste::ComparaComArquivo("flecha_memorias.txt", SaidaCompleta(), "TRELIX_REGRAVA_GOLDEN");
}
