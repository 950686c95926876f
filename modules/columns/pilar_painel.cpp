// Module 7: the column panel as data: materials, geometry, actions, supports and criteria.
#include <cmath>
#include <memory>
#include <string>

#include "modules/columns/pilar.h"

namespace trelix::pilares {

namespace {

using T = TipoDeControle;

// The grid text is the row count and column count, then every cell row by row, each on its own
// CRLF line.
std::string TextoDaGradePadrao() {
  std::string t = std::to_string(TabelaDeEstribos::kLinhas) + "\r\n" +
                  std::to_string(TabelaDeEstribos::kColunas);
  for (const auto& linha : CelulasPadraoDeEstribos())
    for (const auto& celula : linha) t += "\r\n" + celula;
  return t;
}

// Each support box starts unchecked. The five boxes of one axis are given the same tag.
ItemDoPainel Apoio(const char* nome, const char* legenda, int tag) {
  return {.tipo = T::CheckBox, .nome = nome, .legenda = legenda, .padrao = "0", .tag = tag};
}

// Materials, geometry and the axial force.
std::vector<ItemDoPainel> ItensDeMateriaisEForcaNormal() {
  // Help contexts follow 700 + position, as 702/2 through 706/6; the fck row takes 701.
  return {
      CabecalhoDoGrupo("Materiais"),
      // Always CA50: the combo is shown disabled on its item.
      Desabilitado(LinhaTipoDeAco(p::kTipoDeAco, "", "1")),
      LinhaFck(p::kFck, 701),
      CabecalhoDoGrupo("GEOMETRIA"),
      CampoNumerico(p::kHxx, "Largura (cm)", "Direção X", "Dimensão do pilar na direção X", 702, 2,
                    Unidade::ComprimentoCm),
      CampoNumerico(p::kHyy, "Comprimento (cm)", "Direção Y", "Dimensão do pilar na direção Y", 703,
                    3, Unidade::ComprimentoCm),
      CampoNumerico(p::kLe, "Altura do lance (cm)", "Direção Z", "Altura do lance do pilar", 704, 4,
                    Unidade::ComprimentoCm),
      CampoNumerico(p::kCnom, "Cobrimento (cm)", "Cobrimento",
                    "Cobrimento nominal da armadura do pilar", 705, 5, Unidade::ComprimentoCm),
      CabecalhoDoGrupo("FORÇA NORMAL AXIAL"),
      CampoNumerico(p::kNsk, "Força (Tf)", "Normal Axial",
                    "Força vertical axial característica solicitante", 706, 6, Unidade::ForcaTf),
  };
}

// The top and base moments about one axis ("X" or "Y"): a header and two rows, help contexts and
// tags from `primeiraPosicao` (700 + position).
std::vector<ItemDoPainel> ItensDoMomento(const std::string& eixo, const char* topo,
                                         const char* base, int primeiraPosicao) {
  // Example: axis "X", section "Topo" yields the caption "Topo (kgf.m)" and the prompt "Fletor
  // Topo X".
  auto linha = [&](const char* nome, const std::string& secao, const std::string& maiusculas,
                   int posicao) {
    return CampoNumerico(nome, secao + " (kgf.m)", "Fletor " + secao + " " + eixo,
                         "Momento fletor característico solicitante " + maiusculas +
                             " na direção " + eixo + "-" + eixo + " (regra mão direita)",
                         700 + posicao, posicao, Unidade::MomentoKgfM);
  };
  // The top takes primeiraPosicao and the base the next one: 7 and 8 for X, 9 and 10 for Y, with
  // help 707 to 710.
  return {CabecalhoDoGrupo("MOMENTO FLETOR " + eixo), linha(topo, "Topo", "TOPO", primeiraPosicao),
          linha(base, "Base", "BASE", primeiraPosicao + 1)};
}

// The supports about one axis: five exclusive cases, the last with its own K (enabled only while
// that case is checked; it starts at 1, the pinned-pinned length).
struct NomesDosApoios {
  // These are the panel names of the five support boxes and of the K field.
  const char *livreRotula, *rotulaRotula, *rotulaEngaste, *engasteEngaste, *casoK, *k;
  int tag;
};

std::vector<ItemDoPainel> ItensDosApoios(const std::string& eixo, const NomesDosApoios& n,
                                         int posicaoDoK) {
  // The legends give the effective length each case sets, from 2 L down to 0.5 L.
  return {CabecalhoDoGrupo("APOIOS " + eixo),
          Apoio(n.livreRotula, "Le = 2 L", n.tag),
          Apoio(n.rotulaRotula, "Le = L", n.tag),
          Apoio(n.rotulaEngaste, "Le = 0.7 L", n.tag),
          Apoio(n.engasteEngaste, "Le = 0.5 L", n.tag),
          Apoio(n.casoK, "Le = K L", n.tag),
          {.tipo = T::Edit,
           .nome = n.k,
           .legenda = "Coeficiente K",
           .padrao = "1",
           .prompt = "Constante " + eixo,
           .helpContext = 700 + posicaoDoK,
           .tag = posicaoDoK,
           .habilitadoPor = n.casoK}};
}

// The supports of both directions.
std::vector<ItemDoPainel> ItensDeApoios() {
  // The K fields take positions 11 and 12, after the moment rows at 7 to 10.
  return JuntaLinhas({ItensDosApoios("X",
                                     {p::kXLivreRotula, p::kXRotulaRotula, p::kXRotulaEngaste,
                                      p::kXEngasteEngaste, p::kXK, p::kKLx, p::kTagApoiosX},
                                     11),
                      ItensDosApoios("Y",
                                     {p::kYLivreRotula, p::kYRotulaRotula, p::kYRotulaEngaste,
                                      p::kYEngasteEngaste, p::kYK, p::kKLy, p::kTagApoiosY},
                                     12)});
}

// The criteria rows, the units switch and the hidden stirrup grid.
std::vector<ItemDoPainel> ItensDeCriterios() {
  // The ponderadores start at help 713, position 13. The next field is numbered 716/16.
  return JuntaLinhas({
      LinhasDosPonderadores(p::kExibirCriterios, p::kGamaC, p::kGamaS, p::kGamaF, 713, 13,
                            "Majorador dos esforços solicitantes"),
      {
          ComoCriterio(CampoNumerico(p::kTaxaMinima, "Taxa mínima (%)", "T. Mín. Arm.",
                                     "Taxa MÍNIMA aceitável de aço na seção do pilar", 716, 16),
                       "0.4"),
          ComoCriterio(CampoNumerico(p::kTaxaMaxima, "Taxa máxima (%)", "T. Máx. Arm.",
                                     "Taxa MÁXIMA aceitável de aço na seção do pilar", 717, 17),
                       "8"),
          ComoCriterio(
              CampoNumerico(p::kDistMin, "Dist. mínima barras (cm)", "1 Bitola ou...",
                            "Distância MÍNIMA aceitável ENTRE FACES das barras de armadura", 718,
                            18, Unidade::ComprimentoCm),
              "3"),
          ComoCriterio(
              CampoNumerico(p::kDistMax, "Dist. máxima barras (cm)", "D. Máx. Barras",
                            "Distância MÁXIMA aceitável ENTRE FACES das barras de armadura", 719,
                            19, Unidade::ComprimentoCm),
              "40"),
          // Shown with the prefix text "B/" before the edit.
          ComoCriterio(CampoNumerico(
                           p::kFatorBitola, "Bitola máxima  ", "Divisor",
                           "Bitola MÁXIMA aceitável equivale ao menor lado dividido por esse fator",
                           720, 20),
                       "8"),
          ChaveDeCriterio(
              p::kPesoProprio, "Considerar peso próprio", "1",
              "Se ativado, adiciona peso próprio do pilar à força normal característica"),
          ChaveDeCriterio(
              p::kSempreSegundaOrdem, "Sempre considerar 2a ordem", "1",
              "Se ativado, sempre considera efeitos de segunda ordem, mesmo que seja possível "
              "desprezar conforme critérios da NBR6118 (apenas despreza nos casos previstos em "
              "norma)"),
          ChaveDeCriterio(p::kM1dMinimoXY, "M1dMínimo sempre em X e Y", "1",
                          "Se ativado, verifica se o momento de cálculo é maior que momento mínimo "
                          "nas duas direções; caso contrário, apenas em X ou em Y"),
          ChaveDeCriterio(p::kGrampos, "Grampos envolvem estribos", "0",
                          "Se ativado, leva em consideração que os grampos de estribos devem "
                          "respeitar o cobrimento do pilar, diminuindo a largura útil"),
          ChaveDeCriterio(p::kSolucoesAdicionais, "Calcular soluções adicionais", "0",
                          "Se ativado, não limita os resultados exibidos ao máximo de economia, "
                          "continuando a calcular conforme critérios"),
          // Enabled only while "Calcular soluções adicionais" is on; "0" when disabled.
          {.tipo = T::Edit,
           .nome = p::kBarrasAdicionais,
           .legenda = "Vergalhões adicionais",
           .padrao = "0",
           .prompt = "Adicionais",
           .dica =
               "Quantidade de barras adicionais, adicionadas ao mínimo necessário, que se deseja "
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
      },
  });
}

// The picture behind the "i" of the size, force and moment fields: the section in plan with its
// axes, dimensions and moment vectors, and two elevations showing what the signs of the top and
// base moments mean.
Desenho DesenhoDaConvencao() {
  Desenho d;
  d.nome = "convencao-pilar";
  // There are three colours: dark outlines, blue axes and red moment vectors.
  const Cor escuro{0x3C, 0x4B, 0x58}, eixo{0x1F, 0x6F, 0xB2}, momento{0xC6, 0x28, 0x28};
  const Traco contorno{escuro, 1.5}, fino{escuro, 1.0}, tracoEixo{eixo, 1.5},
      tracoMomento{momento, 1.8}, deformada{eixo, 1.5, true};
  // Every label is drawn at size 3.2, dark unless a colour is given.
  auto texto = [&](Ponto p, std::string t, Ancora a, Cor c = {0x1F, 0x2A, 0x33},
                   bool negrito = false) {
    d.Adiciona(Texto{p, std::move(t), 3.2, a, c, negrito});
  };
  // Draws an arrowhead at `para` as two strokes 2.6 long, each turned 0.45 rad to either side of
  // the reversed direction.
  auto ponta = [&](Ponto de, Ponto para, const Traco& t) {
    const double dx = para.x - de.x, dy = para.y - de.y, n = std::hypot(dx, dy);
    const double ux = dx / n, uy = dy / n, c = std::cos(0.45), s = std::sin(0.45), l = 2.6;
    d.Adiciona(Linha{para, {para.x - l * (ux * c - uy * s), para.y - l * (uy * c + ux * s)}, t});
    d.Adiciona(Linha{para, {para.x - l * (ux * c + uy * s), para.y - l * (uy * c - ux * s)}, t});
  };
  // A double arrow adds a second head 82 % along the shaft, the usual mark of a moment vector.
  auto seta = [&](Ponto de, Ponto para, const Traco& t, bool dupla) {
    d.Adiciona(Linha{de, para, t});
    ponta(de, para, t);
    if (dupla) {  // a moment vector: two heads
      const double f = 0.82;
      ponta(de, {de.x + f * (para.x - de.x), de.y + f * (para.y - de.y)}, t);
    }
  };
  // Draws a dimension line with a 2.4-long tick across each end. The line is treated as horizontal
  // only when both ends share y.
  auto cota = [&](Ponto a, Ponto b, std::string t, Ponto onde, Ancora ancora) {
    d.Adiciona(Linha{a, b, fino});
    const bool horizontal = a.y == b.y;
    for (const Ponto q : {a, b})
      d.Adiciona(Linha{{q.x - (horizontal ? 0 : 1.2), q.y - (horizontal ? 1.2 : 0)},
                       {q.x + (horizontal ? 0 : 1.2), q.y + (horizontal ? 1.2 : 0)},
                       fino});
    texto(onde, std::move(t), ancora);
  };

  // The section in plan.
  texto({26, 74}, "Seção (planta)", Ancora::Superior, escuro, true);
  // The section is 24 wide by 36 tall, so Hy is drawn longer than Hx.
  d.Adiciona(Poligono{{{14, 18}, {38, 18}, {38, 54}, {14, 54}}, Cor{0xE4, 0xE8, 0xEC}, contorno});
  // Both axes start at the section centre (26, 36).
  seta({26, 36}, {50, 36}, tracoEixo, false);
  texto({51, 36}, "x", Ancora::Esquerda, eixo, true);
  seta({26, 36}, {26, 64}, tracoEixo, false);
  texto({26, 65}, "y", Ancora::Inferior, eixo, true);
  // Mx is drawn parallel to x, and My parallel to y.
  seta({40, 28}, {54, 28}, tracoMomento, true);
  texto({55, 28}, "Mx", Ancora::Esquerda, momento, true);
  seta({19, 56}, {19, 68}, tracoMomento, true);
  texto({17.5, 63}, "My", Ancora::Direita, momento, true);
  cota({14, 12}, {38, 12}, "Hx", {26, 10.5}, Ancora::Superior);
  cota({8, 18}, {8, 54}, "Hy", {6.5, 36}, Ancora::Direita);

  // Two elevations: the signs of the top and base moments.
  texto({86, 74}, "Elevação", Ancora::Superior, escuro, true);
  // Two columns, 4 wide, stand between heights 14 and 56 at x = 70 and x = 102.
  for (const double x : {70.0, 102.0}) {
    d.Adiciona(Poligono{
        {{x - 2, 14}, {x + 2, 14}, {x + 2, 56}, {x - 2, 56}}, Cor{0xE4, 0xE8, 0xEC}, contorno});
    texto({x + 3.5, 56}, "Topo", Ancora::Esquerda);
    texto({x + 3.5, 14}, "Base", Ancora::Esquerda);
  }
  // The load arrow points down onto the top, matching positive compression.
  seta({70, 67}, {70, 57.5}, Traco{escuro, 1.8}, false);
  texto({71.5, 65}, "Nk > 0", Ancora::Esquerda, escuro, true);
  // The left shape bows one way only: single curvature.
  d.Adiciona(Poligonal{{{70, 14}, {65.5, 24}, {64, 35}, {65.5, 46}, {70, 56}}, deformada});
  // The right shape crosses the axis at mid-height (102, 35): double curvature.
  d.Adiciona(Poligonal{
      {{102, 14}, {98, 20}, {97.5, 27}, {102, 35}, {106.5, 43}, {106, 50}, {102, 56}}, deformada});
  texto({70, 9}, "mesmo sinal:", Ancora::Superior);
  texto({70, 4.5}, "curvatura simples", Ancora::Superior);
  texto({102, 9}, "sinais opostos:", Ancora::Superior);
  texto({102, 4.5}, "curvatura dupla", Ancora::Superior);
  cota({116, 14}, {116, 56}, "L", {117.5, 35}, Ancora::Esquerda);
  // The texts reach beyond their anchor points: the view leaves room for them.
  d.vista = {-4, -2, 124, 76};
  return d;
}

ConvencaoDosCampos ConvencaoDoPilar() {
  ConvencaoDosCampos c;
  c.nome = "tabP_lAjuda";
  c.botao = "bConvencaoPilar";
  c.titulo = "Convenção de sinais do pilar";
  // These eight fields show the "i" that opens this drawing.
  c.campos = {p::kHxx,     p::kHyy,     p::kLe,      p::kNsk,
              p::kMxxTopo, p::kMyyTopo, p::kMxxBase, p::kMyyBase};
  // A new drawing is built on each call and held in a shared pointer.
  c.desenho = std::make_shared<Desenho>(DesenhoDaConvencao());
  c.notas = {
      "Hx e Hy: dimensões da seção nas direções X e Y. L: altura do lance.",
      "Nk: força normal característica, positiva quando comprime o pilar (tração não é aceita).",
      "Mx e My: momentos como vetores em torno dos eixos X e Y (regra da mão direita). Mx flete o "
      "pilar na direção de Hy e usa os apoios Y; My flete na direção de Hx e usa os apoios X.",
      "Topo e Base: momentos nas extremidades do lance. Com o mesmo sinal, o pilar tem curvatura "
      "simples; com sinais opostos, curvatura dupla, e o coeficiente αb fica menor.",
  };
  return c;
}

Painel CriaPainel() {
  Painel pn = NovoPainel(7, p::kLista, p::kUnidadesSI, p::kExibirCriterios);
  // The groups appear in this order: materials, X moments, Y moments, supports, criteria.
  pn.itens = JuntaLinhas(
      {ItensDeMateriaisEForcaNormal(), ItensDoMomento("X", p::kMxxTopo, p::kMxxBase, 7),
       ItensDoMomento("Y", p::kMyyTopo, p::kMyyBase, 9), ItensDeApoios(), ItensDeCriterios()});
  pn.convencao = ConvencaoDoPilar();
  return pn;
}

}  // namespace

const Painel& PainelPilar() {
  return PainelUnico<CriaPainel>();
}

}  // namespace trelix::pilares
