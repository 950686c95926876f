// The help layer.
#include "shell/ajuda_qt.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QThreadPool>
#include <QVBoxLayout>
#include <mutex>

#include "core/catalogo.h"
#include "services/ajuda.h"
#include "services/conexao.h"
#include "services/endereco.h"
#include "services/instalacao.h"

namespace trelix::shell {

// Hands results from the pool back to the window's thread while the layer exists. A result posted
// just before the layer goes is dropped with the layer's pending events.
struct CamadaDeAjuda::Entrega {
  // Guards alvo. The destructor clears alvo under the same lock, so Envia either posts while the
  // layer exists or posts nothing.
  std::mutex m;
  QObject* alvo = nullptr;
  void Envia(std::function<void()> f) {
    std::lock_guard<std::mutex> l(m);
    if (alvo) QMetaObject::invokeMethod(alvo, std::move(f), Qt::QueuedConnection);
  }
};

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Title and text are escaped, so a server message containing "<" shows literally.
QString PaginaDeAviso(const QString& titulo, const QString& texto) {
  return QStringLiteral(
             "<div style='margin:40px; text-align:center; color:#5F6E7C;'>"
             "<p style='font-size:13pt; font-weight:bold;'>%1</p><p>%2</p></div>")
      .arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped());
}
}  // namespace

CamadaDeAjuda::CamadaDeAjuda(QWidget* pai, std::string host)
    : Sobreposicao(pai, false),
      host_(std::move(host)),
      entrega_(std::make_shared<Entrega>()),
      pastaLocal_(servicos::PastaDasPaginasInstaladas()) {
  entrega_->alvo = this;
  setObjectName(QStringLiteral("lAjuda"));
  cartao_->setObjectName(QStringLiteral("cartaoDaAjuda"));
  auto* fora = new QVBoxLayout(this);
  fora->setContentsMargins(0, 0, 0, 0);
  fora->addWidget(cartao_);

  auto* l = new QVBoxLayout(cartao_);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  auto* barra = new QWidget(cartao_);
  barra->setObjectName(QStringLiteral("barraDaAjuda"));
  barra->setAttribute(Qt::WA_StyledBackground);
  auto* lb = new QHBoxLayout(barra);
  lb->setContentsMargins(16, 8, 12, 8);
  lb->setSpacing(8);
  titulo_ = new QLabel(QStringLiteral("AJUDA"), barra);
  titulo_->setObjectName(QStringLiteral("lTituloAjuda"));
  recarregar_ = new QPushButton(QStringLiteral("RECARREGAR"), barra);
  recarregar_->setObjectName(QStringLiteral("SpeedButton5"));
  recarregar_->setToolTip(QStringLiteral("Carregar a página novamente"));
  fechar_ = new QPushButton(QStringLiteral("FECHAR"), barra);
  fechar_->setObjectName(QStringLiteral("bFecharAjuda"));
  fechar_->setProperty("papel", "primario");
  lb->addWidget(titulo_, 1);
  lb->addWidget(recarregar_);
  lb->addWidget(fechar_);
  l->addWidget(barra);

  lBrowserAjuda_ = new QWidget(cartao_);
  lBrowserAjuda_->setObjectName(QStringLiteral("lBrowserAjuda"));
  auto* lv = new QVBoxLayout(lBrowserAjuda_);
  lv->setContentsMargins(0, 0, 0, 0);
  l->addWidget(lBrowserAjuda_, 1);

  connect(recarregar_, &QPushButton::clicked, this, &CamadaDeAjuda::Recarrega);
  connect(fechar_, &QPushButton::clicked, this, &CamadaDeAjuda::Fecha);
}

CamadaDeAjuda::~CamadaDeAjuda() {
  std::lock_guard<std::mutex> l(entrega_->m);
  entrega_->alvo = nullptr;
}

QString CamadaDeAjuda::Titulo() const { return titulo_->text(); }

// Empty host_ means the configured host, read again on each call.
std::string CamadaDeAjuda::Host() const {
  return host_.empty() ? servicos::HostDeServicos() : host_;
}

std::shared_ptr<servicos::VerificadorDeConexao> CamadaDeAjuda::Verificador() {
  // One check per host, so a success is reused for its few seconds.
  const std::string host = Host();
  // Reused only for the same host. If the address cannot be interpreted, verificador_ stays null
  // and the check reports no connection.
  if (verificador_ && hostDoVerificador_ == host) return verificador_;
  verificador_.reset();
  hostDoVerificador_ = host;
  if (auto e = servicos::InterpretaEndereco(host))
    verificador_ = std::make_shared<servicos::VerificadorDeConexao>(e->host, e->porta);
  return verificador_;
}

void CamadaDeAjuda::QV_bInfoClick(int modulo) {
  if (verificando_) return;  // one check at a time; the press that started it gets the answer
  verificando_ = true;
  auto verificador = Verificador();
  auto entrega = entrega_;
  // The check blocks, so it runs on the pool. A null verificador counts as no connection.
  QThreadPool::globalInstance()->start([verificador, entrega, modulo, this] {
    const bool ok = verificador && verificador->VerificaConexao();
    // Runs on the window thread. verificando_ is cleared first so the next press is accepted.
    // conexaoVerificada is emitted in every branch, even when nothing is shown.
    entrega->Envia([this, ok, modulo] {
      verificando_ = false;
      if (ok) {
        if (antesDeMostrar) antesDeMostrar();
        Mostra();
        ExibeAjuda(modulo);
      } else if (servicos::PaginaInstalada(servicos::CaminhoDaAjuda(modulo), pastaLocal_)) {
        // No host, but the page was installed with the program.
        if (antesDeMostrar) antesDeMostrar();
        Mostra();
        CriaNavegador();
        MostraCopiaLocal(Q(servicos::CaminhoDaAjuda(modulo)));
      } else if (semConexao) {
        semConexao();
      }
      emit conexaoVerificada(ok);
    });
  });
}

// Created once and reused. Later calls only show it again after Fecha has hidden it.
void CamadaDeAjuda::CriaNavegador() {
  if (!navegador_) {
    navegador_ = new QTextBrowser(lBrowserAjuda_);
    navegador_->setObjectName(QStringLiteral("BrowserAjuda"));
    navegador_->setFocusPolicy(Qt::NoFocus);
    // Links are not followed by the viewer itself; each one goes through LinkAcionado.
    navegador_->setOpenLinks(false);
    navegador_->document()->setDocumentMargin(18);
    lBrowserAjuda_->layout()->addWidget(navegador_);
    lBrowserAjuda_->setProperty("tag", 999);
    connect(navegador_, &QTextBrowser::anchorClicked, this, &CamadaDeAjuda::LinkAcionado);
  }
  navegador_->show();
}

bool CamadaDeAjuda::MostraCopiaLocal(const QString& caminho) {
  const auto texto = servicos::PaginaInstalada(caminho.toStdString(), pastaLocal_);
  // False when no installed copy exists or the viewer is not yet created; nothing changes then.
  if (!texto || !navegador_) return false;
  ++pedido_;  // a fetch still under way is dropped
  caminho_ = caminho;
  carregando_ = false;
  titulo_->setText(QStringLiteral("AJUDA (CÓPIA LOCAL)"));
  navegador_->setHtml(QString::fromStdString(*texto));
  emit paginaCarregada(true);
  return true;
}

void CamadaDeAjuda::ExibeAjuda(int Index) {
  titulo_->setText(QStringLiteral("AJUDA"));
  CriaNavegador();
  const std::string caminho = servicos::CaminhoDaAjuda(Index);
  // A module without a page leaves the viewer and the title "AJUDA" as they are, with nothing
  // loaded.
  if (caminho.empty()) return;
  Carrega(Q(caminho));
}

void CamadaDeAjuda::Carrega(const QString& caminho) {
  caminho_ = caminho;
  carregando_ = true;
  titulo_->setText(QStringLiteral("AJUDA"));
  // Carrega, MostraCopiaLocal and Fecha each take a new number, and AoCarregar shows only the
  // result that carries the current one. For example, a load numbered 1 followed by a reload
  // numbered 2: the first result, arriving late, is discarded.
  const unsigned pedido = ++pedido_;
  navegador_->setHtml(PaginaDeAviso(QStringLiteral("Carregando…"), QString()));
  auto entrega = entrega_;
  const std::string host = Host();
  const std::string c = caminho.toStdString();
  // Host and path are copied into the task, so the fetch does not read them from the layer.
  QThreadPool::globalInstance()->start([entrega, host, c, pedido, this] {
    const servicos::ClienteDeServicos cliente(host);
    const servicos::RespostaDoServico r = cliente.Obtem(c);
    const QString texto = QString::fromStdString(r.texto);
    const QString motivo = QString::fromStdString(r.mensagem);
    const bool ok = r.Ok();
    entrega->Envia([this, pedido, ok, texto, motivo] { AoCarregar(pedido, ok, texto, motivo); });
  });
}

void CamadaDeAjuda::AoCarregar(unsigned pedido, bool ok, const QString& texto,
                               const QString& motivo) {
  if (pedido != pedido_ || !navegador_) return;  // closed, or another page asked for since
  carregando_ = false;
  if (ok)
    navegador_->setHtml(texto);
  else
    navegador_->setHtml(PaginaDeAviso(QStringLiteral("NÃO FOI POSSÍVEL CARREGAR A AJUDA"), motivo));
  emit paginaCarregada(ok);
}

void CamadaDeAjuda::Recarrega() {
  // Only once a page has been asked for; after Fecha nothing is reloaded.
  if (navegador_ && !caminho_.isEmpty()) Carrega(caminho_);
}

void CamadaDeAjuda::Fecha() {
  // Clearing caminho_ also makes Recarrega do nothing until the next page is asked for.
  ++pedido_;  // a fetch still under way is dropped
  carregando_ = false;
  caminho_.clear();
  if (navegador_) {
    navegador_->clear();
    navegador_->hide();
  }
  hide();
}

void CamadaDeAjuda::LinkAcionado(const QUrl& url) {
  // A link such as "#secao" only scrolls within the page; nothing is fetched.
  if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
    navegador_->scrollToAnchor(url.fragment());
    return;
  }
  // Pages of our own host open here; anything else in the system's browser.
  const servicos::ClienteDeServicos cliente(Host());
  // Relative links resolve against the current page's URL on the service host. For example,
  // "b.html" on /ajuda/a.html becomes /ajuda/b.html, and only that path is passed to Carrega.
  const QUrl base(Q(cliente.Url(caminho_.toStdString())));
  const QUrl alvo = base.resolved(url);
  // With an invalid base, every link opens in the system's browser.
  if (base.isValid() && alvo.scheme() == base.scheme() && alvo.host() == base.host() &&
      alvo.port() == base.port()) {
    Carrega(alvo.path());
    return;
  }
  QDesktopServices::openUrl(alvo);
}

}  // namespace trelix::shell
