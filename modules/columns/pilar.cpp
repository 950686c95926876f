// Module 7: column design. The first half turns the panel into the design actions of three
// sections (top, intermediate, base); the second half searches the bar arrangements that hold
// them. The memory lines are the report the engineer signs.
#include "modules/columns/pilar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/formato.h"
#include "core/servicos.h"
#include "modules/columns/solucoes_pilar.h"

namespace trelix::pilares {

namespace {

using T = TipoDeControle;
constexpr double kTol = kToleranciaDecimal;

std::string v(double x) {
  return FormatFloat("#####0.###", x);
}
std::string F2(double x) {
  return FormatFloat("0.00", x);
}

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

Painel CriaPainel() {
  Painel pn;
  pn.modulo = 7;
  pn.listaDeEntrada = p::kLista;
  pn.unidadesSI = p::kUnidadesSI;
  pn.exibirCriterios = p::kExibirCriterios;
  pn.itens = {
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
      {.tipo = T::Cabecalho, .legenda = "APOIOS X", .tag = kTagCabecalho},
      Apoio(p::kXLivreRotula, "Le = 2 L", p::kTagApoiosX),
      Apoio(p::kXRotulaRotula, "Le = L", p::kTagApoiosX),
      Apoio(p::kXRotulaEngaste, "Le = 0.7 L", p::kTagApoiosX),
      Apoio(p::kXEngasteEngaste, "Le = 0.5 L", p::kTagApoiosX),
      Apoio(p::kXK, "Le = K L", p::kTagApoiosX),
      // Shares the row of "Le = K L"; enabled only while that option is checked. It starts at
      // Enabled only while "Le = K L" is checked; 1 is the pinned-pinned length.
      {.tipo = T::Edit,
       .nome = p::kKLx,
       .legenda = "Le = K L",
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
       .legenda = "Le = K L",
       .padrao = "1",
       .prompt = "Constante Y",
       .helpContext = 712,
       .tag = 12,
       .habilitadoPor = p::kYK},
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
  return pn;
}

const std::vector<std::string> kGlossario = {
    "Fck: tensão característica do concreto à compressão",
    "Fyk: tensão característica do aço à tração",
    "GamaC: minorador do Fck",
    "GamaS: minorador do Fyk",
    "GamaF: majorador das ações",
    "GamaN: majorador adicional das ações para dimensões entre 14cm e 19cm",
    "Fcd: Fck/GamaC",
    "Fyd: Fyk/GamaS",
    "Fctd: resistência do concreto à tração direta minorado por GamaC",
    "Nk: força normal característica solicitante",
    "MxTk: fletor característico solicitante no topo na direção X (vetorial)",
    "MyTk: fletor característico solicitante no topo na direção Y (vetorial)",
    "MxBk: fletor característico solicitante no base na direção X (vetorial)",
    "MyBk: fletor característico solicitante no base na direção Y (vetorial)",
    "Cnom: cobrimento nominal",
    "Hx: dimensão na direção X",
    "Hy: dimensão na direção Y",
    "Le: altura do pilar a ser ponderado conforme vinculações",
    "Ni: força normal reduzida",
    "LambdaX: índice de esbeltez na direção X",
    "LambdaY: índice de esbeltez na direção Y",
    "Lambda1X: índice de esbeltez limite para desprezar 2a ordem na direção Y",
    "Lambda1Y: índice de esbeltez limite para desprezar 2a ordem na direção X",
    "AlfaB: parâmetro auxiliar para cálculo de Lambda1",
    "M1DMinimoX: fletor de cálculo mínimo na direção X (convenção vetorial)",
    "M1DMinimoY: fletor de cálculo mínimo na direção Y (convenção vetorial)",
    "M1dCx: fletor de cálculo 1a ord. na seção interm. em X (convenção vetorial)",
    "M1dCy: fletor de cálculo 1a ord. na seção interm. em Y (convenção vetorial)",
    "e1X: excentricidade de primeira ordem na direção X",
    "e1Y: excentricidade de primeira ordem na direção Y",
    "MdTotX: fletor de cálculo total na direção X (convenção vetorial)",
    "MdTotY: fletor de cálculo total na direção Y (convenção vetorial)",
};

// "Unset" multiplier: only a typed K of this value leaves a direction looking unset.
constexpr double kMultiplicadorNaoDefinido = 1e6;

// Buckling multiplier of one direction from its five options (the first checked one wins; the
// window lets only one be checked).
double Multiplicador(const Entradas& e, const char* livreRotula, const char* rotulaRotula,
                     const char* rotulaEngaste, const char* engasteEngaste, const char* k,
                     const char* constante, bool& informado) {
  informado = true;
  if (e.Ligado(livreRotula)) return 2.0;
  if (e.Ligado(rotulaRotula)) return 1.0;
  if (e.Ligado(rotulaEngaste)) return 0.699;
  if (e.Ligado(engasteEngaste)) return 0.5;
  if (e.Ligado(k)) return e.Numero(constante);
  informado = false;
  return kMultiplicadorNaoDefinido;
}

}  // namespace

PilarPadraoAproximado CalculaPilarPadraoAproximado(double h, double Le, double alfaB, double M1dA,
                                                   double Nsd) {
  PilarPadraoAproximado r;
  const double M = std::abs(M1dA);
  r.a = 5 * h;
  r.b = h * h * Nsd - Nsd * Le * Le / 320 - 5 * h * alfaB * M;
  r.c = -Nsd * h * h * alfaB * M;
  r.delta = r.b * r.b - 4 * r.a * r.c;
  r.total = r.delta < 0 ? std::numeric_limits<double>::quiet_NaN()
                        : (-r.b + std::sqrt(r.delta)) / (2 * r.a);
  return r;
}

double MomentoIntermediarioDePrimeiraOrdem(double M1dA, double M1dB) {
  const double m = 0.6 * std::abs(M1dA) + 0.4 * M1dB;
  if (std::abs(0.4 * M1dA) > std::abs(m) + kTol) return 0.4 * M1dA;
  return m;
}

AlfaB CalculaAlfaB(double Mtopo, double Mbase, bool balanco, bool minimo, double fator) {
  AlfaB r;
  const bool opostos = Mtopo * Mbase < 0;
  if (balanco || minimo) {
    r.forma = balanco ? (minimo ? AlfaB::Forma::BalancoMinimo : AlfaB::Forma::Balanco)
                      : AlfaB::Forma::BiapoiadoMinimo;
    r.Ma = std::abs(Mbase);
    r.M1dA = fator * r.Ma;
    r.M1dB = fator * std::abs(Mtopo) * (opostos ? -1 : 1);
    if (r.forma == AlfaB::Forma::Balanco) {
      r.Mc = Mbase + (Mtopo - Mbase) * 0.5;
      r.calculado = Finito(0.8 + 0.2 * r.Mc / r.Ma, "AlfaB");
      r.alfa = std::clamp(r.calculado, 0.85, 1.0);
    }
  } else {
    r.forma = AlfaB::Forma::Biapoiado;
    r.Ma = std::max(std::abs(Mtopo), std::abs(Mbase));
    r.Mb = std::min(std::abs(Mtopo), std::abs(Mbase)) * (opostos ? -1 : 1);
    r.M1dA = fator * r.Ma;
    r.M1dB = fator * r.Mb;
    r.calculado = Finito(0.6 + 0.4 * r.Mb / r.Ma, "AlfaB");
    r.alfa = std::clamp(r.calculado, 0.4, 1.0);
  }
  r.sinal = Mbase + (Mtopo - Mbase) * 0.5 < 0 ? -1 : 1;
  return r;
}

namespace {

// "X" for the moments Mx (the Y supports), "Y" for My.
void MemoriaAlfaB(Calculo& c, const AlfaB& a, bool direcaoY) {
  const std::string alfa = direcaoY ? "AlfaBy" : "AlfaBx";
  const std::string minimo = direcaoY
                                 ? "        :::Como MxT e MxB < M1DMinimoX , adota-se AlfaBy = 1 !"
                                 : "        :::Como MyT e MyB < M1DMinimoY , adota-se AlfaBx = 1 !";
  switch (a.forma) {
    case AlfaB::Forma::BalancoMinimo:
      c.Linha("      Vinculação: pilar em balanço.");
      c.Linha(minimo);
      break;
    case AlfaB::Forma::Balanco:
      c.Linha("      Vinculação: pilar em balanço.");
      c.Linha("      " + alfa + " = 0.8 + 0.2 * Mc / Ma");
      c.Linha("      " + alfa + " = 0.8 + 0.2 * " + F2(a.Mc) + " / " + F2(a.Ma));
      c.Linha("      :::" + alfa + " = " + F2(a.calculado));
      // The limit lines of the Y direction name the factor they limit, αby.
      if (a.calculado > 1 + kTol)
        c.Linha(direcaoY ? "    AlfaBy > 1 , adota-se AlfaBy = 1 !"
                         : "        Como AlfaBx > 1 , adota-se AlfaBx = 1 !");
      else if (a.calculado < 0.85 - kTol)
        c.Linha(direcaoY ? "    AlfaBy < 0.85 , adota-se AlfaBy = 0.85 !"
                         : "        Como AlfaBx < 0.85 , adota-se AlfaBx = 0.85 !");
      break;
    case AlfaB::Forma::BiapoiadoMinimo:
      c.Linha("      Vinculação: pilar biapoiado.");
      c.Linha(minimo);
      break;
    case AlfaB::Forma::Biapoiado:
      c.Linha("      Vinculação: pilar biapoiado.");
      c.Linha("      " + alfa + " = 0.6 + 0.4 * Mb / Ma");
      c.Linha("      " + alfa + " = 0.6 + 0.4 * " + v(a.Mb) + " / " + v(a.Ma));
      c.Linha("      :::" + alfa + " = " + F2(a.calculado));
      if (a.calculado > 1 + kTol)
        c.Linha("        Como " + alfa + " > 1 , adota-se " + alfa + " = 1 !");
      else if (a.calculado < 0.4 - kTol)
        c.Linha("        Como " + alfa + " < 0.4 , adota-se " + alfa + " = 0.4 !");
      break;
  }
}

// Lambda1 of one direction: "X" uses eiX, Hx and AlfaBx.
double Lambda1(Calculo& c, const std::string& eixo, double ei, double h, double alfaB,
               double lambda) {
  const double calculado = Finito((25 + 12.5 * ei / h) / alfaB, "Lambda1");
  const double adotado = std::clamp(calculado, 35.0, 90.0);
  const std::string H = eixo == "X" ? "Hx" : "Hy";
  c.Linha("  Cálculo de Lambda1" + eixo + ":");
  c.Linha("    Lambda1" + eixo + " = ( 25 + 12.5 * ei" + eixo + " / " + H + " ) / AlfaB" +
          (eixo == "X" ? "x" : "y"));
  c.Linha("    Lambda1" + eixo + " = ( 25 + 12.5 * " + v(ei) + " / " + v(h) + " ) / " + v(alfaB));
  c.Linha("    :::Lambda1" + eixo + " = " + v(calculado));
  if (calculado > 90 + kTol)
    c.Linha("  Como Lambda1" + eixo + " > 90 , adota-se Lambda1" + eixo + " = 90 !");
  else if (calculado < 35 - kTol)
    c.Linha("  Como Lambda1" + eixo + " < 35 , adota-se Lambda1" + eixo + " = 35 !");
  if (lambda >= adotado - kTol)
    c.Linha("    Lambda" + eixo + " >= Lambda1" + eixo + " : DEVE-SE CONSIDERAR 2a ordem em " +
            eixo + ". -negrito");
  else
    c.Linha("    Lambda" + eixo + " < Lambda1" + eixo + " : PODE-SE DESPREZAR 2a ordem em " + eixo +
            ". -negrito");
  return adotado;
}

// Total moment of the intermediate section about one axis: "X" is Mx, across Hy.
struct SegundaOrdem {
  double h, Le, alfaB, M1dA, M1dB;
};

double MomentoIntermediario(Calculo& c, const std::string& eixo, const SegundaOrdem& s, double Nsd,
                            bool padrao, int sinal) {
  const bool x = eixo == "X";
  c.LinhaVazia();
  if (padrao) {
    // NBR 6118 15.8.3.3.3: a·M² + b·M + c = 0.
    const double M = std::abs(s.M1dA);
    const PilarPadraoAproximado pp = CalculaPilarPadraoAproximado(s.h, s.Le, s.alfaB, s.M1dA, Nsd);
    const double a = pp.a;
    const double b = pp.b;
    const double cc = pp.c;
    const double delta = pp.delta;
    const std::string H = x ? "Hyy" : "Hxx", Le = x ? "LeY" : "LeX", A = x ? "AlfaBYY" : "AlfaBXX",
                      M1 = x ? "M1dAx" : "M1dAy", Md = "MdTot" + eixo;
    c.Linha("// NBR6118:2014 , 15.8.3.3.3");
    c.Linha("  Momento fletor por pilar-padrão com rigidez aproximada em " + eixo + " :");
    c.Linha("    a * " + Md + "² + b * " + Md + " + c = 0 , onde:");
    c.Linha("      a = 5 * " + H + " -negrito");
    c.Linha("        a = 5 * " + v(s.h));
    c.Linha("        :::a = " + v(a));
    c.Linha("      b = " + H + "² * Nsd - Nsd * " + Le + "² / 320 - 5 * " + H + " * " + A + " * " +
            M1 + " -negrito");
    c.Linha("        b = " + v(s.h) + "² * " + v(Nsd) + " - " + v(Nsd) + " * " + v(s.Le) +
            "² / 320 - 5 * " + v(s.h) + " * " + v(s.alfaB) + " * " + v(M));
    c.Linha("        :::b = " + v(b));
    c.Linha("      c = -1 * Nsd * " + H + "² * " + A + " * " + M1 + " -negrito");
    c.Linha("        c = -1 * " + v(Nsd) + " * " + v(s.h) + (x ? "² *" : "² * ") + v(s.alfaB) +
            " * " + v(M));
    c.Linha("        :::c = " + v(cc));
    c.Linha("      Delta = b² - 4 * a * c");
    c.Linha("        Delta = " + v(b) + "² - 4 * " + v(a) + " * " + v(cc));
    c.Linha("        :::Delta = " + v(delta));
    // Every term is non-negative for a compressed column; kept for a degenerate input.
    if (delta < 0) c.ParaComNota("INSTABILIDADE AO CALCULAR EFEITOS DE SEGUNDA ORDEM", kNotaErro);
    const double total = Finito(pp.total, "MdTot");
    c.Linha("    Momento fletor vetorial total máximo, 1a e 2a ordem, direção " + eixo + ":");
    c.Linha("      " + Md + " = ( -1 * b + Sqrt( Delta ) ) / ( 2 * a )");
    c.Linha("      " + Md + " = ( -1 * " + v(b) + " + Sqrt( " + v(delta) + " ) ) / ( 2 * " + v(a) +
            " )");
    c.Linha("      :::" + Md + " = " + v(total) + " N.m");
    c.Linha("      Considerando os momentos nas vinculações: " + Md + " é " +
            (sinal > 0 ? "positivo !" : "negativo !"));
    return total;
  }
  const std::string Mc = x ? "M1dCx" : "M1dCy", Ma = x ? "M1dAx" : "M1dAy",
                    Mb = x ? "M1dBx" : "M1dBy";
  const double m1dCalculado = 0.6 * std::abs(s.M1dA) + 0.4 * s.M1dB;
  const double m1dC = MomentoIntermediarioDePrimeiraOrdem(s.M1dA, s.M1dB);
  c.Linha("    Momento fletor na seção intermediária em " + eixo + " :");
  c.Linha("      " + Mc + " = 0.6 * " + Ma + " + 0.4 * " + Mb);
  c.Linha("      " + Mc + " = 0.6 * " + v(s.M1dA) + " + 0.4 * " + v(s.M1dB));
  c.Linha("      :::" + Mc + " = " + v(m1dCalculado) + " N.m");
  if (m1dC != m1dCalculado) {
    c.Linha("    " + Mc + " < 0.4 * " + Ma + " , adota-se " + Mc + " = 0.4 * " + Ma + " !");
  }
  return m1dC;
}

// A moment below its minimum takes the minimum with its own sign (zero counts as positive).
double ComSinal(double minimo, double momento) {
  return momento < 0 ? -minimo : minimo;
}

void ParaSeInvalido(Calculo& c, bool invalido, const char* texto) {
  if (invalido) c.ParaComNota(std::string("DADOS INVÁLIDOS\r\n") + texto, kNotaAviso);
}

}  // namespace

namespace {
// Area of n bars of a diameter in mm, m².
double AreaDeBarras(int n, double bitolaMm) {
  const double d = bitolaMm / 1000;
  return n * 3.14159265358979323846 * d * d / 4;
}
}  // namespace

const Painel& PainelPilar() {
  static const Painel pn = CriaPainel();
  return pn;
}

void CalculaPilar(Calculo& c, ResultadoDoPilar* resultado,
                  const AcompanhamentoDaBusca& acompanhamento) {
  const Entradas& e = c.entradas;

  // A. Reading and validation.
  const double gamaC = std::abs(e.Numero(p::kGamaC));
  const double gamaS = std::abs(e.Numero(p::kGamaS));
  const double gamaF = std::abs(e.Numero(p::kGamaF));
  double fck = e.NumeroSI(p::kFck) / 1e6;  // MPa, kN and kN·m until the conversion below
  double forca = e.NumeroSI(p::kNsk) / 1000;
  if (forca < 0)
    c.ParaComMensagem(
        "Atenção: somente possível dimensionamento de pilares com força normal de compressão.");

  ResultadoDoPilar descartado;
  ResultadoDoPilar& saida = resultado ? *resultado : descartado;
  saida = ResultadoDoPilar{};

  const double Hx = std::abs(e.NumeroSI(p::kHxx));
  const double Hy = std::abs(e.NumeroSI(p::kHyy));
  double MxTk = e.NumeroSI(p::kMxxTopo) / 1000;
  double MyTk = e.NumeroSI(p::kMyyTopo) / 1000;
  double MxBk = e.NumeroSI(p::kMxxBase) / 1000;
  double MyBk = e.NumeroSI(p::kMyyBase) / 1000;
  const double L = std::abs(e.NumeroSI(p::kLe));
  const double Cnom = std::abs(e.NumeroSI(p::kCnom));
  const bool adicionaisLigado = e.Ligado(p::kSolucoesAdicionais);
  // A negative count would throw away the smallest arrangement itself.
  const int adicionais =
      adicionaisLigado
          ? static_cast<int>(std::clamp(std::round(e.Numero(p::kBarrasAdicionais)), 0.0, 10000.0))
          : 0;
  const double fatorBitola = std::abs(e.Numero(p::kFatorBitola));
  const double distMin = std::abs(e.NumeroSI(p::kDistMin));
  const double distMax = std::abs(e.NumeroSI(p::kDistMax));
  double taxaMaxima = std::abs(e.Numero(p::kTaxaMaxima)) / 100;
  const double taxaMinimaDigitada = std::abs(e.Numero(p::kTaxaMinima));
  const bool grampos = e.Ligado(p::kGrampos);

  if (taxaMaxima >= 0.081 - kTol)
    c.servicos.Mensagem(
        "Atenção: a taxa máxima de armadura permitida pela NBR6118 é 8%. Foi "
        "informado um valor superior.",
        "", false);
  if (taxaMaxima > 1) taxaMaxima = 1;

  bool informadoX = false, informadoY = false;
  const double multX = Multiplicador(e, p::kXLivreRotula, p::kXRotulaRotula, p::kXRotulaEngaste,
                                     p::kXEngasteEngaste, p::kXK, p::kKLx, informadoX);
  if (!informadoX) c.ParaComNota("Apoios do pilar na direção X não informados", kNotaAviso, 3000);
  const double multY = Multiplicador(e, p::kYLivreRotula, p::kYRotulaRotula, p::kYRotulaEngaste,
                                     p::kYEngasteEngaste, p::kYK, p::kKLy, informadoY);
  if (!informadoY) c.ParaComNota("Apoios do pilar na direção Y não informados", kNotaAviso, 3000);

  if (fck > 50 + kTol) c.ParaComNota("Fck MAIOR QUE 50 MPa\r\nREDIMENSIONE", kNotaAviso);
  // Sizes and strengths of zero would only reach a division by zero further on.
  ParaSeInvalido(c, !(gamaC > 0 && gamaS > 0 && gamaF > 0),
                 "PONDERADORES DEVEM SER MAIORES QUE ZERO");
  ParaSeInvalido(c, !(fck > 0), "FCK DEVE SER MAIOR QUE ZERO");
  ParaSeInvalido(c, !(Hx > 0 && Hy > 0), "DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO");
  ParaSeInvalido(c, !(L > 0), "ALTURA DO LANCE DEVE SER MAIOR QUE ZERO");

  fck *= 1e6;
  const double fyk = 500e6;
  const double fcd = fck / gamaC, fyd = fyk / gamaS;
  MxTk *= 1000;
  MyTk *= 1000;
  MxBk *= 1000;
  MyBk *= 1000;

  if ((Hx - 2 * Cnom) * 0.95 < distMin - kTol && (Hy - 2 * Cnom) * 0.95 < distMin - kTol)
    c.ParaComNota("A DISTÂNCIA MÍNIMA ENTRE BARRAS DEFINIDAS NOS CRITÉRIOS (" +
                      FormatFloat("0.###", distMin) +
                      "m) É MAIOR QUE DIMENSÕES DO PILAR\r\n\r\nVERIFIQUE VALORES E UNIDADES",
                  kNotaErro);
  if (multX == kMultiplicadorNaoDefinido || multY == kMultiplicadorNaoDefinido)
    c.ParaComMensagem(
        "Antes de iniciar, é necessário DEFINIR AS VINCULAÇÕES do pilar nas direções X e Y.");

  double MxTd = MxTk * gamaF, MyTd = MyTk * gamaF, MxBd = MxBk * gamaF, MyBd = MyBk * gamaF;
  double Nk = forca * 1000;
  const double LeX = multX * L, LeY = multY * L;

  c.Linha("::DADOS DE ENTRADA::");
  c.Linha("  GamaC: " + v(gamaC));
  c.Linha("  GamaS: " + v(gamaS));
  c.Linha("  GamaF: " + v(gamaF));
  c.Linha("  Fck(MPa): " + v(fck / 1e6));
  c.Linha("  Fyk(MPa): " + v(500));
  c.Linha("  Hx(m): " + v(Hx));
  c.Linha("  Hy(m): " + v(Hy));
  c.Linha("  Cnom(m): " + v(Cnom));
  c.Linha("  L(m): " + v(L));
  c.Linha("  Le X(m): " + v(multX) + " * L = " + v(LeX));
  c.Linha("  Le Y(m): " + v(multY) + " * L = " + v(LeY));
  c.Linha("  Nk(N): " + v(Nk));
  c.Linha("  MxTk(N.m): " + v(MxTk));
  c.Linha("  MyTk(N.m): " + v(MyTk));
  c.Linha("  MxBk(N.m): " + v(MxBk));
  c.Linha("  MyBk(N.m): " + v(MyBk));

  // B. Design axial force (self-weight at 25 kN/m³ over the storey height).
  c.LinhaVazia();
  c.Linha("::SOLICITAÇÕES DE CÁLCULO::");
  double Nsd = 0;
  if (e.Ligado(p::kPesoProprio)) {
    c.Linha("  Força normal de cálculo ( com peso próprio do pilar):");
    c.Linha("    Nsd = ( Nk + Le * Hx * Hy * 25000 ) * GamaF");
    c.Linha("    Nsd = ( " + v(Nk) + " + " + v(L) + " * " + v(Hx) + " * " + v(Hy) +
            " * 25000 ) * " + v(gamaF));
    Nk += L * Hx * Hy * 25000;
  } else {
    c.Linha("  Força normal de cálculo ( SEM peso próprio do pilar):");
    c.Linha("    Nsd = Nk * GamaF");
    c.Linha("    Nsd = " + v(Nk) + " * " + v(gamaF));
  }
  Nsd = Nk * gamaF;
  c.Linha("    :::Nsd = " + v(Nsd) + " N");
  struct BlocoMomento {
    const char* direcao;
    const char* lugar;
    const char* d;
    const char* k;
    double mk, md;
  };
  for (const BlocoMomento& b : {BlocoMomento{"X", "TOPO", "MxTd", "MxTk", MxTk, MxTd},
                                BlocoMomento{"Y", "TOPO", "MyTd", "MyTk", MyTk, MyTd},
                                BlocoMomento{"X", "BASE", "MxBd", "MxBk", MxBk, MxBd},
                                BlocoMomento{"Y", "BASE", "MyBd", "MyBk", MyBk, MyBd}}) {
    c.Linha(std::string("  Momento fletor de cálculo na direção ") + b.direcao +
            " ( regra da mão direita ) - " + b.lugar + ":");
    c.Linha(std::string("    ") + b.d + " = " + b.k + " * GamaF");
    c.Linha(std::string("    ") + b.d + " = " + v(b.mk) + " * " + v(gamaF));
    c.Linha(std::string("    :::") + b.d + " = " + v(b.md) + " N.m");
  }

  // C. Minimum reinforcement ratio (NBR 6118 17.3.5.3).
  const double Ni = Finito(Nsd / (Hx * Hy * fcd), "Ni");
  const double taxaCalculada = 0.15 * Ni * fcd / fyd;
  c.LinhaVazia();
  c.Linha("::ARMADURA MÍNIMA::");
  c.Linha("  Força normal reduzida de cálculo:");
  c.Linha("    Ni = Nsd / ( Hx * Hy * Fcd ) ");
  c.Linha("    Ni = " + v(Nsd) + " / ( " + v(Hx) + " * " + v(Hy) + " * " + v(fcd) + " ) ");
  c.Linha("    :::Ni = " + FormatFloat("0.###", Ni) + " ");
  c.Linha("// NBR6118:2014 , 17.3.5.3");
  c.Linha("  Armadura longitudinal mínima:");
  c.Linha("    TaxaMínimaDeArmadura = 0.15 * Ni * Fcd / Fyd");
  c.Linha("    TaxaMínimaDeArmadura = 0.15 * " + v(Ni) + " * " + v(fcd) + " / " + v(fyd));
  c.Linha("    TaxaMínimaDeArmadura = " + v(taxaCalculada * 100) + " %");
  double taxaMinima = 0;
  if (taxaMinimaDigitada / 100 > taxaCalculada + kTol) {
    taxaMinima = taxaMinimaDigitada / 100;
    c.Linha("  Como " + v(taxaCalculada * 100) + "% < " + v(taxaMinimaDigitada) + "% , então:");
    c.Linha(":::    TaxaMínimaDeArmadura = " + v(taxaMinimaDigitada) + " %");
  } else {
    taxaMinima = taxaCalculada;
    c.Linha("  Como " + v(taxaCalculada * 100) + "% >= " + v(taxaMinimaDigitada) + "% , então:");
    c.Linha(":::    TaxaMínimaDeArmadura = " + v(taxaCalculada * 100) + " %");
  }
  if (taxaMinima < 0.004 - kTol) {
    c.Linha("  Como " + v(taxaMinima * 100) + "% < 0.4% da área de concreto, adota-se:");
    c.Linha(":::    TaxaMínimaDeArmadura = " + v(0.4) + " %");
    taxaMinima = 0.004;
  }
  if (taxaMinima > taxaMaxima + kTol)
    c.ParaComNota(
        "TAXA MÍNIMA DE ARMADURA POR NBR6118, 17.3.5.3 (" +
            FormatFloat("#####0.#", taxaMinima * 100) + "%) MAIOR QUE TAXA MÁXIMA ADMISSÍVEL (" +
            FormatFloat("#####0.#", taxaMaxima * 100) + "%)\r\n\r\nPILAR SEM DIMENSIONAMENTO",
        kNotaErro, 5000);

  // D. Geometric limits (NBR 6118 13.2.3); 14 cm and 360 cm² less 0.1 %.
  const double b = std::min(Hx, Hy), hMaior = std::max(Hx, Hy);
  if (5 * b + 0.01 < hMaior - kTol)
    c.ParaComMensagem(
        "Atenção! A maior dimensão do pilar é maior que cinco vezes a menor "
        "dimensão. Não será realizado o dimensionamento de pilar-parede. ");
  if (b < 0.13986 - kTol)
    c.ParaComMensagem(
        "REDIMENSIONE\r\nMenor dimensão inferior a 14cm.\r\nInsatisfatório "
        "conforme NBR6118, 13.2.3 .");
  if (b * hMaior <= 0.035964 + kTol)
    c.ParaComMensagem(
        "REDIMENSIONE\r\nÁrea total inferior a 360cm².\r\nInsatisfatório conforme "
        "NBR6118, 13.2.3.");

  // E. Slenderness.
  const double LambdaX = std::sqrt(12.0) * (L * multX) / Hx;
  const double LambdaY = std::sqrt(12.0) * (L * multY) / Hy;
  c.LinhaVazia();
  c.Linha("::ÍNDICES DE ESBELTEZ::");
  c.Linha("  Direção X:");
  c.Linha("    LambdaX = Sqrt( 12 ) * ( Le * MultiplicadorAlturaDeFlambagemX ) / Hx");
  c.Linha("    LambdaX = Sqrt( 12 ) * ( " + v(L) + " * " + v(multX) + " ) / " + v(Hx));
  c.Linha("    :::LambdaX = " + v(LambdaX));
  c.Linha("  Direção Y:");
  c.Linha("    LambdaY = Sqrt( 12 ) * ( Le * MultiplicadorAlturaDeFlambagemY ) / Hy");
  c.Linha("    LambdaY = Sqrt( 12 ) * ( " + v(L) + " * " + v(multY) + " ) / " + v(Hy));
  c.Linha("    :::LambdaY = " + v(LambdaY));
  if (LambdaX > 90 + kTol)
    c.ParaComMensagem("Índice de esbeltez no eixo X-X (" + FormatFloat("0.00", LambdaX) +
                      ") é MAIOR QUE O LIMITE de 90 para o pilares medianamente esbeltos.\r\n"
                      "ALTERE AS DIMENSÕES DO PILAR.");
  if (LambdaY > 90 + kTol)
    c.ParaComMensagem("Índice de esbeltez no eixo Y-Y (" + FormatFloat("0.00", LambdaY) +
                      ") é MAIOR QUE O LIMITE de 90 para o pilares medianamente esbeltos.\r\n"
                      "ALTERE AS DIMENSÕES DO PILAR.");

  // F. Additional factor for thin columns (NBR 6118 13.2.3). It multiplies the final design
  // actions, so the first-order end moments M1dA and M1dB below carry it too.
  double GamaN = 1;
  c.LinhaVazia();
  c.Linha("::MAJORADOR ADICIONAL DAS AÇÕES::");
  c.Linha("// NBR6118:2014 , 13.2.3");
  if (b <= 0.19 + kTol) {
    GamaN = 1.95 - 0.05 * (b * 100);
    c.Linha("  Como b <= 19cm, as ações serão majoradas:");
    c.Linha("    GamaN = 1.95 - 0.05 * b * 100");
    c.Linha("    GamaN = 1.95 - 0.05 * " + v(b) + " * 100");
    if (GamaN > 1.35) {
      c.Linha("    GamaN = " + FormatFloat("#####0.000", GamaN) + " > 1.35 !");
      GamaN = 1.35;
    }
    c.Linha("    :::GamaN = " + FormatFloat("#####0.000", GamaN));
    auto majora = [&](const char* nome, double& valor, const char* unidade) {
      c.Linha(std::string("  ") + nome + " = " + nome + " * GamaN");
      c.Linha(std::string("  ") + nome + " = " + v(valor) + " * " + v(GamaN));
      valor *= GamaN;
      c.Linha(std::string("  :::") + nome + " = " + v(valor) + unidade);
    };
    majora("Nsd", Nsd, " N");
    majora("MxTd", MxTd, " N.m");
    majora("MxBd", MxBd, " N.m");
    majora("MyTd", MyTd, " N.m");
    majora("MyBd", MyBd, " N.m");
    c.Linha("  M1dA e M1dB (momentos de 1a ordem nos extremos) também são majorados por GamaN:");
    c.Linha("    M1dA = GamaF * GamaN * Ma ; M1dB = GamaF * GamaN * Mb");
  } else {
    c.Linha("  Menor dimensão é maior que 19cm: ações não serão majoradas por GamaN.");
    c.Linha("    :::GamaN = 1");
  }

  // G. Minimum first-order moments (NBR 6118 11.3.3.4.3).
  const double M1DMinimoX = std::abs(Nsd) * (0.015 + 0.03 * Hy);
  const double M1DMinimoY = std::abs(Nsd) * (0.015 + 0.03 * Hx);
  // A minimum governs only above the moments: one equal to it (as typed) keeps its own αb.
  auto acima = [](double minimo, double momento) { return minimo > std::abs(momento) + kTol; };
  const bool minimoX = acima(M1DMinimoX, MxTd) && acima(M1DMinimoX, MxBd);
  const bool minimoY = acima(M1DMinimoY, MyTd) && acima(M1DMinimoY, MyBd);
  c.LinhaVazia();
  c.Linha("::MOMENTO MÍNIMO DE CÁLCULO::");
  c.Linha("// NBR6118:2014 , 11.3.3.4.3");
  c.Linha("  Direção X ( convenção vetorial , regra da mão direita ) :");
  c.Linha("    M1DMinimoX = Nsd * ( 0.015 + 0.03 * Hy )");
  c.Linha("    M1DMinimoX = " + v(Nsd) + " * ( 0.015 + 0.03 * " + v(Hy) + " )");
  c.Linha("    :::M1DMinimoX = " + v(M1DMinimoX) + " N.m");
  c.Linha("  Direção Y ( convenção vetorial , regra da mão direita ) :");
  c.Linha("    M1DMinimoY = Nsd * ( 0.015 + 0.03 * Hx )");
  c.Linha("    M1DMinimoY = " + v(Nsd) + " * ( 0.015 + 0.03 * " + v(Hx) + " )");
  c.Linha("    :::M1DMinimoY = " + v(M1DMinimoY) + " N.m");
  c.Linha("  Verificação:");
  c.Linha(minimoX ? "    MxTd e MxBd < M1DMinimoX , logo adota-se MxTd = MxBd = " + F2(M1DMinimoX)
                  : "    MxTd e/ou MxBd >= M1DMinimoX , OK!");
  c.Linha(minimoY ? "    MyTd e MyBd < M1DMinimoY , logo adota-se MyTd = MyBd = " + F2(M1DMinimoY)
                  : "    MyTd e/ou MyBd >= M1DMinimoY , OK!");

  // H. αb: the moments Mx use the Y supports, My the X supports.
  const double fatorM1d = gamaF * GamaN;
  const AlfaB alfaY = CalculaAlfaB(MxTk, MxBk, e.Ligado(p::kYLivreRotula), minimoX, fatorM1d);
  const AlfaB alfaX = CalculaAlfaB(MyTk, MyBk, e.Ligado(p::kXLivreRotula), minimoY, fatorM1d);
  c.LinhaVazia();
  c.Linha("::EFEITOS LOCAIS DE SEGUNDA ORDEM::");
  c.Linha("// NBR6118:2014 , 15.8.2");
  c.Linha("  Cálculo de AlfaB:");
  c.Linha("    Direção Y:");
  MemoriaAlfaB(c, alfaY, true);
  c.Linha("    Direção X:");
  MemoriaAlfaB(c, alfaX, false);

  // I. Second-order decision.
  const double M1dAx = std::max(alfaY.M1dA, M1DMinimoX);
  const double M1dAy = std::max(alfaX.M1dA, M1DMinimoY);
  const double eiX = Finito(M1dAy / Nsd, "eiX");
  const double eiY = Finito(M1dAx / Nsd, "eiY");
  const double Lambda1X = Lambda1(c, "X", eiX, Hx, alfaX.alfa, LambdaX);
  const double Lambda1Y = Lambda1(c, "Y", eiY, Hy, alfaY.alfa, LambdaY);
  bool segundaX = LambdaX >= Lambda1X - kTol;
  bool segundaY = LambdaY >= Lambda1Y - kTol;
  const bool sempre = e.Ligado(p::kSempreSegundaOrdem);
  if ((sempre || (MxBk != 0 && MyBk != 0) || (MxTk != 0 && MyTk != 0)) && segundaX != segundaY) {
    segundaX = segundaY = true;
    c.LinhaVazia();
    c.Linha("  :::EFEITOS DE 2a ORDEM SERÃO CONSIDERADOS EM X E Y!");
  } else if (sempre && !segundaX && !segundaY) {
    c.LinhaVazia();
    c.Linha("  Conforme critérios, serão calculados os efeitos de 2a ordem em X e Y . -negrito");
  }

  // J. Intermediate section: MdTotX (about x, across Hy) follows the Y decision.
  const double MdTotX = MomentoIntermediario(c, "X", {Hy, LeY, alfaY.alfa, M1dAx, alfaY.M1dB}, Nsd,
                                             segundaY || sempre, alfaY.sinal);
  const double MdTotY = MomentoIntermediario(c, "Y", {Hx, LeX, alfaX.alfa, M1dAy, alfaX.M1dB}, Nsd,
                                             segundaX || sempre, alfaX.sinal);

  // K. The three sections, each with its minimum moments.
  std::array<double, 3> MdX = {MxTd, alfaY.sinal * MdTotX, MxBd};
  std::array<double, 3> MdY = {MyTd, alfaX.sinal * MdTotY, MyBd};
  const bool concomitante = e.Ligado(p::kM1dMinimoXY);
  for (int s = 0; s < 3; ++s) {
    if (concomitante) {
      if (acima(M1DMinimoX, MdX[s])) MdX[s] = ComSinal(M1DMinimoX, MdX[s]);
      if (acima(M1DMinimoY, MdY[s])) MdY[s] = ComSinal(M1DMinimoY, MdY[s]);
    } else if (acima(M1DMinimoX, MdX[s]) && acima(M1DMinimoY, MdY[s])) {
      if (std::abs(MdX[s]) >= std::abs(MdY[s]) - kTol)
        MdX[s] = ComSinal(M1DMinimoX, MdX[s]);
      else
        MdY[s] = ComSinal(M1DMinimoY, MdY[s]);
    }
  }
  // A column governed by its minimum moments is checked with opposite signs at its two ends.
  auto governadoPeloMinimo = [](const std::array<double, 3>& Md, double minimo) {
    return std::abs(Md[0] - Md[2]) < 0.01 &&
           (std::abs(Md[0] - minimo) < 0.01 || std::abs(Md[0]) < 0.01);
  };
  if (governadoPeloMinimo(MdX, M1DMinimoX) && governadoPeloMinimo(MdY, M1DMinimoY)) {
    for (auto [Md, minimo] : {std::pair{&MdX, M1DMinimoX}, std::pair{&MdY, M1DMinimoY}}) {
      if (std::abs((*Md)[0] - minimo) < 0.01) (*Md)[0] = minimo;
      if (std::abs((*Md)[2] - minimo) < 0.01) (*Md)[2] = -minimo;
    }
  }

  c.LinhaVazia();
  c.Linha("::ESFORÇOS DE CÁLCULO::");
  c.Linha("  Força normal:");
  c.Linha("    Nsd = " + v(Nsd) + " N");
  c.Linha("  Momentos fletores:");
  for (int s = 0; s < 3; ++s) {
    c.Linha(std::string("    Seção ") + NomeDaSecao[s] + ":");
    c.Linha("      MdX : " + F2(MdX[s]) + " N.m");
    c.Linha("      MdY : " + F2(MdY[s]) + " N.m");
  }

  c.Valor("Nsd", Nsd, "N");
  for (int s = 0; s < 3; ++s) {
    c.Valor(std::string("MdX.") + NomeDaSecao[s], MdX[s], "N.m");
    c.Valor(std::string("MdY.") + NomeDaSecao[s], MdY[s], "N.m");
  }

  EsforcosDoPilar& esf = saida.esforcos;
  esf.Nsd = Nsd;
  esf.MdX = MdX;
  esf.MdY = MdY;
  esf.M1DMinimoX = M1DMinimoX;
  esf.M1DMinimoY = M1DMinimoY;
  esf.GamaN = GamaN;
  esf.AlfaBx = alfaX.alfa;
  esf.AlfaBy = alfaY.alfa;
  esf.LambdaX = LambdaX;
  esf.LambdaY = LambdaY;
  esf.Lambda1X = Lambda1X;
  esf.Lambda1Y = Lambda1Y;
  esf.SegundaOrdemX = segundaX;
  esf.SegundaOrdemY = segundaY;
  esf.MdTotX = MdTotX;
  esf.MdTotY = MdTotY;
  esf.L = L;
  CriteriosDeArranjo& k = saida.criterios;
  k.Hx = Hx;
  k.Hy = Hy;
  k.Cnom = Cnom;
  k.DistMin = distMin;
  k.DistMax = distMax;
  k.FatorBitola = fatorBitola;
  k.TaxaMinima = taxaMinima;
  k.TaxaMaxima = taxaMaxima;
  k.Fck = fck;
  k.Fyk = fyk;
  k.GamaC = gamaC;
  k.GamaS = gamaS;
  k.BarrasAdicionais = adicionais;
  k.GramposEnvolvemEstribos = grampos;
  k.SolucoesAdicionais = adicionaisLigado;
  saida.esforcosProntos = true;

  // Second half: the arrangements.
  TabelaDeEstribos estribos(e.Existe(p::kEstribos) ? e.Campo(p::kEstribos).celulas
                                                   : std::vector<std::vector<std::string>>{});
  AcompanhamentoDaBusca acomp = acompanhamento;
  acomp.interromper = [&c, &acompanhamento] {
    return c.Interrompido() || (acompanhamento.interromper && acompanhamento.interromper());
  };
  acomp.progresso = [&c, &acompanhamento](const ProgressoDaBusca& pr) {
    if (acompanhamento.progresso) acompanhamento.progresso(pr);
    if (!c.Acompanhamento()) return;
    const double fracao =
        pr.totalBitolas > 0 ? std::clamp((pr.indiceBitola + 0.5) / pr.totalBitolas, 0.0, 1.0) : 0;
    c.Progresso(
        fracao,
        "Ø " +
            FormatFloat("0.#",
                        kBitolasDoPilar[static_cast<size_t>(std::clamp(pr.indiceBitola, 0, 6))]) +
            ": " + std::to_string(pr.candidatos) + " arranjos, " + std::to_string(pr.solucoes) +
            " satisfatórios");
  };
  const ResultadoDaBusca busca = BuscaArranjos(k, {Nsd, MdX, MdY}, estribos, acomp);
  saida.estribos = estribos.celulas();
  saida.candidatos = busca.candidatos;
  // The grid as the search repaired and completed it goes back to the panel, even if the run
  // stops below.
  c.ReescreveGrade(p::kEstribos, saida.estribos);
  if (busca.interrompida) c.ParaComNota(kTextoCalculoInterrompido, kNotaAviso);

  if (busca.candidatos == 0)
    c.servicos.Notifica(
        "ATENÇÃO: NENHUM ARRANJO DE ARMADURA SATISFATÓRIO\r\n\r\nVERIFIQUE "
        "CRITÉRIOS, VALORES E UNIDADES",
        kNotaAviso, 5000);
  std::vector<TSolucaoFOC> solucoes = SelecionaSolucoes(busca, k);
  if (solucoes.empty()) {
    c.servicos.Notifica("PILAR SEM DIMENSIONAMENTO", kNotaErro, 5000);
    c.ParaComMensagem(
        "PILAR SEM DIMENSIONAMENTO\r\n\r\nNão há arranjo de armadura que equilibre "
        "as seções de base, intermediária e topo.\r\n\r\nREDIMENSIONE");
  }

  c.LinhaVazia();
  c.Linha("::FLEXÃO COMPOSTA OBLÍQUA | ARMADURA LONGITUDINAL::");
  c.Linha(solucoes.size() == 1 ? "    Arranjo: 1"
                               : "    Arranjos sugeridos: " + std::to_string(solucoes.size()));
  for (const auto& s : solucoes) c.Linha("      " + TextoDaSolucao(s));
  c.LinhaVazia();
  c.Linha("::ARRANJO DE ARMADURA LONGITUDINAL SUGERIDO::");
  std::string sugerido = TextoDaSolucao(solucoes.front());
  sugerido.pop_back();  // the closing "%"
  c.Linha("  " + sugerido + "%      SOLUÇÃO!      ");

  const TSolucaoFOC& primeira = solucoes.front();
  c.Resumo("ARMADURA\r\n" + std::to_string(primeira.n) + " Ø " +
           FormatFloat("0.#", primeira.Bitola) + "\r\n\r\nDISPOSIÇÃO\r\n" +
           std::to_string(primeira.nYY) + " / " + std::to_string(primeira.nXX) +
           "\r\n\r\nTAXA DE AÇO\r\n" + FormatFloat("0.0", primeira.Taxa * 100) + "%");
  c.Glossario(kGlossario);
  EntregaSolucoes(c, solucoes, k, esf, estribos);
  c.Valor("AS", AreaDeBarras(primeira.n, primeira.Bitola), "m²");
  c.Valor("Taxa", primeira.Taxa, "");
  saida.solucoes = std::move(solucoes);
}

namespace {
std::vector<ValorDeclarado> ValoresDoPilar() {
  return {{"Nsd", "N", "força normal de cálculo (com GamaN)"},
          {"MdX.*", "N.m", "momento de cálculo em X por seção (Topo, Intermediária, Base)"},
          {"MdY.*", "N.m", "momento de cálculo em Y por seção (Topo, Intermediária, Base)"},
          {"AS", "m²", "área de aço do arranjo sugerido"},
          {"Taxa", "", "taxa de armadura do arranjo sugerido"}};
}
}  // namespace

const DefinicaoDoModulo& ModuloPilar() {
  static const DefinicaoDoModulo m{.numero = 7,
                                   .painel = &PainelPilar(),
                                   .calcula = [](Calculo& c) { CalculaPilar(c); },
                                   .valores = ValoresDoPilar(),
                                   .exportaSolucoes = "DetalhamentoPilar-",
                                   .exportaSolucao = "Pilar-ResultadoIndividual-"};
  return m;
}

DefinicaoDoModulo ModuloPilarCom(ResultadoDoPilar& resultado,
                                 AcompanhamentoDaBusca acompanhamento) {
  return {.numero = 7,
          .painel = &PainelPilar(),
          .calcula = [&resultado, acompanhamento = std::move(acompanhamento)](
                         Calculo& c) { CalculaPilar(c, &resultado, acompanhamento); },
          .valores = ValoresDoPilar(),
          .exportaSolucoes = "DetalhamentoPilar-",
          .exportaSolucao = "Pilar-ResultadoIndividual-"};
}

}  // namespace trelix::pilares
