// The pure designs of both slab modules on their structs, with no panel: the worked examples in
// SI against values worked by hand, Marcus' exchange, the passes each support case designs, a
// failed pass ending the design, and the slab's own εcu.
#include <gtest/gtest.h>

#include <cmath>

#include "core/flexao.h"
#include "core/materiais.h"
#include "modules/slabs/laje_comum.h"
#include "modules/slabs/laje_macica.h"
#include "modules/slabs/laje_nervurada.h"

using namespace trelix;
using namespace trelix::lajes;

namespace {

constexpr double kTol = 1e-9;

// G 1000 Pa, Q 2000 Pa, fck 25 MPa, CA50, D2 1 cm.
DadosDaLaje Comuns(double lx, double ly, double d1) {
  return {.gamaC = 1.4,
          .gamaS = 1.15,
          .gamaF = 1.4,
          .fck = 25e6,
          .fyk = 500e6,
          .aco = Aco::CA50,
          .lx = lx,
          .ly = ly,
          .g0 = 1000,
          .q = 2000,
          .d1 = d1,
          .d2 = 0.01};
}

// Case 1, 4 x 5 m, H 10 cm, D1 2.5 cm.
DadosDaLajeMacica Macica() {
  DadosDaLajeMacica d;
  static_cast<DadosDaLaje&>(d) = Comuns(4, 5, 0.025);
  d.h = 0.10;
  d.caso = 1;
  return d;
}

// 6 x 7 m, G 1000 Pa, Q 2000 Pa, fck 25 MPa, CA50, D1 3 cm, D2 1 cm; Ni 10, Ns 14, De 60, Hn 25,
// Hm 5 cm.
DadosDaLajeNervurada Nervurada() {
  DadosDaLajeNervurada d;
  static_cast<DadosDaLaje&>(d) = Comuns(6, 7, 0.03);
  d.geometria = {.ni = 0.10, .ns = 0.14, .de = 0.60, .hn = 0.25, .hm = 0.05};
  return d;
}

}  // namespace

TEST(DimensionaLajeMacica, ExemploPorPartes) {
  const DimensionamentoDaLajeMacica r = DimensionaLajeMacica(Macica());
  EXPECT_FALSE(r.vaosTrocados);
  EXPECT_NEAR(r.d, 0.075, kTol);
  EXPECT_NEAR(r.dy, 0.065, kTol);
  EXPECT_NEAR(r.fcd, 25e6 / 1.4, 1e-6);
  EXPECT_NEAR(r.fyd, 500e6 / 1.15, 1e-6);
  EXPECT_NEAR(r.g, 1000 + 25000 * 0.10, kTol);  // self weight of 10 cm of concrete
  EXPECT_NEAR(r.p, 5500, kTol);
  EXPECT_NEAR(r.reacoes.r[0], 5500, kTol);  // p·Lx/4
  EXPECT_NEAR(r.momentos.mxPositivo, 4851.07, 0.01);
  EXPECT_NEAR(r.momentos.myPositivo, 3104.68, 0.01);
  EXPECT_TRUE(r.duasDirecoes);  // 5/4 < 2
  EXPECT_EQ(r.smax, 20);        // H = 10 cm: 20 cm, not 200·H
  EXPECT_EQ(r.phiMax, 10);      // the largest CA50 bar below H/8 = 12.5 mm
  // Case 1 has no negative moment: the two positive passes only.
  ASSERT_EQ(r.passagens.size(), 2u);
  EXPECT_EQ(r.passagens[0].indice, 0);
  EXPECT_EQ(r.passagens[1].indice, 1);
  EXPECT_EQ(r.falha, FalhaDaPassagem::Nenhuma);
  EXPECT_NEAR(r.passagens[0].passagem.asAdotada, 2.17, 0.005);
  EXPECT_NEAR(r.passagens[1].passagem.asAdotada, 1.59, 0.005);
  // Minimum: 0.8·(H²/6)·1.3·fctm / ((5H/6 − D1)·fyd) = 1.753 cm²/m, above 0.15 %.
  EXPECT_NEAR(r.minima.as, 1.753, 0.001);
  EXPECT_FALSE(r.minima.adotouTaxaMinima);
  // The deflection sees the larger of the first pass's ratio and the minimum's, in %.
  EXPECT_NEAR(r.taxa, r.passagens[0].passagem.rho * 100, kTol);
  EXPECT_NEAR(r.taxa, 0.217, 0.001);
  EXPECT_TRUE(r.flecha.calculada);
  EXPECT_NEAR(r.flecha.flecha, 0.00819, 0.00001);
  EXPECT_NEAR(r.flechaLimite, 4.0 / 250, kTol);
}

TEST(DimensionaLajeMacica, TrocaDeVaosEPassagensDeCadaCaso) {
  struct Caso {
    int caso;
    double lx, ly;
    bool trocados;
    int passagens;  // the negative passes only where the case fixes an edge across that span
  };
  const Caso casos[] = {
      {1, 5, 4, true, 2},  {3, 5, 4, true, 4},  {6, 5, 4, true, 4},
      {2, 5, 4, false, 3}, {4, 5, 4, false, 3}, {5, 5, 4, false, 4},
  };
  for (const Caso& c : casos) {
    DadosDaLajeMacica d = Macica();
    d.caso = c.caso;
    d.lx = c.lx;
    d.ly = c.ly;
    const DimensionamentoDaLajeMacica r = DimensionaLajeMacica(d);
    EXPECT_EQ(r.vaosTrocados, c.trocados) << "caso " << c.caso;
    EXPECT_EQ(r.lx, c.trocados ? c.ly : c.lx) << "caso " << c.caso;
    EXPECT_EQ(static_cast<int>(r.passagens.size()), c.passagens) << "caso " << c.caso;
    EXPECT_NEAR(r.flechaLimite, r.lx / 250, kTol) << "caso " << c.caso;
  }
}

TEST(DimensionaLajeMacica, PassagemImpossivelEncerraODimensionamento) {
  DadosDaLajeMacica d = Macica();
  d.g0 = 200000;  // 20 t/m² on 10 cm
  const DimensionamentoDaLajeMacica r = DimensionaLajeMacica(d);
  ASSERT_EQ(r.passagens.size(), 1u);
  EXPECT_EQ(r.falha, FalhaDaPassagem::Impossivel);
  // Nothing after the failed pass: no minimum, no deflection.
  EXPECT_EQ(r.minima.as, 0);
  EXPECT_FALSE(r.flecha.calculada);
  EXPECT_EQ(r.flechaLimite, 0);
}

TEST(DimensionaLajeMacica, LajeArmadaEmUmaDirecao) {
  DadosDaLajeMacica d = Macica();
  d.ly = 8;  // 8/4 = 2
  EXPECT_FALSE(DimensionaLajeMacica(d).duasDirecoes);
  d.h = 0.08;  // 2·H < 20 cm: spacing at most 200·H
  EXPECT_NEAR(DimensionaLajeMacica(d).smax, 16, kTol);
}

TEST(DimensionaLajeNervurada, ExemploPorPartes) {
  const DimensionamentoDaLajeNervurada r = DimensionaLajeNervurada(Nervurada());
  EXPECT_FALSE(r.vaosTrocados);
  const LajeEquivalente& eq = r.equivalente;
  EXPECT_NEAR(eq.h, 0.30, kTol);
  EXPECT_NEAR(eq.bw, 0.12, kTol);
  EXPECT_NEAR(eq.ac, 0.12 * 0.30 + 0.48 * 0.05, kTol);
  EXPECT_NEAR(eq.hc, 0.30 - 0.25 * 0.48 * 0.48 / 0.36, kTol);  // 0.14
  EXPECT_NEAR(r.d, 0.27, kTol);
  EXPECT_NEAR(r.g, 1000 + 25000 * 0.14, 1e-6);
  EXPECT_NEAR(r.p, 6500, 1e-6);
  EXPECT_NEAR(r.reacoes.r[0], 9750, 1e-6);
  EXPECT_NEAR(r.momentos.mxPositivo, 11442.985, 1e-3);
  // Vsd = γf·De·R2 per rib.
  EXPECT_NEAR(r.cisalhamento.vsd, 1.4 * 0.60 * r.reacoes.r[1], 1e-6);
  EXPECT_EQ(r.x.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  EXPECT_EQ(r.y.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  // Both passes at the minimum: ρmin(25 MPa) over the rib's concrete, 0.0015338·0.06 m².
  EXPECT_TRUE(r.x.adotouMinimo);
  EXPECT_NEAR(r.x.asAdotada, 0.0015338 * 0.06 * 1e4, 1e-4);
  EXPECT_NEAR(r.taxa, r.x.asAdotada * 100 / (100 * eq.hi * 100 * 0.60), kTol);
  EXPECT_NEAR(r.fissuracao.alfa, kAlfaFissuracaoT, kTol);
  EXPECT_TRUE(r.flecha.calculada);
  EXPECT_NEAR(r.flechaLimite, 6.0 / 250, kTol);
}

TEST(DimensionaLajeNervurada, TrocaDeVaosEPassagemQueFalha) {
  DadosDaLajeNervurada d = Nervurada();
  d.lx = 7;
  d.ly = 6;
  const DimensionamentoDaLajeNervurada trocada = DimensionaLajeNervurada(d);
  EXPECT_TRUE(trocada.vaosTrocados);
  EXPECT_EQ(trocada.lx, 6);
  EXPECT_EQ(trocada.ly, 7);

  d = Nervurada();
  d.g0 = d.q = 900000;
  const DimensionamentoDaLajeNervurada r = DimensionaLajeNervurada(d);
  EXPECT_NE(r.x.secao.fim, vigas::FimDaSecaoT::Dimensionada);
  // Nothing after the failed x pass.
  EXPECT_EQ(r.taxa, 0);
  EXPECT_FALSE(r.flecha.calculada);
  EXPECT_EQ(r.flechaLimite, 0);
}

TEST(LajeComum, EpsilonCuDaLaje) {
  struct Caso {
    double fckMPa, epsilonCu;
  };
  // 2.6 + 35·((90 − fck)/100)⁴ ‰ from 50 MPa on, worked by hand.
  const Caso casos[] = {{25, 0.0035}, {40, 0.0035}, {50, 0.003496}, {70, 0.002656}, {90, 0.0026}};
  for (const Caso& c : casos)
    EXPECT_NEAR(EpsilonCuDaLaje(c.fckMPa * 1e6), c.epsilonCu, 1e-12) << c.fckMPa;
  // Where the slab differs from core's law: 50 MPa itself.
  EXPECT_NEAR(EpsilonCu(50e6), 0.0035, 1e-12);
  EXPECT_NEAR(EpsilonCuDaLaje(70e6), EpsilonCu(70e6), 1e-15);
}
