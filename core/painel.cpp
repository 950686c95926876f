// Panel lookups, unit factors and the caption pairs of the units switch.
#include "core/painel.h"

#include <utility>

namespace trelix {

const ItemDoPainel* Painel::Procura(std::string_view nome) const {
  for (const auto& i : itens)
    if (!i.nome.empty() && i.nome == nome) return &i;
  return nullptr;
}

std::vector<const ItemDoPainel*> Painel::Controles() const {
  std::vector<const ItemDoPainel*> r;
  for (const auto& i : itens)
    if (i.tipo != TipoDeControle::Cabecalho && i.tipo != TipoDeControle::Figura &&
        i.tipo != TipoDeControle::Botao && !i.nome.empty())
      r.push_back(&i);
  return r;
}

ItemDoPainel ChaveExibirCriterios(std::string nome) {
  return {.tipo = TipoDeControle::Switch, .nome = std::move(nome), .legenda = "Exibir critérios",
          .padrao = "0", .dica = "Exibe ou oculta os critérios de cálculo",
          .tag = kTagSalvaSemRestaurar};
}

ItemDoPainel CabecalhoDeCriterios() {
  return {.tipo = TipoDeControle::Cabecalho, .legenda = "Critérios", .tag = kTagCabecalho,
          .criterio = true};
}

ItemDoPainel LinhaFck(std::string nome, int helpContext) {
  return {.tipo = TipoDeControle::Edit, .nome = std::move(nome), .legenda = "Fck (kgf/cm²)",
          .prompt = "Concreto", .dica = "Resistência característica do concreto à compressão",
          .helpContext = helpContext, .tag = 1, .unidade = Unidade::TensaoKgfCm2};
}

ItemDoPainel LinhaTipoDeAco(std::string nome, std::string dica, std::string padrao) {
  return {.tipo = TipoDeControle::Combo, .nome = std::move(nome), .legenda = "Aço",
          .padrao = std::move(padrao), .dica = std::move(dica), .itens = {"CA25", "CA50", "CA60"}};
}

ItemDoPainel LinhaMinoradorConcreto(std::string nome, int helpContext, int tag) {
  return {.tipo = TipoDeControle::Edit, .nome = std::move(nome), .legenda = "Minorador concreto",
          .padrao = "1.4", .prompt = "Gama C", .dica = "Minorador da resistência do concreto",
          .helpContext = helpContext, .tag = tag, .criterio = true};
}

ItemDoPainel LinhaMinoradorAco(std::string nome, int helpContext, int tag) {
  return {.tipo = TipoDeControle::Edit, .nome = std::move(nome), .legenda = "Minorador aço",
          .padrao = "1.15", .prompt = "Gama S", .dica = "Minorador da resistência do aço",
          .helpContext = helpContext, .tag = tag, .criterio = true};
}

ItemDoPainel LinhaMajoradorEsforco(std::string nome, int helpContext, int tag, std::string dica) {
  return {.tipo = TipoDeControle::Edit, .nome = std::move(nome), .legenda = "Majorador esforço",
          .padrao = "1.4", .prompt = "Gama F", .dica = std::move(dica),
          .helpContext = helpContext, .tag = tag, .criterio = true};
}

ItemDoPainel ChaveUnidadesSI(std::string nome) {
  return {.tipo = TipoDeControle::Switch, .nome = std::move(nome), .legenda = "Unidades S.I.",
          .padrao = "0",
          .dica = "Se ativado, todos os valores devem ser informados em unidades SI; caso "
                  "contrário, unidades usuais",
          .criterio = true};
}

}  // namespace trelix
