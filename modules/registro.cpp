// Registry of the modules with an engine.
#include "modules/registro.h"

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

const DefinicaoDoModulo* ModuloRegistrado(int numero) {
  switch (numero) {
    case 1: return &vigas::ModuloFlexaoRetangular();
    case 2: return &vigas::ModuloCisalhamento();
    case 3: return &vigas::ModuloFlexaoT();
    case 4: return &vigas::ModuloTorcao();
    case 5: return &lajes::ModuloLajeMacica();
    case 6: return &lajes::ModuloLajeNervurada();
    case 7: return &pilares::ModuloPilar();
    case 8: return &fundacoes::ModuloSapata();
    case 9: return &fundacoes::ModuloCapacidadeDeCarga();
    case 10: return &pilares::ModuloFlexaoObliqua();
    case 11: return &analise::ModuloMomentosDeformacoes();
    case 12: return &analise::ModuloPreDimensionamento();
    default: return nullptr;
  }
}

std::vector<int> ModulosDisponiveis() {
  std::vector<int> r;
  for (int i = 1; i <= 12; ++i)
    if (ModuloRegistrado(i)) r.push_back(i);
  return r;
}

}  // namespace trelix
