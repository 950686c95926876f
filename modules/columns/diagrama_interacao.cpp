// Interaction diagram: for each direction a regula falsi on the position along the failure
// domains finds the ultimate plane whose axial force equals the design force.
#include "modules/columns/diagrama_interacao.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace trelix::pilares {

namespace {
constexpr double kDeltaPivo = kEpsCu + kEpsSu;  // 13.5‰ between crushing and steel elongation
}

TPlanoDeformacao plano_de_ruptura(const secao& s, double t, double theta) {
  // The ends of the range are uniform planes: pure tension at t ≤ tolerance, uniform compression
  // at t ≥ 1.
  if (t <= kTolResiduo) return {-kEpsSu, 0, 0};
  if (t >= 1) return {kEpsC2, 0, 0};

  const double sn = std::sin(theta), cs = std::cos(theta);
  // Projections on (−sin θ, cos θ); the largest marks the most compressed fibre, and h is the
  // section's depth along it.
  double pmax = -sn * s.x[0] + cs * s.y[0];
  double pmin = pmax;
  for (int i = 1; i < s.n; ++i) {
    const double p = -sn * s.x[i] + cs * s.y[i];
    pmax = std::max(pmax, p);
    pmin = std::min(pmin, p);
  }
  double h = pmax - pmin;
  // A depth of zero would make the curvature infinite, so a tiny depth is used.
  if (h == 0) h = kTolResiduo;
  double delta = 1;
  if (s.ns > 0) {
    double psmin = -sn * s.xs[0] + cs * s.ys[0];
    for (int j = 1; j < s.ns; ++j) psmin = std::min(psmin, -sn * s.xs[j] + cs * s.ys[j]);
    // delta is the depth to the lowest point of the xs/ys set as a fraction of h; with no such
    // points it stays 1.
    delta = (pmax - psmin) / h;
  }

  double D, etopo;
  // First third: top strain rises from −εsu to εcu at t = 1/3. Second: top held at εcu while the
  // strain difference shrinks. Third: the difference goes to zero as the top falls to εc2.
  if (t <= 1.0 / 3) {
    D = 3 * t * kDeltaPivo / delta;
    etopo = 3 * t * kDeltaPivo - kEpsSu;
  } else if (t <= 2.0 / 3) {
    D = (t - 1.0 / 3) * 3 * (kEpsCu - kDeltaPivo / delta) + kDeltaPivo / delta;
    etopo = kEpsCu;
  } else {
    const double sd = 3 * (t - 2.0 / 3);
    D = kEpsCu - kEpsCu * sd;
    etopo = kEpsCu - (kEpsCu - kEpsC2) * sd;
  }
  const double k = D / h;
  // k is the curvature; the plane gives the strain at the origin, with pmax strained etopo, and
  // its two gradients.
  return {etopo - k * pmax, -cs * k, -sn * k};
}

ResultadoDiagrama diagrama_interacao(const secao& s, const TConcreto& c, const TAco& a,
                                     const PedidoDiagrama& q) {
  if (q.nPontos < 1 || !std::isfinite(q.N) || !std::isfinite(q.anguloInicial) ||
      !std::isfinite(q.anguloMaximo) || !std::isfinite(q.passo))
    throw std::invalid_argument("pedido de diagrama invalido");

  ResultadoDiagrama r;
  r.md.Mx.assign(static_cast<std::size_t>(q.nPontos), 0.0);
  r.md.My.assign(static_cast<std::size_t>(q.nPontos), 0.0);
  r.Nmin = esforcos_resistentes(s, c, a, {-kEpsSu, 0, 0}).N;
  r.Nmax = esforcos_resistentes(s, c, a, {kEpsC2, 0, 0}).N;
  // Outside [Nmin, Nmax] no plane reaches N, so the moments stay zero.
  if (q.N < r.Nmin || q.N > r.Nmax) return r;
  r.dentroDoIntervalo = true;

  for (int j = 0; j < q.nPontos; ++j) {
    const double angulo = std::min(q.anguloInicial + j * q.passo, q.anguloMaximo);
    const double theta = std::numbers::pi * angulo / 180;
    // The bracket starts at the two uniform planes, whose forces are already known.
    double lo = 0, hi = 1, Nlo = r.Nmin, Nhi = r.Nmax;
    TEsforcos Rt;
    int cont = 0;
    for (;;) {
      double t;
      // When the bracket's forces are too close to interpolate, it bisects.
      if (std::abs(Nhi - Nlo) > kTolResiduo)
        t = lo + (q.N - Nlo) * (hi - lo) / (Nhi - Nlo);
      else
        t = 0.5 * (lo + hi);
      Rt = esforcos_resistentes(s, c, a, plano_de_ruptura(s, t, theta));
      // The end whose force lies on N's side opposite Rt.N is replaced, keeping N bracketed.
      if ((Rt.N - q.N) * (Nlo - q.N) < 0) {
        hi = t;
        Nhi = Rt.N;
      } else {
        lo = t;
        Nlo = Rt.N;
      }
      ++cont;
      if (std::abs(Rt.N - q.N) < kTolResiduo || cont >= kMaxIteracoesDiagrama) break;
    }
    // A search that does not converge stops the whole sweep, leaving later angles at zero.
    if (cont >= kMaxIteracoesDiagrama) {
      r.falha = j;
      break;
    }
    r.md.Mx[j] = Rt.Mx;
    r.md.My[j] = Rt.My;
  }
  return r;
}

}  // namespace trelix::pilares
