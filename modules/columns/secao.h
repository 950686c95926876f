// Exact analysis of a reinforced-concrete section under axial force and biaxial bending at the
// ultimate limit state: section, design laws, closed-form integration, equilibrium and design.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/materiais.h"

namespace trelix::pilares {

// Units: m, Pa, m², N, N·m. Strains in per mille, curvatures in per mille per metre.
// Compression is positive for strains, stresses and the axial force.

using TipoVetor = std::vector<double>;

// Closed polygon of concrete plus point bars. x and y hold n + 1 vertices, the last equal to the
// first. The properties are signed like the polygon area (positive counter-clockwise).
struct secao {
  TipoVetor x, y;
  TipoVetor xs, ys;
  TipoVetor a;  // bar areas, m²
  double Ac = 0, Sx = 0, Sy = 0, Ixx = 0, Ixy = 0, Iyy = 0;
  double b = 0, h = 0;
  int n = 0;
  int ns = 0;
  int sinal = 1;  // every concrete integral is multiplied by it: orientation does not matter
};

struct TConcreto {
  double Fck = 0;  // Pa
  double GamaC = 1;
  double Alfa = 0.85;
  double SigmaCd = 0;  // plateau stress, Pa
};

struct TAco {
  double Fyk = 0;  // Pa
  double GamaS = 1;
  double Es = trelix::Es;
  double Fyd = 0;    // Pa
  double EpsYd = 0;  // per mille
};

// Lower and upper bound of the total steel area (m²) for the design.
struct TLimitesArmadura {
  double AsMin = 0;
  double AsMax = 0;
};

// Candidate bar diameters in metres, filled from index 1 on.
struct Tbitolas {
  TipoVetor d;
  int n = 0;
};

// Interaction diagram: one moment pair per angle.
struct TMd {
  TipoVetor Mx, My;
};

// Strain at (x, y): e0 + ky·x − kx·y.
struct TPlanoDeformacao {
  double e0 = 0, kx = 0, ky = 0;
};

// Mx and My are moment vectors by the right-hand rule: a positive Mx stretches the fibres of
// positive y, a positive My those of negative x.
struct TEsforcos {
  double N = 0, Mx = 0, My = 0;
};

// d(N, Mx, My)/d(e0, kx, ky); symmetric.
using TMatriz3 = std::array<std::array<double, 3>, 3>;

// Tolerances and limits of the analysis.
inline constexpr double kTolResiduo = 1e-5;  // N and N·m; also curvature and bisection width
inline constexpr double kTolDeterminante = 1e-15;
inline constexpr double kTolDeformacao = 1e-5;  // edge strain difference treated as none
// Below this edge strain difference (per mille) the edge means are integrated piecewise exactly
// instead of through differences of the primitives, which lose precision as Δe shrinks.
inline constexpr double kDeformacaoExata = 0.1;
// Below this strain spread over the polygon (per mille) the concrete is integrated by pieces of
// the law instead of along the edges: the edge forms divide by the curvature, and their rounding
// (about eps / spread of the resultants) would keep Newton from meeting kTolResiduo when a target
// moment is a few N·m.
inline constexpr double kDeformacaoPorPartes = 0.5;
inline constexpr int kMaxIteracoesNewton = 1000;
inline constexpr int kMaxIteracoesDiagrama = 1000;
// Slack when a strain is compared with an ultimate limit, so that a plane built to sit exactly
// on a limit is not failed by rounding.
inline constexpr double kTolLimite = 1e-9;
// Bisection steps allowed once the bracket is already narrower than kTolResiduo while the
// mid-point keeps failing (it stops moving when the bracket is one ulp wide).
inline constexpr int kPassosExtrasBissecao = 64;

inline constexpr double kEpsC2 = 2.0;   // end of the parabola
inline constexpr double kEpsCu = 3.5;   // crushing
inline constexpr double kEpsSu = 10.0;  // steel elongation

// Status of the equilibrium, check and design.
inline constexpr int kConvergiu = 0;
inline constexpr int kNaoConvergiu = 1;  // iteration limit, or AsMax fails in the design
inline constexpr int kMatrizSingular = -1;
inline constexpr int kExcecao = 999;

// ---- Material laws (normalised stresses, e in per mille) ----

// Parabola-rectangle concrete law, no tension.
double s_concreto(double e);
double ds_concreto(double e);
// Elastic-perfectly plastic symmetric steel law.
double t_aco(double e, double EpsYd);
double dt_aco(double e, double EpsYd);

// Primitives of the concrete law (zero for e <= 0).
double F1(double e);  // ∫ s
double F2(double e);  // ∫ F1
double F3(double e);  // ∫ F2
double G1(double e);  // ∫ t·s(t)
double G2(double e);  // ∫ t²·s(t)
double H(double e);   // ∫ t·F1(t)

// ---- Edge means ----
// Means over one polygon edge from end a to end b along which the strain runs linearly from ea
// to eb: closed forms from the primitives, or a piecewise exact quadrature when
// |eb − ea| < kDeformacaoExata (it becomes the limit forms as the difference vanishes).
struct MediasDeAresta {
  double F1 = 0;                     // <F1>
  double s = 0;                      // <s>
  double F1x = 0, F1y = 0;           // <F1·x>, <F1·y>
  double sx = 0, sy = 0;             // <s·x>, <s·y>
  double sxx = 0, syy = 0, sxy = 0;  // <s·x²>, <s·y²>, <s·x·y>
  double F2 = 0;                     // <F2>; T3(k) = F2 / k
};
MediasDeAresta medias_de_aresta(double xa, double ya, double ea, double xb, double yb, double eb);

// ---- Section ----

void calcula_propriedades(secao& s);
void centraliza_secao(secao& s);

// The rectangular column section read from its data. `ok` false means the section must not be
// used; `mensagens` then says why.
struct LeituraSecao {
  bool ok = true;
  std::vector<std::string> mensagens;
  secao poligono;
  TConcreto concreto;
  TAco aco;
  double largura = 0, altura = 0;  // the dimensions as rounded to single precision, for drawings
};

// Rectangle DimX × DimY (m) with its lower left corner at the origin, bars at the given
// coordinates (m, from that corner), then centred on the centroid. Bar areas are left at zero:
// the caller sets them.
LeituraSecao leitura_coordenadas(double DimXemM, double DimYemM, double FckEmPa, double FykEmPa,
                                 double GamaConcreto, double GamaAco, int nBarrasFOC,
                                 std::span<const double> xBarrasFOC,
                                 std::span<const double> yBarrasFOC);

// ---- Services ----

TEsforcos esforcos_resistentes(const secao& s, const TConcreto& c, const TAco& a,
                               const TPlanoDeformacao& p);
// The same with the tangent matrix.
TEsforcos esforcos_resistentes(const secao& s, const TConcreto& c, const TAco& a,
                               const TPlanoDeformacao& p, TMatriz3& J);

struct ResultadoEquilibrio {
  TPlanoDeformacao plano;
  int status = kNaoConvergiu;
  int iteracoes = 0;
  double residuo = 0;
};
// Newton's method from the zero plane.
ResultadoEquilibrio resolve_equilibrio(const secao& s, const TConcreto& c, const TAco& a,
                                       const TEsforcos& acoes);

// True when the plane breaks an ultimate strain limit.
bool verifica_ruptura(const secao& s, const TPlanoDeformacao& p);

struct ResultadoVerificacao {
  int status = kNaoConvergiu;
  bool ruptura = false;
  TPlanoDeformacao plano;
};
// Spreads As equally over the bars (in the section itself) and checks the actions.
ResultadoVerificacao verifica_armadura(secao& s, const TConcreto& c, const TAco& a, double As,
                                       const TEsforcos& acoes);

struct ResultadoDimensionamento {
  double As = 0;
  int status = kNaoConvergiu;
  bool ruptura = false;
  int passos = 0;
  double largura = 0;  // final bisection width, m²
  TPlanoDeformacao plano;
};
// Smallest total area in [AsMin, AsMax] (to kTolResiduo) that holds the actions. Status 1 and
// As = 0 when AsMax does not hold them or the section has no bars. Throws std::invalid_argument
// for bounds that are not finite, negative or reversed.
ResultadoDimensionamento dimensiona_armadura(secao& s, const TConcreto& c, const TAco& a,
                                             const TLimitesArmadura& limites,
                                             const TEsforcos& acoes);

// The state of one column calculation: filled by the caller, read back after the services.
struct ContextoSecao {
  secao poligono;
  TConcreto concreto;
  TAco aco;
  TLimitesArmadura limites;
  TEsforcos acoes;
  Tbitolas bitolas;
  TMd md;
  int nPontosDiagrama = 0;
  ResultadoDimensionamento dimensionamento;
};

// Design on a context; any exception inside becomes status 999.
void dimensiona_armadura(ContextoSecao& ctx);

}  // namespace trelix::pilares
