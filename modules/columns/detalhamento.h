// Detailing of a rectangular column section: the drawing of its concrete, bars, stirrup with hooks
// and cross-ties, the stirrup spacing, the steel quantities and the detail text of one solution.
// The drawing takes any rectangular section with placed bars, so the biaxial-bending module draws
// its own sections with it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/desenho.h"
#include "modules/columns/arranjos.h"

namespace trelix::pilares {

// A rectangular section with bars of one diameter.
struct SecaoComBarras {
  double largura = 0, altura = 0;  // m, along x and y
  double bitola = 0;               // bar diameter, m
  std::vector<double> x, y;        // bar centres from the lower left corner, m
  double bitolaEstribo = 0;        // m; zero draws neither the stirrup nor the ties
  double cobrimento = 0;           // nominal cover, m
  // "Grampos envolvem estribos": after a tie, the tied bar protects the bars next to it.
  bool gramposEnvolvemEstribos = false;
  // When set, the width, the height and the cover (when there is a stirrup) are drawn as dimension
  // lines in this unit, and the bars get their label ("8 Ø 16"). A section drawn behind another
  // picture goes without them.
  std::optional<UnidadeDeCota> cotas;
};

enum class DirecaoDoGrampo { Vertical, Horizontal };

// One cross-tie: from a bar of the bottom face to the top face (vertical), or from a bar of the
// left face to the right face (horizontal).
struct GrampoDaSecao {
  DirecaoDoGrampo direcao = DirecaoDoGrampo::Vertical;
  int barra = -1;      // bar it was placed for; -1 for the mirrored tie
  double posicao = 0;  // x of a vertical tie, y of a horizontal one, m
  double inicio = 0;   // ends of its straight run (y of a vertical tie, x of a horizontal), m
  double fim = 0;
  std::vector<Ponto> caminho;  // centre line, eight points, m
};

struct DetalheDaSecao {
  Desenho desenho;  // model units: metres, origin at the lower left corner of the concrete
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // extremes of the bar centres, m
  bool estribo = false;
  // Stirrup centre line: the rectangle through the corner-bar circles and its corner radius.
  double estriboX0 = 0, estriboY0 = 0, estriboX1 = 0, estriboY1 = 0, raioDoEstribo = 0;
  // Ties wrap the stirrup (the bars were moved inwards): they are 2·φt + 4 mm taller.
  bool gramposEnvolvemEstribo = false;
  std::vector<GrampoDaSecao> grampos;

  int GramposVerticais() const;
  int GramposHorizontais() const;
};

// The section drawing; empty when it cannot be drawn (a size or diameter that is not positive or
// not finite, no bars, coordinate lists of different lengths).
std::optional<DetalheDaSecao> DetalhaSecaoPilarFM(const SecaoComBarras& secao);

// Pixels per metre that fit a section into a card below its title bar of 30 px, 8 px of margin on
// every side.
double EscalaDaSecaoNoCartao(double larguraDoCartao, double alturaDoCartao, double bPilar,
                             double hPilar);

// 0 (most economical) to 1 (least) for a card's colour: the ratio between the first and the last
// of the sorted solutions, or between ρmin and ρmax when those two ratios are equal.
double EconomiaDoCartao(double taxa, double taxaPrimeira, double taxaUltima, double taxaMinima,
                        double taxaMaxima);
// The card colour of that economy: red 40 + 140·e, green 40 + 140·(1 − e), blue 50.
Cor CorDoCartao(double economia);
// Card title: "8 Ø 16 - 3/3 - 2.01%".
std::string TituloDoCartao(const TSolucaoFOC& s);

// What the detail of one solution needs of the run.
struct DadosDoDetalhe {
  double Hx = 0, Hy = 0, Cnom = 0, L = 0;  // m
  double bitolaEstribo = 0;                // mm
  // Area of the section as the analysis read it (dimensions in single precision), m².
  double areaDaSecaoLida = 0;
};

// Stirrups by NBR 6118 18.4.3 and the steel quantities of one solution.
struct QuantitativosDoPilar {
  double espacamento = 0;  // m: 20 cm, 12 φ or the smaller side, whichever is least
  int nEstribos = 0;       // trunc(L / s) + 1
  double W = 0, H = 0;     // outer stirrup sizes, m
  double comprimentoEstribo = 0, comprimentoGrampoH = 0, comprimentoGrampoV = 0;  // m
  int gramposH = 0, gramposV = 0;
  double volume = 0;                                                              // m³
  double pesoLongitudinal = 0, pesoEstribos = 0, pesoGrampos = 0, pesoTotal = 0;  // kgf
  double densidade = 0;                                                           // kgf/m³
};

inline constexpr double kMassaEspecificaDoAco = 7800;  // kg/m³

QuantitativosDoPilar CalculaQuantitativos(const TSolucaoFOC& s, const DadosDoDetalhe& d,
                                          int gramposHorizontais, int gramposVerticais);

// The detail text of a solution: reinforcement, clear gaps, bar locations and quantities, one
// entry per line.
std::vector<std::string> LinhasDoDetalhe(const TSolucaoFOC& s, const DadosDoDetalhe& d,
                                         const QuantitativosDoPilar& q);

// The same detail as caption and text pairs for a solution card.
std::vector<std::pair<std::string, std::string>> ItensDoDetalhe(const TSolucaoFOC& s,
                                                                const DadosDoDetalhe& d,
                                                                const QuantitativosDoPilar& q);

}  // namespace trelix::pilares
