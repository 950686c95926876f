// Speed of the column results shown after a run: the section drawings, quantities and card texts of
// 20 solutions, and the rosette of one.
#include <benchmark/benchmark.h>

#include <numbers>
#include <vector>

#include "modules/columns/detalhamento.h"
#include "modules/columns/roseta.h"
#include "solucoes_de_teste.h"

namespace {

using namespace trelix::pilares;
using trelix::pilares::bench::Solucoes;

// Each pass runs the whole card pipeline for every test arrangement: it details the 40 × 60 cm
// section, counts quantities from that detail's tie counts, and builds the card items. A detail
// that returns nothing counts zero ties, so the pass still completes.
void BM_CartoesDe20Solucoes(benchmark::State& state) {
  const std::vector<TSolucaoFOC> solucoes = Solucoes();
  for (auto _ : state) {
    for (const TSolucaoFOC& s : solucoes) {
      // TSolucaoFOC holds the diameter in mm and the detail takes metres, so 16 becomes 0.016.
      const auto d = DetalhaSecaoPilarFM(
          {0.4, 0.6, s.Bitola / 1000, s.xBarrasFOC, s.yBarrasFOC, 0.005, 0.03, false});
      const DadosDoDetalhe dados{0.4, 0.6, 0.03, 3.0, 5, 0.24};
      const auto q = CalculaQuantitativos(s, dados, d ? d->GramposHorizontais() : 0,
                                          d ? d->GramposVerticais() : 0);
      auto itens = ItensDoDetalhe(s, dados, q);
      benchmark::DoNotOptimize(d);
      benchmark::DoNotOptimize(itens);
    }
  }
  state.counters["solucoes"] = static_cast<double>(solucoes.size());
}
BENCHMARK(BM_CartoesDe20Solucoes)->Unit(benchmark::kMillisecond);

void BM_Roseta(benchmark::State& state) {
  // Index 7 is the third 16 mm entry of Solucoes(), which has 5 bars per face, so 4·5 − 4 = 16
  // bars.
  const TSolucaoFOC s = Solucoes()[7];
  LeituraSecao l =
      leitura_coordenadas(0.4, 0.6, 25e6, 500e6, 1.4, 1.15, s.n, s.xBarrasFOC, s.yBarrasFOC);
  // π·d²/4 with d in mm gives mm², and dividing by 1e6 gives m². For 16 mm that is about 2.01e-4
  // m².
  for (auto& a : l.poligono.a) a = std::numbers::pi * s.Bitola * s.Bitola / 4e6;
  PedidoDiagrama q;
  q.N = 2e6;
  // The section reading is done once above the loop, so each pass times only the diagram, the
  // rosette and its drawing.
  for (auto _ : state) {
    const ResultadoDiagrama r = diagrama_interacao(l.poligono, l.concreto, l.aco, q);
    auto d =
        DesenhaRoseta(RosetaDoPilar(r, {q.N, {60e3, 80e3, -50e3}, {30e3, 40e3, 20e3}}, 42e3, 36e3));
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_Roseta)->Unit(benchmark::kMillisecond);

}  // namespace
