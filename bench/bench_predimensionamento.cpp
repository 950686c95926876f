// Speed of the pre-sizing searches (module 12): the beam of 150 kN·m and 100 kN searched by 5 mm
// up to its minimum-steel height, the 4 × 5 m slab by 5 mm, and a column of ten 25 m² floors.
#include <benchmark/benchmark.h>

#include <cmath>

#include "modules/analysis/predimensionamento.h"
#include "modules/columns/predimensionamento_pilar.h"

namespace {

using namespace trelix;

void BM_PreDimensionamentoViga(benchmark::State& state) {
  analise::TDadosDeEntradaViga d;
  d.Fck = 25e6;
  d.D1 = 0.04;
  d.Bw = 0.20;
  d.Mk = 150e3;
  d.Fk = 100e3;
  d.PassoAltura = 0.005;
  for (auto _ : state) benchmark::DoNotOptimize(analise::PreDimensionaViga(d).hSugerida);
}
BENCHMARK(BM_PreDimensionamentoViga)->Unit(benchmark::kMillisecond);

void BM_PreDimensionamentoLaje(benchmark::State& state) {
  analise::TDadosDeEntradaLaje d;
  d.Fck = 25e6;
  d.D1 = 0.03;
  d.Lx = 4;
  d.Ly = 5;
  d.G = 1e3;
  d.Q = 2e3;
  d.PassoAltura = 0.005;
  for (auto _ : state) benchmark::DoNotOptimize(analise::DimensionaLaje(d).hSugerida);
}
BENCHMARK(BM_PreDimensionamentoLaje)->Unit(benchmark::kMillisecond);

void BM_PreDimensionamentoPilar(benchmark::State& state) {
  pilares::TDadosDeEntradaPilar d;
  d.Fck = 25e6;
  d.Cobrimento = 0.03;
  d.AlturaLance = 3;
  d.Nk = 10 * 25 * 12000.0;
  d.GamaF = 1.4 * 1.1;
  d.LarguraInicial = 0.14;
  d.LarguraFinal = std::sqrt(12.0) * 3 / 10;
  for (auto _ : state) benchmark::DoNotOptimize(pilares::DimensionaPilar(d).largura);
}
BENCHMARK(BM_PreDimensionamentoPilar)->Unit(benchmark::kMillisecond);

}  // namespace
