// Module 7: the column panel as data: materials, geometry, actions, supports and criteria.
#include <string>

#include "modules/columns/pilar.h"

namespace trelix::pilares {

namespace {

using T = TipoDeControle;

std::string TextoDaGradePadrao() {
  std::string t = std::to_string(TabelaDeEstribos::kLinhas) + "\r\n" +
                  std::to_string(TabelaDeEstribos::kColunas);
  for (const auto& linha : CelulasPadraoDeEstribos())
    for (const auto& celula : linha) t += "\r\n" + celula;
  return t;
}

ItemDoPainel Apoio(const char* nome, const char* legenda, int tag) {
  return {.tipo = T::CheckBox, .nome = nome, .legenda = legenda, .padrao = "0", .tag = tag};
}

// Materials, geometry, the axial force and the end moments.
std::vector<ItemDoPainel> ItensDeMateriaisEEsforcos() {
  return {
      {.tipo = T::Cabecalho, .legenda = "Materiais", .tag = kTagCabecalho},
      // Always CA50: the combo is shown disabled on its item.
      {.tipo = T::Combo,
       .nome = p::kTipoDeAco,
       .legenda = "Aço",
       .padrao = "1",
       .itens = {"CA25", "CA50", "CA60"},
       .desabilitado = true},
      LinhaFck(p::kFck, 701),
      {.tipo = T::Cabecalho, .legenda = "GEOMETRIA", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = p::kHxx,
       .legenda = "Largura (cm)",
       .prompt = "Direção X",
       .dica = "Dimensão do pilar na direção X",
       .helpContext = 702,
       .tag = 2,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = p::kHyy,
       .legenda = "Comprimento (cm)",
       .prompt = "Direção Y",
       .dica = "Dimensão do pilar na direção Y",
       .helpContext = 703,
       .tag = 3,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = p::kLe,
       .legenda = "Altura do lance (cm)",
       .prompt = "Direção Z",
       .dica = "Altura do lance do pilar",
       .helpContext = 704,
       .tag = 4,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = p::kCnom,
       .legenda = "Cobrimento (cm)",
       .prompt = "Cobrimento",
       .dica = "Cobrimento nominal da armadura do pilar",
       .helpContext = 705,
       .tag = 5,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Cabecalho, .legenda = "FORÇA NORMAL AXIAL", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = p::kNsk,
       .legenda = "Força (Tf)",
       .prompt = "Normal Axial",
       .dica = "Força vertical axial característica solicitante",
       .helpContext = 706,
       .tag = 6,
       .unidade = Unidade::ForcaTf},
      {.tipo = T::Cabecalho, .legenda = "MOMENTO FLETOR X", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = p::kMxxTopo,
       .legenda = "Topo (kgf.m)",
       .prompt = "Fletor Topo X",
       .dica = "Momento fletor característico solicitante TOPO na direção X-X (regra mão direita)",
       .helpContext = 707,
       .tag = 7,
       .unidade = Unidade::MomentoKgfM},
      {.tipo = T::Edit,
       .nome = p::kMxxBase,
       .legenda = "Base (kgf.m)",
       .prompt = "Fletor Base X",
       .dica = "Momento fletor característico solicitante BASE na direção X-X (regra mão direita)",
       .helpContext = 708,
       .tag = 8,
       .unidade = Unidade::MomentoKgfM},
      {.tipo = T::Cabecalho, .legenda = "MOMENTO FLETOR Y", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = p::kMyyTopo,
       .legenda = "Topo (kgf.m)",
       .prompt = "Fletor Topo Y",
       .dica = "Momento fletor característico solicitante TOPO na direção Y-Y (regra mão direita)",
       .helpContext = 709,
       .tag = 9,
       .unidade = Unidade::MomentoKgfM},
      {.tipo = T::Edit,
       .nome = p::kMyyBase,
       .legenda = "Base (kgf.m)",
       .prompt = "Fletor Base Y",
       .dica = "Momento fletor característico solicitante BASE na direção Y-Y (regra mão direita)",
       .helpContext = 710,
       .tag = 10,
       .unidade = Unidade::MomentoKgfM},
  };
}

// The supports of both directions: five exclusive cases each, the last with its own K.
std::vector<ItemDoPainel> ItensDeApoios() {
  return {
      {.tipo = T::Cabecalho, .legenda = "APOIOS X", .tag = kTagCabecalho},
      Apoio(p::kXLivreRotula, "Le = 2 L", p::kTagApoiosX),
      Apoio(p::kXRotulaRotula, "Le = L", p::kTagApoiosX),
      Apoio(p::kXRotulaEngaste, "Le = 0.7 L", p::kTagApoiosX),
      Apoio(p::kXEngasteEngaste, "Le = 0.5 L", p::kTagApoiosX),
      Apoio(p::kXK, "Le = K L", p::kTagApoiosX),
      // The K of "Le = K L", enabled only while that option is checked; it starts at 1, the
      // pinned-pinned length.
      {.tipo = T::Edit,
       .nome = p::kKLx,
       .legenda = "Coeficiente K",
       .padrao = "1",
       .prompt = "Constante X",
       .helpContext = 711,
       .tag = 11,
       .habilitadoPor = p::kXK},
      {.tipo = T::Cabecalho, .legenda = "APOIOS Y", .tag = kTagCabecalho},
      Apoio(p::kYLivreRotula, "Le = 2 L", p::kTagApoiosY),
      Apoio(p::kYRotulaRotula, "Le = L", p::kTagApoiosY),
      Apoio(p::kYRotulaEngaste, "Le = 0.7 L", p::kTagApoiosY),
      Apoio(p::kYEngasteEngaste, "Le = 0.5 L", p::kTagApoiosY),
      Apoio(p::kYK, "Le = K L", p::kTagApoiosY),
      {.tipo = T::Edit,
       .nome = p::kKLy,
       .legenda = "Coeficiente K",
       .padrao = "1",
       .prompt = "Constante Y",
       .helpContext = 712,
       .tag = 12,
       .habilitadoPor = p::kYK},
  };
}

// The criteria rows, the units switch and the hidden stirrup grid.
std::vector<ItemDoPainel> ItensDeCriterios() {
  return {
      ChaveExibirCriterios(p::kExibirCriterios),
      CabecalhoDeCriterios(),
      LinhaMinoradorConcreto(p::kGamaC, 713, 13),
      LinhaMinoradorAco(p::kGamaS, 714, 14),
      LinhaMajoradorEsforco(p::kGamaF, 715, 15, "Majorador dos esforços solicitantes"),
      {.tipo = T::Edit,
       .nome = p::kTaxaMinima,
       .legenda = "Taxa mínima (%)",
       .padrao = "0.4",
       .prompt = "T. Mín. Arm.",
       .dica = "Taxa MÍNIMA aceitável de aço na seção do pilar",
       .helpContext = 716,
       .tag = 16,
       .criterio = true},
      {.tipo = T::Edit,
       .nome = p::kTaxaMaxima,
       .legenda = "Taxa máxima (%)",
       .padrao = "8",
       .prompt = "T. Máx. Arm.",
       .dica = "Taxa MÁXIMA aceitável de aço na seção do pilar",
       .helpContext = 717,
       .tag = 17,
       .criterio = true},
      {.tipo = T::Edit,
       .nome = p::kDistMin,
       .legenda = "Dist. mínima barras (cm)",
       .padrao = "3",
       .prompt = "1 Bitola ou...",
       .dica = "Distância MÍNIMA aceitável ENTRE FACES das barras de armadura",
       .helpContext = 718,
       .tag = 18,
       .criterio = true,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = p::kDistMax,
       .legenda = "Dist. máxima barras (cm)",
       .padrao = "40",
       .prompt = "D. Máx. Barras",
       .dica = "Distância MÁXIMA aceitável ENTRE FACES das barras de armadura",
       .helpContext = 719,
       .tag = 19,
       .criterio = true,
       .unidade = Unidade::ComprimentoCm},
      // Shown with the prefix text "B/" before the edit.
      {.tipo = T::Edit,
       .nome = p::kFatorBitola,
       .legenda = "Bitola máxima  ",
       .padrao = "8",
       .prompt = "Divisor",
       .dica = "Bitola MÁXIMA aceitável equivale ao menor lado dividido por esse fator",
       .helpContext = 720,
       .tag = 20,
       .criterio = true},
      {.tipo = T::Switch,
       .nome = p::kPesoProprio,
       .legenda = "Considerar peso próprio",
       .padrao = "1",
       .dica = "Se ativado, adiciona peso próprio do pilar à força normal característica",
       .criterio = true},
      {.tipo = T::Switch,
       .nome = p::kSempreSegundaOrdem,
       .legenda = "Sempre considerar 2a ordem",
       .padrao = "1",
       .dica = "Se ativado, sempre considera efeitos de segunda ordem, mesmo que seja possível "
               "desprezar conforme critérios da NBR6118 (apenas despreza nos casos previstos em "
               "norma)",
       .criterio = true},
      {.tipo = T::Switch,
       .nome = p::kM1dMinimoXY,
       .legenda = "M1dMínimo sempre em X e Y",
       .padrao = "1",
       .dica = "Se ativado, verifica se o momento de cálculo é maior que momento mínimo nas duas "
               "direções; caso contrário, apenas em X ou em Y",
       .criterio = true},
      {.tipo = T::Switch,
       .nome = p::kGrampos,
       .legenda = "Grampos envolvem estribos",
       .padrao = "0",
       .dica = "Se ativado, leva em consideração que os grampos de estribos devem respeitar o "
               "cobrimento do pilar, diminuindo a largura útil",
       .criterio = true},
      {.tipo = T::Switch,
       .nome = p::kSolucoesAdicionais,
       .legenda = "Calcular soluções adicionais",
       .padrao = "0",
       .dica = "Se ativado, não limita os resultados exibidos ao máximo de economia, continuando "
               "a calcular conforme critérios",
       .criterio = true},
      // Enabled only while "Calcular soluções adicionais" is on; "0" when disabled.
      {.tipo = T::Edit,
       .nome = p::kBarrasAdicionais,
       .legenda = "Vergalhões adicionais",
       .padrao = "0",
       .prompt = "Adicionais",
       .dica = "Quantidade de barras adicionais, adicionadas ao mínimo necessário, que se deseja "
               "verificar como solução",
       .helpContext = 721,
       .tag = 21,
       .criterio = true,
       .habilitadoPor = p::kSolucoesAdicionais,
       .textoDesabilitado = "0"},
      ChaveUnidadesSI(p::kUnidadesSI),
      // Hidden; saved and restored with the user content.
      {.tipo = T::Grade,
       .nome = p::kEstribos,
       .padrao = TextoDaGradePadrao(),
       .criterio = true,
       .linhas = TabelaDeEstribos::kLinhas,
       .colunas = TabelaDeEstribos::kColunas},
  };
}

Painel CriaPainel() {
  Painel pn;
  pn.modulo = 7;
  pn.listaDeEntrada = p::kLista;
  pn.unidadesSI = p::kUnidadesSI;
  pn.exibirCriterios = p::kExibirCriterios;
  for (const auto& grupo : {ItensDeMateriaisEEsforcos(), ItensDeApoios(), ItensDeCriterios()})
    pn.itens.insert(pn.itens.end(), grupo.begin(), grupo.end());
  return pn;
}

}  // namespace

const Painel& PainelPilar() {
  static const Painel pn = CriaPainel();
  return pn;
}

}  // namespace trelix::pilares
