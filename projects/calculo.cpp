/*
 * Runs project elements through their modules and turns each run into a result the project stores.
 * CalculaElemento types an element's fields into its panel, runs the module with recorded
 * services, and builds the result through ResultadoDaExecucao. CalculaProjeto picks the elements
 * and shares them among worker threads through an atomic index. Each worker computes without a
 * lock and stores the result under one mutex as soon as it is ready. ParaRelatorio reads every
 * element with its memory for the report and runs the done ones again only to get their drawings.
 */
#include "projects/calculo.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <mutex>
#include <thread>

#include "core/digitacao.h"
#include "core/execucao.h"
#include "core/relatorio.h"
#include "core/servicos.h"
#include "modules/registro.h"

namespace trelix::projetos {

namespace {

// Maps how a run ended to the element's situation: pending fields and an interrupted run both read
// as interrupted. The return after the switch covers values outside the listed enumerators, which
// then read as instability.
SituacaoDoElemento SituacaoDoFim(FimDaExecucao fim) {
  switch (fim) {
    case FimDaExecucao::Concluida:
      return SituacaoDoElemento::Concluido;
    case FimDaExecucao::CamposPendentes:
    case FimDaExecucao::Interrompida:
      return SituacaoDoElemento::Interrompido;
    case FimDaExecucao::Instabilidade:
      return SituacaoDoElemento::Instabilidade;
  }
  return SituacaoDoElemento::Instabilidade;
}

}  // namespace

ResultadoDoElemento ResultadoDaExecucao(FimDaExecucao fim, const std::vector<std::string>& notas,
                                        const std::vector<std::string>& mensagens,
                                        const EstadoDaExecucao& estado) {
  ResultadoDoElemento r;
  r.quando = Agora();
  r.situacao = SituacaoDoFim(fim);
  // Joins texts with CR LF and puts no separator before the first one: joining "a" and then "b"
  // into an empty text gives "a", CR LF, "b".
  auto junta = [](std::string& a, const std::string& b) { a += (a.empty() ? "" : "\r\n") + b; };
  // A finished run keeps only its messages, as the summary. Any other end puts the notices first
  // and then the messages into the reason.
  if (fim == FimDaExecucao::Concluida) {
    for (const auto& m : mensagens) junta(r.resumo, m);
  } else {
    for (const auto& n : notas) junta(r.motivo, n);
    for (const auto& m : mensagens) junta(r.motivo, m);
  }
  r.valores = estado.Resultado.valores;
  r.memoria = estado.slMemoriaDeCalculo;
  return r;
}

ResultadoDoElemento CalculaElemento(const Elemento& elemento, std::vector<Desenho>* desenhos) {
  ResultadoDoElemento r;
  r.quando = Agora();
  // Set before anything can fail, so even an early instability result is tied to the field
  // revision it was computed from. GravaResultado compares this revision to drop results of older
  // fields.
  r.revisaoDosCampos = elemento.revisaoDosCampos;
  const DefinicaoDoModulo* modulo = ModuloRegistrado(elemento.modulo);
  const auto paineis = modulo ? modulo->Paineis() : std::vector<PainelDoModulo>{};
  // A null module gives an empty panel list, so this one range check also rejects an unregistered
  // module. The later dereference of modulo is reached only when it is non-null.
  if (elemento.painel < 0 || elemento.painel >= static_cast<int>(paineis.size())) {
    r.situacao = SituacaoDoElemento::Instabilidade;
    r.motivo = "MÓDULO OU PAINEL INDISPONÍVEL";
    return r;
  }
  try {
    Digitacao digitacao(paineis[static_cast<size_t>(elemento.painel)]);
    digitacao.DigitaElemento(elemento.campos);
    ServicosGravados servicos;
    EstadoDaExecucao estado;
    estado.ModuloAtual = elemento.modulo;
    OpcoesDaExecucao opcoes;
    opcoes.painel = elemento.painel;
    const FimDaExecucao fim =
        ExecutaCalculo(*modulo, digitacao.entradas(), servicos, estado, opcoes);
    std::vector<std::string> notas;
    for (const auto& n : servicos.notas) notas.push_back(n.Texto);
    // ResultadoDaExecucao stamps its own time and sets no field revision, so both are put back
    // afterwards: the result dates from when the run began and carries the revision it was typed
    // from.
    const std::string quando = r.quando;
    r = ResultadoDaExecucao(fim, notas, servicos.mensagens, estado);
    r.quando = quando;
    r.revisaoDosCampos = elemento.revisaoDosCampos;
    // The drawings are copied only when the caller asks for them, as ParaRelatorio does.
    if (desenhos) *desenhos = estado.Resultado.desenhos;
  } catch (const std::exception& e) {
    // Fields that no longer type (a file edited by hand): the element stops with the reason.
    r.situacao = SituacaoDoElemento::Instabilidade;
    r.motivo = e.what();
  }
  return r;
}

ResumoDoCalculo CalculaProjeto(Projeto& projeto, const OpcoesDoCalculo& opcoes) {
  // A read-only project is refused before any element is read or run.
  if (projeto.SomenteLeitura()) throw ErroDeProjeto(kTextoVersaoMaisNova, true);
  std::vector<Elemento> elementos = projeto.Lista();
  // Every name is resolved before any work starts, so an unknown name throws with nothing
  // computed. A name given twice, or two names with the same key, keeps one copy, in the order
  // first asked.
  if (!opcoes.nomes.empty()) {
    std::vector<Elemento> escolhidos;
    for (const auto& nome : opcoes.nomes) {
      const std::string chave = ChaveDoNome(nome);
      auto it = std::find_if(elementos.begin(), elementos.end(),
                             [&](const Elemento& e) { return ChaveDoNome(e.nome) == chave; });
      if (it == elementos.end()) throw ErroDeProjeto("ELEMENTO NÃO ENCONTRADO: \"" + nome + "\"");
      if (std::none_of(escolhidos.begin(), escolhidos.end(),
                       [&](const Elemento& e) { return e.id == it->id; }))
        escolhidos.push_back(*it);
    }
    elementos = std::move(escolhidos);
  }

  ResumoDoCalculo resumo;
  resumo.total = elementos.size();
  // Hands each worker the next unclaimed index. fetch_add gives each index to exactly one worker,
  // and an index past the end makes that worker stop.
  std::atomic<size_t> proximo{0};
  std::mutex gravacao;  // one writer on the project's connection
  // Holds the first exception thrown while storing. Once it is set, every worker stops before it
  // claims another element.
  std::exception_ptr falha;
  auto cancelado = [&] { return opcoes.cancelar && opcoes.cancelar->load(); };

  auto trabalhador = [&] {
    for (;;) {
      {
        // falha is written under this same mutex, so it is also read under it.
        std::lock_guard<std::mutex> trava(gravacao);
        if (falha) return;
      }
      if (cancelado()) return;
      const size_t i = proximo.fetch_add(1);
      if (i >= elementos.size()) return;
      // Computed outside the lock, so runs go on in parallel and only storing and the counters are
      // serialized. ParaGravar turns the memory into text and drops it from the result, so the
      // progress callback gets the result without its memory.
      const ResultadoEmTexto r = ParaGravar(CalculaElemento(elementos[i]));
      std::lock_guard<std::mutex> trava(gravacao);
      try {
        // False means the element was removed, or it already holds a result of newer fields. The
        // result is then neither counted nor reported, and the worker moves on.
        if (!projeto.GravaResultado(elementos[i].id, r)) continue;
        ++resumo.calculados;
        if (r.resultado.situacao == SituacaoDoElemento::Concluido) ++resumo.concluidos;
        if (opcoes.progresso)
          opcoes.progresso(resumo.calculados, resumo.total, elementos[i], r.resultado);
      } catch (...) {
        // Only the first failure is kept. Other workers see it at their next check and stop.
        if (!falha) falha = std::current_exception();
        return;
      }
    }
  };

  // Zero threads means one per hardware thread, and at least 1 when that count is unknown. The
  // count is then capped by the element count: 8 cores and 3 elements give 3 workers, and 0
  // elements give 1.
  unsigned n = opcoes.threads ? opcoes.threads : std::max(1u, std::thread::hardware_concurrency());
  n = static_cast<unsigned>(std::min<size_t>(n, std::max<size_t>(1, elementos.size())));
  if (n == 1) {
    // With a single worker the loop runs on the caller's thread and no thread is created.
    trabalhador();
  } else {
    std::vector<std::thread> threads;
    threads.reserve(n);
    for (unsigned k = 0; k < n; ++k) threads.emplace_back(trabalhador);
    for (auto& t : threads) t.join();
  }
  // Rethrown only after every worker has joined, so no thread still uses the project.
  if (falha) std::rethrow_exception(falha);
  // Reported as cancelled only when the flag is up and something was left unstored. A cancel
  // raised after the last element was stored reports no cancel.
  resumo.cancelado = resumo.calculados < resumo.total && cancelado();
  return resumo;
}

ProjetoNoRelatorio ParaRelatorio(const Projeto& projeto) {
  ProjetoNoRelatorio r;
  const DadosDoProjeto d = projeto.Dados();
  // The date and time printed is when the report is made, not when the project was last changed.
  r.dados = {d.obra,     d.cliente, d.endereco,      d.engenheiro,
             d.registro, d.notas,   DataHoraAtual(), d.unidadesSI};
  // Read with memory, since the report prints each result's memory.
  for (const Elemento& e : projeto.Lista(true)) {
    ElementoNoRelatorio el;
    el.nome = e.nome;
    el.grupo = e.grupo;
    el.modulo = e.modulo;
    el.painel = e.painel;
    el.situacao = e.Situacao();
    if (e.resultado) {
      el.motivo = e.resultado->motivo;
      el.resumo = e.resultado->resumo;
      el.valores = e.resultado->valores;
      el.memoria = e.resultado->memoria;
      // The rerun's result is discarded. Only its drawings are kept, and only for elements whose
      // stored result is current and done.
      if (el.situacao == SituacaoDoElemento::Concluido) CalculaElemento(e, &el.desenhos);
    }
    r.elementos.push_back(std::move(el));
  }
  return r;
}

}  // namespace trelix::projetos
