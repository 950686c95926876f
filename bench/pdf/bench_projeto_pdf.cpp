// The project report of a building: how long its HTML and its PDF take for 100 computed elements
// of every kind the typical cases cover (the elements are computed once, outside the timing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/relatorio_projeto.h"
#include "pdf/relatorio_pdf.h"
#include "pdf/relatorio_projeto_pdf.h"
#include "tests/pdf/elementos_de_teste.h"

namespace {

// The computed elements are cached and rebuilt only when n differs from the last call. Both
// benchmarks ask for 100, so the second reuses the first's elements and no element computing is
// timed. Element i takes case i modulo the number of cases and is named E1 to En.
const std::vector<trelix::ElementoNoRelatorio>& Projeto(std::size_t n) {
  static std::vector<trelix::ElementoNoRelatorio> elementos;
  if (elementos.size() != n) {
    elementos.clear();
    const auto& casos = trelix::teste::CasosTipicos();
    for (std::size_t i = 0; i < n; ++i)
      elementos.push_back(
          trelix::teste::CalculaElemento(casos[i % casos.size()], "E" + std::to_string(i + 1)));
  }
  return elementos;
}

// Fixed project header data, shared by the HTML and PDF benchmarks.
const trelix::DadosDoProjetoNoRelatorio kDados{.obra = "Edifício Aurora",
                                               .cliente = "Construtora Sul",
                                               .engenheiro = "Ana Lima",
                                               .registro = "SP-123456",
                                               .data = "13/12/2026 07:00:00"};

void BM_ProjetoHTML(benchmark::State& state) {
  const auto& elementos = Projeto(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string html = trelix::RelatorioDoProjetoHTML(kDados, elementos);
    benchmark::DoNotOptimize(html);
  }
}
BENCHMARK(BM_ProjetoHTML)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ProjetoPDF(benchmark::State& state) {
  trelix::pdf::GarantaAplicacaoGrafica();
  const auto& elementos = Projeto(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string erro;
    auto pdf = trelix::pdf::RelatorioDoProjetoPDF(kDados, elementos, &erro);
    // When no PDF comes back, the error text the call filled in becomes the reason the run is
    // skipped.
    if (!pdf) state.SkipWithError(erro.c_str());
    benchmark::DoNotOptimize(pdf);
  }
}
// Iterations(1) makes a single PDF pass.
BENCHMARK(BM_ProjetoPDF)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
