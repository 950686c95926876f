// Column detailing: the section drawing with its stirrup and cross-ties, and the quantities and
// detail text of one arrangement.
#include "modules/columns/detalhamento.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/execucao.h"
#include "core/formato.h"

namespace trelix::pilares {

namespace {

constexpr double kPosicao = 0.001;  // m: two bar positions closer than this are the same
// Cosine and sine of 45°, used to place points on the diagonals of a bar's circle and to point the
// 135° hooks.
constexpr double kK = std::numbers::sqrt2 / 2;

const Cor kCorConcreto{215, 215, 215, 1.0};
const Cor kCorBarra{150, 20, 20, 1.0};
const Cor kCorContornoBarra{70, 0, 0, 1.0};
const Cor kCorEstribo{30, 60, 110, 1.0};
const Cor kCorCota{40, 70, 150, 1.0};

// Rejects NaN and infinities as well as zero and negatives; infinity would otherwise pass the
// comparison.
bool Positivo(double v) {
  return std::isfinite(v) && v > 0;
}

// A line of a width in model units: one filled quadrilateral per segment and round joins and caps.
void TracoEspesso(Desenho& d, const std::vector<Ponto>& pts, double largura, Cor cor) {
  // Each quadrilateral is offset by ±m along the segment's unit normal (−dy, dx)/l; for
  // (0,0)→(1,0) and width 0.01 it spans y from −0.005 to 0.005.
  const double m = largura / 2;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Ponto a = pts[i], b = pts[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    // A zero-length segment has no normal and would divide by zero; the circle drawn at that point
    // still covers it.
    if (l <= 0) continue;
    const double nx = -dy / l * m, ny = dx / l * m;
    d.Adiciona(Poligono{
        {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        cor,
        std::nullopt});
  }
  // A circle of radius m at every vertex, both ends included, fills the wedge gaps at bends and
  // rounds the caps.
  for (const Ponto& p : pts) d.Adiciona(Circulo{p, m, cor, std::nullopt});
}

// Counter-clockwise outline of a rectangle with round corners of radius r.
std::vector<Ponto> RetanguloArredondado(double x0, double y0, double x1, double y1, double r) {
  // Keeps the corner arcs from crossing: a 0.2 × 0.1 rectangle asked for r = 0.08 gets r = 0.05.
  r = std::clamp(r, 0.0, std::min(x1 - x0, y1 - y0) / 2);
  constexpr int kPassos = 8;
  // Corner centres run lower right, upper right, upper left, lower left; corner c sweeps from −90°
  // + 90°·c through 90°, so the arcs join counter-clockwise and the straight sides come from the
  // gap between one arc's end and the next one's start.
  const std::array<Ponto, 4> centros = {Ponto{x1 - r, y0 + r}, Ponto{x1 - r, y1 - r},
                                        Ponto{x0 + r, y1 - r}, Ponto{x0 + r, y0 + r}};
  std::vector<Ponto> pts;
  for (int c = 0; c < 4; ++c) {
    const double inicio = -90.0 + 90.0 * c;
    // Nine points per corner including both ends, 36 in all.
    for (int k = 0; k <= kPassos; ++k) {
      const double a = (inicio + 90.0 * k / kPassos) * std::numbers::pi / 180;
      pts.push_back({centros[static_cast<size_t>(c)].x + r * std::cos(a),
                     centros[static_cast<size_t>(c)].y + r * std::sin(a)});
    }
  }
  return pts;
}

// The centre line of a tie. `ao` maps (across, along) to the section: across runs from the tie's
// line (positive into the hooks' side), along from the first bar to the opposite face.
template <typename Mapa>
std::vector<Ponto> CaminhoDoGrampo(Mapa ao, double inicio, double fim, double e, double gancho) {
  // Wraps under the first bar, runs along the bars' side, wraps over the last one; both hooks
  // bend at 135° into the core, tangent to the bars.
  const double a1 = inicio + e, a2 = fim - e;  // bar centres along the tie
  // With inicio = face − e, a1 lands on the first bar's centre and a2 on the last one's; the wrap
  // around each bar uses points on the circle of radius e at 45°, at the bar's end and at its
  // side, and each hook leaves from the 45° point along the diagonal for a length gancho.
  return {ao(e * kK + gancho * kK, a1 - e * kK + gancho * kK),
          ao(e * kK, a1 - e * kK),
          ao(0, a1 - e),
          ao(-e, a1),
          ao(-e, a2),
          ao(0, a2 + e),
          ao(e * kK, a2 + e * kK),
          ao(e * kK + gancho * kK, a2 + e * kK - gancho * kK)};
}

}  // namespace

int DetalheDaSecao::GramposVerticais() const {
  // Counts the ties tagged Vertical in the order they were stored.
  return static_cast<int>(std::count_if(grampos.begin(), grampos.end(), [](const auto& g) {
    return g.direcao == DirecaoDoGrampo::Vertical;
  }));
}

int DetalheDaSecao::GramposHorizontais() const {
  // The direction has only two values, so the remainder is horizontal.
  return static_cast<int>(grampos.size()) - GramposVerticais();
}

namespace {

// The stirrup around the bars, with its hooks.
void DesenhaEstribo(const SecaoComBarras& s, DetalheDaSecao& r) {
  const double phi = s.bitola, phit = s.bitolaEstribo;
  Desenho& d = r.desenho;
  // Read by the caller before it draws ties and by DesenhaCotas before it dimensions the cover.
  r.estribo = true;
  // The stirrup's centre line hugs the bars: corner arcs centred on the corner bars.
  const double raio = (phi + phit) / 2;
  // Radius (φ + φt)/2 puts the centre line tangent to each corner bar: φ 16 mm and φt 5 mm give
  // 10.5 mm.
  r.raioDoEstribo = raio;
  // The stored rectangle is the bar-centre extremes grown by that radius on every side.
  r.estriboX0 = r.xMin - raio;
  r.estriboY0 = r.yMin - raio;
  r.estriboX1 = r.xMax + raio;
  r.estriboY1 = r.yMax + raio;
  const double m = phit / 2;
  // The band of width φt is an outer rounded rectangle in steel colour overpainted by an inner one
  // in concrete colour; the inner must come second, and ties and bars are drawn after so it does
  // not hide them.
  d.Adiciona(Poligono{RetanguloArredondado(r.estriboX0 - m, r.estriboY0 - m, r.estriboX1 + m,
                                           r.estriboY1 + m, raio + m),
                      kCorEstribo, std::nullopt});
  d.Adiciona(Poligono{RetanguloArredondado(r.estriboX0 + m, r.estriboY0 + m, r.estriboX1 - m,
                                           r.estriboY1 - m, raio - m),
                      kCorConcreto, std::nullopt});
  // The two 135° hooks of the stirrup, tangent to the top left corner bar, into the core.
  const Ponto c{r.xMin, r.yMax};
  // The two start points lie on the circle of radius raio around the top left bar, at opposite
  // ends of its (1, 1) diagonal; both hooks run along (1, −1), so they are parallel, tangent to
  // that circle and 10 φt long (50 mm for φt 5 mm).
  for (double lado : {1.0, -1.0}) {
    const Ponto a{c.x + lado * raio * kK, c.y + lado * raio * kK};
    TracoEspesso(d, {a, {a.x + 10 * phit * kK, a.y - 10 * phit * kK}}, phit, kCorEstribo);
  }
}

// Cross-ties: the stirrup protects the bars within 20 φt of the reference bar (NBR 6118
// 18.2.4); the others get a tie to the opposite face.
void DesenhaGrampos(const SecaoComBarras& s, DetalheDaSecao& r) {
  const double b = s.largura, h = s.altura, phi = s.bitola, phit = s.bitolaEstribo;
  const int n = static_cast<int>(s.x.size());
  Desenho& d = r.desenho;
  // Bar centre when the bar touches a stirrup at nominal cover: c 0.03, φt 0.005 and φ 0.016 give
  // 0.043.
  const double c0 = s.cobrimento + phit + phi / 2;
  // A first bar not within 1 mm of (c0, c0) means the bars sit further in, and the ties are drawn
  // around the stirrup.
  r.gramposEnvolvemEstribo =
      !(std::abs(s.x[0] - c0) < kPosicao && std::abs(s.y[0] - c0) < kPosicao);
  // Distance from a bar centre to the tie's centre line: 0.0105 touching the bar in the example
  // above, 0.0175 when wrapping the stirrup.
  const double e = (phi + phit) / 2 + (r.gramposEnvolvemEstribo ? phit + 0.002 : 0);
  const double gancho = 5 * phit;
  // Vertical ties serve bars on the bottom face (y at yMin) and are spaced along x; horizontal
  // ties serve the left face and are spaced along y.
  auto varre = [&](bool vertical) {
    const std::vector<double>& ao = vertical ? s.x : s.y;    // position along the face
    const std::vector<double>& fora = vertical ? s.y : s.x;  // distance from it
    const double face = vertical ? r.yMin : r.xMin;
    const double oposta = vertical ? r.yMax : r.xMax;
    const double lado = vertical ? b : h;
    std::vector<int> barras;
    // Only bars on the face line in the first half of the side are collected; the 0.5 % slack
    // keeps a bar at mid side, and the second half gets mirrored ties below.
    for (int i = 0; i < n; ++i)
      if (std::abs(fora[static_cast<size_t>(i)] - face) < kPosicao &&
          ao[static_cast<size_t>(i)] < 0.505 * lado)
        barras.push_back(i);
    if (barras.empty()) return;
    // The distance rule counts from this bar, which itself gets no tie.
    double referencia = ao[static_cast<size_t>(barras.front())];
    // Bars skipped since the last reference or tie; capped by limite.
    int protegidas = 0;
    auto adiciona = [&](int barra, double pos, double sentido) {
      GrampoDaSecao g;
      g.direcao = vertical ? DirecaoDoGrampo::Vertical : DirecaoDoGrampo::Horizontal;
      g.barra = barra;
      g.posicao = pos;
      // The straight run reaches e past the face and opposite bar lines, so the path's bar centres
      // fall on face and oposta.
      g.inicio = face - e;
      g.fim = oposta + e;
      auto mapa = [&](double atravessa, double ao_longo) {
        // sentido −1 flips the across axis, so the mirrored tie's hooks point back towards the
        // middle, as the original's do.
        const double p = pos + sentido * atravessa;
        return vertical ? Ponto{p, ao_longo} : Ponto{ao_longo, p};
      };
      g.caminho = CaminhoDoGrampo(mapa, g.inicio, g.fim, e, gancho);
      TracoEspesso(d, g.caminho, phit, kCorEstribo);
      r.grampos.push_back(std::move(g));
    };
    for (int i : barras) {
      const double pos = ao[static_cast<size_t>(i)];
      // limite is 1 for a bar within 1 mm of mid side and 2 otherwise: the count of skipped bars
      // after which the next bar gets a tie.
      const int limite = std::abs(pos - lado / 2) < kPosicao ? 1 : 2;
      const double distancia = std::abs(pos - referencia);
      // With φt 5 mm the reach is 0.1 m: a bar at 0.143 with the reference at 0.043 is exactly 0.1
      // away, fails the strict test after the tolerance, and is tied.
      if (distancia < 20 * phit - kToleranciaDecimal && protegidas < limite) {
        // The reference bar itself, at distance zero, is skipped without being counted.
        if (distancia > kPosicao) ++protegidas;
        continue;
      }
      adiciona(i, pos, 1);
      const double espelho = lado - pos;
      // The mirror is skipped when it would fall within 1 cm of the tie just placed, as for a bar
      // at mid side.
      if (std::abs(espelho - pos) >= 0.01) adiciona(-1, espelho, -1);
      protegidas = 0;
      // With the option set the tied bar becomes the new reference; otherwise every distance stays
      // measured from the first bar.
      if (s.gramposEnvolvemEstribos) referencia = pos;
    }
  };
  // Vertical ties are stored before horizontal ones.
  varre(true);
  varre(false);
}

// Width, height and cover in the panel's unit, and the bar label with its leader.
void DesenhaCotas(const SecaoComBarras& s, const DetalheDaSecao& r, Desenho& d, double margem) {
  const double b = s.largura, h = s.altura, phi = s.bitola;
  const int n = static_cast<int>(s.x.size());
  // Text height follows the larger side so the labels scale with the section.
  const double texto = AlturaDeTexto(std::max(b, h));
  const double afasta = 1.6 * texto;
  // Width runs along the bottom, height along the left side, both offset by 1.6 text heights.
  AdicionaCota(d, {b, 0}, {0, 0}, afasta, TextoDeCota(b, *s.cotas), texto, kCorCota);
  AdicionaCota(d, {0, 0}, {0, h}, afasta, TextoDeCota(h, *s.cotas), texto, kCorCota);
  // The cover is measured down from the top right corner, only when a stirrup is drawn and the
  // cover is positive.
  if (r.estribo && s.cobrimento > 0)
    AdicionaCota(d, {b, h}, {b, h - s.cobrimento}, afasta,
                 "c = " + TextoDeCota(s.cobrimento, *s.cotas), texto, kCorCota);
  // The bar label with a leader from the bar nearest the upper right corner.
  int canto = 0;
  // Largest x + y is nearest the upper right corner; the kPosicao margin makes a tie keep the
  // lower index.
  for (int i = 1; i < n; ++i)
    if (s.x[static_cast<size_t>(i)] + s.y[static_cast<size_t>(i)] >
        s.x[static_cast<size_t>(canto)] + s.y[static_cast<size_t>(canto)] + kPosicao)
      canto = i;
  const Ponto alvo{s.x[static_cast<size_t>(canto)], s.y[static_cast<size_t>(canto)]};
  // The label reads count, Ø and the diameter in mm (0.016 m gives 16); four candidate positions
  // with their anchors are offered, together with the concrete rectangle.
  PoeRotuloComChamada(
      d, alvo,
      Texto{{}, std::to_string(n) + " Ø " + FormatFloat("0.#", phi * 1000), texto, {}, kCorCota},
      {{{b + texto, h + texto}, Ancora::InferiorEsquerda},
       {{b / 2, h + texto}, Ancora::InferiorEsquerda},
       {{b + afasta + 2 * texto, h / 2}, Ancora::Esquerda},
       {{-texto, h + texto}, Ancora::InferiorDireita}},
      {{0, 0, b, h}});
  // Replaces the caller's view so that the dimension texts fit inside it.
  d.vista = d.EnvoltoriaComTextos(margem);
}

}  // namespace

std::optional<DetalheDaSecao> DetalhaSecaoPilarFM(const SecaoComBarras& s) {
  const double b = s.largura, h = s.altura, phi = s.bitola, phit = s.bitolaEstribo;
  // φt may be zero (no stirrup) and the cover only has to be finite; every other size and diameter
  // must be positive.
  if (!Positivo(b) || !Positivo(h) || !Positivo(phi) || s.x.empty() || s.x.size() != s.y.size() ||
      !std::isfinite(phit) || phit < 0 || !std::isfinite(s.cobrimento))
    return std::nullopt;
  for (size_t i = 0; i < s.x.size(); ++i)
    if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) return std::nullopt;
  const int n = static_cast<int>(s.x.size());

  DetalheDaSecao r;
  Desenho& d = r.desenho;
  d.nome = "secao";
  // Concrete goes first so the stirrup, ties and bars paint over it.
  d.Adiciona(Poligono{{{0, 0}, {b, 0}, {b, h}, {0, h}}, kCorConcreto, std::nullopt});

  // Bar-centre extremes define the faces the stirrup and ties are built on.
  r.xMin = *std::min_element(s.x.begin(), s.x.end());
  r.xMax = *std::max_element(s.x.begin(), s.x.end());
  r.yMin = *std::min_element(s.y.begin(), s.y.end());
  r.yMax = *std::max_element(s.y.begin(), s.y.end());

  if (phit > 0) DesenhaEstribo(s, r);
  // Ties need the stirrup and more than four bars.
  if (r.estribo && n > 4) DesenhaGrampos(s, r);

  // Bars go last so they sit on top of the stirrup and ties.
  for (int i = 0; i < n; ++i)
    d.Adiciona(Circulo{{s.x[static_cast<size_t>(i)], s.y[static_cast<size_t>(i)]},
                       phi / 2,
                       kCorBarra,
                       Traco{kCorContornoBarra, 0.5}});

  // Margin is 6 % of the larger side: 0.03 m for 0.2 × 0.5.
  const double margem = 0.06 * std::max(b, h);
  d.vista = {-margem, -margem, b + margem, h + margem};
  d.metrosPorUnidade = 1;
  // Without a dimension unit the view keeps the bare margin.
  if (s.cotas) DesenhaCotas(s, r, d, margem);
  return r;
}

double EscalaDaSecaoNoCartao(double larguraDoCartao, double alturaDoCartao, double bPilar,
                             double hPilar) {
  // An unusable section scales to zero instead of dividing by it.
  if (!Positivo(bPilar) || !Positivo(hPilar)) return 0;
  // 16 is 8 px on each side and 30 the title bar: a 200 × 300 card with 0.2 × 0.5 m takes min(920,
  // 508) = 508 px/m; a card too small gives zero, not a negative scale.
  return std::max(0.0,
                  std::min((larguraDoCartao - 16) / bPilar, (alturaDoCartao - 30 - 16) / hPilar));
}

double EconomiaDoCartao(double taxa, double taxaPrimeira, double taxaUltima, double taxaMinima,
                        double taxaMaxima) {
  double tmin = taxaPrimeira, tmax = taxaUltima;
  // Equal first and last ratios leave no span, so the ρmin–ρmax span is used.
  if (std::abs(tmax - tmin) <= kToleranciaDecimal) {
    tmin = taxaMinima;
    tmax = taxaMaxima;
  }
  // Still no span, or a NaN, gives 0.
  if (!(std::abs(tmax - tmin) > kToleranciaDecimal)) return 0;
  // Linear position: 0.015 between 0.01 and 0.03 gives 0.25.
  const double e = (taxa - tmin) / (tmax - tmin);
  return std::isfinite(e) ? std::clamp(e, 0.0, 1.0) : 0;
}

Cor CorDoCartao(double economia) {
  // e 0.25 gives red 75 and green 145; NaN counts as 0.
  const double e = std::isfinite(economia) ? std::clamp(economia, 0.0, 1.0) : 0;
  return {static_cast<std::uint8_t>(40 + std::lround(140 * e)),
          static_cast<std::uint8_t>(40 + std::lround(140 * (1 - e))), 50, 1.0};
}

std::string TituloDoCartao(const TSolucaoFOC& s) {
  // Bitola is in mm and Taxa a fraction, hence the ×100 for the percent.
  return std::to_string(s.n) + " Ø " + Ate1Casa(s.Bitola) + " - " + std::to_string(s.nYY) + "/" +
         std::to_string(s.nXX) + " - " + DuasCasas(s.Taxa * 100) + "%";
}

QuantitativosDoPilar CalculaQuantitativos(const TSolucaoFOC& s, const DadosDoDetalhe& d,
                                          int gramposHorizontais, int gramposVerticais) {
  QuantitativosDoPilar q;
  // Diameters come in mm and are converted to metres.
  const double phi = s.Bitola / 1000, phit = d.bitolaEstribo / 1000;
  // NBR 6118 18.4.3: 20 cm, 12 φ for CA-50, and the smaller side of the section.
  q.espacamento = 0.20;
  // φ 12.5 mm gives 12 φ = 0.15 m, below 20 cm.
  if (12 * phi < q.espacamento) q.espacamento = 12 * phi;
  const double menor = std::min(d.Hx, d.Hy);
  if (menor < q.espacamento) q.espacamento = menor;
  // Zero, negative or NaN spacing would make the stirrup count meaningless, so it throws.
  if (!(q.espacamento > 0)) throw ErroDeCalculo("espaçamento dos estribos");
  // The tolerance lets exact multiples count: L 3.0 with 0.15 gives 20 + 1 = 21 stirrups.
  q.nEstribos = static_cast<int>(std::floor(d.L / q.espacamento + kToleranciaDecimal)) + 1;

  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  // With no bars, both spans stay zero.
  if (!s.xBarrasFOC.empty()) {
    auto [x0, x1] = std::minmax_element(s.xBarrasFOC.begin(), s.xBarrasFOC.end());
    auto [y0, y1] = std::minmax_element(s.yBarrasFOC.begin(), s.yBarrasFOC.end());
    xmin = *x0, xmax = *x1, ymin = *y0, ymax = *y1;
  }
  // Bar-centre span plus one bar diameter and two stirrup diameters: 0.3 + 0.016 + 0.010 = 0.326
  // m.
  q.W = xmax - xmin + phi + 2 * phit;
  q.H = ymax - ymin + phi + 2 * phit;
  // Perimeter plus 0.10 m: W 0.326 and H 0.526 give 1.804 m.
  q.comprimentoEstribo = 2 * (q.W + q.H) + 0.10;
  // A tie wrapping the stirrup (bars moved inwards) is 2 φt longer.
  q.comprimentoGrampoH = q.W + 2 * phi + 0.10;
  // With bars at nominal cover W equals Hx − 2 Cnom (0.4 − 0.06 = 0.34); a difference over 1 mm
  // means the bars were moved inwards.
  if (std::abs(q.W - (d.Hx - 2 * d.Cnom)) > 0.001) q.comprimentoGrampoH += 2 * phit;
  q.comprimentoGrampoV = q.H + 2 * phi + 0.10;
  if (std::abs(q.H - (d.Hy - 2 * d.Cnom)) > 0.001) q.comprimentoGrampoV += 2 * phit;
  q.gramposH = gramposHorizontais;
  q.gramposV = gramposVerticais;

  const double At = std::numbers::pi * phit * phit / 4;
  q.pesoEstribos = q.nEstribos * q.comprimentoEstribo * At * kMassaEspecificaDoAco;
  // Each tie is repeated at every stirrup level, and ties share the stirrup diameter.
  q.pesoGrampos = q.nEstribos *
                  (q.gramposH * q.comprimentoGrampoH + q.gramposV * q.comprimentoGrampoV) * At *
                  kMassaEspecificaDoAco;
  // Each bar is the storey height plus 35 diameters of splice.
  q.pesoLongitudinal =
      s.n * std::numbers::pi * phi * phi / 4 * (d.L + 35 * phi) * kMassaEspecificaDoAco;
  q.pesoTotal = q.pesoLongitudinal + q.pesoEstribos + q.pesoGrampos;
  q.volume = d.Hx * d.Hy * d.L;
  // Guarded so a zero volume gives zero density.
  q.densidade = q.volume > 0 ? q.pesoTotal / q.volume : 0;
  return q;
}

std::vector<std::string> LinhasDoDetalhe(const TSolucaoFOC& s, const DadosDoDetalhe& d,
                                         const QuantitativosDoPilar& q) {
  std::vector<std::string> l;
  const double phi = s.Bitola / 1000;
  l.push_back("Armadura:");
  l.push_back("  Longitudinal:      " + std::to_string(s.n) + " Ø " + Ate1Casa(s.Bitola) +
              " mm  ( " + std::to_string(s.nYY) + " / " + std::to_string(s.nXX) + " )");
  // The spacing is shown in whole centimetres: 0.15 m prints 15.
  l.push_back("  Transversal:       " + Ate2Casas(q.nEstribos) + " Ø " +
              Ate2Casas(d.bitolaEstribo) + "mm c/ " + Inteiro(std::nearbyint(q.espacamento * 100)) +
              " cm");
  // The area as the analysis read it is preferred so the percentage matches the solution's; the
  // nominal Hx·Hy is the fallback.
  const double area = d.areaDaSecaoLida > 0 ? d.areaDaSecaoLida : d.Hx * d.Hy;
  // m² × 1e4 gives cm²; the percentage is ASnec over the area.
  l.push_back("  AS.Necessário:   " + DuasCasas(s.ASnec * 1e4) + " cm² ( " +
              DuasCasas(s.ASnec * 100 / area) + "% )");
  l.push_back("  AS.Existente:      " + DuasCasas(s.n * 1e4 * std::numbers::pi * phi * phi / 4) +
              " cm² ( " + DuasCasas(s.Taxa * 100) + "% )");
  l.push_back("");
  l.push_back("Distâncias livre entre barras:");
  l.push_back("  Dx: " + DuasCasas(s.DistXX * 100) + " cm");
  l.push_back("  Dy: " + DuasCasas(s.DistYY * 100) + " cm");
  l.push_back("");
  l.push_back("Locação das barras (CG=0,0):");
  l.push_back("           X (cm)          Y (cm)");
  // Stops at the shorter list; the coordinates are shifted by half the side so they are measured
  // from the centroid, in cm.
  for (size_t k = 0; k < s.xBarrasFOC.size() && k < s.yBarrasFOC.size(); ++k)
    l.push_back("  (" + std::to_string(k + 1) + ")     " +
                FormatFloat("00.00", s.xBarrasFOC[k] * 100 - d.Hx * 100 / 2) + "          " +
                FormatFloat("00.00", s.yBarrasFOC[k] * 100 - d.Hy * 100 / 2));
  l.push_back("");
  l.push_back("Quantitativos:");
  l.push_back("  Volume de concreto: " + Ate1Casa(q.volume) + " m³");
  l.push_back("  Peso total armadura: " + Ate1Casa(q.pesoTotal) + " kgf  (100%)");
  auto parcela = [&](const char* nome, double peso) {
    // A zero total gives 0 % instead of a division by zero.
    const double p = q.pesoTotal > 0 ? peso / q.pesoTotal * 100 : 0;
    l.push_back(std::string("    ") + nome + ": " + Ate1Casa(peso) + " kgf  (" + Ate1Casa(p) +
                "%)");
  };
  parcela("Armadura longitudinal", q.pesoLongitudinal);
  parcela("Armadura estribos", q.pesoEstribos);
  // The tie share is listed only when the solution has ties.
  if (q.gramposH + q.gramposV > 0) parcela("Armadura ganchos", q.pesoGrampos);
  l.push_back("  Densidade de armadura: " + Ate1Casa(q.densidade) + " kgf/m³");
  return l;
}

std::vector<std::pair<std::string, std::string>> ItensDoDetalhe(const TSolucaoFOC& s,
                                                                const DadosDoDetalhe& d,
                                                                const QuantitativosDoPilar& q) {
  std::vector<std::pair<std::string, std::string>> itens;
  for (const std::string& linha : LinhasDoDetalhe(s, d, q)) {
    if (linha.rfind("  (", 0) == 0) continue;  // bar locations: too many for a card
    const auto doisPontos = linha.find(": ");
    // Headings, blank lines and the column header have no ": " and are dropped; "  Dx: 12.50 cm"
    // becomes ("Dx", "12.50 cm").
    if (doisPontos == std::string::npos) continue;
    auto apara = [](std::string t) {
      // Trims spaces only; a line made only of spaces gives an empty string.
      const auto i = t.find_first_not_of(' '), f = t.find_last_not_of(' ');
      return i == std::string::npos ? std::string() : t.substr(i, f - i + 1);
    };
    itens.emplace_back(apara(linha.substr(0, doisPontos)), apara(linha.substr(doisPontos + 2)));
  }
  return itens;
}

}  // namespace trelix::pilares
