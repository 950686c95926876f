// Display lists and their SVG form.
#include "core/desenho.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/formato.h"
#include "core/relatorio.h"

namespace trelix {

namespace {

// Numbers in SVG are written the same way in any C locale, two decimals, no "-0".
std::string N(double v) {
  // A non-finite value is written as 0, so no "nan" or "inf" reaches an attribute.
  if (!std::isfinite(v)) v = 0;
  // Rounds to hundredths before printing, and trailing zeros are trimmed after: 2.499 becomes 2.5
  // and prints "2.5"; 3.0 prints "3".
  v = std::round(v * 100) / 100;
  if (v == 0) v = 0;  // drops the sign of -0
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  // If to_chars fails, the string stays empty.
  std::string s(buf, ec == std::errc() ? p : buf);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Rgb(const Cor& c) {
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// An alpha of 1 or above writes no opacity attribute. A missing colour gives fill="none".
std::string Preenchimento(const std::optional<Cor>& c) {
  if (!c) return " fill=\"none\"";
  std::string s = " fill=\"" + Rgb(*c) + "\"";
  if (c->alfa < 1) s += " fill-opacity=\"" + N(c->alfa) + "\"";
  return s;
}

// With no stroke, nothing is written. Dashes scale with the width: a 0.8 stroke gets "3.2,2.4".
std::string Contorno(const std::optional<Traco>& t) {
  if (!t) return "";
  std::string s = " stroke=\"" + Rgb(t->cor) + "\" stroke-width=\"" + N(t->largura) + "\"";
  if (t->cor.alfa < 1) s += " stroke-opacity=\"" + N(t->cor.alfa) + "\"";
  if (t->tracejado)
    s += " stroke-dasharray=\"" + N(4 * t->largura) + "," + N(3 * t->largura) + "\"";
  return s;
}

// Maps model units to pixels. x is counted from xMin; y is flipped from yMax because SVG y grows
// downward. With xMin 0, yMax 2 and s 100, the point (0.5, 1.5) lands at (50, 50).
struct Escala {
  CaixaDeVista v;
  double s;
  double X(double x) const { return (x - v.xMin) * s; }
  double Y(double y) const { return (v.yMax - y) * s; }
  std::string P(const Ponto& p) const { return N(X(p.x)) + "," + N(Y(p.y)); }
};

std::string Pontos(const Escala& e, const std::vector<Ponto>& pts) {
  std::string s;
  for (size_t i = 0; i < pts.size(); ++i) s += (i ? " " : "") + e.P(pts[i]);
  return s;
}

constexpr double kPi = 3.14159265358979323846;

// Visitor that appends one SVG element to out for each primitive type.
struct Svg {
  const Escala& e;
  std::string& out;

  void operator()(const Linha& l) const {
    out += "<line x1=\"" + N(e.X(l.a.x)) + "\" y1=\"" + N(e.Y(l.a.y)) + "\" x2=\"" + N(e.X(l.b.x)) +
           "\" y2=\"" + N(e.Y(l.b.y)) + "\"" + Contorno(l.traco) + "/>\n";
  }
  void operator()(const Poligonal& p) const {
    out += "<polyline points=\"" + Pontos(e, p.pontos) + "\" fill=\"none\"" + Contorno(p.traco) +
           "/>\n";
  }
  void operator()(const Poligono& p) const {
    out += "<polygon points=\"" + Pontos(e, p.pontos) + "\"" + Preenchimento(p.preenchimento) +
           Contorno(p.contorno) + "/>\n";
  }
  void operator()(const Circulo& c) const {
    out += "<circle cx=\"" + N(e.X(c.centro.x)) + "\" cy=\"" + N(e.Y(c.centro.y)) + "\" r=\"" +
           N(c.raio * e.s) + "\"" + Preenchimento(c.preenchimento) + Contorno(c.contorno) + "/>\n";
  }
  void operator()(const Arco& a) const {
    // The sweep is brought to zero or more: inicio 300 and fim 30 give -270 + 360 = 90. The
    // large-arc flag is set only when the sweep exceeds 180.
    double varredura = a.fim - a.inicio;
    while (varredura < 0) varredura += 360;
    if (varredura >= 360) {  // a whole turn: SVG arcs cannot start and end at the same point
      (*this)(Circulo{a.centro, a.raio, std::nullopt, a.traco});
      return;
    }
    auto ponto = [&](double graus) {
      const double r = graus * kPi / 180;
      return Ponto{a.centro.x + a.raio * std::cos(r), a.centro.y + a.raio * std::sin(r)};
    };
    const Ponto p0 = ponto(a.inicio), p1 = ponto(a.inicio + varredura);
    // Counter-clockwise in the model is clockwise on the page (y points down): sweep flag 0.
    out += "<path d=\"M " + e.P(p0) + " A " + N(a.raio * e.s) + " " + N(a.raio * e.s) + " 0 " +
           (varredura > 180 ? "1" : "0") + " 0 " + e.P(p1) + "\" fill=\"none\"" +
           Contorno(a.traco) + "/>\n";
  }
  void operator()(const Texto& t) const {
    // The anchor value is read as row * 3 + column; for example, value 5 is column 2 (right) and
    // row 1 (middle).
    const int coluna = static_cast<int>(t.ancora) % 3;  // 0 left, 1 centre, 2 right
    const int linha = static_cast<int>(t.ancora) / 3;   // 0 bottom, 1 middle, 2 top
    const char* ancora = coluna == 0 ? "start" : coluna == 1 ? "middle" : "end";
    // The baseline is placed by an offset along the text's own vertical rather than by
    // dominant-baseline, which renderers honour unevenly: top anchors hang the capitals below the
    // point, middle ones centre them on it (as CaixaDoTexto assumes).
    const double desce = linha == 0 ? 0 : linha == 1 ? 0.35 : 0.8;
    out += "<text x=\"" + N(e.X(t.posicao.x)) + "\" y=\"" + N(e.Y(t.posicao.y)) + "\"";
    // The offset is in pixels. A text 0.1 high at scale 100 gets font size 10; with a top anchor
    // it also gets dy 8.
    if (desce > 0) out += " dy=\"" + N(desce * t.altura * e.s) + "\"";
    out += " font-family=\"DejaVu Sans, sans-serif\" font-size=\"" + N(t.altura * e.s) +
           "\" text-anchor=\"" + ancora + "\" fill=\"" + Rgb(t.cor) + "\"";
    if (t.cor.alfa < 1) out += " fill-opacity=\"" + N(t.cor.alfa) + "\"";
    if (t.negrito) out += " font-weight=\"bold\"";
    // The angle is negated because the y flip turns the model's counter-clockwise rotation into
    // SVG's clockwise one.
    if (t.rotacao != 0)
      out += " transform=\"rotate(" + N(-t.rotacao) + " " + N(e.X(t.posicao.x)) + " " +
             N(e.Y(t.posicao.y)) + ")\"";
    out += ">" + EscapaHTML(t.texto) + "</text>\n";
  }
};

}  // namespace

// Keeps the nearest point at a distance of at most raio. Only a strictly smaller distance replaces
// the current one, so on ties the earlier point wins. Both readout lines use the same picture and
// unit.
LeituraDaExploracao LeExploracao(const Exploracao& e, Ponto posicao, double raio) {
  LeituraDaExploracao l{posicao};
  double melhor = std::numeric_limits<double>::infinity();
  for (const Ponto& p : e.pontos) {
    const double d = std::hypot(p.x - posicao.x, p.y - posicao.y);
    if (d <= raio && d < melhor) {
      melhor = d;
      l.ponto = p;
      l.encaixada = true;
    }
  }
  l.linhaX = e.rotuloX + " " + FormatFloat(e.formato, l.ponto.x) + e.unidade;
  l.linhaY = e.rotuloY + " " + FormatFloat(e.formato, l.ponto.y) + e.unidade;
  return l;
}

// Circles and arcs are counted by their full circle's box, even for a partial arc, and texts by
// their anchor point only. A drawing with no items leaves the bounds at infinity and returns the
// stored vista, without the margin.
CaixaDeVista Desenho::Envoltoria(double margem) const {
  constexpr double inf = std::numeric_limits<double>::infinity();
  double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  auto inclui = [&](const Ponto& p, double r = 0) {
    x0 = std::min(x0, p.x - r);
    y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r);
    y1 = std::max(y1, p.y + r);
  };
  for (const Primitiva& p : itens) {
    std::visit(
        [&](const auto& item) {
          using T = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<T, Linha>) {
            inclui(item.a);
            inclui(item.b);
          } else if constexpr (std::is_same_v<T, Poligonal> || std::is_same_v<T, Poligono>) {
            for (const Ponto& q : item.pontos) inclui(q);
          } else if constexpr (std::is_same_v<T, Circulo> || std::is_same_v<T, Arco>) {
            inclui(item.centro, item.raio);
          } else {
            inclui(item.posicao);
          }
        },
        p);
  }
  if (x0 > x1) return vista;
  return {x0 - margem, y0 - margem, x1 + margem, y1 + margem};
}

CaixaDeVista Desenho::EnvoltoriaComTextos(double margem) const {
  CaixaDeVista v = Envoltoria(0);
  bool algum = false;
  // The box from Envoltoria is used as a start only when some non-text item exists; otherwise the
  // first text box seeds it.
  for (const Primitiva& p : itens) algum = algum || !std::holds_alternative<Texto>(p);
  for (const Primitiva& p : itens)
    if (const Texto* t = std::get_if<Texto>(&p)) {
      const Retangulo r = CaixaDoTexto(*t);
      if (!algum) {
        v = {r.x0, r.y0, r.x1, r.y1};
        algum = true;
      }
      v.xMin = std::min(v.xMin, r.x0);
      v.yMin = std::min(v.yMin, r.y0);
      v.xMax = std::max(v.xMax, r.x1);
      v.yMax = std::max(v.yMax, r.y1);
    }
  if (!algum) return vista;
  return {v.xMin - margem, v.yMin - margem, v.xMax + margem, v.yMax + margem};
}

double AlturaDeTexto(double extensao) {
  // The height is 4.5% of the extent: an extent of 10 gives 0.45. A zero, negative or non-finite
  // extent gives 1.
  return std::isfinite(extensao) && extensao > 0 ? 0.045 * extensao : 1;
}

UnidadeDeCota UnidadeDeCotaDoPainel(bool unidadesSI) {
  // SI shows metres to three decimals. Otherwise values are multiplied by 100 and shown in
  // centimetres to one decimal, so 0.25 m reads "25 cm".
  if (unidadesSI) return {1, "m", "#####0.###"};
  return {100, "cm", "#####0.#"};
}

std::string TextoDeCota(double metros, const UnidadeDeCota& u) {
  return FormatFloat(u.formato, metros * u.porMetro) + " " + u.simbolo;
}

bool Retangulo::Sobrepoe(const Retangulo& o) const {
  // A hair of tolerance so boxes that only touch, computed along different paths, stay apart.
  const double folga = 1e-9 * std::max({1.0, std::abs(x1 - x0), std::abs(y1 - y0)});
  return x0 < o.x1 - folga && o.x0 < x1 - folga && y0 < o.y1 - folga && o.y0 < y1 - folga;
}

namespace {

size_t Caracteres(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

Retangulo CaixaDoTexto(const Texto& t) {
  const double h = t.altura;
  // The width is estimated at 0.6 of the height per character (0.65 when bold). For "abc" at
  // height 1, w = 1.8; a centre anchor puts x0 at -0.9. The four corners are rotated about
  // posicao, and the upright box that encloses them is returned.
  const double w = (t.negrito ? 0.65 : 0.6) * h * static_cast<double>(Caracteres(t.texto));
  const int coluna = static_cast<int>(t.ancora) % 3;  // 0 left, 1 centre, 2 right
  const int linha = static_cast<int>(t.ancora) / 3;   // 0 baseline, 1 middle, 2 top
  const double x0 = coluna == 0 ? 0 : coluna == 1 ? -w / 2 : -w;
  // On the baseline the descenders go below it: a fifth of the height.
  const double y0 = linha == 0 ? -0.2 * h : linha == 1 ? -h / 2 : -h;
  const double cantos[4][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
  const double r = t.rotacao * kPi / 180, c = std::cos(r), s = std::sin(r);
  Retangulo caixa{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()};
  for (const auto& k : cantos) {
    const double x = t.posicao.x + k[0] * c - k[1] * s;
    const double y = t.posicao.y + k[0] * s + k[1] * c;
    caixa.x0 = std::min(caixa.x0, x), caixa.x1 = std::max(caixa.x1, x);
    caixa.y0 = std::min(caixa.y0, y), caixa.y1 = std::max(caixa.y1, y);
  }
  return caixa;
}

std::vector<Retangulo> CaixasDosTextos(const Desenho& d) {
  std::vector<Retangulo> r;
  for (const Primitiva& p : d.itens)
    if (const Texto* t = std::get_if<Texto>(&p)) r.push_back(CaixaDoTexto(*t));
  return r;
}

Texto AdicionaCota(Desenho& d, Ponto a, Ponto b, double afastamento, std::string texto,
                   double altura, Cor cor) {
  const Traco traco{cor, 0.8};
  // Unit direction from a to b. Coincident points fall back to +x, so the division never sees
  // zero.
  double ux = b.x - a.x, uy = b.y - a.y;
  const double comprimento = std::hypot(ux, uy);
  if (comprimento > 0) {
    ux /= comprimento, uy /= comprimento;
  } else {
    ux = 1, uy = 0;
  }
  const double nx = -uy, ny = ux;  // left of a -> b
  // A negative afastamento puts the dimension line on the right of a -> b. Example: altura 1 and
  // afastamento 0.6 give vao = min(0.25, 0.2) = 0.2 and alem = 0.3.
  const double lado = afastamento < 0 ? -1 : 1;
  const double vao = std::min(0.25 * altura, std::abs(afastamento) / 3);  // gap at the object
  const double alem = 0.3 * altura;                                       // past the line
  auto desloca = [&](Ponto p, double k) { return Ponto{p.x + nx * k, p.y + ny * k}; };
  const Ponto A = desloca(a, afastamento), B = desloca(b, afastamento);
  d.Adiciona(Linha{desloca(a, lado * vao), desloca(a, afastamento + lado * alem), traco});
  d.Adiciona(Linha{desloca(b, lado * vao), desloca(b, afastamento + lado * alem), traco});
  d.Adiciona(Linha{A, B, traco});
  // Ticks at 45° across the line.
  const double t = 0.3 * altura, tx = (ux + nx) * t / std::sqrt(2.0),
               ty = (uy + ny) * t / std::sqrt(2.0);
  for (const Ponto& p : {A, B})
    d.Adiciona(Linha{{p.x - tx, p.y - ty}, {p.x + tx, p.y + ty}, Traco{cor, 1.4}});

  // The text runs along the line, turned so it never reads upside down.
  double angulo = std::atan2(uy, ux) * 180 / kPi;
  // Keeps the angle in (-90, 90]: a line from b to a at 180° reads at 0°, and -90° becomes 90°.
  if (angulo > 90 + 1e-9) angulo -= 180;
  if (angulo <= -90 + 1e-9) angulo += 180;
  // With an empty text, the ticks and lines are still drawn, but the returned label sits at the
  // midpoint and is not added to the drawing.
  if (texto.empty()) return Texto{{(A.x + B.x) / 2, (A.y + B.y) / 2}, {}, altura};
  const double r = angulo * kPi / 180;
  const double vx = -std::sin(r), vy = std::cos(r);  // the text's up direction
  const double sx = nx * lado, sy = ny * lado;       // the outer side of the line
  // The text clears the ends of the extension lines, so a value wider than a short dimension
  // does not cross them.
  const Ponto meio{(A.x + B.x) / 2 + sx * 0.4 * altura, (A.y + B.y) / 2 + sy * 0.4 * altura};
  // The anchor is chosen so the text body lies on the outer side: bottom when the text's up
  // direction points outward, top otherwise. Angles within 1e-9 of zero are stored as exactly 0,
  // so EscreveSVG writes no transform for them.
  Texto rotulo{meio,
               std::move(texto),
               altura,
               vx * sx + vy * sy >= 0 ? Ancora::Inferior : Ancora::Superior,
               cor,
               false,
               std::abs(angulo) < 1e-9 ? 0.0 : angulo};
  d.Adiciona(rotulo);
  return rotulo;
}

std::vector<LugarDoRotulo> LugaresEmVolta(Ponto p, double a) {
  // Eight candidates, all at distance a: the four sides first, then the diagonals (a / √2 on each
  // axis). Each anchor faces away from p.
  const double k = a / std::sqrt(2.0);
  return {{{p.x + a, p.y}, Ancora::Esquerda},
          {{p.x - a, p.y}, Ancora::Direita},
          {{p.x, p.y + a}, Ancora::Inferior},
          {{p.x, p.y - a}, Ancora::Superior},
          {{p.x + k, p.y + k}, Ancora::InferiorEsquerda},
          {{p.x - k, p.y + k}, Ancora::InferiorDireita},
          {{p.x + k, p.y - k}, Ancora::SuperiorEsquerda},
          {{p.x - k, p.y - k}, Ancora::SuperiorDireita}};
}

namespace {

// The place PoeRotulo picks: the first free one, else the first.
std::optional<Texto> Escolhe(const Desenho& d, Texto rotulo,
                             const std::vector<LugarDoRotulo>& lugares,
                             const std::vector<Retangulo>& evitar, bool& livre) {
  // The places already taken are the drawing's current text boxes plus evitar; lines and shapes
  // are only avoided when listed in evitar. With no candidates, no label is produced.
  livre = false;
  if (lugares.empty()) return std::nullopt;
  std::vector<Retangulo> ocupadas = CaixasDosTextos(d);
  ocupadas.insert(ocupadas.end(), evitar.begin(), evitar.end());
  for (const LugarDoRotulo& l : lugares) {
    rotulo.posicao = l.posicao;
    rotulo.ancora = l.ancora;
    const Retangulo caixa = CaixaDoTexto(rotulo);
    if (std::none_of(ocupadas.begin(), ocupadas.end(),
                     [&](const Retangulo& o) { return caixa.Sobrepoe(o); })) {
      livre = true;
      return rotulo;
    }
  }
  rotulo.posicao = lugares.front().posicao;
  rotulo.ancora = lugares.front().ancora;
  return rotulo;
}

}  // namespace

bool PoeRotulo(Desenho& d, Texto rotulo, const std::vector<LugarDoRotulo>& lugares,
               const std::vector<Retangulo>& evitar) {
  bool livre = false;
  // The label is added even when no place is free (at the first candidate); the return value
  // reports whether the chosen place was free.
  if (auto t = Escolhe(d, std::move(rotulo), lugares, evitar, livre)) d.Adiciona(std::move(*t));
  return livre;
}

bool PoeRotuloComChamada(Desenho& d, Ponto alvo, Texto rotulo,
                         const std::vector<LugarDoRotulo>& lugares,
                         const std::vector<Retangulo>& evitar) {
  return PoeRotuloComChamada(d, std::vector<Ponto>{alvo}, std::move(rotulo), lugares, evitar);
}

bool PoeRotuloComChamada(Desenho& d, const std::vector<Ponto>& alvos, Texto rotulo,
                         const std::vector<LugarDoRotulo>& lugares,
                         const std::vector<Retangulo>& evitar) {
  bool livre = false;
  auto t = Escolhe(d, std::move(rotulo), lugares, evitar, livre);
  if (!t) return false;
  // The leader runs from the target nearest the label box to the closest point on that box.
  // Example: box [0,2]x[0,1] and target (3, 0.5) give the end (2, 0.5). The leader is added before
  // the label, so the label draws over it.
  const Retangulo c = CaixaDoTexto(*t);
  const auto Fim = [&c](Ponto p) {
    return Ponto{std::clamp(p.x, c.x0, c.x1), std::clamp(p.y, c.y0, c.y1)};
  };
  const auto Distancia = [&Fim](Ponto p) {
    const Ponto f = Fim(p);
    return std::hypot(p.x - f.x, p.y - f.y);
  };
  if (!alvos.empty()) {
    Ponto alvo = alvos.front();
    for (const Ponto& p : alvos)
      if (Distancia(p) < Distancia(alvo)) alvo = p;
    d.Adiciona(Linha{alvo, Fim(alvo), Traco{t->cor, 0.8}});
  }
  d.Adiciona(std::move(*t));
  return livre;
}

void DesenhaAoFundo(Desenho& alvo, const Desenho& fundo, double fracao, double opacidade) {
  const CaixaDeVista& a = alvo.vista;
  const CaixaDeVista& f = fundo.vista;
  if (!(f.Largura() > 0 && f.Altura() > 0 && a.Largura() > 0 && a.Altura() > 0)) return;
  // The scale is fracao times the smaller fit ratio. Example: alvo 10x5, fundo 2x2, fracao 0.8
  // gives s = 0.8 * min(5, 2.5) = 2, centred on alvo. Any view with zero or negative size leaves
  // alvo untouched.
  const double s = fracao * std::min(a.Largura() / f.Largura(), a.Altura() / f.Altura());
  const double cxa = (a.xMin + a.xMax) / 2, cya = (a.yMin + a.yMax) / 2;
  const double cxf = (f.xMin + f.xMax) / 2, cyf = (f.yMin + f.yMax) / 2;
  auto P = [&](Ponto p) { return Ponto{cxa + s * (p.x - cxf), cya + s * (p.y - cyf)}; };
  auto C = [&](Cor c) {
    c.alfa *= opacidade;
    return c;
  };
  auto Tr = [&](Traco t) {
    t.cor = C(t.cor);
    return t;
  };
  std::vector<Primitiva> novos;
  novos.reserve(fundo.itens.size() + alvo.itens.size());
  for (Primitiva p : fundo.itens) {
    std::visit(
        [&](auto& x) {
          using Tipo = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<Tipo, Linha>) {
            x.a = P(x.a), x.b = P(x.b), x.traco = Tr(x.traco);
          } else if constexpr (std::is_same_v<Tipo, Poligonal>) {
            for (auto& q : x.pontos) q = P(q);
            x.traco = Tr(x.traco);
          } else if constexpr (std::is_same_v<Tipo, Poligono>) {
            for (auto& q : x.pontos) q = P(q);
            if (x.preenchimento) x.preenchimento = C(*x.preenchimento);
            if (x.contorno) x.contorno = Tr(*x.contorno);
          } else if constexpr (std::is_same_v<Tipo, Circulo>) {
            x.centro = P(x.centro), x.raio *= s;
            if (x.preenchimento) x.preenchimento = C(*x.preenchimento);
            if (x.contorno) x.contorno = Tr(*x.contorno);
          } else if constexpr (std::is_same_v<Tipo, Arco>) {
            x.centro = P(x.centro), x.raio *= s, x.traco = Tr(x.traco);
          } else {
            // Text height scales with the drawing; stroke widths of the other primitives are not
            // scaled.
            x.posicao = P(x.posicao), x.altura *= s, x.cor = C(x.cor);
          }
        },
        p);
    novos.push_back(std::move(p));
  }
  // The background copies come first, so they are drawn beneath alvo's own items. alvo's items are
  // moved, not copied.
  for (auto& p : alvo.itens) novos.push_back(std::move(p));
  alvo.itens = std::move(novos);
}

std::string EscreveSVG(const Desenho& d, double larguraPx) {
  CaixaDeVista v = d.vista;
  // A view with zero or negative size is widened to 1 unit, and a non-positive width becomes 640
  // px. Example: view 4 x 2 at 640 px gives s = 160 and a height of 320.
  if (!(v.Largura() > 0)) v.xMax = v.xMin + 1;
  if (!(v.Altura() > 0)) v.yMax = v.yMin + 1;
  if (!(larguraPx > 0)) larguraPx = 640;
  const Escala e{v, larguraPx / v.Largura()};
  const double alturaPx = v.Altura() * e.s;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + N(larguraPx) +
         "\" height=\"" + N(alturaPx) + "\" viewBox=\"0 0 " + N(larguraPx) + " " + N(alturaPx) +
         "\">\n";
  if (!d.titulo.empty()) out += "<title>" + EscapaHTML(d.titulo) + "</title>\n";
  // The background rectangle is always written; when d.fundo is empty it is transparent
  // (fill="none").
  out += "<rect x=\"0\" y=\"0\" width=\"" + N(larguraPx) + "\" height=\"" + N(alturaPx) + "\"" +
         Preenchimento(d.fundo) + "/>\n";
  const Svg svg{e, out};
  // Items are written in list order, so later ones paint over earlier ones.
  for (const Primitiva& p : d.itens) std::visit(svg, p);
  out += "</svg>\n";
  return out;
}

}  // namespace trelix
