// Shared by the footing's run and its suggestion: the decimal comparisons their checks make (the
// number pictures are core's).
#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "core/execucao.h"
#include "core/formato.h"

namespace trelix::fundacoes {

// Comparisons of decimal quantities within kToleranciaDecimal.
inline bool Menor(double a, double b) {
  return a < b - kToleranciaDecimal;
}
inline bool Maior(double a, double b) {
  return a > b + kToleranciaDecimal;
}
inline bool Igual(double a, double b) {
  return std::fabs(a - b) <= kToleranciaDecimal;
}

// Steepest concrete slope of a footing's top faces: 30°.
inline const double kTan30 = std::tan(std::numbers::pi / 6);

}  // namespace trelix::fundacoes
