// Interaction diagram: ultimate planes, range of the axial force, symmetry, signs, and that each
// point of the curve is indeed at failure.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "modules/columns/diagrama_interacao.h"

namespace trelix::pilares {
namespace {

class Diagrama : public ::testing::Test {
 protected:
  void SetUp() override {
    // 20 × 40 cm, 8 bars of 16 mm: corners and mid-sides, 4 cm from the faces.
    const std::vector<double> xs = {0.04, 0.10, 0.16, 0.16, 0.16, 0.10, 0.04, 0.04};
    const std::vector<double> ys = {0.04, 0.04, 0.04, 0.20, 0.36, 0.36, 0.36, 0.20};
    l = leitura_coordenadas(0.2, 0.4, 25e6, 500e6, 1.4, 1.15, 8, xs, ys);
    ASSERT_TRUE(l.ok);
    for (auto& a : l.poligono.a) a = std::numbers::pi * 0.016 * 0.016 / 4;
    As = 8 * l.poligono.a[0];
  }
  ResultadoDiagrama calcula(double N) {
    PedidoDiagrama q;
    q.N = N;
    return diagrama_interacao(l.poligono, l.concreto, l.aco, q);
  }
  double deformacao(const TPlanoDeformacao& p, double x, double y) const {
    return p.e0 + p.ky * x - p.kx * y;
  }
  LeituraSecao l;
  double As = 0;
};

TEST_F(Diagrama, PlanoDeRupturaNosPivos) {
  const secao& s = l.poligono;
  for (double graus : {0.0, 30.0, 90.0, 135.0, 250.0}) {
    const double th = graus * std::numbers::pi / 180;
    double emax = -1e9, emin = 1e9, ebarra = 1e9;
    auto extremos = [&](const TPlanoDeformacao& p) {
      emax = -1e9, emin = 1e9, ebarra = 1e9;
      for (int i = 0; i < s.n; ++i) {
        emax = std::max(emax, deformacao(p, s.x[i], s.y[i]));
        emin = std::min(emin, deformacao(p, s.x[i], s.y[i]));
      }
      for (int j = 0; j < s.ns; ++j) ebarra = std::min(ebarra, deformacao(p, s.xs[j], s.ys[j]));
    };
    extremos(plano_de_ruptura(s, 1.0 / 3, th));
    EXPECT_NEAR(emax, 3.5, 1e-9) << graus;
    EXPECT_NEAR(ebarra, -10, 1e-9) << graus;
    extremos(plano_de_ruptura(s, 2.0 / 3, th));
    EXPECT_NEAR(emax, 3.5, 1e-9) << graus;
    EXPECT_NEAR(emin, 0, 1e-9) << graus;
    extremos(plano_de_ruptura(s, 0.85, th));
    EXPECT_NEAR(emax - 3.0 / 7 * (emax - emin), 2, 1e-9) << graus;  // pivot at 3/7 of the height
    extremos(plano_de_ruptura(s, 0.2, th));
    EXPECT_NEAR(ebarra, -10, 1e-9) << graus;  // domain 2 turns about the steel
    // The compressed side is the one of largest projection on (−sin θ, cos θ).
    const TPlanoDeformacao p = plano_de_ruptura(s, 0.5, th);
    const double no_topo = deformacao(p, -0.3 * std::sin(th), 0.3 * std::cos(th));
    EXPECT_GT(no_topo, deformacao(p, 0.3 * std::sin(th), -0.3 * std::cos(th))) << graus;
    EXPECT_FALSE(verifica_ruptura(s, plano_de_ruptura(s, 0.5, th))) << graus;
  }
  const TPlanoDeformacao tracao = plano_de_ruptura(s, 1e-5 * 0.5, 1.0);
  EXPECT_EQ(tracao.e0, -10);
  EXPECT_EQ(tracao.kx, 0);
  const TPlanoDeformacao comp = plano_de_ruptura(s, 1.0, 1.0);
  EXPECT_EQ(comp.e0, 2);
  EXPECT_EQ(comp.ky, 0);
}

TEST_F(Diagrama, NminENmaxDaSecao) {
  const ResultadoDiagrama r = calcula(500e3);
  const double fyd = 500e6 / 1.15;
  EXPECT_NEAR(r.Nmin, -fyd * As, 1e-6);
  EXPECT_NEAR(r.Nmax, 0.85 * 25e6 / 1.4 * l.poligono.Ac + fyd * (2 / l.aco.EpsYd) * As, 1e-3);
  EXPECT_TRUE(r.dentroDoIntervalo);
  EXPECT_EQ(r.falha, -1);
  ASSERT_EQ(r.md.Mx.size(), 73u);
}

TEST_F(Diagrama, SimetricoNosDoisEixosComPontoFinalIgualAoPrimeiro) {
  for (double N : {-200e3, 0.0, 500e3, 1000e3}) {
    const ResultadoDiagrama r = calcula(N);
    ASSERT_EQ(r.falha, -1) << N;
    const double tol = 1e-6 * (1 + std::abs(r.md.Mx[0]));
    EXPECT_NEAR(r.md.Mx[0], r.md.Mx[72], tol);
    EXPECT_NEAR(r.md.My[0], r.md.My[72], tol);
    for (int j = 0; j <= 72; ++j) {
      // Reflection about the y axis (θ -> −θ) and about the x axis (θ -> 180° − θ).
      EXPECT_NEAR(r.md.Mx[j], r.md.Mx[72 - j], tol) << N << " " << j;
      EXPECT_NEAR(r.md.My[j], -r.md.My[72 - j], tol) << N << " " << j;
      if (j <= 36) {
        EXPECT_NEAR(r.md.Mx[j], -r.md.Mx[36 - j], tol) << N << " " << j;
        EXPECT_NEAR(r.md.My[j], r.md.My[36 - j], tol) << N << " " << j;
      }
    }
  }
}

TEST_F(Diagrama, SinaisA0E90Graus) {
  const ResultadoDiagrama r = calcula(500e3);
  EXPECT_LT(r.md.Mx[0], -1e4);
  EXPECT_NEAR(r.md.My[0], 0, 1e-3);
  EXPECT_LT(r.md.My[18], -1e4);
  EXPECT_NEAR(r.md.Mx[18], 0, 1e-3);
  // The strong axis resists more.
  EXPECT_GT(std::abs(r.md.Mx[0]), std::abs(r.md.My[18]));
}

TEST_F(Diagrama, CadaPontoEstaNaRuptura) {
  const double N = 800e3;
  const ResultadoDiagrama r = calcula(N);
  for (int j : {0, 5, 9, 18, 27, 40, 63}) {
    auto rompe = [&](double fator) {
      const TEsforcos T{N, fator * r.md.Mx[j], fator * r.md.My[j]};
      const ResultadoEquilibrio eq = resolve_equilibrio(l.poligono, l.concreto, l.aco, T);
      return eq.status != kConvergiu || verifica_ruptura(l.poligono, eq.plano);
    };
    EXPECT_FALSE(rompe(0.98)) << j;
    EXPECT_TRUE(rompe(1.02)) << j;
  }
}

TEST_F(Diagrama, ForcaNormalNosLimites) {
  const ResultadoDiagrama base = calcula(0);
  // Exactly Nmax: every direction ends at uniform compression, the curve is the origin (to the
  // 1e-9 m by which the single-precision width shifts the bars off the centre).
  const ResultadoDiagrama em = calcula(base.Nmax);
  EXPECT_TRUE(em.dentroDoIntervalo);
  EXPECT_EQ(em.falha, -1);
  for (int j = 0; j < 73; ++j) {
    EXPECT_NEAR(em.md.Mx[j], 0, 1e-2) << j;
    EXPECT_NEAR(em.md.My[j], 0, 1e-2) << j;
  }
  // Beyond either end: no curve at all, and no failing index.
  for (double N : {base.Nmax * (1 + 1e-9), base.Nmin * (1 + 1e-9)}) {
    const ResultadoDiagrama fora = calcula(N);
    EXPECT_FALSE(fora.dentroDoIntervalo) << N;
    EXPECT_EQ(fora.falha, -1);
    EXPECT_EQ(fora.Nmax, base.Nmax);
    for (int j = 0; j < 73; ++j) {
      EXPECT_EQ(fora.md.Mx[j], 0);
      EXPECT_EQ(fora.md.My[j], 0);
    }
  }
}

TEST_F(Diagrama, PedidoInvalido) {
  struct Caso {
    const char* nome;
    PedidoDiagrama q;
  };
  const Caso casos[] = {
      {"sem pontos", {0, 0, 360, 5, 0}},
      {"N nao numerico", {std::nan(""), 0, 360, 5, 73}},
      {"passo infinito", {0, 0, 360, INFINITY, 73}},
  };
  for (const auto& c : casos)
    EXPECT_THROW(diagrama_interacao(l.poligono, l.concreto, l.aco, c.q), std::invalid_argument)
        << c.nome;
}

}  // namespace
}  // namespace trelix::pilares
