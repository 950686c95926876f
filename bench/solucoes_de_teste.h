// Twenty column arrangements for the benchmarks of the results shown after a run.
#pragma once

#include <numbers>
#include <vector>

#include "modules/columns/arranjos.h"

namespace trelix::pilares::bench {

// 20 arrangements of a 40 × 60 cm column: 3 to 7 bars per face of 12.5 to 25 mm.
inline std::vector<TSolucaoFOC> Solucoes() {
  std::vector<TSolucaoFOC> r;
  const double Hx = 0.4, Hy = 0.6, cnom = 0.03;
  for (double phi : {12.5, 16.0, 20.0, 25.0})
    for (int nFace = 3; nFace <= 7; ++nFace) {
      TSolucaoFOC s;
      s.nXX = nFace;
      s.nYY = nFace;
      s.n = 4 * nFace - 4;
      s.Bitola = phi;
      const double c = cnom + 0.005 + phi / 2000;
      for (double x : {c, Hx - c})
        for (int k = 0; k < nFace; ++k) {
          s.xBarrasFOC.push_back(x);
          s.yBarrasFOC.push_back(c + k * (Hy - 2 * c) / (nFace - 1));
        }
      for (double y : {c, Hy - c})
        for (int k = 1; k + 1 < nFace; ++k) {
          s.xBarrasFOC.push_back(c + k * (Hx - 2 * c) / (nFace - 1));
          s.yBarrasFOC.push_back(y);
        }
      s.Taxa = s.n * std::numbers::pi * phi * phi / 4e6 / (Hx * Hy);
      s.ASnec = 0.8 * s.Taxa * Hx * Hy;
      r.push_back(std::move(s));
    }
  return r;
}

}  // namespace trelix::pilares::bench
