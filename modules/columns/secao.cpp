// Exact analysis of a reinforced-concrete section: closed-form integrals over the polygon edges
// (Green's theorem), Newton's method for equilibrium, the ultimate-strain check and the design.
#include "modules/columns/secao.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace trelix::pilares {

// ---------------------------------------------------------------------------------------------
// Material laws and primitives

double s_concreto(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * (4 - e) / 4;
  return 1;
}

double ds_concreto(double e) {
  if (e >= 0 && e <= kEpsC2) return (2 - e) / 2;
  return 0;
}

double t_aco(double e, double EpsYd) {
  if (std::abs(e) <= EpsYd) return e / EpsYd;
  return e > 0 ? 1.0 : -1.0;
}

double dt_aco(double e, double EpsYd) {
  return std::abs(e) <= EpsYd ? 1 / EpsYd : 0.0;
}

double F1(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * e * (6 - e) / 12;
  return (3 * e - 2) / 3;
}

double F2(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * e * e * (8 - e) / 48;
  return (3 * e * e - 4 * e + 2) / 6;
}

double F3(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * e * e * e * (10 - e) / 240;
  return (5 * e * (e * e - 2 * e + 2) - 4) / 30;
}

double G1(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * e * e * (16 - 3 * e) / 48;
  return (3 * e * e - 2) / 6;
}

double G2(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * e * e * e * (5 - e) / 20;
  return (5 * e * e * e - 4) / 15;
}

double H(double e) {
  if (e <= 0) return 0;
  if (e <= kEpsC2) return e * e * e * e * (15 - 2 * e) / 120;
  return (5 * e * e * (e - 1) + 2) / 15;
}

namespace {

// Every primitive of one strain, with a single branch.
struct Primitivas {
  double s = 0, ds = 0, F1 = 0, F2 = 0, F3 = 0, G1 = 0, G2 = 0, H = 0;
};

inline Primitivas primitivas(double e) {
  Primitivas p;
  if (e <= 0) return p;
  if (e <= kEpsC2) {
    const double e2 = e * e, e3 = e2 * e, e4 = e3 * e;
    p.s = e * (4 - e) / 4;
    p.ds = (2 - e) / 2;
    p.F1 = e2 * (6 - e) / 12;
    p.F2 = e3 * (8 - e) / 48;
    p.F3 = e4 * (10 - e) / 240;
    p.G1 = e3 * (16 - 3 * e) / 48;
    p.G2 = e4 * (5 - e) / 20;
    p.H = e4 * (15 - 2 * e) / 120;
  } else {
    const double e2 = e * e, e3 = e2 * e;
    p.s = 1;
    p.ds = 0;
    p.F1 = (3 * e - 2) / 3;
    p.F2 = (3 * e2 - 4 * e + 2) / 6;
    p.F3 = (5 * e * (e2 - 2 * e + 2) - 4) / 30;
    p.G1 = (3 * e2 - 2) / 6;
    p.G2 = (5 * e3 - 4) / 15;
    p.H = (5 * e2 * (e - 1) + 2) / 15;
  }
  return p;
}

// Edge means for a small strain difference. The closed forms divide differences of the primitives
// by Δe, Δe² and Δe³, and the rounding they magnify is divided once more by the curvature in
// Green's theorem: at Δe of 1e-4‰ a bending moment came out tens of N·m wrong. Within one branch of
// the law every integrand is a polynomial of degree at most 4 along the edge, so a 3-point
// Gauss-Legendre rule per branch is exact and has no cancellation; the edge is split where the
// strain crosses 0 or 2‰. As Δe → 0 it tends to the limit forms.
inline MediasDeAresta medias_gauss(double xa, double ya, double ea, double xb, double yb, double eb,
                                   bool com_tangente) {
  static constexpr double kNo = 0.7745966692414834;  // sqrt(3/5)
  static constexpr double kXi[3] = {-kNo, 0.0, kNo};
  static constexpr double kPeso[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};  // on [0, 1]
  const double de = eb - ea, dx = xb - xa, dy = yb - ya;
  double cortes[4] = {0, 0, 0, 1};
  int nc = 1;
  for (double quebra : {0.0, kEpsC2}) {
    const double lc = (quebra - ea) / de;  // de != 0 when the strain crosses
    if ((ea - quebra) * (eb - quebra) < 0 && lc > 0 && lc < 1) cortes[nc++] = lc;
  }
  if (nc == 3 && cortes[1] > cortes[2]) std::swap(cortes[1], cortes[2]);
  cortes[nc] = 1;
  MediasDeAresta m;
  for (int t = 0; t < nc; ++t) {
    const double l0 = cortes[t], dl = cortes[t + 1] - l0;
    for (int g = 0; g < 3; ++g) {
      const double lam = l0 + dl * 0.5 * (1 + kXi[g]);
      const double w = dl * kPeso[g];
      const double e = ea + lam * de, x = xa + lam * dx, y = ya + lam * dy;
      if (e <= 0) continue;
      double sv, f1, f2;
      if (e <= kEpsC2) {
        sv = e * (4 - e) / 4;
        f1 = e * e * (6 - e) / 12;
        f2 = e * e * e * (8 - e) / 48;
      } else {
        sv = 1;
        f1 = (3 * e - 2) / 3;
        f2 = (3 * e * e - 4 * e + 2) / 6;
      }
      m.F1 += w * f1;
      m.F2 += w * f2;
      m.F1x += w * f1 * x;
      m.F1y += w * f1 * y;
      if (com_tangente) {
        m.s += w * sv;
        m.sx += w * sv * x;
        m.sy += w * sv * y;
        m.sxx += w * sv * x * x;
        m.syy += w * sv * y * y;
        m.sxy += w * sv * x * y;
      }
    }
  }
  return m;
}

inline MediasDeAresta medias_gerais(double xa, double ya, const Primitivas& pa, double ea,
                                    double xb, double yb, const Primitivas& pb, double eb,
                                    bool com_tangente) {
  const double inv = 1 / (eb - ea);
  const double inv2 = inv * inv;
  const double wx = xa * eb - xb * ea, wy = ya * eb - yb * ea;
  const double dx = xb - xa, dy = yb - ya;
  const double dF2 = pb.F2 - pa.F2, dH = pb.H - pa.H;
  MediasDeAresta m;
  m.F1 = dF2 * inv;
  m.F2 = (pb.F3 - pa.F3) * inv;
  m.F1x = (dF2 * wx + dH * dx) * inv2;
  m.F1y = (dF2 * wy + dH * dy) * inv2;
  if (com_tangente) {
    const double dF1 = pb.F1 - pa.F1, dG1 = pb.G1 - pa.G1, dG2 = pb.G2 - pa.G2;
    const double inv3 = inv2 * inv;
    m.s = dF1 * inv;
    m.sx = (dF1 * wx + dG1 * dx) * inv2;
    m.sy = (dF1 * wy + dG1 * dy) * inv2;
    m.sxx = (dF1 * wx * wx + 2 * dG1 * wx * dx + dG2 * dx * dx) * inv3;
    m.syy = (dF1 * wy * wy + 2 * dG1 * wy * dy + dG2 * dy * dy) * inv3;
    m.sxy = (dF1 * wx * wy + dG1 * (wy * dx + wx * dy) + dG2 * dx * dy) * inv3;
  }
  return m;
}

inline MediasDeAresta medias(double xa, double ya, const Primitivas& pa, double ea, double xb,
                             double yb, const Primitivas& pb, double eb, bool com_tangente) {
  if (std::abs(eb - ea) < kDeformacaoExata)
    return medias_gauss(xa, ya, ea, xb, yb, eb, com_tangente);
  return medias_gerais(xa, ya, pa, ea, xb, yb, pb, eb, com_tangente);
}

}  // namespace

MediasDeAresta medias_de_aresta(double xa, double ya, double ea, double xb, double yb, double eb) {
  return medias(xa, ya, primitivas(ea), ea, xb, yb, primitivas(eb), eb, true);
}

// ---------------------------------------------------------------------------------------------
// Section properties

void calcula_propriedades(secao& s) {
  double A = 0, Sx = 0, Sy = 0, Ixx = 0, Ixy = 0, Iyy = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (int i = 0; i < s.n; ++i) {
    const double xi = s.x[i], yi = s.y[i], xj = s.x[i + 1], yj = s.y[i + 1];
    const double c = xi * yj - xj * yi;
    A += c;
    Sx += c * (yi + yj);
    Sy += c * (xi + xj);
    Ixx += c * (yi * yi + yi * yj + yj * yj);
    Ixy += c * (2 * xi * yi + 2 * xj * yj + xi * yj + xj * yi);
    Iyy += c * (xi * xi + xi * xj + xj * xj);
    if (i == 0 || xi < xmin) xmin = xi;
    if (i == 0 || xi > xmax) xmax = xi;
    if (i == 0 || yi < ymin) ymin = yi;
    if (i == 0 || yi > ymax) ymax = yi;
  }
  s.Ac = A / 2;
  s.Sx = Sx / 6;
  s.Sy = Sy / 6;
  s.Ixx = Ixx / 12;
  s.Ixy = Ixy / 24;
  s.Iyy = Iyy / 12;
  s.b = xmax - xmin;
  s.h = ymax - ymin;
  s.sinal = s.Ac > 0 ? 1 : -1;
}

void centraliza_secao(secao& s) {
  if (s.Ac == 0) throw std::invalid_argument("secao de area nula");
  const double xg = s.Sy / s.Ac, yg = s.Sx / s.Ac;
  for (int i = 0; i <= s.n; ++i) {
    s.x[i] -= xg;
    s.y[i] -= yg;
  }
  for (int j = 0; j < s.ns; ++j) {
    s.xs[j] -= xg;
    s.ys[j] -= yg;
  }
  calcula_propriedades(s);
}

// ---------------------------------------------------------------------------------------------
// Building the rectangular section

namespace {
bool positivo_finito(double v) {
  return std::isfinite(v) && v > 0;
}
}  // namespace

LeituraSecao leitura_coordenadas(double DimXemM, double DimYemM, double FckEmPa, double FykEmPa,
                                 double GamaConcreto, double GamaAco, int nBarrasFOC,
                                 std::span<const double> xBarrasFOC,
                                 std::span<const double> yBarrasFOC) {
  LeituraSecao r;
  secao& s = r.poligono;
  auto falha = [&r](const char* texto) {
    r.ok = false;
    r.mensagens.emplace_back(texto);
  };

  // The dimensions are held in single precision, as the drawings use them. Values beyond the float
  // range cannot be converted (that is undefined), so they become NaN and fail below; the volatile
  // store keeps the optimiser from folding the double -> float -> double round trip away.
  auto simples = [](double v) -> double {
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) return std::nan("");
    volatile float f = static_cast<float>(v);
    return f;
  };
  const double largura = simples(DimXemM);
  const double altura = simples(DimYemM);
  r.largura = largura;
  r.altura = altura;
  s.n = 4;
  s.x = {0.0, largura, largura, 0.0, 0.0};
  s.y = {0.0, 0.0, altura, altura, 0.0};
  // A degenerate rectangle would make the centring divide by a zero area.
  const bool dimensoes_ok = positivo_finito(largura) && positivo_finito(altura);

  // Bars: the count must match the coordinates given, and every coordinate must be a number.
  bool barras_ok = nBarrasFOC >= 0 && static_cast<std::size_t>(nBarrasFOC) <= xBarrasFOC.size() &&
                   static_cast<std::size_t>(nBarrasFOC) <= yBarrasFOC.size();
  if (barras_ok) {
    s.ns = nBarrasFOC;
    s.xs.assign(xBarrasFOC.begin(), xBarrasFOC.begin() + nBarrasFOC);
    s.ys.assign(yBarrasFOC.begin(), yBarrasFOC.begin() + nBarrasFOC);
    s.a.assign(static_cast<std::size_t>(nBarrasFOC), 0.0);
    for (int j = 0; j < nBarrasFOC; ++j)
      if (!std::isfinite(s.xs[j]) || !std::isfinite(s.ys[j])) barras_ok = false;
  }
  if (!barras_ok) {
    s.ns = 0;
    s.xs.clear();
    s.ys.clear();
    s.a.clear();
    falha("Erro na leitura de coordenadas de armaduras.");
  }

  if (r.ok) {
    if (dimensoes_ok) {
      calcula_propriedades(s);
      centraliza_secao(s);
    }
  }

  if (positivo_finito(FckEmPa) && positivo_finito(GamaConcreto)) {
    r.concreto.Fck = FckEmPa;
    r.concreto.GamaC = GamaConcreto;
    r.concreto.Alfa = 0.85;
    r.concreto.SigmaCd = r.concreto.Alfa * r.concreto.Fck / r.concreto.GamaC;
  } else {
    falha("Erro na leitura dos materiais e ponderadores.");
  }

  if (positivo_finito(FykEmPa) && positivo_finito(GamaAco)) {
    r.aco.Fyk = FykEmPa;
    r.aco.GamaS = GamaAco;
    r.aco.Es = trelix::Es;
    r.aco.Fyd = r.aco.Fyk / r.aco.GamaS;
    r.aco.EpsYd = r.aco.Fyd * 1000 / r.aco.Es;
  } else {
    falha("Erro na leitura de materiais.");
  }
  if (!dimensoes_ok) falha("Erro na leitura de materiais.");
  return r;
}

// ---------------------------------------------------------------------------------------------
// Resultants and tangent

namespace {

// Integrals of the normalised concrete stress s and of its slope s' over the polygon, for any
// plane, without dividing by the curvature: the polygon is clipped at the strains 0 and εc2,
// where the law changes its polynomial, and each piece is fanned into triangles. On a piece s is
// at most quadratic in x and y, so every integrand below is at most cubic and the seven-point
// rule (vertices, edge mid-points, centroid) integrates it exactly.
struct IntegraisPorPartes {
  double s = 0, sx = 0, sy = 0;                             // ∫s, ∫s·x, ∫s·y
  double d = 0, dx = 0, dy = 0, dxx = 0, dxy = 0, dyy = 0;  // ∫s', ∫s'·x, ... ∫s'·y²
};

struct VerticeDeformado {
  double x, y, e;
};

enum class Lado { AcimaOuIgual, AbaixoOuIgual, Acima };

// Keeps the part of the ring on one side of the strain t. Clipping a simple polygon by a half-plane
// may leave edges doubled along the cut; they cancel in the integrals. The parabola keeps e = εc2
// and the plateau starts above it, so a uniform 2‰ is counted once.
void recorta(const std::vector<VerticeDeformado>& in, double t, Lado lado,
             std::vector<VerticeDeformado>& out) {
  out.clear();
  const std::size_t m = in.size();
  auto dentro = [t, lado](double e) {
    return lado == Lado::AcimaOuIgual ? e >= t : lado == Lado::AbaixoOuIgual ? e <= t : e > t;
  };
  for (std::size_t i = 0; i < m; ++i) {
    const VerticeDeformado& a = in[i];
    const VerticeDeformado& b = in[(i + 1) % m];
    const bool da = dentro(a.e), db = dentro(b.e);
    if (da) out.push_back(a);
    if (da != db) {
      const double u = (t - a.e) / (b.e - a.e);
      out.push_back({a.x + u * (b.x - a.x), a.y + u * (b.y - a.y), t});
    }
  }
}

// Adds the integrals over a ring on which the law is the parabola (parabola) or the plateau.
void acumula(const std::vector<VerticeDeformado>& anel, bool parabola, IntegraisPorPartes& r) {
  if (anel.size() < 3) return;
  auto ponto = [parabola, &r](double x, double y, double e, double w) {
    const double s = parabola ? e * (4 - e) / 4 : 1.0;
    r.s += w * s;
    r.sx += w * s * x;
    r.sy += w * s * y;
    if (parabola) {
      const double d = w * (2 - e) / 2;
      r.d += d;
      r.dx += d * x;
      r.dy += d * y;
      r.dxx += d * x * x;
      r.dxy += d * x * y;
      r.dyy += d * y * y;
    }
  };
  const VerticeDeformado& v0 = anel[0];
  for (std::size_t i = 1; i + 1 < anel.size(); ++i) {
    const VerticeDeformado& v1 = anel[i];
    const VerticeDeformado& v2 = anel[i + 1];
    const double area = 0.5 * ((v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y));
    if (area == 0) continue;
    const VerticeDeformado* v[3] = {&v0, &v1, &v2};
    for (int k = 0; k < 3; ++k) {
      const VerticeDeformado& a = *v[k];
      const VerticeDeformado& b = *v[(k + 1) % 3];
      ponto(a.x, a.y, a.e, area / 20);
      ponto(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.e + b.e), area * 2 / 15);
    }
    ponto((v0.x + v1.x + v2.x) / 3, (v0.y + v1.y + v2.y) / 3, (v0.e + v1.e + v2.e) / 3,
          area * 9 / 20);
  }
}

IntegraisPorPartes integra_por_partes(const secao& sec, const TPlanoDeformacao& p) {
  std::vector<VerticeDeformado> anel, comprimido, parabola, patamar;
  anel.reserve(static_cast<std::size_t>(sec.n));
  for (int i = 0; i < sec.n; ++i)
    anel.push_back({sec.x[i], sec.y[i], p.e0 + p.ky * sec.x[i] - p.kx * sec.y[i]});
  IntegraisPorPartes r;
  recorta(anel, 0.0, Lado::AcimaOuIgual, comprimido);
  recorta(comprimido, kEpsC2, Lado::AbaixoOuIgual, parabola);
  acumula(parabola, true, r);
  recorta(comprimido, kEpsC2, Lado::Acima, patamar);
  acumula(patamar, false, r);
  return r;
}

// The concrete's share of the resultants, divided by σcd (with the section's sign), and of the
// tangent matrix (already times it).
struct ParcelaDoConcreto {
  double nc = 0, m1 = 0, m2 = 0;
  double J00 = 0, J01 = 0, J02 = 0, J11 = 0, J12 = 0, J22 = 0;
};

// Green's theorem along the edges, dividing by the larger curvature: both forms are exact, and
// dividing by the smaller one only magnifies rounding.
template <bool Tangente>
ParcelaDoConcreto concreto_por_arestas(const secao& sec, const TPlanoDeformacao& p, double f) {
  const double e0 = p.e0, kx = p.kx, ky = p.ky;
  const bool caso_x = std::abs(kx) >= std::abs(ky);
  const double k = caso_x ? kx : ky;
  double A = 0, B = 0, C = 0, P00 = 0, P01 = 0, P02 = 0, P11 = 0, P12 = 0, P22 = 0;
  const double* X = sec.x.data();
  const double* Y = sec.y.data();
  double ea = e0 + ky * X[0] - kx * Y[0];
  Primitivas pa = primitivas(ea);
  for (int i = 0; i < sec.n; ++i) {
    const double xb = X[i + 1], yb = Y[i + 1];
    const double eb = e0 + ky * xb - kx * yb;
    const Primitivas pb = primitivas(eb);
    const double w = caso_x ? xb - X[i] : yb - Y[i];
    if (w != 0) {
      const MediasDeAresta m = medias(X[i], Y[i], pa, ea, xb, yb, pb, eb, Tangente);
      A += m.F1 * w;
      const double T3 = m.F2 / k;
      if (caso_x) {
        B += (m.F1y + T3) * w;
        C += m.F1x * w;
      } else {
        B += m.F1y * w;
        C += (m.F1x - T3) * w;
      }
      if constexpr (Tangente) {
        P00 += m.s * w;
        P01 += m.sy * w;
        P02 += m.sx * w;
        P11 += m.syy * w;
        P12 += m.sxy * w;
        P22 += m.sxx * w;
      }
    }
    ea = eb;
    pa = pb;
  }
  ParcelaDoConcreto r;
  const double ik = 1 / k;
  r.nc = A * ik;
  r.m1 = -B * ik;
  r.m2 = C * ik;
  if constexpr (Tangente) {
    r.J00 = f * P00 * ik;
    if (caso_x) {
      r.J01 = -f * (P01 + r.nc) * ik;
      r.J02 = f * P02 * ik;
      r.J11 = f * (P11 - 2 * r.m1) * ik;
      r.J12 = -f * (P12 + r.m2) * ik;
      r.J22 = f * P22 * ik;
    } else {
      r.J01 = -f * P01 * ik;
      r.J02 = f * (P02 - r.nc) * ik;
      r.J11 = f * P11 * ik;
      r.J12 = -f * (P12 + r.m1) * ik;
      r.J22 = f * (P22 - 2 * r.m2) * ik;
    }
  }
  return r;
}

// A nearly uniform plane: the exact integration over the pieces of the polygon.
template <bool Tangente>
ParcelaDoConcreto concreto_por_partes(const secao& sec, const TPlanoDeformacao& p, double f) {
  const IntegraisPorPartes ip = integra_por_partes(sec, p);
  ParcelaDoConcreto r;
  r.nc = ip.s;
  r.m1 = -ip.sy;
  r.m2 = ip.sx;
  if constexpr (Tangente) {
    r.J00 = f * ip.d;
    r.J01 = -f * ip.dy;
    r.J02 = f * ip.dx;
    r.J11 = f * ip.dyy;
    r.J12 = -f * ip.dxy;
    r.J22 = f * ip.dxx;
  }
  return r;
}

// The bars' share, elastic-perfectly plastic steel: adds to the resultants and to the matrix.
template <bool Tangente>
void soma_aco(const secao& sec, const TAco& aco, const TPlanoDeformacao& p, TEsforcos& r,
              ParcelaDoConcreto& J) {
  const double e0 = p.e0, kx = p.kx, ky = p.ky;
  double Ns = 0, Mxs = 0, Mys = 0;
  double S00 = 0, S01 = 0, S02 = 0, S11 = 0, S12 = 0, S22 = 0;
  const double eyd = aco.EpsYd;
  for (int j = 0; j < sec.ns; ++j) {
    const double xs = sec.xs[j], ys = sec.ys[j], aj = sec.a[j];
    const double e = e0 + ky * xs - kx * ys;
    double t, d;
    if (std::abs(e) <= eyd) {
      t = e / eyd;
      d = 1 / eyd;
    } else {
      t = e > 0 ? 1.0 : -1.0;
      d = 0;
    }
    const double ta = t * aj;
    Ns += ta;
    Mxs -= ta * ys;
    Mys += ta * xs;
    if constexpr (Tangente) {
      const double da = d * aj;
      S00 += da;
      S01 -= da * ys;
      S02 += da * xs;
      S11 += da * ys * ys;
      S12 -= da * xs * ys;
      S22 += da * xs * xs;
    }
  }
  const double fyd = aco.Fyd;
  r.N += fyd * Ns;
  r.Mx += fyd * Mxs;
  r.My += fyd * Mys;
  if constexpr (Tangente) {
    J.J00 += fyd * S00;
    J.J01 += fyd * S01;
    J.J02 += fyd * S02;
    J.J11 += fyd * S11;
    J.J12 += fyd * S12;
    J.J22 += fyd * S22;
  }
}

template <bool Tangente>
TEsforcos integra(const secao& sec, const TConcreto& c, const TAco& aco, const TPlanoDeformacao& p,
                  TMatriz3* Jout) {
  const double e0 = p.e0, kx = p.kx, ky = p.ky;
  const double f = sec.sinal * c.SigmaCd;
  // Strain spread over the polygon: dividing edge integrals by a small curvature loses
  // about eps / spread of the resultants, so a nearly uniform plane is integrated by pieces.
  double emin = e0 + ky * sec.x[0] - kx * sec.y[0], emax = emin;
  for (int i = 1; i < sec.n; ++i) {
    const double e = e0 + ky * sec.x[i] - kx * sec.y[i];
    emin = std::min(emin, e);
    emax = std::max(emax, e);
  }
  ParcelaDoConcreto pc = (std::abs(kx) > kTolResiduo || std::abs(ky) > kTolResiduo) &&
                                 emax - emin >= kDeformacaoPorPartes
                             ? concreto_por_arestas<Tangente>(sec, p, f)
                             : concreto_por_partes<Tangente>(sec, p, f);
  TEsforcos r{f * pc.nc, f * pc.m1, f * pc.m2};
  soma_aco<Tangente>(sec, aco, p, r, pc);
  if constexpr (Tangente)
    *Jout = {{{pc.J00, pc.J01, pc.J02}, {pc.J01, pc.J11, pc.J12}, {pc.J02, pc.J12, pc.J22}}};
  return r;
}

}  // namespace

TEsforcos esforcos_resistentes(const secao& s, const TConcreto& c, const TAco& a,
                               const TPlanoDeformacao& p) {
  return integra<false>(s, c, a, p, nullptr);
}

TEsforcos esforcos_resistentes(const secao& s, const TConcreto& c, const TAco& a,
                               const TPlanoDeformacao& p, TMatriz3& J) {
  return integra<true>(s, c, a, p, &J);
}

// ---------------------------------------------------------------------------------------------
// Equilibrium

ResultadoEquilibrio resolve_equilibrio(const secao& s, const TConcreto& c, const TAco& a,
                                       const TEsforcos& T) {
  ResultadoEquilibrio out;
  TPlanoDeformacao p;
  TEsforcos R;
  double D = 0;
  int cont = 0;
  for (;;) {
    const double rN = R.N - T.N, rX = R.Mx - T.Mx, rY = R.My - T.My;
    const double r = std::sqrt(rN * rN + rX * rX + rY * rY);
    out.residuo = r;
    if (!std::isfinite(r)) {
      // The iteration ran away (strains beyond any meaning): report it as not converged rather
      // than carry NaN on for a thousand passes.
      out.status = kNaoConvergiu;
      break;
    }
    if (r >= kTolResiduo) {
      TMatriz3 J;
      R = esforcos_resistentes(s, c, a, p, J);
      const double a00 = J[0][0], a01 = J[0][1], a02 = J[0][2];
      const double a11 = J[1][1], a12 = J[1][2], a22 = J[2][2];
      // Cofactors of the symmetric matrix.
      const double c00 = a11 * a22 - a12 * a12;
      const double c01 = a02 * a12 - a01 * a22;
      const double c02 = a01 * a12 - a02 * a11;
      const double c11 = a00 * a22 - a02 * a02;
      const double c12 = a01 * a02 - a00 * a12;
      const double c22 = a00 * a11 - a01 * a01;
      D = a00 * c00 + a01 * c01 + a02 * c02;
      if (std::abs(D) > kTolDeterminante) {
        const double bN = T.N - R.N, bX = T.Mx - R.Mx, bY = T.My - R.My;
        const double iD = 1 / D;
        p.e0 += (c00 * bN + c01 * bX + c02 * bY) * iD;
        p.kx += (c01 * bN + c11 * bX + c12 * bY) * iD;
        p.ky += (c02 * bN + c12 * bX + c22 * bY) * iD;
      }
    }
    ++cont;
    if (r < kTolResiduo) {
      out.status = kConvergiu;
      break;
    }
    if (!(std::abs(D) > kTolDeterminante)) {
      out.status = std::isfinite(D) ? kMatrizSingular : kNaoConvergiu;
      break;
    }
    if (cont > kMaxIteracoesNewton) {
      out.status = kNaoConvergiu;
      break;
    }
  }
  out.plano = p;
  out.iteracoes = cont;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Ultimate limits

bool verifica_ruptura(const secao& s, const TPlanoDeformacao& p) {
  auto deformacao = [&p](double x, double y) { return p.e0 + p.ky * x - p.kx * y; };
  if (!std::isfinite(p.e0) || !std::isfinite(p.kx) || !std::isfinite(p.ky)) return true;
  if (std::abs(p.kx) <= kTolResiduo && std::abs(p.ky) <= kTolResiduo) {
    const double e = deformacao(s.x[0], s.y[0]);
    return !(e >= -kEpsSu - kTolLimite && e <= kEpsC2 + kTolLimite);
  }
  double emax = deformacao(s.x[0], s.y[0]);
  double emin = emax;
  for (int i = 1; i < s.n; ++i) {
    const double e = deformacao(s.x[i], s.y[i]);
    emax = std::max(emax, e);
    emin = std::min(emin, e);
  }
  // Strain difference over the height perpendicular to the neutral axis.
  const double C = emax - emin;
  // The least compressed point that must stay above −10‰: the most stretched bar, or the
  // concrete fibre when there are no bars. Reading its strain directly is the same as scaling
  // C by the bar's relative depth, without dividing by that depth.
  double eref = emin;
  if (s.ns > 0) {
    eref = deformacao(s.xs[0], s.ys[0]);
    for (int j = 1; j < s.ns; ++j) eref = std::min(eref, deformacao(s.xs[j], s.ys[j]));
  }
  if (eref < -kEpsSu - kTolLimite) return true;
  if (emax <= kEpsC2 + kTolLimite) return false;
  if (emax <= kEpsCu + kTolLimite) return (emax - kEpsC2) * 7 / 3 > C + kTolLimite;
  return true;
}

ResultadoVerificacao verifica_armadura(secao& s, const TConcreto& c, const TAco& a, double As,
                                       const TEsforcos& acoes) {
  if (s.ns > 0) {
    const double ai = As / s.ns;
    for (int j = 0; j < s.ns; ++j) s.a[j] = ai;
  }
  ResultadoVerificacao r;
  const ResultadoEquilibrio eq = resolve_equilibrio(s, c, a, acoes);
  r.status = eq.status;
  r.plano = eq.plano;
  if (eq.status == kConvergiu) r.ruptura = verifica_ruptura(s, eq.plano);
  return r;
}

// ---------------------------------------------------------------------------------------------
// Design

ResultadoDimensionamento dimensiona_armadura(secao& s, const TConcreto& c, const TAco& a,
                                             const TLimitesArmadura& lim, const TEsforcos& acoes) {
  ResultadoDimensionamento out;
  if (s.ns <= 0) return out;  // nothing to size: status 1, no area
  if (!std::isfinite(lim.AsMin) || !std::isfinite(lim.AsMax) || lim.AsMin < 0 ||
      lim.AsMax < lim.AsMin)
    throw std::invalid_argument("limites de armadura invalidos");

  auto falhou = [](const ResultadoVerificacao& v) { return v.status != kConvergiu || v.ruptura; };

  ResultadoVerificacao v = verifica_armadura(s, c, a, lim.AsMin, acoes);
  if (!falhou(v)) {
    out.As = lim.AsMin;
    out.status = kConvergiu;
    out.plano = v.plano;
    out.largura = std::abs(lim.AsMax - lim.AsMin);
    return out;
  }
  v = verifica_armadura(s, c, a, lim.AsMax, acoes);
  if (falhou(v)) {
    out.status = kNaoConvergiu;
    out.ruptura = v.ruptura;
    out.plano = v.plano;
    out.largura = std::abs(lim.AsMax - lim.AsMin);
    return out;
  }

  double lo = lim.AsMin, hi = lim.AsMax;
  double largura = hi - lo;
  TPlanoDeformacao plano_hi = v.plano;
  int passos = 0, extras = 0;
  double As = hi;
  bool ultima_falhou = false;
  do {
    As = 0.5 * (lo + hi);
    v = verifica_armadura(s, c, a, As, acoes);
    ultima_falhou = falhou(v);
    if (ultima_falhou) {
      lo = As;
    } else {
      hi = As;
      plano_hi = v.plano;
    }
    largura = std::abs(lo - hi);
    ++passos;
    if (largura < kTolResiduo && ++extras > kPassosExtrasBissecao) break;
  } while (largura >= kTolResiduo || ultima_falhou);

  if (ultima_falhou) {
    // The mid-point no longer moves: settle on the upper end, which held the actions.
    As = hi;
    for (int j = 0; j < s.ns; ++j) s.a[j] = hi / s.ns;
  }
  out.As = As;
  out.status = kConvergiu;
  out.ruptura = false;
  out.passos = passos;
  out.largura = largura;
  out.plano = plano_hi;
  return out;
}

void dimensiona_armadura(ContextoSecao& ctx) {
  try {
    ctx.dimensionamento =
        dimensiona_armadura(ctx.poligono, ctx.concreto, ctx.aco, ctx.limites, ctx.acoes);
  } catch (...) {
    ctx.dimensionamento = ResultadoDimensionamento{};
    ctx.dimensionamento.status = kExcecao;
  }
}

}  // namespace trelix::pilares
