// The window's side of projects: the "Arquivo" menu's project commands, the recent projects, the
// project tab brought to front, and the longer jobs a project runs under the processing overlay.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "core/catalogo.h"
#include "shell/controle_do_calculo.h"
#include "shell/janela_principal.h"
#include "shell/projeto_qt.h"
#include "shell/sobreposicoes.h"
#include "shell/tela_principal.h"

namespace trelix::shell {

// Each command is ignored while a run is going, so the open project cannot change under a
// computation. The recent list is filled at the end, once both the submenu and the close action
// exist, so their enabled states are right from the start.
void JanelaPrincipal::CriaMenuDeProjetos(QMenu* arquivo) {
  QAction* novo = arquivo->addAction(QStringLiteral("&Novo projeto..."));
  novo->setObjectName(QStringLiteral("mnNovoProjeto"));
  novo->setShortcut(QKeySequence::New);
  connect(novo, &QAction::triggered, this, [this] {
    if (!CalculoEmAndamento()) projetos_->NovoProjeto();
  });
  QAction* abrir = arquivo->addAction(QStringLiteral("&Abrir projeto..."));
  abrir->setObjectName(QStringLiteral("mnAbrirProjeto"));
  abrir->setShortcut(QKeySequence::Open);
  connect(abrir, &QAction::triggered, this, [this] {
    if (!CalculoEmAndamento()) projetos_->AbrirProjeto();
  });
  recentes_ = arquivo->addMenu(QStringLiteral("Projetos &recentes"));
  recentes_->setObjectName(QStringLiteral("mnProjetosRecentes"));
  acFecharProjeto_ = arquivo->addAction(QStringLiteral("Fe&char projeto"));
  acFecharProjeto_->setObjectName(QStringLiteral("mnFecharProjeto"));
  connect(acFecharProjeto_, &QAction::triggered, this, [this] {
    if (!CalculoEmAndamento()) projetos_->Fecha();
  });
  AtualizaProjetosRecentes();
}

// The submenu is rebuilt from scratch on every call. The early return covers a call made before
// the menu exists. Labels show "&1", "&2"… with only the file name, and the full path goes in the
// tool and status tips.
void JanelaPrincipal::AtualizaProjetosRecentes() {
  if (!recentes_) return;
  recentes_->clear();
  int i = 0;
  for (const QString& arquivo : projetos_->Recentes()) {
    QAction* a =
        recentes_->addAction(QStringLiteral("&%1 %2").arg(++i).arg(QFileInfo(arquivo).fileName()));
    a->setObjectName(QStringLiteral("mnRecente%1").arg(i));
    a->setToolTip(arquivo);
    a->setStatusTip(arquivo);
    // The path is captured by value, so each entry keeps opening its own file after the list is
    // rebuilt.
    connect(a, &QAction::triggered, this, [this, arquivo] {
      if (!CalculoEmAndamento()) projetos_->Abre(arquivo);
    });
  }
  // An empty list disables the submenu, and "Fechar projeto" is enabled only while a project is
  // open.
  recentes_->setEnabled(!projetos_->Recentes().isEmpty());
  acFecharProjeto_->setEnabled(projetos_->Projeto() != nullptr);
}

void JanelaPrincipal::MostraProjeto() {
  if (moduloAtual_ != kModuloPrincipal) ExecutaModulo(kModuloPrincipal);
  // The screen is checked again because ExecutaModulo may leave another screen current. The
  // project tab is selected only when the main screen is actually showing.
  if (moduloAtual_ == kModuloPrincipal)
    telaPrincipal_->setCurrentIndex(TelaPrincipal::kAbaDoProjeto);
}

bool JanelaPrincipal::ExecutaTarefa(
    std::function<void(const std::atomic<bool>&,
                       const std::function<void(double, const std::string&)>&)>
        tarefa,
    std::function<void()> aoTerminar) {
  // The job is refused while a run is going, while the confirmation box is waiting for an answer,
  // or during the exit sequence.
  if (CalculoEmAndamento() || conf_->Esperando() || encerrando_) return false;
  BloqueiaDuranteCalculo(true);
  // The callback is stored before the job starts, so it is already in place whenever the job ends.
  aoTerminarTarefa_ = std::move(aoTerminar);
  if (!controle_->IniciaTarefa(std::move(tarefa))) {
    // If the job could not start, both earlier steps are undone: the callback is dropped and the
    // window is unblocked.
    aoTerminarTarefa_ = nullptr;
    BloqueiaDuranteCalculo(false);
    return false;
  }
  return true;
}

}  // namespace trelix::shell
