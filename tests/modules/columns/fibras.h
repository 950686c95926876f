// Independent reference for the section integrals: a fibre sum over a fine subdivision of the
// polygon, with its own copy of the design laws.
#pragma once

#include <cmath>

#include "modules/columns/secao.h"

namespace trelix::pilares::teste {

// Parabola-rectangle law written again here, so a slip in the library's law shows up.
inline double lei_concreto(double e) {
  if (e <= 0) return 0;
  if (e >= 2) return 1;
  return e - e * e / 4;
}

inline double lei_aco(double e, double eyd) { return std::fmax(-1.0, std::fmin(1.0, e / eyd)); }

// Fan triangles (vertex 0, i, i+1) with signed areas cover any simple polygon, whatever its
// orientation. Each is cut into m² congruent sub-triangles evaluated at their centroids: the
// centroid rule is exact for linear integrands and its error shrinks like 1/m² elsewhere.
inline TEsforcos fibras(const secao& s, const TConcreto& c, const TAco& a,
                        const TPlanoDeformacao& p, int m) {
  double N = 0, Mx = 0, My = 0;
  double area_total = 0;
  for (int i = 0; i < s.n; ++i) area_total += s.x[i] * s.y[i + 1] - s.x[i + 1] * s.y[i];
  const double sentido = area_total > 0 ? 1.0 : -1.0;  // physical integral for either orientation
  auto soma = [&](double x, double y, double area) {
    const double sig = sentido * c.SigmaCd * lei_concreto(p.e0 + p.ky * x - p.kx * y) * area;
    N += sig;
    Mx -= sig * y;
    My += sig * x;
  };
  const double x0 = s.x[0], y0 = s.y[0];
  for (int i = 1; i + 1 < s.n; ++i) {
    const double ux = s.x[i] - x0, uy = s.y[i] - y0;
    const double vx = s.x[i + 1] - x0, vy = s.y[i + 1] - y0;
    const double area = 0.5 * (ux * vy - uy * vx) / (double(m) * m);
    for (int k = 0; k < m; ++k)
      for (int l = 0; k + l < m; ++l) {
        const double pu = (k + 1.0 / 3) / m, pv = (l + 1.0 / 3) / m;
        soma(x0 + pu * ux + pv * vx, y0 + pu * uy + pv * vy, area);
        if (k + l + 1 < m) {
          const double qu = (k + 2.0 / 3) / m, qv = (l + 2.0 / 3) / m;
          soma(x0 + qu * ux + qv * vx, y0 + qu * uy + qv * vy, area);
        }
      }
  }
  for (int j = 0; j < s.ns; ++j) {
    const double f = a.Fyd * s.a[j] * lei_aco(p.e0 + p.ky * s.xs[j] - p.kx * s.ys[j], a.EpsYd);
    N += f;
    Mx -= f * s.ys[j];
    My += f * s.xs[j];
  }
  return {N, Mx, My};
}

}  // namespace trelix::pilares::teste
