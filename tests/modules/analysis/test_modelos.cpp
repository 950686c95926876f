// The static models against beam theory: the moment along the span integrated twice (curvature
// M/EI with the supports' conditions) gives the deflections that Alfa·Ma·L²/(E·I) must match, and
// the moments the module reports must be the extremes of that same diagram.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modules/analysis/modelos_estaticos.h"

namespace {

using namespace trelix::analise;
using M = ModeloEstatico;

struct Linha {
  std::vector<double> x, y, inclinacao;  // deflection and slope, EI = 1, sagging → positive y down
};

// y'' = M(x) integrated from the left end; the free constants follow the supports: both ends
// pinned (A, D, C, F pinned at x = 0 and at x = L) or the left end fixed (B, E, G, H).
Linha Elastica(M m, double p, double l, double a, double b) {
  constexpr int n = 40000;
  const double h = l / n;
  std::vector<double> xs(n + 1), Y(n + 1, 0.0), S(n + 1, 0.0);
  double s = 0, y = 0;
  for (int i = 0; i <= n; ++i) xs[i] = l * i / n;
  for (int i = 0; i < n; ++i) {
    const double m0 = MomentoNaSecao(m, p, l, a, b, xs[i]);
    const double m1 = MomentoNaSecao(m, p, l, a, b, xs[i + 1]);
    y += s * h + h * h * (2 * m0 + m1) / 6;
    s += h * (m0 + m1) / 2;
    Y[i + 1] = y;
    S[i + 1] = s;
  }
  const bool esquerdaEngastada = m == M::B || m == M::E || m == M::G || m == M::H;
  const double c = esquerdaEngastada ? 0 : -Y[n] / l;  // y(L) = 0 for a pinned left end
  Linha r;
  r.x = xs;
  for (int i = 0; i <= n; ++i) {
    r.y.push_back(Y[i] + c * xs[i]);
    r.inclinacao.push_back(S[i] + c);
  }
  return r;
}

double MaiorFlecha(const Linha& e) {
  double maior = 0;
  for (double v : e.y) maior = std::max(maior, std::fabs(v));
  return maior;
}

struct Caso {
  M modelo;
  double a, b;  // for the uniformly loaded models, L = a + b
};

const Caso kCasos[] = {
    {M::A, 3, 2},     {M::B, 2.5, 2.5}, {M::C, 4, 2}, {M::G, 1, 1.5},     {M::D, 1, 4},
    {M::D, 2.5, 2.5}, {M::E, 1, 4},     {M::E, 2, 3}, {M::E, 1.25, 3.75}, {M::E, 2.5, 2.5},
    {M::F, 1, 4},     {M::F, 2, 3},     {M::F, 3, 2}, {M::F, 4, 1},       {M::F, 0.5, 4.5},
    {M::H, 1, 2},     {M::H, 3, 0},
};

TEST(ModelosEstaticos, ApoiosSatisfeitosPeloDiagrama) {
  // Redundant supports check the moment diagram itself: a fixed right end has no slope, and a
  // fixed-fixed beam comes back to zero deflection.
  for (const Caso& c : kCasos) {
    const double l = c.a + c.b;
    const Linha e = Elastica(c.modelo, 1000, l, c.a, c.b);
    const double escala = MaiorFlecha(e) / l;
    if (c.modelo == M::B || c.modelo == M::E) {
      EXPECT_NEAR(e.y.back() / l, 0, 1e-6 * escala) << LetraDoModelo(c.modelo);
      EXPECT_NEAR(e.inclinacao.back(), 0, 1e-6 * escala) << LetraDoModelo(c.modelo);
    }
    if (c.modelo == M::C || c.modelo == M::F) {
      EXPECT_NEAR(e.inclinacao.back(), 0, 1e-6 * escala) << LetraDoModelo(c.modelo);
    }
  }
}

TEST(ModelosEstaticos, AlfaDaFlechaMaxima) {
  for (const Caso& c : kCasos) {
    const double l = c.a + c.b, p = 1000;
    const MomentosDoModelo r = CalculaMomentos(c.modelo, p, l, c.a, c.b);
    const Linha e = Elastica(c.modelo, p, l, c.a, c.b);
    const double alfaDelta = r.Alfa * r.Ma * l * l;
    const double maxima = MaiorFlecha(e);
    if (c.modelo == M::D) {
      // D takes the deflection at midspan, within 2.5 % of the largest for a <= b.
      const double meio = std::fabs(e.y[e.y.size() / 2]);
      EXPECT_NEAR(alfaDelta / meio, 1, 1e-6) << c.a << " " << c.b;
      EXPECT_LE(alfaDelta, maxima * (1 + 1e-9));
      EXPECT_GT(alfaDelta, 0.974 * maxima);
    } else if (c.modelo == M::C) {
      EXPECT_NEAR(alfaDelta / maxima, 1, 3e-3);  // 1/(13·14.2) for 1/185
    } else {
      EXPECT_NEAR(alfaDelta / maxima, 1, 1e-6)
          << LetraDoModelo(c.modelo) << " " << c.a << " " << c.b;
    }
  }
}

TEST(ModelosEstaticos, MomentosSaoOsExtremosDoDiagrama) {
  for (const Caso& c : kCasos) {
    const double l = c.a + c.b, p = 1000;
    const MomentosDoModelo r = CalculaMomentos(c.modelo, p, l, c.a, c.b);
    double maiorPositivo = 0;
    for (int i = 0; i <= 2000; ++i)
      maiorPositivo =
          std::max(maiorPositivo, MomentoNaSecao(c.modelo, p, l, c.a, c.b, l * i / 2000));
    maiorPositivo = std::max(maiorPositivo, MomentoNaSecao(c.modelo, p, l, c.a, c.b, c.a));
    const char letra = LetraDoModelo(c.modelo);
    if (c.modelo == M::C)
      EXPECT_NEAR(r.Positivo, p * l * l / 14.2, 1e-9);  // the usual rounding of 128/9
    else
      EXPECT_NEAR(r.Positivo, maiorPositivo, 1e-6 * p * l * l) << letra;
    switch (c.modelo) {
      case M::B:
      case M::C:
      case M::F:
        EXPECT_NEAR(-r.Negativo, MomentoNaSecao(c.modelo, p, l, c.a, c.b, l), 1e-6 * p * l * l);
        break;
      case M::E:
        EXPECT_NEAR(-r.NegativoA, MomentoNaSecao(c.modelo, p, l, c.a, c.b, 0), 1e-9 * p * l);
        EXPECT_NEAR(-r.NegativoB, MomentoNaSecao(c.modelo, p, l, c.a, c.b, l), 1e-9 * p * l);
        break;
      case M::G:
      case M::H:
        EXPECT_NEAR(-r.Negativo, MomentoNaSecao(c.modelo, p, l, c.a, c.b, 0), 1e-9 * p * l * l);
        break;
      default:
        break;
    }
  }
}

TEST(ModelosEstaticos, ValoresCalculadosAMao) {
  // E at 5 m with a = 2, b = 3, P = 10 kN: 2·P·a²·b²/L³ = 5760 N·m (divided by L alone it would
  // be 25 times larger).
  const MomentosDoModelo e = CalculaMomentos(M::E, 10000, 5, 2, 3);
  EXPECT_NEAR(e.Positivo, 5760, 1e-9);
  EXPECT_NEAR(e.NegativoA, 10000 * 2 * 9 / 25.0, 1e-9);
  EXPECT_NEAR(e.NegativoB, 10000 * 4 * 3 / 25.0, 1e-9);
  EXPECT_NEAR(e.Alfa, 3.0 * 5 / (3 * 121), 1e-15);
  // F with a = 3 (from the hinge), b = 2: R = P·b²·(a + 2L)/(2L³) = 10 000·4·13/250.
  const MomentosDoModelo f = CalculaMomentos(M::F, 10000, 5, 3, 2);
  EXPECT_NEAR(f.Positivo, 10000 * 4 * 13 / 250.0 * 3, 1e-9);
  EXPECT_NEAR(f.Negativo, 10000 * 6 * 8 / 50.0, 1e-9);
  const MomentosDoModelo h = CalculaMomentos(M::H, 10000, 3, 1, 2);
  EXPECT_NEAR(h.Negativo, 10000, 1e-9);
  EXPECT_NEAR(h.Alfa, (3 - 1.0 / 3) / 18, 1e-15);
}

}  // namespace
