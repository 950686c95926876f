// Module 4, "Torção": a rectangular section under torsion with shear, by the equivalent hollow
// section and truss model II with vertical two-leg stirrups: combined strut check, torsion and
// shear stirrups, longitudinal torsion steel per face, minimums and the stirrup listing.
#pragma once

#include "core/execucao.h"
#include "core/materiais.h"
#include "core/painel.h"
#include "modules/beams/vigas_comum.h"

namespace trelix::vigas {

// Component names of the panel, declared once.
namespace tor {
inline constexpr const char* kLista = "T_lEntrada";
inline constexpr const char* kTipoAco = "T_cTipoAco";
inline constexpr const char* kFck = "T_eFck";
inline constexpr const char* kBw = "T_eBw";
inline constexpr const char* kH = "T_eH";
inline constexpr const char* kD1 = "T_eD1";
inline constexpr const char* kVk = "T_eVk";
inline constexpr const char* kTk = "T_eTk";
inline constexpr const char* kExibirCriterios = "T_cExibirCriterios";
inline constexpr const char* kGamaC = "T_eGAMAC";
inline constexpr const char* kGamaS = "T_eGAMAS";
inline constexpr const char* kGamaF = "T_eGAMAF";
inline constexpr const char* kAnguloEstribos = "T_cAnguloEstribos";
inline constexpr const char* kAnguloBiela = "T_eAnguloDiagonalComprimida";
inline constexpr const char* kRamosPorEstribo = "T_eRamosPorEstribo";
inline constexpr const char* kListarEspacamentos = "T_cListarEspacamentos";
inline constexpr const char* kUnidadesSI = "T_cUnidadesSI";
}  // namespace tor

// A section under torsion and shear, SI (Pa, N, N·m, m); θ in degrees.
struct SecaoTorcao : SecaoDaViga {
  double tk = 0, vk = 0;  // taken as absolute values
  double thetaGraus = 45;
};

struct ResultadoTorcao {
  double fcd = 0, fyd = 0;  // fyd as read; fywd is the value cut to 435 MPa
  double fywd = 0;
  double tsd = 0, vsd = 0, d = 0;
  double u = 0, ac = 0;
  double heCalculado = 0;           // Ac / U
  bool paredeNoCobrimento = false;  // 2·D1 > Ac/U: the wall centre line at D1 from the faces
  double he = 0, ae = 0, ue = 0;
  double alfaV2 = 0, trd2 = 0, vrd2 = 0;
  double interacao = 0;  // Vsd/Vrd2 + Tsd/Trd2
  bool esmagamento = false;
  double fctm = 0, fctd = 0, asMinimo = 0;  // cm²/m
  double aswTCalculado = 0, aswT = 0;       // cm²/m, two legs
  bool aswTNoMinimo = false;
  double vc0 = 0, vc1 = 0, vswCalculado = 0, vsw = 0;
  double aswCCalculado = 0, aswC = 0;
  bool aswCNoMinimo = false;
  bool aswNoMinimo = false;  // the two together do not pass the minimum, which governs
  double asw = 0;
  double aslCalculado = 0, asl = 0;             // cm²/m of the wall centre line
  double faceHorizontal = 0, faceVertical = 0;  // centre-line lengths of the faces, m
  double asInferior = 0, asLateral = 0;         // cm² on the bottom (top) and on each side
  double smax = 0;                              // cm
};

// The whole design (no memory). Inputs must be valid (positive sizes, 2·D1 < min(bw, H), θ in
// [30°, 45°], Tk > 0).
ResultadoTorcao DimensionaTorcao(const SecaoTorcao& s);

const Painel& PainelTorcao();

// Steps 4 to 8 of the run for this module.
void CalculaTorcao(Calculo& c);

const DefinicaoDoModulo& ModuloTorcao();

}  // namespace trelix::vigas
