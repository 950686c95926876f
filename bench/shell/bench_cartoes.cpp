// How long the window takes to show the solutions of a column run: twenty cards with their
// section drawings and interaction diagrams built, laid out and painted once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <numbers>
#include <vector>

#include "../solucoes_de_teste.h"
#include "core/formato.h"
#include "modules/columns/detalhamento.h"
#include "modules/columns/roseta.h"
#include "shell/cartoes.h"
#include "shell/estilo.h"

namespace {

using namespace trelix;
using namespace trelix::pilares;

// One card's content. The section drawing is kept beside the solution because CriaCartao takes it
// by pointer, so the vector of cards must outlive every grid built from it.
struct CartaoPronto {
  Solucao solucao;
  Desenho secao;
};

// What a run hands the window: per solution its texts, section drawing and diagram.
std::vector<CartaoPronto> Cartoes() {
  std::vector<CartaoPronto> r;
  const auto solucoes = trelix::pilares::bench::Solucoes();
  for (size_t i = 0; i < solucoes.size(); ++i) {
    const TSolucaoFOC& s = solucoes[i];
    const auto d = DetalhaSecaoPilarFM(
        {0.4, 0.6, s.Bitola / 1000, s.xBarrasFOC, s.yBarrasFOC, 0.005, 0.03, false});
    const DadosDoDetalhe dados{0.4, 0.6, 0.03, 3.0, 5, 0.24};
    const auto q = CalculaQuantitativos(s, dados, d ? d->GramposHorizontais() : 0,
                                        d ? d->GramposVerticais() : 0);
    LeituraSecao l =
        leitura_coordenadas(0.4, 0.6, 25e6, 500e6, 1.4, 1.15, s.n, s.xBarrasFOC, s.yBarrasFOC);
    // Bar areas are set from the diameter in mm: π·d²/4 gives mm², and dividing by 1e6 gives m².
    for (auto& a : l.poligono.a) a = std::numbers::pi * s.Bitola * s.Bitola / 4e6;
    PedidoDiagrama pedido;
    pedido.N = 2e6;
    const ResultadoDiagrama diagrama = diagrama_interacao(l.poligono, l.concreto, l.aco, pedido);
    CartaoPronto c;
    // The title joins the bar count and the diameter. The first arrangement has 8 bars of 12.5 mm.
    c.solucao.titulo = std::to_string(s.n) + " Ø " + FormatFloat("0.#", s.Bitola);
    c.solucao.itens = ItensDoDetalhe(s, dados, q);
    // Economy runs linearly from 0 for the first solution to 1 for the last. With 20 solutions it
    // is i/19, so index 7 gets about 0.37.
    c.solucao.economia = static_cast<double>(i) / static_cast<double>(solucoes.size() - 1);
    c.solucao.diagrama = DesenhaRoseta(
        RosetaDoPilar(diagrama, {pedido.N, {60e3, 80e3, -50e3}, {30e3, 40e3, 20e3}}, 42e3, 36e3));
    // When the detail fails, the card keeps an empty, default section drawing.
    if (d) c.secao = d->desenho;
    r.push_back(std::move(c));
  }
  return r;
}

void BM_CartoesNaJanela(benchmark::State& state) {
  // QApplication keeps its argc and argv for its whole life and must exist before any widget. The
  // static locals give one application per program that lasts across every pass.
  static int argc = 1;
  static char nome[] = "trelix-bench-cartoes";
  static char* argv[] = {nome, nullptr};
  static QApplication app(argc, argv);
  shell::AplicaEstilo(app);  // the window's style and sheet, as the program runs
  // The cards are computed once outside the loop, so only widget building, layout and painting are
  // timed.
  const std::vector<CartaoPronto> cartoes = Cartoes();
  QImage tela(1366, 700, QImage::Format_ARGB32);
  for (auto _ : state) {
    shell::GradeDeCartoes grade;
    for (size_t i = 0; i < cartoes.size(); ++i)
      grade.Adiciona(shell::CriaCartao(cartoes[i].solucao, &cartoes[i].secao,
                                       QStringLiteral("P_Solucao%1").arg(i + 1)));
    // The grid is resized and its layout activated so that geometry exists before render paints
    // it.
    grade.resize(1366, 700);
    grade.layout()->activate();
    QPainter p(&tela);
    grade.render(&p);
  }
  state.counters["cartoes"] = static_cast<double>(cartoes.size());
}
BENCHMARK(BM_CartoesNaJanela)->Unit(benchmark::kMillisecond);

}  // namespace
