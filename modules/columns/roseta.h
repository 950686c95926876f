// The interaction rosette as a drawing: resisting curves and design envelopes in the Mx–My plane,
// the design points with their names, dashed axes and a legend. Any module with a diagram and its
// design moments builds a request and draws it; the column module adds its three sections.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/desenho.h"
#include "modules/columns/arranjos.h"
#include "modules/columns/diagrama_interacao.h"

namespace trelix::pilares {

// A closed curve of moment pairs (Mx, My), N·m.
struct CurvaDaRoseta {
  std::string legenda;  // shown in the legend when not empty
  std::vector<Ponto> pontos;
  Cor cor;
  std::optional<Cor> preenchimento;
  bool tracejada = false;
  bool caixa = false;  // with its dashed bounding box
};

// A design point (Mx, My), N·m.
struct PontoDaRoseta {
  std::string nome;     // written beside the point
  std::string legenda;  // shown in the legend when not empty
  double Mx = 0, My = 0;
  Cor cor;
};

struct PedidoDaRoseta {
  std::string nome = "roseta";
  std::string titulo;
  std::vector<CurvaDaRoseta> curvas;
  std::vector<PontoDaRoseta> pontos;
  std::vector<std::pair<int, int>> ligacoes;  // lines joining two points (indices in `pontos`)
};

// Model units are kN·m: x is Mx, y is My (moment vectors, right-hand rule). The view is centred on
// the origin and holds every curve and point with a margin; a design moment below 1e-4 N·m in
// magnitude counts as 1e-4 so that an all-zero request still has a view.
Desenho DesenhaRoseta(const PedidoDaRoseta& pedido);

// An ellipse of semi-axes a (along Mx) and b (along My), `n` segments, closed (the last point
// repeats the first).
std::vector<Ponto> Elipse(double a, double b, int n = 72);

// The diagram's points in order (N·m); the sweep of 0° to 360° already repeats its first point.
std::vector<Ponto> CurvaDoDiagrama(const ResultadoDiagrama& diagrama);

// The rosette of a column: the resisting curve, the envelope of total moments (when the
// intermediate section's moments are both non-zero and one exceeds its minimum), the envelope of
// minimum moments, and the three sections "Topo", "Intermediária", "Base" joined through the
// intermediate one.
PedidoDaRoseta RosetaDoPilar(const ResultadoDiagrama& diagrama, const AcoesDoPilar& acoes,
                             double M1DMinimoX, double M1DMinimoY);

// "Esforços resistentes da seção:" and its four values, after an empty line.
std::vector<std::string> LinhasEsforcosResistentes(const ResultadoDiagrama& diagrama);

}  // namespace trelix::pilares
