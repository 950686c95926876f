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
  if (!std::isfinite(v)) v = 0;
  v = std::round(v * 100) / 100;
  if (v == 0) v = 0;  // drops the sign of -0
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string s(buf, ec == std::errc() ? p : buf);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Rgb(const Cor& c) {
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::string Preenchimento(const std::optional<Cor>& c) {
  if (!c) return " fill=\"none\"";
  std::string s = " fill=\"" + Rgb(*c) + "\"";
  if (c->alfa < 1) s += " fill-opacity=\"" + N(c->alfa) + "\"";
  return s;
}

std::string Contorno(const std::optional<Traco>& t) {
  if (!t) return "";
  std::string s = " stroke=\"" + Rgb(t->cor) + "\" stroke-width=\"" + N(t->largura) + "\"";
  if (t->cor.alfa < 1) s += " stroke-opacity=\"" + N(t->cor.alfa) + "\"";
  if (t->tracejado)
    s += " stroke-dasharray=\"" + N(4 * t->largura) + "," + N(3 * t->largura) + "\"";
  return s;
}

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
    const int coluna = static_cast<int>(t.ancora) % 3;  // 0 left, 1 centre, 2 right
    const int linha = static_cast<int>(t.ancora) / 3;   // 0 bottom, 1 middle, 2 top
    const char* ancora = coluna == 0 ? "start" : coluna == 1 ? "middle" : "end";
    const char* base = linha == 0 ? "alphabetic" : linha == 1 ? "central" : "hanging";
    out += "<text x=\"" + N(e.X(t.posicao.x)) + "\" y=\"" + N(e.Y(t.posicao.y)) +
           "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" + N(t.altura * e.s) +
           "\" text-anchor=\"" + ancora + "\" dominant-baseline=\"" + base + "\" fill=\"" +
           Rgb(t.cor) + "\"";
    if (t.cor.alfa < 1) out += " fill-opacity=\"" + N(t.cor.alfa) + "\"";
    if (t.negrito) out += " font-weight=\"bold\"";
    if (t.rotacao != 0)
      out += " transform=\"rotate(" + N(-t.rotacao) + " " + N(e.X(t.posicao.x)) + " " +
             N(e.Y(t.posicao.y)) + ")\"";
    out += ">" + EscapaHTML(t.texto) + "</text>\n";
  }
};

}  // namespace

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

void DesenhaAoFundo(Desenho& alvo, const Desenho& fundo, double fracao, double opacidade) {
  const CaixaDeVista& a = alvo.vista;
  const CaixaDeVista& f = fundo.vista;
  if (!(f.Largura() > 0 && f.Altura() > 0 && a.Largura() > 0 && a.Altura() > 0)) return;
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
            x.posicao = P(x.posicao), x.altura *= s, x.cor = C(x.cor);
          }
        },
        p);
    novos.push_back(std::move(p));
  }
  for (auto& p : alvo.itens) novos.push_back(std::move(p));
  alvo.itens = std::move(novos);
}

std::string EscreveSVG(const Desenho& d, double larguraPx) {
  CaixaDeVista v = d.vista;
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
  out += "<rect x=\"0\" y=\"0\" width=\"" + N(larguraPx) + "\" height=\"" + N(alturaPx) + "\"" +
         Preenchimento(d.fundo) + "/>\n";
  const Svg svg{e, out};
  for (const Primitiva& p : d.itens) std::visit(svg, p);
  out += "</svg>\n";
  return out;
}

}  // namespace trelix
