// Panel lookups, unit factors and the caption pairs of the units switch.
#include "core/painel.h"

#include <utility>

namespace trelix {

// Searches the rows in panel order and returns the first whose component name equals `nome`, or
// nullptr when none does. Rows with an empty name are skipped, so group headers never match, even
// for an empty `nome`. The pointer points into `itens` and is valid only while that vector is
// unchanged.
const ItemDoPainel* Painel::Procura(std::string_view nome) const {
  for (const auto& i : itens)
    if (!i.nome.empty() && i.nome == nome) return &i;
  return nullptr;
}

// Keeps every named row except headers, figures and buttons, since those hold no value. Named
// edits, combos, switches, check boxes, spin boxes and grids all pass. The pointers point into
// `itens`, in panel order.
std::vector<const ItemDoPainel*> Painel::Controles() const {
  std::vector<const ItemDoPainel*> r;
  for (const auto& i : itens)
    if (i.tipo != TipoDeControle::Cabecalho && i.tipo != TipoDeControle::Figura &&
        i.tipo != TipoDeControle::Botao && !i.nome.empty())
      r.push_back(&i);
  return r;
}

// The panel starts with no rows, no usage event and no field convention; the module fills these in
// afterwards.
Painel NovoPainel(int modulo, std::string lista, std::string unidadesSI,
                  std::string exibirCriterios) {
  Painel p;
  p.modulo = modulo;
  p.listaDeEntrada = std::move(lista);
  p.unidadesSI = std::move(unidadesSI);
  p.exibirCriterios = std::move(exibirCriterios);
  return p;
}

// A header has no component name, so `Procura` and `Controles` both pass over it. Its tag marks it
// as a list group header.
ItemDoPainel CabecalhoDoGrupo(std::string legenda) {
  return {.tipo = TipoDeControle::Cabecalho, .legenda = std::move(legenda), .tag = kTagCabecalho};
}

// The default is left empty, so a new panel shows only the prompt inside the edit.
ItemDoPainel CampoNumerico(std::string nome, std::string legenda, std::string prompt,
                           std::string dica, int helpContext, int tag, Unidade unidade) {
  return {.tipo = TipoDeControle::Edit,
          .nome = std::move(nome),
          .legenda = std::move(legenda),
          .prompt = std::move(prompt),
          .dica = std::move(dica),
          .helpContext = helpContext,
          .tag = tag,
          .unidade = unidade};
}

// The item is taken and returned by value, so this can wrap a builder call directly, as `LinhaD2`
// does with `CampoNumerico`.
ItemDoPainel ComoCriterio(ItemDoPainel item, std::string padrao) {
  item.padrao = std::move(padrao);
  item.criterio = true;
  return item;
}

ItemDoPainel Desabilitado(ItemDoPainel item) {
  item.desabilitado = true;
  return item;
}

// The switch itself is not a criterion, so it stays visible to show or hide the criteria. Its tag
// marks it as saved but not restored, so the criteria start hidden.
ItemDoPainel ChaveExibirCriterios(std::string nome) {
  return {.tipo = TipoDeControle::Switch, .nome = std::move(nome), .legenda = "Exibir critérios",
          .padrao = "0", .dica = "Exibe ou oculta os critérios de cálculo",
          .tag = kTagSalvaSemRestaurar};
}

// The header is flagged as a criterion, so it hides and shows together with the criteria rows
// under it.
ItemDoPainel CabecalhoDeCriterios() {
  return {.tipo = TipoDeControle::Cabecalho, .legenda = "Critérios", .tag = kTagCabecalho,
          .criterio = true};
}

// No default is set and no criterion flag is set: fck must be typed on every panel. The unit kind
// lets the value be read in kgf/cm² or in SI.
ItemDoPainel LinhaFck(std::string nome, int helpContext) {
  return {.tipo = TipoDeControle::Edit, .nome = std::move(nome), .legenda = "Fck (kgf/cm²)",
          .prompt = "Concreto", .dica = "Resistência característica do concreto à compressão",
          .helpContext = helpContext, .tag = 1, .unidade = Unidade::TensaoKgfCm2};
}

// The items are in the order of `Aco` (CA25 = 0, CA50 = 1, CA60 = 2), so the chosen index goes
// straight to `AcoDoItem`. With the default "-1", `AcoDoItem` throws until a steel is chosen.
ItemDoPainel LinhaTipoDeAco(std::string nome, std::string dica, std::string padrao) {
  return {.tipo = TipoDeControle::Combo, .nome = std::move(nome), .legenda = "Aço",
          .padrao = std::move(padrao), .dica = std::move(dica), .itens = {"CA25", "CA50", "CA60"}};
}

// A call with four strings picks this overload; a call with one to three strings picks the one
// above. It builds the row through the shorter overload, then replaces only the caption.
ItemDoPainel LinhaTipoDeAco(std::string nome, std::string legenda, std::string dica,
                            std::string padrao) {
  ItemDoPainel i = LinhaTipoDeAco(std::move(nome), std::move(dica), std::move(padrao));
  i.legenda = std::move(legenda);
  return i;
}

// The steel row keeps its default of "-1", so in this group the steel starts unchosen. The fck row
// has no tag argument and uses the fixed tag 1.
std::vector<ItemDoPainel> LinhasDosMateriais(std::string aco, std::string dicaDoAco,
                                             std::string fck, int helpContext) {
  return {CabecalhoDoGrupo("Materiais"), LinhaTipoDeAco(std::move(aco), std::move(dicaDoAco)),
          LinhaFck(std::move(fck), helpContext)};
}

// Item 0 is chosen at first, unlike the steel combo, which starts with none.
ItemDoPainel CampoDeEscolha(std::string nome, std::string legenda, std::vector<std::string> itens) {
  return {.tipo = TipoDeControle::Combo,
          .nome = std::move(nome),
          .legenda = std::move(legenda),
          .padrao = "0",
          .itens = std::move(itens)};
}

ItemDoPainel LinhaD1(std::string nome, std::string dica, int helpContext, int tag) {
  return CampoNumerico(std::move(nome), "D1 (cm)", "Cobrimento + Arm", std::move(dica), helpContext,
                       tag, Unidade::ComprimentoCm);
}

// D2 is a criterion defaulting to "1.0" (cm), so it stays hidden until "Exibir critérios" is on.
ItemDoPainel LinhaD2(std::string nome, int helpContext, int tag) {
  return ComoCriterio(
      CampoNumerico(std::move(nome), "D2 (cm)", "Dist. Princ/Sec",
                    "Distância entre CG da armadura principal e CG da armadura secundária",
                    helpContext, tag, Unidade::ComprimentoCm),
      "1.0");
}

// The caption names kgf/m², and the unit kind converts it to N/m² when read in SI.
ItemDoPainel LinhaCargaPermanente(std::string nome, int helpContext, int tag) {
  return CampoNumerico(std::move(nome), "Permanente (kgf/m²)", "Sem Peso Próp.",
                       "Carga permanente característica, sem peso próprio", helpContext, tag,
                       Unidade::PressaoKgfM2);
}

ItemDoPainel LinhaSobrecarga(std::string nome, int helpContext, int tag) {
  return CampoNumerico(std::move(nome), "Sobrecarga (kgf/m²)", "Acidental",
                       "Carga acidental característica (sobrecarga)", helpContext, tag,
                       Unidade::PressaoKgfM2);
}

ItemDoPainel ChaveDeCriterio(std::string nome, std::string legenda, std::string padrao,
                             std::string dica) {
  return {.tipo = TipoDeControle::Switch,
          .nome = std::move(nome),
          .legenda = std::move(legenda),
          .padrao = std::move(padrao),
          .dica = std::move(dica),
          .criterio = true};
}

ItemDoPainel ChaveListarEspacamentos(std::string nome, std::string padrao, std::string legenda) {
  return ChaveDeCriterio(std::move(nome), std::move(legenda), std::move(padrao),
                         "Se ativado, lista bitolas e espaçamentos no relatório de resultados");
}

// The partial factors carry no unit kind: they are pure numbers and are never converted by the
// units switch.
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

// The three factors take consecutive help contexts and tags. For example, primeiroHelp 510 and
// primeiraTag 20 give γc 510/20, γs 511/21 and γf 512/22. The switch and header come first and use
// none of that sequence. Only γf's caption and tip vary between panels.
std::vector<ItemDoPainel> LinhasDosPonderadores(std::string exibir, std::string gamaC,
                                                std::string gamaS, std::string gamaF,
                                                int primeiroHelp, int primeiraTag,
                                                std::string dicaDoMajorador,
                                                std::string legendaDoMajorador) {
  ItemDoPainel majorador = LinhaMajoradorEsforco(std::move(gamaF), primeiroHelp + 2,
                                                 primeiraTag + 2, std::move(dicaDoMajorador));
  majorador.legenda = std::move(legendaDoMajorador);
  return {ChaveExibirCriterios(std::move(exibir)), CabecalhoDeCriterios(),
          LinhaMinoradorConcreto(std::move(gamaC), primeiroHelp, primeiraTag),
          LinhaMinoradorAco(std::move(gamaS), primeiroHelp + 1, primeiraTag + 1),
          std::move(majorador)};
}

// Each part is copied in turn, so the rows keep their order and an empty part adds nothing.
std::vector<ItemDoPainel> JuntaLinhas(std::initializer_list<std::vector<ItemDoPainel>> partes) {
  std::vector<ItemDoPainel> r;
  for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

// This switch is flagged as a criterion, so it appears only with "Exibir critérios". Its default
// "0" means usual units.
ItemDoPainel ChaveUnidadesSI(std::string nome) {
  return {.tipo = TipoDeControle::Switch, .nome = std::move(nome), .legenda = "Unidades S.I.",
          .padrao = "0",
          .dica = "Se ativado, todos os valores devem ser informados em unidades SI; caso "
                  "contrário, unidades usuais",
          .criterio = true};
}

}  // namespace trelix
