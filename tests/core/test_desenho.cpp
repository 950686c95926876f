// Layout rules of the display lists: dimension lines, label placement that keeps texts apart,
// text boxes and the unit the sizes are written in.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "core/desenho.h"

namespace trelix {
namespace {

constexpr double kTol = 1e-9;
const Cor kAzul{40, 70, 150};

std::vector<Linha> Linhas(const Desenho& d) {
  std::vector<Linha> r;
  for (const auto& p : d.itens)
    if (auto* l = std::get_if<Linha>(&p)) r.push_back(*l);
  return r;
}
std::vector<Texto> Textos(const Desenho& d) {
  std::vector<Texto> r;
  for (const auto& p : d.itens)
    if (auto* t = std::get_if<Texto>(&p)) r.push_back(*t);
  return r;
}

TEST(Cota, TextoNaUnidadeDoPainel) {
  struct Caso {
    bool si;
    double metros;
    const char* texto;
  } casos[] = {
      {false, 0.60, "60 cm"}, {false, 0.125, "12.5 cm"}, {false, 0.0063, "0.6 cm"},
      {true, 0.60, "0.6 m"},  {true, 1.235, "1.235 m"},  {true, 3.0, "3 m"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TextoDeCota(c.metros, UnidadeDeCotaDoPainel(c.si)), c.texto) << c.metros;
}

TEST(Cota, HorizontalAbaixoDoObjeto) {
  Desenho d;
  // From right to left along the bottom edge: the left of that direction is below.
  const Texto t = AdicionaCota(d, {1, 0}, {0, 0}, 0.2, "100 cm", 0.05, kAzul);
  const auto linhas = Linhas(d);
  ASSERT_EQ(linhas.size(), 5u);  // two extension lines, the line, two ticks
  // The dimension line itself, 0.2 below the measured edge, from end to end.
  const Linha& cota = linhas[2];
  EXPECT_NEAR(cota.a.y, -0.2, kTol);
  EXPECT_NEAR(cota.b.y, -0.2, kTol);
  EXPECT_NEAR(std::abs(cota.a.x - cota.b.x), 1.0, kTol);
  // Extension lines leave a gap at the object and pass the line.
  for (int i : {0, 1}) {
    EXPECT_NEAR(linhas[i].a.x, linhas[i].b.x, kTol);
    EXPECT_LT(linhas[i].a.y, 0);
    EXPECT_LT(linhas[i].b.y, -0.2);
  }
  // The text: upright, centred, below the line (its top at the line side).
  EXPECT_EQ(t.texto, "100 cm");
  EXPECT_DOUBLE_EQ(t.rotacao, 0);
  EXPECT_NEAR(t.posicao.x, 0.5, kTol);
  EXPECT_LT(t.posicao.y, -0.2);
  EXPECT_EQ(t.ancora, Ancora::Superior);
  EXPECT_LT(CaixaDoTexto(t).y1, -0.2 + kTol);
  // and clear of the extension lines' ends, so a value wider than the dimension never crosses them.
  EXPECT_LE(CaixaDoTexto(t).y1, std::min(linhas[0].b.y, linhas[1].b.y) + kTol);
  ASSERT_EQ(Textos(d).size(), 1u);
}

TEST(Cota, SemTextoSoAsLinhas) {
  Desenho d;
  AdicionaCota(d, {0, 0}, {1, 0}, -0.2, "", 0.05, kAzul);
  EXPECT_EQ(Linhas(d).size(), 5u);
  EXPECT_TRUE(Textos(d).empty());
}

TEST(Cota, VerticalLegivelDeBaixoParaCima) {
  struct Caso {
    Ponto a, b;
    double afastamento;
    bool textoAEsquerda;
  } casos[] = {
      {{0, 0}, {0, 2}, 0.3, true},    // up, offset to the left
      {{0, 2}, {0, 0}, 0.3, false},   // down, offset to the left of "down" = right
      {{0, 0}, {0, 2}, -0.3, false},  // up, offset to the right
  };
  for (const auto& c : casos) {
    Desenho d;
    const Texto t = AdicionaCota(d, c.a, c.b, c.afastamento, "2 m", 0.1, kAzul);
    EXPECT_NEAR(t.rotacao, 90, kTol);  // never -90: reads from below
    EXPECT_NEAR(t.posicao.y, 1, kTol);
    const Retangulo r = CaixaDoTexto(t);
    if (c.textoAEsquerda) {
      EXPECT_LT(r.x1, -0.3 + kTol);
    } else {
      EXPECT_GT(r.x0, 0.3 - kTol);
    }
  }
}

TEST(Cota, InclinadaNuncaDeCabecaParaBaixo) {
  Desenho d;
  const Texto t = AdicionaCota(d, {1, 1}, {0, 0}, 0.1, "141 cm", 0.05, kAzul);
  EXPECT_NEAR(t.rotacao, 45, kTol);
}

TEST(CaixaDoTexto, PelaAncoraEPelaRotacao) {
  Texto t{{10, 5}, "abcd", 1, Ancora::InferiorEsquerda};
  Retangulo r = CaixaDoTexto(t);
  EXPECT_NEAR(r.x0, 10, kTol);
  EXPECT_NEAR(r.x1, 12.4, kTol);
  EXPECT_NEAR(r.y0, 4.8, kTol);
  EXPECT_NEAR(r.y1, 5.8, kTol);
  t.ancora = Ancora::Centro;
  r = CaixaDoTexto(t);
  EXPECT_NEAR(r.x0, 8.8, kTol);
  EXPECT_NEAR(r.y1, 5.5, kTol);
  t.rotacao = 90;
  r = CaixaDoTexto(t);
  EXPECT_NEAR(r.x1 - r.x0, 1, kTol);
  EXPECT_NEAR(r.y1 - r.y0, 2.4, kTol);
  // Accented letters count once: "Ø" is two bytes.
  EXPECT_NEAR(CaixaDoTexto(Texto{{0, 0}, "Ø", 1}).x1, 0.6, kTol);
}

TEST(Rotulo, AoLadoDeOutroNaoSobrepoe) {
  Desenho d;
  d.Adiciona(Texto{{0, 0}, "Ht = 45 cm", 0.1, Ancora::Esquerda});
  // Wanted at nearly the same spot: the first place is taken, the label goes to the next one.
  Texto novo{{}, "H0 = 25 cm", 0.1};
  const auto lugares = LugaresEmVolta({0.3, 0.02}, 0.05);
  EXPECT_TRUE(PoeRotulo(d, novo, lugares));
  const auto textos = Textos(d);
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_FALSE(CaixaDoTexto(textos[0]).Sobrepoe(CaixaDoTexto(textos[1])));
  EXPECT_FALSE(textos[1].posicao == lugares[0].posicao);
}

TEST(Rotulo, EvitaCaixasDadas) {
  Desenho d;
  const Retangulo secao{-1, -1, 1, 1};
  EXPECT_TRUE(PoeRotulo(d, Texto{{}, "4 Ø 16", 0.2}, LugaresEmVolta({0.9, 0}, 0.2), {secao}));
  EXPECT_FALSE(CaixaDoTexto(Textos(d)[0]).Sobrepoe(secao));
}

TEST(Rotulo, SemLugarLivreFicaNoPrimeiroSempreIgual) {
  auto monta = [] {
    Desenho d;
    const Retangulo tudo{-100, -100, 100, 100};
    const bool livre =
        PoeRotulo(d, Texto{{}, "Ø 8 c/15", 0.5}, LugaresEmVolta({1, 2}, 0.5), {tudo});
    EXPECT_FALSE(livre);
    return Textos(d);
  };
  const auto a = monta(), b = monta();
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].posicao, (Ponto{1.5, 2}));
  EXPECT_EQ(a[0].ancora, Ancora::Esquerda);
  EXPECT_EQ(a[0].posicao, b[0].posicao);
}

TEST(Rotulo, ChamadaLigaOAlvoAoTexto) {
  Desenho d;
  d.Adiciona(Texto{{2.1, 0}, "ocupado", 0.2, Ancora::Esquerda});
  const Ponto alvo{1, 0};
  EXPECT_TRUE(PoeRotuloComChamada(d, alvo, Texto{{}, "3 Ø 10", 0.2}, LugaresEmVolta(alvo, 1)));
  const auto linhas = Linhas(d);
  const auto textos = Textos(d);
  ASSERT_EQ(linhas.size(), 1u);
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_EQ(linhas[0].a, alvo);
  // The line ends on the label's box.
  const Retangulo c = CaixaDoTexto(textos[1]);
  EXPECT_GE(linhas[0].b.x, c.x0 - kTol);
  EXPECT_LE(linhas[0].b.x, c.x1 + kTol);
  EXPECT_GE(linhas[0].b.y, c.y0 - kTol);
  EXPECT_LE(linhas[0].b.y, c.y1 + kTol);
  EXPECT_FALSE(c.Sobrepoe(CaixaDoTexto(textos[0])));
}

// A label naming a group of bars on either side of it leads to the nearest bar, never across the
// group.
TEST(Rotulo, ChamadaDeUmGrupoParteDoAlvoMaisProximo) {
  const std::vector<Ponto> barras = {{-1, 0}, {0, 0}, {1, 0}};
  for (const auto& [lugar, esperado] :
       {std::pair{LugarDoRotulo{{2, 0.5}, Ancora::InferiorEsquerda}, Ponto{1, 0}},
        std::pair{LugarDoRotulo{{-2, 0.5}, Ancora::InferiorDireita}, Ponto{-1, 0}}}) {
    Desenho d;
    EXPECT_TRUE(PoeRotuloComChamada(d, barras, Texto{{}, "3 Ø 10", 0.2}, {lugar}));
    const auto linhas = Linhas(d);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].a, esperado);
  }
}

TEST(Envoltoria, ComTextosCobreOsRotulos) {
  Desenho d;
  d.Adiciona(Linha{{0, 0}, {1, 1}, {}});
  d.Adiciona(Texto{{1, 0.5}, "um rótulo longo", 0.1, Ancora::Esquerda});
  const CaixaDeVista v = d.EnvoltoriaComTextos(0);
  EXPECT_NEAR(v.xMax, 1 + 15 * 0.06, kTol);
  EXPECT_NEAR(v.yMin, 0, kTol);
  EXPECT_NEAR(d.Envoltoria(0).xMax, 1, kTol);
}

TEST(AlturaDeTexto, SegueODesenho) {
  EXPECT_NEAR(AlturaDeTexto(2.0) / AlturaDeTexto(0.5), 4, kTol);
  EXPECT_GT(AlturaDeTexto(0), 0);
}

}  // namespace
}  // namespace trelix
