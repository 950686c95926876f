// The synchronisation screen ("SINCRONIZAR DISPOSITIVOS"): a choice panel, the export result with
// the code, and the import panel with the code field. The work is the services' export and
// import; this layer binds them to the window.
#pragma once

#include <QString>
#include <string>

#include "services/sincronizacao.h"
#include "shell/sobreposicoes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace trelix::shell {

class JanelaPrincipal;

class TelaDeSincronizacao : public Sobreposicao {
  Q_OBJECT
 public:
  // `hostDeServicos`: base URL of the storage service; empty: the configured one.
  TelaDeSincronizacao(QWidget* pai, JanelaPrincipal& janela, std::string hostDeServicos);

  void bSincronizarClick();        // opens the screen on its choice panel
  void bFecharSincronizarClick();  // hides it
  // Escape: from an export or import panel back to the choice, from the choice closed.
  void Escape();
  void bVoltarSincronizarClick();  // back to the choice panel
  void bExportarDadosClick();
  void Button50Click();  // "IMPORTAR": the import panel
  void Button51Click();  // what the code is for
  void bImportarDadosClick();
  // An export or import is talking to the service (the window shows "Processando").
  bool Ocupada() const { return ocupada_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void MostraPainel(QWidget* painel);
  servicos::ClienteDeSincronizacao Cliente() const;
  void Ocupa(const QString& texto);
  void Libera();

  JanelaPrincipal& janela_;
  std::string host_;
  QWidget* opcoes_;
  QWidget* exportar_;
  QWidget* importar_;
  QLabel* codigoExportado_;
  QLineEdit* codigo_;
  QToolButton* fechar_;
  QToolButton* voltar_;
  bool ocupada_ = false;
};

}  // namespace trelix::shell
