// Module 7, "Pilares": longitudinal reinforcement of a rectangular column under axial compression
// and end moments about both axes (slenderness, minimum moments, local second order by the
// standard column with approximated stiffness, and the search of bar arrangements).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/columns/arranjos.h"

namespace trelix::pilares {

// Component names of the panel, declared once.
namespace p {
inline constexpr const char* kLista = "P_lEntrada";
inline constexpr const char* kTipoDeAco = "P_cTipoDeAco";
inline constexpr const char* kFck = "P_eFck";
inline constexpr const char* kHxx = "P_eHxx";
inline constexpr const char* kHyy = "P_eHyy";
inline constexpr const char* kLe = "P_eLe";
inline constexpr const char* kCnom = "P_eCnom";
inline constexpr const char* kNsk = "P_eNsk";
inline constexpr const char* kMxxTopo = "P_eMxxTopo";
inline constexpr const char* kMxxBase = "P_eMxxBase";
inline constexpr const char* kMyyTopo = "P_eMyyTopo";
inline constexpr const char* kMyyBase = "P_eMyyBase";
inline constexpr const char* kXLivreRotula = "P_rXX_LivreRotula";
inline constexpr const char* kXRotulaRotula = "P_rXX_RotulaRotula";
inline constexpr const char* kXRotulaEngaste = "P_rXX_RotulaEngaste";
inline constexpr const char* kXEngasteEngaste = "P_rXX_EngasteEngaste";
inline constexpr const char* kXK = "P_rXX_K";
inline constexpr const char* kKLx = "P_kLx";
inline constexpr const char* kYLivreRotula = "P_rYY_LivreRotula";
inline constexpr const char* kYRotulaRotula = "P_rYY_RotulaRotula";
inline constexpr const char* kYRotulaEngaste = "P_rYY_RotulaEngaste";
inline constexpr const char* kYEngasteEngaste = "P_rYY_EngasteEngaste";
inline constexpr const char* kYK = "P_rYY_K";
inline constexpr const char* kKLy = "P_kLy";
inline constexpr const char* kExibirCriterios = "Switch7";
inline constexpr const char* kGamaC = "P_eGAMAC";
inline constexpr const char* kGamaS = "P_eGAMAS";
inline constexpr const char* kGamaF = "P_eGAMAF";
inline constexpr const char* kTaxaMinima = "P_eTaxaMinima";
inline constexpr const char* kTaxaMaxima = "P_eTaxaMaxima";
inline constexpr const char* kDistMin = "P_eDistanciaMinimaEntreArmaduras";
inline constexpr const char* kDistMax = "P_eDistanciaMaximaEntreArmaduras";
inline constexpr const char* kFatorBitola = "P_eFatorMaximoDaBitolaEmRelacaoAoMenorLado";
inline constexpr const char* kPesoProprio = "P_cConsiderarPesoProprio";
inline constexpr const char* kSempreSegundaOrdem = "P_sSempreConsiderarSegundaOrdem";
inline constexpr const char* kM1dMinimoXY = "P_cM1dMinimoEmXeYConcomitantemente";
inline constexpr const char* kGrampos = "P_cGramposEnvolvermEstribosSeNecessario";
inline constexpr const char* kSolucoesAdicionais = "P_cListarCombinacoesAdicionais";
inline constexpr const char* kBarrasAdicionais = "P_eBarrasAdicionais";
inline constexpr const char* kUnidadesSI = "P_cUnidadesSI";
inline constexpr const char* kEstribos = "P_grdEstribos";
// Tags shared by the support check boxes of one direction (they act as radio buttons).
inline constexpr int kTagApoiosX = 701;
inline constexpr int kTagApoiosY = 702;
}  // namespace p

// The panel. The stirrup grid's default cells are its `padrao` in the grid text form before
// encoding: row count, column count, then the cells row by row, joined by "\r\n".
const Painel& PainelPilar();

// Names of the three design sections, index 0 to 2.
inline constexpr std::array<const char*, 3> NomeDaSecao = {"Topo", "Intermediária", "Base"};

// The design actions and the values of the first half that the diagram and the detailing use.
struct EsforcosDoPilar {
  double Nsd = 0;                      // N, with γn
  std::array<double, 3> MdX{}, MdY{};  // N·m, sections Topo, Intermediária, Base
  double M1DMinimoX = 0, M1DMinimoY = 0;
  double GamaN = 1;
  double AlfaBx = 1, AlfaBy = 1;
  double LambdaX = 0, LambdaY = 0, Lambda1X = 0, Lambda1Y = 0;
  bool SegundaOrdemX = false, SegundaOrdemY = false;  // decisions after the "both" rule
  double MdTotX = 0, MdTotY = 0;  // intermediate-section totals, before their sign
  double L = 0;                   // storey height, m
};

// αb of one direction (NBR 6118 15.8.2) and the first-order end moments from the characteristic
// moments at the top and the base. `minimo`: the minimum first-order moment governs (αb = 1);
// `fator` is γf (times γn where the caller wants it).
struct AlfaB {
  enum class Forma { BalancoMinimo, Balanco, BiapoiadoMinimo, Biapoiado } forma;
  double alfa = 1;                // adopted
  double calculado = 1;           // before the limits
  double Ma = 0, Mb = 0, Mc = 0;  // characteristic, for the memory
  double M1dA = 0, M1dB = 0;
  int sinal = 1;  // sign of the mid-height moment
};
AlfaB CalculaAlfaB(double Mtopo, double Mbase, bool balanco, bool minimo, double fator);

// Total moment of the intermediate section by the standard column with approximated stiffness
// (NBR 6118 15.8.3.3.3): a·M² + b·M + c = 0 over the side h, with the effective length Le, αb,
// the first-order end moment M1dA and the axial force Nsd. `total` is NaN when Delta < 0.
struct PilarPadraoAproximado {
  double a = 0, b = 0, c = 0, delta = 0, total = 0;
};
PilarPadraoAproximado CalculaPilarPadraoAproximado(double h, double Le, double alfaB, double M1dA,
                                                   double Nsd);

// First-order moment of the intermediate section: 0.6·|M1dA| + 0.4·M1dB, or 0.4·M1dA when that is
// larger in magnitude.
double MomentoIntermediarioDePrimeiraOrdem(double M1dA, double M1dB);

// Multiplier of a direction whose supports are not defined: only a typed K of this value leaves a
// direction looking unset.
inline constexpr double kMultiplicadorNaoDefinido = 1e6;

// The panel read and checked, in SI (Pa, N, N·m, m); ratios as fractions unless named otherwise.
// The section, materials and arrangement limits are those the search takes.
struct DadosDoPilar : ArmacaoDoPilar {
  double gamaF = 1.4;
  double Nk = 0;                                  // N, as typed (no self-weight)
  double L = 0;                                   // storey height, m
  double MxTk = 0, MyTk = 0, MxBk = 0, MyBk = 0;  // N·m, characteristic, top and base
  double multX = 1, multY = 1;                    // effective length over L, X and Y supports
  bool balancoX = false, balancoY = false;        // "Le = 2 L" (free at the top) of X and Y
  double taxaMinimaPercentual = 0.4;              // %, as typed: the memory quotes it
  bool pesoProprio = true, sempreSegundaOrdem = true, minimoConcomitante = true;

  double fcd() const { return fck / gamaC; }
  double fyd() const { return fyk / gamaS; }
  double LeX() const { return multX * L; }
  double LeY() const { return multY * L; }
};

// Why the data cannot be designed, checked in this order after both directions' supports.
enum class FalhaDosDados {
  Nenhuma,
  FckAcimaDe50,     // "Fck MAIOR QUE 50 MPa"
  Ponderadores,     // a partial factor of zero
  Fck,              // fck of zero
  Dimensoes,        // a side of zero
  Altura,           // storey height of zero
  DistanciaMinima,  // the minimum clear spacing does not fit across either side
  Vinculacao,       // a direction left with the "unset" multiplier
};
FalhaDosDados ValidaDadosDoPilar(const DadosDoPilar& d);

// Design actions at the ends before γn; the axial force with the self-weight when asked.
struct SolicitacoesDoPilar {
  double Nk = 0;                                  // N, characteristic with the self-weight
  double Nsd = 0;                                 // N
  double MxTd = 0, MyTd = 0, MxBd = 0, MyBd = 0;  // N·m
};
SolicitacoesDoPilar CalculaSolicitacoes(const DadosDoPilar& d);

// Minimum longitudinal ratio (NBR 6118 17.3.5.3): 0.15·Ni·fcd/fyd, the typed ratio when it is
// larger, never below 0.4 %.
struct ArmaduraMinimaDoPilar {
  double Ni = 0;             // reduced axial force
  double taxaCalculada = 0;  // fraction
  bool adotouDigitada = false;
  double taxaAntesDoPiso = 0;  // calculated or typed, fraction
  bool adotouPiso = false;     // below 0.4 %
  double taxaMinima = 0;       // adopted, fraction
  bool acimaDaMaxima = false;  // a stop: no arrangement can hold it
};
ArmaduraMinimaDoPilar CalculaArmaduraMinimaDoPilar(const DadosDoPilar& d, double Nsd);

// Geometric limits of a column section (NBR 6118 13.2.3), in the order they are checked: a wall
// (longer side above 5 times the shorter, 1 cm of slack), a side under 14 cm, an area of 360 cm²
// or less (both with 0.1 % of slack).
enum class LimiteDaSecao { Atende, PilarParede, MenorDimensao, AreaMinima };
LimiteDaSecao VerificaLimitesDaSecao(double Hx, double Hy);

// Slenderness of both directions; above 90 the column is beyond the method (a stop, X first).
struct EsbeltezDoPilar {
  double LambdaX = 0, LambdaY = 0;
  bool excedeX = false, excedeY = false;
};
inline constexpr double kEsbeltezMaxima = 90;
EsbeltezDoPilar CalculaEsbeltez(const DadosDoPilar& d);

// Additional factor γn of a thin column (NBR 6118 13.2.3) over its smaller side b, m: none above
// 19 cm, 1.95 − 0.05·b (cm) up to 1.35.
struct MajoradorAdicional {
  bool aplicado = false;
  double calculado = 1;  // before the 1.35 cap
  double gamaN = 1;
};
MajoradorAdicional CalculaMajoradorAdicional(double b);
// The actions times γn (unchanged when it does not apply).
SolicitacoesDoPilar AplicaMajoradorAdicional(const SolicitacoesDoPilar& s,
                                             const MajoradorAdicional& g);

// Minimum first-order moments (NBR 6118 11.3.3.4.3): Nsd·(0.015 + 0.03·h), N·m. A minimum
// governs a direction only when it is above both end moments (one equal to it, as typed, keeps
// its own αb).
struct MomentosMinimos {
  double M1DMinimoX = 0, M1DMinimoY = 0;  // about x (across Hy) and about y (across Hx)
  bool governaX = false, governaY = false;
};
MomentosMinimos CalculaMomentosMinimos(const SolicitacoesDoPilar& s, double Hx, double Hy);
// The minimum is above the moment's magnitude (with the decimal tolerance).
bool MinimoAcimaDe(double minimo, double momento);

// λ1 of one direction (NBR 6118 15.8.2): (25 + 12.5·e1/h)/αb within 35 and 90, and whether the
// slenderness λ calls for second order.
struct Lambda1DoPilar {
  double calculado = 0, adotado = 0;
  bool segundaOrdem = false;
};
Lambda1DoPilar CalculaLambda1(double ei, double h, double alfaB, double lambda);

// Second order in X and Y after the rule that takes both when the moments act about both axes at
// one end (or "Sempre considerar 2a ordem" is on) and only one direction asked for it.
struct DecisaoDeSegundaOrdem {
  bool x = false, y = false;
  bool nasDuas = false;      // the rule changed one direction
  bool porCriterio = false;  // neither asked, the criterion takes both
};
DecisaoDeSegundaOrdem DecideSegundaOrdem(const DadosDoPilar& d, bool segundaX, bool segundaY);

// The intermediate section about one axis: by the standard column when second order is taken,
// else the first-order moment 0.6·M1dA + 0.4·M1dB with its 0.4·M1dA floor.
struct SegundaOrdem {
  double h, Le, alfaB, M1dA, M1dB;  // m, m, –, N·m, N·m
};
struct SecaoIntermediaria {
  bool padrao = false;
  PilarPadraoAproximado pp;  // when `padrao`; a negative Delta is a stop
  double m1dCalculado = 0;   // first order, before its floor
  double total = 0;          // N·m, before its sign
};
SecaoIntermediaria CalculaSecaoIntermediaria(const SegundaOrdem& s, double Nsd, bool padrao);

// The moments of the three sections: the ends and the signed intermediate total, raised to the
// minimum where it governs (both directions, or only the larger moment's when "M1dMínimo sempre
// em X e Y" is off); a column governed by its minima at both ends takes them with opposite signs.
struct MomentosDasSecoes {
  std::array<double, 3> MdX{}, MdY{};  // N·m, Topo, Intermediária, Base
};
// `sinalX` is the sign of MdTotX (from the Y supports' αb), `sinalY` that of MdTotY.
MomentosDasSecoes CalculaMomentosDasSecoes(const SolicitacoesDoPilar& s, const MomentosMinimos& m,
                                           double MdTotX, int sinalX, double MdTotY, int sinalY,
                                           bool concomitante);

// The search criteria of a run from its data and the adopted minimum ratio.
CriteriosDeArranjo CriteriosDoPilar(const DadosDoPilar& d, double taxaMinima);

// What a run leaves for the window: kept in a plain struct the application owns.
struct ResultadoDoPilar {
  bool esforcosProntos = false;  // the first half finished: `esforcos` and `criterios` hold
  EsforcosDoPilar esforcos;
  CriteriosDeArranjo criterios;       // section, materials, ratios and spacing of the run
  std::vector<TSolucaoFOC> solucoes;  // sorted and trimmed; empty unless the run finished
  int candidatos = 0;
  // The stirrup grid as the run left it (repaired and completed): write it back to P_grdEstribos.
  std::vector<std::vector<std::string>> estribos;
};

// The notice of a search stopped by InterromperCalculos.
inline constexpr const char* kTextoCalculoInterrompido = "CÁLCULO INTERROMPIDO";

// Steps 4 to 8 of the run. `resultado` (optional) is emptied at the start and filled as the run
// goes; `acompanhamento` follows and stops the arrangement search. The run also stops the search
// when the run state's InterromperCalculos is set.
void CalculaPilar(Calculo& c, ResultadoDoPilar* resultado = nullptr,
                  const AcompanhamentoDaBusca& acompanhamento = {});

// The registered module (no result kept).
const DefinicaoDoModulo& ModuloPilar();

// The module bound to a result and a progress callback, for a window that runs it through
// ExecutaCalculo on a worker thread:
//   ResultadoDoPilar r;
//   auto m = ModuloPilarCom(r, {.progresso = [&](const ProgressoDaBusca& p) { ... }});
//   ExecutaCalculo(m, entradas, servicos, estado);  // estado.InterromperCalculos cancels
DefinicaoDoModulo ModuloPilarCom(ResultadoDoPilar& resultado, AcompanhamentoDaBusca acompanhamento);

}  // namespace trelix::pilares
