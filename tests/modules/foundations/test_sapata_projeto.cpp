// The footing's design functions on numbers, without a run: the strut capacity and the minimum
// ratio against the concrete laws, the least heights, the suggested plan and heights, the checks
// of typed plans and heights in their order, the reading of the panel in both unit systems, and
// the whole design with its stops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/materiais.h"
#include "modules/foundations/sapata.h"
#include "modules/foundations/sugestao_sapata.h"
#include "tests/modules/foundations/sapata_teste.h"

using namespace trelix;
using namespace trelix::fundacoes;
using namespace sapata_teste;

namespace {

constexpr double kFyd50 = 500e6 / 1.15;  // CA50 with γs 1.15, Pa
constexpr double kTolMetro = 1e-9;       // m
constexpr double kTolRelativa = 1e-12;

}  // namespace

TEST(ProjetoDaSapata, TauRd2ETaxaMinimaPelasLeisDoConcreto) {
  struct Caso {
    double fck, gamaC;
    double tauRd2;  // 0.27·(1 − fck/250)·fcd, by hand, Pa
  };
  const Caso casos[] = {
      {25e6, 1.4, 4339285.714285715},
      {50e6, 1.4, 7714285.714285715},
      {90e6, 1.4, 11108571.428571431},
      {30e6, 1.5, 4752000.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fck);
    EXPECT_NEAR(TauRd2(c.fck, c.gamaC), c.tauRd2, c.tauRd2 * kTolRelativa);
  }
  // ρmin = 0.2·fctk,sup/fyd on both sides of 50 MPa; 0.132 % at 20 MPa, 0.153 % at 25 MPa.
  for (double fck : {20e6, 25e6, 30e6, 50e6, 55e6, 60e6, 90e6}) {
    SCOPED_TRACE(fck);
    const double esperado = 0.2 * FctkSup(fck) / kFyd50;
    EXPECT_NEAR(TaxaMinimaCalculada(fck, kFyd50), esperado, esperado * kTolRelativa);
  }
  EXPECT_NEAR(TaxaMinimaCalculada(20e6, kFyd50), 0.0013218, 1e-7);
  EXPECT_NEAR(TaxaMinimaCalculada(25e6, kFyd50), 0.0015338, 1e-7);
}

TEST(ProjetoDaSapata, AlturasLimiteDeUmaPlanta) {
  struct Caso {
    const char* nome;
    double xsap, ysap;
    bool biela45;
    double ca, cb, hRigidezX, hRigidezY, hBielasX, hBielasY;
  };
  const Caso casos[] = {
      {"exemplo", 1.8, 2.1, false, 0.8, 0.8, 1.6 / 3, 1.6 / 3, 0, 0},
      {"bielas a 45", 1.8, 2.1, true, 0.8, 0.8, 1.6 / 3, 1.6 / 3, 0.8, 0.8},
      {"balanços diferentes", 2.0, 2.3, true, 0.9, 0.9, 0.6, 0.6, 0.9, 0.9},
      {"planta mínima", 0.6, 0.6, false, 0.2, 0.05, 0.4 / 3, 0.1 / 3, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata d = DadosDoExemplo();
    d.biela45 = c.biela45;
    const AlturasLimite a = CalculaAlturasLimite(d, c.xsap, c.ysap);
    EXPECT_NEAR(a.ca, c.ca, kTolMetro);
    EXPECT_NEAR(a.cb, c.cb, kTolMetro);
    EXPECT_NEAR(a.hRigidezX, c.hRigidezX, kTolMetro);
    EXPECT_NEAR(a.hRigidezY, c.hRigidezY, kTolMetro);
    EXPECT_NEAR(a.hBielasX, c.hBielasX, kTolMetro);
    EXPECT_NEAR(a.hBielasY, c.hBielasY, kTolMetro);
    // γf·Nk / (2·(Xpil + Ypil)·τRd2) + D1 does not depend on the plan.
    EXPECT_NEAR(a.hMinCis, 0.28045267489711934, kTolMetro);
  }
}

TEST(ProjetoDaSapata, PlantaSugerida) {
  struct Caso {
    const char* nome;
    double nk, mkx, mky;
    int ampliacoes;
    bool xNoMinimo, yNoMinimo;
    double xsapBalancos, ysapBalancos, xsap, ysap;
  };
  const Caso casos[] = {
      // Area 1.1·1000 kN / 300 kPa = 3.667 m², equal overhangs of 0.785 m.
      {"exemplo", 1e6, 0, 0, 0, false, false, 1.7707203509794618, 2.0707203509794616, 1.8, 2.1},
      // 0.093 x 0.393 m: both sides raised to 60 cm.
      {"carga pequena", 1e4, 0, 0, 0, true, true, 0.09324199198877374, 0.39324199198877374, 0.6,
       0.6},
      // Two 5 % steps: 1.952 x 2.283 m, then 200 x 230 cm.
      {"momentos", 1e6, 50000, 30000, 2, false, false, 1.7707203509794618, 2.0707203509794616, 2.0,
       2.3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata d = DadosDoExemplo();
    d.nk = c.nk;
    d.mkx = c.mkx;
    d.mky = c.mky;
    const PlantaSugerida p = SugerePlanta(d);
    EXPECT_FALSE(p.semTamanho);
    EXPECT_EQ(p.ampliacoes, c.ampliacoes);
    EXPECT_EQ(p.xsapNoMinimo, c.xNoMinimo);
    EXPECT_EQ(p.ysapNoMinimo, c.yNoMinimo);
    EXPECT_NEAR(p.area, 1.1 * c.nk / 0.3e6, kTolMetro);
    EXPECT_NEAR(p.xsapBalancos, c.xsapBalancos, kTolMetro);
    EXPECT_NEAR(p.ysapBalancos, c.ysapBalancos, kTolMetro);
    EXPECT_NEAR(p.xsapAmpliado, c.xsapBalancos * std::pow(1.05, c.ampliacoes), kTolMetro);
    EXPECT_NEAR(p.xsap, c.xsap, kTolMetro);
    EXPECT_NEAR(p.ysap, c.ysap, kTolMetro);
    if (c.ampliacoes > 0) {
      // The enlarged base meets both stresses; Neq is the load that, centred, gives σmax.
      EXPECT_LE(p.sigmaMax, d.tadm);
      EXPECT_GE(p.sigmaMin, 0);
      EXPECT_NEAR(p.neq, p.xsapAmpliado * p.ysapAmpliado * p.sigmaMax / 1.1, 1e-6);
    } else {
      EXPECT_EQ(p.neq, 0);
    }
  }
  // A minimum stress no size reaches under a moment: every step is spent.
  DadosDaSapata d = DadosDoExemplo();
  d.mkx = 50000;
  d.tadmMin = 0.29e6;
  const PlantaSugerida p = SugerePlanta(d);
  EXPECT_TRUE(p.semTamanho);
  EXPECT_EQ(p.ampliacoes, kMaximoDeAmpliacoes);
  EXPECT_FALSE(SugereSapata(d));
}

TEST(ProjetoDaSapata, AlturasSugeridas) {
  struct Caso {
    const char* nome;
    double nk, xsap, ysap;
    bool talude;
    double htCalculado, ht;
    bool htNoMinimo, h0NoTerco, h0NoMinimo;
    double h0Taludes, h0;
  };
  const Caso casos[] = {
      // Rigidity 53.3 cm → 55; the slopes leave 8.8 cm, Ht/3 18.3 cm, then the 20 cm floor.
      {"exemplo", 1e6, 1.8, 2.1, true, 0.55, 0.55, false, true, true, 0.08811978464829942, 0.20},
      {"exemplo sem talude", 1e6, 1.8, 2.1, false, 0.55, 0.55, false, false, true, 0, 0.20},
      // 13.3 cm → 15 cm, raised to 40; the 5 cm overhang along Y needs 37.1 cm → 40 cm.
      {"planta mínima", 1e4, 0.6, 0.6, true, 0.15, 0.40, true, false, false, 0.3711324865405187,
       0.40},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata d = DadosDoExemplo();
    d.nk = c.nk;
    d.talude = c.talude;
    const AlturasSugeridas a = SugereAlturas(d, c.xsap, c.ysap);
    EXPECT_NEAR(a.htCalculado, c.htCalculado, kTolMetro);
    EXPECT_NEAR(a.ht, c.ht, kTolMetro);
    EXPECT_EQ(a.htNoMinimo, c.htNoMinimo);
    EXPECT_EQ(a.h0NoTerco, c.h0NoTerco);
    EXPECT_EQ(a.h0NoMinimo, c.h0NoMinimo);
    EXPECT_NEAR(a.h0Taludes, c.h0Taludes, kTolMetro);
    EXPECT_NEAR(a.h0Terco, c.ht / 3, kTolMetro);
    EXPECT_NEAR(a.h0, c.h0, kTolMetro);
  }
}

TEST(ProjetoDaSapata, VerificacaoDaPlantaNaOrdemDoAviso) {
  using F = FalhaDaPlanta;
  struct Caso {
    const char* nome;
    double xsap, ysap, nk, mkx, mky, tadmMin, xpil;
    FalhaDaPlanta falha;
    bool proporcaoExcessiva;
  };
  const Caso casos[] = {
      {"aceita", 2.0, 2.2, 1e6, 0, 0, -0.01e6, 0.2, F::Nenhuma, false},
      // 3.57 m² below 0.99 · 3.667 m².
      {"área", 1.7, 2.1, 1e6, 0, 0, -0.01e6, 0.2, F::AreaInsuficiente, false},
      {"Xsap abaixo de 60 cm", 0.55, 0.6, 1e4, 0, 0, -0.01e6, 0.2, F::XsapAbaixoDoMinimo, false},
      {"Ysap abaixo de 60 cm", 0.6, 0.55, 1e4, 0, 0, -0.01e6, 0.2, F::YsapAbaixoDoMinimo, false},
      // 0.8 x 5 m under a 1 m wide column: long and narrower than the column.
      {"menor que o pilar", 0.8, 5.0, 1e6, 0, 0, -0.01e6, 1.0, F::MenorQueOPilar, true},
      {"longa", 1.0, 4.0, 1e6, 0, 0, -0.01e6, 0.2, F::Nenhuma, true},
      // 6·600 kN·m / 1000 kN = 3.6 m.
      {"núcleo em X", 3.0, 3.0, 1e6, 0, 600000, -0.01e6, 0.2, F::ForaDoNucleoX, false},
      {"núcleo em Y", 3.0, 3.0, 1e6, 600000, 0, -0.01e6, 0.2, F::ForaDoNucleoY, false},
      // 1100 kN over 3.6575 m²: 300.75 kPa.
      {"tensão máxima", 1.75, 2.09, 1e6, 0, 0, -0.01e6, 0.2, F::TensaoMaximaAcimaDaAdmissivel,
       false},
      // 122.2 − 11.1 = 111.1 kPa below 120 kPa.
      {"tensão mínima", 3.0, 3.0, 1e6, 50000, 0, 0.12e6, 0.2, F::TensaoMinimaAbaixoDaAdmitida,
       false},
      // 55 − 30 − 30 = −5 kPa: above −10 kPa, yet a corner in tension.
      {"base tracionada", 2.0, 2.0, 2e5, 40000, 40000, -0.01e6, 0.2, F::BaseTracionada, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosDaSapata d = DadosDoExemplo();
    d.nk = c.nk;
    d.mkx = c.mkx;
    d.mky = c.mky;
    d.tadmMin = c.tadmMin;
    d.xpil = c.xpil;
    const VerificacaoDaPlanta v = VerificaPlanta(d, {c.xsap, c.ysap, 0.6, 0.25});
    EXPECT_EQ(v.falha, c.falha);
    EXPECT_EQ(v.proporcaoExcessiva, c.proporcaoExcessiva);
    EXPECT_NEAR(v.amin, 1.1 * c.nk / 0.3e6, kTolMetro);
    EXPECT_NEAR(v.area, c.xsap * c.ysap, kTolMetro);
    // Nothing after the first failure of the plan itself is computed.
    if (c.falha != F::Nenhuma && c.falha <= F::MenorQueOPilar) {
      EXPECT_EQ(v.tensoes.sigmaMax, 0);
    }
  }
}

TEST(ProjetoDaSapata, VerificacaoDasAlturas) {
  struct Caso {
    const char* nome;
    double ht, h0;
    bool htAbaixo;
    FalhaDasAlturas falha;
    double h0Minimo;
  };
  const Caso casos[] = {
      // Rigidity asks for 53.3 cm; H0 for 20 cm (Ht/3 16.7, slopes 3.8 cm).
      {"Ht abaixo do mínimo", 0.50, 0.20, true, FalhaDasAlturas::Nenhuma, 0.20},
      {"aceitas", 0.60, 0.25, false, FalhaDasAlturas::Nenhuma, 0.20},
      {"H0 abaixo do mínimo", 0.55, 0.15, false, FalhaDasAlturas::H0AbaixoDoMinimo, 0.20},
      // H0 70 cm over Ht 60 cm: its minimum is Ht/3 = 20 cm, met; above Ht.
      {"H0 acima de Ht", 0.60, 0.70, false, FalhaDasAlturas::H0AcimaDeHt, 0.20},
      // Ht 1.2 m: the slopes ask for 1.2 − tan 30°·0.8 = 73.8 cm.
      {"H0 pelo talude", 1.20, 0.70, false, FalhaDasAlturas::H0AbaixoDoMinimo,
       1.2 - std::tan(std::numbers::pi / 6) * 0.8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const VerificacaoDasAlturas v = VerificaAlturas(DadosDoExemplo(), {1.8, 2.1, c.ht, c.h0});
    EXPECT_EQ(v.htAbaixoDoMinimo, c.htAbaixo);
    EXPECT_EQ(v.falha, c.falha);
    EXPECT_NEAR(v.minimas.htMinimo, 1.6 / 3, kTolMetro);
    EXPECT_NEAR(v.minimas.h0Minimo, c.h0Minimo, kTolMetro);
  }
}

TEST(ProjetoDaSapata, RamosDoDimensionamento) {
  const DadosDaSapata exemplo = DadosDoExemplo();
  // Column-base stress 14 MPa above 20 % of fcd (3.57 MPa): Z = 0.85·D.
  const DimensionamentoDaSapata limitado =
      DimensionaSapata(exemplo, {1.8, 2.1, 0.55, 0.20}, kFyd50, true);
  EXPECT_NEAR(limitado.sigmaPilar, 14e6, 1);
  EXPECT_NEAR(limitado.limiteNaBaseDoPilar, 0.2 * 25e6 / 1.4, 1e-6);
  EXPECT_TRUE(limitado.bracoReduzido);
  EXPECT_NEAR(limitado.z, 0.85 * 0.5, kTolMetro);
  // A 60 x 60 cm column under 300 kN: 1.17 MPa, Z = D.
  DadosDaSapata largo = exemplo;
  largo.xpil = largo.ypil = 0.6;
  largo.nk = 3e5;
  const DimensionamentoDaSapata inteiro =
      DimensionaSapata(largo, {1.2, 1.2, 0.40, 0.20}, kFyd50, true);
  EXPECT_FALSE(inteiro.bracoReduzido);
  EXPECT_NEAR(inteiro.z, 0.35, kTolMetro);
  // fck 20 MPa and a light load: 0.132 % raised to 0.15 %, and the minimum governs both ways.
  DadosDaSapata leve = exemplo;
  leve.fck = 20e6;
  leve.nk = 2e5;
  const DimensionamentoDaSapata minimo =
      DimensionaSapata(leve, {0.9, 1.2, 0.40, 0.20}, kFyd50, false);
  EXPECT_TRUE(minimo.taxaNoPiso);
  EXPECT_DOUBLE_EQ(minimo.rhoMinima, kTaxaMinimaAbsoluta);
  EXPECT_TRUE(minimo.asxPelaMinima);
  EXPECT_TRUE(minimo.asyPelaMinima);
  EXPECT_NEAR(minimo.asx, 0.67 * 0.0015 * 0.40 * 1.2 * 1e4, 1e-9);
  EXPECT_NEAR(minimo.asy, 0.67 * 0.0015 * 0.40 * 0.9 * 1e4, 1e-9);
  // The worked footing: the ties govern.
  const DimensionamentoDaSapata r =
      DimensionaSapata(exemplo, {1.8, 2.1, 0.55, 0.20}, kFyd50, false);
  EXPECT_FALSE(r.taxaNoPiso);
  EXPECT_FALSE(r.asxPelaMinima);
  EXPECT_FALSE(r.bracoReduzido);
}

TEST(LeituraDaSapata, MesmosValoresSIEmQualquerSistemaDeUnidades) {
  const Campos campos =
      Com(kExemplo, {{sap::kMkXX, "5000"}, {sap::kMkYY, "-3000"}, {sap::kTipoAco, "2"}});
  const Entradas usual = Digita(campos);
  for (const Entradas& e : {usual, EmSI(usual)}) {
    SCOPED_TRACE(e.UnidadesSI() ? "SI" : "usuais");
    const Ponderadores p = LePonderadores(e);
    EXPECT_FALSE(p.foraDoPadrao);
    const LeituraDaSapata l = LeSapata(e, p);
    ASSERT_FALSE(l.recusa);
    ASSERT_FALSE(l.recusaDaSapata);
    EXPECT_EQ(l.aco, Aco::CA60);
    EXPECT_NEAR(l.fyd, 600e6 / 1.15, 1e-3);
    EXPECT_NEAR(l.fcd, 25e6 / 1.4, 1e-3);
    EXPECT_NEAR(l.d.fck, 25e6, 1e-3);
    EXPECT_NEAR(l.d.nk, 1e6, 1e-6);
    EXPECT_NEAR(l.d.mkx, 50000, 1e-6);
    EXPECT_NEAR(l.d.mky, -30000, 1e-6);
    EXPECT_NEAR(l.d.tadm, 0.3e6, 1e-6);
    EXPECT_NEAR(l.d.tadmMin, -0.01e6, 1e-6);
    EXPECT_NEAR(l.d.xpil, 0.2, kTolMetro);
    EXPECT_NEAR(l.d.d1, 0.05, kTolMetro);
    // The suggestion written into the fields: 200 x 230 x 60 cm.
    EXPECT_NEAR(l.g.xsap, 2.0, kTolMetro);
    EXPECT_NEAR(l.g.ysap, 2.3, kTolMetro);
    EXPECT_NEAR(l.g.ht, 0.6, kTolMetro);
    EXPECT_TRUE(l.sugerir);
  }
}

TEST(LeituraDaSapata, RecusasAntesEDepoisDoBlocoDeEntrada) {
  struct Caso {
    const char* nome;
    Campos campos;
    std::string recusa;    // before the input block
    std::string daSapata;  // after it
    int tipo;
  };
  const Caso casos[] = {
      {"fck nulo",
       {{sap::kFck, "0"}},
       "DADOS INVÁLIDOS\r\nFCK DEVE SER MAIOR QUE ZERO",
       "",
       kNotaErro},
      {"carga negativa",
       {{sap::kFzk, "-1"}},
       "DADOS INVÁLIDOS\r\nFORÇA NORMAL DEVE SER MAIOR QUE ZERO",
       "",
       kNotaAviso},
      {"fck acima de 90 MPa",
       {{sap::kFck, "950"}},
       "Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014",
       "",
       kNotaErro},
      {"D1 negativo",
       {{sap::kD1, "-1"}},
       "DADOS INVÁLIDOS\r\nD1 NÃO PODE SER NEGATIVO",
       "",
       kNotaAviso},
      {"majorador adicional nulo",
       {{sap::kGamaSapata, "0"}},
       "",
       "DADOS INVÁLIDOS\r\nMAJORADOR ADICIONAL DEVE SER MAIOR QUE ZERO",
       kNotaAviso},
      // 1e308 Tf is no finite number of newtons.
      {"carga enorme",
       {{sap::kFzk, "1e308"}},
       "DADOS INVÁLIDOS\r\nVALOR FORA DO INTERVALO ACEITO",
       "",
       kNotaAviso},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const Entradas e = Digita(Com(kExemplo, c.campos));
    const LeituraDaSapata l = LeSapata(e, LePonderadores(e));
    EXPECT_EQ(l.recusa ? l.recusa->texto : "", c.recusa);
    EXPECT_EQ(l.recusaDaSapata ? l.recusaDaSapata->texto : "", c.daSapata);
    const auto& parada = l.recusa ? l.recusa : l.recusaDaSapata;
    ASSERT_TRUE(parada);
    EXPECT_EQ(parada->tipo, c.tipo);
  }
  // A load below the least one is designed as the least one.
  const Entradas e = Digita(Com(kExemplo, {{sap::kFzk, "0.05"}}));
  EXPECT_DOUBLE_EQ(LeSapata(e, LePonderadores(e)).d.nk, kCargaMinima);
}

TEST(ProjetoDaSapata, ParadasComoCamposNaOrdemDoProjeto) {
  const Entradas exemplo = Digita(kExemplo);
  const LeituraDaSapata base = LeSapata(exemplo, LePonderadores(exemplo));

  // The suggested dimensions: no checks of what was typed, the worked design.
  const ProjetoDaSapata sugerido = ProjetaSapata(base);
  ASSERT_TRUE(sugerido.sugestao);
  EXPECT_TRUE(sugerido.plantaSugerida);
  EXPECT_TRUE(sugerido.alturasSugeridas);
  EXPECT_FALSE(sugerido.Parou());
  EXPECT_NEAR(sugerido.dimensionamento.tx, 440000, 1e-6);

  struct Caso {
    const char* nome;
    GeometriaDaSapata g;
    double d1;
    FalhaDaPlanta planta;
    FalhaDasAlturas alturas;
    bool d1AcimaDaAltura, bielaEsmagada;
  };
  const Caso casos[] = {
      {"área",
       {1.7, 2.1, 0.55, 0.20},
       0.05,
       FalhaDaPlanta::AreaInsuficiente,
       FalhaDasAlturas::Nenhuma,
       false,
       false},
      {"H0 acima de Ht",
       {1.8, 2.1, 0.60, 0.70},
       0.05,
       FalhaDaPlanta::Nenhuma,
       FalhaDasAlturas::H0AcimaDeHt,
       false,
       false},
      {"D1 acima de Ht",
       {1.8, 2.1, 0.55, 0.20},
       0.60,
       FalhaDaPlanta::Nenhuma,
       FalhaDasAlturas::Nenhuma,
       true,
       false},
      // τsd = 1.4·1000 kN / (1.4 m · 0.20 m) = 5 MPa above τRd2 4.34 MPa.
      {"bielas",
       {1.8, 2.1, 0.55, 0.20},
       0.35,
       FalhaDaPlanta::Nenhuma,
       FalhaDasAlturas::Nenhuma,
       false,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    LeituraDaSapata l = base;
    l.sugerir = false;
    l.g = c.g;
    l.d.d1 = c.d1;
    const ProjetoDaSapata p = ProjetaSapata(l);
    EXPECT_FALSE(p.sugestao);
    EXPECT_EQ(p.planta.falha, c.planta);
    EXPECT_EQ(p.alturas.falha, c.alturas);
    EXPECT_EQ(p.d1AcimaDaAltura, c.d1AcimaDaAltura);
    EXPECT_EQ(p.dimensionamento.bielaEsmagada, c.bielaEsmagada);
    EXPECT_TRUE(p.Parou());
    // Nothing is designed past a stop of the dimensions.
    if (!c.bielaEsmagada) {
      EXPECT_EQ(p.dimensionamento.tx, 0);
    }
  }
}
