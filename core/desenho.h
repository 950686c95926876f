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
  std::string unidade;            // after each value: " KN.m"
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
  std::optional<double> metrosPorUnidade;  // model length unit in metres when the drawing is to scale; unset for diagrams
  std::vector<Primitiva> itens;
  std::optional<Exploracao> exploracao;

  void Adiciona(Primitiva p) { itens.push_back(std::move(p)); }
  // The smallest box holding every point of the list (text at its anchor point, circles and
  // arcs with their radius), widened by `margem` on each side. A list with nothing keeps `vista`.
  CaixaDeVista Envoltoria(double margem = 0) const;
};

// Puts `fundo` behind everything of `alvo`: scaled to `fracao` of the smaller of the view's width
// and height ratios, centred on the view, every colour at `opacidade` of its own. Line widths stay
// in pixels. Nothing happens when either view is empty.
void DesenhaAoFundo(Desenho& alvo, const Desenho& fundo, double fracao, double opacidade);

// SVG 1.1 of a drawing, `larguraPx` wide (the height keeps the view's proportions). Strokes keep
// their pixel width at any scale; texts are escaped.
std::string EscreveSVG(const Desenho& desenho, double larguraPx = 640);

}  // namespace trelix
