// Support cases of slabs: Marcus coefficients and moments, the reactions of every case and branch,
// the pictures of the gallery, and the deflection estimate shared by the slab modules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/desenho.h"
#include "modules/slabs/flecha_estimada.h"
#include "modules/slabs/marcus.h"

using namespace trelix;
using namespace trelix::lajes;

namespace {

// Case 1 with p = 5500 and a 4 × 5 panel gives λ = 5/4 = 1.25, so λ⁴ ≈ 2.4414 and Kx =
// 2.4414/3.4414 ≈ 0.7094. Both reductions come out 0.6216 because vx = 1 − 20·0.7094/(3·1.5625·8)
// and vy = 1 − 20·0.2906·1.5625/(3·8) are nearly equal. Then M+x = 0.7094·0.6216·5500·16/8 ≈ 4851.
TEST(Marcus, ExemploCaso1) {
  const MomentosDeMarcus m = CalculaMomentosDeMarcus(1, 5500, 4, 5);
  EXPECT_DOUBLE_EQ(m.coeficientes.lambda, 1.25);
  EXPECT_NEAR(m.coeficientes.kx, 0.7094, 1e-4);
  EXPECT_NEAR(m.coeficientes.ky, 0.2906, 1e-4);
  EXPECT_NEAR(m.coeficientes.vx, 0.6216, 1e-4);
  EXPECT_NEAR(m.coeficientes.vy, 0.6216, 1e-4);
  EXPECT_NEAR(m.mxPositivo, 4851.07, 0.01);
  EXPECT_NEAR(m.myPositivo, 3104.68, 0.01);
  // Case 1 has no fixed edge: its divisors nx and ny are zero in the table of the next test, so
  // both negative moments are exactly zero.
  EXPECT_EQ(m.mxNegativo, 0);
  EXPECT_EQ(m.myNegativo, 0);
  // 5500·16 is p·lx² with lx = 4, so dividing it by a moment gives the divisor the report would
  // print in place of the table's, here 88000/4851.07 ≈ 18.14.
  EXPECT_NEAR(5500 * 16 / m.mxPositivo, 18.14, 0.005);  // effective divisors of the report
  EXPECT_NEAR(5500 * 16 / m.myPositivo, 28.34, 0.005);
}

// Kx of each case by its own formula, the divisors and β of the table, and the moments by hand.
TEST(Marcus, CoeficientesEMomentosDeCadaCaso) {
  // One row per support case: the weights of the Kx formula, the four moment divisors and β, which
  // the deflection estimate uses later.
  struct Caso {
    int caso;
    double pesoKx, baseKx;  // Kx = peso·λ⁴ / (base + peso·λ⁴)
    double mx, nx, my, ny, beta;
  };
  const Caso casos[] = {
      {1, 1, 1, 8, 0, 8, 0, 5.0 / 48},         {2, 5, 2, 14.22, 8, 8, 0, 1.0 / 13},
      {3, 1, 1, 14.22, 8, 14.22, 8, 1.0 / 13}, {4, 5, 1, 24, 12, 8, 0, 1.0 / 16},
      {5, 2, 1, 24, 12, 14.22, 8, 1.0 / 16},   {6, 1, 1, 24, 12, 24, 12, 1.0 / 16},
  };
  // λ = 4.1/3.2 = 1.28125 and λ⁴ ≈ 2.695, so for case 1 Kx ≈ 2.695/3.695 ≈ 0.729, and for case 4
  // (weight 5, base 1) Kx ≈ 13.48/14.48 ≈ 0.931.
  const double p = 7000, lx = 3.2, ly = 4.1, l = ly / lx;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const MomentosDeMarcus m = CalculaMomentosDeMarcus(c.caso, p, lx, ly);
    const double kx = c.pesoKx * std::pow(l, 4) / (c.baseKx + c.pesoKx * std::pow(l, 4));
    const double ky = 1 - kx;
    EXPECT_NEAR(m.coeficientes.kx, kx, 1e-12);
    EXPECT_EQ(m.coeficientes.divisores.mx, c.mx);
    EXPECT_EQ(m.coeficientes.divisores.nx, c.nx);
    EXPECT_EQ(m.coeficientes.divisores.my, c.my);
    EXPECT_EQ(m.coeficientes.divisores.ny, c.ny);
    EXPECT_DOUBLE_EQ(m.coeficientes.divisores.beta, c.beta);
    // The reductions use the case's own positive divisors mx and my, so vx and vy change from case
    // to case even at the same λ.
    const double vx = 1 - 20 * kx / (3 * l * l * c.mx);
    const double vy = 1 - 20 * ky * l * l / (3 * c.my);
    EXPECT_NEAR(m.mxPositivo, kx * vx * p * lx * lx / c.mx, 1e-8);
    EXPECT_NEAR(m.myPositivo, ky * vy * p * lx * lx * l * l / c.my, 1e-8);
    // A negative moment exists only where the table gives a divisor nx or ny above zero. Otherwise
    // the code must return exactly zero, not a tiny value.
    EXPECT_NEAR(m.mxNegativo, c.nx > 0 ? -kx * p * lx * lx / c.nx : 0, 1e-8);
    EXPECT_NEAR(m.myNegativo, c.ny > 0 ? -ky * p * lx * lx * l * l / c.ny : 0, 1e-8);
  }
  // The symmetric cases are exactly those whose rows above have equal weight and base and mx = my,
  // nx = ny, so swapping Lx and Ly changes nothing.
  EXPECT_TRUE(CasoSimetrico(1) && CasoSimetrico(3) && CasoSimetrico(6));
  EXPECT_FALSE(CasoSimetrico(2) || CasoSimetrico(4) || CasoSimetrico(5));
}

// Only cases 1 to 6 exist. Each of the three entry points must throw outside that range, on either
// side.
TEST(Marcus, CasoInexistenteEhErro) {
  EXPECT_ANY_THROW(CalculaCoeficientesDeMarcus(0, 1));
  EXPECT_ANY_THROW(CalculaReacoesDeApoio(7, 1000, 4, 5));
  EXPECT_ANY_THROW(DesenhoDoCasoDeApoio(-1));
}

// Reactions by the table of each case and branch, with La and Lb of the branch.
TEST(Marcus, ReacoesDeCadaCasoERamo) {
  // laIgualLx records which branch the code must pick: true means La = Lx and Lb = Ly, false the
  // reverse.
  struct Caso {
    int caso;
    double lx, ly;
    bool laIgualLx;
    double r1, r2, r3, r4;  // coefficients · (constant − La/Lb) worked by hand, times p·La
  };
  const double p = 6000;
  // f(0.25, 2, 4, 5) = 0.25·(2 − 0.8) = 0.3, so for case 1 on a 4 × 5 panel R2 = 0.3·6000·4 =
  // 7200.
  auto f = [](double coef, double k, double la, double lb) { return coef * (k - la / lb); };
  // Cases 2, 4 and 5 appear on both sides of their branch limit. At Ly/Lx = 0.73 and 0.79 the
  // branch La = Ly is taken, while Lx/Ly = 1.73 still keeps La = Lx and 1.7301 already switches.
  const Caso casos[] = {
      {1, 4, 5, true, 0.25, f(0.25, 2, 4, 5), 0, 0},
      {2, 5, 3.65, false, 0.43, 0.25, f(0.34, 1.46, 3.65, 5), 0},  // Ly/Lx = 0.73 exactly
      {2, 5, 4, true, f(0.23, 2.73, 5, 4), f(0.13, 2.73, 5, 4), 0.18, 0},
      {3, 4, 6, true, 0.18, 0.32, f(0.32, 2, 4, 6), f(0.18, 2, 4, 6)},
      {4, 1.73, 1, true, 0.144, f(0.14, 3.46, 1.73, 1), 0, 0},  // Lx/Ly = 1.73 exactly
      {4, 1.7301, 1, false, f(0.43, 1.15, 1, 1.7301), 0.43, 0, 0},
      {5, 5, 3.95, false, 0.32, f(0.23, 1.58, 3.95, 5), f(0.40, 1.58, 3.95, 5), 0},  // 0.79
      {5, 4, 4, true, f(0.20, 2.54, 4, 4), 0.144, 0.25, 0},
      {6, 3, 7, true, 0.25, f(0.25, 2, 3, 7), 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.caso) + " " + std::to_string(c.lx) + "x" + std::to_string(c.ly));
    const ReacoesDeApoio r = CalculaReacoesDeApoio(c.caso, p, c.lx, c.ly);
    EXPECT_EQ(r.laIgualLx, c.laIgualLx);
    // The reactions scale with the La of the expected branch, so a wrong branch fails both the La
    // check and every reaction.
    const double la = c.laIgualLx ? c.lx : c.ly;
    EXPECT_DOUBLE_EQ(r.la, la);
    EXPECT_DOUBLE_EQ(r.lb, c.laIgualLx ? c.ly : c.lx);
    const double esperadas[] = {c.r1, c.r2, c.r3, c.r4};
    int quantas = 0;
    for (size_t i = 0; i < 4; ++i) {
      // The expected value is the hand coefficient times p·La, e.g. case 1 R1 = 0.25·6000·4 =
      // 6000.
      EXPECT_NEAR(r.r[i], esperadas[i] * p * la, 1e-6) << "R" << i + 1;
      if (esperadas[i] != 0) ++quantas;
    }
    // Only nonzero reactions get a formula. In every row the zeros are trailing, so the formulas
    // must be numbered 1, 2, … with no gap.
    ASSERT_EQ(static_cast<int>(r.formulas.size()), quantas);
    for (size_t i = 0; i < r.formulas.size(); ++i) EXPECT_EQ(r.formulas[i].indice, int(i) + 1);
  }
}

// R1 = 0.25·5500·4 = 5500 and R2 = 0.25·(2 − 4/5)·5500·4 = 6600. The formula keeps its coefficient
// and constant as the texts the report prints.
TEST(Marcus, ExemploReacoesCaso1) {
  const ReacoesDeApoio r = CalculaReacoesDeApoio(1, 5500, 4, 5);
  EXPECT_DOUBLE_EQ(r.r[0], 5500);
  EXPECT_NEAR(r.r[1], 6600, 1e-9);
  EXPECT_EQ(std::string(r.formulas[1].coeficiente), "0.25");
  EXPECT_EQ(std::string(r.formulas[1].constante), "2");
}

// The pictures: fixed edges as green bars, names of the reactions at their edges, captions.
TEST(Marcus, FigurasDosCasos) {
  // barras is the count of fixed edges the picture must draw. The four strings name the reaction
  // at each edge, then the two captions follow.
  struct Caso {
    int caso;
    int barras;
    std::string superior, inferior, esquerda, direita, lx, ly;
  };
  const Caso casos[] = {
      {1, 0, "R1", "R1", "R2", "R2", "Lx: Menor lado", "Ly: Maior lado"},
      {2, 1, "R3", "R3", "R2", "R1", "Lx: Com engaste", "Ly: Sem engaste"},
      {3, 2, "R1", "R2", "R4", "R3", "Lx: Menor lado", "Ly: Maior lado"},
      {4, 2, "R1", "R1", "R2", "R2", "Lx: Com engastes", "Ly: Sem engaste"},
      {5, 3, "R2", "R3", "R1", "R1", "Lx: Mais engastes", "Ly: Menos engastes"},
      {6, 4, "R1", "R1", "R2", "R2", "Lx: Menor lado", "Ly: Maior lado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const Desenho d = DesenhoDoCasoDeApoio(c.caso);
    // Fills are sorted by colour. A polygon counts as green when its green channel exceeds red by
    // more than 50, and as grey when red equals green. Each picture holds exactly one grey
    // polygon, and every polygon must have a fill.
    int verdes = 0, cinzas = 0;
    for (const Primitiva& p : d.itens) {
      if (auto* g = std::get_if<Poligono>(&p)) {
        ASSERT_TRUE(g->preenchimento.has_value());
        if (g->preenchimento->g > g->preenchimento->r + 50) ++verdes;
        if (g->preenchimento->r == g->preenchimento->g) ++cinzas;
      }
    }
    EXPECT_EQ(verdes, c.barras);
    EXPECT_EQ(cinzas, 1);
    // Reaction names in the order top, bottom, left, right, then the two captions.
    std::vector<std::pair<std::string, Ponto>> lista;
    for (const Primitiva& p : d.itens)
      if (auto* t = std::get_if<Texto>(&p)) lista.push_back({t->texto, t->posicao});
    // Exactly six texts are expected: four edge labels, then the two captions, in drawing order.
    ASSERT_EQ(lista.size(), 6u);
    EXPECT_EQ(lista[0].first, c.superior);
    EXPECT_GT(lista[0].second.y, 50);
    EXPECT_EQ(lista[1].first, c.inferior);
    EXPECT_LT(lista[1].second.y, 50);
    EXPECT_EQ(lista[2].first, c.esquerda);
    EXPECT_LT(lista[2].second.x, 50);
    EXPECT_EQ(lista[3].first, c.direita);
    EXPECT_GT(lista[3].second.x, 50);
    EXPECT_EQ(lista[4].first, c.lx);
    // Captions lie outside the drawing: Lx at negative y, Ly at negative x.
    EXPECT_LT(lista[4].second.y, 0);  // under the square
    EXPECT_EQ(lista[5].first, c.ly);
    EXPECT_LT(lista[5].second.x, 0);  // beside it
    // The SVG writer must carry the labels through, so the top reaction's name has to appear in
    // its output.
    const std::string svg = EscreveSVG(d, 200);
    EXPECT_NE(svg.find(c.superior), std::string::npos);
  }
  // Where the bars are: case 2 on the right edge only, case 3 right and bottom.
  const FiguraDoCaso f3 = FiguraDoCasoDeApoio(3);
  // Case 3's two bars sit right and bottom, and case 5 adds the left edge to these, matching the
  // counts 2 and 3 above.
  EXPECT_TRUE(f3.engasteDireito && f3.engasteInferior && !f3.engasteEsquerdo &&
              !f3.engasteSuperior);
  const FiguraDoCaso f5 = FiguraDoCasoDeApoio(5);
  EXPECT_TRUE(f5.engasteDireito && f5.engasteInferior && f5.engasteEsquerdo && !f5.engasteSuperior);
}

// With fck = 25 MPa, αi = 0.8 + 0.2·25/80 = 0.8625. The section's Ic = 0.1³/12 ≈ 8.333e-5, and r >
// 1 means the moment stays under the cracking moment, so Ieq is Ic itself.
TEST(FlechaEstimada, ExemploCaso1) {
  const FlechaDaLaje f = FlechaEstimada(25e6, 1, 0.10, 0.075, 0.2173, 3500, 2000, 4, 4851.07, 1);
  ASSERT_TRUE(f.calculada);
  EXPECT_NEAR(f.alfaI, 0.8625, 1e-12);
  EXPECT_NEAR(f.e, 21735e6, 1);
  EXPECT_NEAR(f.mr, 6412.4, 0.1);
  EXPECT_GT(f.r, 1);
  EXPECT_DOUBLE_EQ(f.ieq, f.ic);
  EXPECT_NEAR(f.ic, 8.3333e-5, 1e-9);
  // (0.3·2000 + 3500)/5500 · 4851.07·16/(E·Ic) · 2.46 · 5/48
  const double esperado = (0.3 * 2000 + 3500) / 5500.0 * 4851.07 * 16 /
                          (21735e6 * (0.1 * 0.1 * 0.1 / 12)) * 2.46 * 5 / 48;
  // (0.3·2000 + 3500)/5500 = 4100/5500 scales the moment before the elastic deflection with the
  // case-1 β of 5/48.
  EXPECT_NEAR(f.flecha, esperado, 1e-12);
  EXPECT_NEAR(f.flecha, 0.00819, 0.00001);
}

// Up to 50 MPa the modulus follows 5600·√fck, and above that 21.5e3·∛(fck/10 + 1.25), both times
// αi. At 50 MPa, for example, 0.925·5600·7.071 ≈ 36628 MPa.
TEST(FlechaEstimada, LeisDoModuloECoeficientes) {
  struct Caso {
    double fckMPa;
    double ecsEsperado;  // Pa
  };
  const Caso casos[] = {
      {50, (0.8 + 0.2 * 50 / 80.0) * 5600 * std::sqrt(50.0) * 1e6},
      {50.1, (0.8 + 0.2 * 50.1 / 80) * 21.5e3 * std::cbrt(50.1 / 10 + 1.25) * 1e6},
      {80, 1.0 * 21.5e3 * std::cbrt(80 / 10.0 + 1.25) * 1e6},
      {90, 1.0 * 21.5e3 * std::cbrt(90 / 10.0 + 1.25) * 1e6},
  };
  for (const Caso& c : casos) {
    const FlechaDaLaje f =
        FlechaEstimada(c.fckMPa * 1e6, 1, 0.12, 0.09, 0.3, 4000, 1500, 4, 5000, 1);
    ASSERT_TRUE(f.calculada);
    EXPECT_NEAR(f.ecs, c.ecsEsperado, 1e-3) << c.fckMPa;
  }
  // αi = 0.8 + 0.2·fck/80 reaches 1 at 80 MPa and stays there, so 85 MPa gives exactly 1.
  EXPECT_DOUBLE_EQ(FlechaEstimada(85e6, 1, 0.12, 0.09, 0.3, 4000, 1500, 4, 5000, 1).alfaI, 1.0);
  // β by the case: 5/48, 1/13, 1/16.
  const double f1 = FlechaEstimada(25e6, 1, 0.1, 0.075, 0.3, 3500, 2000, 4, 4000, 1).flecha;
  const double f2 = FlechaEstimada(25e6, 1, 0.1, 0.075, 0.3, 3500, 2000, 4, 4000, 2).flecha;
  const double f3 = FlechaEstimada(25e6, 1, 0.1, 0.075, 0.3, 3500, 2000, 4, 4000, 3).flecha;
  const double f6 = FlechaEstimada(25e6, 1, 0.1, 0.075, 0.3, 3500, 2000, 4, 4000, 6).flecha;
  // The deflection is linear in β, so ratios between cases equal ratios of β. Cases 2 and 3 share
  // 1/13 and must give identical deflections.
  EXPECT_NEAR(f2 / f1, (1.0 / 13) / (5.0 / 48), 1e-12);
  EXPECT_DOUBLE_EQ(f2, f3);
  EXPECT_NEAR(f6 / f1, (1.0 / 16) / (5.0 / 48), 1e-12);
}

// M = 1e7 N·m gives r = (6412/1e7)³ ≈ 2.6e-10, so Branson's Ieq is indistinguishable from the
// stage II inertia.
TEST(FlechaEstimada, MomentoAltoTendeAInerciaFissurada) {
  const FlechaDaLaje f = FlechaEstimada(25e6, 1, 0.1, 0.075, 0.5, 3500, 2000, 4, 1e7, 1);
  ASSERT_TRUE(f.calculada);
  EXPECT_LT(f.r, 1e-6);
  EXPECT_NEAR(f.ieq, f.iII, f.iII * 1e-5);
  // Stage II by hand: x = nAs/bw·(√(1 + 2·bw·d/nAs) − 1), I = nAs·(d − x/3)·(d − x).
  const double nAs = 2.1e11 / f.e * 0.005 * 0.1;
  const double x = nAs * (std::sqrt(1 + 2 * 0.075 / nAs) - 1);
  EXPECT_NEAR(f.xII, x, 1e-12);
  EXPECT_NEAR(f.iII, nAs * (0.075 - x / 3) * (0.075 - x), 1e-15);
}

// Heavy steel in a 10 cm strip (d = 9 cm): III passes Ic from about 3 %. Under the cracking
// moment (6412 N·m) the strip keeps Ic instead of an extrapolated Branson value below it, which
// went negative for the smaller moments.
TEST(FlechaEstimada, AbaixoDoMomentoDeFissuracaoGuardaIc) {
  // Rates are in percent. Moments run from 1000 to 12000 N·m in steps of 500, crossing the
  // cracking moment.
  for (double taxa : {2.0, 3.0, 4.0}) {
    double anterior = 0;
    for (double m = 1000; m <= 12000; m += 500) {
      SCOPED_TRACE(testing::Message() << taxa << " % " << m << " N.m");
      const FlechaDaLaje f = FlechaEstimada(25e6, 1, 0.10, 0.09, taxa, 3500, 2000, 4, m, 1);
      ASSERT_TRUE(f.calculada);
      // The uncracked branch includes its boundary: a moment equal to Mr still counts as
      // uncracked.
      EXPECT_EQ(f.naoFissurada, m <= f.mr);
      if (f.naoFissurada) {
        EXPECT_DOUBLE_EQ(f.ieq, f.ic);
      }
      EXPECT_GT(f.ieq, 0);
      EXPECT_LE(f.ieq, f.ic);
      // The deflection must rise strictly with the moment, including across Mr, where Ieq switches
      // from Ic to the Branson value.
      EXPECT_GT(f.flecha, anterior);
      anterior = f.flecha;
    }
  }
  // At 4 % the stage II inertia exceeds Ic = 0.1³/12, yet every Ieq checked above stayed at or
  // under Ic.
  EXPECT_GT(FlechaEstimada(25e6, 1, 0.10, 0.09, 4, 3500, 2000, 4, 2000, 1).iII,
            0.1 * 0.1 * 0.1 / 12);
}

// The cracking moment of another section replaces the rectangle's: the same strip and moment
// crack or not by it.
TEST(FlechaEstimada, MomentoDeFissuracaoDaSecao) {
  struct Caso {
    double mr;  // N·m, none for the rectangle's
    bool naoFissurada;
  };
  // A negative Mr selects the call without one. Against M = 4000, 3000 cracks, 4000 sits on the
  // inclusive boundary and 9000 is far above.
  const Caso casos[] = {{-1, true}, {3000, false}, {4000, true}, {9000, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mr);
    const FlechaDaLaje f =
        c.mr < 0 ? FlechaEstimada(25e6, 1, 0.1, 0.075, 0.3, 3500, 2000, 4, 4000, 1)
                 : FlechaEstimada(25e6, 1, 0.1, 0.075, 0.3, 3500, 2000, 4, 4000, 1, c.mr);
    ASSERT_TRUE(f.calculada);
    EXPECT_NEAR(f.mr, c.mr < 0 ? 6412.4 : c.mr, 0.1);
    EXPECT_EQ(f.naoFissurada, c.naoFissurada);
    if (c.naoFissurada) {
      EXPECT_DOUBLE_EQ(f.ieq, f.ic);
    } else {
      // For Mr = 3000, r = (3000/4000)³ = 0.421875, and Ieq mixes Ic and III by r.
      const double r = std::pow(c.mr / 4000, 3);
      EXPECT_NEAR(f.ieq, r * f.ic + (1 - r) * f.iII, 1e-15);
      EXPECT_LT(f.ieq, f.ic);
    }
  }
}

// Arithmetic that fails gives no deflection; the result says it was not computed.
TEST(FlechaEstimada, FalhasNaoViramFlechaZeroAceita) {
  struct Caso {
    const char* nome;
    double fck, taxa, g, q, m;
    int caso;
  };
  // Zero moment, zero load, zero steel, negative fck and case 9 (outside 1 to 6) must each report
  // calculada false with a deflection of exactly zero, never a zero that could pass as a result.
  const Caso casos[] = {
      {"momento zero", 25e6, 0.2, 3500, 2000, 0, 1},
      {"sem carga", 25e6, 0.2, 0, 0, 4000, 1},
      {"sem aço", 25e6, 0, 3500, 2000, 4000, 1},
      {"fck negativo", -25e6, 0.2, 3500, 2000, 4000, 1},
      {"caso inexistente", 25e6, 0.2, 3500, 2000, 4000, 9},
  };
  for (const Caso& c : casos) {
    const FlechaDaLaje f = FlechaEstimada(c.fck, 1, 0.1, 0.075, c.taxa, c.g, c.q, 4, c.m, c.caso);
    EXPECT_FALSE(f.calculada) << c.nome;
    EXPECT_EQ(f.flecha, 0) << c.nome;
  }
}

}  // namespace
