// The Trelix window.
#include "shell/janela_principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogo.h"
#include "core/relatorio.h"
#include "core/texto.h"
#include "core/versao.h"
#include "modules/registro.h"
#include "persistence/arquivos.h"
#include "persistence/conteudo.h"
#include "services/ajuda.h"
#include "services/uso.h"
#include "shell/acessibilidade.h"
#include "shell/ajuda_qt.h"
#include "shell/atalhos.h"
#include "shell/compartilhar.h"
#include "shell/controle_do_calculo.h"
#include "shell/edicao_qt.h"
#include "shell/geometria_janela.h"
#include "shell/lista.h"
#include "shell/notas.h"
#include "shell/painel_qt.h"
#include "shell/projeto_qt.h"
#include "shell/sobreposicoes.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"
#include "shell/tela_projeto.h"

namespace trelix::shell {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QString DoMotor(const std::string& s) {
  return Q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

constexpr int kLarguraInicial = 800;
constexpr int kAlturaInicial = 600;
constexpr int kTamanhoMinimo = 300;

const char* const kTituloDaJanela = "Trelix " TRELIX_VERSAO;
const char* const kAvisoCalculoEmAndamento = "AGUARDE O TÉRMINO DO CÁLCULO";

// The services of a run on the window's thread.
class ServicosDaJanela : public Servicos {
 public:
  explicit ServicosDaJanela(JanelaPrincipal& j) : j_(j) {}
  using Servicos::Notifica;
  void Notifica(const Nota& nota) override { j_.Notifica(nota); }
  void LimpaTodasAsNotas() override { j_.LimpaTodasAsNotas(); }
  void Mensagem(const std::string& texto, const std::string&, bool centralizar) override {
    j_.Mensagem(texto, centralizar);
  }
  bool MensagemConf(const std::string& texto, const std::string& botao, bool centralizar) override {
    return j_.MensagemConf(texto, botao, centralizar);
  }
  void SalvarConteudoDoUsuario() override { j_.SalvaConteudo(); }

 private:
  JanelaPrincipal& j_;
};

QTimer* Temporizador(QObject* dono, const char* nome, int ms) {
  auto* t = new QTimer(dono);
  t->setObjectName(QString::fromLatin1(nome));
  t->setSingleShot(true);
  t->setInterval(ms);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- start-up

JanelaPrincipal::JanelaPrincipal(ConfiguracaoDaJanela cfg) : cfg_(std::move(cfg)) {
  if (!cfg_.modulos) cfg_.modulos = &ModuloRegistrado;
  servicos_ = std::make_unique<ServicosDaJanela>(*this);
  setWindowTitle(QString::fromUtf8(kTituloDaJanela));
  setObjectName(QStringLiteral("frmMain"));

  // The data folder; without one the window still works, and each save says it failed.
  try {
    pasta_ = cfg_.pastaBase.empty() ? PastaDeDados() : PastaDeDados(cfg_.pastaBase);
  } catch (...) {
    pasta_.clear();
  }

  auto* centro = new QWidget;
  centro->setObjectName(QStringLiteral("centro"));
  centro->setMinimumSize(kTamanhoMinimo, kTamanhoMinimo);
  auto* l = new QVBoxLayout(centro);
  l->setContentsMargins(0, 0, 0, 0);
  pilha_ = new QStackedWidget(centro);
  pilha_->setObjectName(QStringLiteral("pilha"));
  l->addWidget(pilha_);
  setCentralWidget(centro);

  form_.lerOrdemDoMenu = [this] { return OrdemDoMenu(); };
  form_.guardarOrdemDoMenu = [this](std::vector<int> o) { ordemDoMenuSalva_ = std::move(o); };

  telaPrincipal_ = new TelaPrincipal(form_, [this](int n) { return cfg_.modulos(n) != nullptr; });
  pilha_->addWidget(telaPrincipal_);
  connect(telaPrincipal_, &TelaPrincipal::moduloEscolhido, this, &JanelaPrincipal::ExecutaModulo);
  connect(telaPrincipal_, &TelaPrincipal::menuPressionado, this,
          [this] { MostraMenuAdicional(false); });
  connect(telaPrincipal_->BotaoInformacao(), &QToolButton::clicked, this,
          &JanelaPrincipal::QV_bInfoClick);
  connect(telaPrincipal_->BotaoMenuAdicional(), &QToolButton::clicked, this,
          [this] { MostraMenuAdicional(!menuAdicional_->isVisible()); });
  if (auto* remover = telaPrincipal_->Ajustes()->Controle(ajustes::kRemover))
    connect(static_cast<QPushButton*>(remover), &QPushButton::clicked, this,
            &JanelaPrincipal::RemoverTudo);
  connect(telaPrincipal_->Chave(ajustes::kSalvarDadosAutomaticamente), &QAbstractButton::toggled,
          this, [this](bool) {
            if (!form_.CarregandoConteudo) SalvaConteudo();
          });
  connect(telaPrincipal_->Chave(ajustes::kOrganizarMenuPorRecentes), &QAbstractButton::toggled,
          this, [this](bool ligado) {
            if (form_.CarregandoConteudo) return;
            if (ligado)
              CarregaOrdemDoMenuPrincipal();
            else
              ReorganizaMenu(true);
          });

  for (int n = 1; n <= kUltimoModulo; ++n) {
    const DefinicaoDoModulo* def = cfg_.modulos(n);
    if (!def || !def->painel) continue;
    auto* tela = new TelaDoModulo(*def, form_);
    connect(tela, &TelaDoModulo::voltar, this, [this] { ExecutaModulo(kModuloPrincipal); });
    connect(tela, &TelaDoModulo::informacao, this, &JanelaPrincipal::QV_bInfoClick);
    connect(tela, &TelaDoModulo::calcular, this, [this, n](int painel) { Calcula(n, painel); });
    connect(tela, &TelaDoModulo::salvarNoProjeto, this,
            [this, n](int painel) { projetos_->SalvarNoProjeto(n, painel); });
    connect(tela, &Abas::currentChanged, this, [this, n](int i) { AbaDoModuloAlterada(n, i); });
    pilha_->addWidget(tela);
    telas_[n] = tela;
  }
  compartilhamento_ = new Compartilhamento(*this, *telaPrincipal_, cfg_.hostDeServicos);
  CriaMenuAdicional(centro);

  notas_ = new AreaDeNotas(centro, cfg_.relogio);
  caixa_ = new CaixaDeMensagem(centro);
  conf_ = new CaixaDeConfirmacao(centro);
  conf_->aoExpirar = [this] { Notifica("CONFIRMAÇÃO EXPIROU\r\nAÇÃO CANCELADA", kNotaErro, 0); };
  processamento_ = new Processamento(centro);
  controle_ = new ControleDoCalculo(*servicos_, estado_, processamento_,
                                    cfg_.atrasoDoProcessamentoMs, this);
  connect(controle_, &ControleDoCalculo::terminado, this, &JanelaPrincipal::CalculoTerminado);
  connect(controle_, &ControleDoCalculo::tarefaTerminada, this, [this] {
    BloqueiaDuranteCalculo(false);
    if (auto fim = std::move(aoTerminarTarefa_)) fim();
  });
  projetos_ = new ProjetoNaJanela(*this, *telaPrincipal_->Projeto(), *compartilhamento_);
  connect(projetos_, &ProjetoNaJanela::projetoAlterado, this, [this] {
    AtualizaTitulo();
    AtualizaProjetosRecentes();
  });
  ajuda_ = new CamadaDeAjuda(centro, cfg_.hostDeServicos);
  ajuda_->semConexao = [this] {
    Notifica(std::string(servicos::kNotaSemConexaoAjuda), kNotaAviso);
  };
  ajuda_->antesDeMostrar = [this] { OcultaTodasJanelasPopup(); };
  connect(caixa_, &CaixaDeMensagem::fechada, this, &JanelaPrincipal::AoFecharMensagem);
  // Notices written during a run wait for the summary to be read before they expire.
  notas_->mensagemNaTela = [this] { return caixa_->isVisible(); };
  notas_->topo = [this, centro] {
    QWidget* tela = pilha_->currentWidget();
    auto* cabecalho = tela ? tela->findChild<QWidget*>(QStringLiteral("cabecalhoDasAbas")) : nullptr;
    return cabecalho && cabecalho->isVisible()
               ? cabecalho->mapTo(centro, QPoint(0, cabecalho->height())).y()
               : 0;
  };
  CriaCamadaDeEdicao(centro);
  CriaTimers();
  CriaMenuDaJanela();
  CriaServicosRemotos(centro);

  PosicionaNaTela();
  pilha_->setCurrentWidget(telaPrincipal_);

  // The defaults as the form sets them, then what the user left.
  if (!pasta_.empty()) {
    SalvarTodoConteudoDoUsuario(form_, pasta_ / std::string(kArquivoPadrao),
                                [this](const std::string& t) { Mensagem(t); });
    CarregarConteudoDoArquivo(form_, pasta_ / std::string(kArquivoDeDados),
                              [this](const std::string& t) { Mensagem(t); });
  } else {
    Mensagem(std::string(kErroAoCarregarConteudo));
  }
  // Restored values decide which rows a panel shows.
  for (auto& [n, t] : telas_)
    for (PainelQt* p : t->Paineis()) p->Reage("");

  // Keys reach the window before the focused control (arrow keys scroll the panel).
  qApp->installEventFilter(this);
  new AtalhosDaJanela(*this);
  NomeiaControles(this);
  inicializado_ = true;
  tShow_->start();
}

// 800 x 600 of client area centred 30 px above the middle of the screen, or the size and place
// of the last run; inside the screen in any case. The menu bar's height depends on the style.
void JanelaPrincipal::PosicionaNaTela() {
  const auto salva = pasta_.empty() ? std::nullopt : LeGeometria(pasta_ / kArquivoDaJanela);
  setGeometry(
      GeometriaInicial(QSize(kLarguraInicial, kAlturaInicial + menuBar()->sizeHint().height()),
                       salva, AreasDasTelas()));
  if (salva && salva->maximizada) setWindowState(windowState() | Qt::WindowMaximized);
}

JanelaPrincipal::~JanelaPrincipal() {
  // A run still going holds references to the window's state and services.
  estado_.InterromperCalculos = true;
  if (conf_) conf_->Cancela();
  if (controle_) controle_->Espera();
}

void JanelaPrincipal::CriaTimers() {
  tShow_ = Temporizador(this, "tShow", 200);
  connect(tShow_, &QTimer::timeout, this, [this] {
    LimitaJanelaATela(*this);  // the frame is known now
    ExecutaModulo(kModuloPrincipal);
    CarregaOrdemDoMenuPrincipal();
    projetos_->RestauraAoIniciar();
    pronta_ = true;
  });
  tMudarTabAtual_ = Temporizador(this, "tMudarTabAtual", 500);
  connect(tMudarTabAtual_, &QTimer::timeout, this, &JanelaPrincipal::tMudarTabAtualTimer);
  tResize_ = Temporizador(this, "tResize", 250);
  connect(tResize_, &QTimer::timeout, this, [this] {
    edicao_->EscondeDica();
    if (menuAdicional_->isVisible()) MostraMenuAdicional(true);
  });
}

void JanelaPrincipal::AtualizaTitulo() {
  QString titulo = QString::fromUtf8(kTituloDaJanela);
  if (const projetos::Projeto* p = projetos_ ? projetos_->Projeto() : nullptr) {
    QString obra = Q(p->Dados().obra).trimmed();
    if (obra.isEmpty()) obra = Q(p->Arquivo().stem().string());
    titulo += QStringLiteral(" — ") + obra;
  }
  setWindowTitle(titulo);
}

TelaDoModulo* JanelaPrincipal::Tela(int modulo) const {
  auto it = telas_.find(modulo);
  return it == telas_.end() ? nullptr : it->second;
}

void JanelaPrincipal::RegistraPainelNaEdicao(PainelQt* painel) {
  for (const ItemDoPainel* item : painel->Descricao().Controles()) {
    QWidget* w = painel->Controle(item->nome);
    if (!w) continue;
    if (item->tipo == TipoDeControle::Edit && item->textoLivre)
      edicao_->RegistraCampoDeCabecalho(static_cast<QLineEdit*>(w));
    else if (item->tipo == TipoDeControle::Edit)
      edicao_->RegistraCampoNumerico(static_cast<QLineEdit*>(w));
    else if (item->tipo == TipoDeControle::Switch || item->tipo == TipoDeControle::CheckBox)
      edicao_->RegistraChave(static_cast<QAbstractButton*>(w));
    // A grid keeps no selection once the focus has left it (its cell editor is inside).
    if (auto* grade = qobject_cast<QTableWidget*>(w))
      connect(qApp, &QApplication::focusChanged, grade, [grade](QWidget* antes, QWidget* agora) {
        auto dentro = [grade](QWidget* x) { return x && (x == grade || grade->isAncestorOf(x)); };
        if (dentro(antes) && !dentro(agora)) grade->clearSelection();
      });
  }
  edicao_->RegistraLista(painel->Lista());
}

void JanelaPrincipal::CriaCamadaDeEdicao(QWidget* centro) {
  CamadaDeEdicao::Servicos s;
  s.dicasLigadas = [this] { return telaPrincipal_->Ligado(ajustes::kExibirDicas); };
  s.notifica = [this](const Nota& n) { Notifica(n); };
  s.limpaNotas = [this] { LimpaTodasAsNotas(); };
  s.relogio = cfg_.relogio ? cfg_.relogio : [] {
    return static_cast<std::int64_t>(QDateTime::currentMSecsSinceEpoch());
  };
  edicao_ = new CamadaDeEdicao(centro, std::move(s), this);

  // The tip table, in the catalogue's order; the first row of a name wins.
  TabelaDeDicas& dicas = edicao_->Dicas();
  for (int n : OrdemDaTabelaDeDicas()) {
    if (n == kModuloPrincipal) {
      for (const auto& [nome, dica] : DicasDosAjustes()) dicas.Adiciona(nome, dica);
    } else if (TelaDoModulo* t = Tela(n)) {
      for (PainelQt* p : t->Paineis()) dicas.AdicionaPainel(p->Descricao());
    }
  }
  // Every edit and switch of the panels, in creation order, then the settings.
  for (auto& [n, t] : telas_)
    for (PainelQt* p : t->Paineis()) RegistraPainelNaEdicao(p);
  RegistraPainelNaEdicao(telaPrincipal_->Ajustes());
  if (auto* codigo = findChild<QLineEdit*>(QStringLiteral("eCodigoImportar")))
    edicao_->RegistraCodigoImportar(codigo);
  connect(notas_, &AreaDeNotas::notaMostrada, edicao_, &CamadaDeEdicao::EscondeDica);
  connect(telaPrincipal_->Chave(ajustes::kExibirDicas), &QAbstractButton::toggled, edicao_,
          [this](bool ligado) {
            if (!ligado) edicao_->EscondeDica();
          });
}

// ---------------------------------------------------------------- navigation

void JanelaPrincipal::ExecutaModulo(int Indice) {
  if (encerrando_ && Indice != kModuloPrincipal) return;
  // The run reads and writes the state of the module on screen until it ends.
  if (CalculoEmAndamento() && Indice != moduloAtual_) {
    Notifica(kAvisoCalculoEmAndamento, kNotaAviso);
    return;
  }
  // The screen being left stores the project element it holds.
  if (Indice != moduloAtual_) projetos_->SaindoDoModulo(moduloAtual_);
  try {
    QWidget* alvo = nullptr;
    if (Indice == kModuloPrincipal) {
      alvo = telaPrincipal_;
    } else if (auto it = telas_.find(Indice); it != telas_.end()) {
      alvo = it->second;
    } else {
      return;  // no engine: the menu shows the module as not available
    }
    OcultaTodasJanelasPopup();
    pilha_->setCurrentWidget(alvo);
    moduloAtual_ = Indice;
    estado_.ModuloAtual = Indice;
    if (Indice == kModuloPrincipal) {
      telaPrincipal_->Menu()->Organiza(0);
      telaPrincipal_->Ajustes()->Lista()->Organiza(0);
    } else {
      for (PainelQt* p : telas_[Indice]->Paineis()) p->Lista()->Organiza(0);
    }
    LimpaTodasAsNotas();
    RegistraEventoDeUso(-1);
    if (Indice >= 1 && Indice <= kUltimoModulo &&
        telaPrincipal_->Ligado(ajustes::kOrganizarMenuPorRecentes))
      AtualizaOrdemDoMenuPrincipal(Indice);
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
  } catch (...) {
    Notifica(kTextoInstabilidade, kNotaErro);
  }
}

void JanelaPrincipal::OcultaTodasJanelasPopup() {
  caixa_->hide();
  // A question nobody can see any more is answered "no" rather than left waiting.
  conf_->Cancela();
  if (!encerrando_ && !CalculoEmAndamento()) processamento_->Esconde();
  menuAdicional_->hide();
  if (edicao_) edicao_->EscondeDica();
  if (ajuda_ && ajuda_->isVisible()) ajuda_->Fecha();
}

// ---------------------------------------------------------------- services

void JanelaPrincipal::Notifica(const Nota& nota) {
  notas_->Notifica(nota);
}

void JanelaPrincipal::Notifica(const std::string& texto, int tipo, int tempo) {
  Nota n;
  n.Texto = texto;
  n.TipoDaNota = tipo;
  n.TempoParaAutoFechar = tempo;
  Notifica(n);
}

void JanelaPrincipal::LimpaTodasAsNotas() {
  notas_->LimpaTodasAsNotas();
}

void JanelaPrincipal::Mensagem(const std::string& texto, bool centralizar) {
  // The box covers the window: the pop-ups would float over it.
  menuAdicional_->hide();
  if (edicao_) edicao_->EscondeDica();
  caixa_->Mostra(DoMotor(texto), centralizar);
}

bool JanelaPrincipal::MensagemConf(const std::string& texto, const std::string& tituloBotao,
                                   bool centralizar) {
  if (encerrando_) return false;
  menuAdicional_->hide();
  caixa_->hide();
  return conf_->Pergunta(DoMotor(texto), Q(tituloBotao), centralizar);
}

bool JanelaPrincipal::SalvaConteudo() {
  if (pasta_.empty()) {
    Mensagem(std::string(kErroAoSalvarConteudo));
    return false;
  }
  // The data file keeps each module's own fields, never a project element's.
  bool ok = false;
  projetos_->ComCamposProprios([&] {
    ok = SalvarTodoConteudoDoUsuario(form_, pasta_ / std::string(kArquivoDeDados),
                                     [this](const std::string& t) { Mensagem(t); });
  });
  // The order the menu goes back to when "Ordenar módulos recentes" is switched on again.
  if (ok && telaPrincipal_->Ligado(ajustes::kOrganizarMenuPorRecentes))
    ordemDoMenuSalva_ = OrdemDoMenu();
  return ok;
}

void JanelaPrincipal::RemoverTudo() {
  if (CalculoEmAndamento()) {
    Notifica(kAvisoCalculoEmAndamento, kNotaAviso);
    return;
  }
  ServicosDaRemocao s;
  s.MensagemConf = [this](const std::string& t) { return MensagemConf(t, "", true); };
  s.MostraProcessamento = [this](const std::string& t) { processamento_->Mostra(Q(t)); };
  s.EscondeProcessamento = [this] { processamento_->Esconde(); };
  s.SelecionaTelaPrincipal = [this] { telaPrincipal_->setCurrentIndex(0); };
  s.Notifica = [this](const std::string& t, int tipo) { Notifica(t, tipo); };
  s.RestauraOrdemPadraoDoMenu = [this] { ReorganizaMenu(false); };
  s.Mensagem = [this](const std::string& t) { Mensagem(t); };
  s.RegistraEventoDeUso = [this](int e) { RegistraEventoDeUso(e); };
  if (pasta_.empty()) {
    Mensagem(std::string(kErroAoCarregarConteudo));
    return;
  }
  SincronizarRemoverTudo(form_, pasta_, s);
}

// ---------------------------------------------------------------- window size and exit

void JanelaPrincipal::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (tResize_) tResize_->start();
}

bool JanelaPrincipal::eventFilter(QObject* alvo, QEvent* evento) {
  if (!alvo->isWidgetType() || static_cast<QWidget*>(alvo)->window() != this)
    return QMainWindow::eventFilter(alvo, evento);
  if (evento->type() == QEvent::Wheel) {
    edicao_->FormMouseWheel();
    return QMainWindow::eventFilter(alvo, evento);
  }
  // The descriptions of the fields follow "Exibir descrições", in the pointer's tool tips too.
  if (evento->type() == QEvent::ToolTip && !telaPrincipal_->Ligado(ajustes::kExibirDicas) &&
      alvo->property("descricao").toBool())
    return true;
  if (evento->type() != QEvent::KeyPress) return QMainWindow::eventFilter(alvo, evento);
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const bool acima = tecla->key() == Qt::Key_Up, abaixo = tecla->key() == Qt::Key_Down;
  if (!acima && !abaixo) return QMainWindow::eventFilter(alvo, evento);
  // Controls that use the arrows themselves keep them.
  auto* botao = qobject_cast<QAbstractButton*>(alvo);
  if (qobject_cast<QComboBox*>(alvo) || (botao && botao->group()) ||
      alvo->inherits("QAbstractSpinBox") ||
      alvo->inherits("QAbstractItemView") || alvo->inherits("QAbstractScrollArea") ||
      alvo->inherits("QTabBar"))
    return QMainWindow::eventFilter(alvo, evento);
  auto it = telas_.find(moduloAtual_);
  if (it == telas_.end() || it->second->currentIndex() >= it->second->IndiceDosResultados() ||
      caixa_->isVisible() || conf_->isVisible())
    return QMainWindow::eventFilter(alvo, evento);
  edicao_->EscondeDica();
  QScrollBar* barra = it->second->PainelNaTela()->Lista()->verticalScrollBar();
  const int passo = std::max(1, height() * 5 / 100);
  barra->setValue(barra->value() + (abaixo ? passo : -passo));
  return true;
}

void JanelaPrincipal::Espera(int ms) {
  if (ms <= 0) {
    QApplication::processEvents();
    return;
  }
  QEventLoop laco;
  QTimer::singleShot(ms, &laco, &QEventLoop::quit);
  laco.exec();
}

void JanelaPrincipal::closeEvent(QCloseEvent* e) {
  if (encerrado_) {
    e->accept();
    return;
  }
  if (encerrando_) {  // a second request while the sequence runs
    e->ignore();
    return;
  }
  encerrando_ = true;
  if (!pasta_.empty()) GravaGeometria(pasta_ / kArquivoDaJanela, GeometriaAtual(*this));
  try {
    OcultaTodasJanelasPopup();
    LimpaTodasAsNotas();
  } catch (...) {
    // Pop-ups and notices hold no data; closing goes on to the save below.
  }
  try {
    processamento_->Mostra(QStringLiteral("Encerrando"));
    Notifica("FINALIZANDO SESSÃO", kNotaNeutra, 9999);
  } catch (...) {
    // Only the closing notice is missed; the save below still runs.
  }
  // Stop the long searches and any question, and let a run still going finish first: it may be
  // about to save, and the final save below must come after it.
  estado_.InterromperCalculos = true;
  conf_->Cancela();
  controle_->Encerrando();
  controle_->Espera();
  // The element on screen goes back into its project, and the project is remembered.
  try {
    projetos_->AoEncerrar();
  } catch (const std::exception&) {
    // The store refused (a full disk): it has said why in a notice; the user's data file below
    // is still written.
  }
  try {
    // Back to the main screen without clearing the closing notice.
    pilha_->setCurrentWidget(telaPrincipal_);
    moduloAtual_ = estado_.ModuloAtual = kModuloPrincipal;
    telaPrincipal_->setCurrentIndex(0);
    processamento_->DefineTexto(QStringLiteral("Encerrando..."));
  } catch (...) {
    // Going back to the main screen is only what is shown; the save below does not need it.
  }
  SalvaConteudo();
  try {
    Espera(cfg_.pausaDeEncerramentoMs);
    processamento_->DefineTexto(QStringLiteral("Encerrado"));
    Espera(cfg_.pausaDeEncerramentoMs);
  } catch (...) {
    // The closing pauses only show progress; the content was saved above.
  }
  encerrado_ = true;
  e->accept();
}

}  // namespace trelix::shell
