// How long the project tab takes to show a project of a thousand computed elements: the file
// opened, its elements listed, the tree built and painted once at 1366 x 700.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "projects/calculo.h"
#include "projects/projeto.h"
#include "shell/estilo.h"
#include "shell/tela_projeto.h"
#include "tests/projects/casos_tipicos.h"

namespace {

using namespace trelix;

// A project of `n` typical elements in ten groups, every one computed, made once per run.
std::filesystem::path ProjetoCalculado(int n) {
  const auto arquivo = std::filesystem::temp_directory_path() /
                       ("trelix-bench-janela-" + std::to_string(::getpid()) + ".trelix");
  std::filesystem::remove(arquivo);
  projetos::Projeto p = projetos::Projeto::Cria(arquivo, {.obra = "Bench"});
  const auto& casos = testes::ElementosTipicos();
  std::vector<projetos::NovoElemento> novos;
  for (int i = 0; i < n; ++i) {
    const auto& c = casos[static_cast<size_t>(i) % casos.size()];
    novos.push_back({"E" + std::to_string(i), "Pavimento " + std::to_string(i % 10), c.modulo,
                     c.painel, c.campos});
  }
  p.AdicionaVarios(novos);
  projetos::CalculaProjeto(p);
  return arquivo;
}

void BM_AbreProjetoNaAba(benchmark::State& state) {
  static int argc = 1;
  static char nome[] = "trelix-bench-projeto-janela";
  static char* argv[] = {nome, nullptr};
  static QApplication app(argc, argv);
  shell::AplicaEstilo(app);
  const auto arquivo = ProjetoCalculado(static_cast<int>(state.range(0)));
  shell::TelaDoProjeto tela;
  tela.resize(1366, 700);
  QImage imagem(1366, 700, QImage::Format_ARGB32);
  for (auto _ : state) {
    const projetos::Projeto p = projetos::Projeto::Abre(arquivo);
    tela.MostraProjeto(QString::fromStdString(arquivo.string()), p.Dados(), p.Lista(),
                       p.SomenteLeitura());
    QPainter pintor(&imagem);
    tela.render(&pintor);
  }
  state.counters["elementos"] = static_cast<double>(state.range(0));
  std::filesystem::remove(arquivo);
}
BENCHMARK(BM_AbreProjetoNaAba)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
