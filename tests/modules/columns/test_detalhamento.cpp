// Column detailing: section drawing geometry (bars, stirrup, tie placement rules), card scale and
// colour, stirrup spacing and steel quantities, and the detail text of one arrangement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "modules/columns/detalhamento.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

// Bars laid out as the arrangement search does: the face x = c bottom to top, the face x = b − c,
// then the inner bars of y = c and of y = h − c, left to right.
void Perimetro(SecaoComBarras& s, int nXX, int nYY, double c) {
  const double b = s.largura, h = s.altura;
  s.x.clear();
  s.y.clear();
  for (double x : {c, b - c})
    for (int k = 0; k < nYY; ++k) {
      s.x.push_back(x);
      s.y.push_back(c + k * (h - 2 * c) / (nYY - 1));
    }
  for (double y : {c, h - c})
    for (int k = 1; k + 1 < nXX; ++k) {
      s.x.push_back(c + k * (b - 2 * c) / (nXX - 1));
      s.y.push_back(y);
    }
}

SecaoComBarras Secao(double b, double h, double phiMm, double phitMm, double cnom, int nXX, int nYY,
                     bool envolvem = false, double recuo = 0) {
  SecaoComBarras s;
  s.largura = b;
  s.altura = h;
  s.bitola = phiMm / 1000;
  s.bitolaEstribo = phitMm / 1000;
  s.cobrimento = cnom;
  s.gramposEnvolvemEstribos = envolvem;
  Perimetro(s, nXX, nYY, cnom + s.bitolaEstribo + s.bitola / 2 + recuo);
  return s;
}

std::vector<const Circulo*> Circulos(const Desenho& d, double raio) {
  std::vector<const Circulo*> r;
  for (const auto& p : d.itens)
    if (const auto* c = std::get_if<Circulo>(&p); c && std::abs(c->raio - raio) < 1e-12)
      r.push_back(c);
  return r;
}

}  // namespace

TEST(DetalhaSecao, ConcretoBarrasEEstriboNasPosicoesDaSecao) {
  const SecaoComBarras s = Secao(0.20, 0.40, 16, 5, 0.03, 2, 2);
  const auto r = DetalhaSecaoPilarFM(s);
  ASSERT_TRUE(r);
  const Desenho& d = r->desenho;
  // The concrete comes first, at the origin, in metres.
  const auto* concreto = std::get_if<Poligono>(&d.itens.front());
  ASSERT_NE(concreto, nullptr);
  EXPECT_EQ(concreto->pontos, (std::vector<Ponto>{{0, 0}, {0.2, 0}, {0.2, 0.4}, {0, 0.4}}));
  EXPECT_LT(d.vista.xMin, 0);
  EXPECT_GT(d.vista.xMax, 0.2);
  EXPECT_GT(d.vista.yMax, 0.4);
  // One circle of the bar diameter per bar, centred on it.
  const auto barras = Circulos(d, 0.008);
  ASSERT_EQ(barras.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(barras[i]->centro.x, s.x[i]);
    EXPECT_DOUBLE_EQ(barras[i]->centro.y, s.y[i]);
  }
  EXPECT_DOUBLE_EQ(r->xMin, 0.043);
  EXPECT_DOUBLE_EQ(r->yMax, 0.357);
  // The stirrup's centre line hugs the bars; its outer face is at the cover.
  ASSERT_TRUE(r->estribo);
  EXPECT_NEAR(r->raioDoEstribo, 0.0105, 1e-12);
  EXPECT_NEAR(r->estriboX0 - 0.0025, 0.03, 1e-12);
  EXPECT_NEAR(r->estriboY1 + 0.0025, 0.37, 1e-12);
  EXPECT_NEAR(r->estriboX1 + 0.0025, 0.17, 1e-12);
  EXPECT_TRUE(r->grampos.empty());  // four bars: no ties
  EXPECT_FALSE(r->gramposEnvolvemEstribo);
}

TEST(DetalhaSecao, SemEstriboNaoHaGrampos) {
  const auto r = DetalhaSecaoPilarFM(Secao(0.60, 0.20, 12.5, 0, 0.025, 4, 2));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->estribo);
  EXPECT_TRUE(r->grampos.empty());
}

// Where the ties go: bars within 20 φt of the reference bar are protected by the stirrup (two at
// most, one at mid-width), the others get a tie and its mirror.
TEST(DetalhaSecao, RegrasDosGrampos) {
  struct Caso {
    const char* nome;
    SecaoComBarras secao;
    std::vector<double> verticais;    // x of the vertical ties, in order
    std::vector<double> horizontais;  // y of the horizontal ties
  };
  const double c125 = 0.025 + 0.005 + 0.00625;
  const double c16 = 0.03 + 0.005 + 0.008;
  const double passo60 = 0.06;
  const Caso casos[] = {
      // 12.5 mm bars, 5 mm stirrups: the second bar of the bottom face lies 17.6 cm from the
      // corner, farther than 10 cm: a tie, mirrored on the third.
      {"12.5 longe do canto",
       Secao(0.60, 0.20, 12.5, 5, 0.025, 4, 2),
       {c125 + (0.60 - 2 * c125) / 3, 0.60 - c125 - (0.60 - 2 * c125) / 3},
       {}},
      // The middle bar of a 25 cm face is 8.9 cm from the corner: protected.
      {"meio protegido", Secao(0.25, 0.25, 12.5, 5, 0.025, 3, 3), {}, {}},
      // 14 Ø 16 (6 / 3) in 20 × 40: the third bar of the left face is 12.6 cm up.
      {"14 Ø 16",
       Secao(0.20, 0.40, 16, 5, 0.03, 3, 6),
       {},
       {c16 + 2 * (0.40 - 2 * c16) / 5, 0.40 - c16 - 2 * (0.40 - 2 * c16) / 5}},
      // Seven bars 6 cm apart: the reference stays at the corner, so the third and the middle
      // bar get ties (the middle one is its own mirror).
      {"referência no canto",
       Secao(2 * c125 + 6 * passo60, 0.20, 12.5, 5, 0.025, 7, 2),
       {c125 + 2 * passo60, c125 + 4 * passo60, c125 + 3 * passo60},
       {}},
      // With "Grampos envolvem estribos" the tied bar protects the middle one.
      {"referência acompanha",
       Secao(2 * c125 + 6 * passo60, 0.20, 12.5, 5, 0.025, 7, 2, true),
       {c125 + 2 * passo60, c125 + 4 * passo60},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = DetalhaSecaoPilarFM(c.secao);
    ASSERT_TRUE(r);
    std::vector<double> v, h;
    for (const GrampoDaSecao& g : r->grampos)
      (g.direcao == DirecaoDoGrampo::Vertical ? v : h).push_back(g.posicao);
    ASSERT_EQ(v.size(), c.verticais.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.verticais[i], 1e-9);
    ASSERT_EQ(h.size(), c.horizontais.size());
    for (size_t i = 0; i < h.size(); ++i) EXPECT_NEAR(h[i], c.horizontais[i], 1e-9);
    EXPECT_EQ(r->GramposVerticais(), static_cast<int>(v.size()));
    EXPECT_EQ(r->GramposHorizontais(), static_cast<int>(h.size()));
  }
}

TEST(DetalhaSecao, GrampoEnvolveBarrasOuEstribo) {
  for (bool recuado : {false, true}) {
    SCOPED_TRACE(recuado ? "barras recuadas" : "barras no cobrimento");
    const double phit = 0.005, phi = 0.0125;
    const SecaoComBarras s = Secao(0.60, 0.20, 12.5, 5, 0.025, 4, 2, false, recuado ? phit : 0);
    const auto r = DetalhaSecaoPilarFM(s);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->grampos.size(), 2u);
    EXPECT_EQ(r->gramposEnvolvemEstribo, recuado);
    const double e = (phi + phit) / 2 + (recuado ? phit + 0.002 : 0);
    const GrampoDaSecao& g = r->grampos[0];
    const GrampoDaSecao& espelho = r->grampos[1];
    EXPECT_EQ(g.barra, 2 * 2);  // the first inner bar of the bottom face
    EXPECT_EQ(espelho.barra, -1);
    EXPECT_NEAR(g.inicio, r->yMin - e, 1e-12);
    EXPECT_NEAR(g.fim, r->yMax + e, 1e-12);
    ASSERT_EQ(g.caminho.size(), 8u);
    // The straight run passes beside the bars, the ends reach past them and the hooks, 5 φt
    // long, bend back into the core.
    EXPECT_NEAR(g.caminho[3].x, g.posicao - e, 1e-12);
    EXPECT_NEAR(g.caminho[2].y, g.inicio, 1e-12);
    EXPECT_NEAR(g.caminho[5].y, g.fim, 1e-12);
    EXPECT_NEAR(std::hypot(g.caminho[0].x - g.caminho[1].x, g.caminho[0].y - g.caminho[1].y),
                5 * phit, 1e-12);
    EXPECT_GT(g.caminho[0].y, g.caminho[1].y);
    EXPECT_LT(g.caminho[7].y, g.caminho[6].y);
    // The mirrored tie is the mirror image.
    for (size_t k = 0; k < 8; ++k) {
      EXPECT_NEAR(espelho.caminho[k].x, s.largura - g.caminho[k].x, 1e-12);
      EXPECT_NEAR(espelho.caminho[k].y, g.caminho[k].y, 1e-12);
    }
  }
}

TEST(DetalhaSecao, DadosQueNaoSeDesenham) {
  struct Caso {
    const char* nome;
    void (*altera)(SecaoComBarras&);
  };
  const Caso casos[] = {
      {"largura zero", [](SecaoComBarras& s) { s.largura = 0; }},
      {"altura negativa", [](SecaoComBarras& s) { s.altura = -0.4; }},
      {"bitola NaN", [](SecaoComBarras& s) { s.bitola = std::nan(""); }},
      {"estribo negativo", [](SecaoComBarras& s) { s.bitolaEstribo = -0.005; }},
      {"sem barras",
       [](SecaoComBarras& s) {
         s.x.clear();
         s.y.clear();
       }},
      {"listas desiguais", [](SecaoComBarras& s) { s.y.pop_back(); }},
      {"coordenada infinita", [](SecaoComBarras& s) { s.x[1] = INFINITY; }},
  };
  for (const Caso& c : casos) {
    SecaoComBarras s = Secao(0.20, 0.40, 16, 5, 0.03, 2, 2);
    c.altera(s);
    EXPECT_FALSE(DetalhaSecaoPilarFM(s)) << c.nome;
  }
}

TEST(Cartao, EscalaCorETitulo) {
  // (300 − 16) / 0.2 = 1420, (400 − 46) / 0.4 = 885.
  EXPECT_DOUBLE_EQ(EscalaDaSecaoNoCartao(300, 400, 0.2, 0.4), 885);
  EXPECT_DOUBLE_EQ(EscalaDaSecaoNoCartao(300, 400, 0, 0.4), 0);
  // The first solution green, the last red, the same ratio the same colour.
  EXPECT_EQ(CorDoCartao(EconomiaDoCartao(0.02, 0.02, 0.04, 0.004, 0.08)), (Cor{40, 180, 50, 1.0}));
  EXPECT_EQ(CorDoCartao(EconomiaDoCartao(0.04, 0.02, 0.04, 0.004, 0.08)), (Cor{180, 40, 50, 1.0}));
  EXPECT_DOUBLE_EQ(EconomiaDoCartao(0.03, 0.02, 0.04, 0.004, 0.08), 0.5);
  // A single solution (or equal ratios): between ρmin and ρmax.
  EXPECT_NEAR(EconomiaDoCartao(0.011, 0.011, 0.011, 0.004, 0.08), 0.007 / 0.076, 1e-12);
  EXPECT_EQ(CorDoCartao(EconomiaDoCartao(0.004, 0.004, 0.004, 0.004, 0.004)),
            (Cor{40, 180, 50, 1.0}));
  TSolucaoFOC s;
  s.n = 8;
  s.Bitola = 12.5;
  s.nXX = 3;
  s.nYY = 3;
  s.Taxa = 0.020145;
  EXPECT_EQ(TituloDoCartao(s), "8 Ø 12.5 - 3/3 - 2.01%");
}

namespace {

// 4 Ø 16 in a 20 × 30 cm column 2.80 m high, cover 2.5 cm, 5 mm stirrups.
TSolucaoFOC QuatroBarras() {
  TSolucaoFOC s;
  s.nXX = s.nYY = 2;
  s.n = 4;
  s.Bitola = 16;
  s.DistXX = 0.2 - 2 * 0.038 - 0.016;
  s.DistYY = 0.3 - 2 * 0.038 - 0.016;
  s.Taxa = 4 * std::numbers::pi * 0.016 * 0.016 / 4 / (0.2 * 0.3);
  s.xBarrasFOC = {0.038, 0.038, 0.162, 0.162};
  s.yBarrasFOC = {0.038, 0.262, 0.038, 0.262};
  s.ASnec = 5e-4;
  return s;
}

DadosDoDetalhe Dados() {
  return {0.2, 0.3, 0.025,
          2.8, 5,   static_cast<double>(static_cast<float>(0.2)) * static_cast<float>(0.3)};
}

}  // namespace

TEST(Quantitativos, EspacamentoDosEstribos) {
  struct Caso {
    double bitola, Hx, Hy, L;
    double s;
    int NE;
  };
  const Caso casos[] = {
      {16, 0.20, 0.40, 3.00, 0.192, 16},  // 12 φ governs: trunc(300 / 19.2) + 1
      {20, 0.20, 0.40, 3.00, 0.20, 16},   // 20 cm: 3 / 0.2 is 15 exactly
      {10, 0.20, 0.40, 2.95, 0.12, 25},   // 12 φ = 12 cm
      {25, 0.14, 0.40, 3.00, 0.14, 22},   // the smaller side
      {16, 0.20, 0.40, 0, 0.192, 1},
  };
  for (const Caso& c : casos) {
    TSolucaoFOC s = QuatroBarras();
    s.Bitola = c.bitola;
    const QuantitativosDoPilar q = CalculaQuantitativos(s, {c.Hx, c.Hy, 0.03, c.L, 5, 0}, 0, 0);
    EXPECT_NEAR(q.espacamento, c.s, 1e-12) << c.bitola;
    EXPECT_EQ(q.nEstribos, c.NE) << c.bitola;
  }
}

TEST(Quantitativos, PesosConferidosAMao) {
  const QuantitativosDoPilar q = CalculaQuantitativos(QuatroBarras(), Dados(), 0, 0);
  const double At = std::numbers::pi * 0.005 * 0.005 / 4;
  EXPECT_NEAR(q.W, 0.15, 1e-12);  // = Hx − 2 Cnom
  EXPECT_NEAR(q.H, 0.25, 1e-12);
  EXPECT_NEAR(q.comprimentoEstribo, 0.9, 1e-12);
  EXPECT_EQ(q.nEstribos, 15);
  EXPECT_NEAR(q.pesoEstribos, 15 * 0.9 * At * 7800, 1e-9);
  EXPECT_NEAR(q.pesoLongitudinal, 4 * std::numbers::pi * 0.016 * 0.016 / 4 * 3.36 * 7800, 1e-9);
  EXPECT_DOUBLE_EQ(q.pesoGrampos, 0);
  EXPECT_NEAR(q.volume, 0.168, 1e-12);
  EXPECT_NEAR(q.densidade, q.pesoTotal / 0.168, 1e-9);

  // Ties: the horizontal one spans W + 2 φ + 10 cm, 2 φt more when the bars were moved inwards.
  const QuantitativosDoPilar g = CalculaQuantitativos(QuatroBarras(), Dados(), 1, 2);
  EXPECT_NEAR(g.comprimentoGrampoH, 0.15 + 0.032 + 0.10, 1e-12);
  EXPECT_NEAR(g.comprimentoGrampoV, 0.25 + 0.032 + 0.10, 1e-12);
  EXPECT_NEAR(g.pesoGrampos, 15 * (0.282 + 2 * 0.382) * At * 7800, 1e-9);
  TSolucaoFOC recuada = QuatroBarras();
  for (double& x : recuada.xBarrasFOC) x += x < 0.1 ? 0.005 : -0.005;
  const QuantitativosDoPilar r = CalculaQuantitativos(recuada, Dados(), 1, 0);
  EXPECT_NEAR(r.comprimentoGrampoH, 0.14 + 0.032 + 0.10 + 0.01, 1e-12);
  EXPECT_NEAR(r.comprimentoGrampoV, 0.25 + 0.032 + 0.10, 1e-12);
}

TEST(Quantitativos, TextoDoDetalhe) {
  const TSolucaoFOC s = QuatroBarras();
  const std::vector<std::string> esperado = {
      "Armadura:",
      "  Longitudinal:      4 Ø 16 mm  ( 2 / 2 )",
      "  Transversal:       15 Ø 5mm c/ 19 cm",
      "  AS.Necessário:   5.00 cm² ( 0.83% )",
      "  AS.Existente:      8.04 cm² ( 1.34% )",
      "",
      "Distâncias livre entre barras:",
      "  Dx: 10.80 cm",
      "  Dy: 20.80 cm",
      "",
      "Locação das barras (CG=0,0):",
      "           X (cm)          Y (cm)",
      "  (1)     -06.20          -11.20",
      "  (2)     -06.20          11.20",
      "  (3)     06.20          -11.20",
      "  (4)     06.20          11.20",
      "",
      "Quantitativos:",
      "  Volume de concreto: 0.2 m³",
      "  Peso total armadura: 23.1 kgf  (100%)",
      "    Armadura longitudinal: 21.1 kgf  (91.1%)",
      "    Armadura estribos: 2.1 kgf  (8.9%)",
      "  Densidade de armadura: 137.8 kgf/m³",
  };
  const QuantitativosDoPilar q = CalculaQuantitativos(s, Dados(), 0, 0);
  EXPECT_EQ(LinhasDoDetalhe(s, Dados(), q), esperado);

  // With ties the weights gain their line; the card shows caption and text pairs.
  const QuantitativosDoPilar g = CalculaQuantitativos(s, Dados(), 0, 2);
  const auto linhas = LinhasDoDetalhe(s, Dados(), g);
  EXPECT_NE(
      std::find_if(linhas.begin(), linhas.end(),
                   [](const std::string& l) { return l.rfind("    Armadura ganchos: ", 0) == 0; }),
      linhas.end());
  const auto itens = ItensDoDetalhe(s, Dados(), g);
  std::vector<std::string> legendas;
  for (const auto& [legenda, texto] : itens) legendas.push_back(legenda);
  EXPECT_EQ(legendas,
            (std::vector<std::string>{
                "Longitudinal", "Transversal", "AS.Necessário", "AS.Existente", "Dx", "Dy",
                "Volume de concreto", "Peso total armadura", "Armadura longitudinal",
                "Armadura estribos", "Armadura ganchos", "Densidade de armadura"}));
  EXPECT_EQ(itens[1].second, "15 Ø 5mm c/ 19 cm");
}
