// Material laws: steel grades, stress block and ultimate strain by fck branch, neutral-axis limits
// with ductility, compressed-bar stress, tensile strength, secant modulus and cracking moment.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/formato.h"
#include "core/materiais.h"

using namespace trelix;

namespace {
constexpr double MPa = 1e6;
}

TEST(Aco, TabelaDosGraus) {
  struct Caso {
    int item;
    Aco aco;
    const char* nome;
    double fykMPa;
    double epsilonYd;
  };
  const Caso casos[] = {
      {0, Aco::CA25, "CA25", 250, 0.001035},
      {1, Aco::CA50, "CA50", 500, 0.00207},
      {2, Aco::CA60, "CA60", 600, 0.002484},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(AcoDoItem(c.item), c.aco);
    EXPECT_EQ(NomeDoAco(c.aco), c.nome);
    EXPECT_DOUBLE_EQ(Fyk(c.aco), c.fykMPa * MPa);
    EXPECT_DOUBLE_EQ(EpsilonYd(c.aco), c.epsilonYd);
    // The fixed strains are fyk / (1.15 · Es) rounded to the digits shown.
    EXPECT_NEAR(EpsilonYd(c.aco), Fyk(c.aco) / (1.15 * Es), 5e-7);
  }
  EXPECT_DOUBLE_EQ(Es, 210000 * MPa);
}

TEST(Aco, EpsilonYdNaoSegueGamaS) {
  // γs = 1.0: the design strength grows to fyk, the yield strain stays the grade's constant.
  EXPECT_DOUBLE_EQ(Fyd(Fyk(Aco::CA50), 1.0), 500 * MPa);
  EXPECT_DOUBLE_EQ(EpsilonYd(Aco::CA50), 0.00207);
  EXPECT_NEAR(Fyd(Fyk(Aco::CA50), 1.15), 434782608.696, 1e-3);
  EXPECT_NEAR(Fcd(25 * MPa, 1.4), 17857142.857, 1e-3);
}

// Every fck-dependent law on both sides of the 50 MPa branch point.
TEST(Concreto, LeisPorFck) {
  struct Caso {
    const char* nome;
    double fck;  // Pa
    double alfaC, lambda, epsilonCu, fctmMPa, dutilidade;
  };
  const Caso casos[] = {
      {"20 MPa", 20 * MPa, 0.85, 0.8, 0.0035, 0.3 * std::cbrt(400.0), 0.45},
      {"25 MPa", 25 * MPa, 0.85, 0.8, 0.0035, 2.564964, 0.45},
      {"50 MPa", 50 * MPa, 0.85, 0.8, 0.0035, 4.071626, 0.45},
      // 500 kgf/cm² as the modules convert it, and 50 MPa one ulp above: still the first branch.
      {"500 kgf/cm²", 500 * 0.1 * MPa, 0.85, 0.8, 0.0035, 4.071626, 0.45},
      {"50 MPa + 1 ulp", std::nextafter(50 * MPa, 1e9), 0.85, 0.8, 0.0035, 4.071626, 0.45},
      {"55 MPa", 55 * MPa, 0.82875, 0.7875, 0.00312521875, 4.140419, 0.35},
      {"70 MPa", 70 * MPa, 0.765, 0.75, 0.00265600, 2.12 * std::log(8.7), 0.35},
      {"90 MPa", 90 * MPa, 0.68, 0.7, 0.0026, 2.12 * std::log(10.9), 0.35},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(AlfaC(c.fck), c.alfaC, 1e-12);
    EXPECT_NEAR(Lambda(c.fck), c.lambda, 1e-12);
    EXPECT_NEAR(EpsilonCu(c.fck), c.epsilonCu, 1e-12);
    EXPECT_NEAR(Fctm(c.fck), c.fctmMPa * MPa, 1.0);
    EXPECT_DOUBLE_EQ(LimiteDeDutilidade(c.fck), c.dutilidade);
  }
  // Just past the tolerance the second branch applies (fctm is not continuous at 50 MPa).
  EXPECT_FALSE(FckAte50MPa(50.001 * MPa));
  EXPECT_NEAR(Fctm(50.001 * MPa), 2.12 * std::log(1 + 0.11 * 50.001) * MPa, 1.0);
}

TEST(Concreto, DerivadasDaTracao) {
  // fck 25 MPa: fctm = 2.565 MPa.
  double fctm = Fctm(25 * MPa);
  EXPECT_NEAR(FctkSup(25 * MPa), 1.3 * fctm, 1e-6);
  EXPECT_NEAR(FctkInf(25 * MPa), 0.7 * fctm, 1e-6);
  EXPECT_NEAR(Fctd(25 * MPa, 1.4), 0.7 * 2.564964 * MPa / 1.4, 1.0);
  EXPECT_NEAR(Fctd(25 * MPa, 1.4), 1.282482 * MPa, 1.0);
}

TEST(Concreto, LimitesDeKx) {
  const double ecu = EpsilonCu(25 * MPa);
  EXPECT_NEAR(KxLimite23(ecu), 0.2593, 5e-5);
  struct Caso {
    Aco aco;
    double kx34;
  };
  // 3500/4535 = 0.77178 (0.7718 to four places), 3500/5570, 3500/5984.
  const Caso casos[] = {{Aco::CA25, 0.77178}, {Aco::CA50, 0.6284}, {Aco::CA60, 0.5849}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(NomeDoAco(c.aco)));
    EXPECT_NEAR(KxLimite34(ecu, EpsilonYd(c.aco)), c.kx34, 5e-5);
  }
  // Above 50 MPa the limits follow the smaller εcu.
  EXPECT_NEAR(KxLimite34(EpsilonCu(55 * MPa), EpsilonYd(Aco::CA50)), 0.601557, 1e-6);
  EXPECT_NEAR(KxLimite23(EpsilonCu(90 * MPa)), 0.0026 / 0.0126, 1e-12);
}

TEST(Concreto, Dutilidade) {
  struct Caso {
    const char* nome;
    double kx34, fck;
    double esperado;
    bool limitado;
  };
  const double kx34CA50 = KxLimite34(0.0035, EpsilonYd(Aco::CA50));
  const Caso casos[] = {
      {"fck 25, CA50: 0.6284 becomes 0.45", kx34CA50, 25 * MPa, 0.45, true},
      {"exactly at 0.45 is kept", 0.45, 25 * MPa, 0.45, false},
      {"0.45 plus rounding noise is kept", 0.45 + 1e-13, 25 * MPa, 0.45 + 1e-13, false},
      {"just above 0.45", 0.4501, 25 * MPa, 0.45, true},
      {"below 0.45", 0.40, 50 * MPa, 0.40, false},
      {"fck 55: 0.40 becomes 0.35", 0.40, 55 * MPa, 0.35, true},
      {"fck 55: 0.34 is kept", 0.34, 55 * MPa, 0.34, false},
      {"fck 55, CA60", KxLimite34(EpsilonCu(55 * MPa), EpsilonYd(Aco::CA60)), 55 * MPa, 0.35, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto r = KxLimite34ComDutilidade(c.kx34, c.fck);
    EXPECT_DOUBLE_EQ(r.kx, c.esperado);
    EXPECT_EQ(r.limitadoPelaDutilidade, c.limitado);
  }
}

TEST(Aco, TensaoNaBarraComprimida) {
  struct Caso {
    const char* nome;
    double epsilon;
    Aco aco;
    double sigma;  // Pa
  };
  const Caso casos[] = {
      {"yielded (double-reinforcement example)", 0.002636, Aco::CA50, 500 * MPa},
      {"elastic", 0.001, Aco::CA50, 210 * MPa},
      {"exactly at εyd is still elastic", 0.00207, Aco::CA50, 2.1e11 * 0.00207},
      {"one ulp above εyd is still elastic", std::nextafter(0.00207, 1.0), Aco::CA50,
       2.1e11 * std::nextafter(0.00207, 1.0)},
      {"clearly past εyd", 0.00208, Aco::CA50, 500 * MPa},
      {"CA25 past εyd", 0.0011, Aco::CA25, 250 * MPa},
      {"CA60 below εyd", 0.0024, Aco::CA60, 504 * MPa},
      {"CA60 past εyd", 0.0025, Aco::CA60, 600 * MPa},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(TensaoNaBarraComprimida(c.epsilon, c.aco), c.sigma, 1e-3);
  }
}

TEST(Concreto, ModuloSecante) {
  struct Caso {
    const char* nome;
    double fck, alfaE;
    double alfaI, ecsMPa;
  };
  const Caso casos[] = {
      {"25 MPa", 25 * MPa, 1.0, 0.8625, 24150},
      {"25 MPa basalt", 25 * MPa, 1.2, 0.8625, 28980},
      {"25 MPa sandstone", 25 * MPa, 0.7, 0.8625, 16905},
      {"50 MPa", 50 * MPa, 1.0, 0.925, 36628.131},
      {"55 MPa", 55 * MPa, 1.0, 0.9375, 38092.925},
      {"80 MPa: αi reaches 1", 80 * MPa, 1.0, 1.0, 21500 * std::cbrt(9.25)},
      {"90 MPa: αi capped at 1", 90 * MPa, 1.0, 1.0, 46703.176},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(AlfaI(c.fck), c.alfaI, 1e-12);
    EXPECT_NEAR(Ecs(c.fck, c.alfaE), c.ecsMPa * MPa, 1e3);
  }
  // Default aggregate factor is 1.0; the modular ratio of the deflection module.
  EXPECT_DOUBLE_EQ(Ecs(25 * MPa), Ecs(25 * MPa, 1.0));
  EXPECT_NEAR(Es / Ecs(25 * MPa), 8.696, 5e-4);
}

TEST(Concreto, MomentoDeFissuracao) {
  struct Caso {
    const char* nome;
    double bw, h, fck, mr;  // m, m, Pa, N·m
  };
  const Caso casos[] = {
      {"beam 20 x 50, 25 MPa", 0.20, 0.50, 25 * MPa, 32062},
      {"slab strip 100 x 10, 25 MPa", 1.0, 0.10, 25 * MPa, 6412.4},
      // The same 0.3·fck^(2/3) law above 50 MPa, not the logarithmic fctm.
      {"beam 20 x 50, 55 MPa", 0.20, 0.50, 55 * MPa, 54234.18},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(Mr(c.bw, c.h, c.fck), c.mr, 0.5);
  }
}

TEST(Concreto, MomentoDeFissuracaoDeUmaSecao) {
  // A rectangle with α = 1.5, fctm and yt = h/2 is the rectangle's law above (up to 50 MPa).
  for (double fck : {20 * MPa, 25 * MPa, 50 * MPa}) {
    SCOPED_TRACE(fck);
    EXPECT_NEAR(MrDeSecao(kAlfaFissuracaoRetangular, Fctm(fck), 0.2 * 0.125 / 12, 0.25),
                Mr(0.2, 0.5, fck), 1e-6);
  }
  // A T section: α = 1.2 and yt from its own centroid. Per metre of a 5 + 20 cm slab with 10 cm
  // ribs every 50 cm: flange 0.05 at 0.225 m, rib 0.04 at 0.10 m above the bottom face.
  const double yt = (0.05 * 0.225 + 0.04 * 0.10) / 0.09;
  const double ic = std::pow(0.05, 3) / 12 + 0.05 * std::pow(0.225 - yt, 2) +
                    0.1 * std::pow(0.2, 3) / (12 * 0.5) + 0.04 * std::pow(0.10 - yt, 2);
  EXPECT_NEAR(yt, 0.16944, 1e-5);
  EXPECT_DOUBLE_EQ(kAlfaFissuracaoT, 1.2);
  EXPECT_NEAR(MrDeSecao(kAlfaFissuracaoT, Fctm(25 * MPa), ic, yt), 8918.5, 0.1);
}

// Inputs no law can take: they stop the run (ErroDeCalculo) instead of producing nan or inf.
TEST(Materiais, EntradasInvalidas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nome;
    std::function<void()> chamada;
  };
  const Caso casos[] = {
      {"no steel chosen", [] { AcoDoItem(-1); }},
      {"steel item 3", [] { AcoDoItem(3); }},
      {"fck zero", [] { AlfaC(0); }},
      {"fck negative", [] { Fctm(-25 * MPa); }},
      {"fck NaN", [nan] { EpsilonCu(nan); }},
      {"fck infinite", [inf] { Ecs(inf); }},
      {"fck zero in Mr", [] { Mr(0.2, 0.5, 0); }},
      {"γc zero", [] { Fcd(25 * MPa, 0); }},
      {"γs negative", [] { Fyd(500 * MPa, -1.15); }},
      {"γc zero in fctd", [] { Fctd(25 * MPa, 0); }},
      {"αE zero", [] { Ecs(25 * MPa, 0); }},
      {"width zero", [] { Mr(0, 0.5, 25 * MPa); }},
      {"height negative", [] { Mr(0.2, -0.5, 25 * MPa); }},
      {"strain NaN", [nan] { TensaoNaBarraComprimida(nan, Aco::CA50); }},
      {"εcu zero", [] { KxLimite23(0); }},
      {"εyd zero", [] { KxLimite34(0.0035, 0); }},
      {"yt zero", [] { MrDeSecao(1.2, 2.5 * MPa, 1e-3, 0); }},
      {"Ic negative", [] { MrDeSecao(1.2, 2.5 * MPa, -1e-3, 0.2); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_THROW(c.chamada(), ErroDeCalculo);
  }
}
