// Section analysis: laws, properties, exact integration against a fibre sum, tangent, equilibrium,
// ultimate-strain check and design of the steel area.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "modules/columns/diagrama_interacao.h"
#include "modules/columns/secao.h"
#include "tests/modules/columns/fibras.h"

namespace trelix::pilares {
namespace {

// Strengths in Pa and partial factors shared by every fixture below; LeituraCoordenadas checks
// that they become SigmaCd = 0.85·25e6/1.4 and Fyd = 500e6/1.15.
constexpr double kFck = 25e6, kFyk = 500e6, kGamaC = 1.4, kGamaS = 1.15;

// Parallel coordinate lists where index i is one bar, so x and y must have the same length;
// secao_retangular passes x.size() as the bar count.
struct Barras {
  std::vector<double> x, y;
};

// Bars at the corners and along the sides of a b × h rectangle, 4 cm from the faces.
Barras barras_perimetrais(double b, double h, int por_lado_x, int por_lado_y) {
  // Needs at least two bars per side in x, or the spacing below divides by zero.
  Barras r;
  const double c = 0.04;
  for (int i = 0; i < por_lado_x; ++i) {
    // Bars are spread evenly between the two 4 cm covers: b = 0.2 and three per side give x =
    // 0.04, 0.10 and 0.16. Each x yields a bottom bar (y = c) and a top bar (y = h − c).
    const double x = c + (b - 2 * c) * i / (por_lado_x - 1);
    r.x.insert(r.x.end(), {x, x});
    r.y.insert(r.y.end(), {c, h - c});
  }
  // The first and last rows are skipped because the corners already came from the x loop. With h =
  // 0.4 and three per side, only j = 1 runs, giving y = 0.20 on both vertical faces, so 3×3 makes
  // 8 bars.
  for (int j = 1; j + 1 < por_lado_y; ++j) {
    const double y = c + (h - 2 * c) * j / (por_lado_y - 1);
    r.x.insert(r.x.end(), {c, b - c});
    r.y.insert(r.y.end(), {y, y});
  }
  return r;
}

// leitura_coordenadas leaves every bar area at zero (LeituraCoordenadas expects a = {0, 0}), so
// this helper sets them all to area_barra afterwards.
LeituraSecao secao_retangular(double b, double h, const Barras& barras, double area_barra) {
  LeituraSecao l = leitura_coordenadas(b, h, kFck, kFyk, kGamaC, kGamaS,
                                       static_cast<int>(barras.x.size()), barras.x, barras.y);
  for (auto& a : l.poligono.a) a = area_barra;
  return l;
}

// A quadrilateral with two inclined edges, centred, no bars.
secao quadrilatero(bool anti_horario) {
  secao s;
  // The vertex list repeats the first vertex to close the polygon, while n counts only the four
  // distinct ones.
  s.x = {0, 0.3, 0.25, 0.05, 0};
  s.y = {0, 0, 0.4, 0.45, 0};
  // The same shape traversed the other way round, used to check that orientation only flips the
  // sign of the properties.
  if (!anti_horario) {
    s.x = {0, 0.05, 0.25, 0.3, 0};
    s.y = {0, 0.45, 0.4, 0, 0};
  }
  s.n = 4;
  // Properties are computed first and the section is centred afterwards; Propriedades then reads
  // Sx and Sy as zero.
  calcula_propriedades(s);
  centraliza_secao(s);
  return s;
}

// Plane with compressed top strain `etopo` and strain difference `C` over the height measured
// along the direction θ (the same convention as the ultimate planes).
TPlanoDeformacao plano_por_topo(const secao& s, double etopo, double C, double theta) {
  // θ picks the direction in which the height is measured; θ = 0 measures along y.
  const double sn = std::sin(theta), cs = std::cos(theta);
  double pmax = -1e300, pmin = 1e300;
  for (int i = 0; i < s.n; ++i) {
    // p is each vertex projected on the unit vector (−sinθ, cosθ), so pmax and pmin are the top
    // and bottom fibres in that direction. Only polygon vertices are scanned, never bars.
    const double p = -sn * s.x[i] + cs * s.y[i];
    pmax = std::max(pmax, p);
    pmin = std::min(pmin, p);
  }
  // k is the strain change per metre across the section. On the centred 0.2 × 0.5 section with θ =
  // 0, pmax − pmin = 0.5, so C = 4 gives k = 8.
  const double k = C / (pmax - pmin);
  // e0 is chosen so that the fibre at pmax carries exactly etopo, and cosθ and sinθ split k
  // between kx and ky. θ = 0 gives kx = −k and ky = 0.
  return {etopo - k * pmax, -cs * k, -sn * k};
}

// ------------------------------------------------------------------------------------------------
// Laws and primitives

TEST(Primitivas, DerivadaDeCadaUmaEOSeuIntegrando) {
  // Each primitive is paired with the function its derivative must equal.
  struct Caso {
    const char* nome;
    double (*F)(double);
    double (*integrando)(double);
  };
  const Caso casos[] = {
      {"F1", F1, s_concreto},
      {"F2", F2, F1},
      {"F3", F3, F2},
      {"G1", G1, [](double e) { return e * s_concreto(e); }},
      {"G2", G2, [](double e) { return e * e * s_concreto(e); }},
      {"H", H, [](double e) { return e * F1(e); }},
  };
  // A central difference with this step is compared against the integrand at points that include
  // 1.999 and 2.001, which straddle the branch change at 2.
  const double hdif = 1e-6;
  for (const auto& c : casos) {
    // Primitives start at zero and stay zero on the stretched side, where s_concreto is zero.
    EXPECT_EQ(c.F(0), 0) << c.nome;
    EXPECT_EQ(c.F(-3), 0) << c.nome;
    for (double e : {0.3, 1.0, 1.7, 1.999, 2.001, 2.5, 3.5, 8.0}) {
      const double d = (c.F(e + hdif) - c.F(e - hdif)) / (2 * hdif);
      EXPECT_NEAR(d, c.integrando(e), 1e-6 * (1 + std::abs(d))) << c.nome << " e=" << e;
    }
    // Continuous where the two branches meet.
    EXPECT_NEAR(c.F(2 - 1e-12), c.F(2 + 1e-12), 1e-10) << c.nome;
  }
}

TEST(Leis, ConcretoEAco) {
  EXPECT_EQ(s_concreto(-1), 0);
  // The values fit a parabola that reaches 1 at ε = 2 and stays flat afterwards: 1 − (1 − 1/2)² =
  // 0.75 at ε = 1, with slopes 1 at 0 and 0.5 at 1.
  EXPECT_DOUBLE_EQ(s_concreto(1), 0.75);
  EXPECT_DOUBLE_EQ(s_concreto(2), 1);
  EXPECT_DOUBLE_EQ(s_concreto(3.5), 1);
  EXPECT_DOUBLE_EQ(ds_concreto(0), 1);
  EXPECT_DOUBLE_EQ(ds_concreto(1), 0.5);
  EXPECT_EQ(ds_concreto(-0.1), 0);
  EXPECT_EQ(ds_concreto(2.1), 0);
  // Yield strain in ‰, close to the EpsYd that LeituraCoordenadas derives. The steel law is linear
  // up to ±eyd, so half of it (1.035) gives 0.5, and it is capped at ±1 beyond with zero slope.
  const double eyd = 2.07;
  EXPECT_DOUBLE_EQ(t_aco(1.035, eyd), 0.5);
  EXPECT_EQ(t_aco(5, eyd), 1);
  EXPECT_EQ(t_aco(-5, eyd), -1);
  EXPECT_DOUBLE_EQ(dt_aco(-2, eyd), 1 / eyd);
  EXPECT_EQ(dt_aco(-2.1, eyd), 0);
}

// ------------------------------------------------------------------------------------------------
// Building the section and its properties

TEST(LeituraCoordenadas, RetanguloCentradoEMateriais) {
  // Two bars, at the bottom and the top of the same 0.04 column.
  const Barras br{{0.04, 0.16}, {0.04, 0.46}};
  const LeituraSecao l = leitura_coordenadas(0.2, 0.5, kFck, kFyk, kGamaC, kGamaS, 2, br.x, br.y);
  ASSERT_TRUE(l.ok);
  const secao& s = l.poligono;
  // The expected sizes go through float, so exact equality holds only because the stored width and
  // height carry float precision.
  const double b = double(0.2f), h = double(0.5f);
  EXPECT_EQ(l.largura, b);
  EXPECT_EQ(l.altura, h);
  EXPECT_EQ(s.n, 4);
  // n counts polygon vertices and ns counts bars.
  EXPECT_EQ(s.ns, 2);
  EXPECT_NEAR(s.Ac, b * h, 1e-15);
  EXPECT_NEAR(s.Sx, 0, 1e-15);
  EXPECT_NEAR(s.Sy, 0, 1e-15);
  EXPECT_NEAR(s.Ixx, b * h * h * h / 12, 1e-15);
  EXPECT_NEAR(s.Iyy, h * b * b * b / 12, 1e-15);
  EXPECT_NEAR(s.Ixy, 0, 1e-15);
  // A counterclockwise rectangle gives sinal = 1; a clockwise one gives −1 (see Propriedades).
  EXPECT_EQ(s.sinal, 1);
  EXPECT_DOUBLE_EQ(s.b, b);
  EXPECT_DOUBLE_EQ(s.h, h);
  // After centring, the first vertex sits at −b/2 and the third at h/2. Bars shift by the same
  // half sizes: 0.04 − 0.1 = −0.06.
  EXPECT_NEAR(s.x[0], -b / 2, 1e-15);
  EXPECT_NEAR(s.y[2], h / 2, 1e-15);
  // The closing vertex at index n copies the first one.
  EXPECT_EQ(s.x[4], s.x[0]);
  EXPECT_NEAR(s.xs[0], 0.04 - b / 2, 1e-12);
  EXPECT_NEAR(s.ys[1], 0.46 - h / 2, 1e-12);
  EXPECT_EQ(s.a, (std::vector<double>{0, 0}));
  EXPECT_DOUBLE_EQ(l.concreto.SigmaCd, 0.85 * 25e6 / 1.4);
  EXPECT_DOUBLE_EQ(l.aco.Fyd, 500e6 / 1.15);
  // EpsYd is Fyd/Es in ‰ with Es = 2.1e11 Pa: 434.78e6/2.1e11·1000 ≈ 2.07, the eyd used in Leis.
  EXPECT_DOUBLE_EQ(l.aco.EpsYd, 500e6 / 1.15 * 1000 / 2.1e11);
}

// Each invalid input must clear ok and put its own specific message first, which pins which check
// catches which field.
TEST(LeituraCoordenadas, DadosInvalidosLimpamOkComAMensagem) {
  const double nan = std::nan("");
  struct Caso {
    double b, h, fck, fyk, gc, gs;
    int nb;
    std::vector<double> xs, ys;
    const char* mensagem;
  };
  const Caso casos[] = {
      {0.2, 0.5, kFck, kFyk, 1.4, 1.15, 3, {0.04, 0.16}, {0.04, 0.04},
       "Erro na leitura de coordenadas de armaduras."},
      {0.2, 0.5, kFck, kFyk, 1.4, 1.15, -1, {}, {}, "Erro na leitura de coordenadas de armaduras."},
      {0.2, 0.5, kFck, kFyk, 1.4, 1.15, 1, {nan}, {0.04},
       "Erro na leitura de coordenadas de armaduras."},
      {0.2, 0.5, 0, kFyk, 1.4, 1.15, 0, {}, {}, "Erro na leitura dos materiais e ponderadores."},
      {0.2, 0.5, kFck, kFyk, nan, 1.15, 0, {}, {}, "Erro na leitura dos materiais e ponderadores."},
      {0.2, 0.5, kFck, -5, 1.4, 1.15, 0, {}, {}, "Erro na leitura de materiais."},
      {0.2, 0.5, kFck, kFyk, 1.4, INFINITY, 0, {}, {}, "Erro na leitura de materiais."},
      {0, 0.5, kFck, kFyk, 1.4, 1.15, 0, {}, {}, "Erro na leitura de materiais."},
      {0.2, -0.5, kFck, kFyk, 1.4, 1.15, 0, {}, {}, "Erro na leitura de materiais."},
      {1e300, 0.5, kFck, kFyk, 1.4, 1.15, 0, {}, {}, "Erro na leitura de materiais."},
  };
  for (const auto& c : casos) {
    const LeituraSecao l = leitura_coordenadas(c.b, c.h, c.fck, c.fyk, c.gc, c.gs, c.nb, c.xs, c.ys);
    EXPECT_FALSE(l.ok) << c.mensagem;
    // ASSERT rather than EXPECT, so front() is never called on an empty list.
    ASSERT_FALSE(l.mensagens.empty());
    EXPECT_EQ(l.mensagens.front(), c.mensagem);
  }
}

TEST(Propriedades, PoligonoHorarioTemAreaNegativaESinalMenosUm) {
  const secao anti = quadrilatero(true), hor = quadrilatero(false);
  EXPECT_GT(anti.Ac, 0);
  // Reversing the traversal negates the signed area and the second moments; sinal records the
  // orientation.
  EXPECT_NEAR(hor.Ac, -anti.Ac, 1e-15);
  EXPECT_EQ(hor.sinal, -1);
  EXPECT_NEAR(hor.Ixx, -anti.Ixx, 1e-15);
  EXPECT_NEAR(hor.Ixy, -anti.Ixy, 1e-15);
  // Shoelace over (0,0), (0.3,0), (0.25,0.4), (0.05,0.45): the cross terms 0 + 0.12 + 0.0925 + 0
  // sum to 0.2125, and half of that is 0.10625.
  EXPECT_NEAR(anti.Ac, 0.10625, 1e-15);  // shoelace of the four vertices
  EXPECT_NEAR(anti.Sx, 0, 1e-15);
  EXPECT_NEAR(anti.Sy, 0, 1e-15);
}

// ------------------------------------------------------------------------------------------------
// Exact integration against the fibre sum

struct CasoPlano {
  // The label is streamed into failure messages to name the plane.
  const char* regime;
  TPlanoDeformacao plano;
};

// Rebuilds a 0.2 × 0.5 section before every test, so tests that rewrite it cannot affect each
// other.
class Integracao : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three bars per side in x and five in y give 6 + 2·3 = 12 bars of 2.01e-4 m².
    l = secao_retangular(0.2, 0.5, barras_perimetrais(0.2, 0.5, 3, 5), 2.01e-4);
  }
  // Reference from the fibre sum at two grid sizes: with the centroid rule the error of the finer
  // grid is about a third of the difference between the two, so twice that difference bounds it.
  void compara(const secao& s, const TPlanoDeformacao& p, const char* regime) {
    // The closed-form result is checked against fibre sums on 150 and 300 grids.
    const TEsforcos ex = esforcos_resistentes(s, l.concreto, l.aco, p);
    const TEsforcos f1 = teste::fibras(s, l.concreto, l.aco, p, 150);
    const TEsforcos f2 = teste::fibras(s, l.concreto, l.aco, p, 300);
    // Scales: the whole section at SigmaCd for forces, times its larger side for moments.
    const double escalaN = l.concreto.SigmaCd * std::abs(s.Ac);
    const double escalaM = escalaN * std::max(s.b, s.h);
    // Rounding floor of the closed forms: Green's theorem turns an area integral into a difference
    // of edge terms about 1/(k·h) times larger (twice over for the moments), so the double
    // precision noise grows like ε/(k·h)² once the strain difference k·h over the section is small.
    const double kh = std::max(std::hypot(p.kx, p.ky) * std::max(s.b, s.h), 1e-5);
    const double ruido = 1e3 * std::numeric_limits<double>::epsilon() * (1 + 1 / (kh * kh));
    // N carries the noise once (ruido·kh ~ ε/kh), while the moments carry it twice over (~ε/kh²).
    EXPECT_NEAR(ex.N, f2.N, 2 * std::abs(f2.N - f1.N) + ruido * kh * escalaN) << regime;
    EXPECT_NEAR(ex.Mx, f2.Mx, 2 * std::abs(f2.Mx - f1.Mx) + ruido * escalaM) << regime;
    EXPECT_NEAR(ex.My, f2.My, 2 * std::abs(f2.My - f1.My) + ruido * escalaM) << regime;
    // The bound itself must be tight, or the comparison proves nothing.
    EXPECT_LT(std::abs(f2.N - f1.N), 1e-4 * escalaN) << regime;
  }
  // Filled by SetUp before each test.
  LeituraSecao l;
};

// Planes are {e0, kx, ky} in ‰ and ‰ per metre. The last three have tiny curvatures that bring the
// extreme strain onto particular edges, the regime where the edge forms are most fragile.
const CasoPlano kPlanosRetangulo[] = {
    {"tracao pura uniforme", {-10, 0, 0}},
    {"so tracao com flexao", {-3, 5, 2}},
    {"dominio 2", {-2.0, -20, 6}},
    {"dominio 3", {0.5, -14, -9}},
    {"dominio 4", {1.8, 4, -5}},
    {"dominio 5", {2.4, -1.5, 0.8}},
    {"compressao uniforme 2", {2, 0, 0}},
    {"compressao uniforme 1", {1, 0, 0}},
    {"flexao reta em x", {0.8, -12, 0}},
    {"flexao reta em y", {0.8, 0, 15}},
    {"curvatura minima em x, limite nas arestas horizontais", {1.2, 2e-4, 3e-5}},
    {"curvatura dominante em y, limite nas arestas verticais", {1.2, 3e-6, 0.02}},
    {"curvaturas no limiar", {1.5, 1.2e-5, -1.1e-5}},
};

// Every plane of the list is checked on the 12-bar rectangle.
TEST_F(Integracao, RetanguloIgualASomaDeFibrasEmTodosOsRegimes) {
  for (const auto& c : kPlanosRetangulo) compara(l.poligono, c.plano, c.regime);
}

TEST_F(Integracao, PoligonoComArestasInclinadasIgualASomaDeFibras) {
  // The counterclockwise quadrilateral, with positive area.
  const secao q = quadrilatero(true);
  // Edge 2 -> 3 runs along (−0.2, 0.05): with kx = 1e-3 the strain along it changes by
  // −0.2·ky − 0.05·kx, which these planes make tiny (the closed forms would lose it to rounding).
  auto plano_aresta = [](double de) {
    // ky is solved so that −0.2·ky − 0.05·kx equals de. For de = 5e-6, ky = −(5e-6 + 5e-5)/0.2 =
    // −2.75e-4, and the edge strain changes by exactly de.
    return TPlanoDeformacao{1.0, 1e-3, -(de + 0.05 * 1e-3) / 0.2};
  };
  const CasoPlano casos[] = {
      {"dominio 3 inclinado", {0.5, -10, 12}},
      {"dominio 5 inclinado", {2.6, 1.0, -1.5}},
      {"so tracao", {-1, 2, 2}},
      {"aresta quase paralela a linha neutra", plano_aresta(5e-6)},
      {"aresta pouco inclinada sobre a linha neutra", plano_aresta(2e-5)},
  };
  for (const auto& c : casos) compara(q, c.plano, c.regime);
}

TEST_F(Integracao, ResultantesContinuasNaTrocaDeFormaDasArestas) {
  // The same edge as above, but with kx = 1 so that the other edges stay well inclined.
  const secao q = quadrilatero(true);
  // Edge 2 -> 3 of the quadrilateral, its strain difference set around the switch between the
  // closed forms and the piecewise exact means.
  auto plano_aresta = [](double de) {
    return TPlanoDeformacao{1.0, 1.0, -(de + 0.05 * 1.0) / 0.2};
  };
  // Ac is positive here because the polygon is counterclockwise.
  const double escala = l.concreto.SigmaCd * q.Ac;
  // Both signs of the switch threshold are probed, each from just below (0.99999) and just above
  // (1.00001).
  for (double de : {kDeformacaoExata, -kDeformacaoExata}) {
    const TPlanoDeformacao pa = plano_aresta(de * 0.99999), pb = plano_aresta(de * 1.00001);
    TMatriz3 Ja, Jb;
    const TEsforcos a = esforcos_resistentes(q, l.concreto, l.aco, pa, Ja);
    const TEsforcos b = esforcos_resistentes(q, l.concreto, l.aco, pb, Jb);
    // Across the switch the resultants follow the tangent: no jump beyond second order.
    const double dk = pb.ky - pa.ky;
    EXPECT_NEAR(b.N, a.N + Ja[0][2] * dk, 1e-10 * escala);
    EXPECT_NEAR(b.Mx, a.Mx + Ja[1][2] * dk, 1e-10 * escala);
    EXPECT_NEAR(b.My, a.My + Ja[2][2] * dk, 1e-10 * escala);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(Ja[i][j], Jb[i][j], 1e-7 * escala);
  }
}

TEST_F(Integracao, HorarioIgualAntiHorario) {
  const secao anti = quadrilatero(true), hor = quadrilatero(false);
  for (const auto& c : kPlanosRetangulo) {
    // Barely bent planes carry rounding noise of their own (see the fibre comparison).
    if (std::hypot(c.plano.kx, c.plano.ky) < 1e-2) continue;
    const TEsforcos a = esforcos_resistentes(anti, l.concreto, l.aco, c.plano);
    const TEsforcos h = esforcos_resistentes(hor, l.concreto, l.aco, c.plano);
    // The scale uses the positive area of the counterclockwise polygon.
    const double esc = l.concreto.SigmaCd * anti.Ac;
    EXPECT_NEAR(a.N, h.N, 1e-9 * esc) << c.regime;
    EXPECT_NEAR(a.Mx, h.Mx, 1e-9 * esc) << c.regime;
    EXPECT_NEAR(a.My, h.My, 1e-9 * esc) << c.regime;
    TMatriz3 Ja, Jh;
    esforcos_resistentes(anti, l.concreto, l.aco, c.plano, Ja);
    esforcos_resistentes(hor, l.concreto, l.aco, c.plano, Jh);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(Ja[i][j], Jh[i][j], 1e-9 * esc) << c.regime;
  }
}

// Checks each column of the tangent J against central differences of the resultants.
TEST_F(Integracao, TangenteIgualADiferencasFinitas) {
  const secao q = quadrilatero(true);
  struct Caso {
    const secao* s;
    const char* regime;
    TPlanoDeformacao p;
    double passo;
  };
  const Caso casos[] = {
      {&l.poligono, "dominio 2", {-2.0, -20, 6}, 1e-5},
      {&l.poligono, "dominio 3", {0.5, -14, -9}, 1e-5},
      {&l.poligono, "dominio 5", {2.4, -1.5, 0.8}, 1e-5},
      {&l.poligono, "caso y", {0.9, 0.5, 7}, 1e-5},
      {&l.poligono, "quase uniforme", {1.2, 0, 0}, 1e-6},
      {&q, "inclinado caso x", {0.5, -10, 3}, 1e-5},
      {&q, "inclinado caso y", {0.7, 4, -12}, 1e-5},
  };
  for (const auto& c : casos) {
    TMatriz3 J;
    esforcos_resistentes(*c.s, l.concreto, l.aco, c.p, J);
    for (int j = 0; j < 3; ++j) {
      // Only component j of the plane is moved; the pointer tables map j = 0, 1, 2 to e0, kx, ky,
      // the column order of J.
      TPlanoDeformacao mais = c.p, menos = c.p;
      double* pm[] = {&mais.e0, &mais.kx, &mais.ky};
      double* pn[] = {&menos.e0, &menos.kx, &menos.ky};
      *pm[j] += c.passo;
      *pn[j] -= c.passo;
      const TEsforcos a = esforcos_resistentes(*c.s, l.concreto, l.aco, mais);
      const TEsforcos b = esforcos_resistentes(*c.s, l.concreto, l.aco, menos);
      const double dif[] = {(a.N - b.N) / (2 * c.passo), (a.Mx - b.Mx) / (2 * c.passo),
                            (a.My - b.My) / (2 * c.passo)};
      for (int i = 0; i < 3; ++i) {
        // Entries mix units (N per ‰ against N·m per ‰/m), so each is scaled by the geometric mean
        // of its two diagonal terms.
        const double escala = std::sqrt(std::abs(J[i][i] * J[j][j]));
        EXPECT_NEAR(J[i][j], dif[i], 1e-5 * escala) << c.regime << " J" << i << j;
      }
    }
    // Symmetry is checked bit for bit, so the routine has to produce mirrored entries identically.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(J[i][j], J[j][i]);
  }
}

// ------------------------------------------------------------------------------------------------
// Equilibrium

class Equilibrio : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 0.2 × 0.4 section with 8 bars of 2e-4 m², shared by the equilibrium tests.
    l = secao_retangular(0.2, 0.4, barras_perimetrais(0.2, 0.4, 3, 3), 2.0e-4);
  }
  LeituraSecao l;
};

TEST_F(Equilibrio, AcoesNulasConvergemNaPrimeiraPassagemComPlanoNulo) {
  // With zero actions, the zero plane is already a solution.
  const ResultadoEquilibrio r = resolve_equilibrio(l.poligono, l.concreto, l.aco, {0, 0, 0});
  EXPECT_EQ(r.status, kConvergiu);
  // The solver must notice this on its first pass and return the zero plane unchanged.
  EXPECT_EQ(r.iteracoes, 1);
  EXPECT_EQ(r.plano.e0, 0);
  EXPECT_EQ(r.plano.kx, 0);
  EXPECT_EQ(r.plano.ky, 0);
  // A zero plane is never reported as rupture.
  EXPECT_FALSE(verifica_ruptura(l.poligono, r.plano));
}

TEST_F(Equilibrio, PlanoEncontradoReproduzAsAcoes) {
  // Actions are {N, Mx, My} in N and N·m; the fourth case has N alone.
  const TEsforcos casos[] = {
      {1000e3, 60e3, 30e3}, {500e3, -80e3, 10e3}, {-200e3, 20e3, -15e3},
      {1500e3, 0, 0},       {300e3, 2e3, 0},      {800e3, 500, 40e3},
  };
  for (const auto& T : casos) {
    const ResultadoEquilibrio r = resolve_equilibrio(l.poligono, l.concreto, l.aco, T);
    ASSERT_EQ(r.status, kConvergiu) << T.N << " " << T.Mx << " " << T.My;
    EXPECT_LT(r.residuo, kTolResiduo);
    EXPECT_LT(r.iteracoes, 50);
    const TEsforcos R = esforcos_resistentes(l.poligono, l.concreto, l.aco, r.plano);
    // An absolute tolerance of 1e-4 N, far below the actions, pinned by the solver's residual
    // tolerance.
    EXPECT_NEAR(R.N, T.N, 1e-4);
    EXPECT_NEAR(R.Mx, T.Mx, 1e-4);
    EXPECT_NEAR(R.My, T.My, 1e-4);
  }
}

// Targets of a few N·m lead to planes whose strain barely varies over the section; integrating
// along the edges there divides by the curvature and its rounding alone exceeded kTolResiduo.
TEST_F(Equilibrio, MomentosDePoucosNewtonMetroConvergem) {
  // A larger 0.6 × 0.6 section carries the heavier cases of 8 MN and 2 MN.
  const LeituraSecao grande =
      secao_retangular(0.6, 0.6, barras_perimetrais(0.6, 0.6, 3, 3), 8.0e-4);
  struct Caso {
    const LeituraSecao* l;
    TEsforcos T;
  };
  // Moments of a few N·m, or fractions of one, against axial loads of meganewtons, plus one
  // tension case.
  const Caso casos[] = {
      {&l, {1.4e6, 3, 0}},       {&l, {1.4e6, 0, 0.5}},  {&l, {1.4e6, 3, 1e-3}},
      {&l, {1.4e6, 60e3, 0.5}},  {&l, {1.8e6, 3, 1}},    {&grande, {8e6, 50, 15}},
      {&grande, {2e6, 0, 2}},    {&l, {-300e3, 2, -1}},
  };
  for (const auto& c : casos) {
    const ResultadoEquilibrio r = resolve_equilibrio(c.l->poligono, c.l->concreto, c.l->aco, c.T);
    ASSERT_EQ(r.status, kConvergiu) << c.T.N << " " << c.T.Mx << " " << c.T.My;
    EXPECT_LT(r.iteracoes, 50);
    const TEsforcos R = esforcos_resistentes(c.l->poligono, c.l->concreto, c.l->aco, r.plano);
    EXPECT_NEAR(R.Mx, c.T.Mx, 1e-4);
    EXPECT_NEAR(R.My, c.T.My, 1e-4);
  }
}

// Nearly uniform planes on both sides of the end of the parabola: the pieces integration agrees
// with the fibre sum, and the tangent stays continuous across the switch to the edge forms.
TEST_F(Equilibrio, PlanoQuaseUniformeIgualASomaDeFibras) {
  // Planes near the parabola end at 2 ‰, near zero strain, and moderately bent ones.
  const TPlanoDeformacao planos[] = {
      {2.0, 1e-6, -2e-6}, {1.9999, 3e-4, 1e-4}, {0.00001, -2e-5, 0}, {1.0, 0.2, -0.3},
      {2.05, 0.3, 0.1},   {-0.01, 0.2, 0.05},
  };
  const double esc = l.concreto.SigmaCd * l.poligono.Ac;
  for (const auto& p : planos) {
    const TEsforcos a = esforcos_resistentes(l.poligono, l.concreto, l.aco, p);
    // A 400 fibre grid serves as reference, tight enough for the 1e-6 scale.
    const TEsforcos f = teste::fibras(l.poligono, l.concreto, l.aco, p, 400);
    EXPECT_NEAR(a.N, f.N, 1e-6 * esc) << p.e0;
    EXPECT_NEAR(a.Mx, f.Mx, 1e-6 * esc) << p.e0;
    EXPECT_NEAR(a.My, f.My, 1e-6 * esc) << p.e0;
  }
  // Just below and just above the spread where the edge forms take over.
  const double h = 0.4, k = kDeformacaoPorPartes / h;
  TMatriz3 Ja, Jb;
  const TEsforcos a = esforcos_resistentes(l.poligono, l.concreto, l.aco, {1.0, k * 0.999999, 0}, Ja);
  const TEsforcos b = esforcos_resistentes(l.poligono, l.concreto, l.aco, {1.0, k * 1.000001, 0}, Jb);
  EXPECT_NEAR(a.N, b.N, 1e-4 * esc);
  EXPECT_NEAR(a.Mx, b.Mx, 1e-4 * esc);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(Ja[i][j], Jb[i][j], 1e-4 * std::sqrt(std::abs(Ja[i][i] * Ja[j][j])) + 1e-12);
}

TEST_F(Equilibrio, AlemDaCapacidadeNaoConverge) {
  // The capacities come from uniform planes: 2 ‰ compression for Nmax, and 10 ‰ elongation for
  // Nmin, which is negative.
  const double Nmax = esforcos_resistentes(l.poligono, l.concreto, l.aco, {2, 0, 0}).N;
  const double Nmin = esforcos_resistentes(l.poligono, l.concreto, l.aco, {-10, 0, 0}).N;
  // 1.5 times each capacity, and a moment of 1e9 N·m, which the solver must not report as solved.
  const TEsforcos casos[] = {{Nmax * 1.5, 0, 0}, {Nmin * 1.5, 0, 0}, {0, 1e9, 0}};
  for (const auto& T : casos) {
    const ResultadoEquilibrio r = resolve_equilibrio(l.poligono, l.concreto, l.aco, T);
    EXPECT_NE(r.status, kConvergiu) << T.N << " " << T.Mx;
    // Either failure status is accepted.
    EXPECT_TRUE(r.status == kMatrizSingular || r.status == kNaoConvergiu);
  }
}

// ------------------------------------------------------------------------------------------------
// Ultimate-strain check

TEST(VerificaRuptura, LimitesDosDominios) {
  // A section with no bars at all.
  const LeituraSecao sem = secao_retangular(0.2, 0.5, {}, 0);
  // One layer of bars 4 cm above the bottom face (y = −0.21 once centred).
  const LeituraSecao com = secao_retangular(0.2, 0.5, {{0.04, 0.16}, {0.04, 0.04}}, 1e-4);
  const double pi = std::numbers::pi;
  // Plane with εtop = 3.5 and exactly −10‰ at the bars: the strain drops 13.5 over 0.46 m.
  const double C_barra = 13.5 * 0.5 / 0.46;
  struct Caso {
    const char* nome;
    const secao* s;
    TPlanoDeformacao p;
    bool rompe;
  };
  const secao* S = &sem.poligono;
  const secao* B = &com.poligono;
  // With bars, the elongation limit is tested at the bar: top 2 and C = 12.5 put the bottom fibre
  // at −10.5, but the bar 4 cm up sits at −10.5 + 0.04·25 = −9.5. Without bars, the extreme fibre
  // decides: 3.5 − 13.5 = −10 passes, 3.5 − 13.6 fails.
  const Caso casos[] = {
      {"compressao uniforme de 2", S, {2, 0, 0}, false},
      {"compressao uniforme acima de 2", S, {2 + 1e-6, 0, 0}, true},
      {"alongamento uniforme de 10", S, {-10, 0, 0}, false},
      {"alongamento uniforme acima de 10", S, {-10 - 1e-6, 0, 0}, true},
      {"quase uniforme dentro", S, {1.9, 5e-6, -5e-6}, false},
      {"3,5 com a barra em -10", B, plano_por_topo(*B, 3.5, C_barra, 0), false},
      {"3,5 com a barra alem de -10", B, plano_por_topo(*B, 3.5, C_barra * 1.001, 0), true},
      {"3,6 com pouca curvatura", B, plano_por_topo(*B, 3.6, 4, 0), true},
      {"3,6 com muita curvatura", B, plano_por_topo(*B, 3.6, 12, 0), true},
      {"3 e C = 2", S, plano_por_topo(*S, 3, 2, 0.3), true},
      {"3 e C = 2,5", S, plano_por_topo(*S, 3, 2.5, 0.3), false},
      {"pivo a 3/7 exato", S, plano_por_topo(*S, 3, 7.0 / 3, 1.1), false},
      {"toda comprimida abaixo de 2", S, plano_por_topo(*S, 1.8, 1, 2.0), false},
      {"sem barras, fibra em -10", S, plano_por_topo(*S, 3.5, 13.5, pi / 6), false},
      {"sem barras, fibra alem de -10", S, plano_por_topo(*S, 3.5, 13.6, pi / 6), true},
      {"a barra decide, nao a fibra", B, plano_por_topo(*B, 2.0, 12.5, 0), false},
      {"toda tracionada dentro", S, plano_por_topo(*S, -9, 0.5, 0.7), false},
      {"toda tracionada alem", S, plano_por_topo(*S, -10.2, 0.5, 0.7), true},
  };
  // The bool flags exactly which planes must rupture.
  for (const auto& c : casos) EXPECT_EQ(verifica_ruptura(*c.s, c.p), c.rompe) << c.nome;
}

// ------------------------------------------------------------------------------------------------
// Design of the total steel area

class Dimensionamento : public ::testing::Test {
 protected:
  // Bar areas start at zero; dimensiona_armadura writes them.
  void SetUp() override {
    l = secao_retangular(0.2, 0.4, barras_perimetrais(0.2, 0.4, 3, 3), 0);
  }
  LeituraSecao l;
  // Bounds of 0.4 % and 4 % of the 0.08 m² gross area: 3.2e-4 and 3.2e-3 m².
  TLimitesArmadura lim{0.004 * 0.08, 0.04 * 0.08};
};

TEST_F(Dimensionamento, AreaMinimaQueResisteComPrecisaoDaBissecao) {
  const TEsforcos casos[] = {{1000e3, 60e3, 30e3}, {400e3, 90e3, 0}, {-100e3, 10e3, 20e3}};
  for (const auto& T : casos) {
    // The section is taken by reference, and the loop below reads the bar areas it leaves in
    // l.poligono.
    const ResultadoDimensionamento d = dimensiona_armadura(l.poligono, l.concreto, l.aco, lim, T);
    ASSERT_EQ(d.status, kConvergiu) << T.N;
    EXPECT_GT(d.As, lim.AsMin);
    EXPECT_LE(d.As, lim.AsMax);
    EXPECT_GT(d.passos, 0);
    EXPECT_LT(d.largura, kTolResiduo);
    // The designed total is spread equally over the 8 bars.
    for (double a : l.poligono.a) EXPECT_DOUBLE_EQ(a, d.As / 8);
    // The plane returned is the one of the area returned.
    const TEsforcos R = esforcos_resistentes(l.poligono, l.concreto, l.aco, d.plano);
    EXPECT_NEAR(R.N, T.N, 1e-3);
    EXPECT_NEAR(R.Mx, T.Mx, 1e-3);
    EXPECT_NEAR(R.My, T.My, 1e-3);
    EXPECT_FALSE(verifica_ruptura(l.poligono, d.plano));
    // Half a tolerance less steel no longer holds the actions.
    secao copia = l.poligono;
    const ResultadoVerificacao menos =
        verifica_armadura(copia, l.concreto, l.aco, d.As - 1.5 * kTolResiduo, T);
    // Failure shows either as no convergence or as an equilibrium plane past the ultimate strains.
    EXPECT_TRUE(menos.status != kConvergiu || menos.ruptura) << T.N;
  }
}

TEST_F(Dimensionamento, AcoesNulasEAsMinSuficienteDevolvemAsMinSemPassos) {
  // Zero actions, or actions the minimum steel already carries, end before any bisection step.
  for (const TEsforcos& T : {TEsforcos{0, 0, 0}, TEsforcos{300e3, 5e3, 0}}) {
    const ResultadoDimensionamento d = dimensiona_armadura(l.poligono, l.concreto, l.aco, lim, T);
    EXPECT_EQ(d.status, kConvergiu);
    EXPECT_EQ(d.As, lim.AsMin);
    EXPECT_EQ(d.passos, 0);
    EXPECT_FALSE(d.ruptura);
  }
}

TEST_F(Dimensionamento, AsMaxInsuficienteDaStatus1SemArea) {
  // Actions beyond what AsMax resists report kNaoConvergiu with no area and no steps.
  const ResultadoDimensionamento d =
      dimensiona_armadura(l.poligono, l.concreto, l.aco, lim, {3000e3, 100e3, 100e3});
  EXPECT_EQ(d.status, kNaoConvergiu);
  EXPECT_EQ(d.As, 0);
  EXPECT_EQ(d.passos, 0);
}

TEST_F(Dimensionamento, EntradasSemSentido) {
  // A section without bars has nothing to size: never report success.
  LeituraSecao sem = secao_retangular(0.2, 0.4, {}, 0);
  const ResultadoDimensionamento d =
      dimensiona_armadura(sem.poligono, sem.concreto, sem.aco, lim, {100e3, 0, 0});
  EXPECT_EQ(d.status, kNaoConvergiu);
  EXPECT_EQ(d.As, 0);

  // Invalid bounds: negative minimum, minimum above maximum, NaN minimum and infinite maximum.
  const TLimitesArmadura ruins[] = {
      {-1e-4, 1e-3}, {2e-3, 1e-3}, {std::nan(""), 1e-3}, {1e-4, INFINITY}};
  for (const auto& r : ruins) {
    // The direct form throws for each invalid bound.
    EXPECT_THROW(dimensiona_armadura(l.poligono, l.concreto, l.aco, r, {100e3, 0, 0}),
                 std::invalid_argument);
    ContextoSecao ctx;
    ctx.poligono = l.poligono;
    ctx.concreto = l.concreto;
    ctx.aco = l.aco;
    ctx.limites = r;
    ctx.acoes = {100e3, 0, 0};
    // Set to success first, so the check proves the context form overwrote it with kExcecao
    // instead of leaving it.
    ctx.dimensionamento.status = kConvergiu;
    dimensiona_armadura(ctx);
    EXPECT_EQ(ctx.dimensionamento.status, kExcecao);
  }
}

TEST_F(Dimensionamento, ContextoGuardaOResultado) {
  // The context form must match the direct call on the same data.
  ContextoSecao ctx;
  ctx.poligono = l.poligono;
  ctx.concreto = l.concreto;
  ctx.aco = l.aco;
  ctx.limites = lim;
  ctx.acoes = {1000e3, 60e3, 30e3};
  dimensiona_armadura(ctx);
  const ResultadoDimensionamento direto =
      dimensiona_armadura(l.poligono, l.concreto, l.aco, lim, ctx.acoes);
  EXPECT_EQ(ctx.dimensionamento.status, kConvergiu);
  EXPECT_EQ(ctx.dimensionamento.As, direto.As);
  // Both calls write the same per-bar areas: the context copy, and the fixture section through the
  // direct call.
  EXPECT_EQ(ctx.poligono.a, l.poligono.a);
}

}  // namespace
}  // namespace trelix::pilares
