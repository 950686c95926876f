// Module 2, "Cisalhamento": stirrups of a rectangular section under shear by the truss model II of
// NBR 6118:2014 (strut check, concrete contribution, stirrup area, minimum, stirrup listing).
#pragma once

#include <string>
#include <vector>

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

// Component names of the panel, declared once.
namespace cis {
inline constexpr const char* kLista = "C_lEntrada";
inline constexpr const char* kTipoAco = "C_cTipoAco";
inline constexpr const char* kFck = "C_eFck";
inline constexpr const char* kBw = "C_eBw";
inline constexpr const char* kH = "C_eH";
inline constexpr const char* kD1 = "C_eD1";
inline constexpr const char* kVk = "C_eVk";
inline constexpr const char* kExibirCriterios = "C_cExibirCriterios";
inline constexpr const char* kGamaC = "C_eGAMAC";
inline constexpr const char* kGamaS = "C_eGAMAS";
inline constexpr const char* kGamaF = "C_eGAMAF";
inline constexpr const char* kAnguloEstribos = "C_cAnguloEstribos";
inline constexpr const char* kAnguloBiela = "C_eAnguloDiagonalComprimida";
inline constexpr const char* kRamosPorEstribo = "C_eRamosPorEstribo";
inline constexpr const char* kListarEspacamentos = "C_cListarBitolasEspacamentos";
inline constexpr const char* kUnidadesSI = "C_cUnidadesSI";
}  // namespace cis

// Thinnest stirrup bar the standard accepts (NBR 6118 18.3.3.2), mm.
inline constexpr double kBitolaMinimaDeEstribo = 5.0;

// Largest stirrup spacing (NBR 6118 18.3.3.2), cm: 0.6·d up to 30 cm while Vsd <= 0.67·Vrd2,
// 0.3·d up to 20 cm above it. Forces in N, d in m.
double EspacamentoMaximoDeEstribos(double vsd, double vrd2, double d);

// Stirrups of a rectangular section by the truss model II (NBR 6118 17.4.2.2 and 17.4.2.3), with
// the stirrups at `alfa` and the struts at `theta` (radians). Pa, N, m; areas in cm²/m.
struct EstribosModeloII {
  double alfaV2 = 0;
  double vrd2 = 0;
  bool esmagamento = false;  // Vsd above Vrd2: the struts crush
  double fctm = 0, fctd = 0;
  double vc0 = 0, vc1 = 0;
  double vswCalculado = 0;  // Vsd − Vc1 as it comes
  double vsw = 0;           // at least 0
  double fyd = 0;           // at most 435 MPa
  double asw = 0;           // needed
  double asMinimo = 0;      // minimum ratio, with fyk
};
EstribosModeloII CalculaEstribosModeloII(double fck, double fyk, double gamaC, double gamaS,
                                         double vsd, double bw, double d, double alfa,
                                         double theta);

// A rectangular section under shear and the panel's choices, SI (Pa, N, m); angles in degrees.
struct SecaoCisalhamento : SecaoDaViga {
  double vk = 0;            // characteristic shear, N, taken as its absolute value
  bool estribos45 = false;  // stirrups at 45° to the axis instead of 90°
  double thetaGraus = 45;   // struts
  std::string ramos;        // legs per stirrup as typed, judged after the design is written
};

// The design of the stirrups. Areas in cm²/m, as the memory prints them.
struct ResultadoCisalhamento {
  bool esmagamento = false;  // the stop: Vsd above Vrd2, the struts crush
  double fcd = 0, vsd = 0, d = 0;
  double alfaGraus = 90, alfa = 0, theta = 0;  // alfa and theta in radians
  EstribosModeloII estribos;
  bool noMinimo = false;  // the minimum governs
  double as = 0;          // adopted
  double smax = 0;        // largest spacing, cm
};

// The whole design (no memory). Sizes must already be valid (positive, D >= 0, θ in [30°, 45°]).
ResultadoCisalhamento DimensionaCisalhamento(const SecaoCisalhamento& s);

// Stirrup listing lines "  Ø φ c/s  tag" for a stirrup area `as` (cm²/m, all legs) with `ramos`
// legs per stirrup: thinnest diameter first, spacings rounded down to 0.5 cm and capped at `smax`
// (cm), ending after the first diameter that reaches smax. Diameters below 5 mm or above bw/10
// (bw in m) are never written; a diameter above bw/10 still counts as the one that reached smax.
std::vector<std::string> ListaDeEstribos(double as, double bw, double smax, int ramos, Aco aco);

// The legs per stirrup as typed: an integer, blanks around it allowed; "2.0" is not one
// (ErroDeCalculo).
int LeInteiroDoCampo(const std::string& texto);

const Painel& PainelCisalhamento();

// Steps 4 to 8 of the run for this module: reads the panel, designs the stirrups, writes the
// memory, the summary and the glossary.
void CalculaCisalhamento(Calculo& c);

const DefinicaoDoModulo& ModuloCisalhamento();

}  // namespace trelix::vigas
