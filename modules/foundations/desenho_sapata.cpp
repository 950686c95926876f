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
                        std::optional<BarrasDesenhadas> barrasY, const UnidadeDeCota& u) {
  Desenho des;
  des.nome = "sapata";
  des.titulo = "Sapata: planta e elevação";
  des.metrosPorUnidade = 1;
  const double X = g.xsap, Y = g.ysap, xp = d.xpil, yp = d.ypil;
  const double texto = AlturaDeTexto(std::max(X, Y));
  const double afasta = 1.6 * texto;
  const Traco contorno{kPreto, 1.5};
  const Traco fino{kPreto, 0.8};
  const double folga = std::max(d.d1, 0.0);
  const std::vector<double> posicoesX =
      barrasX ? Posicoes(Y, barrasX->s / 100, folga) : std::vector<double>{};
  const std::vector<double> posicoesY =
      barrasY ? Posicoes(X, barrasY->s / 100, folga) : std::vector<double>{};

  // Plan, centred on the column.
  des.Adiciona(Poligono{
      {{-X / 2, -Y / 2}, {X / 2, -Y / 2}, {X / 2, Y / 2}, {-X / 2, Y / 2}}, kConcreto, contorno});
  const Ponto base[4] = {{-X / 2, -Y / 2}, {X / 2, -Y / 2}, {X / 2, Y / 2}, {-X / 2, Y / 2}};
  const Ponto topo[4] = {
      {-xp / 2, -yp / 2}, {xp / 2, -yp / 2}, {xp / 2, yp / 2}, {-xp / 2, yp / 2}};
  for (int i = 0; i < 4; ++i) des.Adiciona(Linha{base[i], topo[i], fino});
  for (double y : posicoesX)  // bars along X, spread over Y
    des.Adiciona(Linha{{-X / 2 + folga, y}, {X / 2 - folga, y}, {kAco, 1.0, true}});
  for (double x : posicoesY)  // bars along Y, spread over X
    des.Adiciona(Linha{{x, -Y / 2 + folga}, {x, Y / 2 - folga}, {kAco, 1.0, true}});
  des.Adiciona(Poligono{{topo[0], topo[1], topo[2], topo[3]}, kPilar, contorno});
  des.Adiciona(
      Texto{{0, Y / 2 + 2.6 * texto}, "PLANTA", texto * 1.2, Ancora::Inferior, kPreto, true});
  AdicionaCota(des, {X / 2, -Y / 2}, {-X / 2, -Y / 2}, afasta, "Xsap = " + TextoDeCota(X, u), texto,
               kCota);
  AdicionaCota(des, {-X / 2, -Y / 2}, {-X / 2, Y / 2}, afasta, "Ysap = " + TextoDeCota(Y, u), texto,
               kCota);

  // Bar labels with leaders: the X bars above the plan, the Y bars in the gap to its right, wide
  // enough for their label.
  const std::string rotuloY = barrasY ? "Y: " + Rotulo(*barrasY) : "";
  const double larguraRotuloY = CaixaDoTexto(Texto{{}, rotuloY, texto}).x1;
  // The elevation's left dimension keeps a letter clear of that label.
  const double ox = X + larguraRotuloY + afasta + 4 * texto;
  const double oy = -Y / 2;
  const Retangulo planta{-X / 2, -Y / 2, X / 2, Y / 2};
  const Retangulo elevacao{ox - X / 2, oy, ox + X / 2, oy + g.ht};
  if (barrasX && !posicoesX.empty()) {
    const Ponto alvo{X / 4, posicoesX.back()};
    PoeRotuloComChamada(des, alvo, Texto{{}, "X: " + Rotulo(*barrasX), texto, {}, kAco},
                        {{{X / 4 + texto, Y / 2 + texto}, Ancora::InferiorEsquerda},
                         {{-X / 2, Y / 2 + texto}, Ancora::InferiorEsquerda},
                         {{X / 4 + texto, Y / 2 + 2.6 * texto}, Ancora::InferiorEsquerda}},
                        {planta, elevacao});
  }
  if (barrasY && !posicoesY.empty()) {
    const Ponto alvo{posicoesY.back(), -Y / 4};
    PoeRotuloComChamada(des, alvo, Texto{{}, rotuloY, texto, {}, kAco},
                        {{{X / 2 + texto, -Y / 4}, Ancora::Esquerda},
                         {{X / 2 + texto, Y / 4}, Ancora::Esquerda},
                         {{X / 2 + texto, -Y / 2 - texto}, Ancora::SuperiorEsquerda}},
                        {planta, elevacao});
  }

  // Elevation along X, to the right of the plan, resting on y = -Y/2.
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
  for (double x : posicoesY)
    des.Adiciona(Circulo{{ox + x, oy + d.d1}, std::min(0.02, X / 200), kAco, std::nullopt});
  des.Adiciona(Texto{{ox, oy + g.ht + pilar + 1.0 * texto},
                     "ELEVAÇÃO (X)",
                     texto * 1.2,
                     Ancora::Inferior,
                     kPreto,
                     true});
  // H0 at the outer face on the right, Ht on the left from the base to the top at the column face.
  AdicionaCota(des, {ox + X / 2, oy + g.h0}, {ox + X / 2, oy}, afasta,
               "H0 = " + TextoDeCota(g.h0, u), texto, kCota);
  des.Adiciona(Linha{{ox - xp / 2, oy + g.ht}, {ox - X / 2, oy + g.ht}, {kCota, 0.8}});
  AdicionaCota(des, {ox - X / 2, oy}, {ox - X / 2, oy + g.ht}, afasta,
               "Ht = " + TextoDeCota(g.ht, u), texto, kCota);

  des.vista = des.EnvoltoriaComTextos(texto);
  return des;
}

}  // namespace trelix::fundacoes
