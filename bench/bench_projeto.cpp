// Speed of a project: computing 1 000 mixed elements (every panel of the twelve modules, columns
// included) with one and with two threads, and opening and listing a project of that size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "projects/calculo.h"
#include "projects/projeto.h"
#include "tests/projects/casos_tipicos.h"

namespace {

using namespace trelix;
using namespace trelix::projetos;

constexpr int kElementos = 1000;

// The folder of the project; never destroyed, so the exit handler can still remove it.
const std::filesystem::path* pasta = nullptr;

// A project of 1 000 typical elements, made once per program run.
const std::filesystem::path& ProjetoDeMil() {
  static const std::filesystem::path arquivo = [] {
    pasta = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                      ("trelix-bench-projeto-" + std::to_string(::getpid())));
    std::filesystem::remove_all(*pasta);
    std::filesystem::create_directories(*pasta);
    std::atexit([] {
      std::error_code erro;
      std::filesystem::remove_all(*pasta, erro);
    });
    const auto a = *pasta / "mil.trelix";
    Projeto p = Projeto::Cria(a, {.obra = "Edifício de referência"});
    const auto& casos = testes::ElementosTipicos();
    std::vector<NovoElemento> novos;
    for (int i = 0; i < kElementos; ++i) {
      const auto& c = casos[static_cast<size_t>(i) % casos.size()];
      novos.push_back({"E" + std::to_string(i + 1), "Tipo " + std::to_string(i / 100 + 1), c.modulo,
                       c.painel, c.campos});
    }
    p.AdicionaVarios(novos);
    return a;
  }();
  return arquivo;
}

void BM_Projeto(benchmark::State& state) {
  Projeto p = Projeto::Abre(ProjetoDeMil());
  const unsigned threads = static_cast<unsigned>(state.range(0));
  size_t concluidos = 0;
  for (auto _ : state) {
    const ResumoDoCalculo r = CalculaProjeto(p, {.threads = threads});
    concluidos = r.concluidos;
  }
  state.counters["concluidos"] = static_cast<double>(concluidos);
  state.counters["elementos/s"] = benchmark::Counter(static_cast<double>(kElementos),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Projeto)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_ProjetoAbrirListar(benchmark::State& state) {
  ProjetoDeMil();
  size_t n = 0;
  for (auto _ : state) {
    Projeto p = Projeto::Abre(ProjetoDeMil());
    n = p.Lista().size();
    benchmark::DoNotOptimize(n);
  }
  state.counters["elementos"] = static_cast<double>(n);
}
BENCHMARK(BM_ProjetoAbrirListar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
