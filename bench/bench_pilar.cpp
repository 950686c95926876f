// Speed of a whole column run (module 7): reading, design moments, the arrangement search with
// three section designs per candidate, memory and summary. 20 × 40 cm, 3 m, 1000 kN, moments at
// both ends about both axes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "core/execucao.h"
#include "modules/columns/pilar.h"

namespace {

using namespace trelix;
using namespace trelix::pilares;

Entradas Pilar20x40(bool adicionais) {
  const Painel& painel = PainelPilar();
  Entradas e = Entradas::DoPainel(painel);
  const std::map<std::string, std::string> campos = {
      {p::kFck, "250"},      {p::kHxx, "20"},          {p::kHyy, "40"},
      {p::kLe, "300"},       {p::kCnom, "3"},          {p::kNsk, "100"},
      {p::kMxxTopo, "3000"}, {p::kMxxBase, "-2000"},   {p::kMyyTopo, "1500"},
      {p::kMyyBase, "1000"}, {p::kXRotulaRotula, "1"}, {p::kYRotulaRotula, "1"}};
  for (const auto& [nome, valor] : campos) e.Define(nome, valor);
  if (adicionais) {
    e.Define(p::kSolucoesAdicionais, "1");
    e.Define(p::kBarrasAdicionais, "4");
  }
  e.AplicaChaves(painel);
  return e;
}

void Roda(benchmark::State& state, bool adicionais) {
  const Entradas e = Pilar20x40(adicionais);
  size_t solucoes = 0;
  for (auto _ : state) {
    ServicosGravados servicos;
    EstadoDaExecucao estado;
    ResultadoDoPilar r;
    const FimDaExecucao fim = ExecutaCalculo(ModuloPilarCom(r, {}), e, servicos, estado);
    if (fim != FimDaExecucao::Concluida) state.SkipWithError("o cálculo não terminou");
    solucoes = r.solucoes.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["solucoes"] = static_cast<double>(solucoes);
}

void BM_Pilar(benchmark::State& state) {
  Roda(state, false);
}
BENCHMARK(BM_Pilar)->Unit(benchmark::kMillisecond);

// "Calcular soluções adicionais" with 4 additional bars.
void BM_PilarSolucoesAdicionais(benchmark::State& state) {
  Roda(state, true);
}
BENCHMARK(BM_PilarSolucoesAdicionais)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// How long a column search takes to stop once the cancel flag is raised (the window's "CANCELAR"
// and its closing raise it): the time from the flag to the end of the run, for a 60 × 300 cm
// column whose search takes far longer than the 20 ms it is given before the cancel.
void BM_PilarCancelamento(benchmark::State& state) {
  const Painel& painel = PainelPilar();
  Entradas e = Entradas::DoPainel(painel);
  const std::map<std::string, std::string> campos = {{p::kFck, "250"},
                                                     {p::kHxx, "60"},
                                                     {p::kHyy, "300"},
                                                     {p::kLe, "300"},
                                                     {p::kCnom, "3"},
                                                     {p::kNsk, "1500"},
                                                     {p::kMxxTopo, "30000"},
                                                     {p::kMxxBase, "-20000"},
                                                     {p::kMyyTopo, "150000"},
                                                     {p::kMyyBase, "100000"},
                                                     {p::kXRotulaRotula, "1"},
                                                     {p::kYRotulaRotula, "1"},
                                                     {p::kSolucoesAdicionais, "1"},
                                                     {p::kBarrasAdicionais, "40"}};
  for (const auto& [nome, valor] : campos) e.Define(nome, valor);
  e.AplicaChaves(painel);
  for (auto _ : state) {
    ServicosGravados servicos;
    EstadoDaExecucao estado;
    FimDaExecucao fim = FimDaExecucao::Concluida;
    std::thread run([&] { fim = ExecutaCalculo(ModuloPilar(), e, servicos, estado); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto inicio = std::chrono::steady_clock::now();
    estado.InterromperCalculos = true;
    run.join();
    const auto fimDoCalculo = std::chrono::steady_clock::now();
    if (fim != FimDaExecucao::Interrompida)
      state.SkipWithError("a busca terminou antes do cancelamento");
    state.SetIterationTime(std::chrono::duration<double>(fimDoCalculo - inicio).count());
  }
}
BENCHMARK(BM_PilarCancelamento)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
