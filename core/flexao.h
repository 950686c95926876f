// Bending of a reinforced-concrete rectangle by the rectangular stress block, the pieces every
// module that designs a section in bending shares (beams, slabs, footings, pre-sizing): the
// neutral-axis equation and its admissible root, the double reinforcement at the Kx limit, the
// minimum tension steel and the minimum steel ratio of NBR 6118 17.3.5.2.1.
#pragma once

#include <optional>

#include "core/materiais.h"

namespace trelix {

// Tension steel of a section in bending: never below 0.15 % of the concrete (17.3.5.2.1); above
// 4 % of it the run warns (17.3.5.2.4).
inline constexpr double kTaxaMinimaDeArmadura = 0.0015;
inline constexpr double kTaxaMaximaDeArmadura = 0.04;

// Equilibrium of a rectangle of width `largura` under the moment `momento` (N·m) with the
// rectangular stress block: a·X² + b·X + c = 0.
struct EquacaoDaLinhaNeutra {
  double a = 0, b = 0, c = 0, delta = 0;
};
EquacaoDaLinhaNeutra EquacaoDaLinhaNeutraRetangular(double alfaC, double lambda, double largura,
                                                    double fcd, double d, double momento);

// The neutral-axis depth (m): the smaller root strictly between 0 and d, or the double root as it
// stands; none when the discriminant is negative (or not a number) or no root is admissible.
std::optional<double> ProfundidadeDaLinhaNeutra(const EquacaoDaLinhaNeutra& eq, double d);

// Double reinforcement of a rectangle with the neutral axis held at x = kx34·d (areas in cm²).
// The compressed bars must strain between 0 and 10 ‰ (`deformacaoValida`); their stress and area
// are only meaningful then.
struct ArmaduraDuplaRetangular {
  double x = 0;    // m
  double m1d = 0;  // N·m, resisted by the concrete and the tension steel at the limit
  double m2d = 0;  // N·m, the excess carried by the steel couple
  double as1 = 0, as2 = 0, ast = 0;  // tension steel
  double epsLinha = 0;               // strain of the compressed bars, –
  bool deformacaoExcessiva = false;  // ε's >= 10 ‰
  bool deformacaoNegativa = false;   // ε's < 0
  double sigmaSd = 0;                // Pa, before γs
  double asc = 0;                    // compression steel
  double asTotal = 0;                // ast + asc
  bool DeformacaoValida() const { return !deformacaoExcessiva && !deformacaoNegativa; }
};
ArmaduraDuplaRetangular CalculaArmaduraDuplaRetangular(double alfaC, double lambda, double bw,
                                                       double fcd, double fyd, double d, double d1,
                                                       double msd, double kx34, double ecu, Aco aco,
                                                       double gamaS);

// Minimum tension steel of a rectangle bw × h (NBR 6118 17.3.5.2.1): Md,min = 0.8·W0·fctk,sup
// over the lever arm 5H/6 − D1, at least 0.15 % of the section. Areas in cm².
struct ArmaduraMinimaRetangular {
  double asExata = 0;  // from Md,min
  double rho = 0;      // asExata over bw·h, –
  bool adotouTaxaMinima = false;
  double as = 0;  // adopted
};
ArmaduraMinimaRetangular CalculaArmaduraMinimaRetangular(double bw, double h, double d1,
                                                         double fctm, double fyd);

// Minimum steel ratio of 17.3.5.2.1 before the 0.15 % floor, –: 0.078·fck^(2/3)/fyd up to 50 MPa
// (0.26·fctm/fyd), 0.5512·ln(1 + 0.11·fck)/fyd above (fck in MPa in the laws; here fck and fyd
// in Pa).
double TaxaMinimaDeFlexao(double fck, double fyd);

}  // namespace trelix
