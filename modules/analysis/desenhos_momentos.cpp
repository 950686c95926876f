// Pictures of module 11: the static models of the panel and the bending-moment diagram of a run.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/formato.h"
#include "modules/analysis/momentos_deformacoes.h"

namespace trelix::analise {

namespace {

const Cor kPreto{0, 0, 0};
const Cor kAzul{40, 80, 160};
const Cor kVermelho{190, 40, 40};
const Traco kViga{kPreto, 3};
const Traco kFino{kPreto, 1};
const Traco kCarga{kVermelho, 1.5};

constexpr double kComprimento = 10;  // the beam of every model picture, model units

void Rotula(Desenho& d, double x) {
  d.Adiciona(Poligono{{{x, 0}, {x - 0.45, -0.8}, {x + 0.45, -0.8}}, std::nullopt, kFino});
  d.Adiciona(Linha{{x - 0.7, -0.8}, {x + 0.7, -0.8}, kFino});
}

// A fixed end at x; `lado` −1 puts the hatching to the left of the beam, +1 to the right.
void Engaste(Desenho& d, double x, int lado) {
  d.Adiciona(Linha{{x, -1.1}, {x, 1.1}, Traco{kPreto, 2}});
  for (double y = -1.1; y < 1.1; y += 0.4)
    d.Adiciona(Linha{{x, y}, {x + lado * 0.35, y + 0.35}, kFino});
}

void Seta(Desenho& d, double x, double topo) {
  d.Adiciona(Linha{{x, topo}, {x, 0.45}, kCarga});
  d.Adiciona(Poligono{{{x - 0.18, 0.5}, {x + 0.18, 0.5}, {x, 0.1}}, kVermelho, std::nullopt});
}

void Cota(Desenho& d, double x0, double x1, const std::string& texto) {
  const double y = -1.6;
  d.Adiciona(Linha{{x0, y}, {x1, y}, kFino});
  d.Adiciona(Linha{{x0, y - 0.25}, {x0, y + 0.25}, kFino});
  d.Adiciona(Linha{{x1, y - 0.25}, {x1, y + 0.25}, kFino});
  d.Adiciona(Texto{{(x0 + x1) / 2, y - 0.3}, texto, 0.8, Ancora::Superior, kPreto});
}

}  // namespace

Desenho FiguraDoModelo(ModeloEstatico m) {
  Desenho d;
  d.nome = std::string("modelo-") + static_cast<char>('a' + static_cast<int>(m));
  d.titulo = std::string("Modelo ") + LetraDoModelo(m);
  d.Adiciona(Linha{{0, 0}, {kComprimento, 0}, kViga});
  switch (m) {
    case ModeloEstatico::A:
    case ModeloEstatico::D:
      Rotula(d, 0);
      Rotula(d, kComprimento);
      break;
    case ModeloEstatico::B:
    case ModeloEstatico::E:
      Engaste(d, 0, -1);
      Engaste(d, kComprimento, 1);
      break;
    case ModeloEstatico::C:
    case ModeloEstatico::F:
      Rotula(d, 0);
      Engaste(d, kComprimento, 1);
      break;
    case ModeloEstatico::G:
    case ModeloEstatico::H:
      Engaste(d, 0, -1);
      break;
  }
  if (CargaDistribuida(m)) {
    d.Adiciona(Linha{{0, 1.5}, {kComprimento, 1.5}, kCarga});
    for (int i = 0; i <= 8; ++i) Seta(d, kComprimento * i / 8, 1.5);
    d.Adiciona(Texto{{kComprimento / 2, 1.7}, "G+Q", 0.8, Ancora::Inferior, kVermelho});
    Cota(d, 0, kComprimento, "L");
  } else {
    // The load sits nearer the left support, as in the convention a <= b.
    const double xa = m == ModeloEstatico::H ? 6.5 : 4;
    Seta(d, xa, 1.8);
    d.Adiciona(Texto{{xa, 2.0}, "G+Q", 0.8, Ancora::Inferior, kVermelho});
    Cota(d, 0, xa, "A");
    Cota(d, xa, kComprimento, "B");
  }
  d.vista = {-1, -3, kComprimento + 1, 3.2};
  return d;
}

Desenho DiagramaDeMomentos(ModeloEstatico m, double p, double l, double a, double b,
                           bool unidadesSI) {
  Desenho d;
  d.nome = "momentos";
  // Moments in N·m, written in the panel's unit: kgf·m (1 kgf = 10 N) or kN·m.
  const double divisor = unidadesSI ? 1000 : 10;
  d.titulo = std::string("Momentos fletores (") + (unidadesSI ? "kN·m" : "kgf·m") + ") - Modelo " +
             LetraDoModelo(m);
  const MomentosDoModelo r = CalculaMomentos(m, p, l, a, b);
  constexpr int kPontos = 200;
  std::vector<double> xs, ms;
  double maior = 0;
  for (int i = 0; i <= kPontos; ++i) {
    const double x = l * i / kPontos;
    xs.push_back(x);
    ms.push_back(MomentoNaSecao(m, p, l, a, b, x));
    maior = std::max(maior, std::fabs(ms.back()));
  }
  // Put the load point itself among the samples: the diagram has its corner there.
  if (!CargaDistribuida(m)) {
    auto it = std::lower_bound(xs.begin(), xs.end(), a);
    const auto k = it - xs.begin();
    xs.insert(it, a);
    ms.insert(ms.begin() + k, MomentoNaSecao(m, p, l, a, b, a));
  }
  const double sx = kComprimento / l;
  const double sy = maior > 0 ? 3 / maior : 0;
  // Sagging moments are drawn on the tension side, below the axis.
  Poligono area{{}, Cor{90, 140, 220, 0.35}, Traco{kAzul, 1.5}};
  area.pontos.push_back({0, 0});
  for (size_t i = 0; i < xs.size(); ++i) area.pontos.push_back({xs[i] * sx, -ms[i] * sy});
  area.pontos.push_back({kComprimento, 0});
  d.Adiciona(area);
  d.Adiciona(Linha{{0, 0}, {kComprimento, 0}, kViga});

  // Labels at the ends lean inwards so they stay inside the view.
  auto rotulo = [&](double x, double momento, const std::string& nome, double valor) {
    const double y = -momento * sy;
    const bool abaixo = y < 0;
    Ancora ancora = abaixo ? Ancora::Superior : Ancora::Inferior;
    if (x <= 0) ancora = abaixo ? Ancora::SuperiorEsquerda : Ancora::InferiorEsquerda;
    if (x >= l) ancora = abaixo ? Ancora::SuperiorDireita : Ancora::InferiorDireita;
    d.Adiciona(Texto{{x * sx, y + (abaixo ? -0.3 : 0.3)},
                     nome + " = " + DuasCasas(valor / divisor),
                     0.45,
                     ancora,
                     kAzul,
                     true});
  };
  if (r.Positivo > 0) {
    const auto k = std::max_element(ms.begin(), ms.end()) - ms.begin();
    rotulo(xs[static_cast<size_t>(k)], ms[static_cast<size_t>(k)], "M+", r.Positivo);
  }
  switch (m) {
    case ModeloEstatico::B:
      rotulo(0, -r.Negativo, "M-", -r.Negativo);
      break;
    case ModeloEstatico::C:
    case ModeloEstatico::F:
      rotulo(l, -r.Negativo, "M-", -r.Negativo);
      break;
    case ModeloEstatico::E:
      rotulo(0, -r.NegativoA, "Ma-", -r.NegativoA);
      rotulo(l, -r.NegativoB, "Mb-", -r.NegativoB);
      break;
    case ModeloEstatico::G:
    case ModeloEstatico::H:
      rotulo(0, -r.Negativo, "M-", r.Negativo);
      break;
    default:
      break;
  }
  if (m == ModeloEstatico::B) rotulo(l, -r.Negativo, "M-", -r.Negativo);
  d.vista = d.Envoltoria(1);
  return d;
}

}  // namespace trelix::analise
