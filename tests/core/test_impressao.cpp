// A drawing on an A4 sheet: the scale chosen, the sheet's size and orientation, the title block,
// a diagram fitted, and the SVG in millimetres.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/impressao.h"

namespace trelix {
namespace {

constexpr double kTol = 1e-6;  // mm

// A rectangle `l` × `a` model units with a centred text `altura` high.
Desenho Retangulo(double l, double a, std::optional<double> metros, double altura = 0.01) {
  Desenho d;
  d.nome = "secao";
  d.titulo = "SEÇÃO";
  d.vista = {0, 0, l, a};
  d.metrosPorUnidade = metros;
  d.Adiciona(Poligono{{{0, 0}, {l, 0}, {l, a}, {0, a}}, std::nullopt, Traco{}});
  d.Adiciona(Texto{{l / 2, a / 2}, "4 Ø 16", altura, Ancora::Centro});
  return d;
}

std::vector<const Texto*> Textos(const Desenho& d) {
  std::vector<const Texto*> r;
  for (const Primitiva& p : d.itens)
    if (const auto* t = std::get_if<Texto>(&p)) r.push_back(t);
  return r;
}

const Texto* TextoCom(const Desenho& d, const std::string& s) {
  for (const Texto* t : Textos(d))
    if (t->texto == s) return t;
  return nullptr;
}

// The first polygon of the sheet that came from the drawing (the outline of the rectangle).
const Poligono& Contorno(const Desenho& folha) {
  for (const Primitiva& p : folha.itens)
    if (const auto* g = std::get_if<Poligono>(&p); g && g->contorno && !g->preenchimento) return *g;
  throw std::runtime_error("sem contorno");
}

TEST(Impressao, MaiorEscalaPadraoQueCabe) {
  struct Caso {
    double l, a, lMm, aMm;
    std::optional<int> n;
  };
  const Caso casos[] = {
      {0.20, 0.40, 168, 246, 2},              // 100 × 200 mm at 1:2
      {0.30, 0.60, 168, 246, 5},              // 1:2 would need 300 mm high
      {1.68, 2.46, 168, 246, 10},             // exactly the area at 1:10
      {1.69, 2.46, 168, 246, 20},             // a hair wider: the next scale
      {4.00, 5.00, 168, 246, 25},             // 1:20 needs 200 mm wide
      {6.00, 4.00, 168, 246, 50},             // 1:25 needs 240 mm wide
      {12.0, 3.00, 168, 246, 75},             // 1:50 needs 240 mm wide
      {16.0, 3.00, 168, 246, 100},            // 1:75 needs 213 mm wide
      {30.0, 10.0, 168, 246, 200},            // 1:125 needs 240 mm
      {1000.0, 1.0, 168, 246, std::nullopt},  // too long even at the smallest
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.l) + " x " + std::to_string(c.a));
    EXPECT_EQ(MaiorEscalaQueCabe(c.l, c.a, c.lMm, c.aMm), c.n);
  }
  EXPECT_EQ(TextoDaEscala(20), "1:20");
  EXPECT_EQ(TextoDaEscala(std::nullopt), "SEM ESCALA");
}

TEST(Impressao, SecaoEmEscalaNaFolhaA4) {
  // A 20 × 50 cm section in metres: 1:2 gives 100 × 250 mm, taller than the A4 area; 1:5 fits.
  const FolhaDeDesenho f =
      DesenhoNaFolha(Retangulo(0.20, 0.50, 1.0), {"EDIFÍCIO AURORA", "P1", "13/12/2026"});
  EXPECT_EQ(f.escala, 5);
  EXPECT_FALSE(f.paisagem);
  EXPECT_NEAR(f.larguraMm, 210, kTol);
  EXPECT_NEAR(f.alturaMm, 297, kTol);
  EXPECT_NEAR(f.desenho.vista.Largura(), 210, kTol);
  EXPECT_NEAR(f.desenho.vista.Altura(), 297, kTol);
  ASSERT_TRUE(f.desenho.metrosPorUnidade);
  EXPECT_NEAR(*f.desenho.metrosPorUnidade, 0.001, 1e-12);
  // 0.20 m at 1:5 is 40 mm on the sheet; 0.50 m is 100 mm; centred in the drawing area.
  const Poligono& c = Contorno(f.desenho);
  auto [xmin, xmax] = std::minmax({c.pontos[0].x, c.pontos[1].x, c.pontos[2].x});
  auto [ymin, ymax] = std::minmax({c.pontos[0].y, c.pontos[1].y, c.pontos[2].y});
  EXPECT_NEAR(xmax - xmin, 40, kTol);
  EXPECT_NEAR(ymax - ymin, 100, kTol);
  const CaixaDeVista& a = f.areaDoDesenho;
  EXPECT_NEAR((xmin + xmax) / 2, (a.xMin + a.xMax) / 2, kTol);
  EXPECT_NEAR((ymin + ymax) / 2, (a.yMin + a.yMax) / 2, kTol);
  // The drawing area lies inside the sheet's margins (25 mm binding, 7 mm the others) and above
  // the title block.
  EXPECT_GE(a.xMin, 25);
  EXPECT_LE(a.xMax, 210 - 7);
  EXPECT_LE(a.yMax, 297 - 7);
  EXPECT_GT(a.yMin, 7 + 20);
  // The title block carries the texts and the scale.
  for (const char* s : {"EDIFÍCIO AURORA", "P1", "13/12/2026", "1:5", "SEÇÃO", "OBRA", "ELEMENTO",
                        "DATA", "ESCALA"}) {
    const Texto* t = TextoCom(f.desenho, s);
    ASSERT_NE(t, nullptr) << s;
    EXPECT_GE(t->altura, kAlturaMinimaDeTextoMm - kTol) << s;
    EXPECT_LT(t->posicao.y, a.yMin) << s;  // below the drawing: in the block
  }
}

TEST(Impressao, PaisagemQuandoMostraMaior) {
  // A 6 m × 1 m elevation in metres: portrait takes it at 1:50 (120 mm), landscape at 1:25.
  const FolhaDeDesenho f = DesenhoNaFolha(Retangulo(6.0, 1.0, 1.0), {});
  EXPECT_TRUE(f.paisagem);
  EXPECT_EQ(f.escala, 25);
  EXPECT_NEAR(f.larguraMm, 297, kTol);
  EXPECT_NEAR(f.alturaMm, 210, kTol);
  // The model unit counts: the same elevation drawn in centimetres gets the same scale.
  EXPECT_EQ(DesenhoNaFolha(Retangulo(600, 100, 0.01), {}).escala, 25);
}

TEST(Impressao, DiagramaAjustadoAArea) {
  // A diagram in kN·m has no scale: it fills the drawing area along its limiting side.
  Desenho d = Retangulo(400, 100, std::nullopt, 5.0);
  const FolhaDeDesenho f = DesenhoNaFolha(d, {"", "Pilares", "01/02/2026"});
  EXPECT_FALSE(f.escala);
  EXPECT_TRUE(f.paisagem);
  const Poligono& c = Contorno(f.desenho);
  double xmin = 1e9, xmax = -1e9;
  for (const Ponto& p : c.pontos) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
  EXPECT_NEAR(xmax - xmin, f.areaDoDesenho.Largura(), kTol);
  ASSERT_NE(TextoCom(f.desenho, "SEM ESCALA"), nullptr);
  // Its label, 5 units high, is scaled with it (above the minimum).
  const Texto* rotulo = TextoCom(f.desenho, "4 Ø 16");
  ASSERT_NE(rotulo, nullptr);
  EXPECT_NEAR(rotulo->altura, 5 * f.areaDoDesenho.Largura() / 400, kTol);
  // No work: its cell stays blank, the caption stays.
  EXPECT_NE(TextoCom(f.desenho, "OBRA"), nullptr);
  EXPECT_EQ(TextoCom(f.desenho, ""), nullptr);
}

TEST(Impressao, TextosNaoFicamIlegiveis) {
  // A 1 cm label on a 2 m square at 1:20 would be 0.5 mm: it is printed at the minimum.
  const FolhaDeDesenho f = DesenhoNaFolha(Retangulo(2.0, 2.0, 1.0, 0.01), {});
  EXPECT_EQ(f.escala, 20);
  const Texto* rotulo = TextoCom(f.desenho, "4 Ø 16");
  ASSERT_NE(rotulo, nullptr);
  EXPECT_NEAR(rotulo->altura, kAlturaMinimaDeTextoMm, kTol);
  // A work name too long for its cell is made smaller, then cut, never spilling out.
  const std::string longo(300, 'A');
  const FolhaDeDesenho g = DesenhoNaFolha(Retangulo(0.2, 0.2, 1.0), {longo, "V1", ""});
  const Texto* obra = nullptr;
  for (const Texto* t : Textos(g.desenho))
    if (t->texto.rfind("AAAA", 0) == 0) obra = t;
  ASSERT_NE(obra, nullptr);
  EXPECT_NEAR(obra->altura, kAlturaMinimaDeTextoMm, kTol);
  EXPECT_LT(obra->texto.size(), longo.size());
  EXPECT_EQ(obra->texto.substr(obra->texto.size() - 3), "…");
  EXPECT_LE(0.62 * obra->altura * static_cast<double>(obra->texto.size() - 2), 210 - 7 - 25 - 3);
}

TEST(Impressao, SVGComTamanhoEmMilimetros) {
  const FolhaDeDesenho f = DesenhoNaFolha(Retangulo(0.2, 0.5, 1.0), {"OBRA & CIA", "P1", ""});
  const std::string svg = EscreveSVGDaFolha(f);
  EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\""), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(svg.find("viewBox=\"0 0 793.7 1122.52\""), std::string::npos) << svg.substr(0, 300);
  EXPECT_NE(svg.find("OBRA &amp; CIA"), std::string::npos);
  EXPECT_NE(svg.find(">1:5<"), std::string::npos);
}

}  // namespace
}  // namespace trelix

namespace trelix {
namespace {

TEST(Impressao, DesenhosJuntosFicamEmEscalaSoNaMesmaUnidade) {
  // Two sections in metres side by side keep their sizes and the scale.
  const Desenho a = Retangulo(0.2, 0.5, 1.0), b = Retangulo(0.3, 0.3, 1.0);
  const Desenho lado = LadoALado({a, b}, "SEÇÕES");
  ASSERT_TRUE(lado.metrosPorUnidade);
  EXPECT_NEAR(*lado.metrosPorUnidade, 1.0, 1e-12);
  EXPECT_EQ(lado.titulo, "SEÇÕES");
  std::vector<double> larguras;
  for (const Primitiva& p : lado.itens)
    if (const auto* g = std::get_if<Poligono>(&p)) {
      auto [x0, x1] = std::minmax({g->pontos[0].x, g->pontos[1].x});
      larguras.push_back(x1 - x0);
    }
  ASSERT_EQ(larguras.size(), 2u);
  EXPECT_NEAR(larguras[0], 0.2, 1e-12);
  EXPECT_NEAR(larguras[1], 0.3, 1e-12);
  // Every item lies inside the view: nothing is cut on the sheet.
  const CaixaDeVista e = lado.Envoltoria();
  EXPECT_GE(e.xMin, lado.vista.xMin);
  EXPECT_LE(e.xMax, lado.vista.xMax);
  EXPECT_GE(e.yMin, lado.vista.yMin);
  EXPECT_LE(e.yMax, lado.vista.yMax);
  EXPECT_EQ(DesenhoNaFolha(lado, {}).escala, 5);

  // A section in centimetres next to one in metres, or a diagram over a section: no scale.
  EXPECT_FALSE(LadoALado({a, Retangulo(20, 50, 0.01)}, "").metrosPorUnidade);
  const Desenho coluna = EmColuna(Retangulo(400, 400, std::nullopt, 5), a, "P1");
  EXPECT_FALSE(coluna.metrosPorUnidade);
  EXPECT_FALSE(DesenhoNaFolha(coluna, {}).escala);
  // The diagram above the section, twice as wide as the section is tall.
  const Poligono* secao = nullptr;
  const Poligono* diagrama = nullptr;
  for (const Primitiva& p : coluna.itens)
    if (const auto* g = std::get_if<Poligono>(&p)) (secao ? diagrama : secao) = g;
  ASSERT_TRUE(secao && diagrama);
  EXPECT_NEAR(diagrama->pontos[1].x - diagrama->pontos[0].x, 2 * 0.5, 1e-12);
  EXPECT_GT(diagrama->pontos[0].y, secao->pontos[2].y);
}

}  // namespace
}  // namespace trelix
