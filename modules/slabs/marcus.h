// The six support cases of a rectangular slab panel supported on its four edges: Marcus
// coefficients, characteristic moments per metre, edge reactions and the picture of each case.
// Pure functions: the solid slab, the ribbed slab and the slab pre-sizing share them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/desenho.h"

namespace trelix::lajes {

inline constexpr int kPrimeiroCaso = 1;
inline constexpr int kUltimoCaso = 6;

// Marcus divisors of a case (0: the direction has no fixed edge, hence no negative moment) and
// the deflection coefficient β of the strip in x.
struct DivisoresDeMarcus {
  double mx = 0, nx = 0, my = 0, ny = 0;
  double beta = 0;
};

// ErroDeCalculo for a case outside 1..6.
DivisoresDeMarcus DivisoresDoCaso(int caso);

// Whether the case fixes opposite edges alike, so that Lx must be the shorter span (1, 3, 6).
bool CasoSimetrico(int caso);

struct CoeficientesDeMarcus {
  int caso = 0;
  double lambda = 0;  // Ly / Lx
  double kx = 0, ky = 0;
  DivisoresDeMarcus divisores;
  double vx = 0, vy = 0;  // correction factors
};

// Kx, Ky, vx and vy for the aspect ratio λ = Ly/Lx (spans already in Marcus' convention).
CoeficientesDeMarcus CalculaCoeficientesDeMarcus(int caso, double lambda);

// Characteristic moments per metre of slab, N·m/m; the negative ones are ≤ 0 (0 without a fixed
// edge in that direction).
struct MomentosDeMarcus {
  CoeficientesDeMarcus coeficientes;
  double mxPositivo = 0, myPositivo = 0;
  double mxNegativo = 0, myNegativo = 0;
};

// p in Pa, spans in m (Lx the principal span).
MomentosDeMarcus CalculaMomentosDeMarcus(int caso, double p, double lx, double ly);

// One edge reaction of a case: R = coef · p · La, or R = coef · (constante − La/Lb) · p · La.
struct FormulaDeReacao {
  int indice = 0;           // 1..4: R1 .. R4
  const char* coeficiente;  // as printed: "0.25", "0.40", "0.144"
  double valorDoCoeficiente = 0;
  const char* constante = nullptr;  // "2", "1.46" ...; null for the plain form
  double valorDaConstante = 0;
};

struct ReacoesDeApoio {
  int caso = 0;
  bool laIgualLx = true;  // the branch: La = Lx, Lb = Ly; else La = Ly, Lb = Lx
  double la = 0, lb = 0;
  std::vector<FormulaDeReacao> formulas;  // in the order R1, R2, R3, R4
  std::array<double, 4> r{};              // N/m; 0 for a reaction the case has not
};

// p in Pa, spans in m. The branch limits (0.73, 1.73, 0.79) are inclusive, compared as decimals.
ReacoesDeApoio CalculaReacoesDeApoio(int caso, double p, double lx, double ly);

// Value of one reaction formula.
double ValorDaReacao(const FormulaDeReacao& f, double p, double la, double lb);

// What the picture of a case shows.
struct FiguraDoCaso {
  bool engasteSuperior = false, engasteInferior = false;
  bool engasteEsquerdo = false, engasteDireito = false;
  const char* legendaLx;  // under the square
  const char* legendaLy;  // beside it
  const char* superior;   // reaction names at the edges
  const char* inferior;
  const char* esquerda;
  const char* direita;
};

FiguraDoCaso FiguraDoCasoDeApoio(int caso);

// The picture of a case as a display list: grey square, fixed edges as green bars, reaction names
// at their edges, Lx under the square and Ly beside it with their captions.
Desenho DesenhoDoCasoDeApoio(int caso);

}  // namespace trelix::lajes
