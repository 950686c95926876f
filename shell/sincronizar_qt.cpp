// The synchronisation screen and its handlers.
#include "shell/sincronizar_qt.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "core/compartilhamento.h"
#include "persistence/arquivos.h"
#include "persistence/conteudo.h"
#include "services/sincronizacao.h"
#include "shell/janela_principal.h"
#include "shell/segundo_plano.h"

namespace trelix::shell {

namespace {

// Takes the length from the view itself, so the view does not need to end in a null character; the
// size is cast to the int that QString::fromUtf8 expects.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Creates a centred, word-wrapped label owned by `pai`; when `nome` is null the object name stays
// unset.
QLabel* Texto(const QString& texto, QWidget* pai, const char* nome = nullptr) {
  auto* l = new QLabel(texto, pai);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  if (nome) l->setObjectName(QString::fromLatin1(nome));
  return l;
}

QPushButton* Botao(const QString& texto, QWidget* pai, const char* nome) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// A notice with empty text shows nothing, so results that carry no notice pass through without a
// sound.
void MostraAviso(JanelaPrincipal& j, const servicos::Aviso& a) {
  if (!a.texto.empty()) j.Notifica(a.texto, a.tipo, a.tempo);
}

}  // namespace

// All three panels are built into the one card and stay in its layout; MostraPainel only changes
// which one is visible, so switching panels never rebuilds widgets.
TelaDeSincronizacao::TelaDeSincronizacao(QWidget* pai, JanelaPrincipal& janela,
                                         std::string hostDeServicos)
    : Sobreposicao(pai), janela_(janela), host_(std::move(hostDeServicos)) {
  setObjectName(QStringLiteral("lSincronizar"));
  // The card is kept between 260 and 520 px wide.
  CentraCartao(520, 260);

  auto* l = new QVBoxLayout(cartao_);
  auto* topo = new QHBoxLayout;
  voltar_ = new QToolButton(cartao_);
  voltar_->setObjectName(QStringLiteral("bVoltarSincronizar"));
  voltar_->setText(QStringLiteral("‹"));
  voltar_->setAccessibleName(QStringLiteral("Voltar"));
  fechar_ = new QToolButton(cartao_);
  fechar_->setObjectName(QStringLiteral("bFecharSincronizar"));
  fechar_->setText(QStringLiteral("×"));
  fechar_->setAccessibleName(QStringLiteral("Fechar"));
  topo->addWidget(voltar_);
  topo->addWidget(Texto(QStringLiteral("SINCRONIZAR DISPOSITIVOS"), cartao_), 1);
  topo->addWidget(fechar_);
  l->addLayout(topo);

  opcoes_ = new QWidget(cartao_);
  opcoes_->setObjectName(QStringLiteral("lSincOpc"));
  auto* lo = new QVBoxLayout(opcoes_);
  lo->addWidget(Texto(QStringLiteral("1"), opcoes_));
  lo->addWidget(Texto(QStringLiteral("Exportar dados desse dispositivo para outro"), opcoes_));
  QPushButton* exporta = Botao(QStringLiteral("EXPORTAR"), opcoes_, "bExportarDados");
  lo->addWidget(exporta);
  lo->addWidget(Texto(QStringLiteral("2"), opcoes_));
  lo->addWidget(Texto(QStringLiteral("Importar dados de outro dispositivo para esse"), opcoes_));
  QPushButton* abreImportar = Botao(QStringLiteral("IMPORTAR"), opcoes_, "Button50");
  lo->addWidget(abreImportar);
  l->addWidget(opcoes_);

  exportar_ = new QWidget(cartao_);
  exportar_->setObjectName(QStringLiteral("lExportar"));
  auto* le = new QVBoxLayout(exportar_);
  le->addWidget(Texto(QStringLiteral("No outro dispositivo, acesse a tela de IMPORTAR dados"),
                      exportar_));
  le->addWidget(Texto(QStringLiteral("Para importar DADOS DE CÁLCULO use o código"), exportar_));
  auto* lc = new QHBoxLayout;
  codigoExportado_ = Texto(QString(), exportar_, "txtExportar1");
  codigoExportado_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPushButton* info = Botao(QStringLiteral("?"), exportar_, "Button51");
  info->setAccessibleName(QStringLiteral("Sobre o código"));
  lc->addWidget(codigoExportado_, 1);
  lc->addWidget(info);
  le->addLayout(lc);
  le->addWidget(Texto(
      QStringLiteral("Conclua a sincronização importando em outro dispositivo dentro de 72h"),
      exportar_));
  l->addWidget(exportar_);

  importar_ = new QWidget(cartao_);
  importar_->setObjectName(QStringLiteral("lImportar"));
  auto* li = new QVBoxLayout(importar_);
  li->addWidget(Texto(QStringLiteral("Digite o código de sincronização gerado anteriormente"),
                      importar_));
  codigo_ = new QLineEdit(importar_);
  codigo_->setObjectName(QStringLiteral("eCodigoImportar"));
  codigo_->setPlaceholderText(QStringLiteral("Código"));
  codigo_->setMaxLength(servicos::kTamanhoDoCodigo);
  codigo_->setAlignment(Qt::AlignCenter);
  // The validator accepts only letters and digits, from zero to six of them, so partial codes are
  // allowed while typing; the length cap comes separately from kTamanhoDoCodigo.
  codigo_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,6}")), codigo_));
  // textEdited fires only for the user's edits and not for the setText below, so upper-casing does
  // not trigger itself again; the cursor is put back because setText moves it to the end.
  connect(codigo_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int cursor = codigo_->cursorPosition();
    codigo_->setText(t.toUpper());
    codigo_->setCursorPosition(cursor);
  });
  li->addWidget(codigo_);
  li->addWidget(Texto(QStringLiteral("Clique para sincronizar dispositivos"), importar_));
  QPushButton* importa = Botao(QStringLiteral("IMPORTAR"), importar_, "bImportarDados");
  li->addWidget(importa);
  l->addWidget(importar_);

  connect(fechar_, &QToolButton::clicked, this, &TelaDeSincronizacao::bFecharSincronizarClick);
  connect(voltar_, &QToolButton::clicked, this, &TelaDeSincronizacao::bVoltarSincronizarClick);
  connect(exporta, &QPushButton::clicked, this, &TelaDeSincronizacao::bExportarDadosClick);
  connect(abreImportar, &QPushButton::clicked, this, &TelaDeSincronizacao::Button50Click);
  connect(info, &QPushButton::clicked, this, &TelaDeSincronizacao::Button51Click);
  connect(importa, &QPushButton::clicked, this, &TelaDeSincronizacao::bImportarDadosClick);
  // Pressing Enter in the code field runs the same import as the button, including its busy guard.
  connect(codigo_, &QLineEdit::returnPressed, this, &TelaDeSincronizacao::bImportarDadosClick);
  MostraPainel(opcoes_);
}

void TelaDeSincronizacao::MostraPainel(QWidget* painel) {
  // Exactly one of the three panels ends up visible; a widget that is none of them would hide all
  // three.
  for (QWidget* p : {opcoes_, exportar_, importar_}) p->setVisible(p == painel);
  // The back button only on the second-level panels; close only on the choice panel.
  voltar_->setVisible(painel != opcoes_);
  fechar_->setVisible(painel == opcoes_);
}

void TelaDeSincronizacao::bSincronizarClick() {
  // Other popups are hidden first, and the choice panel is forced whatever panel was left open
  // last time, before the layer is shown.
  janela_.OcultaTodasJanelasPopup();
  MostraPainel(opcoes_);
  Mostra();
  janela_.RegistraEventoDeUso(servicos::kEventoSincronizar);
}

void TelaDeSincronizacao::bFecharSincronizarClick() {
  hide();
}

void TelaDeSincronizacao::bVoltarSincronizarClick() {
  // Going back drops any partly typed code, so the import panel always reopens empty.
  codigo_->clear();
  MostraPainel(opcoes_);
}

void TelaDeSincronizacao::Button50Click() {
  codigo_->clear();
  MostraPainel(importar_);
  // The field gets the focus so the user can type the code right away.
  codigo_->setFocus();
  janela_.RegistraEventoDeUso(servicos::kEventoImportar);
}

void TelaDeSincronizacao::Button51Click() {
  janela_.Mensagem(std::string(servicos::kInformacaoDoCodigo), true);
}

servicos::ClienteDeSincronizacao TelaDeSincronizacao::Cliente() const {
  // With an empty host the client is default-constructed; otherwise it is bound to `host_`.
  return host_.empty() ? servicos::ClienteDeSincronizacao()
                       : servicos::ClienteDeSincronizacao(host_);
}

void TelaDeSincronizacao::Ocupa(const QString& texto) {
  // `ocupada_` is the guard that both export and import check first: it is set here before the
  // worker starts and cleared by Libera in the completion callback, so clicks made while a request
  // runs are ignored.
  ocupada_ = true;
  janela_.Processando()->Mostra(texto);
}

void TelaDeSincronizacao::Libera() {
  ocupada_ = false;
  janela_.Processando()->Esconde();
}

void TelaDeSincronizacao::bExportarDadosClick() {
  if (ocupada_) return;
  std::string conteudo, dispositivo;
  try {
    // The fields on screen, whatever the auto-save switch: the other device gets every input.
    conteudo = ConteudoParaTransferir(janela_.Formulario());
    // A default QSize is -1 by -1, so with no screen the device description gets those values.
    QSize tela;
    if (QScreen* s = janela_.screen()) tela = s->size();
    dispositivo = SobreDispositivoAtual(QSysInfo::prettyProductName().toStdString(),
                                        tela.width(), tela.height());
  } catch (const std::exception&) {
    return;  // errors end the export quietly, as the service's failures do
  }
  // The usage event is logged only once the content and device text were built without an
  // exception.
  janela_.RegistraEventoDeUso(servicos::kEventoExportar);
  // The request goes off the window's thread: a slow service does not freeze the window.
  Ocupa(QStringLiteral("Exportando"));
  EmSegundoPlano<servicos::ResultadoDaExportacao>(
      this,
      [cliente = Cliente(), pasta = janela_.Pasta(), conteudo, dispositivo] {
        return servicos::ExportaDados(cliente, pasta, conteudo, dispositivo);
      },
      [this](const servicos::ResultadoDaExportacao& r) {
        // This runs on the window's thread only while the screen still exists; a failure keeps the
        // current panel, and the notice is shown whether the export succeeded or not.
        Libera();
        if (r.ok) {
          codigoExportado_->setText(Q(r.codigo));
          MostraPainel(exportar_);
        }
        MostraAviso(janela_, r.aviso);
      });
}

void TelaDeSincronizacao::bImportarDadosClick() {
  if (ocupada_) return;
  const std::string digitado = codigo_->text().toStdString();
  // A code that cannot be one is refused without a request.
  if (servicos::CodigoDigitado(digitado).empty()) {
    MostraAviso(janela_, {std::string(servicos::kAvisoCodigoInvalido), kNotaAviso});
    return;
  }
  // The requests run off the window's thread; the confirmation and the restore come back to
  // it, the worker waiting for them.
  FormularioDaJanela& form = janela_.Formulario();
  servicos::PassosDaImportacao passos;
  // The form's component list is copied here on the window's thread, so the worker can check
  // content without touching the form.
  passos.reconhece = [conhecidos = form.Componentes()](const std::string& c) {
    return ConteudoComDados(c, conhecidos);
  };
  QPointer<TelaDeSincronizacao> eu(this);
  // Runs `f` on the window's thread and blocks the worker until it returns, which is what makes
  // the by-reference capture of `r` and `f` valid. It must be called only from the worker, because
  // a blocking queued call made from the window's own thread would deadlock. If the screen is
  // gone, `r` stays false and the step counts as refused.
  auto naJanela = [eu](const std::function<bool(TelaDeSincronizacao&)>& f) {
    bool r = false;
    QMetaObject::invokeMethod(
        qApp, [&] {
          if (eu) r = f(*eu);
        },
        Qt::BlockingQueuedConnection);
    return r;
  };
  passos.confirma = [naJanela](const std::string& texto, const std::string& botao) {
    return naJanela([&](TelaDeSincronizacao& t) {
      // The processing overlay is hidden so it does not cover the question, and it is shown again
      // only on yes; on no it stays hidden.
      t.janela_.Processando()->Esconde();
      const bool sim = t.janela_.MensagemConf(texto, botao, true);
      if (sim) t.janela_.Processando()->Mostra(QStringLiteral("Importando"));
      return sim;
    });
  };
  passos.aplica = [naJanela](const std::string& c) {
    return naJanela([&](TelaDeSincronizacao& t) {
      // Without a data folder there is nowhere to write the file, so the step is refused.
      if (t.janela_.Pasta().empty()) return false;
      // The file first, atomically: if it cannot be written, nothing has changed.
      try {
        EscreveArquivoAtomicamente(t.janela_.Pasta() / std::string(kArquivoDeDados), c + "\r\n");
      } catch (const std::exception&) {
        return false;
      }
      // The form is reloaded only after the file was written, and the loader's messages go to the
      // message box.
      CarregarTodoConteudoDoUsuario(t.janela_.Formulario(), c,
                                    [&t](const std::string& m) { t.janela_.Mensagem(m); });
      return true;
    });
  };
  Ocupa(QStringLiteral("Importando"));
  EmSegundoPlano<servicos::ResultadoDaImportacao>(
      this,
      [cliente = Cliente(), digitado, passos] {
        return servicos::ImportaDados(cliente, digitado, passos);
      },
      [this](const servicos::ResultadoDaImportacao& r) {
        // On success the code is cleared, the screen closes and the main menu order is reloaded.
        // When nothing was confirmed and there is no notice, only the code is cleared. In every
        // other case the typed code is kept so the user can try again.
        Libera();
        if (r.ok) {
          codigo_->clear();
          hide();
          janela_.CarregaOrdemDoMenuPrincipal();
        } else if (!r.confirmado && r.aviso.texto.empty()) {
          codigo_->clear();
        }
        MostraAviso(janela_, r.aviso);
      });
}

void TelaDeSincronizacao::Escape() {
  // Escape on the choice panel closes the screen; on either other panel it goes back to the choice
  // panel.
  if (opcoes_->isVisible())
    bFecharSincronizarClick();
  else
    bVoltarSincronizarClick();
}

void TelaDeSincronizacao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Escape();
    return;
  }
  // Every key other than Escape goes to the base class.
  Sobreposicao::keyPressEvent(e);
}

}  // namespace trelix::shell
