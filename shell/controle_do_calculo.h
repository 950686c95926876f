// The run of a module off the window's thread: the worker, the services that carry the run's
// notices, messages and questions back to the window's thread, the processing overlay shown
// after a short delay with the run's progress, and the cancel that stops a long search.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"

class QThread;
class QTimer;

namespace trelix::shell {

class Processamento;

class ControleDoCalculo : public QObject {
  Q_OBJECT
 public:
  // `janela` serves the run on the window's thread; `processamento` is the overlay.
  ControleDoCalculo(Servicos& janela, EstadoDaExecucao& estado, Processamento* processamento,
                    int atrasoDoProcessamentoMs, QObject* pai);
  ~ControleDoCalculo() override;

  // Starts a run of one panel of a module. False when a run is still going.
  bool Inicia(const DefinicaoDoModulo& modulo, int painel, Entradas entradas);
  // Starts a longer job of the window (computing a project's elements, composing its report)
  // under the same overlay, progress and cancel; `tarefa` runs off the window's thread, reads the
  // cancel flag it is given and reports its progress (fraction 0..1, text). Ends with
  // tarefaTerminada instead of terminado. False when a run is still going.
  using Progresso = std::function<void(double fracao, const std::string& texto)>;
  bool IniciaTarefa(std::function<void(const std::atomic<bool>& cancelar, const Progresso&)> tarefa);
  // The notices and messages the last run delivered, in order (its outcome for a project).
  std::vector<std::string> NotasDoUltimo() const;
  std::vector<std::string> MensagensDoUltimo() const;
  bool EmAndamento() const { return estado_.CalculoEmAndamento.load(); }
  // Raises the cancel flag; a long search stops at its next step.
  void Cancela();
  // Waits until the run ends, serving the window's events meanwhile (the run may be waiting for
  // the window: a save, a question).
  void Espera();
  // While the window closes, the overlay says so and is not taken over by the run.
  void Encerrando() { encerrando_ = true; }
  FimDaExecucao UltimoFim() const { return fim_; }

 signals:
  void terminado(trelix::FimDaExecucao fim);
  void tarefaTerminada();

 private:
  void Terminou();
  bool Executa(std::function<void()> corpo, bool tarefa);
  void MostraProgresso();

  std::unique_ptr<Servicos> servicos_;
  EstadoDaExecucao& estado_;
  Processamento* processamento_;
  QTimer* atraso_;
  QTimer* progresso_;  // the overlay follows the run at this pace, not at every step
  QPointer<QThread> trabalhador_;
  FimDaExecucao fim_ = FimDaExecucao::Concluida;
  bool encerrando_ = false;

  std::mutex mutex_;  // guards what the run's thread reports
  double fracao_ = -1;
  bool tarefa_ = false;
  std::string texto_;
};

}  // namespace trelix::shell
