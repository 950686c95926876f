// Speed of the section analysis: one evaluation of the resultants with their tangent, one design
// of the steel area and one 73-point interaction diagram.
#include <benchmark/benchmark.h>

#include <numbers>
#include <vector>

#include "modules/columns/diagrama_interacao.h"
#include "modules/columns/secao.h"

namespace {

using namespace trelix::pilares;

// Gives the area in the diameter's unit squared. For example, 0.016 m gives about 2.01e-4 m².
double area_barra(double diametro) { return std::numbers::pi * diametro * diametro / 4; }

// 20 × 40 cm, 8 bars of 16 mm, fck 25 MPa, CA50.
LeituraSecao pilar_20x40() {
  // The eight bars sit 4 cm in from the faces, listed going round from the lower left corner.
  // Three lie along each short face, and one sits at mid-height on each long face.
  const std::vector<double> xs = {0.04, 0.10, 0.16, 0.16, 0.16, 0.10, 0.04, 0.04};
  const std::vector<double> ys = {0.04, 0.04, 0.04, 0.20, 0.36, 0.36, 0.36, 0.20};
  LeituraSecao l = leitura_coordenadas(0.2, 0.4, 25e6, 500e6, 1.4, 1.15, 8, xs, ys);
  // The bar areas are overwritten after the reading, so every bar carries the area of a 16 mm bar.
  for (auto& a : l.poligono.a) a = area_barra(0.016);
  return l;
}

void BM_EsforcosResistentes(benchmark::State& state) {
  // Places 12 bars in a 20 × 50 cm section. Four lie along each short face, at y 0.04 and 0.46,
  // and two lie on each long face, at about one and two thirds of the height.
  std::vector<double> xs, ys;
  for (int i = 0; i < 4; ++i)
    for (double y : {0.04, 0.46}) {
      xs.push_back(0.04 + 0.04 * i);
      ys.push_back(y);
    }
  for (double y : {0.1933, 0.3067})
    for (double x : {0.04, 0.16}) {
      xs.push_back(x);
      ys.push_back(y);
    }
  LeituraSecao l = leitura_coordenadas(0.2, 0.5, 25e6, 500e6, 1.4, 1.15, 12, xs, ys);
  for (auto& a : l.poligono.a) a = area_barra(0.0125);
  // The strain plane is fixed. DoNotOptimize(p) inside the loop forces a real evaluation on every
  // pass instead of one hoisted out of the loop.
  TPlanoDeformacao p{0.5, -8.0, 3.0};
  // esforcos_resistentes writes the tangent into J, which is reused across passes.
  TMatriz3 J;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    const TEsforcos r = esforcos_resistentes(l.poligono, l.concreto, l.aco, p, J);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(J);
  }
}
BENCHMARK(BM_EsforcosResistentes);

void BM_DimensionaArmadura(benchmark::State& state) {
  LeituraSecao l = pilar_20x40();
  const double Ac = l.poligono.Ac;
  // The limits are 0.4 % and 4 % of the gross area. For 0.2 × 0.4 = 0.08 m² that gives 3.2e-4 and
  // 3.2e-3 m².
  const TLimitesArmadura lim{0.004 * Ac, 0.04 * Ac};
  // The actions are in N and N·m: 1000 kN with moments of 60 and 30 kN·m.
  const TEsforcos acoes{1000e3, 60e3, 30e3};
  for (auto _ : state) {
    const ResultadoDimensionamento d =
        dimensiona_armadura(l.poligono, l.concreto, l.aco, lim, acoes);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_DimensionaArmadura)->Unit(benchmark::kMicrosecond);

void BM_DiagramaInteracao(benchmark::State& state) {
  const LeituraSecao l = pilar_20x40();
  PedidoDiagrama q;
  q.N = 1000e3;
  for (auto _ : state) {
    const ResultadoDiagrama r = diagrama_interacao(l.poligono, l.concreto, l.aco, q);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DiagramaInteracao)->Unit(benchmark::kMicrosecond);

}  // namespace
