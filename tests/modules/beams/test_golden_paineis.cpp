// The four beam panels item by item (every field of every row) against data/golden_paineis.txt,
// so a panel built from shared rows stays the panel the user knows.
#include <sstream>
#include <string>

#include "modules/beams/cisalhamento.h"
#include "modules/beams/flexao_retangular.h"
#include "modules/beams/flexao_t.h"
#include "modules/beams/torcao.h"
#include "tests/modules/beams/golden_vigas.h"

using namespace trelix;
using namespace trelix::vigas;

namespace {

std::string Descreve(const Painel& p) {
  std::ostringstream o;
  o << "=== painel " << p.modulo << " " << p.listaDeEntrada << " " << p.unidadesSI << " "
    << p.exibirCriterios << " " << p.eventoDeUso << "\n";
  for (const auto& i : p.itens) trelix::teste::DescreveItemDoPainel(o, i, i.figura ? "figura" : "");
  return o.str();
}

}  // namespace

TEST(GoldenPaineisDasVigas, ItensIguaisAoRegistro) {
  golden::ComparaComArquivo("golden_paineis.txt",
                            Descreve(PainelFlexaoRetangular()) + Descreve(PainelCisalhamento()) +
                                Descreve(PainelFlexaoT()) + Descreve(PainelTorcao()));
}
