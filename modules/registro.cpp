// Registry of the modules with an engine.
#include "modules/registro.h"

#include <array>

#include "modules/analysis/momentos_deformacoes.h"
#include "modules/analysis/predimensionamento.h"
#include "modules/beams/cisalhamento.h"
#include "modules/beams/flexao_retangular.h"
#include "modules/beams/flexao_t.h"
#include "modules/beams/torcao.h"
#include "modules/columns/flexao_obliqua.h"
#include "modules/columns/pilar.h"
#include "modules/foundations/estacas.h"
#include "modules/foundations/sapata.h"
#include "modules/slabs/laje_macica.h"
#include "modules/slabs/laje_nervurada.h"

namespace trelix {

namespace {

// The definition of each module, in module-number order (module 1 first).
using DefinicaoRegistrada = const DefinicaoDoModulo& (*)();
// Each entry is a function returning a definition, called only when asked for; the position gives
// the module number (position 1 is module 1, ModuloSapata at position 8 is module 8), so
// reordering the list renumbers the modules.
constexpr std::array<DefinicaoRegistrada, 12> kModulos = {
    vigas::ModuloFlexaoRetangular,
    vigas::ModuloCisalhamento,
    vigas::ModuloFlexaoT,
    vigas::ModuloTorcao,
    lajes::ModuloLajeMacica,
    lajes::ModuloLajeNervurada,
    pilares::ModuloPilar,
    fundacoes::ModuloSapata,
    fundacoes::ModuloCapacidadeDeCarga,
    pilares::ModuloFlexaoObliqua,
    analise::ModuloMomentosDeformacoes,
    analise::ModuloPreDimensionamento,
};

}  // namespace

const DefinicaoDoModulo* ModuloRegistrado(int numero) {
  // Numbers outside 1..12 give nullptr, so 0 and 13 report "not available" rather than indexing
  // past the array.
  if (numero < 1 || numero > static_cast<int>(kModulos.size())) return nullptr;
  return &kModulos[static_cast<size_t>(numero - 1)]();
}

// Asks ModuloRegistrado for each number from 1 to the array size; with every slot holding a
// function, the result is 1..12 in ascending order.
std::vector<int> ModulosDisponiveis() {
  std::vector<int> r;
  for (int i = 1; i <= static_cast<int>(kModulos.size()); ++i)
    if (ModuloRegistrado(i)) r.push_back(i);
  return r;
}

}  // namespace trelix
