// Plan and elevation of a spread footing as a display list (metres, y up): the engineer checks the
// proportions, the slope, the column and the bottom bars at a glance.
#include <algorithm>
#include <cmath>

#include "core/formato.h"
#include "modules/foundations/sapata.h"

namespace trelix::fundacoes {

namespace {

const Cor kPreto{0, 0, 0};
const Cor kConcreto{215, 215, 215};
const Cor kPilar{150, 150, 150};
const Cor kAco{200, 30, 30};
const Cor kCota{60, 60, 160};

std::string Cm(double m) {
  return Ate1Casa(100 * m);
}

// Positions of bars at spacing s (m) across a width, centred, keeping `folga` (m) from each edge.
std::vector<double> Posicoes(double largura, double s, double folga) {
  std::vector<double> r;
  const double util = largura - 2 * folga;
  if (!(s > 0) || !(util > 0)) return r;
  // Counted in double first: a tiny spacing would overflow an int.
  const double quantas = std::floor(util / s + kToleranciaDecimal) + 1;
  if (!(quantas <= 400)) return r;  // a picture of hundreds of bars says nothing more
  const int n = static_cast<int>(quantas);
  const double inicio = -(n - 1) * s / 2;
  for (int i = 0; i < n; ++i) r.push_back(inicio + i * s);
  return r;
}

std::string Rotulo(const BarrasDesenhadas& b) {
  return "Ø " + Ate1Casa(b.phi) + " c/" + Ate1Casa(b.s);
}

}  // namespace

Desenho DesenhoDaSapata(const DadosDaSapata& d, const GeometriaDaSapata& g,
                        std::optional<BarrasDesenhadas> barrasX,
                        std::optional<BarrasDesenhadas> barrasY) {
  Desenho des;
  des.nome = "sapata";
  des.titulo = "Sapata: planta e elevação";
  const double X = g.xsap, Y = g.ysap, xp = d.xpil, yp = d.ypil;
  const double texto = std::max(X, Y) * 0.045;
  const Traco contorno{kPreto, 1.5};
  const Traco fino{kPreto, 0.8};
  const Traco cota{kCota, 0.8};
  const double folga = std::max(d.d1, 0.0);

  // Plan, centred on the column.
  des.Adiciona(Poligono{
      {{-X / 2, -Y / 2}, {X / 2, -Y / 2}, {X / 2, Y / 2}, {-X / 2, Y / 2}}, kConcreto, contorno});
  const Ponto base[4] = {{-X / 2, -Y / 2}, {X / 2, -Y / 2}, {X / 2, Y / 2}, {-X / 2, Y / 2}};
  const Ponto topo[4] = {
      {-xp / 2, -yp / 2}, {xp / 2, -yp / 2}, {xp / 2, yp / 2}, {-xp / 2, yp / 2}};
  for (int i = 0; i < 4; ++i) des.Adiciona(Linha{base[i], topo[i], fino});
  if (barrasX)  // bars along X, spread over Y
    for (double y : Posicoes(Y, barrasX->s / 100, folga))
      des.Adiciona(Linha{{-X / 2 + folga, y}, {X / 2 - folga, y}, {kAco, 1.0, true}});
  if (barrasY)  // bars along Y, spread over X
    for (double x : Posicoes(X, barrasY->s / 100, folga))
      des.Adiciona(Linha{{x, -Y / 2 + folga}, {x, Y / 2 - folga}, {kAco, 1.0, true}});
  des.Adiciona(Poligono{{topo[0], topo[1], topo[2], topo[3]}, kPilar, contorno});
  des.Adiciona(
      Texto{{0, Y / 2 + 2.2 * texto}, "PLANTA", texto * 1.2, Ancora::Inferior, kPreto, true});
  des.Adiciona(
      Texto{{0, -Y / 2 - 1.6 * texto}, "Xsap = " + Cm(X) + " cm", texto, Ancora::Inferior, kCota});
  des.Adiciona(Texto{{-X / 2 - 0.6 * texto, 0},
                     "Ysap = " + Cm(Y) + " cm",
                     texto,
                     Ancora::Inferior,
                     kCota,
                     false,
                     90});
  if (barrasX)
    des.Adiciona(Texto{
        {0, Y / 2 + 0.6 * texto}, "X: " + Rotulo(*barrasX), texto * 0.9, Ancora::Inferior, kAco});
  if (barrasY)
    des.Adiciona(Texto{{X / 2 + 0.6 * texto, 0},
                       "Y: " + Rotulo(*barrasY),
                       texto * 0.9,
                       Ancora::Inferior,
                       kAco,
                       false,
                       -90});

  // Elevation along X, to the right of the plan, resting on y = -Y/2.
  const double ox = X + 6 * texto;
  const double oy = -Y / 2;
  const double pilar = std::max(0.3, 0.5 * g.ht);
  des.Adiciona(Poligono{{{ox - X / 2, oy},
                         {ox + X / 2, oy},
                         {ox + X / 2, oy + g.h0},
                         {ox + xp / 2, oy + g.ht},
                         {ox - xp / 2, oy + g.ht},
                         {ox - X / 2, oy + g.h0}},
                        kConcreto,
                        contorno});
  des.Adiciona(Poligono{{{ox - xp / 2, oy + g.ht},
                         {ox + xp / 2, oy + g.ht},
                         {ox + xp / 2, oy + g.ht + pilar},
                         {ox - xp / 2, oy + g.ht + pilar}},
                        kPilar,
                        contorno});
  des.Adiciona(
      Linha{{ox - X / 2 + folga, oy + d.d1}, {ox + X / 2 - folga, oy + d.d1}, {kAco, 1.6}});
  if (barrasY)
    for (double x : Posicoes(X, barrasY->s / 100, folga))
      des.Adiciona(Circulo{{ox + x, oy + d.d1}, std::min(0.02, X / 200), kAco, std::nullopt});
  des.Adiciona(Texto{{ox, oy + g.ht + pilar + 1.0 * texto},
                     "ELEVAÇÃO (X)",
                     texto * 1.2,
                     Ancora::Inferior,
                     kPreto,
                     true});
  des.Adiciona(Texto{{ox + X / 2 + 0.6 * texto, oy + g.h0 / 2},
                     "H0 = " + Cm(g.h0) + " cm",
                     texto,
                     Ancora::Esquerda,
                     kCota});
  des.Adiciona(Texto{{ox + xp / 2 + 0.6 * texto, oy + g.ht},
                     "Ht = " + Cm(g.ht) + " cm",
                     texto,
                     Ancora::Esquerda,
                     kCota});
  des.Adiciona(Linha{{ox + X / 2 + 0.3 * texto, oy}, {ox + X / 2 + 0.3 * texto, oy + g.ht}, cota});

  des.vista = des.Envoltoria(2 * texto);
  des.vista.xMax += 8 * texto;  // the height labels run to the right of their anchor
  return des;
}

}  // namespace trelix::fundacoes
