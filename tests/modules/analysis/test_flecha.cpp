// The deflection engine: the 20 × 50 cm beam worked by hand, the high-strength branch, the cap of
// the inertia, creep by dates, the stand-in of a zero area, and the values it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/formato.h"
#include "modules/analysis/flecha.h"

namespace {

using namespace trelix::analise;
using trelix::ErroDeCalculo;

const DadosDaSecao kViga{.fck = 25e6,
                         .alfaEc = 1,
                         .bw = 0.2,
                         .h = 0.5,
                         .d1 = 0.05,
                         .areaTracionada = 6,
                         .areaComprimida = 0};

TEST(FlechaSecao, VigaDeReferencia) {
  const ResultadoDaSecao s = CalculaSecao(kViga);
  EXPECT_TRUE(s.fckAte50);
  EXPECT_DOUBLE_EQ(s.AlfaI, 0.8625);
  EXPECT_NEAR(s.Ecs, 24.15e9, 1);  // 0.8625 · 5600 · 5 MPa
  EXPECT_DOUBLE_EQ(s.D, 0.45);
  EXPECT_NEAR(s.AlfaE, 210.0 / 24.15, 1e-12);
  EXPECT_NEAR(s.TaxaDeAcoTracionado, 0.006, 1e-15);
  EXPECT_EQ(s.TaxaDeAcoComprimido, 0);
  // Stage II by hand: αE·As/bw = 0.026087, √(1 + 2·0.2·0.45/(αE·As)) = √35.5 = 5.95819.
  EXPECT_NEAR(s.estadioII.Xii, 0.129344, 1e-6);
  EXPECT_NEAR(s.estadioII.z, 0.40689, 1e-5);
  EXPECT_NEAR(s.I, 0.2 * 0.125 / 12, 1e-15);
  EXPECT_NEAR(s.estadioII.Iii, 6.807e-4, 1e-7);
  EXPECT_NEAR(s.Mr, 0.075 * 0.2 * 0.25 * std::pow(25.0, 2.0 / 3) * 1e6, 1e-6);
  EXPECT_NEAR(s.Mr, 32062.05, 0.01);
}

TEST(FlechaSecao, EstadioIIFechaOEquilibrio) {
  // The neutral axis of the cracked section balances the moments of area: bw·x²/2 = αE·As·(d − x).
  for (double as : {1e-6, 2e-4, 6e-4, 3e-3}) {
    const EstadioII e = SecaoFissurada(0.2, 0.45, 8.7, as);
    EXPECT_NEAR(0.2 * e.Xii * e.Xii / 2, 8.7 * as * (0.45 - e.Xii), 1e-12) << as;
    // Iii is the inertia of the compressed block plus the transformed steel about the axis.
    const double iii = 0.2 * std::pow(e.Xii, 3) / 3 + 8.7 * as * std::pow(0.45 - e.Xii, 2);
    EXPECT_NEAR(e.Iii, iii, 1e-12) << as;
  }
}

TEST(FlechaSecao, AcimaDe50MPaUsaAsLeisDaClasse) {
  DadosDaSecao d = kViga;
  d.fck = 60e6;
  const ResultadoDaSecao s = CalculaSecao(d);
  EXPECT_FALSE(s.fckAte50);
  EXPECT_DOUBLE_EQ(s.AlfaI, 0.95);
  EXPECT_NEAR(s.Ecs, 0.95 * 21500 * std::cbrt(6 + 1.25) * 1e6, 1);
  // fctm = 2.12·ln(1 + 0.11·60) MPa; Mr = 1.5·fctm·bw·h²/6. The 0.3·fck^(2/3) law would give more.
  const double fctm = 2.12 * std::log(1 + 0.11 * 60) * 1e6;
  EXPECT_NEAR(s.Mr, 1.5 * fctm * 0.2 * 0.25 / 6, 1e-6);
  EXPECT_LT(s.Mr, 0.075 * 0.2 * 0.25 * std::pow(60.0, 2.0 / 3) * 1e6);
  // At 50 MPa both laws meet: the first branch holds.
  EXPECT_NEAR(MomentoDeFissuracao(0.2, 0.5, 50e6),
              0.075 * 0.2 * 0.25 * std::pow(50.0, 2.0 / 3) * 1e6, 1e-6);
  EXPECT_NEAR(MomentoDeFissuracao(0.2, 0.5, 90e6),
              0.25 * 0.2 * 0.25 * 2.12 * std::log(1 + 9.9) * 1e6, 1e-6);
}

TEST(FlechaSecao, AreaNulaUsaUmCentesimoDeCm2NoEstadioII) {
  DadosDaSecao d = kViga;
  d.areaTracionada = 0;
  const ResultadoDaSecao s = CalculaSecao(d);
  EXPECT_EQ(s.TaxaDeAcoTracionado, 0);
  EXPECT_DOUBLE_EQ(s.AsEstadioII, 1e-6);
  EXPECT_TRUE(std::isfinite(s.estadioII.Xii));
  EXPECT_GT(s.estadioII.Iii, 0);
}

TEST(FlechaModelo, VigaDeReferenciaModeloA) {
  const ResultadoDaSecao s = CalculaSecao(kViga);
  const DadosDoModelo dm{.Ma = 62500, .Alfa = 5.0 / 48, .L = 5, .G = 15000, .Q = 5000};
  const ResultadoDoModelo m = CalculaModelo(s, dm);
  EXPECT_FALSE(m.Ieq.Limitada);
  EXPECT_NEAR(m.Ieq.Adotada, 8.70e-4, 1e-6);
  EXPECT_DOUBLE_EQ(m.fluencia.t0, 0.5);
  EXPECT_DOUBLE_EQ(m.fluencia.t1, 70);
  EXPECT_NEAR(m.fluencia.Xi0, 0.54364, 1e-5);
  EXPECT_NEAR(m.fluencia.Xi1, 0.68 * std::pow(0.996, 70) * std::pow(70, 0.32), 1e-12);
  EXPECT_NEAR(m.fluencia.Xi1, 2.000, 1e-3);
  EXPECT_NEAR(m.fluencia.FatorFluencia, 1.457, 1e-3);
  EXPECT_DOUBLE_EQ(m.flechas.CargaQuasePermanente, 16500);
  EXPECT_NEAR(m.flechas.Imediata, 0.0064, 5e-5);
  EXPECT_NEAR(m.flechas.Total, 0.0157, 5e-5);
  EXPECT_NEAR(m.flechas.Total, m.flechas.Imediata * (1 + m.fluencia.FatorFluencia), 1e-15);
}

TEST(FlechaModelo, InerciaLimitadaPeloPercentual) {
  struct Caso {
    double mr, ma, iii, r;
    bool naoFissurada, limitada;
    double adotada;  // as a share of I
  };
  const double i = 2e-3, iii = 6e-4;
  // Heavy steel: the cracked inertia passes the gross one.
  const double iiiGrande = 2.4e-3;
  const Caso casos[] = {
      {40000, 20000, iii, 1, false, true, 1},      // Mr > Ma: Branson passes I, cut to I
      {20000, 20000, iii, 1, false, false, 1},     // Mr = Ma: exactly I, nothing to cut
      {30000, 60000, iii, 0.3, false, true, 0.3},  // a cap below Branson's value
      {30000, 60000, iii, 2, false, false, (0.125 * i + 0.875 * iii) / i},
      // Mr > Ma with Iii > I: Branson's extrapolation falls below I (here to -5.6·I); the
      // uncracked section keeps I, and the user's cap still applies after it.
      {40000, 20000, iiiGrande, 1, true, false, 1},
      {40000, 20000, iiiGrande, 2, true, false, 1},
      {40000, 20000, iiiGrande, 0.5, true, true, 0.5},
      {25000, 20000, iiiGrande, 1, true, false, 1},
      // Cracked (Ma > Mr): Branson lies between I and Iii, above I, and is cut to I as before.
      {20000, 40000, iiiGrande, 1, false, true, 1},
      {20000, 40000, iiiGrande, 2, false, false, (0.125 * i + 0.875 * iiiGrande) / i},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.mr << " " << c.ma << " " << c.iii << " " << c.r);
    const InerciaEquivalente ieq = InerciaDeBranson(c.mr, c.ma, i, c.iii, c.r);
    const double razao3 = std::pow(c.mr / c.ma, 3);
    EXPECT_NEAR(ieq.Branson, razao3 * i + (1 - razao3) * c.iii, 1e-15);
    EXPECT_EQ(ieq.NaoFissurada, c.naoFissurada);
    EXPECT_EQ(ieq.Limitada, c.limitada);
    EXPECT_NEAR(ieq.Adotada / i, c.adotada, 1e-12);
  }
}

// 20 × 40 cm, fck 20 MPa, D1 4 cm, As 24 cm² (3 %): Iii ≈ 1.07·I. A larger moment can only lower
// the stiffness, so the deflection grows with the load, through the cracking moment and beyond.
TEST(FlechaModelo, ArmaduraPesadaFlechaCresceComACarga) {
  const DadosDaSecao viga{.fck = 20e6,
                          .alfaEc = 1,
                          .bw = 0.2,
                          .h = 0.4,
                          .d1 = 0.04,
                          .areaTracionada = 24,
                          .areaComprimida = 0};
  const ResultadoDaSecao s = CalculaSecao(viga);
  ASSERT_GT(s.estadioII.Iii, s.I);
  double anterior = 0;
  for (double g = 500; g <= 20000; g += 500) {
    SCOPED_TRACE(g);
    const DadosDoModelo dm{.Ma = g * 25 / 8, .Alfa = 5.0 / 48, .L = 5, .G = g, .Q = 0};
    const ResultadoDoModelo m = CalculaModelo(s, dm);
    EXPECT_EQ(m.Ieq.NaoFissurada, dm.Ma < s.Mr);
    EXPECT_GT(m.Ieq.Adotada, 0);
    EXPECT_LE(m.Ieq.Adotada, s.I * (1 + 1e-12));
    EXPECT_GT(m.flechas.Total, anterior);
    anterior = m.flechas.Total;
  }
}

TEST(FlechaFluencia, XiPorIdade) {
  EXPECT_DOUBLE_EQ(Xi(70), 0.68 * std::pow(0.996, 70) * std::pow(70, 0.32));
  EXPECT_EQ(Xi(2101.0 / 30), 2);
  EXPECT_EQ(Xi(100), 2);
  EXPECT_EQ(Xi(0), 0);
  EXPECT_FALSE(AcimaDe70Meses(70));
  EXPECT_TRUE(AcimaDe70Meses(2101.0 / 30));
  // Compression steel reduces the creep factor: 1 + 50·ρ'.
  const Fluencia f = CalculaFluencia(30, 2400, 0.004);
  EXPECT_DOUBLE_EQ(f.Xi1, 2);
  EXPECT_NEAR(f.FatorFluencia, (2 - Xi(1)) / 1.2, 1e-15);
  const Fluencia semAco = CalculaFluencia(30, 2400, 0);
  EXPECT_DOUBLE_EQ(semAco.FatorFluencia, semAco.CoeficienteFluencia);
}

TEST(FlechaFalhas, ValoresQueNaoDescrevemUmaViga) {
  const ResultadoDaSecao s = CalculaSecao(kViga);
  struct Caso {
    const char* nome;
    std::function<void()> chamada;
  };
  const Caso casos[] = {
      {"Ma nulo", [&] { InerciaDeBranson(s.Mr, 0, s.I, s.estadioII.Iii, 1); }},
      {"carga total nula", [&] { CalculaFlechas(0.1, 0, 0, 1000, 5, s.Ecs, s.I, 1); }},
      {"Ieq nula", [&] { CalculaFlechas(0.1, 1, 1, 1000, 5, s.Ecs, 0, 1); }},
      {"D1 maior que H",
       [] {
         DadosDaSecao d = kViga;
         d.d1 = 0.6;
         CalculaSecao(d);
       }},
      {"largura nula",
       [] {
         DadosDaSecao d = kViga;
         d.bw = 0;
         CalculaSecao(d);
       }},
      {"área negativa",
       [] {
         DadosDaSecao d = kViga;
         d.areaComprimida = -1;
         CalculaSecao(d);
       }},
      {"fck NaN", [] { ModuloSecante(std::nan(""), 1); }},
      {"idade negativa", [] { Xi(-1); }},
  };
  for (const Caso& c : casos) EXPECT_THROW(c.chamada(), ErroDeCalculo) << c.nome;
}

TEST(FlechaMemoria, LinhasDoLimiteEDaIdadeAcimaDe70Meses) {
  const ResultadoDaSecao s = CalculaSecao(kViga);
  DadosDoModelo dm{.Ma = 20000, .Alfa = 5.0 / 48, .L = 5, .G = 5000, .Q = 1000};
  dm.diasDesdeConcretagem = 2101;
  dm.textoDiasDesdeConcretagem = "2101";
  const ResultadoDoModelo m = CalculaModelo(s, dm);
  ASSERT_TRUE(m.Ieq.Limitada);  // Mr 32 062 > Ma 20 000
  TextosDoModelo t;
  t.modeloFator = "F";
  t.linhasAlfa = {"    :::Alfa = 5 / 48"};
  t.modeloFlecha = "T";
  const auto l = MemoriaDoModelo(s, dm, m, t);
  auto tem = [&l](const std::string& linha) {
    return std::find(l.begin(), l.end(), linha) != l.end();
  };
  EXPECT_TRUE(tem("  Como Ieq maior que 100% de I, adota-se Ieq = 1 * I !"));
  EXPECT_TRUE(tem("    Ieq = 1 * 2.083e-3 "));
  EXPECT_TRUE(tem("    :::Ieq = 2.083e-3 m^4"));
  EXPECT_FALSE(tem("  Percentual da inércia equivalente de Branson em relação à bruta:"));
  EXPECT_TRUE(tem("    :::DiasDesdeConcretagem = 2101 dias (70 meses)"));
  EXPECT_TRUE(tem("    Como 2101/30 maior que 70, adota-se:"));
  EXPECT_TRUE(tem("    :::CoeficienteFluênciaFinal = 2"));
}

TEST(FlechaMemoria, SecaoNaoFissuradaComIiiMaiorQueI) {
  const ResultadoDaSecao s = CalculaSecao({.fck = 20e6,
                                           .alfaEc = 1,
                                           .bw = 0.2,
                                           .h = 0.4,
                                           .d1 = 0.04,
                                           .areaTracionada = 24,
                                           .areaComprimida = 0});
  TextosDoModelo t;
  t.modeloFator = "F";
  t.linhasAlfa = {"    :::Alfa = 5 / 48"};
  t.modeloFlecha = "T";
  struct Caso {
    double r;
    std::vector<std::string> trecho;  // the lines after the Branson template
  };
  const Caso casos[] = {
      {1,
       {"    Ieq = -4.935e-4 m^4",
        "  Como Mr maior ou igual a Ma, a seção não fissura: adota-se Ieq = I !",
        "    :::Ieq = 1.067e-3 m^4",
        "  Percentual da inércia equivalente de Branson em relação à bruta:",
        "    :::Ieq / I = 100 %", " "}},
      {0.5,
       {"    Ieq = -4.935e-4 m^4",
        "  Como Mr maior ou igual a Ma, a seção não fissura: adota-se Ieq = I !",
        "  Como Ieq maior que 50% de I, adota-se Ieq = 0.5 * I !",
        "    Ieq = PercentualMáximoInérciaBruta * I ", "    Ieq = 0.5 * 1.067e-3 ",
        "    :::Ieq = 5.333e-4 m^4", " "}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.r);
    // Model A, 5 m, G 2 kN/m: Ma = 6250 N·m under Mr = 17 683 N·m.
    const DadosDoModelo dm{.Ma = 6250, .Alfa = 5.0 / 48, .L = 5, .G = 2000, .Q = 0, .r = c.r};
    const auto l = MemoriaDoModelo(s, dm, CalculaModelo(s, dm), t);
    const std::string modelo =
        "    Ieq = ( 17683.351 / 6250 )³ * 1.067e-3 + [ 1 - ( 17683.351 / 6250 )³ ] * 1.139e-3 ";
    auto it = std::find(l.begin(), l.end(), modelo);
    ASSERT_NE(it, l.end());
    ++it;
    ASSERT_GE(static_cast<size_t>(l.end() - it), c.trecho.size());
    EXPECT_EQ(std::vector<std::string>(it, it + static_cast<long>(c.trecho.size())), c.trecho);
  }
}

TEST(FlechaMemoria, SecaoAcimaDe50MPa) {
  DadosDaSecao d = kViga;
  d.fck = 60e6;
  const auto l = MemoriaDaSecao(d, CalculaSecao(d));
  auto tem = [&l](const std::string& linha) {
    return std::find(l.begin(), l.end(), linha) != l.end();
  };
  EXPECT_TRUE(tem("  Mr = 0.25 * 0.2 * 0.5² * 2.12 * ln( 1 + 0.11 * 60000000 * 1e-6 ) * 1e6"));
  EXPECT_TRUE(tem("  Módulo de elasticidade secante do concreto (Fck acima de 50MPa):"));
  EXPECT_TRUE(
      tem("    Ecs = 0.95 * 1 * 21.5 * 1e3 * 1 * Power( 60000000 / 1e6 / 10 + 1.25 , 1 / 3 ) * "
          "1e6"));
}

}  // namespace
