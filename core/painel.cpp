// Panel lookups, unit factors and the caption pairs of the units switch.
#include "core/painel.h"

#include <array>
#include <utility>

#include "core/texto.h"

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

double FatorUsualParaSI(Unidade u) {
  switch (u) {
    case Unidade::TensaoKgfCm2: return 0.1;
    case Unidade::ForcaKgf: return 0.01;
    case Unidade::ForcaTf: return 10.0;
    case Unidade::MomentoKgfM: return 0.01;
    case Unidade::ComprimentoCm: return 0.01;
    case Unidade::CargaKgfM: return 0.01;
    case Unidade::PressaoKgfM2: return 0.01;
    case Unidade::Nenhuma: break;
  }
  return 1.0;
}

double FatorBaseSI(Unidade u) {
  switch (u) {
    case Unidade::TensaoKgfCm2: return 1e6;
    case Unidade::ForcaKgf:
    case Unidade::ForcaTf:
    case Unidade::MomentoKgfM:
    case Unidade::CargaKgfM:
    case Unidade::PressaoKgfM2: return 1e3;
    case Unidade::ComprimentoCm:
    case Unidade::Nenhuma: break;
  }
  return 1.0;
}

double FatorDeLeitura(Unidade u, bool unidadesSI) {
  return (unidadesSI ? 1.0 : FatorUsualParaSI(u)) * FatorBaseSI(u);
}

namespace {
// Usual caption unit, SI caption unit. "(Tf)" appears twice: the first pair wins going to SI, and
// both SI texts come back to "(Tf)" (the "(KN)" one only when "(kgf)" did not take it first).
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kParesDeUnidades = {{
    {"(kgf/cm²)", "(MPa)"},
    {"(kgf)", "(KN)"},
    {"(Tf)", "( KN )"},
    {"(Tf)", "(KN)"},
    {"(kgf.m)", "(KN.m)"},
    {"(cm)", "(m)"},
    {"(kgf/m)", "(KN/m)"},
    {"(kgf/m²)", "(KN/m²)"},
}};
}  // namespace

std::string AdaptaUnidades(bool UtilizarSistemaInternacional, std::string_view legenda) {
  std::string r(legenda);
  for (const auto& [usual, si] : kParesDeUnidades) {
    r = UtilizarSistemaInternacional ? SubstituiTudoSemCaixa(r, usual, si)
                                     : SubstituiTudoSemCaixa(r, si, usual);
  }
  return r;
}

}  // namespace trelix
