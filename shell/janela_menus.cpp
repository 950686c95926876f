// The window's menus: the desktop menu bar, the additional menu of the main screen, the module
// menu's order, and the commands they share (help, about, settings).
#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogo.h"
#include "core/relatorio.h"
#include "core/versao.h"
#include "shell/ajuda_qt.h"
#include "shell/edicao_qt.h"
#include "shell/janela_principal.h"
#include "shell/sobreposicoes.h"
#include "shell/tela_principal.h"

namespace trelix::shell {

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
// The window title is joined to the version text at compile time, so it is the same string in
// every message that quotes it.
const char* const kTituloDaJanela = "Trelix " TRELIX_VERSAO;
}  // namespace

// Builds the additional menu as a hidden frame over the central widget; it is only placed and
// shown by MostraMenuAdicional, which relies on the fixed width set here to anchor it under its
// button.
void JanelaPrincipal::CriaMenuAdicional(QWidget* centro) {
  menuAdicional_ = new QFrame(centro);
  menuAdicional_->setObjectName(QStringLiteral("pMenuAdicional"));
  menuAdicional_->setAttribute(Qt::WA_StyledBackground);
  auto* l = new QVBoxLayout(menuAdicional_);
  l->setContentsMargins(0, 6, 0, 6);
  l->setSpacing(0);
  auto* lista = new QWidget(menuAdicional_);
  lista->setObjectName(QStringLiteral("lMenuAdicional"));
  auto* ll = new QVBoxLayout(lista);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(0);
  // Buttons that are not yet available stay disabled and carry a tooltip; the button is returned
  // so the caller can connect its click.
  auto adiciona = [&](const char* nome, const QString& texto, bool disponivel) {
    auto* b = new QPushButton(texto, lista);
    b->setObjectName(QString::fromLatin1(nome));
    b->setEnabled(disponivel);
    if (!disponivel) b->setToolTip(QStringLiteral("Disponível em uma próxima versão"));
    ll->addWidget(b);
    return b;
  };
  // Sincronizar gets no connection, so it only shows the entry.
  adiciona("bMenuSincronizar", QStringLiteral("SINCRONIZAR"), false);
  QPushButton* ajuda = adiciona("bMenuAjuda", QStringLiteral("AJUDA"), true);
  connect(ajuda, &QPushButton::clicked, this, &JanelaPrincipal::QV_bInfoClick);
  QPushButton* sobre = adiciona("bSobre", QStringLiteral("SOBRE"), true);
  connect(sobre, &QPushButton::clicked, this, &JanelaPrincipal::bSobreClick);
  l->addWidget(lista);
  menuAdicional_->setFixedWidth(190);
  menuAdicional_->hide();
}

// Must run after telas_ is filled, because each module item is enabled only when its screen
// exists; acAjustes_ and acTelaPrincipal_ set here are switched off by BloqueiaDuranteCalculo
// during a run.
void JanelaPrincipal::CriaMenuDaJanela() {
  // Alt plus the underlined letter opens a menu (F10 the first one); the module items keep their
  // titles as they are, since a title names its module.
  QMenuBar* barra = menuBar();
  QMenu* arquivo = barra->addMenu(QStringLiteral("&Arquivo"));
  CriaMenuDeProjetos(arquivo);
  arquivo->addSeparator();
  QAction* sinc = arquivo->addAction(QStringLiteral("&Sincronizar"));
  sinc->setObjectName(QStringLiteral("mnSincronizar"));
  sinc->setEnabled(false);
  arquivo->addSeparator();
  QAction* fechar = arquivo->addAction(QStringLiteral("&Fechar"));
  // Fechar goes through QWidget::close, so it takes the same closeEvent sequence as the window's
  // own close button.
  fechar->setShortcut(QKeySequence::Quit);
  fechar->setObjectName(QStringLiteral("mnFechar"));
  connect(fechar, &QAction::triggered, this, &QWidget::close);

  QMenu* editar = barra->addMenu(QStringLiteral("&Editar"));
  acAjustes_ = editar->addAction(QStringLiteral("&Ajustes gerais"));
  acAjustes_->setObjectName(QStringLiteral("mnAjustesGerais"));
  connect(acAjustes_, &QAction::triggered, this, &JanelaPrincipal::EditarAjustes);

  QMenu* exibir = barra->addMenu(QStringLiteral("E&xibir"));
  acTelaPrincipal_ = exibir->addAction(QStringLiteral("&Tela principal"));
  acTelaPrincipal_->setObjectName(QStringLiteral("mnTelaPrincipal"));
  // Slot 0 holds the main screen so that acModulos_ is indexed by module number, with modules at
  // 1..kUltimoModulo.
  acModulos_[0] = acTelaPrincipal_;
  connect(acTelaPrincipal_, &QAction::triggered, this, [this] { ExecModule(kModuloPrincipal); });
  for (int n = 1; n <= kUltimoModulo; ++n) {
    QAction* a = exibir->addAction(Q(TituloDaMemoriaDeCalculo(n)));
    a->setObjectName(QStringLiteral("mnModulo%1").arg(n));
    a->setEnabled(telas_.count(n) != 0);
    connect(a, &QAction::triggered, this, [this, n] { ExecModule(n); });
    acModulos_[static_cast<size_t>(n)] = a;
  }

  QMenu* ajuda = barra->addMenu(QStringLiteral("Aj&uda"));
  QAction* manual = ajuda->addAction(QStringLiteral("&Manual"));
  manual->setShortcut(QKeySequence::HelpContents);
  manual->setObjectName(QStringLiteral("mnManual"));
  connect(manual, &QAction::triggered, this, &JanelaPrincipal::QV_bInfoClick);
  QAction* suporte = ajuda->addAction(QStringLiteral("Suporte &Técnico"));
  suporte->setObjectName(QStringLiteral("mnSuporte"));
  suporte->setEnabled(false);
  ajuda->addSeparator();
  QAction* sobre = ajuda->addAction(QStringLiteral("&Sobre"));
  sobre->setObjectName(QStringLiteral("mnSobre"));
  connect(sobre, &QAction::triggered, this, &JanelaPrincipal::bSobreClick);
}

// The menu's way into a module: nothing happens while the processing overlay or a confirmation is
// up, and choosing the screen already shown only gives a warning.
void JanelaPrincipal::ExecModule(int numero) {
  if (processamento_->isVisible() || conf_->Esperando()) return;
  if (numero == moduloAtual_) {
    Notifica(numero == kModuloPrincipal ? "TELA JÁ ESTÁ EM EXIBIÇÃO" : "MÓDULO JÁ ESTÁ EM EXIBIÇÃO",
             kNotaAviso);
    return;
  }
  ExecutaModulo(numero);
}

void JanelaPrincipal::EditarAjustes() {
  if (processamento_->isVisible() || conf_->Esperando()) return;
  // Tab 1 of the main screen is the settings tab.
  if (moduloAtual_ == kModuloPrincipal && telaPrincipal_->currentIndex() == 1) {
    Notifica("TELA DE AJUSTES EM EXIBIÇÃO", kNotaAviso);
    return;
  }
  // ExecutaModulo can refuse, for example during a run or while closing, so the settings tab is
  // only selected if the main screen really came up.
  if (moduloAtual_ != kModuloPrincipal) ExecutaModulo(kModuloPrincipal);
  if (moduloAtual_ == kModuloPrincipal) telaPrincipal_->setCurrentIndex(1);
}

// Hiding is always allowed; showing is refused while the processing overlay is visible.
void JanelaPrincipal::MostraMenuAdicional(bool mostrar) {
  if (!mostrar || processamento_->isVisible()) {
    menuAdicional_->hide();
    return;
  }
  QWidget* centro = centralWidget();
  // The menu's top-right corner goes 4 px below the button's bottom-right corner, with x kept at 4
  // or more; for a corner at (700, 40) and width 190 the menu lands at (510, 44). The resize timer
  // calls this again to keep it there.
  const QPoint abaixo = telaPrincipal_->BotaoMenuAdicional()->mapTo(
      centro, QPoint(telaPrincipal_->BotaoMenuAdicional()->width(),
                     telaPrincipal_->BotaoMenuAdicional()->height()));
  // The size is adjusted first so the height follows the buttons before the width is read.
  menuAdicional_->adjustSize();
  menuAdicional_->move(std::max(4, abaixo.x() - menuAdicional_->width()), abaixo.y() + 4);
  menuAdicional_->show();
  menuAdicional_->raise();
}

void JanelaPrincipal::QV_bInfoClick() {
  if (processamento_->isVisible() || encerrando_) return;
  MostraMenuAdicional(false);
  ajuda_->QV_bInfoClick(moduloAtual_);
  // Usage events for help are 1000 plus the module shown, so help on module 3 logs 1003.
  RegistraEventoDeUso(1000 + moduloAtual_);
}

void JanelaPrincipal::bSobreClick() {
  if (processamento_->isVisible()) return;
  MostraMenuAdicional(false);
  const Publicador& p = DadosDoPublicador();
  // The line breaks are written as \r\n because Mensagem converts them to \n before showing the
  // text.
  Mensagem(std::string(kTituloDaJanela) + "\r\n\r\n© " + p.nome +
               ". Todos os direitos reservados.\r\n\r\n" + p.site + " - " + p.email,
           true);
  RegistraEventoDeUso(5000);
}

// ---------------------------------------------------------------- menu order

std::vector<int> JanelaPrincipal::OrdemDoMenu() const {
  return telaPrincipal_->OrdemDoMenu();
}

// The saved order only comes back when "organize by recent" is on and an order has been stored,
// either by SalvaConteudo or through form_.guardarOrdemDoMenu.
void JanelaPrincipal::CarregaOrdemDoMenuPrincipal() {
  if (!telaPrincipal_->Ligado(ajustes::kOrganizarMenuPorRecentes) || ordemDoMenuSalva_.empty())
    return;
  telaPrincipal_->AplicaOrdem(ordemDoMenuSalva_);
}

void JanelaPrincipal::AtualizaOrdemDoMenuPrincipal(int Primeiro) {
  // Only module numbers move to the top; the main screen and out-of-range values are ignored.
  if (Primeiro < 1 || Primeiro > kUltimoModulo) return;
  telaPrincipal_->MoveParaOInicio(Primeiro);
  // Saving right away keeps the new order; with the setting on, SalvaConteudo also records it in
  // ordemDoMenuSalva_.
  SalvaConteudo();
}

// Saving is optional because the remove-everything path restores the default order without saving
// here.
void JanelaPrincipal::ReorganizaMenu(bool SalvaConteudo_) {
  if (SalvaConteudo_) SalvaConteudo();
  telaPrincipal_->OrdemPadrao();
}

}  // namespace trelix::shell
