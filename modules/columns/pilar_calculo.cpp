// Module 7: the design of a column as pure functions of its data, in SI. Nothing here reads the
// panel or writes the memory; pilar.cpp does both around these.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/formato.h"
#include "modules/columns/pilar.h"

namespace trelix::pilares {

namespace {
constexpr double kTol = kToleranciaDecimal;

// Limits of NBR 6118: the smallest longitudinal ratio (17.3.5.3), and the smallest side and
// area of a column (13.2.3), these two less 0.1 % so a section typed at the limit passes.
constexpr double kTaxaMinimaAbsoluta = 0.004;
// 0.14 m less 0.1 % gives 0.14 × 0.999 = 0.13986, so a side typed as exactly 14 cm is accepted.
constexpr double kMenorLadoAceito = 0.13986;   // m, 14 cm
// 0.036 m² less 0.1 % gives 0.036 × 0.999 = 0.035964, so the comparison below is not lost to
// rounding at exactly 360 cm².
constexpr double kMenorAreaAceita = 0.035964;  // m², 360 cm²
// γn applies up to 19 cm and never exceeds 1.35 (13.2.3).
constexpr double kLadoComMajoradorAdicional = 0.19;  // m
constexpr double kMajoradorAdicionalMaximo = 1.35;

// A moment below its minimum takes the minimum with its own sign (zero counts as positive).
double ComSinal(double minimo, double momento) {
  return momento < 0 ? -minimo : minimo;
}
}  // namespace

FalhaDosDados ValidaDadosDoPilar(const DadosDoPilar& d) {
  // fck is in Pa, so the tolerance is scaled by 1e6. This test comes first, so a strength above 50
  // MPa is reported before any other fault in the data.
  if (d.fck > 50e6 + kTol * 1e6) return FalhaDosDados::FckAcimaDe50;
  // Sizes and strengths of zero would only reach a division by zero further on.
  if (!(d.gamaC > 0 && d.gamaS > 0 && d.gamaF > 0)) return FalhaDosDados::Ponderadores;
  if (!(d.fck > 0)) return FalhaDosDados::Fck;
  if (!(d.Hx > 0 && d.Hy > 0)) return FalhaDosDados::Dimensoes;
  if (!(d.L > 0)) return FalhaDosDados::Altura;
  // The clear width between covers, times 0.95, must hold distMin in at least one direction; the
  // data fail only when both directions are short. Example: Hx = 0.20, Cnom = 0.03 gives 0.14 ×
  // 0.95 = 0.133 m.
  if ((d.Hx - 2 * d.Cnom) * 0.95 < d.distMin - kTol &&
      (d.Hy - 2 * d.Cnom) * 0.95 < d.distMin - kTol)
    return FalhaDosDados::DistanciaMinima;
  // A support left at the sentinel has no effective-length factor for CalculaEsbeltez to use.
  if (d.multX == kMultiplicadorNaoDefinido || d.multY == kMultiplicadorNaoDefinido)
    return FalhaDosDados::Vinculacao;
  return FalhaDosDados::Nenhuma;
}

SolicitacoesDoPilar CalculaSolicitacoes(const DadosDoPilar& d) {
  SolicitacoesDoPilar s;
  s.Nk = d.Nk;
  // Self weight is added to Nk before gamaF, so it is factored like the typed load. Example: L =
  // 3, Hx = Hy = 0.2 adds 0.12 m³ times the specific weight.
  if (d.pesoProprio) s.Nk += d.L * d.Hx * d.Hy * kPesoEspecificoDoConcreto;
  s.Nsd = s.Nk * d.gamaF;
  s.MxTd = d.MxTk * d.gamaF;
  s.MyTd = d.MyTk * d.gamaF;
  s.MxBd = d.MxBk * d.gamaF;
  s.MyBd = d.MyBk * d.gamaF;
  return s;
}

ArmaduraMinimaDoPilar CalculaArmaduraMinimaDoPilar(const DadosDoPilar& d, double Nsd) {
  ArmaduraMinimaDoPilar r;
  const double fcd = d.fcd();
  // Ni is the design axial force over Hx·Hy·fcd, a dimensionless ratio.
  r.Ni = Finito(Nsd / (d.Hx * d.Hy * fcd), "Ni");
  // 0.15·Ni·fcd/fyd reduces to 0.15·Nsd/(Ac·fyd).
  r.taxaCalculada = 0.15 * r.Ni * fcd / d.fyd();
  // The typed ratio is in percent. It replaces the calculated one only when larger; either is then
  // raised to the 0.4 % floor. Example: calculated 0.003 and typed 0.4 % gives 0.004 from the
  // typed value, so the floor is not flagged.
  r.adotouDigitada = d.taxaMinimaPercentual / 100 > r.taxaCalculada + kTol;
  r.taxaAntesDoPiso = r.adotouDigitada ? d.taxaMinimaPercentual / 100 : r.taxaCalculada;
  r.adotouPiso = r.taxaAntesDoPiso < kTaxaMinimaAbsoluta - kTol;
  r.taxaMinima = r.adotouPiso ? kTaxaMinimaAbsoluta : r.taxaAntesDoPiso;
  r.acimaDaMaxima = r.taxaMinima > d.taxaMaxima + kTol;
  return r;
}

LimiteDaSecao VerificaLimitesDaSecao(double Hx, double Hy) {
  const double b = std::min(Hx, Hy), h = std::max(Hx, Hy);
  // The checks run in this order and report the first failure. A wall column has its long side
  // beyond 5·b + 1 cm; for b = 0.14 that limit is 0.71 m.
  if (5 * b + 0.01 < h - kTol) return LimiteDaSecao::PilarParede;
  if (b < kMenorLadoAceito - kTol) return LimiteDaSecao::MenorDimensao;
  if (b * h <= kMenorAreaAceita + kTol) return LimiteDaSecao::AreaMinima;
  return LimiteDaSecao::Atende;
}

EsbeltezDoPilar CalculaEsbeltez(const DadosDoPilar& d) {
  EsbeltezDoPilar r;
  // The radius of gyration of a rectangle is h/√12, so λ = √12·Le/h. Example: L = 3, mult = 1, H =
  // 0.2 gives 51.96.
  r.LambdaX = std::sqrt(12.0) * (d.L * d.multX) / d.Hx;
  r.LambdaY = std::sqrt(12.0) * (d.L * d.multY) / d.Hy;
  r.excedeX = r.LambdaX > kEsbeltezMaxima + kTol;
  r.excedeY = r.LambdaY > kEsbeltezMaxima + kTol;
  return r;
}

MajoradorAdicional CalculaMajoradorAdicional(double b) {
  MajoradorAdicional r;
  // In γn = 1.95 − 0.05·b, b is in cm. For b = 0.14 m this gives 1.25, and for 0.19 m it gives
  // 1.00. The 1.35 cap binds below 12 cm.
  if (b <= kLadoComMajoradorAdicional + kTol) {
    r.aplicado = true;
    r.calculado = 1.95 - 0.05 * (b * 100);
    r.gamaN = std::min(r.calculado, kMajoradorAdicionalMaximo);
  }
  return r;
}

SolicitacoesDoPilar AplicaMajoradorAdicional(const SolicitacoesDoPilar& s,
                                             const MajoradorAdicional& g) {
  if (!g.aplicado) return s;
  SolicitacoesDoPilar r = s;
  // Both the axial force and all four end moments are scaled by γn.
  for (double* x : {&r.Nsd, &r.MxTd, &r.MxBd, &r.MyTd, &r.MyBd}) *x *= g.gamaN;
  return r;
}

bool MinimoAcimaDe(double minimo, double momento) {
  return minimo > std::abs(momento) + kTol;
}

MomentosMinimos CalculaMomentosMinimos(const SolicitacoesDoPilar& s, double Hx, double Hy) {
  MomentosMinimos r;
  // Nsd·(0.015 + 0.03·h) with h in m. The X moment uses Hy, since Mx bends the column across Hy.
  // Example: Nsd = 1e6 N, Hy = 0.2 gives 21000 N·m.
  r.M1DMinimoX = std::abs(s.Nsd) * (0.015 + 0.03 * Hy);
  r.M1DMinimoY = std::abs(s.Nsd) * (0.015 + 0.03 * Hx);
  // The minimum governs an axis only when both its end moments fall below it.
  r.governaX = MinimoAcimaDe(r.M1DMinimoX, s.MxTd) && MinimoAcimaDe(r.M1DMinimoX, s.MxBd);
  r.governaY = MinimoAcimaDe(r.M1DMinimoY, s.MyTd) && MinimoAcimaDe(r.M1DMinimoY, s.MyBd);
  return r;
}

Lambda1DoPilar CalculaLambda1(double ei, double h, double alfaB, double lambda) {
  Lambda1DoPilar r;
  // Example: ei = 0, αb = 1 gives 25, which the clamp raises to 35. Second order applies when λ
  // reaches λ1 within the tolerance.
  r.calculado = Finito((25 + 12.5 * ei / h) / alfaB, "Lambda1");
  r.adotado = std::clamp(r.calculado, 35.0, kEsbeltezMaxima);
  r.segundaOrdem = lambda >= r.adotado - kTol;
  return r;
}

DecisaoDeSegundaOrdem DecideSegundaOrdem(const DadosDoPilar& d, bool segundaX, bool segundaY) {
  DecisaoDeSegundaOrdem r{.x = segundaX, .y = segundaY};
  // This is true when the same end has moments about both axes.
  const bool momentosNasDuas = (d.MxBk != 0 && d.MyBk != 0) || (d.MxTk != 0 && d.MyTk != 0);
  // When one direction needs second order and the other doesn't, both are set whenever it is
  // forced or both axes carry moments.
  if ((d.sempreSegundaOrdem || momentosNasDuas) && segundaX != segundaY) {
    r.x = r.y = r.nasDuas = true;
  } else if (d.sempreSegundaOrdem && !segundaX && !segundaY) {
    // This marks second order taken only by the user's switch, with neither axis needing it.
    r.porCriterio = true;
  }
  return r;
}

PilarPadraoAproximado CalculaPilarPadraoAproximado(double h, double Le, double alfaB, double M1dA,
                                                   double Nsd) {
  PilarPadraoAproximado r;
  const double M = std::abs(M1dA);
  r.a = 5 * h;
  r.b = h * h * Nsd - Nsd * Le * Le / 320 - 5 * h * alfaB * M;
  r.c = -Nsd * h * h * alfaB * M;
  // This solves 5h·M² + b·M + c = 0 and takes the larger root. A negative discriminant yields NaN,
  // which flows into total.
  r.delta = r.b * r.b - 4 * r.a * r.c;
  r.total = r.delta < 0 ? std::numeric_limits<double>::quiet_NaN()
                        : (-r.b + std::sqrt(r.delta)) / (2 * r.a);
  return r;
}

double MomentoIntermediarioDePrimeiraOrdem(double M1dA, double M1dB) {
  const double m = 0.6 * std::abs(M1dA) + 0.4 * M1dB;
  // The moment is 0.6·|MA| + 0.4·MB, but not below 0.4·MA. Example: MA = 100, MB = −80 gives 28,
  // so 40 is returned.
  if (std::abs(0.4 * M1dA) > std::abs(m) + kTol) return 0.4 * M1dA;
  return m;
}

SecaoIntermediaria CalculaSecaoIntermediaria(const SegundaOrdem& s, double Nsd, bool padrao) {
  SecaoIntermediaria r;
  r.padrao = padrao;
  if (padrao) {
    r.pp = CalculaPilarPadraoAproximado(s.h, s.Le, s.alfaB, s.M1dA, Nsd);
    r.total = r.pp.total;
  } else {
    // The value before the 0.4·MA floor is kept beside the adopted one.
    r.m1dCalculado = 0.6 * std::abs(s.M1dA) + 0.4 * s.M1dB;
    r.total = MomentoIntermediarioDePrimeiraOrdem(s.M1dA, s.M1dB);
  }
  return r;
}

AlfaB CalculaAlfaB(double Mtopo, double Mbase, bool balanco, bool minimo, double fator) {
  AlfaB r;
  // A zero at either end counts as the same sign.
  const bool opostos = Mtopo * Mbase < 0;
  if (balanco || minimo) {
    r.forma = balanco ? (minimo ? AlfaB::Forma::BalancoMinimo : AlfaB::Forma::Balanco)
                      : AlfaB::Forma::BiapoiadoMinimo;
    // For a cantilever or a minimum-moment case, A is the base. B is the top, made negative when
    // the ends differ in sign.
    r.Ma = std::abs(Mbase);
    r.M1dA = fator * r.Ma;
    r.M1dB = fator * std::abs(Mtopo) * (opostos ? -1 : 1);
    if (r.forma == AlfaB::Forma::Balanco) {
      // Mc is the mid-height moment, the average of the two ends.
      r.Mc = Mbase + (Mtopo - Mbase) * 0.5;
      r.calculado = Finito(0.8 + 0.2 * r.Mc / r.Ma, "AlfaB");
      r.alfa = std::clamp(r.calculado, 0.85, 1.0);
    }
  } else {
    r.forma = AlfaB::Forma::Biapoiado;
    // For a pinned column, A is the larger end. Example: top 30, base −50 gives Ma = 50, Mb = −30,
    // and 0.6 − 0.24 = 0.36, clamped to 0.4.
    r.Ma = std::max(std::abs(Mtopo), std::abs(Mbase));
    r.Mb = std::min(std::abs(Mtopo), std::abs(Mbase)) * (opostos ? -1 : 1);
    r.M1dA = fator * r.Ma;
    r.M1dB = fator * r.Mb;
    r.calculado = Finito(0.6 + 0.4 * r.Mb / r.Ma, "AlfaB");
    r.alfa = std::clamp(r.calculado, 0.4, 1.0);
  }
  // The sign comes from the mid-height average, with zero counting as positive.
  r.sinal = Mbase + (Mtopo - Mbase) * 0.5 < 0 ? -1 : 1;
  return r;
}

MomentosDasSecoes CalculaMomentosDasSecoes(const SolicitacoesDoPilar& s, const MomentosMinimos& m,
                                           double MdTotX, int sinalX, double MdTotY, int sinalY,
                                           bool concomitante) {
  // The three entries are top, intermediate and base. Only the intermediate value takes the given
  // sign.
  MomentosDasSecoes r{.MdX = {s.MxTd, sinalX * MdTotX, s.MxBd},
                      .MdY = {s.MyTd, sinalY * MdTotY, s.MyBd}};
  auto& MdX = r.MdX;
  auto& MdY = r.MdY;
  for (int i = 0; i < 3; ++i) {
    const bool abaixoX = MinimoAcimaDe(m.M1DMinimoX, MdX[i]);
    const bool abaixoY = MinimoAcimaDe(m.M1DMinimoY, MdY[i]);
    // When concomitant, each axis is raised to its own minimum. Otherwise only the larger of the
    // two is raised, with ties going to X. Example: MdX = 5, MdY = 3, both below minimum, raises
    // X.
    if (concomitante) {
      if (abaixoX) MdX[i] = ComSinal(m.M1DMinimoX, MdX[i]);
      if (abaixoY) MdY[i] = ComSinal(m.M1DMinimoY, MdY[i]);
    } else if (abaixoX && abaixoY) {
      if (std::abs(MdX[i]) >= std::abs(MdY[i]) - kTol)
        MdX[i] = ComSinal(m.M1DMinimoX, MdX[i]);
      else
        MdY[i] = ComSinal(m.M1DMinimoY, MdY[i]);
    }
  }
  // A column governed by its minimum moments is checked with opposite signs at its two ends.
  auto governadoPeloMinimo = [](const std::array<double, 3>& Md, double minimo) {
    // Both ends are equal within 0.01 and sit at the minimum or at zero.
    return std::abs(Md[0] - Md[2]) < 0.01 &&
           (std::abs(Md[0] - minimo) < 0.01 || std::abs(Md[0]) < 0.01);
  };
  if (governadoPeloMinimo(MdX, m.M1DMinimoX) && governadoPeloMinimo(MdY, m.M1DMinimoY)) {
    for (auto [Md, minimo] : {std::pair{&MdX, m.M1DMinimoX}, std::pair{&MdY, m.M1DMinimoY}}) {
      if (std::abs((*Md)[0] - minimo) < 0.01) (*Md)[0] = minimo;
      // The base takes the negative minimum, giving double curvature.
      if (std::abs((*Md)[2] - minimo) < 0.01) (*Md)[2] = -minimo;
    }
  }
  return r;
}

CriteriosDeArranjo CriteriosDoPilar(const DadosDoPilar& d, double taxaMinima) {
  return {d, taxaMinima};
}

}  // namespace trelix::pilares
