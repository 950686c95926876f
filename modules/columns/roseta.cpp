// The interaction rosette drawn as a display list.
#include "modules/columns/roseta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/formato.h"
#include "modules/columns/pilar.h"

namespace trelix::pilares {

namespace {

constexpr double kMomentoMinimo = 1e-4;  // N·m: a smaller design moment still spans the view
const Cor kCorEixo{90, 90, 90, 1.0};
const Cor kCorCurva{30, 90, 160, 1.0};
const Cor kCorTotal{200, 110, 20, 1.0};
const Cor kCorMinimo{120, 60, 160, 1.0};
const Cor kCorTopo{200, 30, 30, 1.0};
const Cor kCorMeio{30, 140, 60, 1.0};
const Cor kCorBase{20, 20, 20, 1.0};

// NaN and infinities become 0, so a bad moment neither widens the view nor puts non-finite
// coordinates into the drawing.
double Finito0(double v) {
  return std::isfinite(v) ? v : 0;
}

}  // namespace

// n is raised to at least 4, and the points sit at angles 2πi/n with the first one appended again,
// so the result has n+1 points; for example, a=2, b=1, n=4 gives about (2,0), (0,1), (-2,0),
// (0,-1), (2,0).
std::vector<Ponto> Elipse(double a, double b, int n) {
  n = std::max(n, 4);
  std::vector<Ponto> pts;
  pts.reserve(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * i / n;
    pts.push_back({a * std::cos(t), b * std::sin(t)});
  }
  pts.push_back(pts.front());
  return pts;
}

std::vector<Ponto> CurvaDoDiagrama(const ResultadoDiagrama& diagrama) {
  std::vector<Ponto> pts;
  // Pairs are taken up to the shorter of the two arrays, so unmatched trailing values are dropped,
  // and non-finite values become 0.
  const size_t n = std::min(diagrama.md.Mx.size(), diagrama.md.My.size());
  for (size_t i = 0; i < n; ++i)
    pts.push_back({Finito0(diagrama.md.Mx[i]), Finito0(diagrama.md.My[i])});
  return pts;
}

Desenho DesenhaRoseta(const PedidoDaRoseta& pedido) {
  Desenho d;
  d.nome = pedido.nome;
  d.titulo = pedido.titulo;
  constexpr double kN = 1000;  // N·m to kN·m

  // The view: one scale for both axes, centred on the origin, holding everything drawn.
  double ex = kMomentoMinimo, ey = kMomentoMinimo;
  // Extents are gathered in N·m and start at kMomentoMinimo, so they are never zero; both curves
  // and points widen them.
  for (const CurvaDaRoseta& c : pedido.curvas)
    for (const Ponto& p : c.pontos) {
      ex = std::max(ex, std::abs(Finito0(p.x)));
      ey = std::max(ey, std::abs(Finito0(p.y)));
    }
  for (const PontoDaRoseta& p : pedido.pontos) {
    ex = std::max(ex, std::abs(Finito0(p.Mx)));
    ey = std::max(ey, std::abs(Finito0(p.My)));
  }
  ex /= kN;
  ey /= kN;
  // Neither side thinner than a third of the other: labels and the legend need room.
  ex = std::max(ex, ey / 3);
  ey = std::max(ey, ex / 3);
  // The 1.25 factor leaves a 25% margin beyond the farthest curve or point on each side.
  const double X = 1.25 * ex, Y = 1.25 * ey;
  const double letra = 0.045 * std::max(X, Y);
  d.vista = {-X, -Y, X, Y};

  // P converts a point from N·m to kN·m and zeroes non-finite coordinates; every point drawn from
  // the request passes through it.
  auto P = [&](const Ponto& p) { return Ponto{Finito0(p.x) / kN, Finito0(p.y) / kN}; };

  // The crosshair reads moments in kN·m: the model units.
  Exploracao exploracao{{}, "Mdx", "Mdy", " kN·m", "0.000"};
  // Every registered point is stored in the drawing's exploration data.
  auto registra = [&](Ponto p) { exploracao.pontos.push_back(p); };

  // Resisting curves first (filled), then envelopes, axes, joining lines and points on top.
  for (const CurvaDaRoseta& c : pedido.curvas) {
    std::vector<Ponto> pts;
    for (const Ponto& p : c.pontos) pts.push_back(P(p));
    // An empty curve gets no polygon and no registered points, but the legend loop still lists it
    // when its legenda is set.
    if (pts.empty()) continue;
    // The bounding box is added before the curve, so the curve is drawn over the box's thin dashed
    // outline.
    if (c.caixa) {
      double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
      for (const Ponto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      d.Adiciona(Poligono{
          {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, std::nullopt, Traco{c.cor, 0.75, true}});
      // An envelope is explored at the ends of its axes.
      for (Ponto p : {Ponto{x1, 0}, Ponto{0, y1}, Ponto{x0, 0}, Ponto{0, y0}}) registra(p);
    } else {
      // A curve at its vertices and at the middle of each segment (the mean of its ends).
      for (size_t i = 0; i < pts.size(); ++i) {
        // Midpoints are taken only between consecutive points; a closed curve already repeats its
        // first point, so its closing segment gets one too.
        registra(pts[i]);
        if (i + 1 < pts.size())
          registra({(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2});
      }
    }
    // The points are moved only here, after the box and registration have read them.
    d.Adiciona(Poligono{std::move(pts), c.preenchimento, Traco{c.cor, 2, c.tracejada}});
  }

  const Traco eixo{kCorEixo, 1, true};
  d.Adiciona(Linha{{-X, 0}, {X, 0}, eixo});
  d.Adiciona(Linha{{0, -Y}, {0, Y}, eixo});
  d.Adiciona(
      Texto{{X - 0.3 * letra, 0.3 * letra}, "X", letra, Ancora::InferiorDireita, kCorEixo, true});
  d.Adiciona(
      Texto{{0.3 * letra, Y - 1.1 * letra}, "Y", letra, Ancora::InferiorEsquerda, kCorEixo, true});

  // A joining line whose index falls outside pedido.pontos is skipped without a message.
  for (const auto& [a, b] : pedido.ligacoes) {
    if (a < 0 || b < 0 || a >= static_cast<int>(pedido.pontos.size()) ||
        b >= static_cast<int>(pedido.pontos.size()))
      continue;
    const PontoDaRoseta& pa = pedido.pontos[static_cast<size_t>(a)];
    const PontoDaRoseta& pb = pedido.pontos[static_cast<size_t>(b)];
    d.Adiciona(Linha{P({pa.Mx, pa.My}), P({pb.Mx, pb.My}), Traco{kCorEixo, 1.5, false}});
  }
  // Point radius and label sizes follow the larger half-extent, so markers keep their size
  // relative to the view.
  const double raio = 0.018 * std::max(X, Y);
  for (const PontoDaRoseta& p : pedido.pontos) {
    const Ponto c = P({p.Mx, p.My});
    registra(c);
    d.Adiciona(Circulo{c, raio, p.cor, Traco{Cor{255, 255, 255, 1.0}, 1}});
    if (!p.nome.empty())
      d.Adiciona(Texto{{c.x + 1.5 * raio, c.y + 0.5 * raio},
                       p.nome,
                       0.8 * letra,
                       Ancora::InferiorEsquerda,
                       p.cor,
                       false});
  }

  // Legend in the upper left corner: a swatch and the text of each named item.
  double y = Y - 0.5 * letra;
  // Items stack downward from the top left, 1.3 letra apart: first named points as discs, then
  // named curves as short lines.
  const double x = -X + 0.5 * letra;
  auto item = [&](const std::string& texto, const Cor& cor, bool disco) {
    if (disco)
      d.Adiciona(Circulo{{x + 0.4 * letra, y - 0.5 * letra}, 0.3 * letra, cor, std::nullopt});
    else
      d.Adiciona(Linha{{x, y - 0.5 * letra}, {x + 0.8 * letra, y - 0.5 * letra}, Traco{cor, 2}});
    d.Adiciona(Texto{
        {x + 1.2 * letra, y - 0.5 * letra}, texto, 0.8 * letra, Ancora::Esquerda, kCorEixo, false});
    y -= 1.3 * letra;
  };
  for (const PontoDaRoseta& p : pedido.pontos)
    if (!p.legenda.empty()) item(p.legenda, p.cor, true);
  for (const CurvaDaRoseta& c : pedido.curvas)
    if (!c.legenda.empty()) item(c.legenda, c.cor, false);
  // The exploration data is moved in last, after every curve, envelope and point has been
  // registered.
  d.exploracao = std::move(exploracao);
  return d;
}

PedidoDaRoseta RosetaDoPilar(const ResultadoDiagrama& diagrama, const AcoesDoPilar& acoes,
                             double M1DMinimoX, double M1DMinimoY) {
  PedidoDaRoseta r;
  // The resisting curve has no legend text and a translucent fill of its own colour.
  r.curvas.push_back({"", CurvaDoDiagrama(diagrama), kCorCurva, Cor{30, 90, 160, 0.25}});
  // Index 1 is the intermediate section, labelled MEIO below. The total envelope needs both
  // moments non-zero and at least one above its minimum in magnitude; mx = 5 with my = 0 draws
  // none.
  const double mx = acoes.MdX[1], my = acoes.MdY[1];
  if (mx != 0 && my != 0 && (std::abs(mx) > M1DMinimoX || std::abs(my) > M1DMinimoY))
    r.curvas.push_back(
        {"M2d.Total", Elipse(std::abs(mx), std::abs(my)), kCorTotal, std::nullopt, false, true});
  // The minimum envelope is always added, dashed and with its box; the total envelope above is
  // solid with a box.
  r.curvas.push_back({"M1d.Mínimo", Elipse(std::abs(M1DMinimoX), std::abs(M1DMinimoY)), kCorMinimo,
                      std::nullopt, true, true});
  const std::array<const char*, 3> legendas = {"TOPO", "MEIO", "BASE"};
  const std::array<Cor, 3> cores = {kCorTopo, kCorMeio, kCorBase};
  for (size_t s = 0; s < 3; ++s)
    r.pontos.push_back({NomeDaSecao[s], legendas[s], acoes.MdX[s], acoes.MdY[s], cores[s]});
  // The middle point (index 1) is joined to the base (2) and to the top (0).
  r.ligacoes = {{2, 1}, {0, 1}};
  return r;
}

// Each maximum is the largest absolute value, with non-finite entries read as 0, so empty arrays
// give 0; Nmin and Nmax are converted from N to kN without that filtering.
std::vector<std::string> LinhasEsforcosResistentes(const ResultadoDiagrama& diagrama) {
  double mx = 0, my = 0;
  for (double v : diagrama.md.Mx) mx = std::max(mx, std::abs(Finito0(v)));
  for (double v : diagrama.md.My) my = std::max(my, std::abs(Finito0(v)));
  return {"",
          "Esforços resistentes da seção:",
          "  Mxr.Máximo: " + TresCasas(mx / 1000) + " KN.m",
          "  Myr.Máximo: " + TresCasas(my / 1000) + " KN.m",
          "  Ndr.Mínimo: " + TresCasas(diagrama.Nmin / 1000) + " KN",
          "  Ndr.Máximo: " + TresCasas(diagrama.Nmax / 1000) + " KN"};
}

}  // namespace trelix::pilares
