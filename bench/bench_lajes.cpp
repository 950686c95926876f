// Speed of a whole slab run through its module (read, design, memory): the 4 × 5 m solid slab in
// each support case with its bar lists, and the 6 × 7 m ribbed slab.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "core/execucao.h"
#include "modules/slabs/laje_macica.h"
#include "modules/slabs/laje_nervurada.h"

namespace {

using namespace trelix;
using namespace trelix::lajes;
using Campos = std::vector<std::pair<std::string, std::string>>;

// Builds inputs the way a user fills the panel. It starts from the panel's defaults and types each
// field in the given order. Only after every value is in does it apply the panel's switches, so
// they see the final values.
Entradas Digita(const Painel& painel, const Campos& campos) {
  Entradas e = Entradas::DoPainel(painel);
  for (const auto& [nome, valor] : campos) e.Define(nome, valor);
  e.AplicaChaves(painel);
  return e;
}

// Fresh services and state are made for each pass, so no memory, notes or result from an earlier
// pass carry into the next one. The state names the running module before the calculation starts.
// Keeping the memory size alive stops the compiler from dropping the work that builds it.
void Executa(benchmark::State& state, const DefinicaoDoModulo& modulo, const Entradas& e) {
  for (auto _ : state) {
    ServicosGravados servicos;
    EstadoDaExecucao estado;
    estado.ModuloAtual = modulo.numero;
    benchmark::DoNotOptimize(ExecutaCalculo(modulo, e, servicos, estado));
    benchmark::DoNotOptimize(estado.slMemoriaDeCalculo.size());
  }
}

void BM_LajeMacica(benchmark::State& state) {
  // state.range(0) is the support case, 1 to 6. CaixaDoCaso gives the name of that case's field,
  // and that field is typed as "1" along with the others.
  const std::string caso = lm::CaixaDoCaso(static_cast<int>(state.range(0)));
  // Values are typed as panel text. Lx 400 and Ly 500 make the 4 × 5 m slab.
  const Entradas e = Digita(PainelLajeMacica(), {{lm::kTipoAco, "1"},
                                                 {lm::kFck, "250"},
                                                 {lm::kLx, "400"},
                                                 {lm::kLy, "500"},
                                                 {lm::kH, "10"},
                                                 {lm::kD1, "2.5"},
                                                 {lm::kG, "100"},
                                                 {lm::kQ, "200"},
                                                 {caso, "1"}});
  Executa(state, ModuloLajeMacica(), e);
}
// DenseRange(1, 6) registers one run for each support case from 1 through 6.
BENCHMARK(BM_LajeMacica)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_LajeNervurada(benchmark::State& state) {
  // Lx 600 and Ly 700 give the 6 × 7 m ribbed slab. All other fields keep the panel defaults,
  // except these ones.
  const Entradas e = Digita(PainelLajeNervurada(), {{ln::kTipoAco, "1"},
                                                    {ln::kFck, "250"},
                                                    {ln::kLx, "600"},
                                                    {ln::kLy, "700"},
                                                    {ln::kG, "100"},
                                                    {ln::kQ, "200"},
                                                    {ln::kD1, "3"},
                                                    {ln::kNi, "10"},
                                                    {ln::kNs, "14"},
                                                    {ln::kDe, "60"},
                                                    {ln::kHn, "25"},
                                                    {ln::kHm, "5"}});
  Executa(state, ModuloLajeNervurada(), e);
}
BENCHMARK(BM_LajeNervurada)->Unit(benchmark::kMicrosecond);

}  // namespace
