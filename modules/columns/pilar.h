// Module 7, "Pilares": longitudinal reinforcement of a rectangular column under axial compression
// and end moments about both axes (slenderness, minimum moments, local second order by the
// standard column with approximated stiffness, and the search of bar arrangements).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/execucao.h"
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
