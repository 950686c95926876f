// The results of a column run that the window shows and the command line writes: one card and
// one section drawing per arrangement, the tables of bars and quantities, and the rosette of the
// suggested arrangement.
#pragma once

#include <vector>

#include "core/execucao.h"
#include "modules/columns/arranjos.h"
#include "modules/columns/pilar.h"

namespace trelix::pilares {

// Hands the sorted solutions of a finished run to `c`: never touches the memory or the summary.
// A rosette that cannot be computed shows "Instabilidade ao gerar o diagrama." and is left out.
void EntregaSolucoes(Calculo& c, const std::vector<TSolucaoFOC>& solucoes,
                     const CriteriosDeArranjo& k, const EsforcosDoPilar& esf,
                     TabelaDeEstribos estribos);

}  // namespace trelix::pilares
