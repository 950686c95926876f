// Marcus' method for the six support cases: shares of the load in x and y, correction factors,
// moments, the edge reactions of each case and the picture that names them.
#include "modules/slabs/marcus.h"

#include <cmath>
#include <string>

#include "core/execucao.h"
#include "core/formato.h"

namespace trelix::lajes {

namespace {

// Rejects any case outside kPrimeiroCaso..kUltimoCaso (1..6) with ErroDeCalculo. Every public
// entry that indexes a table by caso − 1 calls it first, so the index stays within 0..5.
void ExigeCaso(int caso) {
  if (caso < kPrimeiroCaso || caso > kUltimoCaso)
    throw ErroDeCalculo("caso de apoio desconhecido: " + std::to_string(caso));
}

// 14.22 is the decimal the method tabulates for a strip fixed at one end, not 128/9.
constexpr DivisoresDeMarcus kDivisores[] = {
    {8, 0, 8, 0, 5.0 / 48},   {14.22, 8, 8, 0, 1.0 / 13},   {14.22, 8, 14.22, 8, 1.0 / 13},
    {24, 12, 8, 0, 1.0 / 16}, {24, 12, 14.22, 8, 1.0 / 16}, {24, 12, 24, 12, 1.0 / 16},
};

// Kx = a·λ⁴ / (b + a·λ⁴) with the weights of the case.
double Kx(int caso, double lambda) {
  // λ⁴ is computed once for all branches. For λ = 1, case 1 gives Kx = 1/2, and case 2 gives 5/7 ≈
  // 0.714.
  const double l4 = lambda * lambda * lambda * lambda;
  switch (caso) {
    case 2:
      return 5 * l4 / (2 + 5 * l4);
    case 4:
      return 5 * l4 / (1 + 5 * l4);
    case 5:
      return 2 * l4 / (1 + 2 * l4);
    default:
      // Cases 1, 3 and 6 weigh both directions equally. Callers check the case before reaching
      // here.
      return l4 / (1 + l4);  // 1, 3, 6
  }
}

// Builds the plain form with a null constant, so ValorDaReacao takes its first branch.
FormulaDeReacao Simples(int i, const char* coef, double valor) {
  return {i, coef, valor, nullptr, 0};
}
FormulaDeReacao ComConstante(int i, const char* coef, double valor, const char* k, double vk) {
  return {i, coef, valor, k, vk};
}

// Adding kToleranciaDecimal keeps a ratio that equals the limit in decimals, such as 0.73, on the
// first branch despite floating-point rounding.
bool AteOLimite(double razao, double limite) {
  return razao <= limite + kToleranciaDecimal;
}

}  // namespace

// Case 1..6 maps to rows 0..5 of kDivisores, read as {mx, nx, my, ny, β}.
DivisoresDeMarcus DivisoresDoCaso(int caso) {
  ExigeCaso(caso);
  return kDivisores[caso - 1];
}

bool CasoSimetrico(int caso) {
  return caso == 1 || caso == 3 || caso == 6;
}

CoeficientesDeMarcus CalculaCoeficientesDeMarcus(int caso, double lambda) {
  ExigeCaso(caso);
  CoeficientesDeMarcus c;
  c.caso = caso;
  c.lambda = lambda;
  c.divisores = DivisoresDoCaso(caso);
  c.kx = Kx(caso, lambda);
  // Ky is the complement of Kx, so the two shares always carry the whole load between them.
  c.ky = 1 - c.kx;
  const double l2 = lambda * lambda;
  // Case 1 with λ = 1 gives Kx = 0.5 and mx = 8, so vx = 1 − 10/24 ≈ 0.583. vy gives the same
  // value because λ² = 1 and my = 8.
  c.vx = 1 - 20 * c.kx / (3 * l2 * c.divisores.mx);
  c.vy = 1 - 20 * c.ky * l2 / (3 * c.divisores.my);
  return c;
}

MomentosDeMarcus CalculaMomentosDeMarcus(int caso, double p, double lx, double ly) {
  MomentosDeMarcus m;
  m.coeficientes = CalculaCoeficientesDeMarcus(caso, ly / lx);
  const CoeficientesDeMarcus& c = m.coeficientes;
  const DivisoresDeMarcus& d = c.divisores;
  const double l2 = c.lambda * c.lambda;
  // Case 1 with p = 10000 Pa and Lx = Ly = 4 m gives Mx+ = 0.5·0.583·10000·16/8 ≈ 5833 N·m/m. My+
  // is the same here.
  m.mxPositivo = c.kx * c.vx * p * lx * lx / d.mx;
  m.myPositivo = c.ky * c.vy * p * lx * lx * l2 / d.my;
  // A zero divisor marks a direction with no fixed edge, so its negative moment stays 0. Case 1
  // has both nx and ny zero.
  m.mxNegativo = d.nx > 0 ? -c.kx * p * lx * lx / d.nx : 0;
  m.myNegativo = d.ny > 0 ? -c.ky * p * lx * lx * l2 / d.ny : 0;
  return m;
}

// With Lx = 4, Ly = 5 and p = 10000, the plain form 0.25·p·La gives 10000 N/m. The form with
// constant "2" gives 0.25·(2 − 0.8)·10000·4 = 12000 N/m.
double ValorDaReacao(const FormulaDeReacao& f, double p, double la, double lb) {
  if (!f.constante) return f.valorDoCoeficiente * p * la;
  return f.valorDoCoeficiente * (f.valorDaConstante - la / lb) * p * la;
}

ReacoesDeApoio CalculaReacoesDeApoio(int caso, double p, double lx, double ly) {
  ExigeCaso(caso);
  ReacoesDeApoio r;
  r.caso = caso;
  r.laIgualLx = true;
  switch (caso) {
    case 1:
    case 6:
      r.formulas = {Simples(1, "0.25", 0.25), ComConstante(2, "0.25", 0.25, "2", 2)};
      break;
    case 2:
      // Case 2 switches to La = Ly when Ly/Lx is at most 0.73.
      if (AteOLimite(ly / lx, 0.73)) {
        r.laIgualLx = false;
        r.formulas = {Simples(1, "0.43", 0.43), Simples(2, "0.25", 0.25),
                      ComConstante(3, "0.34", 0.34, "1.46", 1.46)};
      } else {
        r.formulas = {ComConstante(1, "0.23", 0.23, "2.73", 2.73),
                      ComConstante(2, "0.13", 0.13, "2.73", 2.73), Simples(3, "0.18", 0.18)};
      }
      break;
    case 3:
      r.formulas = {Simples(1, "0.18", 0.18), Simples(2, "0.32", 0.32),
                    ComConstante(3, "0.32", 0.32, "2", 2), ComConstante(4, "0.18", 0.18, "2", 2)};
      break;
    case 4:
      // Case 4 compares the inverse ratio Lx/Ly. Above 1.73 it takes the Ly-based branch.
      if (AteOLimite(lx / ly, 1.73)) {
        r.formulas = {Simples(1, "0.144", 0.144), ComConstante(2, "0.14", 0.14, "3.46", 3.46)};
      } else {
        r.laIgualLx = false;
        r.formulas = {ComConstante(1, "0.43", 0.43, "1.15", 1.15), Simples(2, "0.43", 0.43)};
      }
      break;
    case 5:
      if (AteOLimite(ly / lx, 0.79)) {
        r.laIgualLx = false;
        r.formulas = {Simples(1, "0.32", 0.32), ComConstante(2, "0.23", 0.23, "1.58", 1.58),
                      ComConstante(3, "0.40", 0.40, "1.58", 1.58)};
      } else {
        r.formulas = {ComConstante(1, "0.20", 0.20, "2.54", 2.54), Simples(2, "0.144", 0.144),
                      Simples(3, "0.25", 0.25)};
      }
      break;
  }
  // La and Lb are set only after the branch has chosen laIgualLx, so all of a case's formulas
  // share one pair of spans.
  r.la = r.laIgualLx ? lx : ly;
  r.lb = r.laIgualLx ? ly : lx;
  // Indices 1..4 fill slots 0..3. A slot without a formula keeps the zero from r{}.
  for (const FormulaDeReacao& f : r.formulas)
    r.r[static_cast<size_t>(f.indice - 1)] = ValorDaReacao(f, p, r.la, r.lb);
  return r;
}

FiguraDoCaso FiguraDoCasoDeApoio(int caso) {
  ExigeCaso(caso);
  // Each row holds the flags for fixed edges at the top, bottom, left and right, then the Lx and
  // Ly captions, then the reaction names at the top, bottom, left and right edges.
  static const FiguraDoCaso kFiguras[] = {
      {false, false, false, false, "Menor lado", "Maior lado", "R1", "R1", "R2", "R2"},
      {false, false, false, true, "Com engaste", "Sem engaste", "R3", "R3", "R2", "R1"},
      {false, true, false, true, "Menor lado", "Maior lado", "R1", "R2", "R4", "R3"},
      {false, false, true, true, "Com engastes", "Sem engaste", "R1", "R1", "R2", "R2"},
      {false, true, true, true, "Mais engastes", "Menos engastes", "R2", "R3", "R1", "R1"},
      {true, true, true, true, "Menor lado", "Maior lado", "R1", "R1", "R2", "R2"},
  };
  return kFiguras[caso - 1];
}

Desenho DesenhoDoCasoDeApoio(int caso) {
  const FiguraDoCaso f = FiguraDoCasoDeApoio(caso);
  // The slab is a 100-unit square; bars and texts are placed around it.
  constexpr double L = 100, barra = 7, folga = 3, letra = 11, legenda = 10;
  const Cor cinza{190, 190, 190, 1.0}, contorno{90, 90, 90, 1.0}, verde{40, 160, 60, 1.0},
      texto{30, 30, 30, 1.0};

  Desenho d;
  d.nome = "caso-" + std::to_string(caso);
  d.titulo = "CASO " + std::to_string(caso);
  d.vista = {-34, -32, L + 16, L + 16};
  d.Adiciona(Poligono{{{0, 0}, {L, 0}, {L, L}, {0, L}}, cinza, Traco{contorno, 1.0, false}});

  auto barraVerde = [&](double x0, double y0, double x1, double y1) {
    d.Adiciona(Poligono{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, verde, std::nullopt});
  };
  // Each fixed edge is a bar of thickness barra outside the square, extended by barra past both
  // ends. Bars on adjacent edges therefore overlap at the corner.
  if (f.engasteSuperior) barraVerde(-barra, L, L + barra, L + barra);
  if (f.engasteInferior) barraVerde(-barra, -barra, L + barra, 0);
  if (f.engasteEsquerdo) barraVerde(-barra, -barra, 0, L + barra);
  if (f.engasteDireito) barraVerde(L, -barra, L + barra, L + barra);

  // Each reaction name sits folga inside its edge and is anchored toward that edge.
  auto nome = [&](Ponto p, const char* t, Ancora a) {
    d.Adiciona(Texto{p, t, letra, a, texto, true, 0});
  };
  nome({L / 2, L - folga}, f.superior, Ancora::Superior);
  nome({L / 2, folga}, f.inferior, Ancora::Inferior);
  nome({folga, L / 2}, f.esquerda, Ancora::Esquerda);
  nome({L - folga, L / 2}, f.direita, Ancora::Direita);

  d.Adiciona(Texto{{L / 2, -barra - folga},
                   std::string("Lx: ") + f.legendaLx,
                   legenda,
                   Ancora::Superior,
                   texto,
                   false,
                   0});
  // The Ly caption is rotated 90° and placed left of the square, beyond the bar area.
  d.Adiciona(Texto{{-barra - folga, L / 2},
                   std::string("Ly: ") + f.legendaLy,
                   legenda,
                   Ancora::Inferior,
                   texto,
                   false,
                   90});
  return d;
}

}  // namespace trelix::lajes
