// Computing a project: each element as its own run, on several threads, stored as it finishes;
// a cancel or a killed process keeps what finished and every element's fields.
#include "projects/calculo.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/projects/apoio.h"

using namespace trelix;
using namespace trelix::projetos;
using trelix::testes::ElementosTipicos;

namespace {

class CalculoDoProjeto : public trelix::testes::PastaDeProjeto {
 protected:
  // `copias` of every typical element, named "E<n>".
  std::vector<NovoElemento> Mistura(int copias) const {
    // Names come from r.size(), so they stay unique across copies (E0, E1, …), and the group
    // cycles Tipo 0, 1, 2 by copy.
    std::vector<NovoElemento> r;
    for (int k = 0; k < copias; ++k)
      for (const auto& c : ElementosTipicos())
        r.push_back({"E" + std::to_string(r.size()), "Tipo " + std::to_string(k % 3), c.modulo,
                     c.painel, c.campos});
    return r;
  }
  Projeto Com(const std::string& nome, const std::vector<NovoElemento>& novos) {
    // Each call creates its own project file in the test folder with empty project data, then adds
    // every element in one call.
    Projeto p = Projeto::Cria(Caminho(nome), {});
    p.AdicionaVarios(novos);
    return p;
  }
};

void EsperaIgual(const ResultadoDoElemento& a, const ResultadoDoElemento& b, const std::string& n) {
  EXPECT_EQ(a.situacao, b.situacao) << n;
  EXPECT_EQ(a.motivo, b.motivo) << n;
  EXPECT_EQ(a.resumo, b.resumo) << n;
  EXPECT_EQ(a.memoria, b.memoria) << n;
  // Value lists must match in size before the element-wise loop; the ASSERT returns from
  // EsperaIgual only.
  ASSERT_EQ(a.valores.size(), b.valores.size()) << n;
  for (size_t i = 0; i < a.valores.size(); ++i) {
    EXPECT_EQ(a.valores[i].nome, b.valores[i].nome) << n;
    EXPECT_EQ(a.valores[i].valor, b.valores[i].valor) << n << " " << a.valores[i].nome;
    EXPECT_EQ(a.valores[i].unidade, b.valores[i].unidade) << n;
  }
}

TEST_F(CalculoDoProjeto, TodosJuntosDaoOMesmoQueCadaUmSozinhoEmQualquerNumeroDeThreads) {
  const auto novos = Mistura(2);
  // Each thread count gets a separate project file so results cannot mix.
  for (unsigned threads : {1u, 2u, 4u}) {
    Projeto p = Com("t" + std::to_string(threads) + ".trelix", novos);
    OpcoesDoCalculo op;
    op.threads = threads;
    std::vector<size_t> feitos;
    op.progresso = [&](size_t f, size_t total, const Elemento&, const ResultadoDoElemento&) {
      feitos.push_back(f);
      EXPECT_EQ(total, novos.size());
    };
    const ResumoDoCalculo r = CalculaProjeto(p, op);
    EXPECT_EQ(r.total, novos.size());
    EXPECT_EQ(r.calculados, novos.size());
    EXPECT_EQ(r.concluidos, novos.size()) << "os elementos típicos concluem";
    EXPECT_FALSE(r.cancelado);
    ASSERT_EQ(feitos.size(), novos.size());
    // Whatever the number of threads, the finished count reported to progresso must run 1, 2, …, N
    // in order.
    for (size_t i = 0; i < feitos.size(); ++i) EXPECT_EQ(feitos[i], i + 1);
    for (const Elemento& e : p.Lista(true)) {
      ASSERT_TRUE(e.resultado) << e.nome;
      EXPECT_EQ(e.Situacao(), SituacaoDoElemento::Concluido)
          << e.nome << ": " << e.resultado->motivo;
      EXPECT_FALSE(e.resultado->valores.empty()) << e.nome;
      // A stored result must equal a fresh single-element run on the same fields.
      EsperaIgual(*e.resultado, CalculaElemento(e), e.nome);
    }
  }
}

TEST_F(CalculoDoProjeto, SituacaoDeCadaElementoSegueSeuUltimoCalculoESeusCampos) {
  Projeto p = Com("s.trelix", {{"OK", "", 1, 0, ElementosTipicos()[0].campos},
                               {"Pendente", "", 1, 0, {{"FR_eFck", "250"}}},
                               {"Texto", "", 2, 0, {}},
                               {"Depois", "", 2, 0, ElementosTipicos()[1].campos}});
  p.DefineCampos(*p.Procura("Texto"), ElementosTipicos()[1].campos);
  // This second call gives C_eBw a non-numeric text, and the expected outcome for Texto is
  // Instabilidade.
  p.DefineCampos(*p.Procura("Texto"), {{"C_eBw", "vinte"}});
  OpcoesDoCalculo op;
  // Names differ in case from the elements and Depois is left out, so 3 are computed and Depois
  // stays NaoCalculado.
  op.nomes = {"ok", "PENDENTE", "texto"};
  const ResumoDoCalculo r = CalculaProjeto(p, op);
  EXPECT_EQ(r.total, 3u);
  EXPECT_EQ(r.concluidos, 1u);
  EXPECT_EQ(p.Procura("OK")->Situacao(), SituacaoDoElemento::Concluido);
  EXPECT_EQ(p.Procura("Pendente")->Situacao(), SituacaoDoElemento::Interrompido);
  EXPECT_NE(p.Procura("Pendente")->resultado->motivo.find("PENDENTE"), std::string::npos);
  EXPECT_EQ(p.Procura("Texto")->Situacao(), SituacaoDoElemento::Instabilidade);
  EXPECT_EQ(p.Procura("Depois")->Situacao(), SituacaoDoElemento::NaoCalculado);

  // Editing a field after a run marks the element Desatualizado until it is computed again.
  p.DefineCampos(*p.Procura("OK"), {{"FR_eMk", "17000"}});
  EXPECT_EQ(p.Procura("OK")->Situacao(), SituacaoDoElemento::Desatualizado);
  CalculaProjeto(p, {.nomes = {"OK"}});
  EXPECT_EQ(p.Procura("OK")->Situacao(), SituacaoDoElemento::Concluido);

  // An unknown name computes nothing.
  EXPECT_THROW(CalculaProjeto(p, {.nomes = {"Depois", "V999"}}), ErroDeProjeto);
  EXPECT_EQ(p.Procura("Depois")->Situacao(), SituacaoDoElemento::NaoCalculado);
}

TEST_F(CalculoDoProjeto, CancelarGuardaOQueTerminou) {
  for (unsigned threads : {1u, 2u}) {
    Projeto p = Com("c" + std::to_string(threads) + ".trelix", Mistura(3));
    std::atomic<bool> cancelar{false};
    OpcoesDoCalculo op;
    op.threads = threads;
    op.cancelar = &cancelar;
    std::vector<std::string> terminados;
    op.progresso = [&](size_t f, size_t, const Elemento& e, const ResultadoDoElemento&) {
      terminados.push_back(e.nome);
      // The flag goes up when the fifth element finishes.
      if (f == 5) cancelar = true;
    };
    const ResumoDoCalculo r = CalculaProjeto(p, op);
    EXPECT_TRUE(r.cancelado);
    // Elements already running when the flag went up still finish and are stored.
    EXPECT_GE(r.calculados, 5u);
    // With 2 threads one element may already be running, so 5 or 6 are stored; with 1 thread
    // exactly 5.
    EXPECT_LE(r.calculados, 5u + threads - 1);
    EXPECT_EQ(terminados.size(), r.calculados);
    size_t comResultado = 0;
    for (const Elemento& e : p.Lista()) {
      const bool terminou =
          std::find(terminados.begin(), terminados.end(), e.nome) != terminados.end();
      // An element has a stored result exactly when progresso reported it finished.
      EXPECT_EQ(e.resultado.has_value(), terminou) << e.nome;
      comResultado += e.resultado.has_value();
    }
    EXPECT_EQ(comResultado, r.calculados);
  }
}

// Counts rows of resultado through a separate read-only connection, waiting up to 2000 ms on a
// busy lock; gives -1 if the open or the query fails.
int ResultadosGravados(const std::filesystem::path& arquivo) {
  sqlite3* db = nullptr;
  int n = -1;
  if (sqlite3_open_v2(arquivo.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM resultado", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return n;
}

TEST_F(CalculoDoProjeto, ProcessoMortoNoMeioDoCalculoDeixaCamposEResultadosTerminados) {
  const auto arquivo = Caminho("k.trelix");
  const auto novos = Mistura(120);
  { Com("k.trelix", novos); }
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    try {
      Projeto p = Projeto::Abre(arquivo);
      CalculaProjeto(p, {.threads = 2});
    } catch (...) {
      // _exit ends the child without running the inherited static destructors and atexit handlers;
      // 3 marks an exception.
      _exit(3);
    }
    _exit(0);
  }
  // Kill it once some results are stored, well before the end.
  int vistos = 0;
  // Polls every 5 ms, up to 6000 times (about 30 s), until at least 20 results are stored.
  for (int tentativa = 0; tentativa < 6000 && vistos < 20; ++tentativa) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    vistos = std::max(vistos, ResultadosGravados(arquivo));
  }
  ASSERT_EQ(kill(filho, SIGKILL), 0);
  int estado = 0;
  ASSERT_EQ(waitpid(filho, &estado, 0), filho);
  // Only a death by signal proves the run was cut mid-way.
  ASSERT_TRUE(WIFSIGNALED(estado)) << "o cálculo terminou antes de ser interrompido";
  ASSERT_GE(vistos, 20);

  Projeto p = Projeto::Abre(arquivo);
  const auto elementos = p.Lista(true);
  ASSERT_EQ(elementos.size(), novos.size());
  size_t comResultado = 0;
  for (const Elemento& e : elementos) {
    // "E17" gives index 17 into novos, since Mistura names by position.
    const size_t i = static_cast<size_t>(std::stoi(e.nome.substr(1)));
    EXPECT_EQ(e.campos, novos[i].campos) << e.nome;
    EXPECT_EQ(e.modulo, novos[i].modulo) << e.nome;
    if (!e.resultado) continue;
    ++comResultado;
    EXPECT_EQ(e.Situacao(), SituacaoDoElemento::Concluido) << e.nome;
    EsperaIgual(*e.resultado, CalculaElemento(e), e.nome);
  }
  // At least the results seen before the kill survive, but not all elements finished.
  EXPECT_GE(comResultado, static_cast<size_t>(vistos));
  EXPECT_LT(comResultado, elementos.size());
  // The project goes on: the rest is computed.
  const ResumoDoCalculo r = CalculaProjeto(p);
  // A later run on the reopened file must leave every element concluded.
  EXPECT_EQ(r.concluidos, elementos.size());
}

}  // namespace

namespace {

TEST_F(CalculoDoProjeto, RelatorioRecebeDadosElementosResultadosEDesenhos) {
  Projeto p = Projeto::Cria(Caminho("r.trelix"), {.obra = "Edifício Alfa",
                                                  .cliente = "Beta",
                                                  .endereco = "Rua A, 1",
                                                  .engenheiro = "Ana",
                                                  .registro = "CREA 1",
                                                  .notas = "n",
                                                  .unidadesSI = true});
  const auto& casos = ElementosTipicos();
  // P1 uses the seventh typical case, module 7; V2 holds only FR_eFck; V3 is left out of the run.
  p.AdicionaVarios({{"P1", "Térreo", 7, 0, casos[6].campos},
                    {"V1", "Térreo", 1, 0, casos[0].campos},
                    {"V2", "Tipo 1", 1, 0, {{"FR_eFck", "250"}}},
                    {"V3", "Tipo 1", 1, 0, casos[0].campos}});
  CalculaProjeto(p, {.nomes = {"P1", "V1", "V2"}});
  const ProjetoNoRelatorio r = ParaRelatorio(p);
  EXPECT_EQ(r.dados.obra, "Edifício Alfa");
  EXPECT_EQ(r.dados.endereco, "Rua A, 1");
  EXPECT_EQ(r.dados.registro, "CREA 1");
  EXPECT_TRUE(r.dados.unidadesSI);
  // The date is expected to have the 19-character length of that pattern.
  EXPECT_EQ(r.dados.data.size(), std::string("dd/mm/yyyy hh:nn:ss").size());
  ASSERT_EQ(r.elementos.size(), 4u);
  // Report elements keep the order in which they were added.
  const auto& pilar = r.elementos[0];
  EXPECT_EQ(pilar.nome, "P1");
  EXPECT_EQ(pilar.grupo, "Térreo");
  EXPECT_EQ(pilar.modulo, 7);
  EXPECT_EQ(pilar.situacao, SituacaoDoElemento::Concluido);
  EXPECT_FALSE(pilar.memoria.empty());
  EXPECT_FALSE(r.elementos[1].resumo.empty());
  EXPECT_FALSE(r.elementos[1].valores.empty());
  // The drawings come from running the stored fields again: the same as a fresh run gives.
  std::vector<Desenho> desenhos;
  // The report's drawings must match, by name and count, those of a fresh run of P1's stored
  // fields.
  CalculaElemento(*p.Procura("P1"), &desenhos);
  ASSERT_FALSE(pilar.desenhos.empty());
  ASSERT_EQ(pilar.desenhos.size(), desenhos.size());
  for (size_t i = 0; i < desenhos.size(); ++i) EXPECT_EQ(pilar.desenhos[i].nome, desenhos[i].nome);
  EXPECT_EQ(r.elementos[2].situacao, SituacaoDoElemento::Interrompido);
  EXPECT_NE(r.elementos[2].motivo.find("PENDENTE"), std::string::npos);
  // V2 was interrupted, so it has no drawings; V3 was never computed, so it has no values.
  EXPECT_TRUE(r.elementos[2].desenhos.empty());
  EXPECT_EQ(r.elementos[3].situacao, SituacaoDoElemento::NaoCalculado);
  EXPECT_TRUE(r.elementos[3].valores.empty());
}

}  // namespace
