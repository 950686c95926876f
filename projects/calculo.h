// Computing a project's elements: each one is typed into its panel and run exactly as
// `trelix-cli calcular` runs a module, so the same fields give the same results. "Compute all"
// spreads the elements over the machine's cores; each result is stored as soon as it is ready,
// so a cancel or a crash keeps what finished.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/relatorio_projeto.h"
#include "projects/projeto.h"

namespace trelix::projetos {

// The stored result of a run that ended with `fim`, given the notices and messages it delivered
// in order: a finished run's messages are its summary, a stopped run's notices and messages say
// why. The window builds its element results with this from its own runs.
ResultadoDoElemento ResultadoDaExecucao(FimDaExecucao fim, const std::vector<std::string>& notas,
                                        const std::vector<std::string>& mensagens,
                                        const EstadoDaExecucao& estado);

// One element run; `desenhos` (when given) receives the run's drawings.
ResultadoDoElemento CalculaElemento(const Elemento& elemento,
                                    std::vector<Desenho>* desenhos = nullptr);

struct OpcoesDoCalculo {
  // Elements to compute, by name (case-insensitive); empty: all of them.
  std::vector<std::string> nomes;
  // Worker threads; 0: one per core.
  unsigned threads = 0;
  // Called after each element is stored (from the worker that ran it, one call at a time); the
  // result comes without its memory, which is in the project.
  std::function<void(std::size_t feitos, std::size_t total, const Elemento& elemento,
                     const ResultadoDoElemento& resultado)>
      progresso;
  // Raised by the caller to stop: elements not yet started are left as they were.
  const std::atomic<bool>* cancelar = nullptr;
};

struct ResumoDoCalculo {
  std::size_t total = 0;       // elements asked for
  std::size_t calculados = 0;  // stored
  std::size_t concluidos = 0;  // of those, done
  bool cancelado = false;
};

// Throws ErroDeProjeto for an unknown name (nothing computed then) or a read-only project.
ResumoDoCalculo CalculaProjeto(Projeto& projeto, const OpcoesDoCalculo& opcoes = {});

// The project and its elements as the project report prints them. Done elements are run again
// for their drawings (drawings are not stored: they are a function of the fields, and storing
// them would make every result many times larger).
struct ProjetoNoRelatorio {
  DadosDoProjetoNoRelatorio dados;
  std::vector<ElementoNoRelatorio> elementos;
};
ProjetoNoRelatorio ParaRelatorio(const Projeto& projeto);

}  // namespace trelix::projetos
