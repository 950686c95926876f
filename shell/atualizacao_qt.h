// The update layer ("ATUALIZAÇÃO DISPONÍVEL"): the daily check of the published version off the
// window's thread, the release notes, and "ATUALIZAR AGORA", which downloads the package, checks
// its SHA-256 and hands it to the system's package installer (or shows where it is). Nothing
// downloaded is ever run by the program itself.
#pragma once

#include <QDateTime>
#include <functional>
#include <string>

#include "services/atualizacao.h"
#include "shell/sobreposicoes.h"

class QPushButton;
class QTextBrowser;
class QTimer;

namespace trelix::shell {

class JanelaPrincipal;

class CamadaDeAtualizacao : public Sobreposicao {
  Q_OBJECT
 public:
  static constexpr qint64 kIntervaloDaVerificacaoMs = 86400000;  // one day

  // `host`: base URL of the service host (empty: the configured one); `atrasoMs`: the first check
  // after start-up (-1: no automatic check); `abrePacote`: opens the verified package with the
  // system's package installer, true when it could.
  CamadaDeAtualizacao(QWidget* pai, JanelaPrincipal& janela, std::string host, int atrasoMs,
                      std::function<bool(const std::string&)> abrePacote);

  // CheckIsUpToDate, started on a worker thread; the answer comes back on the window's thread.
  void VerificaAgora();
  void Button64Click();     // "ATUALIZAR AGORA"
  void SpeedButton6Click();  // closes the layer
  const servicos::ResultadoDaVerificacao& Ultima() const { return ultima_; }

 signals:
  void verificada(bool disponivel);
  void instalacaoTerminada(bool ok);

 private:
  void AoVerificar(const servicos::ResultadoDaVerificacao& r, const QString& notas);
  void AoBaixar(const servicos::ResultadoDoDownload& r);
  void tAtualizacaoTimer();

  JanelaPrincipal& janela_;
  std::string host_;
  std::function<bool(const std::string&)> abrePacote_;
  QTextBrowser* notas_;
  QPushButton* atualizar_;
  QPushButton* fechar_;
  QTimer* timer_;
  QDateTime ultimaVerificacao_;
  bool verificando_ = false;
  servicos::ResultadoDaVerificacao ultima_;
};

}  // namespace trelix::shell
