// The run off the window's thread.
#include "shell/controle_do_calculo.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "shell/sobreposicoes.h"

namespace trelix::shell {

namespace {

// The services of a run on its own thread: every call is carried out on the window's thread, in
// the order the run made it. The save and the confirmation wait for their answer.
class ServicosDoCalculo : public Servicos {
 public:
  // `contexto` is the object whose thread carries out every forwarded call; the controller passes
  // itself, so calls run on the thread that owns it.
  ServicosDoCalculo(Servicos& janela, QObject* contexto) : j_(janela), contexto_(contexto) {}
  using Servicos::Notifica;
  // What a run delivered, kept for the element a project stores.
  void Recomeca() {
    // Called by Inicia before each run, so Notas and Mensagens hold only what the latest run
    // delivered.
    std::lock_guard trava(mutex_);
    notas_.clear();
    mensagens_.clear();
  }
  std::vector<std::string> Notas() const {
    std::lock_guard trava(mutex_);
    return notas_;
  }
  std::vector<std::string> Mensagens() const {
    std::lock_guard trava(mutex_);
    return mensagens_;
  }
  // The text is recorded under the lock on the run's thread, then the note is copied into the
  // queued call so it outlives this call.
  void Notifica(const Nota& nota) override {
    {
      std::lock_guard trava(mutex_);
      notas_.push_back(nota.Texto);
    }
    QMetaObject::invokeMethod(
        contexto_, [j = &j_, nota] { j->Notifica(nota); }, Qt::QueuedConnection);
  }
  // Forwarded only; unlike notes and messages, it is not recorded.
  void LimpaTodasAsNotas() override {
    QMetaObject::invokeMethod(
        contexto_, [j = &j_] { j->LimpaTodasAsNotas(); }, Qt::QueuedConnection);
  }
  void Mensagem(const std::string& texto, const std::string& titulo, bool centralizar) override {
    {
      std::lock_guard trava(mutex_);
      mensagens_.push_back(texto);
    }
    QMetaObject::invokeMethod(
        contexto_,
        [j = &j_, texto, titulo, centralizar] { j->Mensagem(texto, titulo, centralizar); },
        Qt::QueuedConnection);
  }
  // Must be called from the run's thread: the blocking connection halts it until the window
  // answers. Capturing by reference is sound because the locals outlive the wait.
  bool MensagemConf(const std::string& texto, const std::string& botao, bool centralizar) override {
    bool resposta = false;
    QMetaObject::invokeMethod(
        contexto_, [&] { resposta = j_.MensagemConf(texto, botao, centralizar); },
        Qt::BlockingQueuedConnection);
    return resposta;
  }
  // Blocking, so the run goes on only after the window has finished saving.
  void SalvarConteudoDoUsuario() override {
    QMetaObject::invokeMethod(
        contexto_, [j = &j_] { j->SalvarConteudoDoUsuario(); }, Qt::BlockingQueuedConnection);
  }

 private:
  Servicos& j_;
  QObject* contexto_;
  mutable std::mutex mutex_;
  std::vector<std::string> notas_, mensagens_;
};

// 50 ms gives at most 20 overlay updates a second.
constexpr int kRitmoDoProgressoMs = 50;

}  // namespace

ControleDoCalculo::ControleDoCalculo(Servicos& janela, EstadoDaExecucao& estado,
                                     Processamento* processamento, int atrasoDoProcessamentoMs,
                                     QObject* pai)
    : QObject(pai),
      servicos_(std::make_unique<ServicosDoCalculo>(janela, this)),
      estado_(estado),
      processamento_(processamento) {
  // Single-shot: the overlay appears only if the run is still going when the delay ends, so short
  // runs show nothing.
  atraso_ = new QTimer(this);
  atraso_->setSingleShot(true);
  atraso_->setInterval(atrasoDoProcessamentoMs);
  connect(atraso_, &QTimer::timeout, this, [this] {
    if (EmAndamento() && !encerrando_) {
      processamento_->Mostra(QStringLiteral("Processando"));
      processamento_->DefineCancelavel(true);
      MostraProgresso();
    }
  });
  progresso_ = new QTimer(this);
  progresso_->setInterval(kRitmoDoProgressoMs);
  connect(progresso_, &QTimer::timeout, this, &ControleDoCalculo::MostraProgresso);
  connect(processamento_, &Processamento::cancelado, this, &ControleDoCalculo::Cancela);
}

// Raises the cancel flag before waiting, so the worker stops early and does not outlive the
// controller's members.
ControleDoCalculo::~ControleDoCalculo() {
  estado_.InterromperCalculos = true;
  Espera();
}

bool ControleDoCalculo::Inicia(const DefinicaoDoModulo& modulo, int painel, Entradas entradas) {
  // trabalhador_ stays non-null until the finished thread is deleted, so a new run cannot start
  // while the old thread object is still alive.
  if (EmAndamento() || trabalhador_) return false;
  static_cast<ServicosDoCalculo*>(servicos_.get())->Recomeca();
  OpcoesDaExecucao opcoes;
  opcoes.painel = painel;
  // Runs on the worker thread. It only stores the values under the lock; MostraProgresso reads
  // them on the window's thread.
  opcoes.progresso = [this](double fracao, const std::string& texto) {
    std::lock_guard trava(mutex_);
    fracao_ = fracao;
    texto_ = texto;
  };
  Servicos* servicos = servicos_.get();
  EstadoDaExecucao* estado = &estado_;
  // The run keeps a pointer to `modulo`, so the definition must outlive the run.
  const DefinicaoDoModulo* def = &modulo;
  return Executa(
      [this, def, entradas = std::move(entradas), servicos, estado, opcoes = std::move(opcoes)] {
        // Written on the worker thread; Terminou reads it only after the thread has finished.
        fim_ = ExecutaCalculo(*def, entradas, *servicos, *estado, opcoes);
      },
      false);
}

bool ControleDoCalculo::IniciaTarefa(
    std::function<void(const std::atomic<bool>& cancelar, const Progresso&)> tarefa) {
  if (EmAndamento() || trabalhador_) return false;
  return Executa(
      [this, tarefa = std::move(tarefa)] {
        // The task reads the same flag that Cancela and the destructor raise.
        tarefa(estado_.InterromperCalculos, [this](double fracao, const std::string& texto) {
          std::lock_guard trava(mutex_);
          fracao_ = fracao;
          texto_ = texto;
        });
      },
      true);
}

std::vector<std::string> ControleDoCalculo::NotasDoUltimo() const {
  return static_cast<ServicosDoCalculo*>(servicos_.get())->Notas();
}

std::vector<std::string> ControleDoCalculo::MensagensDoUltimo() const {
  return static_cast<ServicosDoCalculo*>(servicos_.get())->Mensagens();
}

bool ControleDoCalculo::Executa(std::function<void()> corpo, bool tarefa) {
  // Set before the thread starts, so EmAndamento is already true when Executa returns.
  estado_.CalculoEmAndamento = true;
  // A cancel belongs to the run it was pressed for; the window's closing keeps the flag up.
  if (!encerrando_) estado_.InterromperCalculos = false;
  {
    std::lock_guard trava(mutex_);
    // Cleared so the overlay never shows the previous run's progress.
    fracao_ = -1;
    texto_.clear();
  }
  tarefa_ = tarefa;
  QThread* t = QThread::create(std::move(corpo));
  t->setObjectName(QStringLiteral("calculo"));
  trabalhador_ = t;
  // The controller is the receiver, so Terminou is queued to its thread, not run on the worker.
  connect(t, &QThread::finished, this, &ControleDoCalculo::Terminou);
  connect(t, &QThread::finished, t, &QObject::deleteLater);
  atraso_->start();
  progresso_->start();
  t->start();
  return true;
}

// Only raises the flag; the run stops when it next checks it. The overlay then stops offering
// cancel.
void ControleDoCalculo::Cancela() {
  if (!EmAndamento()) return;
  estado_.InterromperCalculos = true;
  processamento_->DefineCancelavel(false);
  processamento_->DefineTexto(QStringLiteral("Interrompendo"));
}

void ControleDoCalculo::MostraProgresso() {
  // Skipped once cancelled, so the "Interrompendo" text is not overwritten by the run's last
  // progress.
  if (!processamento_->isVisible() || encerrando_ || estado_.InterromperCalculos) return;
  double fracao;
  std::string texto;
  {
    std::lock_guard trava(mutex_);
    fracao = fracao_;
    texto = texto_;
  }
  processamento_->DefineProgresso(fracao, QString::fromStdString(texto));
}

void ControleDoCalculo::Terminou() {
  estado_.CalculoEmAndamento = false;
  atraso_->stop();
  progresso_->stop();
  processamento_->DefineCancelavel(false);
  processamento_->DefineProgresso(-1, {});
  // While the window is closing, the overlay is left up because it belongs to the closing.
  if (!encerrando_) processamento_->Esconde();
  if (tarefa_)
    emit tarefaTerminada();
  else
    emit terminado(fim_);
}

void ControleDoCalculo::Espera() {
  if (!EmAndamento() && !trabalhador_) return;
  QEventLoop laco;
  connect(this, &ControleDoCalculo::terminado, &laco, &QEventLoop::quit);
  connect(this, &ControleDoCalculo::tarefaTerminada, &laco, &QEventLoop::quit);
  // EmAndamento stays true until Terminou runs, so the loop waits for that queued call as well as
  // for the thread, serving a save or a question meanwhile.
  if (EmAndamento()) laco.exec();
  // Joins the thread if Terminou has come but the thread object has not yet been deleted.
  if (trabalhador_) trabalhador_->wait();
}

}  // namespace trelix::shell
