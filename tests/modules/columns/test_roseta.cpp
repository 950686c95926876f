// The interaction rosette as a display list: the curve equals the diagram (and the `diagrama`
// command), the view holds everything centred on the origin, the envelopes and points of a
// column, and the resisting values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"
#include "modules/columns/roseta.h"

using namespace trelix;
using namespace trelix::pilares;

namespace {

// 20 × 40 cm, 8 bars of 16 mm at corners and mid-sides, fck 25 MPa.
ResultadoDiagrama Diagrama(double N) {
  const std::vector<double> xs = {0.04, 0.10, 0.16, 0.16, 0.16, 0.10, 0.04, 0.04};
  const std::vector<double> ys = {0.04, 0.04, 0.04, 0.20, 0.36, 0.36, 0.36, 0.20};
  LeituraSecao l = leitura_coordenadas(0.2, 0.4, 25e6, 500e6, 1.4, 1.15, 8, xs, ys);
  EXPECT_TRUE(l.ok);
  for (auto& a : l.poligono.a) a = std::numbers::pi * 0.016 * 0.016 / 4;
  PedidoDiagrama q;
  q.N = N;
  return diagrama_interacao(l.poligono, l.concreto, l.aco, q);
}

template <typename T>
std::vector<const T*> Itens(const Desenho& d) {
  std::vector<const T*> r;
  for (const auto& p : d.itens)
    if (const auto* t = std::get_if<T>(&p)) r.push_back(t);
  return r;
}

bool DentroDaVista(const Desenho& d, const Ponto& p) {
  return p.x >= d.vista.xMin && p.x <= d.vista.xMax && p.y >= d.vista.yMin && p.y <= d.vista.yMax;
}

}  // namespace

TEST(Roseta, Elipse) {
  const auto e = Elipse(3, 2, 72);
  ASSERT_EQ(e.size(), 73u);
  EXPECT_EQ(e.front(), e.back());
  EXPECT_DOUBLE_EQ(e[0].x, 3);
  EXPECT_NEAR(e[18].y, 2, 1e-12);
  EXPECT_NEAR(e[36].x, -3, 1e-12);
  for (const Ponto& p : e) EXPECT_NEAR(p.x * p.x / 9 + p.y * p.y / 4, 1, 1e-12);
}

// The curve drawn is the diagram in kN·m, and the command `diagrama` prints the same points.
TEST(Roseta, CurvaIgualAoDiagramaEAoComando) {
  const ResultadoDiagrama r = Diagrama(500e3);
  PedidoDaRoseta pedido;
  pedido.curvas.push_back({"", CurvaDoDiagrama(r), Cor{}, std::nullopt});
  const Desenho d = DesenhaRoseta(pedido);
  const auto poligonos = Itens<Poligono>(d);
  ASSERT_EQ(poligonos.size(), 1u);
  const auto& pts = poligonos[0]->pontos;
  ASSERT_EQ(pts.size(), 73u);
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_DOUBLE_EQ(pts[i].x, r.md.Mx[i] / 1000);
    EXPECT_DOUBLE_EQ(pts[i].y, r.md.My[i] / 1000);
  }
  // Doubly symmetric section: the curve is symmetric about both axes and closes on itself.
  EXPECT_NEAR(pts[0].x, pts[72].x, 1e-6);
  for (size_t i = 0; i < 36; ++i) {
    EXPECT_NEAR(pts[i].x, -pts[i + 36].x, 1e-3) << i;
    EXPECT_NEAR(pts[i].y, -pts[i + 36].y, 1e-3) << i;
  }
  // Centred on the origin, holding the curve.
  EXPECT_DOUBLE_EQ(d.vista.xMin, -d.vista.xMax);
  EXPECT_DOUBLE_EQ(d.vista.yMin, -d.vista.yMax);
  for (const Ponto& p : pts) EXPECT_TRUE(DentroDaVista(d, p));

  std::ostringstream out, err;
  ASSERT_EQ(cli::ExecutaCli(
                {"diagrama",     "--largura", "0.2",          "--altura", "0.4",          "--fck",
                 "25",           "--fyk",     "500",          "--barra",  "0.04,0.04,16", "--barra",
                 "0.10,0.04,16", "--barra",   "0.16,0.04,16", "--barra",  "0.16,0.20,16", "--barra",
                 "0.16,0.36,16", "--barra",   "0.10,0.36,16", "--barra",  "0.04,0.36,16", "--barra",
                 "0.04,0.20,16", "--normal",  "500",          "--json"},
                out, err),
            0)
      << err.str();
  const auto j = nlohmann::json::parse(out.str());
  ASSERT_EQ(j.at("pontos").size(), 73u);
  for (size_t i = 0; i < 73; ++i) {
    EXPECT_NEAR(j["pontos"][i]["mx"].get<double>(), pts[i].x, 1e-9) << i;
    EXPECT_NEAR(j["pontos"][i]["my"].get<double>(), pts[i].y, 1e-9) << i;
  }
}

TEST(Roseta, PilarComEnvoltoriasEPontos) {
  const ResultadoDiagrama r = Diagrama(500e3);
  struct Caso {
    const char* nome;
    std::array<double, 3> MdX, MdY;
    bool total;
  };
  const double minX = 13500, minY = 10500;
  const Caso casos[] = {
      {"total acima do mínimo", {20000, 30000, -15000}, {-9000, 12000, 10500}, true},
      {"meio no mínimo", {minX, minX, -minX}, {minY, minY, -minY}, false},
      {"meio com um momento nulo", {20000, 30000, -15000}, {5000, 0, 8000}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const PedidoDaRoseta p = RosetaDoPilar(r, {500e3, c.MdX, c.MdY}, minX, minY);
    ASSERT_EQ(p.curvas.size(), c.total ? 3u : 2u);
    const CurvaDaRoseta& minimo = p.curvas.back();
    EXPECT_EQ(minimo.legenda, "M1d.Mínimo");
    EXPECT_TRUE(minimo.caixa);
    EXPECT_NEAR(minimo.pontos[0].x, minX, 1e-9);
    EXPECT_NEAR(minimo.pontos[18].y, minY, 1e-9);
    if (c.total) {
      EXPECT_EQ(p.curvas[1].legenda, "M2d.Total");
      EXPECT_NEAR(p.curvas[1].pontos[0].x, 30000, 1e-9);
      EXPECT_NEAR(p.curvas[1].pontos[18].y, 12000, 1e-9);
    }
    ASSERT_EQ(p.pontos.size(), 3u);
    const char* nomes[] = {"Topo", "Intermediária", "Base"};
    const char* legendas[] = {"TOPO", "MEIO", "BASE"};
    for (size_t s = 0; s < 3; ++s) {
      EXPECT_EQ(p.pontos[s].nome, nomes[s]);
      EXPECT_EQ(p.pontos[s].legenda, legendas[s]);
      EXPECT_DOUBLE_EQ(p.pontos[s].Mx, c.MdX[s]);
      EXPECT_DOUBLE_EQ(p.pontos[s].My, c.MdY[s]);
    }
    EXPECT_EQ(p.ligacoes, (std::vector<std::pair<int, int>>{{2, 1}, {0, 1}}));

    const Desenho d = DesenhaRoseta(p);
    // Every point, envelope and line lies in the view.
    for (const auto* l : Itens<Linha>(d)) {
      EXPECT_TRUE(DentroDaVista(d, l->a));
      EXPECT_TRUE(DentroDaVista(d, l->b));
    }
    for (const auto* pg : Itens<Poligono>(d))
      for (const Ponto& q : pg->pontos) EXPECT_TRUE(DentroDaVista(d, q));
    // Axes, names of the points and the legend.
    std::vector<std::string> textos;
    for (const auto* t : Itens<Texto>(d)) textos.push_back(t->texto);
    for (const char* t :
         {"X", "Y", "Topo", "Intermediária", "Base", "TOPO", "MEIO", "BASE", "M1d.Mínimo"})
      EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
    EXPECT_EQ(std::find(textos.begin(), textos.end(), "M2d.Total") != textos.end(), c.total);
    // The design points as discs where the moments are.
    int discos = 0;
    for (const auto* ci : Itens<Circulo>(d))
      for (size_t s = 0; s < 3; ++s)
        if (std::abs(ci->centro.x - c.MdX[s] / 1000) < 1e-12 &&
            std::abs(ci->centro.y - c.MdY[s] / 1000) < 1e-12) {
          ++discos;
          break;
        }
    EXPECT_EQ(discos, 3);
  }
}

// The crosshair snaps to every vertex of the curve, to the middle of each segment (the mean of its
// two ends), to the design points and to the axis ends of the envelopes, and reads kN·m.
TEST(Roseta, ExploracaoRegistraCurvaMeiosPontosEEnvoltorias) {
  const ResultadoDiagrama r = Diagrama(500e3);
  const double minX = 13500, minY = 10500;
  const Desenho d =
      DesenhaRoseta(RosetaDoPilar(r, {500e3, {20000, 30000, -15000}, {-9000, 12000, 10500}},
                                  minX, minY));
  ASSERT_TRUE(d.exploracao);
  const Exploracao& e = *d.exploracao;
  auto registrado = [&](Ponto p) {
    return std::any_of(e.pontos.begin(), e.pontos.end(), [&](const Ponto& q) {
      return std::abs(q.x - p.x) < 1e-12 && std::abs(q.y - p.y) < 1e-12;
    });
  };
  const std::vector<Ponto> curva = CurvaDoDiagrama(r);
  for (size_t i = 0; i + 1 < curva.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(registrado({curva[i].x / 1000, curva[i].y / 1000}));
    EXPECT_TRUE(registrado({(curva[i].x + curva[i + 1].x) / 2000,
                            (curva[i].y + curva[i + 1].y) / 2000}));
  }
  for (Ponto p : {Ponto{20, -9}, Ponto{30, 12}, Ponto{-15, 10.5}}) EXPECT_TRUE(registrado(p));
  for (Ponto p : {Ponto{13.5, 0}, Ponto{0, 10.5}, Ponto{-13.5, 0}, Ponto{0, -10.5}, Ponto{30, 0},
                  Ponto{0, -12}})
    EXPECT_TRUE(registrado(p)) << p.x << " " << p.y;

  // Near the intermediate section it reads its moments; away from everything, the position.
  const LeituraDaExploracao perto = LeExploracao(e, {30.2, 11.9}, 0.5);
  EXPECT_TRUE(perto.encaixada);
  EXPECT_EQ(perto.linhaX, "Mdx 30.000 kN·m");
  EXPECT_EQ(perto.linhaY, "Mdy 12.000 kN·m");
  const LeituraDaExploracao longe = LeExploracao(e, {1.2345, 2.5}, 1e-6);
  EXPECT_FALSE(longe.encaixada);
  EXPECT_EQ(longe.linhaX, "Mdx 1.235 kN·m");
  EXPECT_EQ(longe.linhaY, "Mdy 2.500 kN·m");
}

TEST(Roseta, SemCurvaNemMomentosAindaTemVista) {
  // N above the pure compression: the diagram is all zero.
  const ResultadoDiagrama r = Diagrama(1e9);
  EXPECT_FALSE(r.dentroDoIntervalo);
  const Desenho d = DesenhaRoseta(RosetaDoPilar(r, {1e9, {}, {}}, 0, 0));
  EXPECT_GT(d.vista.Largura(), 0);
  EXPECT_GT(d.vista.Altura(), 0);
  EXPECT_TRUE(std::isfinite(d.vista.xMax));
  // A non-finite moment does not spoil the view.
  PedidoDaRoseta p;
  p.pontos.push_back({"P", "", std::nan(""), INFINITY, Cor{}});
  const Desenho e = DesenhaRoseta(p);
  EXPECT_TRUE(std::isfinite(e.vista.xMax) && std::isfinite(e.vista.yMax));
}

TEST(Roseta, EsforcosResistentes) {
  ResultadoDiagrama r;
  r.md.Mx = {-118631.4, 0, 118631.4};
  r.md.My = {0, 56470.25, -20};
  r.Nmin = -1223855.2;
  r.Nmax = 2396530;
  EXPECT_EQ(LinhasEsforcosResistentes(r),
            (std::vector<std::string>{"", "Esforços resistentes da seção:",
                                      "  Mxr.Máximo: 118.631 KN.m", "  Myr.Máximo: 56.470 KN.m",
                                      "  Ndr.Mínimo: -1223.855 KN", "  Ndr.Máximo: 2396.530 KN"}));
}
