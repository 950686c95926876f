// Drawings as display lists: what a module draws (support cases, sections with their bars,
// interaction rosettes, soil profiles) in model units, with no toolkit behind it. The window
// paints a list with QPainter, the command-line driver writes it as SVG; tests check the geometry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace trelix {

struct Cor {
  std::uint8_t r = 0, g = 0, b = 0;
  double alfa = 1.0;  // 0 transparent to 1 opaque
  friend bool operator==(const Cor&, const Cor&) = default;
};

struct Ponto {
  double x = 0, y = 0;  // model units; y grows upwards
  friend bool operator==(const Ponto&, const Ponto&) = default;
};

// How a line is stroked. The width is in pixels of the view, whatever the drawing's scale, so a
// section drawn in metres keeps visible outlines.
struct Traco {
  Cor cor;
  double largura = 1.0;
  bool tracejado = false;
};

struct Linha {
  Ponto a, b;
  Traco traco;
};

// An open chain of segments (a curve, a hook).
struct Poligonal {
  std::vector<Ponto> pontos;
  Traco traco;
};

// A closed polygon: filled, outlined, or both.
struct Poligono {
  std::vector<Ponto> pontos;
  std::optional<Cor> preenchimento;
  std::optional<Traco> contorno;
};

struct Circulo {
  Ponto centro;
  double raio = 0;  // model units
  std::optional<Cor> preenchimento;
  std::optional<Traco> contorno;
};

// An arc from `inicio` to `fim` degrees, counter-clockwise, 0 along +x.
struct Arco {
  Ponto centro;
  double raio = 0;
  double inicio = 0, fim = 90;
  Traco traco;
};

enum class Ancora {
  InferiorEsquerda,
  Inferior,
  InferiorDireita,
  Esquerda,
  Centro,
  Direita,
  SuperiorEsquerda,
  Superior,
  SuperiorDireita,
};

// Text placed at `posicao` by its anchor; `altura` is the font height in model units.
struct Texto {
  Ponto posicao;
  std::string texto;  // UTF-8
  double altura = 1;
  Ancora ancora = Ancora::InferiorEsquerda;
  Cor cor;
  bool negrito = false;
  double rotacao = 0;  // degrees, counter-clockwise about `posicao`
};

using Primitiva = std::variant<Linha, Poligonal, Poligono, Circulo, Arco, Texto>;

// The part of the model the view shows (model units).
struct CaixaDeVista {
  double xMin = 0, yMin = 0, xMax = 1, yMax = 1;
  double Largura() const { return xMax - xMin; }
  double Altura() const { return yMax - yMin; }
};

// A diagram the pointer explores: while the button is held a crosshair follows it, snapping to
// the recorded points (a curve's vertices and the mid-points of its segments, design points, the
// axis ends of envelopes) and reading the model position on each axis.
struct Exploracao {
  std::vector<Ponto> pontos;  // model units
  std::string rotuloX = "x", rotuloY = "y";
  std::string unidade;            // after each value: " kN·m"
  std::string formato = "0.000";  // of the values
};

// What the crosshair shows at a model position.
struct LeituraDaExploracao {
  Ponto ponto;             // the snapped point, or the position itself
  bool encaixada = false;  // on a recorded point
  std::string linhaX, linhaY;
};

// The crosshair at `posicao`: the recorded point nearest to it when one lies within `raio`
// (model units), the position itself otherwise.
LeituraDaExploracao LeExploracao(const Exploracao& e, Ponto posicao, double raio);

struct Desenho {
  std::string nome;    // file name stem and object name: "secao-1", "rosetas"
  std::string titulo;  // caption shown above the picture
  CaixaDeVista vista;
  Cor fundo{255, 255, 255, 1.0};
  // The model's length unit in metres when the drawing is to scale (sections, plans); unset for
  // diagrams, which have no scale.
  std::optional<double> metrosPorUnidade;
  std::vector<Primitiva> itens;
  std::optional<Exploracao> exploracao;

  void Adiciona(Primitiva p) { itens.push_back(std::move(p)); }
  // The smallest box holding every point of the list (text at its anchor point, circles and
  // arcs with their radius), widened by `margem` on each side. A list with nothing keeps `vista`.
  CaixaDeVista Envoltoria(double margem = 0) const;
  // The same box with every text taken at its approximate extent (CaixaDoTexto), so labels beside
  // a section stay inside the view.
  CaixaDeVista EnvoltoriaComTextos(double margem = 0) const;
};

// ---- Layout rules: dimension lines, leaders and labels that keep clear of each other ----

// Text height of a drawing whose largest size is `extensao` (model units): big enough to read
// when the drawing fills its view, whatever the model unit.
double AlturaDeTexto(double extensao);

// The length unit a drawing writes its sizes in, the one its panel is typed in: centimetres with
// usual units, metres with SI units.
struct UnidadeDeCota {
  double porMetro = 100;  // values of the unit in one metre
  std::string simbolo = "cm";
  std::string formato = "#####0.#";  // number picture of the values
};
UnidadeDeCota UnidadeDeCotaDoPainel(bool unidadesSI);
// "60 cm", "0.6 m": a length in metres written in `u`.
std::string TextoDeCota(double metros, const UnidadeDeCota& u);

// Approximate box of a text in model units: its height, about 0.6 of it per character (UTF-8
// code points), placed by its anchor and turned by its rotation.
struct Retangulo {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The two boxes share some area (touching edges do not count).
  bool Sobrepoe(const Retangulo& o) const;
};
Retangulo CaixaDoTexto(const Texto& t);
// Boxes of every text of the list, in drawing order.
std::vector<Retangulo> CaixasDosTextos(const Desenho& d);

// A dimension line measuring from `a` to `b`, drawn `afastamento` away from them (positive to the
// left of a -> b, negative to the right): extension lines from near the measured points to just
// past the line, oblique ticks at both ends, and `texto` centred beside the line on its outer side,
// turned along it and never upside down. Returns the text it added; an empty `texto` adds none
// (the value is then written elsewhere, beside a narrow void).
Texto AdicionaCota(Desenho& d, Ponto a, Ponto b, double afastamento, std::string texto,
                   double altura, Cor cor);

// Where a label may go: a position and the anchor that puts the text away from it.
struct LugarDoRotulo {
  Ponto posicao;
  Ancora ancora = Ancora::InferiorEsquerda;
};
// The eight places around `p` at `afastamento`: right, left, above, below, then the diagonals.
std::vector<LugarDoRotulo> LugaresEmVolta(Ponto p, double afastamento);

// Adds `rotulo` at the first of `lugares` where its box overlaps no text already in the list nor
// any box of `evitar`; when every place is taken, at the first place. Returns whether it found a
// free place. The text's own position and anchor are replaced by the place's.
bool PoeRotulo(Desenho& d, Texto rotulo, const std::vector<LugarDoRotulo>& lugares,
               const std::vector<Retangulo>& evitar = {});

// A leader: the label placed as PoeRotulo does, and a thin line from `alvo` to the nearest point
// of the label's box.
bool PoeRotuloComChamada(Desenho& d, Ponto alvo, Texto rotulo,
                         const std::vector<LugarDoRotulo>& lugares,
                         const std::vector<Retangulo>& evitar = {});
// The same for a label that names several things (bars of one group): the leader starts at the
// one of `alvos` nearest to the label, so that it never crosses the group.
bool PoeRotuloComChamada(Desenho& d, const std::vector<Ponto>& alvos, Texto rotulo,
                         const std::vector<LugarDoRotulo>& lugares,
                         const std::vector<Retangulo>& evitar = {});

// Puts `fundo` behind everything of `alvo`: scaled to `fracao` of the smaller of the view's width
// and height ratios, centred on the view, every colour at `opacidade` of its own. Line widths stay
// in pixels. Nothing happens when either view is empty.
void DesenhaAoFundo(Desenho& alvo, const Desenho& fundo, double fracao, double opacidade);

// SVG 1.1 of a drawing, `larguraPx` wide (the height keeps the view's proportions). Strokes keep
// their pixel width at any scale; texts are escaped.
std::string EscreveSVG(const Desenho& desenho, double larguraPx = 640);

}  // namespace trelix
