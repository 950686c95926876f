// Module 7, columns: the design steps as pure functions, on numbers worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/execucao.h"
#include "modules/columns/pilar.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

// Decimal values worked by hand are compared within this (N, N·m, or dimensionless).
constexpr double kPerto = 1e-6;

// The column of the examples in SI: 20 × 40 cm, 3 m, cover 3 cm, fck 25 MPa, Nk 1000 kN,
// Mx 30 / -20 kN·m, My 15 / 10 kN·m, pinned both ways, 8 % at most.
DadosDoPilar Exemplo() {
  // Every value is in SI (Pa, N, m, N·m), and taxaMaxima is a fraction. Fields not set here, such
  // as gamaC, gamaS, gamaF, pesoProprio and taxaMinimaPercentual, keep the defaults of
  // DadosDoPilar. The Solicitacoes test shows these defaults give γf 1.4 with self-weight
  // included.
  DadosDoPilar d;
  d.fck = 25e6;
  d.Nk = 1e6;
  d.Hx = 0.2;
  d.Hy = 0.4;
  d.L = 3;
  d.Cnom = 0.03;
  d.MxTk = 30000;
  d.MxBk = -20000;
  d.MyTk = 15000;
  d.MyBk = 10000;
  d.distMin = 0.03;
  d.distMax = 0.4;
  d.taxaMaxima = 0.08;
  return d;
}

}  // namespace

// Each case begins from a fresh Exemplo and changes it once. Cases that break two rules at the
// same time fix which stop is reported first: fck above 50 comes before the partial factors, and
// the factors come before a zero fck. fck of exactly 50e6 passes, so that limit is strict.
TEST(PilarCalculo, ValidaDadosNaOrdemDasParadas) {
  struct Caso {
    const char* nome;
    // Captureless lambdas convert to plain function pointers, so the table of cases can be a const
    // array with no std::function.
    void (*altera)(DadosDoPilar&);
    FalhaDosDados falha;
  };
  const Caso casos[] = {
      {"exemplo", [](DadosDoPilar&) {}, FalhaDosDados::Nenhuma},
      {"fck 50 exatos", [](DadosDoPilar& d) { d.fck = 50e6; }, FalhaDosDados::Nenhuma},
      {"fck 51", [](DadosDoPilar& d) { d.fck = 51e6; }, FalhaDosDados::FckAcimaDe50},
      // fck above 50 is met before a partial factor of zero.
      {"fck 51 e gamaC zero",
       [](DadosDoPilar& d) {
         d.fck = 51e6;
         d.gamaC = 0;
       },
       FalhaDosDados::FckAcimaDe50},
      {"gamaS zero", [](DadosDoPilar& d) { d.gamaS = 0; }, FalhaDosDados::Ponderadores},
      {"gamaF zero e fck zero",
       [](DadosDoPilar& d) {
         d.gamaF = 0;
         d.fck = 0;
       },
       FalhaDosDados::Ponderadores},
      {"fck zero", [](DadosDoPilar& d) { d.fck = 0; }, FalhaDosDados::Fck},
      {"Hy zero", [](DadosDoPilar& d) { d.Hy = 0; }, FalhaDosDados::Dimensoes},
      {"L zero", [](DadosDoPilar& d) { d.L = 0; }, FalhaDosDados::Altura},
      // (0.2 - 0.06)·0.95 = 0.133 and (0.4 - 0.06)·0.95 = 0.323: only a spacing above both fails.
      {"distância 0.3", [](DadosDoPilar& d) { d.distMin = 0.3; }, FalhaDosDados::Nenhuma},
      {"distância 0.4", [](DadosDoPilar& d) { d.distMin = 0.4; }, FalhaDosDados::DistanciaMinima},
      {"K de 1e6 em Y", [](DadosDoPilar& d) { d.multY = kMultiplicadorNaoDefinido; },
       FalhaDosDados::Vinculacao},
  };
  // Each case gets its own copy, so a change made by one case never carries into the next; the
  // streamed nome names the failing row.
  for (const auto& c : casos) {
    DadosDoPilar d = Exemplo();
    c.altera(d);
    EXPECT_EQ(ValidaDadosDoPilar(d), c.falha) << c.nome;
  }
}

TEST(PilarCalculo, Solicitacoes) {
  // Self-weight 3·0.2·0.4·25000 = 6000 N: Nk 1006000, Nsd 1408400.
  DadosDoPilar d = Exemplo();
  SolicitacoesDoPilar s = CalculaSolicitacoes(d);
  EXPECT_NEAR(s.Nk, 1006000, kPerto);
  EXPECT_NEAR(s.Nsd, 1408400, kPerto);
  // The design moments are γf·Mk and take no self-weight share: 1.4·30000 = 42000, and
  // 1.4·(−20000) = −28000 keeps its sign.
  EXPECT_NEAR(s.MxTd, 42000, kPerto);
  EXPECT_NEAR(s.MxBd, -28000, kPerto);
  EXPECT_NEAR(s.MyTd, 21000, kPerto);
  EXPECT_NEAR(s.MyBd, 14000, kPerto);
  // With self-weight off and γf 1.5, Nk falls back to the typed 1e6 and every action scales by
  // 1.5, moments included: 1.5·10000 = 15000.
  d.pesoProprio = false;
  d.gamaF = 1.5;
  s = CalculaSolicitacoes(d);
  EXPECT_NEAR(s.Nk, 1e6, kPerto);
  EXPECT_NEAR(s.Nsd, 1.5e6, kPerto);
  EXPECT_NEAR(s.MyBd, 15000, kPerto);
}

TEST(PilarCalculo, ArmaduraMinima) {
  struct Caso {
    const char* nome;
    // taxaDigitada is a percentage, while taxaMaxima and the three results are fractions: 0.4
    // typed means 0.004.
    double Nsd, taxaDigitada, taxaMaxima;
    double Ni, taxaCalculada, taxaMinima;
    bool digitada, piso, acima;
  };
  // fcd = 25e6/1.4, fyd = 500e6/1.15; Ni = Nsd/(0.08·fcd); taxa = 0.15·Nsd/(0.08·fyd).
  const Caso casos[] = {
      {"exemplo", 1408400, 0.4, 0.08, 0.98588, 0.0060738, 0.0060738, false, false, false},
      {"digitada maior", 1408400, 1, 0.08, 0.98588, 0.0060738, 0.01, true, false, false},
      {"piso de 0.4 %", 280000, 0.1, 0.08, 0.196, 0.0012075, 0.004, false, true, false},
      {"acima da máxima", 1408400, 0.4, 0.003, 0.98588, 0.0060738, 0.0060738, false, false, true},
  };
  for (const auto& c : casos) {
    DadosDoPilar d = Exemplo();
    // This field takes the percentage as typed, while taxaMaxima is set as a fraction.
    d.taxaMinimaPercentual = c.taxaDigitada;
    d.taxaMaxima = c.taxaMaxima;
    const ArmaduraMinimaDoPilar a = CalculaArmaduraMinimaDoPilar(d, c.Nsd);
    EXPECT_NEAR(a.Ni, c.Ni, 1e-5) << c.nome;
    EXPECT_NEAR(a.taxaCalculada, c.taxaCalculada, 1e-7) << c.nome;
    EXPECT_NEAR(a.taxaMinima, c.taxaMinima, 1e-7) << c.nome;
    EXPECT_EQ(a.adotouDigitada, c.digitada) << c.nome;
    EXPECT_EQ(a.adotouPiso, c.piso) << c.nome;
    EXPECT_EQ(a.acimaDaMaxima, c.acima) << c.nome;
  }
}

// Wall columns are detected whichever side is the longer. The smallest side of 14 cm and the area
// of 360 cm² are both inclusive limits: 0.14·0.3 passes, 0.12 fails on the side, and 0.14·0.25 =
// 350 cm² fails on the area.
TEST(PilarCalculo, LimitesDaSecao) {
  struct Caso {
    double Hx, Hy;
    LimiteDaSecao limite;
  };
  const Caso casos[] = {
      {0.2, 0.4, LimiteDaSecao::Atende},
      {0.2, 1.01, LimiteDaSecao::Atende},  // 5·0.2 + 0.01 is not below 1.01
      {0.2, 1.02, LimiteDaSecao::PilarParede},
      {1.02, 0.2, LimiteDaSecao::PilarParede},
      {0.12, 0.3, LimiteDaSecao::MenorDimensao},
      {0.14, 0.3, LimiteDaSecao::Atende},
      {0.15, 0.24, LimiteDaSecao::Atende},  // 360 cm²
      {0.14, 0.25, LimiteDaSecao::AreaMinima},
  };
  for (const auto& c : casos)
    EXPECT_EQ(VerificaLimitesDaSecao(c.Hx, c.Hy), c.limite) << c.Hx << " x " << c.Hy;
}

// Slenderness is √12·Le/h for each direction with its own side: X uses Hx 0.2, giving 3/0.2 = 15,
// and Y uses Hy 0.4, giving 7.5.
TEST(PilarCalculo, Esbeltez) {
  DadosDoPilar d = Exemplo();
  EsbeltezDoPilar e = CalculaEsbeltez(d);
  EXPECT_NEAR(e.LambdaX, std::sqrt(12.0) * 15, kPerto);  // 51.96
  EXPECT_NEAR(e.LambdaY, std::sqrt(12.0) * 7.5, kPerto);
  EXPECT_FALSE(e.excedeX || e.excedeY);
  d.L = 6;  // 103.92 in X, 51.96 in Y
  e = CalculaEsbeltez(d);
  EXPECT_TRUE(e.excedeX);
  EXPECT_FALSE(e.excedeY);
  d.L = 3;
  d.multY = 2;  // cantilever: 2·3/0.4·√12 = 51.96
  // With Hy also cut to 0.2, λY becomes √12·2·3/0.2 = 103.92, which exceeds the limit like the 6 m
  // case in X.
  d.Hy = 0.2;
  e = CalculaEsbeltez(d);
  EXPECT_NEAR(e.LambdaY, std::sqrt(12.0) * 30, kPerto);
  EXPECT_TRUE(e.excedeY);
}

// b is the smallest side in metres. The expected factors fit 1.95 − 0.05·b with b in cm: 19 gives
// 1.0 (flagged as applied but with no effect), 15 gives 1.2, 14 gives 1.25 and 10 gives 1.45. At
// 10 cm the computed 1.45 is reported, while gamaN stays 1.35.
TEST(PilarCalculo, MajoradorAdicional) {
  struct Caso {
    double b;
    bool aplicado;
    double calculado, gamaN;
  };
  const Caso casos[] = {
      {0.20, false, 1, 1},      {0.19, true, 1, 1},       {0.15, true, 1.2, 1.2},
      {0.14, true, 1.25, 1.25}, {0.10, true, 1.45, 1.35},
  };
  for (const auto& c : casos) {
    const MajoradorAdicional g = CalculaMajoradorAdicional(c.b);
    EXPECT_EQ(g.aplicado, c.aplicado) << c.b;
    EXPECT_NEAR(g.calculado, c.calculado, kPerto) << c.b;
    EXPECT_NEAR(g.gamaN, c.gamaN, kPerto) << c.b;
  }
  // 15 × 30: the actions times 1.2.
  const SolicitacoesDoPilar s{
      .Nk = 0, .Nsd = 704410, .MxTd = 42000, .MyTd = 0, .MxBd = 21000, .MyBd = -7000};
  // Every design action is multiplied by 1.2: 704410·1.2 = 845292, 21000·1.2 = 25200, and
  // −7000·1.2 = −8400 keeps its sign.
  const SolicitacoesDoPilar m = AplicaMajoradorAdicional(s, CalculaMajoradorAdicional(0.15));
  EXPECT_NEAR(m.Nsd, 845292, kPerto);
  EXPECT_NEAR(m.MxTd, 50400, kPerto);
  EXPECT_NEAR(m.MxBd, 25200, kPerto);
  EXPECT_NEAR(m.MyBd, -8400, kPerto);
  // At 20 cm no factor applies, so Nsd must come back bit for bit, which is why this uses
  // EXPECT_EQ rather than a tolerance.
  EXPECT_EQ(AplicaMajoradorAdicional(s, CalculaMajoradorAdicional(0.2)).Nsd, s.Nsd);
}

// The X minimum is taken from Hy and the Y minimum from Hx. A minimum governs only when it
// strictly exceeds the design moments of its direction. In the example, 42000 beats 38026.8 in X,
// while 21000 is below 29576.4 in Y. In the second row, 0.7 gives 0.036·1400000 = 50400 in X, a
// tie that does not govern, and 0.3 gives 0.024·1400000 = 33600 in Y.
TEST(PilarCalculo, MomentosMinimos) {
  struct Caso {
    const char* nome;
    SolicitacoesDoPilar s;
    double Hx, Hy;
    double minimoX, minimoY;
    bool governaX, governaY;
  };
  const Caso casos[] = {
      // 1408400·(0.015 + 0.03·0.4) and ·(0.015 + 0.03·0.2).
      {"exemplo",
       {.Nsd = 1408400, .MxTd = 42000, .MyTd = 21000, .MxBd = -28000, .MyBd = 14000},
       0.2,
       0.4,
       38026.8,
       29576.4,
       false,
       true},
      // 1400000·0.036 = 50400 equals MxTd: the minimum does not govern.
      {"igual ao mínimo",
       {.Nsd = 1400000, .MxTd = 50400, .MyTd = 0, .MxBd = 25200, .MyBd = 0},
       0.3,
       0.7,
       50400,
       33600,
       false,
       true},
      {"momentos nulos", {.Nsd = 1409450}, 0.3, 0.3, 33826.8, 33826.8, true, true},
  };
  for (const auto& c : casos) {
    const MomentosMinimos m = CalculaMomentosMinimos(c.s, c.Hx, c.Hy);
    EXPECT_NEAR(m.M1DMinimoX, c.minimoX, kPerto) << c.nome;
    EXPECT_NEAR(m.M1DMinimoY, c.minimoY, kPerto) << c.nome;
    EXPECT_EQ(m.governaX, c.governaX) << c.nome;
    EXPECT_EQ(m.governaY, c.governaY) << c.nome;
  }
}

// For pinned ends αb = 0.6 + 0.4·MB/MA, held to 0.4…1. For a cantilever αb = 0.8 + 0.2·Mc/MA, held
// to 0.85…1; there A is the base and Mc is the mid-height mean of the two ends. The minimum forms
// give αb 1, with A the larger end in magnitude. Both M1d are then positive, and sinal carries the
// sign: −1000 and −3000 give 4200, 1400 and −1.
TEST(PilarCalculo, AlfaB) {
  struct Caso {
    const char* nome;
    double topo, base;
    bool balanco, minimo;
    AlfaB::Forma forma;
    double calculado, alfa, M1dA, M1dB;
    int sinal;
  };
  const Caso casos[] = {
      // 0.6 + 0.4·(-20000/30000) = 0.333 -> 0.4; M1d with γf 1.4.
      {"biapoiado opostos", 30000, -20000, false, false, AlfaB::Forma::Biapoiado, 0.6 - 0.8 / 3,
       0.4, 42000, -28000, 1},
      {"biapoiado 0.8", 36000, 18000, false, false, AlfaB::Forma::Biapoiado, 0.8, 0.8, 50400, 25200,
       1},
      // Mc = 45000 + 7500 = 52500: 0.8 + 0.2·52500/45000 = 1.033 -> 1.
      {"balanço", 60000, 45000, true, false, AlfaB::Forma::Balanco, 0.8 + 0.2 * 52500 / 45000, 1,
       63000, 84000, 1},
      // Mc = 0: 0.8 -> 0.85; the mid-height moment is 0, positive.
      {"balanço 0.85", -45000, 45000, true, false, AlfaB::Forma::Balanco, 0.8, 0.85, 63000, -63000,
       1},
      {"mínimo", -1000, -3000, false, true, AlfaB::Forma::BiapoiadoMinimo, 1, 1, 4200, 1400, -1},
      {"balanço mínimo", 1000, 1000, true, true, AlfaB::Forma::BalancoMinimo, 1, 1, 1400, 1400, 1},
  };
  for (const auto& c : casos) {
    // The last argument is γf, and it multiplies both end moments into M1dA and M1dB.
    const AlfaB a = CalculaAlfaB(c.topo, c.base, c.balanco, c.minimo, 1.4);
    EXPECT_EQ(a.forma, c.forma) << c.nome;
    EXPECT_NEAR(a.calculado, c.calculado, kPerto) << c.nome;
    EXPECT_NEAR(a.alfa, c.alfa, kPerto) << c.nome;
    EXPECT_NEAR(a.M1dA, c.M1dA, kPerto) << c.nome;
    EXPECT_NEAR(a.M1dB, c.M1dB, kPerto) << c.nome;
    EXPECT_EQ(a.sinal, c.sinal) << c.nome;
  }
  // A cantilever without a base moment has no αb: the run ends in "INSTABILIDADE".
  EXPECT_ANY_THROW(CalculaAlfaB(9000, 0, true, false, 1.4));
}

// λ1 = (25 + 12.5·e1/h)/αb, held to 35…90. For example, 0.021/0.2 gives 26.3125, raised to 35, and
// 0.2/0.2 with αb 0.4 gives 93.75, cut to 90. Second order is taken when λ ≥ the adopted λ1, so
// the tie at 35 counts.
TEST(PilarCalculo, Lambda1) {
  struct Caso {
    double ei, h, alfaB, lambda;
    double calculado, adotado;
    bool segunda;
  };
  const Caso casos[] = {
      {0.021, 0.2, 1, 51.96, 26.3125, 35, true},  // below 35
      {0.03, 0.4, 0.4, 25.98, 64.84375, 64.84375, false},
      {0.2, 0.2, 0.4, 80, 93.75, 90, false},  // above 90
      {0, 0.3, 1, 35, 25, 35, true},          // λ equal to λ1 takes second order
  };
  for (const auto& c : casos) {
    const Lambda1DoPilar l = CalculaLambda1(c.ei, c.h, c.alfaB, c.lambda);
    EXPECT_NEAR(l.calculado, c.calculado, kPerto) << c.ei;
    EXPECT_NEAR(l.adotado, c.adotado, kPerto) << c.ei;
    EXPECT_EQ(l.segundaOrdem, c.segunda) << c.ei;
  }
}

// Moments are set straight into the SI fields as 1 or 0 N·m, so only whether each one is zero
// matters. The rows show three things. One direction's need spreads to the other when that other
// has moments, and nasDuas marks this. nasDuas stays false when both directions need second order
// on their own. With sempreSegundaOrdem on and neither direction needing it, only porCriterio is
// set.
TEST(PilarCalculo, DecisaoDeSegundaOrdem) {
  struct Caso {
    const char* nome;
    bool sempre;
    double MxT, MxB, MyT, MyB;
    bool segundaX, segundaY;
    bool x, y, nasDuas, porCriterio;
  };
  const Caso casos[] = {
      {"uma só, momentos nas duas direções", false, 1, 1, 1, 1, true, false, true, true, true,
       false},
      {"uma só, momentos em uma direção", false, 1, 1, 0, 0, true, false, true, false, false,
       false},
      // Moments about both axes at no single end: each direction keeps its own decision.
      {"topo em X, base em Y", false, 1, 0, 0, 1, false, true, false, true, false, false},
      {"critério com uma só", true, 0, 0, 0, 0, false, true, true, true, true, false},
      {"critério com nenhuma", true, 0, 0, 0, 0, false, false, false, false, false, true},
      {"as duas", false, 1, 1, 1, 1, true, true, true, true, false, false},
  };
  for (const auto& c : casos) {
    DadosDoPilar d = Exemplo();
    d.sempreSegundaOrdem = c.sempre;
    d.MxTk = c.MxT;
    d.MxBk = c.MxB;
    d.MyTk = c.MyT;
    d.MyBk = c.MyB;
    const DecisaoDeSegundaOrdem r = DecideSegundaOrdem(d, c.segundaX, c.segundaY);
    EXPECT_EQ(r.x, c.x) << c.nome;
    EXPECT_EQ(r.y, c.y) << c.nome;
    EXPECT_EQ(r.nasDuas, c.nasDuas) << c.nome;
    EXPECT_EQ(r.porCriterio, c.porCriterio) << c.nome;
  }
}

TEST(PilarCalculo, SecaoIntermediaria) {
  // The example across Hy: a = 2, b = 0.16·1408400 − 1408400·9/320 − 5·0.4·0.4·42000,
  // c = −1408400·0.16·0.4·42000, total (−b + √Δ)/(2a).
  SecaoIntermediaria r = CalculaSecaoIntermediaria({0.4, 3, 0.4, 42000, -28000}, 1408400, true);
  ASSERT_TRUE(r.padrao);
  EXPECT_NEAR(r.pp.a, 2, kPerto);
  EXPECT_NEAR(r.pp.b, 152132.75, kPerto);
  EXPECT_NEAR(r.pp.c, -3785779200, 1e-3);
  EXPECT_NEAR(r.pp.delta, 53430607222.5625, 1e-1);
  EXPECT_NEAR(r.total, 19754.466, 1e-3);
  // First order: 0.6·42000 − 0.4·28000 = 14000 is below 0.4·42000 = 16800.
  r = CalculaSecaoIntermediaria({0.4, 3, 0.4, 42000, -28000}, 1408400, false);
  EXPECT_FALSE(r.padrao);
  EXPECT_NEAR(r.m1dCalculado, 14000, kPerto);
  EXPECT_NEAR(r.total, 16800, kPerto);
  // 0.6·50400 + 0.4·25200 = 40320 (γn included in both).
  r = CalculaSecaoIntermediaria({0.3, 2.8, 0.8, 50400, 25200}, 845292, false);
  EXPECT_NEAR(r.total, 40320, kPerto);
  // A tensioned "column" whose effective length cancels the h² term (Le² = 320·h²) gives a
  // negative Delta: b² = 84000² is below 4·a·c = 8·1e6·0.16·42000. No total.
  r = CalculaSecaoIntermediaria({0.4, 0.4 * std::sqrt(320.0), 1, 42000, 0}, -1e6, true);
  EXPECT_LT(r.pp.delta, 0);
  EXPECT_TRUE(std::isnan(r.total));
}

// Each array holds the top, intermediate and base sections, in that order. In the concomitant rows
// every section reaches at least the minimum in magnitude and keeps its sign: the X base −28000
// becomes −38026.8, and the X middle 19754.466 rises to 38026.8. In the non-concomitant second row
// only the larger end of each direction is raised: the X top 10000 and the Y base −9000. The
// middle is sinal·MdTot.
TEST(PilarCalculo, MomentosDasSecoes) {
  struct Caso {
    const char* nome;
    SolicitacoesDoPilar s;
    double minimoX, minimoY, MdTotX, MdTotY;
    int sinalX, sinalY;
    bool concomitante;
    std::array<double, 3> MdX, MdY;
  };
  const double m = 33826.8;
  const Caso casos[] = {
      // Governed by the minima at both ends: + at the top, − at the base.
      {"momentos nulos",
       {},
       m,
       m,
       42692.48,
       42692.48,
       1,
       1,
       true,
       {m, 42692.48, -m},
       {m, 42692.48, -m}},
      // Only the larger of the two is raised when the minima are not concomitant.
      {"não concomitante",
       {.MxTd = 10000, .MyTd = 5000, .MxBd = 7000, .MyBd = -9000},
       m,
       m,
       50000,
       40000,
       1,
       -1,
       false,
       {m, 50000, 7000},
       {5000, -40000, -m}},
      {"não concomitante acima",
       {.MxTd = 7000, .MyTd = 84000, .MxBd = 7000, .MyBd = 84000},
       m,
       m,
       23096.08,
       84000,
       1,
       1,
       false,
       {7000, 23096.08, 7000},
       {84000, 84000, 84000}},
      {"concomitante com sinal",
       {.MxTd = 42000, .MyTd = 21000, .MxBd = -28000, .MyBd = 14000},
       38026.8,
       29576.4,
       19754.466,
       47747.82,
       1,
       1,
       true,
       {42000, 38026.8, -38026.8},
       {29576.4, 47747.82, 29576.4}},
  };
  for (const auto& c : casos) {
    // Only the two minima are filled in; the other MomentosMinimos fields keep their defaults, and
    // CalculaMomentosDasSecoes is expected not to need them here.
    const MomentosMinimos minimos{.M1DMinimoX = c.minimoX, .M1DMinimoY = c.minimoY};
    const MomentosDasSecoes r = CalculaMomentosDasSecoes(c.s, minimos, c.MdTotX, c.sinalX, c.MdTotY,
                                                         c.sinalY, c.concomitante);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(r.MdX[i], c.MdX[i], kPerto) << c.nome << " MdX " << i;
      EXPECT_NEAR(r.MdY[i], c.MdY[i], kPerto) << c.nome << " MdY " << i;
    }
  }
}
