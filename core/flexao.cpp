// Bending of a rectangle by the rectangular stress block; see flexao.h.
#include "core/flexao.h"

#include <algorithm>
#include <cmath>

#include "core/formato.h"

namespace trelix {

// Moment equilibrium about the tension steel, αc·λ·X·largura·fcd·(d − λ·X/2) = momento, rearranged
// so that a·X² + b·X + c = 0 with a > 0 for positive inputs. delta is the discriminant, which
// ProfundidadeDaLinhaNeutra tests first.
EquacaoDaLinhaNeutra EquacaoDaLinhaNeutraRetangular(double alfaC, double lambda, double largura,
                                                    double fcd, double d, double momento) {
  EquacaoDaLinhaNeutra eq;
  eq.a = (alfaC * lambda * lambda / 2) * largura * fcd;
  eq.b = -(alfaC * lambda) * largura * fcd * d;
  eq.c = momento;
  eq.delta = eq.b * eq.b - 4 * eq.a * eq.c;
  return eq;
}

// A NaN delta fails both comparisons, so its roots come out NaN and the admissibility test rejects
// them. Example: a = 1, b = −3, c = 2 gives delta 1 and roots 2 and 1; with d = 1.5 only 1 is
// admissible, and it is returned.
std::optional<double> ProfundidadeDaLinhaNeutra(const EquacaoDaLinhaNeutra& eq, double d) {
  if (eq.delta < 0) return std::nullopt;
  if (eq.delta == 0) return -eq.b / (2 * eq.a);
  const double x1 = (-eq.b + std::sqrt(eq.delta)) / (2 * eq.a);
  const double x2 = (-eq.b - std::sqrt(eq.delta)) / (2 * eq.a);
  auto admissivel = [d](double r) { return r > 0 && r < d; };
  if (admissivel(x1) && admissivel(x2)) return std::min(x1, x2);
  if (admissivel(x1)) return x1;
  if (admissivel(x2)) return x2;
  return std::nullopt;
}

ArmaduraDuplaRetangular CalculaArmaduraDuplaRetangular(double alfaC, double lambda, double bw,
                                                       double fcd, double fyd, double d, double d1,
                                                       double msd, double kx34, double ecu, Aco aco,
                                                       double gamaS) {
  ArmaduraDuplaRetangular r;
  r.x = kx34 * d;
  const double x = r.x;
  r.m1d = alfaC * lambda * bw * x * fcd * (d - x * lambda / 2);
  r.m2d = msd - r.m1d;
  // The 1e4 factor turns m² into cm², as it does for every area in this function.
  r.as1 = r.m1d / ((d - x * lambda / 2) * fyd) * 1e4;
  r.as2 = r.m2d / (fyd * (d - d1)) * 1e4;
  r.ast = r.as1 + r.as2;
  // Linear strain diagram, ε's = εcu·(x − d1)/x. With kx34 = 0.45, d1/d = 0.1 and ecu = 0.0035,
  // this gives ε's = 0.35·0.0035/0.45 ≈ 0.00272.
  r.epsLinha = Finito((kx34 - d1 / d) * ecu / kx34, "deformação");
  r.deformacaoExcessiva = r.epsLinha >= 0.01;
  r.deformacaoNegativa = r.epsLinha < 0;
  // Outside 0 to 10 ‰ the result is returned with sigmaSd, asc and asTotal still zero.
  if (!r.DeformacaoValida()) return r;
  r.sigmaSd = TensaoNaBarraComprimida(r.epsLinha, aco);
  r.asc = r.m2d / ((r.sigmaSd / gamaS) * (d - d1)) * 1e4;
  r.asTotal = r.ast + r.asc;
  return r;
}

ArmaduraMinimaRetangular CalculaArmaduraMinimaRetangular(double bw, double h, double d1,
                                                         double fctm, double fyd) {
  ArmaduraMinimaRetangular r;
  // Example: bw = 0.2, h = 0.5, d1 = 0.05, fctm = 2.56e6 and fyd = 434.8e6 give Md,min ≈ 22 187
  // N·m over a 0.3667 m arm. That makes asExata ≈ 1.39 cm² and rho ≈ 0.00139, so 1.5 cm² (0.15 %)
  // is adopted.
  r.asExata = 0.8 * (bw * h * h / 6) * (1.3 * fctm) / ((h / 3 + h / 2 - d1) * fyd) * 1e4;
  r.rho = Finito(r.asExata * 1e-4 / (bw * h), "taxa mínima");
  r.adotouTaxaMinima = r.rho < kTaxaMinimaDeArmadura;
  r.as = r.adotouTaxaMinima ? kTaxaMinimaDeArmadura * bw * h * 1e4 : r.asExata;
  return r;
}

double TaxaMinimaDeFlexao(double fck, double fyd) {
  // The laws take fck in MPa and yield MPa, hence the ×1e6 before dividing by fyd in Pa. fck =
  // 25e6 and fyd = 434.78e6 give 0.667 MPa and a ratio ≈ 0.00153.
  const double fckMPa = fck / 1e6;
  const double fator =
      FckAte50MPa(fck) ? 0.078 * std::pow(fckMPa, 2.0 / 3.0) : 0.5512 * std::log(1 + 0.11 * fckMPa);
  return fator * 1e6 / fyd;
}

}  // namespace trelix
