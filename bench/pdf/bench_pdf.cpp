// How long a long report takes to become a PDF on this machine (the share button waits for it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/texto.h"
#include "pdf/relatorio_pdf.h"

namespace {

// Builds n lines: a heading, then n − 1 body lines. Every tenth line is a tagged result line and
// the rest are formula lines. For n = 300 that gives 29 result lines and 270 formula lines.
std::string MemoriaDeLinhas(int n) {
  std::vector<std::string> m = {"::DADOS DE ENTRADA::"};
  for (int i = 1; i < n; ++i)
    m.push_back(i % 10 == 0 ? "    :::AS = " + std::to_string(i) + ".235 cm² -verdeclaro -negrito"
                            : "  Md = 1.4 * " + std::to_string(i) + " = " +
                                  std::to_string(1.4 * i) + " N.m  (NBR 6118:2014, 17.2.2)");
  return trelix::JuntaLinhas(m);
}

void BM_RelatorioPDF(benchmark::State& state) {
  // The graphics application is made ready before the timed loop, so its start-up cost is not
  // measured.
  trelix::pdf::GarantaAplicacaoGrafica();
  const std::string texto = MemoriaDeLinhas(static_cast<int>(state.range(0)));
  trelix::OpcoesDoRelatorio op;
  op.ModuloAtual = 1;
  op.DataHora = "13/12/2026 07:00:00";
  for (auto _ : state) {
    auto pdf = trelix::pdf::RelatorioPDFParaCompartilhar(texto, op);
    if (!pdf) state.SkipWithError("sem PDF");
    benchmark::DoNotOptimize(pdf);
  }
}
// Arg(300) is the number of memory lines passed to MemoriaDeLinhas.
BENCHMARK(BM_RelatorioPDF)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
