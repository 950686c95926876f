// A drawing composed on an A4 sheet with its title block.
#include "core/impressao.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <type_traits>

namespace trelix {

namespace {

// A4 and its margins for a bound set: 25 mm on the binding side, 7 mm on the others.
constexpr double kLadoMenorMm = 210, kLadoMaiorMm = 297;
constexpr double kMargemEncadernacaoMm = 25, kMargemMm = 7;
// The title block: three rows along the bottom of the frame.
constexpr double kLinhaDoCarimboMm = 9;
constexpr double kAlturaDoCarimboMm = 3 * kLinhaDoCarimboMm;
// Between the frame (or the title block) and the drawing.
constexpr double kFolgaMm = 5;
// Letters of the title block (mm): the caption of a cell and its value.
constexpr double kAlturaDaLegendaMm = kAlturaMinimaDeTextoMm;
constexpr double kAlturaDoValorMm = 3.5;
// The average advance of a DejaVu Sans letter, as a fraction of its height: enough to keep a
// value inside its cell without the font at hand.
constexpr double kAvancoMedio = 0.62;

const Cor kPreto{0, 0, 0, 1.0};
const Cor kCinza{90, 90, 90, 1.0};

size_t Letras(const std::string& s) {
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `n` letters of a UTF-8 text.
std::string PrimeirasLetras(const std::string& s, size_t n) {
  size_t letras = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && letras++ == n) return s.substr(0, i);
  }
  return s;
}

struct Geometria {
  double largura, altura;  // the sheet
  CaixaDeVista quadro;     // the frame
  CaixaDeVista area;       // where the drawing goes
};

Geometria GeometriaDaFolha(bool paisagem) {
  Geometria g;
  g.largura = paisagem ? kLadoMaiorMm : kLadoMenorMm;
  g.altura = paisagem ? kLadoMenorMm : kLadoMaiorMm;
  g.quadro = {kMargemEncadernacaoMm, kMargemMm, g.largura - kMargemMm, g.altura - kMargemMm};
  g.area = {g.quadro.xMin + kFolgaMm, g.quadro.yMin + kAlturaDoCarimboMm + kFolgaMm,
            g.quadro.xMax - kFolgaMm, g.quadro.yMax - kFolgaMm};
  return g;
}

// Every point of `d` through x' = cx + s·(x - ox), y' = cy + s·(y - oy); texts no smaller than
// `alturaMinima`; stroke widths stay.
void Transforma(Primitiva& p, double s, Ponto origem, Ponto destino, double alturaMinima) {
  auto P = [&](Ponto q) {
    return Ponto{destino.x + s * (q.x - origem.x), destino.y + s * (q.y - origem.y)};
  };
  std::visit(
      [&](auto& x) {
        using Tipo = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<Tipo, Linha>) {
          x.a = P(x.a), x.b = P(x.b);
        } else if constexpr (std::is_same_v<Tipo, Poligonal> || std::is_same_v<Tipo, Poligono>) {
          for (auto& q : x.pontos) q = P(q);
        } else if constexpr (std::is_same_v<Tipo, Circulo> || std::is_same_v<Tipo, Arco>) {
          x.centro = P(x.centro), x.raio *= s;
        } else {
          x.posicao = P(x.posicao), x.altura = std::max(x.altura * s, alturaMinima);
        }
      },
      p);
}

void Moldura(Desenho& d, const CaixaDeVista& c, double largura) {
  d.Adiciona(Poligono{{{c.xMin, c.yMin}, {c.xMax, c.yMin}, {c.xMax, c.yMax}, {c.xMin, c.yMax}},
                      std::nullopt,
                      Traco{kPreto, largura}});
}

// One cell of the title block: its caption at the top left, its value below in bold, made
// smaller (down to the minimum) and then cut short to stay inside the cell.
void Celula(Desenho& d, const CaixaDeVista& c, const std::string& legenda,
            const std::string& valor) {
  constexpr double kRecuo = 1.5;
  d.Adiciona(Texto{{c.xMin + kRecuo, c.yMax - kRecuo},
                   legenda,
                   kAlturaDaLegendaMm,
                   Ancora::SuperiorEsquerda,
                   kCinza});
  if (valor.empty()) return;
  const double livre = c.Largura() - 2 * kRecuo;
  const size_t n = std::max<size_t>(1, Letras(valor));
  double altura = std::min(kAlturaDoValorMm, livre / (kAvancoMedio * static_cast<double>(n)));
  std::string texto = valor;
  if (altura < kAlturaMinimaDeTextoMm) {
    altura = kAlturaMinimaDeTextoMm;
    const auto cabem = static_cast<size_t>(livre / (kAvancoMedio * altura));
    texto = PrimeirasLetras(valor, cabem > 1 ? cabem - 1 : 0) + "…";
  }
  d.Adiciona(Texto{
      {c.xMin + kRecuo, c.yMin + kRecuo}, texto, altura, Ancora::InferiorEsquerda, kPreto, true});
}

void Carimbo(Desenho& d, const Geometria& g, const std::string& titulo, const CarimboDaFolha& c,
             const std::string& escala) {
  const double x0 = g.quadro.xMin, x1 = g.quadro.xMax, y0 = g.quadro.yMin;
  const double y1 = y0 + kLinhaDoCarimboMm, y2 = y1 + kLinhaDoCarimboMm,
               y3 = y2 + kLinhaDoCarimboMm;
  const Traco fino{kPreto, 1};
  d.Adiciona(Linha{{x0, y3}, {x1, y3}, Traco{kPreto, 1.5}});
  d.Adiciona(Linha{{x0, y2}, {x1, y2}, fino});
  d.Adiciona(Linha{{x0, y1}, {x1, y1}, fino});
  // The last row: element (most of the width), date and scale.
  const double w = x1 - x0;
  const double xData = x1 - 0.36 * w, xEscala = x1 - 0.18 * w;
  d.Adiciona(Linha{{xData, y0}, {xData, y1}, fino});
  d.Adiciona(Linha{{xEscala, y0}, {xEscala, y1}, fino});
  Celula(d, {x0, y2, x1, y3}, "DESENHO", titulo);
  Celula(d, {x0, y1, x1, y2}, "OBRA", c.obra);
  Celula(d, {x0, y0, xData, y1}, "ELEMENTO", c.elemento);
  Celula(d, {xData, y0, xEscala, y1}, "DATA", c.data);
  Celula(d, {xEscala, y0, x1, y1}, "ESCALA", escala);
}

// `d`'s items scaled by `s` about its view's lower left corner and moved to `destino`, added to
// `alvo`; returns where its view landed.
CaixaDeVista Acrescenta(Desenho& alvo, const Desenho& d, double s, Ponto destino) {
  const Ponto origem{d.vista.xMin, d.vista.yMin};
  for (Primitiva p : d.itens) {
    Transforma(p, s, origem, destino, 0);
    alvo.Adiciona(std::move(p));
  }
  return {destino.x, destino.y, destino.x + s * d.vista.Largura(),
          destino.y + s * d.vista.Altura()};
}

// The common model unit of drawings all to scale in the same unit; unset otherwise.
std::optional<double> UnidadeComum(const std::vector<const Desenho*>& ds) {
  std::optional<double> m;
  for (const Desenho* d : ds) {
    if (!d->metrosPorUnidade || !(*d->metrosPorUnidade > 0)) return std::nullopt;
    if (m && std::abs(*m - *d->metrosPorUnidade) > 1e-12 * *m) return std::nullopt;
    m = d->metrosPorUnidade;
  }
  return m;
}

double AlturaDaVista(const Desenho& d) {
  return d.vista.Altura() > 0 ? d.vista.Altura() : 1;
}

}  // namespace

Desenho LadoALado(const std::vector<Desenho>& desenhos, const std::string& titulo) {
  Desenho r;
  r.titulo = titulo;
  std::vector<const Desenho*> ds;
  for (const Desenho& d : desenhos) ds.push_back(&d);
  r.metrosPorUnidade = UnidadeComum(ds);
  // In a common unit each keeps its size; otherwise each is brought to the height of 1.
  double alturaMaxima = 0;
  for (const Desenho& d : desenhos)
    alturaMaxima = std::max(alturaMaxima, r.metrosPorUnidade ? AlturaDaVista(d) : 1.0);
  const double espaco = 0.15 * alturaMaxima, letra = 0.05 * alturaMaxima;
  double x = 0;
  for (const Desenho& d : desenhos) {
    const double s = r.metrosPorUnidade ? 1 : 1 / AlturaDaVista(d);
    const double h = s * AlturaDaVista(d), w = s * d.vista.Largura();
    // Each drawing in a slot wide enough for its title too, so titles never run into each other.
    const double vaga = std::max(w, kAvancoMedio * letra * static_cast<double>(Letras(d.titulo)));
    const CaixaDeVista c = Acrescenta(r, d, s, {x + (vaga - w) / 2, (alturaMaxima - h) / 2});
    if (!d.titulo.empty())
      r.Adiciona(Texto{{(c.xMin + c.xMax) / 2, -letra / 2}, d.titulo, letra, Ancora::Superior});
    x += vaga + espaco;
  }
  r.vista = {-espaco / 2, -2 * letra, std::max(x - espaco / 2, espaco / 2),
             alturaMaxima + espaco / 2};
  return r;
}

Desenho EmColuna(const Desenho& cima, const Desenho& baixo, const std::string& titulo) {
  Desenho r;
  r.titulo = titulo;
  r.metrosPorUnidade = UnidadeComum({&cima, &baixo});
  const double hb = AlturaDaVista(baixo);
  const double lb = baixo.vista.Largura() > 0 ? baixo.vista.Largura() : 1;
  const double lc = cima.vista.Largura() > 0 ? cima.vista.Largura() : 1;
  // Apart, the upper drawing (a diagram) is twice as wide as the lower one is tall.
  const double s = r.metrosPorUnidade ? 1 : 2 * hb / lc;
  const double espaco = 0.1 * hb;
  const double largura = std::max(lb, s * lc);
  const CaixaDeVista b = Acrescenta(r, baixo, 1, {(largura - lb) / 2, 0});
  const CaixaDeVista c = Acrescenta(r, cima, s, {(largura - s * lc) / 2, b.yMax + espaco});
  r.vista = {-espaco / 2, -espaco / 2, largura + espaco / 2, c.yMax + espaco / 2};
  return r;
}

const std::vector<int>& EscalasPadrao() {
  static const std::vector<int> escalas{1,   2,   5,   10,  20,  25,   50,   75,
                                        100, 125, 200, 250, 500, 1000, 2000, 5000};
  return escalas;
}

std::optional<int> MaiorEscalaQueCabe(double larguraM, double alturaM, double larguraMm,
                                      double alturaMm) {
  if (!(larguraM >= 0) || !(alturaM >= 0) || !std::isfinite(larguraM) || !std::isfinite(alturaM))
    return std::nullopt;
  // A drawing that fits exactly fits: no rounding of the metres may push it to the next scale.
  constexpr double kTolerancia = 1e-9;
  for (int n : EscalasPadrao())
    if (larguraM * 1000 / n <= larguraMm + kTolerancia &&
        alturaM * 1000 / n <= alturaMm + kTolerancia)
      return n;
  return std::nullopt;
}

std::string TextoDaEscala(const std::optional<int>& escala) {
  return escala ? "1:" + std::to_string(*escala) : "SEM ESCALA";
}

FolhaDeDesenho DesenhoNaFolha(const Desenho& desenho, const CarimboDaFolha& carimbo) {
  CaixaDeVista v = desenho.vista;
  if (!(v.Largura() > 0)) v.xMax = v.xMin + 1;
  if (!(v.Altura() > 0)) v.yMax = v.yMin + 1;

  // Each orientation's scale: to scale, the largest standard one that fits (a smaller N is
  // better); fitted, the factor itself. The orientation that shows the drawing larger wins;
  // on a tie, portrait.
  struct Escolha {
    bool paisagem;
    std::optional<int> escala;
    double fator;  // mm on the sheet per model unit
  };
  auto escolhe = [&](bool paisagem) {
    const Geometria g = GeometriaDaFolha(paisagem);
    Escolha e{paisagem, std::nullopt,
              std::min(g.area.Largura() / v.Largura(), g.area.Altura() / v.Altura())};
    if (desenho.metrosPorUnidade && *desenho.metrosPorUnidade > 0) {
      const double m = *desenho.metrosPorUnidade;
      e.escala =
          MaiorEscalaQueCabe(v.Largura() * m, v.Altura() * m, g.area.Largura(), g.area.Altura());
      if (e.escala) e.fator = m * 1000 / *e.escala;
    }
    return e;
  };
  const Escolha retrato = escolhe(false), paisagem = escolhe(true);
  const Escolha& e = paisagem.fator > retrato.fator * (1 + 1e-9) ? paisagem : retrato;
  const Geometria g = GeometriaDaFolha(e.paisagem);

  FolhaDeDesenho f;
  f.larguraMm = g.largura;
  f.alturaMm = g.altura;
  f.paisagem = e.paisagem;
  f.escala = e.escala;
  f.areaDoDesenho = g.area;
  Desenho& d = f.desenho;
  d.nome = desenho.nome;
  d.titulo = desenho.titulo;
  d.vista = {0, 0, g.largura, g.altura};
  d.fundo = Cor{255, 255, 255, 1.0};
  d.metrosPorUnidade = 0.001;

  const Ponto origem{(v.xMin + v.xMax) / 2, (v.yMin + v.yMax) / 2};
  const Ponto destino{(g.area.xMin + g.area.xMax) / 2, (g.area.yMin + g.area.yMax) / 2};
  // The drawing's own background behind it, where its view lands.
  if (desenho.fundo.alfa > 0) {
    const double meiaL = v.Largura() * e.fator / 2, meiaA = v.Altura() * e.fator / 2;
    d.Adiciona(Poligono{{{destino.x - meiaL, destino.y - meiaA},
                         {destino.x + meiaL, destino.y - meiaA},
                         {destino.x + meiaL, destino.y + meiaA},
                         {destino.x - meiaL, destino.y + meiaA}},
                        desenho.fundo,
                        std::nullopt});
  }
  for (Primitiva p : desenho.itens) {
    Transforma(p, e.fator, origem, destino, kAlturaMinimaDeTextoMm);
    d.Adiciona(std::move(p));
  }
  Moldura(d, g.quadro, 2);
  Carimbo(d, g, desenho.titulo, carimbo, TextoDaEscala(e.escala));
  return f;
}

std::string EscreveSVGDaFolha(const FolhaDeDesenho& folha) {
  constexpr double kPxPorMm = 96 / 25.4;
  std::string svg = EscreveSVG(folha.desenho, folha.larguraMm * kPxPorMm);
  // The same picture, its size given in millimetres: the viewBox keeps the pixel units.
  const size_t inicio = svg.find("<svg ");
  const size_t fim = svg.find('>', inicio);
  if (inicio == std::string::npos || fim == std::string::npos) return svg;
  std::string marca = svg.substr(inicio, fim - inicio);
  auto mm = [](double v) {
    std::string s = std::to_string(std::lround(v * 100));
    while (s.size() < 3) s.insert(0, "0");
    s.insert(s.size() - 2, ".");
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + "mm";
  };
  marca = std::regex_replace(marca, std::regex(" width=\"[^\"]*\""),
                             " width=\"" + mm(folha.larguraMm) + "\"",
                             std::regex_constants::format_first_only);
  marca = std::regex_replace(marca, std::regex(" height=\"[^\"]*\""),
                             " height=\"" + mm(folha.alturaMm) + "\"",
                             std::regex_constants::format_first_only);
  return svg.substr(0, inicio) + marca + svg.substr(fim);
}

}  // namespace trelix
