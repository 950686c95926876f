// Module 7: column design. The run reads the panel into DadosDoPilar, designs the three sections
// (top, intermediate, base) with the pure functions of pilar_calculo.cpp, writing each step's
// memory from its result, then searches the bar arrangements that hold them. The memory lines are
// the report the engineer signs.
#include "modules/columns/pilar.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/dados_de_entrada.h"
#include "core/formato.h"
#include "core/glossario.h"
#include "core/servicos.h"
#include "modules/columns/solucoes_pilar.h"

namespace trelix::pilares {

namespace {

// Shorthand for the tolerance the comparisons of this file use.
constexpr double kTol = kToleranciaDecimal;

// The memory's glossary.
const std::vector<std::string> kGlossario = trelix::glossario::ComMateriais({
    "GamaN: majorador adicional das ações para dimensões entre 14cm e 19cm",
    trelix::glossario::kFcd,
    trelix::glossario::kFyd,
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
});

// ---- Reading -------------------------------------------------------------------------------

// Buckling multiplier of one direction from its five options (the first checked one wins; the
// window lets only one be checked); nullopt when none is checked.
struct ApoiosDaDirecao {
  // Component names of the five support options of one direction and of the field holding the
  // typed constant.
  const char *livreRotula, *rotulaRotula, *rotulaEngaste, *engasteEngaste, *k, *constante;
};
// The options are checked in a fixed order and return the multipliers 2, 1, 0.699 and 0.5, or the
// typed constant for the last option.
std::optional<double> Multiplicador(const Entradas& e, const ApoiosDaDirecao& a) {
  if (e.Ligado(a.livreRotula)) return 2.0;
  if (e.Ligado(a.rotulaRotula)) return 1.0;
  if (e.Ligado(a.rotulaEngaste)) return 0.699;
  if (e.Ligado(a.engasteEngaste)) return 0.5;
  if (e.Ligado(a.k)) return e.Numero(a.constante);
  return std::nullopt;
}

// Strengths, forces and moments have always been read through MPa, kN and kN·m; the same
// rounding keeps every value and line identical to the reports already issued.
double PelaEscala(double si, double escala) {
  // A value goes through the scale and back, e.g. an fck of 25e6 Pa through 1e6.
  return si / escala * escala;
}

// Reads the panel in the order its checks have always stopped the run: a tension force before
// the sizes are read, the supports of X before those of Y, then the checks of the whole data.
DadosDoPilar LeDadosDoPilar(Calculo& c) {
  // Most values pass through std::abs, so signs of sizes, factors, lengths and criteria are
  // dropped; Nk and the four moments keep theirs.
  const Entradas& e = c.entradas;
  DadosDoPilar d;
  d.gamaC = std::abs(e.Numero(p::kGamaC));
  d.gamaS = std::abs(e.Numero(p::kGamaS));
  d.gamaF = std::abs(e.Numero(p::kGamaF));
  d.fck = PelaEscala(e.NumeroSI(p::kFck), 1e6);
  d.Nk = PelaEscala(e.NumeroSI(p::kNsk), 1000);
  // A tension force stops the run before the sizes are read.
  if (d.Nk < 0)
    c.ParaComMensagem(
        "Atenção: somente possível dimensionamento de pilares com força normal de compressão.");
  d.Hx = std::abs(e.NumeroSI(p::kHxx));
  d.Hy = std::abs(e.NumeroSI(p::kHyy));
  d.MxTk = PelaEscala(e.NumeroSI(p::kMxxTopo), 1000);
  d.MyTk = PelaEscala(e.NumeroSI(p::kMyyTopo), 1000);
  d.MxBk = PelaEscala(e.NumeroSI(p::kMxxBase), 1000);
  d.MyBk = PelaEscala(e.NumeroSI(p::kMyyBase), 1000);
  d.L = std::abs(e.NumeroSI(p::kLe));
  d.Cnom = std::abs(e.NumeroSI(p::kCnom));
  d.solucoesAdicionais = e.Ligado(p::kSolucoesAdicionais);
  // A negative count would throw away the smallest arrangement itself.
  d.barrasAdicionais =
      d.solucoesAdicionais
          ? static_cast<int>(std::clamp(std::round(e.Numero(p::kBarrasAdicionais)), 0.0, 10000.0))
          : 0;
  d.fatorBitola = std::abs(e.Numero(p::kFatorBitola));
  d.distMin = std::abs(e.NumeroSI(p::kDistMin));
  d.distMax = std::abs(e.NumeroSI(p::kDistMax));
  // The maximum is kept as a fraction (8 becomes 0.08), while the minimum stays in percent.
  d.taxaMaxima = std::abs(e.Numero(p::kTaxaMaxima)) / 100;
  d.taxaMinimaPercentual = std::abs(e.Numero(p::kTaxaMinima));
  d.grampos = e.Ligado(p::kGrampos);
  d.pesoProprio = e.Ligado(p::kPesoProprio);
  d.sempreSegundaOrdem = e.Ligado(p::kSempreSegundaOrdem);
  d.minimoConcomitante = e.Ligado(p::kM1dMinimoXY);
  d.balancoX = e.Ligado(p::kXLivreRotula);
  d.balancoY = e.Ligado(p::kYLivreRotula);

  // A ratio from about 8.1 % only warns; the run continues.
  if (d.taxaMaxima >= 0.081 - kTol)
    c.servicos.Mensagem(
        "Atenção: a taxa máxima de armadura permitida pela NBR6118 é 8%. Foi "
        "informado um valor superior.",
        "", false);
  // Beyond the warning the maximum is capped at 1, that is 100 %.
  d.taxaMaxima = std::min(d.taxaMaxima, 1.0);

  const std::optional<double> multX =
      Multiplicador(e, {p::kXLivreRotula, p::kXRotulaRotula, p::kXRotulaEngaste,
                        p::kXEngasteEngaste, p::kXK, p::kKLx});
  // Missing X supports stop the run before those of Y are read; the dereferences below rely on
  // these stops.
  if (!multX) c.ParaComNota("Apoios do pilar na direção X não informados", kNotaAviso, 3000);
  const std::optional<double> multY =
      Multiplicador(e, {p::kYLivreRotula, p::kYRotulaRotula, p::kYRotulaEngaste,
                        p::kYEngasteEngaste, p::kYK, p::kKLy});
  if (!multY) c.ParaComNota("Apoios do pilar na direção Y não informados", kNotaAviso, 3000);
  d.multX = *multX;
  d.multY = *multY;
  return d;
}

// Turns the failure ValidaDadosDoPilar reports into the message that stops the run; Nenhuma lets
// the run go on.
void ParaPelaFalha(Calculo& c, FalhaDosDados falha, const DadosDoPilar& d) {
  switch (falha) {
    case FalhaDosDados::Nenhuma:
      return;
    case FalhaDosDados::FckAcimaDe50:
      c.ParaComNota("Fck MAIOR QUE 50 MPa\r\nREDIMENSIONE", kNotaAviso);
    case FalhaDosDados::Ponderadores:
      c.ParaComDadosInvalidos("PONDERADORES DEVEM SER MAIORES QUE ZERO");
    case FalhaDosDados::Fck:
      c.ParaComDadosInvalidos("FCK DEVE SER MAIOR QUE ZERO");
    case FalhaDosDados::Dimensoes:
      c.ParaComDadosInvalidos("DIMENSÕES DO PILAR DEVEM SER MAIORES QUE ZERO");
    case FalhaDosDados::Altura:
      c.ParaComDadosInvalidos("ALTURA DO LANCE DEVE SER MAIOR QUE ZERO");
    case FalhaDosDados::DistanciaMinima:
      c.ParaComNota("A DISTÂNCIA MÍNIMA ENTRE BARRAS DEFINIDAS NOS CRITÉRIOS (" +
                        Ate3Casas(d.distMin) +
                        "m) É MAIOR QUE DIMENSÕES DO PILAR\r\n\r\nVERIFIQUE VALORES E UNIDADES",
                    kNotaErro);
    case FalhaDosDados::Vinculacao:
      c.ParaComMensagem(
          "Antes de iniciar, é necessário DEFINIR AS VINCULAÇÕES do pilar nas direções X e Y.");
  }
}

// ---- Memory of the first half ------------------------------------------------------------------

void MemoriaDadosDeEntrada(Calculo& c, const DadosDoPilar& d) {
  // The column's own data; the loads follow the effective lengths below.
  const DadoDeEntrada pilar[] = {
      {"GamaC", d.gamaC},        {"GamaS", d.gamaS},        {"GamaF", d.gamaF},
      {"Fck(MPa)", d.fck / 1e6}, {"Fyk(MPa)", d.fyk / 1e6}, {"Hx(m)", d.Hx},
      {"Hy(m)", d.Hy},           {"Cnom(m)", d.Cnom},       {"L(m)", d.L}};
  const DadoDeEntrada cargas[] = {{"Nk(N)", d.Nk},
                                  {"MxTk(N.m)", d.MxTk},
                                  {"MyTk(N.m)", d.MyTk},
                                  {"MxBk(N.m)", d.MxBk},
                                  {"MyBk(N.m)", d.MyBk}};
  c.Linha("::DADOS DE ENTRADA::");
  EscreveDados(c, pilar);
  // The effective length is shown as the multiplier times L, e.g. 0.699 * 3 = 2.097.
  EscreveDado(c, "Le X(m)", Ate3Casas(d.multX) + " * L = " + Ate3Casas(d.LeX()));
  EscreveDado(c, "Le Y(m)", Ate3Casas(d.multY) + " * L = " + Ate3Casas(d.LeY()));
  EscreveDados(c, cargas);
}

// The normal force derivation, with or without self-weight as the option says, then four moment
// blocks from the results of CalculaSolicitacoes.
void MemoriaSolicitacoes(Calculo& c, const DadosDoPilar& d, const SolicitacoesDoPilar& s) {
  c.LinhaVazia();
  c.Linha("::SOLICITAÇÕES DE CÁLCULO::");
  if (d.pesoProprio) {
    c.Linha("  Força normal de cálculo ( com peso próprio do pilar):");
    c.Linha("    Nsd = ( Nk + Le * Hx * Hy * 25000 ) * GamaF");
    c.Linha("    Nsd = ( " + Ate3Casas(d.Nk) + " + " + Ate3Casas(d.L) + " * " + Ate3Casas(d.Hx) +
            " * " + Ate3Casas(d.Hy) + " * " + Ate3Casas(kPesoEspecificoDoConcreto) + " ) * " +
            Ate3Casas(d.gamaF));
  } else {
    c.Linha("  Força normal de cálculo ( SEM peso próprio do pilar):");
    c.Linha("    Nsd = Nk * GamaF");
    c.Linha("    Nsd = " + Ate3Casas(d.Nk) + " * " + Ate3Casas(d.gamaF));
  }
  c.Linha("    :::Nsd = " + Ate3Casas(s.Nsd) + " N");
  // Labels and numbers of one block, so the loop writes top X, top Y, base X and base Y in that
  // order.
  struct BlocoMomento {
    const char* direcao;
    const char* lugar;
    const char* d;
    const char* k;
    double mk, md;
  };
  for (const BlocoMomento& b : {BlocoMomento{"X", "TOPO", "MxTd", "MxTk", d.MxTk, s.MxTd},
                                BlocoMomento{"Y", "TOPO", "MyTd", "MyTk", d.MyTk, s.MyTd},
                                BlocoMomento{"X", "BASE", "MxBd", "MxBk", d.MxBk, s.MxBd},
                                BlocoMomento{"Y", "BASE", "MyBd", "MyBk", d.MyBk, s.MyBd}}) {
    c.Linha(std::string("  Momento fletor de cálculo na direção ") + b.direcao +
            " ( regra da mão direita ) - " + b.lugar + ":");
    c.Linha(std::string("    ") + b.d + " = " + b.k + " * GamaF");
    c.Linha(std::string("    ") + b.d + " = " + Ate3Casas(b.mk) + " * " + Ate3Casas(d.gamaF));
    c.Linha(std::string("    :::") + b.d + " = " + Ate3Casas(b.md) + " N.m");
  }
}

// Reduced force, computed ratio, the comparison with the typed ratio, the 0.4 % floor, and a stop
// when the adopted minimum passes the maximum.
void MemoriaArmaduraMinima(Calculo& c, const DadosDoPilar& d, const SolicitacoesDoPilar& s,
                           const ArmaduraMinimaDoPilar& a) {
  // The computed ratio is a fraction shown in percent; the typed one is already in percent.
  const std::string calculada = Ate3Casas(a.taxaCalculada * 100);
  const std::string digitada = Ate3Casas(d.taxaMinimaPercentual);
  c.LinhaVazia();
  c.Linha("::ARMADURA MÍNIMA::");
  c.Linha("  Força normal reduzida de cálculo:");
  c.Linha("    Ni = Nsd / ( Hx * Hy * Fcd ) ");
  c.Linha("    Ni = " + Ate3Casas(s.Nsd) + " / ( " + Ate3Casas(d.Hx) + " * " + Ate3Casas(d.Hy) +
          " * " + Ate3Casas(d.fcd()) + " ) ");
  c.Linha("    :::Ni = " + Ate3Casas(a.Ni) + " ");
  c.Linha("// NBR6118:2014 , 17.3.5.3");
  c.Linha("  Armadura longitudinal mínima:");
  c.Linha("    TaxaMínimaDeArmadura = 0.15 * Ni * Fcd / Fyd");
  c.Linha("    TaxaMínimaDeArmadura = 0.15 * " + Ate3Casas(a.Ni) + " * " + Ate3Casas(d.fcd()) +
          " / " + Ate3Casas(d.fyd()));
  c.Linha("    TaxaMínimaDeArmadura = " + calculada + " %");
  // The typed ratio is adopted when the computed one is lower.
  if (a.adotouDigitada) {
    c.Linha("  Como " + calculada + "% < " + digitada + "% , então:");
    c.Linha(":::    TaxaMínimaDeArmadura = " + digitada + " %");
  } else {
    c.Linha("  Como " + calculada + "% >= " + digitada + "% , então:");
    c.Linha(":::    TaxaMínimaDeArmadura = " + calculada + " %");
  }
  // The floor line shows the ratio before the floor next to 0.4 %.
  if (a.adotouPiso) {
    c.Linha("  Como " + Ate3Casas(a.taxaAntesDoPiso * 100) +
            "% < 0.4% da área de concreto, adota-se:");
    c.Linha(":::    TaxaMínimaDeArmadura = " + Ate3Casas(0.4) + " %");
  }
  // The stop comes only after all the lines of the block have been written.
  if (a.acimaDaMaxima)
    c.ParaComNota("TAXA MÍNIMA DE ARMADURA POR NBR6118, 17.3.5.3 (" + Ate1Casa(a.taxaMinima * 100) +
                      "%) MAIOR QUE TAXA MÁXIMA ADMISSÍVEL (" + Ate1Casa(d.taxaMaxima * 100) +
                      "%)\r\n\r\nPILAR SEM DIMENSIONAMENTO",
                  kNotaErro, 5000);
}

// Turns the section limit VerificaLimitesDaSecao reports into the stopping message; Atende lets
// the run go on.
void ParaPeloLimiteDaSecao(Calculo& c, LimiteDaSecao limite) {
  switch (limite) {
    case LimiteDaSecao::Atende:
      return;
    case LimiteDaSecao::PilarParede:
      c.ParaComMensagem(
          "Atenção! A maior dimensão do pilar é maior que cinco vezes a menor "
          "dimensão. Não será realizado o dimensionamento de pilar-parede. ");
    case LimiteDaSecao::MenorDimensao:
      c.ParaComMensagem(
          "REDIMENSIONE\r\nMenor dimensão inferior a 14cm.\r\nInsatisfatório "
          "conforme NBR6118, 13.2.3 .");
    case LimiteDaSecao::AreaMinima:
      c.ParaComMensagem(
          "REDIMENSIONE\r\nÁrea total inferior a 360cm².\r\nInsatisfatório conforme "
          "NBR6118, 13.2.3.");
  }
}

// Writes λ = √12·L·multiplier/H for X then Y, e.g. L 3, multiplier 1 and Hx 0.2 give 51.96; both
// are written before a stop for the first direction that exceeds the limit.
void MemoriaEsbeltez(Calculo& c, const DadosDoPilar& d, const EsbeltezDoPilar& e) {
  c.LinhaVazia();
  c.Linha("::ÍNDICES DE ESBELTEZ::");
  for (const bool x : {true, false}) {
    const std::string eixo = x ? "X" : "Y";
    c.Linha("  Direção " + eixo + ":");
    c.Linha("    Lambda" + eixo + " = Sqrt( 12 ) * ( Le * MultiplicadorAlturaDeFlambagem" + eixo +
            " ) / H" + (x ? "x" : "y"));
    c.Linha("    Lambda" + eixo + " = Sqrt( 12 ) * ( " + Ate3Casas(d.L) + " * " +
            Ate3Casas(x ? d.multX : d.multY) + " ) / " + Ate3Casas(x ? d.Hx : d.Hy));
    c.Linha("    :::Lambda" + eixo + " = " + Ate3Casas(x ? e.LambdaX : e.LambdaY));
  }
  for (const bool x : {true, false})
    if (x ? e.excedeX : e.excedeY)
      c.ParaComMensagem(std::string("Índice de esbeltez no eixo ") + (x ? "X-X" : "Y-Y") + " (" +
                        DuasCasas(x ? e.LambdaX : e.LambdaY) +
                        ") é MAIOR QUE O LIMITE de 90 para o pilares medianamente esbeltos.\r\n"
                        "ALTERE AS DIMENSÕES DO PILAR.");
}

// GamaN memo; when it is not applied one line says so and GamaN 1 ends the block.
void MemoriaMajoradorAdicional(Calculo& c, const DadosDoPilar& d, const MajoradorAdicional& g,
                               const SolicitacoesDoPilar& antes,
                               const SolicitacoesDoPilar& depois) {
  c.LinhaVazia();
  c.Linha("::MAJORADOR ADICIONAL DAS AÇÕES::");
  c.Linha("// NBR6118:2014 , 13.2.3");
  if (!g.aplicado) {
    c.Linha("  Menor dimensão é maior que 19cm: ações não serão majoradas por GamaN.");
    c.Linha("    :::GamaN = 1");
    return;
  }
  c.Linha("  Como b <= 19cm, as ações serão majoradas:");
  // With b 0.15 m this gives 1.95 − 0.05·15 = 1.2.
  c.Linha("    GamaN = 1.95 - 0.05 * b * 100");
  c.Linha("    GamaN = 1.95 - 0.05 * " + Ate3Casas(std::min(d.Hx, d.Hy)) + " * 100");
  // The calculated value above the adopted one means the cap governed, and the raw value is shown
  // first.
  if (g.calculado > g.gamaN) c.Linha("    GamaN = " + TresCasas(g.calculado) + " > 1.35 !");
  c.Linha("    :::GamaN = " + TresCasas(g.gamaN));
  // Writes three lines for one action from its value before and after GamaN.
  const auto majora = [&](const char* nome, double valor, double majorado, const char* unidade) {
    c.Linha(std::string("  ") + nome + " = " + nome + " * GamaN");
    c.Linha(std::string("  ") + nome + " = " + Ate3Casas(valor) + " * " + Ate3Casas(g.gamaN));
    c.Linha(std::string("  :::") + nome + " = " + Ate3Casas(majorado) + unidade);
  };
  // Only the totals of CalculaSolicitacoes are majored here; the end moments carry GamaN through
  // the factor passed to CalculaAlfaB.
  majora("Nsd", antes.Nsd, depois.Nsd, " N");
  majora("MxTd", antes.MxTd, depois.MxTd, " N.m");
  majora("MxBd", antes.MxBd, depois.MxBd, " N.m");
  majora("MyTd", antes.MyTd, depois.MyTd, " N.m");
  majora("MyBd", antes.MyBd, depois.MyBd, " N.m");
  c.Linha("  M1dA e M1dB (momentos de 1a ordem nos extremos) também são majorados por GamaN:");
  c.Linha("    M1dA = GamaF * GamaN * Ma ; M1dB = GamaF * GamaN * Mb");
}

// M1dmin = Nsd·(0.015 + 0.03·h), Mx across Hy and My across Hx; Nsd 1e6 N with Hy 0.3 m gives
// 24000 N·m.
void MemoriaMomentosMinimos(Calculo& c, const DadosDoPilar& d, double Nsd,
                            const MomentosMinimos& m) {
  c.LinhaVazia();
  c.Linha("::MOMENTO MÍNIMO DE CÁLCULO::");
  c.Linha("// NBR6118:2014 , 11.3.3.4.3");
  for (const bool x : {true, false}) {
    const std::string eixo = x ? "X" : "Y", nome = "M1DMinimo" + eixo;
    const std::string h = x ? "Hy" : "Hx";
    c.Linha("  Direção " + eixo + " ( convenção vetorial , regra da mão direita ) :");
    c.Linha("    " + nome + " = Nsd * ( 0.015 + 0.03 * " + h + " )");
    c.Linha("    " + nome + " = " + Ate3Casas(Nsd) + " * ( 0.015 + 0.03 * " +
            Ate3Casas(x ? d.Hy : d.Hx) + " )");
    c.Linha("    :::" + nome + " = " + Ate3Casas(x ? m.M1DMinimoX : m.M1DMinimoY) + " N.m");
  }
  c.Linha("  Verificação:");
  // governaX picks the line: both X design moments below the minimum, or not.
  c.Linha(m.governaX ? "    MxTd e MxBd < M1DMinimoX , logo adota-se MxTd = MxBd = " +
                           DuasCasas(m.M1DMinimoX)
                     : "    MxTd e/ou MxBd >= M1DMinimoX , OK!");
  c.Linha(m.governaY ? "    MyTd e MyBd < M1DMinimoY , logo adota-se MyTd = MyBd = " +
                           DuasCasas(m.M1DMinimoY)
                     : "    MyTd e/ou MyBd >= M1DMinimoY , OK!");
}

}  // namespace

namespace {

// "X" for the moments Mx (the Y supports), "Y" for My.
void MemoriaAlfaB(Calculo& c, const AlfaB& a, bool direcaoY) {
  // The "direcaoY" side names αby and speaks of the Mx moments.
  const std::string alfa = direcaoY ? "AlfaBy" : "AlfaBx";
  // Both cantilever forms share the cantilever formula and its 0.85 lower bound.
  const bool balanco = a.forma == AlfaB::Forma::Balanco || a.forma == AlfaB::Forma::BalancoMinimo;
  c.Linha(balanco ? "      Vinculação: pilar em balanço." : "      Vinculação: pilar biapoiado.");
  // When the minimum moment governs, only the adoption of 1 is written.
  if (a.forma == AlfaB::Forma::BalancoMinimo || a.forma == AlfaB::Forma::BiapoiadoMinimo) {
    c.Linha(direcaoY ? "        :::Como MxT e MxB < M1DMinimoX , adota-se AlfaBy = 1 !"
                     : "        :::Como MyT e MyB < M1DMinimoY , adota-se AlfaBx = 1 !");
    return;
  }
  // A cantilever: 0.8 + 0.2·Mc/Ma within 0.85 and 1; pinned ends: 0.6 + 0.4·Mb/Ma within 0.4 and 1.
  const double minimo = balanco ? 0.85 : 0.4;
  const std::string formula = balanco ? " = 0.8 + 0.2 * " : " = 0.6 + 0.4 * ";
  c.Linha("      " + alfa + formula + (balanco ? "Mc / Ma" : "Mb / Ma"));
  c.Linha("      " + alfa + formula +
          (balanco ? DuasCasas(a.Mc) + " / " + DuasCasas(a.Ma)
                   : Ate3Casas(a.Mb) + " / " + Ate3Casas(a.Ma)));
  c.Linha("      :::" + alfa + " = " + DuasCasas(a.calculado));
  // The cantilever's limit lines of the Y direction stand apart, without "Como"; they name the
  // factor they limit, αby.
  const std::string inicio = balanco && direcaoY ? "    " : "        Como ";
  // Within the tolerance no limit line is written; pinned ends with Mb/Ma −0.8 give 0.6 − 0.32 =
  // 0.28, below 0.4, so the line adopting 0.4 follows.
  if (a.calculado > 1 + kTol)
    c.Linha(inicio + alfa + " > 1 , adota-se " + alfa + " = 1 !");
  else if (a.calculado < minimo - kTol)
    c.Linha(inicio + alfa + " < " + Ate3Casas(minimo) + " , adota-se " + alfa + " = " +
            Ate3Casas(minimo) + " !");
}

// λ1 of one direction: "X" uses eiX, Hx and AlfaBx.
void MemoriaLambda1(Calculo& c, bool x, const Lambda1DoPilar& l, double ei, double h,
                    double alfaB) {
  // With ei/h 0.1 and αb 1, λ1 = 25 + 1.25 = 26.25, below 35, so the line adopting 35 follows.
  const std::string eixo = x ? "X" : "Y", nome = "Lambda1" + eixo;
  c.Linha("  Cálculo de " + nome + ":");
  c.Linha("    " + nome + " = ( 25 + 12.5 * ei" + eixo + " / H" + (x ? "x" : "y") + " ) / AlfaB" +
          (x ? "x" : "y"));
  c.Linha("    " + nome + " = ( 25 + 12.5 * " + Ate3Casas(ei) + " / " + Ate3Casas(h) + " ) / " +
          Ate3Casas(alfaB));
  c.Linha("    :::" + nome + " = " + Ate3Casas(l.calculado));
  // Above kEsbeltezMaxima, or below 35 beyond the tolerance, the adopted value is written as a
  // bound.
  if (l.calculado > kEsbeltezMaxima + kTol)
    c.Linha("  Como " + nome + " > 90 , adota-se " + nome + " = 90 !");
  else if (l.calculado < 35 - kTol)
    c.Linha("  Como " + nome + " < 35 , adota-se " + nome + " = 35 !");
  // The decision line of the direction, marked bold, comes from the λ against λ1 check of
  // CalculaLambda1.
  if (l.segundaOrdem)
    c.Linha("    Lambda" + eixo + " >= " + nome + " : DEVE-SE CONSIDERAR 2a ordem em " + eixo +
            ". -negrito");
  else
    c.Linha("    Lambda" + eixo + " < " + nome + " : PODE-SE DESPREZAR 2a ordem em " + eixo +
            ". -negrito");
}

// The line for both directions wins; the criterion line is written only when the check did not
// already call for both.
void MemoriaDecisao(Calculo& c, const DecisaoDeSegundaOrdem& d) {
  if (d.nasDuas) {
    c.LinhaVazia();
    c.Linha("  :::EFEITOS DE 2a ORDEM SERÃO CONSIDERADOS EM X E Y!");
  } else if (d.porCriterio) {
    c.LinhaVazia();
    c.Linha("  Conforme critérios, serão calculados os efeitos de 2a ordem em X e Y . -negrito");
  }
}

// The standard column about one axis: "X" is Mx, across Hy. A negative Delta stops the run.
void MemoriaPilarPadrao(Calculo& c, bool x, const SegundaOrdem& s, double Nsd,
                        const PilarPadraoAproximado& pp, int sinal) {
  // The names cross the axes: the X moment uses Hy, LeY and αbY.
  const std::string eixo = x ? "X" : "Y";
  const std::string H = x ? "Hyy" : "Hxx", Le = x ? "LeY" : "LeX", A = x ? "AlfaBYY" : "AlfaBXX",
                    M1 = x ? "M1dAx" : "M1dAy", Md = "MdTot" + eixo;
  // The first-order moment is shown by magnitude; its sign is stated at the end from `sinal`.
  const std::string h = Ate3Casas(s.h), n = Ate3Casas(Nsd), alfa = Ate3Casas(s.alfaB),
                    M = Ate3Casas(std::abs(s.M1dA)), a = Ate3Casas(pp.a), b = Ate3Casas(pp.b),
                    delta = Ate3Casas(pp.delta);
  c.Linha("// NBR6118:2014 , 15.8.3.3.3");
  c.Linha("  Momento fletor por pilar-padrão com rigidez aproximada em " + eixo + " :");
  c.Linha("    a * " + Md + "² + b * " + Md + " + c = 0 , onde:");
  c.Linha("      a = 5 * " + H + " -negrito");
  c.Linha("        a = 5 * " + h);
  c.Linha("        :::a = " + a);
  c.Linha("      b = " + H + "² * Nsd - Nsd * " + Le + "² / 320 - 5 * " + H + " * " + A + " * " +
          M1 + " -negrito");
  c.Linha("        b = " + h + "² * " + n + " - " + n + " * " + Ate3Casas(s.Le) + "² / 320 - 5 * " +
          h + " * " + alfa + " * " + M);
  c.Linha("        :::b = " + b);
  c.Linha("      c = -1 * Nsd * " + H + "² * " + A + " * " + M1 + " -negrito");
  c.Linha("        c = -1 * " + n + " * " + h + (x ? "² *" : "² * ") + alfa + " * " + M);
  c.Linha("        :::c = " + Ate3Casas(pp.c));
  c.Linha("      Delta = b² - 4 * a * c");
  c.Linha("        Delta = " + b + "² - 4 * " + a + " * " + Ate3Casas(pp.c));
  c.Linha("        :::Delta = " + delta);
  // Every term is non-negative for a compressed column; kept for a degenerate input.
  if (pp.delta < 0) c.ParaComNota("INSTABILIDADE AO CALCULAR EFEITOS DE SEGUNDA ORDEM", kNotaErro);
  // The total must be finite before it is written; the check is named MdTot.
  const double total = Finito(pp.total, "MdTot");
  c.Linha("    Momento fletor vetorial total máximo, 1a e 2a ordem, direção " + eixo + ":");
  c.Linha("      " + Md + " = ( -1 * b + Sqrt( Delta ) ) / ( 2 * a )");
  c.Linha("      " + Md + " = ( -1 * " + b + " + Sqrt( " + delta + " ) ) / ( 2 * " + a + " )");
  c.Linha("      :::" + Md + " = " + Ate3Casas(total) + " N.m");
  // The sign comes from the supports' moments, through `sinal`.
  c.Linha("      Considerando os momentos nas vinculações: " + Md + " é " +
          (sinal > 0 ? "positivo !" : "negativo !"));
}

// Either the standard-column memo, or 0.6·Ma + 0.4·Mb with a floor of 0.4·Ma: Ma 100 and Mb −80
// give 28, below 40, so 40.
void MemoriaSecaoIntermediaria(Calculo& c, bool x, const SegundaOrdem& s, double Nsd,
                               const SecaoIntermediaria& r, int sinal) {
  c.LinhaVazia();
  if (r.padrao) return MemoriaPilarPadrao(c, x, s, Nsd, r.pp, sinal);
  const std::string eixo = x ? "X" : "Y", Mc = x ? "M1dCx" : "M1dCy", Ma = x ? "M1dAx" : "M1dAy",
                    Mb = x ? "M1dBx" : "M1dBy";
  c.Linha("    Momento fletor na seção intermediária em " + eixo + " :");
  c.Linha("      " + Mc + " = 0.6 * " + Ma + " + 0.4 * " + Mb);
  c.Linha("      " + Mc + " = 0.6 * " + Ate3Casas(s.M1dA) + " + 0.4 * " + Ate3Casas(s.M1dB));
  c.Linha("      :::" + Mc + " = " + Ate3Casas(r.m1dCalculado) + " N.m");
  // A total that differs from the 0.6/0.4 mix means the floor was adopted.
  if (r.total != r.m1dCalculado)
    c.Linha("    " + Mc + " < 0.4 * " + Ma + " , adota-se " + Mc + " = 0.4 * " + Ma + " !");
}

// Also publishes Nsd and the six moments as values named MdX.<section> and MdY.<section>.
void MemoriaEsforcosDeCalculo(Calculo& c, double Nsd, const MomentosDasSecoes& m) {
  c.LinhaVazia();
  c.Linha("::ESFORÇOS DE CÁLCULO::");
  c.Linha("  Força normal:");
  c.Linha("    Nsd = " + Ate3Casas(Nsd) + " N");
  c.Linha("  Momentos fletores:");
  // Sections 0 … 2, named by NomeDaSecao.
  for (int s = 0; s < 3; ++s) {
    c.Linha(std::string("    Seção ") + NomeDaSecao[s] + ":");
    c.Linha("      MdX : " + DuasCasas(m.MdX[s]) + " N.m");
    c.Linha("      MdY : " + DuasCasas(m.MdY[s]) + " N.m");
  }
  c.Valor("Nsd", Nsd, "N");
  for (int s = 0; s < 3; ++s) {
    c.Valor(std::string("MdX.") + NomeDaSecao[s], m.MdX[s], "N.m");
    c.Valor(std::string("MdY.") + NomeDaSecao[s], m.MdY[s], "N.m");
  }
}

// Local second order (NBR 6118 15.8): αb of both directions, λ1 and the decision, then the total
// moment of the intermediate section. Mx takes the Y supports and the Y decision, My the X ones.
struct SegundaOrdemDoPilar {
  // αbY and αbX of the two moment directions.
  AlfaB alfaX, alfaY;
  Lambda1DoPilar lambda1X, lambda1Y;
  DecisaoDeSegundaOrdem decisao;
  // Totals of the intermediate section; the Mx one is computed with Hy.
  SecaoIntermediaria intermediariaX, intermediariaY;  // MdTotX (about x), MdTotY
};

// Computes αb of both directions, λ1 from the first-order eccentricities, the second-order
// decision and the totals of the intermediate section, writing each step's memory as it goes.
SegundaOrdemDoPilar EfeitosDeSegundaOrdem(Calculo& c, const DadosDoPilar& d,
                                          const SolicitacoesDoPilar& s, const MomentosMinimos& m,
                                          const MajoradorAdicional& g,
                                          const EsbeltezDoPilar& esbeltez) {
  SegundaOrdemDoPilar r;
  // The end moments are factored by γf·γn, e.g. 1.4·1.2 = 1.68.
  const double fatorM1d = d.gamaF * g.gamaN;
  // αbY comes from the X moments, the Y cantilever flag and whether the X minimum governs; αbX
  // crosses the same way.
  r.alfaY = CalculaAlfaB(d.MxTk, d.MxBk, d.balancoY, m.governaX, fatorM1d);
  r.alfaX = CalculaAlfaB(d.MyTk, d.MyBk, d.balancoX, m.governaY, fatorM1d);
  c.LinhaVazia();
  c.Linha("::EFEITOS LOCAIS DE SEGUNDA ORDEM::");
  c.Linha("// NBR6118:2014 , 15.8.2");
  c.Linha("  Cálculo de AlfaB:");
  c.Linha("    Direção Y:");
  MemoriaAlfaB(c, r.alfaY, true);
  c.Linha("    Direção X:");
  MemoriaAlfaB(c, r.alfaX, false);

  // The end moment is never taken below the minimum of its direction.
  const double M1dAx = std::max(r.alfaY.M1dA, m.M1DMinimoX);
  const double M1dAy = std::max(r.alfaX.M1dA, m.M1DMinimoY);
  // eiX comes from My over Nsd: 24000 N·m over 1e6 N gives 0.024 m.
  const double eiX = Finito(M1dAy / s.Nsd, "eiX");
  const double eiY = Finito(M1dAx / s.Nsd, "eiY");
  r.lambda1X = CalculaLambda1(eiX, d.Hx, r.alfaX.alfa, esbeltez.LambdaX);
  MemoriaLambda1(c, true, r.lambda1X, eiX, d.Hx, r.alfaX.alfa);
  r.lambda1Y = CalculaLambda1(eiY, d.Hy, r.alfaY.alfa, esbeltez.LambdaY);
  MemoriaLambda1(c, false, r.lambda1Y, eiY, d.Hy, r.alfaY.alfa);
  // DecideSegundaOrdem settles the decision from the data and both λ1 checks.
  r.decisao = DecideSegundaOrdem(d, r.lambda1X.segundaOrdem, r.lambda1Y.segundaOrdem);
  MemoriaDecisao(c, r.decisao);

  // Second order in Mx follows the Y decision or the "always" criterion.
  const SegundaOrdem emX{d.Hy, d.LeY(), r.alfaY.alfa, M1dAx, r.alfaY.M1dB};
  r.intermediariaX = CalculaSecaoIntermediaria(emX, s.Nsd, r.decisao.y || d.sempreSegundaOrdem);
  MemoriaSecaoIntermediaria(c, true, emX, s.Nsd, r.intermediariaX, r.alfaY.sinal);
  const SegundaOrdem emY{d.Hx, d.LeX(), r.alfaX.alfa, M1dAy, r.alfaX.M1dB};
  r.intermediariaY = CalculaSecaoIntermediaria(emY, s.Nsd, r.decisao.x || d.sempreSegundaOrdem);
  MemoriaSecaoIntermediaria(c, false, emY, s.Nsd, r.intermediariaY, r.alfaX.sinal);
  return r;
}

// The first half: from the data to the design actions of the three sections, with its memory.
// Stops where the data or the section cannot be designed.
EsforcosDoPilar CalculaEsforcos(Calculo& c, const DadosDoPilar& d, ArmaduraMinimaDoPilar& minima) {
  // Writes the memory in calculation order; each stop leaves the lines already written before it.
  MemoriaDadosDeEntrada(c, d);
  const SolicitacoesDoPilar s = CalculaSolicitacoes(d);
  MemoriaSolicitacoes(c, d, s);
  minima = CalculaArmaduraMinimaDoPilar(d, s.Nsd);
  MemoriaArmaduraMinima(c, d, s, minima);
  // The section limits are checked after the minimum-steel memo, so its lines come first.
  ParaPeloLimiteDaSecao(c, VerificaLimitesDaSecao(d.Hx, d.Hy));
  const EsbeltezDoPilar esbeltez = CalculaEsbeltez(d);
  MemoriaEsbeltez(c, d, esbeltez);
  // γn multiplies the final design actions, so the first-order end moments carry it too.
  const MajoradorAdicional g = CalculaMajoradorAdicional(std::min(d.Hx, d.Hy));
  const SolicitacoesDoPilar sn = AplicaMajoradorAdicional(s, g);
  MemoriaMajoradorAdicional(c, d, g, s, sn);
  // The minimum moments use the Nsd already majored by GamaN.
  const MomentosMinimos m = CalculaMomentosMinimos(sn, d.Hx, d.Hy);
  MemoriaMomentosMinimos(c, d, sn.Nsd, m);
  const SegundaOrdemDoPilar so = EfeitosDeSegundaOrdem(c, d, sn, m, g, esbeltez);
  const MomentosDasSecoes secoes =
      CalculaMomentosDasSecoes(sn, m, so.intermediariaX.total, so.alfaY.sinal,
                               so.intermediariaY.total, so.alfaX.sinal, d.minimoConcomitante);
  MemoriaEsforcosDeCalculo(c, sn.Nsd, secoes);

  // The adopted λ1 values are returned, not the ones first calculated.
  return {.Nsd = sn.Nsd,
          .MdX = secoes.MdX,
          .MdY = secoes.MdY,
          .M1DMinimoX = m.M1DMinimoX,
          .M1DMinimoY = m.M1DMinimoY,
          .GamaN = g.gamaN,
          .AlfaBx = so.alfaX.alfa,
          .AlfaBy = so.alfaY.alfa,
          .LambdaX = esbeltez.LambdaX,
          .LambdaY = esbeltez.LambdaY,
          .Lambda1X = so.lambda1X.adotado,
          .Lambda1Y = so.lambda1Y.adotado,
          .SegundaOrdemX = so.decisao.x,
          .SegundaOrdemY = so.decisao.y,
          .MdTotX = so.intermediariaX.total,
          .MdTotY = so.intermediariaY.total,
          .L = d.L};
}

// ---- Second half: the arrangements -------------------------------------------------------------

// Area of n bars of a diameter in mm, m².
double AreaDeBarras(int n, double bitolaMm) {
  // Four 16 mm bars give about 8.04e-4 m².
  const double d = bitolaMm / 1000;
  return n * 3.14159265358979323846 * d * d / 4;
}

// The search follows both the caller's callbacks and the run's own cancel flag and progress.
AcompanhamentoDaBusca AcompanhamentoDoCalculo(Calculo& c, const AcompanhamentoDaBusca& externo) {
  // The new callbacks hold `c` and `externo` by reference, so they may be used only while both
  // live, as within BuscaArranjosDoPilar.
  AcompanhamentoDaBusca acomp = externo;
  acomp.interromper = [&c, &externo] {
    return c.Interrompido() || (externo.interromper && externo.interromper());
  };
  acomp.progresso = [&c, &externo](const ProgressoDaBusca& pr) {
    if (externo.progresso) externo.progresso(pr);
    if (!c.Acompanhamento()) return;
    // The share is the middle of the current diameter's step: index 2 of 7 gives 2.5/7 ≈ 0.357.
    // The label's index is kept within 0 … 6.
    const double fracao =
        pr.totalBitolas > 0 ? std::clamp((pr.indiceBitola + 0.5) / pr.totalBitolas, 0.0, 1.0) : 0;
    c.Progresso(
        fracao,
        "Ø " + Ate1Casa(kBitolasDoPilar[static_cast<size_t>(std::clamp(pr.indiceBitola, 0, 6))]) +
            ": " + std::to_string(pr.candidatos) + " arranjos, " + std::to_string(pr.solucoes) +
            " satisfatórios");
  };
  return acomp;
}

// Lists every solution, marks the first as the suggested one, and builds the summary from it.
void MemoriaEResumoDasSolucoes(Calculo& c, const std::vector<TSolucaoFOC>& solucoes) {
  c.LinhaVazia();
  c.Linha("::FLEXÃO COMPOSTA OBLÍQUA | ARMADURA LONGITUDINAL::");
  c.Linha(solucoes.size() == 1 ? "    Arranjo: 1"
                               : "    Arranjos sugeridos: " + std::to_string(solucoes.size()));
  for (const auto& s : solucoes) c.Linha("      " + TextoDaSolucao(s));
  c.LinhaVazia();
  c.Linha("::ARRANJO DE ARMADURA LONGITUDINAL SUGERIDO::");
  std::string sugerido = TextoDaSolucao(solucoes.front());
  // The text is expected to end in "%", which comes back after the marker is placed.
  sugerido.pop_back();  // the closing "%"
  c.Linha("  " + sugerido + "%      SOLUÇÃO!      ");

  const TSolucaoFOC& primeira = solucoes.front();
  // The layout reads nYY / nXX and the ratio is shown in percent.
  c.Resumo("ARMADURA\r\n" + std::to_string(primeira.n) + " Ø " + Ate1Casa(primeira.Bitola) +
           "\r\n\r\nDISPOSIÇÃO\r\n" + std::to_string(primeira.nYY) + " / " +
           std::to_string(primeira.nXX) + "\r\n\r\nTAXA DE AÇO\r\n" + UmaCasa(primeira.Taxa * 100) +
           "%");
  c.Glossario(kGlossario);
}

void BuscaArranjosDoPilar(Calculo& c, ResultadoDoPilar& saida,
                          const AcompanhamentoDaBusca& acompanhamento) {
  const Entradas& e = c.entradas;
  const CriteriosDeArranjo& k = saida.criterios;
  const EsforcosDoPilar& esf = saida.esforcos;
  // Stirrups come from the panel grid, or from an empty grid when the field is absent.
  TabelaDeEstribos estribos(e.Existe(p::kEstribos) ? e.Campo(p::kEstribos).celulas
                                                   : std::vector<std::vector<std::string>>{});
  const ResultadoDaBusca busca = BuscaArranjos(k, {esf.Nsd, esf.MdX, esf.MdY}, estribos,
                                               AcompanhamentoDoCalculo(c, acompanhamento));
  saida.estribos = estribos.celulas();
  saida.candidatos = busca.candidatos;
  // The grid as the search repaired and completed it goes back to the panel, even if the run
  // stops below.
  c.ReescreveGrade(p::kEstribos, saida.estribos);
  // An interrupted search stops only after the grid went back to the panel.
  if (busca.interrompida) c.ParaComNota(kTextoCalculoInterrompido, kNotaAviso);

  // Zero candidates only notify; the selection below decides whether the run stops.
  if (busca.candidatos == 0)
    c.servicos.Notifica(
        "ATENÇÃO: NENHUM ARRANJO DE ARMADURA SATISFATÓRIO\r\n\r\nVERIFIQUE "
        "CRITÉRIOS, VALORES E UNIDADES",
        kNotaAviso, 5000);
  std::vector<TSolucaoFOC> solucoes = SelecionaSolucoes(busca, k);
  // An empty selection stops the run, so `front()` below always has a solution.
  if (solucoes.empty()) {
    c.servicos.Notifica("PILAR SEM DIMENSIONAMENTO", kNotaErro, 5000);
    c.ParaComMensagem(
        "PILAR SEM DIMENSIONAMENTO\r\n\r\nNão há arranjo de armadura que equilibre "
        "as seções de base, intermediária e topo.\r\n\r\nREDIMENSIONE");
  }

  MemoriaEResumoDasSolucoes(c, solucoes);
  EntregaSolucoes(c, solucoes, k, esf, estribos);
  const TSolucaoFOC& primeira = solucoes.front();
  // The suggested bar diameter is in mm, hence AreaDeBarras.
  c.Valor("AS", AreaDeBarras(primeira.n, primeira.Bitola), "m²");
  c.Valor("Taxa", primeira.Taxa, "");
  saida.solucoes = std::move(solucoes);
}

}  // namespace

// Reads the data, computes the design actions with their memory, derives the criteria, then
// searches the arrangements.
void CalculaPilar(Calculo& c, ResultadoDoPilar* resultado,
                  const AcompanhamentoDaBusca& acompanhamento) {
  ResultadoDoPilar descartado;
  ResultadoDoPilar& saida = resultado ? *resultado : descartado;
  // Reset first, so a stopped run never leaves results of a previous one.
  saida = ResultadoDoPilar{};

  // 1. The panel, read and checked.
  const DadosDoPilar d = LeDadosDoPilar(c);
  ParaPelaFalha(c, ValidaDadosDoPilar(d), d);

  // 2. The design actions of the three sections, with the memory of each step.
  ArmaduraMinimaDoPilar minima;
  saida.esforcos = CalculaEsforcos(c, d, minima);
  // The criteria take the adopted minimum ratio of the first half.
  saida.criterios = CriteriosDoPilar(d, minima.taxaMinima);
  // Set before the search, which may stop, so a caller can tell the actions are ready.
  saida.esforcosProntos = true;

  // 3. The arrangements that hold them, their memory, summary, cards and values.
  BuscaArranjosDoPilar(c, saida, acompanhamento);
}

namespace {
// The values the run publishes, with their units; "*" stands for each section name.
std::vector<ValorDeclarado> ValoresDoPilar() {
  return {{"Nsd", "N", "força normal de cálculo (com GamaN)"},
          {"MdX.*", "N.m", "momento de cálculo em X por seção (Topo, Intermediária, Base)"},
          {"MdY.*", "N.m", "momento de cálculo em Y por seção (Topo, Intermediária, Base)"},
          {"AS", "m²", "área de aço do arranjo sugerido"},
          {"Taxa", "", "taxa de armadura do arranjo sugerido"}};
}

// Both registrations of the module differ only in what the run keeps and who follows it.
DefinicaoDoModulo DefinicaoDoPilar(AlgoritmoDoModulo calcula) {
  // Module 7 with its panel, values and export prefixes; only `calcula` differs between the two
  // registrations.
  return {.numero = 7,
          .painel = &PainelPilar(),
          .calcula = std::move(calcula),
          .valores = ValoresDoPilar(),
          .exportaSolucoes = "DetalhamentoPilar-",
          .exportaSolucao = "Pilar-ResultadoIndividual-"};
}
}  // namespace

// Built once in a function-local static; its run keeps no result.
const DefinicaoDoModulo& ModuloPilar() {
  static const DefinicaoDoModulo m = DefinicaoDoPilar([](Calculo& c) { CalculaPilar(c); });
  return m;
}

// The run fills `resultado` by reference, so it must outlive the returned definition; the
// follow-up callbacks are moved into it.
DefinicaoDoModulo ModuloPilarCom(ResultadoDoPilar& resultado,
                                 AcompanhamentoDaBusca acompanhamento) {
  return DefinicaoDoPilar([&resultado, acompanhamento = std::move(acompanhamento)](Calculo& c) {
    CalculaPilar(c, &resultado, acompanhamento);
  });
}

}  // namespace trelix::pilares
