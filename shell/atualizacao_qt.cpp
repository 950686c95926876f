// The update layer and its worker threads.
#include "shell/atualizacao_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <thread>

#include "core/servicos.h"
#include "shell/janela_principal.h"
#include "shell/segundo_plano.h"

namespace trelix::shell {

namespace {

// Converts through UTF-8 using the view's explicit size, so the view need not end in a NUL; the
// size is narrowed to int for Qt.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

}  // namespace

// An empty host falls back to servicos::HostDeServicos(). The constructor then builds the card's
// title, notes and buttons and the hourly timer. Checks start only when atrasoMs is zero or more.
CamadaDeAtualizacao::CamadaDeAtualizacao(QWidget* pai, JanelaPrincipal& janela, std::string host,
                                         int atrasoMs,
                                         std::function<bool(const std::string&)> abrePacote)
    : Sobreposicao(pai),
      janela_(janela),
      host_(host.empty() ? servicos::HostDeServicos() : std::move(host)),
      abrePacote_(std::move(abrePacote)) {
  setObjectName(QStringLiteral("lAtualizar"));
  // Without this default, AoBaixar would call an empty std::function, which throws
  // std::bad_function_call. With it, the package goes to whatever the desktop opens local files
  // with.
  if (!abrePacote_)
    abrePacote_ = [](const std::string& arquivo) {
      return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(arquivo)));
    };
  // The layer's own layout holds only the card, with 24 px margins. The title, notes and buttons
  // are laid out inside cartao_.
  auto* fora = new QVBoxLayout(this);
  fora->setContentsMargins(24, 24, 24, 24);
  fora->addWidget(cartao_, 1);
  auto* l = new QVBoxLayout(cartao_);
  auto* titulo = new QLabel(Q(servicos::kTituloAtualizacao), cartao_);
  titulo->setAlignment(Qt::AlignCenter);
  l->addWidget(titulo);
  notas_ = new QTextBrowser(cartao_);
  notas_->setObjectName(QStringLiteral("rUpdate"));
  notas_->setFocusPolicy(Qt::NoFocus);
  notas_->setOpenLinks(false);  // nothing is fetched or opened from the notes
  l->addWidget(notas_, 1);
  auto* botoes = new QHBoxLayout;
  fechar_ = new QPushButton(QStringLiteral("FECHAR"), cartao_);
  fechar_->setObjectName(QStringLiteral("SpeedButton6"));
  atualizar_ = new QPushButton(QStringLiteral("ATUALIZAR AGORA"), cartao_);
  atualizar_->setObjectName(QStringLiteral("Button64"));
  botoes->addWidget(fechar_);
  botoes->addWidget(atualizar_);
  l->addLayout(botoes);
  connect(fechar_, &QPushButton::clicked, this, &CamadaDeAtualizacao::SpeedButton6Click);
  connect(atualizar_, &QPushButton::clicked, this, &CamadaDeAtualizacao::Button64Click);

  // The timer only ticks every hour. tAtualizacaoTimer decides whether a day has passed since the
  // last valid check.
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("tAtualizacao"));
  connect(timer_, &QTimer::timeout, this, &CamadaDeAtualizacao::tAtualizacaoTimer);
  // A negative atrasoMs starts neither the first check nor the hourly timer, so checks then come
  // only from VerificaAgora. For example, atrasoMs = 5000 checks 5 s after construction and then
  // lets the hourly ticks decide.
  if (atrasoMs >= 0) {
    QTimer::singleShot(atrasoMs, this, &CamadaDeAtualizacao::tAtualizacaoTimer);
    timer_->start(3600000);  // looks every hour whether a day has passed
  }
}

// A tick does nothing while the layer is shown or a check is running. It also does nothing within
// a day of the last valid check. A check at 10:00 makes the next day's 10:00 tick skip, because
// 86400000 <= 86400000. The 11:00 tick then checks. While there has never been a valid check,
// every tick checks.
void CamadaDeAtualizacao::tAtualizacaoTimer() {
  if (isVisible() || verificando_) return;
  if (ultimaVerificacao_.isValid() &&
      ultimaVerificacao_.msecsTo(QDateTime::currentDateTimeUtc()) <= kIntervaloDaVerificacaoMs)
    return;
  VerificaAgora();
}

// verificando_ stops a second check while one runs. host_ is copied so the worker lambda works on
// its own string. The worker fetches release notes only when an update is available. Missing notes
// leave the string empty, and the pair is handed to AoVerificar.
void CamadaDeAtualizacao::VerificaAgora() {
  if (verificando_) return;
  verificando_ = true;
  const std::string host = host_;
  using Par = std::pair<servicos::ResultadoDaVerificacao, std::string>;
  EmSegundoPlano<Par>(
      this,
      [host] {
        Par p;
        p.first = servicos::VerificaAtualizacao(host);
        if (p.first.disponivel)
          if (auto notas = servicos::NotasDaVersao(host)) p.second = *notas;
        return p;
      },
      [this](const Par& p) { AoVerificar(p.first, QString::fromStdString(p.second)); });
}

// verificando_ is cleared first, so the next tick or call can start again. ultima_ keeps the
// result: Button64Click takes its sha256, and AoBaixar takes its version and package URL.
void CamadaDeAtualizacao::AoVerificar(const servicos::ResultadoDaVerificacao& r,
                                      const QString& notas) {
  verificando_ = false;
  ultima_ = r;
  // Only a valid version file counts as a check; anything else is tried again later.
  if (r.valido) ultimaVerificacao_ = QDateTime::currentDateTimeUtc();
  // Empty notes fall back to a short line built from the version. For example, maior 3 and menor 1
  // give "Trelix 3.1 (" followed by versao.data and ")".
  if (r.disponivel) {
    notas_->setHtml(notas.isEmpty() ? QStringLiteral("Trelix %1.%2 (%3)")
                                          .arg(r.versao.maior)
                                          .arg(r.versao.menor)
                                          .arg(Q(r.versao.data))
                                    : notas);
    Mostra();
  }
  // Emitted for every result, valid or not, after the layer is shown when there is an update.
  emit verificada(r.disponivel);
}

// The notes are cleared on close, so the next result fills an empty browser.
void CamadaDeAtualizacao::SpeedButton6Click() {
  notas_->clear();
  hide();
  janela_.RegistraEventoDeUso(servicos::kEventoAtualizarFechar);
}

// The layer closes before the progress overlay appears. Host, hash and folder are copied into the
// worker by value. The QPointer lets progress texts that arrive after the overlay is destroyed be
// dropped.
void CamadaDeAtualizacao::Button64Click() {
  hide();
  notas_->clear();
  janela_.Processando()->Mostra(QStringLiteral("Atualizando"));
  janela_.RegistraEventoDeUso(servicos::kEventoAtualizarOk);
  const std::string host = host_;
  const std::string sha = ultima_.versao.sha256;
  const std::filesystem::path pasta = janela_.Pasta();
  QPointer<Processamento> processando(janela_.Processando());
  EmSegundoPlano<servicos::ResultadoDoDownload>(
      this,
      [host, sha, pasta, processando] {
        // This callback runs on the worker. Each text is posted to the application object's thread
        // with a queued call, and the QPointer is tested there rather than on the worker.
        return servicos::BaixaPacote(host, sha, pasta, [processando](const std::string& t) {
          QMetaObject::invokeMethod(
              qApp, [processando, t] {
                if (processando) processando->DefineTexto(QString::fromStdString(t));
              },
              Qt::QueuedConnection);
        });
      },
      [this](const servicos::ResultadoDoDownload& r) { AoBaixar(r); });
}

// The progress overlay is hidden on both paths. A failure notifies with r.aviso, or with the
// standard warning when that is empty, and emits instalacaoTerminada(false).
void CamadaDeAtualizacao::AoBaixar(const servicos::ResultadoDoDownload& r) {
  janela_.Processando()->Esconde();
  if (!r.ok) {
    janela_.Notifica(r.aviso.empty() ? std::string(servicos::kAvisoInstabilidadeAoAtualizar)
                                     : r.aviso,
                     kNotaErro);
    emit instalacaoTerminada(false);
    return;
  }
  // For example, maior 3 and menor 1 give "3.1".
  const std::string versao = std::to_string(ultima_.versao.maior) + "." +
                             std::to_string(ultima_.versao.menor);
  const std::string onde = "Pacote: " + r.arquivo.string() + "\r\nEndereço: " + ultima_.urlDoPacote;
  const bool abrir = janela_.MensagemConf(
      "Pacote da versão " + versao + " baixado e conferido (SHA-256).\r\n\r\nAbrir com o "
      "instalador de pacotes do sistema?",
      "INSTALAR", true);
  // The || short-circuits: when the user declines, abrePacote_ is never called. Declining and a
  // failed open both show where the package is. The signal carries true either way, because the
  // download itself succeeded.
  if (!abrir || !abrePacote_(r.arquivo.string()))
    janela_.Mensagem("Para instalar a versão " + versao +
                         ", abra o pacote com o instalador de pacotes do sistema.\r\n\r\n" + onde,
                     true);
  emit instalacaoTerminada(true);
}

}  // namespace trelix::shell
