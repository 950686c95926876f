// Moments and deflection coefficients of the eight static models.
#include "modules/analysis/modelos_estaticos.h"

#include <cmath>

#include "core/formato.h"

namespace trelix::analise {

// The index is validated before the cast, so this function never produces an enum value outside
// A…H.
ModeloEstatico ModeloDoIndice(int i) {
  if (i < 0 || i >= kNumeroDeModelos) throw ErroDeCalculo("modelo estático inexistente");
  return static_cast<ModeloEstatico>(i);
}

char LetraDoModelo(ModeloEstatico m) {
  // Relies on the enumerators being declared A to H with values 0 to 7, so H is 'A' + 7.
  return static_cast<char>('A' + static_cast<int>(m));
}

bool CargaDistribuida(ModeloEstatico m) {
  return m == ModeloEstatico::A || m == ModeloEstatico::B || m == ModeloEstatico::C ||
         m == ModeloEstatico::G;
}

bool EmBalanco(ModeloEstatico m) {
  return m == ModeloEstatico::G || m == ModeloEstatico::H;
}

// Example a = 2, b = 3: l = 5, so 3·5/(3·11²) = 15/363 ≈ 0.0413.
double AlfaModeloE(double a, double b) {
  const double l = a + b;
  return b * l / (3 * (a + 3 * b) * (a + 3 * b));
}

double AlfaModeloF(double a, double b) {
  const double l = a + b;
  // The largest deflection lies between the hinge and the load when the load is far enough from
  // the hinge, and beyond the load otherwise.
  if (a > (std::sqrt(2.0) - 1) * l) return l * std::sqrt(a / (2 * l + a)) / (3 * (a + 2 * l));
  const double l2 = l * l, a2 = a * a;
  return 2 * l * std::pow(l2 - a2, 3) / (3 * std::pow(3 * l2 - a2, 2) * b * b * (a + 2 * l));
}

namespace {

// A span between two supports under a uniform load p: M+ = p·L²/divisorPositivo, at a fixed end
// M− = p·L²/divisorNegativo (0: no fixed end); the sagging moment governs the deflection.
struct VaoComCargaUniforme {
  double divisorPositivo, divisorNegativo, alfa;
};

// A zero divisorNegativo leaves Negativo at 0, as in model A.
MomentosDoModelo MomentosDoVao(const VaoComCargaUniforme& v, double p, double l) {
  MomentosDoModelo r;
  r.Positivo = p * l * l / v.divisorPositivo;
  if (v.divisorNegativo != 0) r.Negativo = p * l * l / v.divisorNegativo;
  r.Ma = r.Positivo;
  r.Alfa = v.alfa;
  return r;
}

}  // namespace

MomentosDoModelo CalculaMomentos(ModeloEstatico m, double p, double l, double a, double b) {
  MomentosDoModelo r;
  switch (m) {
    case ModeloEstatico::A:
      return MomentosDoVao({.divisorPositivo = 8, .divisorNegativo = 0, .alfa = 5.0 / 48}, p, l);
    case ModeloEstatico::B:
      return MomentosDoVao({.divisorPositivo = 24, .divisorNegativo = 12, .alfa = 1.0 / 16}, p, l);
    case ModeloEstatico::C:
      return MomentosDoVao({.divisorPositivo = 14.2, .divisorNegativo = 8, .alfa = 1.0 / 13}, p, l);
    case ModeloEstatico::D:
      r.Positivo = p * a * b / l;
      r.Ma = r.Positivo;
      // With Ma = P·a·b/L this gives P·a·(3L² − 4a²)/48 over E·I, the midspan deflection for a ≤
      // b.
      r.Alfa = (3 - 4 * (a / l) * (a / l)) / (48 * b / l);
      break;
    case ModeloEstatico::E:
      r.Positivo = 2 * p * a * a * b * b / (l * l * l);
      r.NegativoA = p * a * b * b / (l * l);
      r.NegativoB = p * a * a * b / (l * l);
      r.Ma = r.Positivo;
      r.Alfa = AlfaModeloE(a, b);
      break;
    case ModeloEstatico::F:
      r.Positivo = p * a * b * b * (a + 2 * l) / (2 * l * l * l);
      r.Negativo = p * a * b * (l + a) / (2 * l * l);
      r.Ma = r.Positivo;
      r.Alfa = AlfaModeloF(a, b);
      break;
    case ModeloEstatico::G:
      // Ma here is the hogging moment. Alfa = 1/4 gives Alfa·(p·L²/2)·L² = p·L⁴/8, the tip
      // deflection over E·I.
      r.Negativo = p * l * l / 2;
      r.Ma = r.Negativo;
      r.Alfa = 1.0 / 4;
      break;
    case ModeloEstatico::H:
      r.Negativo = p * a;
      r.Ma = r.Negativo;
      // With Ma = P·a this yields P·a²·(3L − a)/6 over E·I, the deflection at the free end.
      r.Alfa = (3 - a / l) / (6 * l / a);
      break;
  }
  return r;
}

double MomentoNaSecao(ModeloEstatico m, double p, double l, double a, double b, double x) {
  // Once the section is past the load at x = a, the concentrated load's moment is subtracted.
  const double alemDaCarga = x > a ? p * (x - a) : 0;  // concentrated load passed
  switch (m) {
    case ModeloEstatico::A:
      return p * x * (l - x) / 2;
    case ModeloEstatico::B:
      // Simply supported moment minus the end moments p·L²/12. At x = L/2 this is p·L²/8 − p·L²/12
      // = p·L²/24.
      return p * x * (l - x) / 2 - p * l * l / 12;
    case ModeloEstatico::C:
      // 3·p·L/8 is the reaction at the hinge, with the fixed end on the right.
      return 3 * p * l * x / 8 - p * x * x / 2;
    case ModeloEstatico::D:
      return p * b / l * x - alemDaCarga;
    case ModeloEstatico::E: {
      const double ma = p * a * b * b / (l * l);
      const double ra = p * b * b * (3 * a + b) / (l * l * l);
      return -ma + ra * x - alemDaCarga;
    }
    case ModeloEstatico::F:
      return p * b * b * (a + 2 * l) / (2 * l * l * l) * x - alemDaCarga;
    case ModeloEstatico::G:
      return -p * (l - x) * (l - x) / 2;
    case ModeloEstatico::H:
      return x < a ? -p * (a - x) : 0;
  }
  // Reached only if m holds a value outside the eight enumerators.
  return 0;
}

}  // namespace trelix::analise
