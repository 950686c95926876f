// Estimated long-term deflection of a slab strip by Branson's method.
#include "modules/slabs/flecha_estimada.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/execucao.h"
#include "core/materiais.h"

namespace trelix::lajes {

namespace {

// A division whose divisor is zero, or any step giving a non-finite value, is an arithmetic
// failure: the estimate is abandoned rather than carried on with inf or nan.
struct FalhaAritmetica {};

double Div(double a, double b) {
  if (b == 0) throw FalhaAritmetica{};
  return a / b;
}

double Ok(double v) {
  if (!std::isfinite(v)) throw FalhaAritmetica{};
  return v;
}

double BetaDoCaso(int caso) {
  switch (caso) {
    case 1:
      return 5.0 / 48;
    case 2:
    case 3:
      return 1.0 / 13;
    case 4:
    case 5:
    case 6:
      return 1.0 / 16;
    default:
      throw FalhaAritmetica{};
  }
}

FlechaDaLaje Estima(double FckEmPa, double Bw, double H, double AlturaUtil, double TaxaDeAcoNaSecao,
                    double G, double Q, double l, double MomentoPositivo, int CasoDeCarregamento,
                    std::optional<double> momentoDeFissuracao) {
  constexpr double kEs = Es, kReducaoDoModulo = 0.9, kPsi2 = 0.3, kFluencia = 2.46;
  FlechaDaLaje f;
  try {
    const double fck = Ok(FckEmPa / 1e6);
    if (fck < 0) throw FalhaAritmetica{};  // a root of a negative strength
    f.alfaI = std::min(1.0, 0.8 + 0.2 * fck / 80);
    if (FckEmPa > 50e6)
      f.ecs = f.alfaI * 21.5e3 * std::cbrt(fck / 10 + 1.25) * 1e6;
    else
      f.ecs = f.alfaI * 5600 * std::sqrt(fck) * 1e6;
    f.e = Ok(kReducaoDoModulo * f.ecs);
    f.nAs = Ok(Div(kEs, f.e) * (TaxaDeAcoNaSecao / 100) * Bw * H);
    f.xII = Ok(Div(f.nAs, Bw) * (std::sqrt(std::fabs(1 + Div(2 * Bw * AlturaUtil, f.nAs))) - 1));
    f.iII = Ok(f.nAs * (AlturaUtil - f.xII / 3) * (AlturaUtil - f.xII));
    f.ic = Ok(Bw * H * H * H / 12);
    f.mr = momentoDeFissuracao ? Ok(*momentoDeFissuracao)
                               : Ok(0.075 * std::pow(fck, 2.0 / 3.0) * Bw * H * H * 1e6);
    const double razao = Div(f.mr, MomentoPositivo);
    f.r = Ok(razao * razao * razao);
    // Below the cracking moment the strip keeps Ic. Branson's formula extrapolated there falls
    // under Ic, even below zero, whenever III exceeds Ic (heavy steel).
    f.naoFissurada = f.mr >= MomentoPositivo * (1 - kToleranciaDecimal);
    if (f.naoFissurada) {
      f.ieq = f.ic;
    } else {
      f.ieq = Ok(f.r * f.ic + (1 - f.r) * f.iII);
      if (f.ieq > f.ic) f.ieq = f.ic;
    }
    f.beta = BetaDoCaso(CasoDeCarregamento);
    f.flecha = Ok(Div(kPsi2 * Q + G, G + Q) * Div(MomentoPositivo * l * l, f.e * f.ieq) *
                  kFluencia * f.beta);
    f.calculada = true;
  } catch (const FalhaAritmetica&) {
    f.calculada = false;
    f.flecha = 0;
  }
  return f;
}

}  // namespace

FlechaDaLaje FlechaEstimada(double FckEmPa, double Bw, double H, double AlturaUtil,
                            double TaxaDeAcoNaSecao, double G, double Q, double l,
                            double MomentoPositivo, int CasoDeCarregamento) {
  return Estima(FckEmPa, Bw, H, AlturaUtil, TaxaDeAcoNaSecao, G, Q, l, MomentoPositivo,
                CasoDeCarregamento, std::nullopt);
}

FlechaDaLaje FlechaEstimada(double FckEmPa, double Bw, double H, double AlturaUtil,
                            double TaxaDeAcoNaSecao, double G, double Q, double l,
                            double MomentoPositivo, int CasoDeCarregamento,
                            double MomentoDeFissuracao) {
  return Estima(FckEmPa, Bw, H, AlturaUtil, TaxaDeAcoNaSecao, G, Q, l, MomentoPositivo,
                CasoDeCarregamento, MomentoDeFissuracao);
}

}  // namespace trelix::lajes
