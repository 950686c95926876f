// The window's online services beyond the help: the synchronisation screen and the usage events.
#include <QAction>
#include <QByteArray>
#include <QCryptographicHash>
#include <QPushButton>
#include <QSysInfo>

#include "services/uso.h"
#include "shell/atualizacao_qt.h"
#include "shell/janela_principal.h"
#include "shell/painel_qt.h"
#include "shell/sincronizar_qt.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"

namespace trelix::shell {

namespace {

// The device identifier the diagnostic shows; only its salted digest leaves the machine.
std::string IdentificadorDoDispositivo() {
  QByteArray id = QSysInfo::machineUniqueId();
  if (id.isEmpty()) id = QSysInfo::machineHostName().toUtf8();
  return QCryptographicHash::hash(id, QCryptographicHash::Md5).toHex().toUpper().toStdString();
}

}  // namespace

void JanelaPrincipal::CriaServicosRemotos(QWidget* centro) {
  const std::string coletor =
      cfg_.coletorDeUso.empty() ? servicos::ColetorDeUsoConfigurado() : cfg_.coletorDeUso;
  uso_ = std::make_unique<servicos::ColetorDeUso>(
      coletor, coletor.empty() ? std::string() : servicos::IdentificadorDeUso(
                                                     IdentificadorDoDispositivo()));

  sincronizar_ = new TelaDeSincronizacao(centro, *this, cfg_.hostDeServicos);
  atualizacao_ = new CamadaDeAtualizacao(centro, *this, cfg_.hostDeServicos,
                                         cfg_.atrasoDaVerificacaoMs, cfg_.abrePacote);
  auto abre = [this] {
    if (processamento_->isVisible() || CalculoEmAndamento()) return;
    sincronizar_->bSincronizarClick();
  };
  // The additional menu's button and the settings' one open the same screen.
  for (const char* nome : {"bMenuSincronizar", "bSincronizar"})
    if (auto* b = findChild<QPushButton*>(QLatin1String(nome))) {
      b->setEnabled(true);
      b->setToolTip(QString());
      connect(b, &QPushButton::clicked, this, abre);
    }
  if (auto* a = findChild<QAction*>(QStringLiteral("mnSincronizar"))) {
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, abre);
  }

  // The settings tab of the main screen.
  connect(telaPrincipal_, &Abas::currentChanged, this, [this](int i) {
    if (i == 1) RegistraEventoDeUso(2000);
  });
  // A tab of an input panel that has its own event (the pre-sizing tabs).
  for (const auto& [n, tela] : telas_) {
    connect(tela, &Abas::currentChanged, this, [this, tela = tela](int i) {
      const auto& paineis = tela->Paineis();
      if (i < 0 || static_cast<std::size_t>(i) >= paineis.size()) return;
      if (const int evento = paineis[static_cast<std::size_t>(i)]->Descricao().eventoDeUso)
        RegistraEventoDeUso(evento);
    });
  }
}

void JanelaPrincipal::RegistraEventoDeUso(int PageIndex) {
  if (uso_) uso_->Registra(PageIndex, moduloAtual_);
}

}  // namespace trelix::shell
