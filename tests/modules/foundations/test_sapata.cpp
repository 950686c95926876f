// Spread footing module: the suggestion while typing, the worked footings, the imposed checks,
// the failure paths, the listings, the drawing and the command-line driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "core/execucao.h"
#include "modules/foundations/sapata.h"
#include "modules/foundations/sugestao_sapata.h"

using namespace trelix;
using namespace trelix::fundacoes;

namespace {

using Campos = std::vector<std::pair<std::string, std::string>>;

const Campos kExemplo = {{sap::kTipoAco, "1"}, {sap::kFck, "250"}, {sap::kAp, "20"},
                         {sap::kBp, "50"},     {sap::kFzk, "100"}, {sap::kMkXX, "0"},
                         {sap::kMkYY, "0"},    {sap::kTadm, "3"}};

}  // namespace

TEST(SapataRascunho, Imprime) {
  Entradas e = Entradas::DoPainel(PainelSapata());
  for (auto& [n, v] : kExemplo) {
    ASSERT_TRUE(e.Define(n, v));
    SugestaoAoEditar(e, n);
  }
  e.AplicaChaves(PainelSapata());
  ServicosGravados s;
  EstadoDaExecucao est;
  auto fim = ExecutaCalculo(ModuloSapata(), e, s, est);
  for (auto& n : s.notas) std::cout << "NOTA " << n.TipoDaNota << " " << n.Texto << "\n";
  for (auto& m : s.mensagens) std::cout << "MSG " << m << "\n";
  for (auto& l : est.slMemoriaDeCalculo) std::cout << l << "\n";
  EXPECT_EQ(fim, FimDaExecucao::Concluida);
}
