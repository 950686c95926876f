// Speed of a whole column run (module 7): reading, design moments, the arrangement search with
// three section designs per candidate, memory and summary. 20 × 40 cm, 3 m, 1000 kN, moments at
// both ends about both axes.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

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
