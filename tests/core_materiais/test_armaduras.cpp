// Rebar catalogue: diameter series, bar area, excess texts and their classification, spacing
// classes, the 0.5 cm spacing rounding and the exact lines of the quantity and spacing lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/armaduras.h"
#include "core/formato.h"

using namespace trelix;

namespace {
const std::string kTres = "*** -verdeclaro -negrito";
const std::string kDuas = "**  -cinzaescuro";
const std::string kUma = "* -cinzaclaro";

const std::string kEspacoBom =
    "    -verdeclaro -negrito";                      // three blanks + " -verdeclaro -negrito"
const std::string kEspacoMedio = "   -cinzaescuro";  // two blanks + " -cinzaescuro"
const std::string kEspacoRuim = "  -cinzaclaro";     // one blank + " -cinzaclaro"
}  // namespace

TEST(SerieDeBitolas, TresSeries) {
  const std::vector<double> longas = {6.3, 8, 10, 12.5, 16, 20, 25, 32, 40};
  const std::vector<double> ca60 = {4.2, 5, 6, 7, 8, 9.5};
  auto comoVetor = [](std::span<const double> s) {
    return std::vector<double>(s.begin(), s.end());
  };
  EXPECT_EQ(comoVetor(SerieDeBitolas(Aco::CA25)), longas);
  EXPECT_EQ(comoVetor(SerieDeBitolas(Aco::CA50)), longas);
  EXPECT_EQ(comoVetor(SerieDeBitolas(Aco::CA60)), ca60);
}

TEST(A1, AreaDaBarra) {
  struct Caso {
    double phi, area;
  };
  const Caso casos[] = {{6.3, 0.3117245}, {10, 0.7853982},  {16, 2.0106193},
                        {20, 3.1415927},  {40, 12.5663706}, {4.2, 0.1385442}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.phi);
    EXPECT_NEAR(A1(c.phi), c.area, 1e-7);
  }
}

TEST(TextoDeExcesso, SinalEPercentual) {
  struct Caso {
    double fornecida, necessaria;
    const char* texto;
  };
  const Caso casos[] = {
      {8.416562, 8.235, "+2.2%"},
      {10.053096, 8.235, "+22.1%"},
      {12.566371, 8.235, "+52.6%"},
      {110, 100, "+10.0%"},
      {110.04, 100, "+10.0%"},
      {110.06, 100, "+10.1%"},
      {100.25, 100, "+0.3%"},  // 0.25 exactly: halves away from zero
      {90, 100, "-10.0%"},
      {5, 10, "-50.0%"},
      {100, 100, "-0.0%"},
      {100 + 1e-13, 100, "-0.0%"},  // one ulp above is no excess
      {1e-12 + 0.7853981633974483, 0.7853981633974483, "-0.0%"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(TextoDeExcesso(c.fornecida, c.necessaria), c.texto);
  }
}

TEST(ClassificaEficienciaDaArmadura, PeloTextoImpresso) {
  struct Caso {
    const char* texto;
    std::string classe;
  };
  const Caso casos[] = {
      {"+2.2%", kTres}, {"-0.0%", kTres},   {"+0.0%", kTres},   {"+10.0%", kTres},
      {"10", kTres},    {"+10.1%", kDuas},  {"+14.4%", kDuas},  {"+20.0%", kDuas},
      {"+20.1%", kUma}, {"+22.1%", kUma},   {"+95.3%", kUma},   {"-0.1%", "X"},
      {"-50.0%", "X"},  {" +5.0% ", kTres}, {"%+5.0%%", kTres},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    ServicosGravados servicos;
    EXPECT_EQ(ClassificaEficienciaDaArmadura(c.texto, servicos), c.classe);
    EXPECT_TRUE(servicos.mensagens.empty());
  }
}

TEST(ClassificaEficienciaDaArmadura, ClassificaOTextoNaoOValor) {
  // 10.04 % prints "+10.0%" and keeps three stars; 10.06 % prints "+10.1%" and gets two.
  ServicosGravados servicos;
  EXPECT_EQ(ClassificaEficienciaDaArmadura(TextoDeExcesso(110.04, 100), servicos), kTres);
  EXPECT_EQ(ClassificaEficienciaDaArmadura(TextoDeExcesso(110.06, 100), servicos), kDuas);
  EXPECT_EQ(ClassificaEficienciaDaArmadura(TextoDeExcesso(120.04, 100), servicos), kDuas);
  EXPECT_EQ(ClassificaEficienciaDaArmadura(TextoDeExcesso(120.06, 100), servicos), kUma);
}

TEST(ClassificaEficienciaDaArmadura, TextoInvalidoAvisaENaoClassifica) {
  const char* textos[] = {"", "%", "abc%", "+-1%", "1,5%", "nan%", "inf", "1.2.3%", "+"};
  for (const char* t : textos) {
    SCOPED_TRACE(t);
    ServicosGravados servicos;
    std::string saida = "anterior";
    if (auto classe = ClassificaEficienciaDaArmadura(t, servicos)) saida = *classe;
    EXPECT_EQ(saida, "anterior");
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0], "Instabilidade ao classificar eficiência da armadura.");
  }
}

TEST(ClasseDoEspacamento, FaixasEFronteiras) {
  struct Caso {
    double s;
    std::string classe;
  };
  const Caso casos[] = {
      {0.5, kEspacoRuim},
      {5.5, kEspacoRuim},
      {std::nextafter(6.0, 0.0), kEspacoMedio},  // 6 one ulp low is still 6
      {6, kEspacoMedio},
      {9.5, kEspacoMedio},
      {10, kEspacoBom},
      {std::nextafter(10.0, 0.0), kEspacoBom},
      {15.5, kEspacoBom},
      {20, kEspacoBom},
      {std::nextafter(20.0, 100.0), kEspacoBom},
      {20.5, kEspacoMedio},
      {25, kEspacoMedio},
      {std::nextafter(25.0, 100.0), kEspacoMedio},
      {25.5, kEspacoRuim},
      {160.5, kEspacoRuim},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(ClasseDoEspacamento(c.s), c.classe);
  }
}

TEST(ArredondaEspacamento, ParaBaixoEmMeioCentimetro) {
  struct Caso {
    double s, arredondado;
  };
  const Caso casos[] = {
      {12.5, 12.5},
      {12.0, 12.0},
      {12.49, 12.0},
      {12.51, 12.5},
      {12.99, 12.5},
      {15.70796, 15.5},
      {0.3, 0.0},
      {std::nextafter(12.5, 0.0), 12.5},  // the fraction is 0.5 within rounding
      {std::nextafter(13.0, 0.0), 13.0},  // likewise 1: the next integer
      {0.29 * 100, 29.0},                 // 28.999999999999996
      {160.849544, 160.5},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(ArredondaEspacamento(c.s), c.arredondado);
  }
}

TEST(NumeroDeBarras, MultiploExatoDaAreaDaBarra) {
  // k bars' worth of area needs k bars, even where k·A1/A1 comes out one ulp above k (for example
  // 58 bars of 9.5 mm), and prints "-0.0%" with three stars.
  for (Aco aco : {Aco::CA50, Aco::CA60}) {
    for (double phi : SerieDeBitolas(aco)) {
      for (int k = 1; k <= 60; ++k) {
        SCOPED_TRACE(std::to_string(phi) + " mm x " + std::to_string(k));
        double a1 = A1(phi);
        double as = k * a1;
        long long n = NumeroDeBarras(as, a1);
        ASSERT_EQ(n, k);
        ServicosGravados servicos;
        std::string t = TextoDeExcesso(static_cast<double>(n) * a1, as);
        ASSERT_EQ(t, "-0.0%");
        ASSERT_EQ(ClassificaEficienciaDaArmadura(t, servicos), kTres);
      }
    }
  }
  EXPECT_EQ(NumeroDeBarras(8.235, A1(6.3)), 27);
  EXPECT_EQ(NumeroDeBarras(8.235, A1(40)), 1);
  EXPECT_EQ(NumeroDeBarras(1e-12, A1(40)), 1);  // at least one bar
  EXPECT_EQ(NumeroDeBarras(1000, A1(4.2)), 7218);
}

TEST(FolgaLivreMinima, MaiorEntreDoisCentimetrosBitolaEAgregado) {
  struct Caso {
    double phi, folga;  // mm, cm
  };
  const Caso casos[] = {{4.2, 2.28}, {6.3, 2.28}, {20, 2.28}, {25, 2.5}, {32, 3.2}, {40, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.phi);
    EXPECT_NEAR(FolgaLivreMinima(c.phi), c.folga, 1e-12);
  }
}

TEST(EspacamentoExequivel, FolgaEntreBarrasNoLimite) {
  struct Caso {
    double s, phi;  // cm, mm
    bool exequivel;
  };
  const Caso casos[] = {
      {2.91, 6.3, true},  // free gap 2.28 cm: exactly the aggregate limit
      {2.9, 6.3, false}, {3.5, 10, true}, {3, 10, false},   {1.5, 9.5, false},
      {5, 25, true},  // gap 2.5 = φ
      {4.5, 25, false},  {8, 40, true},   {7.5, 40, false}, {0, 4.2, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.s) + " cm, " + std::to_string(c.phi) + " mm");
    EXPECT_EQ(EspacamentoExequivel(c.s, c.phi), c.exequivel);
  }
}

TEST(BarrasPorCamada, MaiorQuantidadeQueCabeEntreAsFaces) {
  struct Caso {
    double bw, d1, phi;  // m, m, mm
    long long n;
  };
  const Caso casos[] = {
      // 20 cm wide, centres 5 cm from the faces: 10 cm between the outer bars.
      {0.20, 0.05, 6.3, 4},
      {0.20, 0.05, 10, 4},  // 3.33 cm apart, gap 2.33 cm; five would leave 1.5 cm
      {0.20, 0.05, 12.5, 3},
      {0.20, 0.05, 20, 3},
      {0.20, 0.05, 25, 3},  // gap 2.5 cm = φ, at the limit
      {0.20, 0.05, 32, 2},
      {0.20, 0.05, 40, 2},
      {0.12, 0.04, 10, 2},
      {0.12, 0.04, 20, 0},  // the two corner bars leave 2 cm
      {0.10, 0.05, 10, 0},  // no room between the faces at all
      {1.00, 0.05, 10, 28},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.bw) + " m, " + std::to_string(c.phi) + " mm");
    EXPECT_EQ(BarrasPorCamada(c.bw, c.d1, c.phi), c.n);
  }
}

TEST(ListaDeQuantidades, LinhasExatas) {
  struct Caso {
    const char* nome;
    double as;
    Aco aco;
    double bw, d1;
    std::vector<std::string> linhas;
  };
  const Caso casos[] = {
      // Every count fits one layer of a wide section; a single bar is no beam arrangement.
      {"8.235 cm², CA50, 1 m wide",
       8.235,
       Aco::CA50,
       1.0,
       0.05,
       {
           "  27 Ø 6.3   ( +2.2% )  " + kTres,
           "  17 Ø 8   ( +3.8% )  " + kTres,
           "  11 Ø 10   ( +4.9% )  " + kTres,
           "  7 Ø 12.5   ( +4.3% )  " + kTres,
           "  5 Ø 16   ( +22.1% )  " + kUma,
           "  3 Ø 20   ( +14.4% )  " + kDuas,
           "  2 Ø 25   ( +19.2% )  " + kDuas,
           "  2 Ø 32   ( +95.3% )  " + kUma,
       }},
      // The same area in a 20 cm beam: 27 Ø 6.3 would need seven layers.
      {"8.235 cm², CA50, 20 cm wide",
       8.235,
       Aco::CA50,
       0.20,
       0.05,
       {
           "  5 Ø 16   ( +22.1% )  " + kUma + " (2 camadas)",
           "  3 Ø 20   ( +14.4% )  " + kDuas,
           "  2 Ø 25   ( +19.2% )  " + kDuas,
           "  2 Ø 32   ( +95.3% )  " + kUma,
       }},
      // Four Ø 10 fill a layer: eight take exactly two layers, nine would take three.
      {"8 bars of 10 mm exactly, CA50, 20 cm wide",
       8 * A1(10),
       Aco::CA50,
       0.20,
       0.05,
       {
           "  8 Ø 10   ( -0.0% )  " + kTres + " (2 camadas)",
           "  6 Ø 12.5   ( +17.2% )  " + kDuas + " (2 camadas)",
           "  4 Ø 16   ( +28.0% )  " + kUma + " (2 camadas)",
           "  2 Ø 20   ( -0.0% )  " + kTres,  // two Ø 20 hold the area of eight Ø 10
           "  2 Ø 25   ( +56.2% )  " + kUma,
       }},
      {"9 bars' area of 10 mm, CA50, 20 cm wide",
       8 * A1(10) + 0.01,
       Aco::CA50,
       0.20,
       0.05,
       {
           "  6 Ø 12.5   ( +17.0% )  " + kDuas + " (2 camadas)",
           "  4 Ø 16   ( +27.8% )  " + kUma + " (2 camadas)",
           "  3 Ø 20   ( +49.8% )  " + kUma,
           "  2 Ø 25   ( +56.0% )  " + kUma,
       }},
      {"3 bars of 10 mm exactly, CA25, 1 m wide",
       3 * A1(10),
       Aco::CA25,
       1.0,
       0.05,
       {
           "  8 Ø 6.3   ( +5.8% )  " + kTres,
           "  5 Ø 8   ( +6.7% )  " + kTres,
           "  3 Ø 10   ( -0.0% )  " + kTres,
           "  2 Ø 12.5   ( +4.2% )  " + kTres,
           "  2 Ø 16   ( +70.7% )  " + kUma,
       }},
      {"1.641 cm², CA60, 1 m wide",
       1.641,
       Aco::CA60,
       1.0,
       0.05,
       {
           "  12 Ø 4.2   ( +1.3% )  " + kTres,
           "  9 Ø 5   ( +7.7% )  " + kTres,
           "  6 Ø 6   ( +3.4% )  " + kTres,
           "  5 Ø 7   ( +17.3% )  " + kDuas,
           "  4 Ø 8   ( +22.5% )  " + kUma,
           "  3 Ø 9.5   ( +29.6% )  " + kUma,
       }},
      // A web too narrow for two bars of any diameter: nothing can be built.
      {"8.235 cm², CA50, 8 cm wide", 8.235, Aco::CA50, 0.08, 0.03, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ServicosGravados servicos;
    EXPECT_EQ(ListaDeQuantidades(c.as, c.aco, c.bw, c.d1, servicos), c.linhas);
    EXPECT_TRUE(servicos.mensagens.empty());
  }
}

TEST(ListaDeEspacamentos, LinhasExatas) {
  struct Caso {
    const char* nome;
    double as, b;
    Aco aco;
    std::vector<std::string> linhas;
  };
  const Caso casos[] = {
      {"5 cm² over 1 m, CA50",
       5,
       1,
       Aco::CA50,
       {
           "  Ø 6.3 c/6 " + kEspacoMedio,
           "  Ø 8 c/10 " + kEspacoBom,
           "  Ø 10 c/15.5 " + kEspacoBom,
           "  Ø 12.5 c/24.5 " + kEspacoMedio,
           "  Ø 16 c/40 " + kEspacoRuim,
           "  Ø 20 c/62.5 " + kEspacoRuim,
           "  Ø 25 c/98 " + kEspacoRuim,
           "  Ø 32 c/160.5 " + kEspacoRuim,
           "  Ø 40 c/251 " + kEspacoRuim,
       }},
      // 40 cm²/m: the thin bars would touch (Ø 6.3 c/0.5, Ø 8 c/1, Ø 10 c/1.5 ...).
      {"40 cm² over 1 m, CA50",
       40,
       1,
       Aco::CA50,
       {
           "  Ø 16 c/5 " + kEspacoRuim,
           "  Ø 20 c/7.5 " + kEspacoMedio,
           "  Ø 25 c/12 " + kEspacoBom,
           "  Ø 32 c/20 " + kEspacoBom,
           "  Ø 40 c/31 " + kEspacoRuim,
       }},
      // A beam 20 cm wide: the width enters as metres per metre of area; no spacing leaves room.
      {"8.235 cm² over 0.20 m, CA60", 8.235, 0.20, Aco::CA60, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(ListaDeEspacamentos(c.as, c.b, c.aco), c.linhas);
  }
}

// Areas and widths no list can be built from: the run stops (ErroDeCalculo) instead of printing
// "inf" spacings or "nan%" excesses.
TEST(Armaduras, EntradasInvalidas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nome;
    std::function<void()> chamada;
  };
  const Caso casos[] = {
      {"excess over a zero area", [] { TextoDeExcesso(1, 0); }},
      {"excess over a negative area", [] { TextoDeExcesso(1, -1); }},
      {"excess of a NaN area", [nan] { TextoDeExcesso(nan, 1); }},
      {"quantities for zero area",
       [] {
         ServicosGravados s;
         ListaDeQuantidades(0, Aco::CA50, 0.2, 0.05, s);
       }},
      {"quantities for negative area",
       [] {
         ServicosGravados s;
         ListaDeQuantidades(-8.235, Aco::CA50, 0.2, 0.05, s);
       }},
      {"quantities for NaN area",
       [nan] {
         ServicosGravados s;
         ListaDeQuantidades(nan, Aco::CA50, 0.2, 0.05, s);
       }},
      {"quantities for infinite area",
       [inf] {
         ServicosGravados s;
         ListaDeQuantidades(inf, Aco::CA50, 0.2, 0.05, s);
       }},
      {"quantities for an absurd area",
       [] {
         ServicosGravados s;
         ListaDeQuantidades(1e300, Aco::CA50, 0.2, 0.05, s);
       }},
      {"quantities in a NaN width",
       [nan] {
         ServicosGravados s;
         ListaDeQuantidades(8.235, Aco::CA50, nan, 0.05, s);
       }},
      {"quantities with an infinite D1",
       [inf] {
         ServicosGravados s;
         ListaDeQuantidades(8.235, Aco::CA50, 0.2, inf, s);
       }},
      {"spacings for zero area", [] { ListaDeEspacamentos(0, 1, Aco::CA50); }},
      {"spacings over zero width", [] { ListaDeEspacamentos(5, 0, Aco::CA50); }},
      {"spacings over negative width", [] { ListaDeEspacamentos(5, -1, Aco::CA50); }},
      {"spacings over NaN width", [nan] { ListaDeEspacamentos(5, nan, Aco::CA50); }},
      {"spacings for infinite area", [inf] { ListaDeEspacamentos(inf, 1, Aco::CA50); }},
      {"spacing class of NaN", [nan] { ClasseDoEspacamento(nan); }},
      {"rounding an infinite spacing", [inf] { ArredondaEspacamento(inf); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_THROW(c.chamada(), ErroDeCalculo);
  }
}
