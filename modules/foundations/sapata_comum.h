// Shared by the footing's run and its suggestion: the number pictures of their memory lines and
// the decimal comparisons their checks make.
#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "core/execucao.h"
#include "core/formato.h"

namespace trelix::fundacoes {

// Number pictures of the footing memory, named by what they print.
inline std::string Ate4Casas(double v) {
  return FormatFloat("#####0.####", v);
}
inline std::string Ate3Casas(double v) {
  return FormatFloat("#####0.###", v);
}
inline std::string Ate2Casas(double v) {
  return FormatFloat("#####0.##", v);
}
inline std::string Ate1Casa(double v) {
  return FormatFloat("#####0.#", v);
}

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
