// The help layer lAjuda: the module's help page from the service host in a text viewer, with the
// title "AJUDA", a reload and a close button. The connectivity check and the page fetch block for
// up to several seconds, so they run on the thread pool and hand their result back to the window's
// thread; a result that arrives after the layer was closed or asked for another page is dropped.
#pragma once

#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/sobreposicoes.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace trelix::servicos {
class VerificadorDeConexao;
}

namespace trelix::shell {

class CamadaDeAjuda : public Sobreposicao {
  Q_OBJECT
 public:
  // `host`: the service host's base URL; empty means the configured one.
  CamadaDeAjuda(QWidget* pai, std::string host = {});
  ~CamadaDeAjuda() override;

  // The information button: checks the connection, then shows the layer with module `modulo`'s
  // page, or calls `semConexao` (and shows nothing).
  void QV_bInfoClick(int modulo);
  // Loads the help page of module `Index` (0 to 12) into the viewer, creating it on first use.
  void ExibeAjuda(int Index);
  void Recarrega();  // SpeedButton5
  void Fecha();      // bFecharAjuda

  // The page viewer inside lBrowserAjuda; nullptr until the first page.
  QTextBrowser* BrowserAjuda() const { return navegador_; }
  QString Titulo() const;
  // Path of the page shown or being fetched ("/ajuda-trelix-14/....html"); empty when closed.
  QString Caminho() const { return caminho_; }
  bool Carregando() const { return carregando_; }
  bool Verificando() const { return verificando_; }

  // Where the installed copies of the pages are: shown, marked as the local copy, when the host
  // does not answer. By default bin/../share/trelix/paginas; empty: no local copy.
  void DefinePastaLocal(std::filesystem::path pasta) { pastaLocal_ = std::move(pasta); }

  std::function<void()> semConexao;      // the no-connection notice (nor a local copy)
  std::function<void()> antesDeMostrar;  // hides the other pop-ups

 signals:
  // A fetch ended (the page is on screen, or the reason it is not).
  void paginaCarregada(bool ok);
  // A connectivity check ended.
  void conexaoVerificada(bool ok);

 private:
  struct Entrega;
  std::string Host() const;
  std::shared_ptr<servicos::VerificadorDeConexao> Verificador();
  void Carrega(const QString& caminho);
  void AoCarregar(unsigned pedido, bool ok, const QString& texto, const QString& motivo);
  void LinkAcionado(const QUrl& url);
  // Shows the installed copy of `caminho`; false when there is none.
  bool MostraCopiaLocal(const QString& caminho);
  void CriaNavegador();

  std::string host_;
  std::shared_ptr<Entrega> entrega_;
  std::shared_ptr<servicos::VerificadorDeConexao> verificador_;
  std::string hostDoVerificador_;
  std::filesystem::path pastaLocal_;
  QLabel* titulo_;
  QPushButton* recarregar_;
  QPushButton* fechar_;
  QWidget* lBrowserAjuda_;
  QTextBrowser* navegador_ = nullptr;
  QString caminho_;
  unsigned pedido_ = 0;
  bool carregando_ = false;
  bool verificando_ = false;
};

}  // namespace trelix::shell
