// Bending of a rectangle (core/flexao.h): the neutral-axis root on hand-solved equations, its
// refusals, and the minimum steel ratio of 17.3.5.2.1 on both branches.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/flexao.h"

using namespace trelix;

namespace {
constexpr double kFyd50 = 500e6 / 1.15;
}  // namespace

TEST(Flexao, LinhaNeutraDoExemploDeLaje) {
  // Strip 1 m wide, fcd = 25/1.4 MPa, d = 7.5 cm, Md = 6791.5 N·m: 0.85·fcd·0.8·x·(d − 0.4·x) = Md
  // by hand gives x = 0.78 cm (x/d = 0.104).
  const double fcd = 25e6 / 1.4;
  const EquacaoDaLinhaNeutra eq = EquacaoDaLinhaNeutraRetangular(0.85, 0.8, 1, fcd, 0.075, 6791.5);
  EXPECT_NEAR(eq.a, 0.85 * 0.64 / 2 * fcd, 1e-6);
  EXPECT_NEAR(eq.b, -0.85 * 0.8 * fcd * 0.075, 1e-6);
  EXPECT_EQ(eq.c, 6791.5);
  const std::optional<double> x = ProfundidadeDaLinhaNeutra(eq, 0.075);
  ASSERT_TRUE(x);
  EXPECT_NEAR(*x / 0.075, 0.104, 0.001);
  // The root satisfies the equilibrium it came from.
  EXPECT_NEAR(0.85 * fcd * 0.8 * *x * (0.075 - 0.4 * *x), 6791.5, 1e-6);
}

TEST(Flexao, RaizesRecusadas) {
  struct Caso {
    const char* nome;
    EquacaoDaLinhaNeutra eq;
    double d;
  };
  const Caso casos[] = {
      // A moment the section cannot hold: no real root.
      {"delta negativo", EquacaoDaLinhaNeutraRetangular(0.85, 0.8, 1, 25e6 / 1.4, 0.075, 1e6),
       0.075},
      {"delta não numérico", {1, -1, 0, NAN}, 1},
      // x² − 3x + 2: roots 1 and 2, both at or past d = 1.
      {"raízes fora da seção", {1, -3, 2, 1}, 1},
  };
  for (const Caso& c : casos) EXPECT_FALSE(ProfundidadeDaLinhaNeutra(c.eq, c.d)) << c.nome;
  // x² − 3x + 2 with d = 1.5: only the root 1 lies inside.
  EXPECT_EQ(ProfundidadeDaLinhaNeutra({1, -3, 2, 1}, 1.5), 1.0);
  // A double root stands as it is.
  EXPECT_EQ(ProfundidadeDaLinhaNeutra({1, -2, 1, 0}, 0.5), 1.0);
}

TEST(Flexao, TaxaMinimaNosDoisRamos) {
  // 0.078·25^(2/3)/434.78 and 0.5512·ln(1 + 0.11·60)/434.78 by hand.
  EXPECT_NEAR(TaxaMinimaDeFlexao(25e6, kFyd50), 0.0015338, 1e-7);
  EXPECT_NEAR(TaxaMinimaDeFlexao(60e6, kFyd50), 0.0025712, 1e-7);
  // 50 MPa belongs to the power law.
  EXPECT_NEAR(TaxaMinimaDeFlexao(50e6, kFyd50), 0.078 * std::pow(50.0, 2.0 / 3.0) / 434.7826, 1e-7);
}
