// The Trelix window.
#include "shell/janela_principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogo.h"
#include "core/relatorio.h"
#include "core/texto.h"
#include "modules/registro.h"
#include "persistence/arquivos.h"
#include "persistence/conteudo.h"
#include "services/ajuda.h"
#include "shell/abas.h"
#include "shell/ajuda_qt.h"
#include "shell/chave.h"
#include "shell/edicao_qt.h"
#include "shell/lista.h"
#include "shell/notas.h"
#include "shell/painel_qt.h"
#include "shell/sobreposicoes.h"

namespace trelix::shell {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }
QString DoMotor(const std::string& s) { return Q(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

constexpr int kLarguraInicial = 800;
constexpr int kAlturaInicial = 600;
constexpr int kTamanhoMinimo = 300;
constexpr int kLarguraDosAjustes = 760;

const char* const kTituloDaJanela = "Trelix 14.26";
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

// The services of a run on its own thread: every call is carried out on the window's thread,
// in the order the run made it. The save and the confirmation wait for their answer.
class ServicosDoCalculo : public Servicos {
 public:
  explicit ServicosDoCalculo(JanelaPrincipal& j) : j_(j) {}
  using Servicos::Notifica;
  void Notifica(const Nota& nota) override {
    QMetaObject::invokeMethod(&j_, [j = &j_, nota] { j->Notifica(nota); }, Qt::QueuedConnection);
  }
  void LimpaTodasAsNotas() override {
    QMetaObject::invokeMethod(&j_, [j = &j_] { j->LimpaTodasAsNotas(); }, Qt::QueuedConnection);
  }
  void Mensagem(const std::string& texto, const std::string&, bool centralizar) override {
    QMetaObject::invokeMethod(
        &j_, [j = &j_, texto, centralizar] { j->Mensagem(texto, centralizar); },
        Qt::QueuedConnection);
  }
  bool MensagemConf(const std::string& texto, const std::string& botao, bool centralizar) override {
    bool resposta = false;
    QMetaObject::invokeMethod(
        &j_, [&] { resposta = j_.MensagemConf(texto, botao, centralizar); },
        Qt::BlockingQueuedConnection);
    return resposta;
  }
  void SalvarConteudoDoUsuario() override {
    QMetaObject::invokeMethod(&j_, [j = &j_] { j->SalvaConteudo(); },
                              Qt::BlockingQueuedConnection);
  }

 private:
  JanelaPrincipal& j_;
};

}  // namespace

// ---------------------------------------------------------------- start-up

JanelaPrincipal::JanelaPrincipal(ConfiguracaoDaJanela cfg) : cfg_(std::move(cfg)) {
  if (!cfg_.modulos) cfg_.modulos = &ModuloRegistrado;
  servicos_ = std::make_unique<ServicosDaJanela>(*this);
  servicosDoCalculo_ = std::make_unique<ServicosDoCalculo>(*this);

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

  telaPrincipal_ = CriaTelaPrincipal();
  pilha_->addWidget(telaPrincipal_);
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (const DefinicaoDoModulo* def = cfg_.modulos(n); def && def->painel)
      CriaTelaDoModulo(n, def);
  CriaMenuAdicional(centro);

  notas_ = new AreaDeNotas(centro, cfg_.relogio);
  caixa_ = new CaixaDeMensagem(centro);
  conf_ = new CaixaDeConfirmacao(centro);
  conf_->aoExpirar = [this] { Notifica("CONFIRMAÇÃO EXPIROU\r\nAÇÃO CANCELADA", kNotaErro, 0); };
  processamento_ = new Processamento(centro);
  ajuda_ = new CamadaDeAjuda(centro, cfg_.hostDeServicos);
  ajuda_->semConexao = [this] { Notifica(std::string(servicos::kNotaSemConexaoAjuda), kNotaAviso); };
  ajuda_->antesDeMostrar = [this] { OcultaTodasJanelasPopup(); };
  connect(caixa_, &CaixaDeMensagem::fechada, this, &JanelaPrincipal::AoFecharMensagem);
  // Notices written during a run wait for the summary to be read before they expire.
  notas_->mensagemNaTela = [this] { return caixa_->isVisible(); };
  CriaCamadaDeEdicao(centro);

  tShow_ = new QTimer(this);
  tShow_->setObjectName(QStringLiteral("tShow"));
  tShow_->setSingleShot(true);
  tShow_->setInterval(200);
  connect(tShow_, &QTimer::timeout, this, [this] {
    ExecutaModulo(kModuloPrincipal);
    CarregaOrdemDoMenuPrincipal();
    pronta_ = true;
  });
  tMudarTabAtual_ = new QTimer(this);
  tMudarTabAtual_->setObjectName(QStringLiteral("tMudarTabAtual"));
  tMudarTabAtual_->setSingleShot(true);
  tMudarTabAtual_->setInterval(500);
  connect(tMudarTabAtual_, &QTimer::timeout, this, &JanelaPrincipal::tMudarTabAtualTimer);
  tResize_ = new QTimer(this);
  tResize_->setObjectName(QStringLiteral("tResize"));
  tResize_->setSingleShot(true);
  tResize_->setInterval(250);
  connect(tResize_, &QTimer::timeout, this, [this] {
    edicao_->EscondeDica();
    if (menuAdicional_->isVisible()) MostraMenuAdicional(true);
  });
  tAtrasoDoProcessamento_ = new QTimer(this);
  tAtrasoDoProcessamento_->setSingleShot(true);
  tAtrasoDoProcessamento_->setInterval(cfg_.atrasoDoProcessamentoMs);
  connect(tAtrasoDoProcessamento_, &QTimer::timeout, this, [this] {
    if (CalculoEmAndamento() && !encerrando_) processamento_->Mostra(QStringLiteral("Processando"));
  });

  CriaMenuDaJanela();

  // 800 x 600 of client area, centred 30 px above the middle of the screen.
  resize(kLarguraInicial, kAlturaInicial + menuBar()->sizeHint().height());
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    const QRect area = tela->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2 + 30));
  }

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

  // Keys reach the window before the focused control (arrow keys scroll the panel).
  qApp->installEventFilter(this);
  inicializado_ = true;
  tShow_->start();
}

JanelaPrincipal::~JanelaPrincipal() {
  // A run still going holds references to the window's state and services.
  estado_.InterromperCalculos = true;
  if (conf_) conf_->Cancela();
  EsperaFimDoCalculo();
}

QWidget* JanelaPrincipal::CriaTelaPrincipal() {
  tabTrelix_ = new Abas(QStringLiteral("tabTrelix"));

  // Toolbar: the product label at the left, help and the additional menu at the right.
  auto* esquerda = new QWidget;
  esquerda->setObjectName(QStringLiteral("cantoDaAba"));
  auto* le = new QHBoxLayout(esquerda);
  le->setContentsMargins(0, 0, 0, 0);
  auto* marca = new QLabel(QStringLiteral("Trelix"));
  marca->setObjectName(QStringLiteral("marca"));
  marca->setAlignment(Qt::AlignVCenter);
  le->addWidget(marca);
  tabTrelix_->setCornerWidget(esquerda, Qt::TopLeftCorner);

  auto* direita = new QWidget;
  direita->setObjectName(QStringLiteral("cantoDaAba"));
  auto* ld = new QHBoxLayout(direita);
  ld->setContentsMargins(0, 0, 6, 0);
  ld->setSpacing(2);
  QToolButton* info = CriaBotaoDeInformacao(QStringLiteral("QV_bInfo"));
  botaoMenuAdicional_ = new QToolButton;
  botaoMenuAdicional_->setObjectName(QStringLiteral("QV_bMenuAdicional"));
  botaoMenuAdicional_->setText(QStringLiteral("⋮"));
  botaoMenuAdicional_->setToolTip(QStringLiteral("Mais opções"));
  connect(botaoMenuAdicional_, &QToolButton::clicked, this,
          [this] { MostraMenuAdicional(!menuAdicional_->isVisible()); });
  ld->addWidget(info);
  ld->addWidget(botaoMenuAdicional_);
  tabTrelix_->setCornerWidget(direita, Qt::TopRightCorner);

  QWidget* menu = CriaMenuDeModulos();
  menu->setObjectName(QStringLiteral("QV_tiMenu"));
  tabTrelix_->addTab(menu, QStringLiteral("MÓDULOS"));
  QWidget* ajustes = CriaAjustes();
  ajustes->setObjectName(QStringLiteral("QV_tiConfig"));
  tabTrelix_->addTab(ajustes, QStringLiteral("AJUSTES"));
  connect(tabTrelix_, &Abas::tabBarClicked, this, [this](int) { MostraMenuAdicional(false); });
  connect(tabTrelix_, &Abas::cabecalhoPressionado, this, [this] { MostraMenuAdicional(false); });
  return tabTrelix_;
}

QWidget* JanelaPrincipal::CriaMenuDeModulos() {
  auto* pagina = new QWidget;
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  menu_ = new ListaDeItens(QStringLiteral("QV_lMenu"), kLarguraDosAjustes, 30);
  for (int n = 1; n <= kUltimoModulo; ++n) {
    const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(n)];
    const bool existe = cfg_.modulos(n) != nullptr;
    auto* item = new ItemDaLista(false);
    item->setObjectName(Q(m.itemDoMenu));
    item->setProperty("papel", "itemMenu");
    item->setProperty("modulo", n);
    item->tagDoItem = n;
    item->clicavel = true;
    item->setEnabled(existe);
    item->setCursor(existe ? Qt::PointingHandCursor : Qt::ArrowCursor);
    item->setToolTip(existe ? Q(m.titulo) : QStringLiteral("Em desenvolvimento"));
    auto* h = new QHBoxLayout(item);
    h->setContentsMargins(16, 0, 16, 0);
    h->setSpacing(12);
    QString codigo = Q(m.prefixo);
    codigo.chop(1);
    auto* sigla = new QLabel(codigo, item);
    sigla->setProperty("papel", "siglaMenu");
    sigla->setAlignment(Qt::AlignCenter);
    sigla->setFixedSize(34, 22);
    auto* legenda = new QLabel(Q(m.legenda), item);
    legenda->setProperty("papel", "legendaMenu");
    legenda->setObjectName(QStringLiteral("legenda"));
    h->addWidget(sigla);
    h->addWidget(legenda, 1);
    if (!existe) {
      auto* nota = new QLabel(QStringLiteral("Em desenvolvimento"), item);
      nota->setProperty("papel", "notaMenu");
      h->addWidget(nota);
    } else {
      auto* seta = new QLabel(QStringLiteral("›"), item);
      seta->setProperty("papel", "setaMenu");
      h->addWidget(seta);
    }
    item->DefineLegenda(legenda);
    menu_->AdicionaItem(item);
  }
  connect(menu_, &ListaDeItens::itemPressionado, this, [this] { MostraMenuAdicional(false); });
  connect(menu_, &ListaDeItens::itemAcionado, this,
          [this](ItemDaLista* item) { ExecutaModulo(item->property("modulo").toInt()); });
  l->addWidget(menu_);
  return pagina;
}

QWidget* JanelaPrincipal::CriaAjustes() {
  auto* pagina = new QWidget;
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  ajustes_ = new ListaDeItens(QStringLiteral("QV_lConfig"), kLarguraDosAjustes, 35);
  l->addWidget(ajustes_);

  auto chave = [this](const char* nome, const QString& legenda, bool padrao) {
    auto* c = new Chave;
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(padrao);
    c->setProperty("tag", 0);
    ajustes_->AdicionaLinha(legenda, c);
    form_.Registra(c, TipoDeComponente::Switch, 0);
    return c;
  };
  auto botao = [this](const char* nome, const QString& legenda, const QString& texto,
                      bool disponivel) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumWidth(150);
    b->setEnabled(disponivel);
    if (!disponivel) b->setToolTip(QStringLiteral("Disponível em uma próxima versão"));
    ajustes_->AdicionaLinha(legenda, b);
    return b;
  };

  ajustes_->AdicionaCabecalho(QStringLiteral("Definições"));
  cSalvarDadosAutomaticamente_ =
      chave("cSalvarDadosAutomaticamente", QStringLiteral("Salvamento automático"), true);
  cExibirDicas_ = chave("QV_sExibirDicas", QStringLiteral("Exibir descrições"), true);
  cOrganizarMenuPorRecentes_ =
      chave("cOrganizarMenuPorRecentes", QStringLiteral("Ordenar módulos recentes"), true);

  ajustes_->AdicionaCabecalho(QStringLiteral("Resultados"));
  cAlternarParaAba_ = chave("cAlternarParaAbaDeResultadosAutomativamente",
                            QStringLiteral("Exibir relatório após calcular"), true);
  cComFormatacao_ =
      chave("cMemoriaDeCalculoComFormatacao", QStringLiteral("Relatórios com formatação"), true);
  cCabecalho_ = chave("cCabecalhoNosRelatorios", QStringLiteral("Relatórios com cabeçalho"), true);
  cListarVariaveis_ =
      chave("cListarVariaveisNoInicio", QStringLiteral("Listagem de variáveis"), true);
  auto* formato = new CaixaDeSelecao;
  formato->setObjectName(QStringLiteral("cFormatoCompartilhar"));
  formato->addItems({QStringLiteral("PDF"), QStringLiteral("HTM"), QStringLiteral("TXT")});
  formato->setCurrentIndex(0);
  formato->setFixedWidth(150);
  ajustes_->AdicionaLinha(QStringLiteral("Compartilhar no formato"), formato);
  form_.Registra(formato, TipoDeComponente::Combo, 0);

  ajustes_->AdicionaCabecalho(QStringLiteral("Sincronização"));
  botao("bSincronizar", QStringLiteral("Importar / Exportar"), QStringLiteral("SINCRONIZAR"), false);
  QPushButton* remover =
      botao("bRemover", QStringLiteral("Limpar tudo"), QStringLiteral("REMOVER"), true);
  remover->setProperty("papel", "perigo");
  connect(remover, &QPushButton::clicked, this, &JanelaPrincipal::RemoverTudo);

  ajustes_->AdicionaCabecalho(QStringLiteral("Cabeçalho relatórios"));
  const char* const nomes[] = {"eID1", "eID2", "eID3"};
  const QString prompts[] = {QStringLiteral("Nome"), QStringLiteral("Endereço"),
                             QStringLiteral("Telefone, e-mail")};
  for (int i = 0; i < 3; ++i) {
    auto* item = new ItemDaLista(false);
    auto* h = new QHBoxLayout(item);
    h->setContentsMargins(16, 0, 16, 0);
    auto* e = new QLineEdit(item);
    e->setObjectName(QString::fromLatin1(nomes[i]));
    e->setPlaceholderText(prompts[i]);
    e->setToolTip(QStringLiteral("Use %  para quebrar a linha no cabeçalho"));
    h->addWidget(e);
    item->DefineControle(e);
    ajustes_->AdicionaItem(item);
    form_.Registra(e, TipoDeComponente::Edit, 0);
    eID_[static_cast<size_t>(i)] = e;
  }

  ajustes_->AdicionaCabecalho(QStringLiteral("Suporte Técnico"));
  botao("bGerarDiagnostico", QStringLiteral("Diagnóstico"), QStringLiteral("GERAR"), false);
  botao("bFaleConosco", QStringLiteral("Enviar mensagem"), QStringLiteral("FALE CONOSCO"), false);

  connect(cSalvarDadosAutomaticamente_, &QAbstractButton::toggled, this, [this](bool) {
    if (!form_.CarregandoConteudo) SalvaConteudo();
  });
  connect(cOrganizarMenuPorRecentes_, &QAbstractButton::toggled, this, [this](bool ligado) {
    if (form_.CarregandoConteudo) return;
    if (ligado)
      CarregaOrdemDoMenuPrincipal();
    else
      ReorganizaMenu(true);
  });
  return pagina;
}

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
  auto adiciona = [&](const char* nome, const QString& texto, bool disponivel) {
    auto* b = new QPushButton(texto, lista);
    b->setObjectName(QString::fromLatin1(nome));
    b->setEnabled(disponivel);
    if (!disponivel) b->setToolTip(QStringLiteral("Disponível em uma próxima versão"));
    ll->addWidget(b);
    return b;
  };
  adiciona("bMenuSincronizar", QStringLiteral("SINCRONIZAR"), false);
  QPushButton* ajuda = adiciona("bMenuAjuda", QStringLiteral("AJUDA"), true);
  connect(ajuda, &QPushButton::clicked, this, &JanelaPrincipal::QV_bInfoClick);
  QPushButton* sobre = adiciona("bSobre", QStringLiteral("SOBRE"), true);
  connect(sobre, &QPushButton::clicked, this, &JanelaPrincipal::bSobreClick);
  l->addWidget(lista);
  menuAdicional_->setFixedWidth(190);
  menuAdicional_->hide();
}

void JanelaPrincipal::CriaTelaDoModulo(int numero, const DefinicaoDoModulo* def) {
  const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(numero)];
  const QString prefixo = Q(m.prefixo);
  TelaDoModulo t;
  t.numero = numero;
  t.definicao = def;

  t.tab = new Abas(Q(m.tabControl));
  t.tela = t.tab;

  auto* canto = new QWidget;
  canto->setObjectName(QStringLiteral("cantoDaAba"));
  auto* lc = new QHBoxLayout(canto);
  lc->setContentsMargins(4, 0, 0, 0);
  lc->setSpacing(0);
  t.voltar = new QToolButton;
  t.voltar->setObjectName(prefixo + QStringLiteral("bVoltar"));
  t.voltar->setText(QStringLiteral("←"));
  t.voltar->setProperty("papel", "voltar");
  t.voltar->setToolTip(QStringLiteral("Voltar ao menu de módulos"));
  auto* titulo = new QLabel(Q(m.legenda));
  titulo->setObjectName(QStringLiteral("tituloDoModulo"));
  titulo->setToolTip(Q(m.titulo));
  lc->addWidget(t.voltar);
  lc->addWidget(titulo);
  t.tab->setCornerWidget(canto, Qt::TopLeftCorner);
  auto* direita = new QWidget;
  direita->setObjectName(QStringLiteral("cantoDaAba"));
  auto* ldir = new QHBoxLayout(direita);
  ldir->setContentsMargins(0, 0, 6, 0);
  ldir->addWidget(CriaBotaoDeInformacao(prefixo + QStringLiteral("bInfo")));
  t.tab->setCornerWidget(direita, Qt::TopRightCorner);
  connect(t.voltar, &QToolButton::clicked, this, [this] { ExecutaModulo(kModuloPrincipal); });

  // Input tab: the panel, with the run's button below it.
  auto* dados = new QWidget;
  dados->setObjectName(prefixo + QStringLiteral("tiDados"));
  auto* ld = new QVBoxLayout(dados);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->setSpacing(0);
  t.painel = new PainelQt(*def->painel, form_, this);
  ld->addWidget(t.painel->Lista(), 1);
  auto* barra = new QWidget;
  barra->setObjectName(QStringLiteral("barraDeAcoes"));
  barra->setAttribute(Qt::WA_StyledBackground);
  auto* lb = new QHBoxLayout(barra);
  lb->setContentsMargins(16, 10, 16, 10);
  lb->addStretch(1);
  t.calcular = new QPushButton(QStringLiteral("CALCULAR"));
  t.calcular->setObjectName(prefixo + QStringLiteral("bCalcular"));
  t.calcular->setProperty("papel", "primario");
  t.calcular->setCursor(Qt::PointingHandCursor);
  lb->addWidget(t.calcular);
  ld->addWidget(barra);
  connect(t.calcular, &QPushButton::clicked, this, [this, numero] { Calcula(numero); });

  // Results tab: the report viewers over "Nenhum resultado a exibir".
  auto* resultados = new QWidget;
  resultados->setObjectName(prefixo + QStringLiteral("tiResultados"));
  auto* lr = new QVBoxLayout(resultados);
  lr->setContentsMargins(0, 0, 0, 0);
  t.resultado = new QStackedWidget;
  t.resultado->setObjectName(Q(m.layoutDeResultado.empty() ? std::string(m.prefixo) + "lResultado"
                                                            : std::string(m.layoutDeResultado)));
  auto* nenhum = new QLabel(QStringLiteral("Nenhum resultado a exibir"));
  nenhum->setObjectName(QStringLiteral("nenhumResultado"));
  nenhum->setAlignment(Qt::AlignCenter);
  nenhum->setAutoFillBackground(true);
  t.html = new QTextBrowser;
  t.html->setObjectName(prefixo + QStringLiteral("brRelatorio"));
  t.html->setOpenLinks(false);
  t.html->setFocusPolicy(Qt::NoFocus);
  t.html->document()->setDocumentMargin(14);
  t.texto = new QPlainTextEdit;
  t.texto->setObjectName(prefixo + QStringLiteral("mRelatorio"));
  t.texto->setReadOnly(true);
  t.texto->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setPixelSize(13);
  t.texto->setFont(mono);
  t.texto->setStyleSheet(QStringLiteral("color: black;"));
  t.texto->document()->setDocumentMargin(14);
  t.resultado->addWidget(nenhum);
  t.resultado->addWidget(t.html);
  t.resultado->addWidget(t.texto);
  lr->addWidget(t.resultado);

  t.tab->addTab(dados, QStringLiteral("Dados"));
  t.tab->addTab(resultados, QStringLiteral("Resultados"));
  connect(t.tab, &Abas::currentChanged, this,
          [this, numero](int indice) { AbaDoModuloAlterada(numero, indice); });

  pilha_->addWidget(t.tela);
  telas_[numero] = t;
}

QToolButton* JanelaPrincipal::CriaBotaoDeInformacao(const QString& nome) {
  auto* b = new QToolButton;
  b->setObjectName(nome);
  b->setText(QStringLiteral("?"));
  b->setToolTip(QStringLiteral("Ajuda"));
  b->setCursor(Qt::PointingHandCursor);
  connect(b, &QToolButton::clicked, this, &JanelaPrincipal::QV_bInfoClick);
  return b;
}

void JanelaPrincipal::CriaCamadaDeEdicao(QWidget* centro) {
  CamadaDeEdicao::Servicos s;
  s.dicasLigadas = [this] { return Ligado(cExibirDicas_); };
  s.notifica = [this](const Nota& n) { Notifica(n); };
  s.limpaNotas = [this] { LimpaTodasAsNotas(); };
  s.relogio = cfg_.relogio ? cfg_.relogio : [] {
    return static_cast<std::int64_t>(QDateTime::currentMSecsSinceEpoch());
  };
  edicao_ = new CamadaDeEdicao(centro, std::move(s), this);

  // The tip table, in the order the modules list their fields; the first row of a name wins.
  TabelaDeDicas& dicas = edicao_->Dicas();
  auto painel = [&](int n) {
    if (auto it = telas_.find(n); it != telas_.end()) dicas.AdicionaPainel(it->second.painel->Descricao());
  };
  for (int n : {2, 10, 1, 3, 5, 6, 7, 8, 4}) painel(n);
  for (const auto& [nome, dica] : DicasDosAjustes()) dicas.Adiciona(nome, dica);
  for (int n : {11, 12, 9}) painel(n);

  // Every edit and switch of the panels, in creation order, then the settings.
  for (auto& [n, t] : telas_) {
    for (const ItemDoPainel* item : t.painel->Descricao().Controles()) {
      QWidget* w = t.painel->Controle(item->nome);
      if (!w) continue;
      if (item->tipo == TipoDeControle::Edit)
        edicao_->RegistraCampoNumerico(static_cast<QLineEdit*>(w));
      else if (item->tipo == TipoDeControle::Switch || item->tipo == TipoDeControle::CheckBox)
        edicao_->RegistraChave(static_cast<QAbstractButton*>(w));
    }
    edicao_->RegistraLista(t.painel->Lista());
  }
  for (const auto& [nome, dica] : DicasDosAjustes())
    if (auto* c = findChild<QAbstractButton*>(Q(nome))) edicao_->RegistraChave(c);
  for (QLineEdit* e : eID_) edicao_->RegistraCampoDeCabecalho(e);
  if (auto* codigo = findChild<QLineEdit*>(QStringLiteral("eCodigoImportar")))
    edicao_->RegistraCodigoImportar(codigo);
  edicao_->RegistraLista(ajustes_);

  // The stirrup table keeps no selection once the focus has left it (its cell editor is inside).
  if (auto* estribos = findChild<QTableWidget*>(QStringLiteral("P_grdEstribos")))
    connect(qApp, &QApplication::focusChanged, estribos,
            [estribos](QWidget* antes, QWidget* agora) {
              auto dentro = [estribos](QWidget* w) {
                return w && (w == estribos || estribos->isAncestorOf(w));
              };
              if (dentro(antes) && !dentro(agora)) estribos->clearSelection();
            });
  connect(notas_, &AreaDeNotas::notaMostrada, edicao_, &CamadaDeEdicao::EscondeDica);
  connect(cExibirDicas_, &QAbstractButton::toggled, edicao_, [this](bool ligado) {
    if (!ligado) edicao_->EscondeDica();
  });
}

void JanelaPrincipal::CriaMenuDaJanela() {
  QMenuBar* barra = menuBar();
  QMenu* arquivo = barra->addMenu(QStringLiteral("Arquivo"));
  QAction* sinc = arquivo->addAction(QStringLiteral("Sincronizar"));
  sinc->setObjectName(QStringLiteral("mnSincronizar"));
  sinc->setEnabled(false);
  arquivo->addSeparator();
  QAction* fechar = arquivo->addAction(QStringLiteral("Fechar"));
  fechar->setObjectName(QStringLiteral("mnFechar"));
  connect(fechar, &QAction::triggered, this, &QWidget::close);

  QMenu* editar = barra->addMenu(QStringLiteral("Editar"));
  acAjustes_ = editar->addAction(QStringLiteral("Ajustes gerais"));
  acAjustes_->setObjectName(QStringLiteral("mnAjustesGerais"));
  connect(acAjustes_, &QAction::triggered, this, &JanelaPrincipal::EditarAjustes);

  QMenu* exibir = barra->addMenu(QStringLiteral("Exibir"));
  acTelaPrincipal_ = exibir->addAction(QStringLiteral("Tela principal"));
  acTelaPrincipal_->setObjectName(QStringLiteral("mnTelaPrincipal"));
  acModulos_[0] = acTelaPrincipal_;
  connect(acTelaPrincipal_, &QAction::triggered, this, [this] { ExecModule(kModuloPrincipal); });
  for (int n = 1; n <= kUltimoModulo; ++n) {
    QAction* a = exibir->addAction(Q(TituloDaMemoriaDeCalculo(n)));
    a->setObjectName(QStringLiteral("mnModulo%1").arg(n));
    a->setEnabled(telas_.count(n) != 0);
    connect(a, &QAction::triggered, this, [this, n] { ExecModule(n); });
    acModulos_[static_cast<size_t>(n)] = a;
  }

  QMenu* ajuda = barra->addMenu(QStringLiteral("Ajuda"));
  QAction* manual = ajuda->addAction(QStringLiteral("Manual"));
  manual->setObjectName(QStringLiteral("mnManual"));
  connect(manual, &QAction::triggered, this, &JanelaPrincipal::QV_bInfoClick);
  QAction* suporte = ajuda->addAction(QStringLiteral("Suporte Técnico"));
  suporte->setObjectName(QStringLiteral("mnSuporte"));
  suporte->setEnabled(false);
  ajuda->addSeparator();
  QAction* sobre = ajuda->addAction(QStringLiteral("Sobre"));
  sobre->setObjectName(QStringLiteral("mnSobre"));
  connect(sobre, &QAction::triggered, this, &JanelaPrincipal::bSobreClick);
}

// ---------------------------------------------------------------- navigation

void JanelaPrincipal::ExecutaModulo(int Indice) {
  if (encerrando_ && Indice != kModuloPrincipal) return;
  // The run reads and writes the state of the module on screen until it ends.
  if (CalculoEmAndamento() && Indice != moduloAtual_) {
    Notifica(kAvisoCalculoEmAndamento, kNotaAviso);
    return;
  }
  try {
    QWidget* alvo = nullptr;
    if (Indice == kModuloPrincipal) {
      alvo = telaPrincipal_;
    } else if (auto it = telas_.find(Indice); it != telas_.end()) {
      alvo = it->second.tela;
    } else {
      return;  // no engine: the menu shows the module as not available
    }
    OcultaTodasJanelasPopup();
    pilha_->setCurrentWidget(alvo);
    moduloAtual_ = Indice;
    estado_.ModuloAtual = Indice;
    if (Indice == kModuloPrincipal) {
      menu_->Organiza(0);
      ajustes_->Organiza(0);
    } else {
      telas_[Indice].painel->Lista()->Organiza(0);
    }
    LimpaTodasAsNotas();
    if (Indice >= 1 && Indice <= kUltimoModulo && Ligado(cOrganizarMenuPorRecentes_))
      AtualizaOrdemDoMenuPrincipal(Indice);
    if (QWidget* foco = QApplication::focusWidget()) foco->clearFocus();
  } catch (...) {
    Notifica(kTextoInstabilidade, kNotaErro);
  }
}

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
  if (moduloAtual_ == kModuloPrincipal && tabTrelix_->currentIndex() == 1) {
    Notifica("TELA DE AJUSTES EM EXIBIÇÃO", kNotaAviso);
    return;
  }
  if (moduloAtual_ != kModuloPrincipal) ExecutaModulo(kModuloPrincipal);
  if (moduloAtual_ == kModuloPrincipal) tabTrelix_->setCurrentIndex(1);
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

void JanelaPrincipal::MostraMenuAdicional(bool mostrar) {
  if (!mostrar || processamento_->isVisible()) {
    menuAdicional_->hide();
    return;
  }
  QWidget* centro = centralWidget();
  const QPoint abaixo =
      botaoMenuAdicional_->mapTo(centro, QPoint(botaoMenuAdicional_->width(), botaoMenuAdicional_->height()));
  menuAdicional_->adjustSize();
  menuAdicional_->move(std::max(4, abaixo.x() - menuAdicional_->width()), abaixo.y() + 4);
  menuAdicional_->show();
  menuAdicional_->raise();
}

void JanelaPrincipal::QV_bInfoClick() {
  if (processamento_->isVisible() || encerrando_) return;
  MostraMenuAdicional(false);
  ajuda_->QV_bInfoClick(moduloAtual_);
}

void JanelaPrincipal::bSobreClick() {
  if (processamento_->isVisible()) return;
  MostraMenuAdicional(false);
  const Publicador& p = DadosDoPublicador();
  Mensagem(std::string(kTituloDaJanela) + "\r\n\r\n© " + p.nome +
               ". Todos os direitos reservados.\r\n\r\n" + p.site + " - " + p.email,
           true);
}

// ---------------------------------------------------------------- menu order

ItemDaLista* JanelaPrincipal::ItemDoMenu(int modulo) const {
  for (ItemDaLista* i : menu_->Itens())
    if (i->property("modulo").toInt() == modulo) return i;
  return nullptr;
}

std::vector<int> JanelaPrincipal::OrdemDoMenu() const {
  std::vector<int> r;
  for (ItemDaLista* i : menu_->Itens()) r.push_back(i->property("modulo").toInt());
  return r;
}

void JanelaPrincipal::CarregaOrdemDoMenuPrincipal() {
  if (!Ligado(cOrganizarMenuPorRecentes_) || ordemDoMenuSalva_.empty()) return;
  for (size_t i = 0; i < ordemDoMenuSalva_.size(); ++i)
    if (ItemDaLista* item = ItemDoMenu(ordemDoMenuSalva_[i]))
      menu_->MoveParaPosicao(item, static_cast<int>(i));
}

void JanelaPrincipal::AtualizaOrdemDoMenuPrincipal(int Primeiro) {
  if (Primeiro < 1 || Primeiro > kUltimoModulo) return;
  ItemDaLista* item = ItemDoMenu(Primeiro);
  if (!item) return;
  menu_->MoveParaPosicao(item, 0);
  SalvaConteudo();
}

void JanelaPrincipal::ReorganizaMenu(bool SalvaConteudo_) {
  if (SalvaConteudo_) SalvaConteudo();
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (ItemDaLista* item = ItemDoMenu(n)) menu_->MoveParaPosicao(item, n - 1);
}

// ---------------------------------------------------------------- services

bool JanelaPrincipal::Ligado(QAbstractButton* chave) const { return chave && chave->isChecked(); }

void JanelaPrincipal::Notifica(const Nota& nota) { notas_->Notifica(nota); }

void JanelaPrincipal::Notifica(const std::string& texto, int tipo, int tempo) {
  Nota n;
  n.Texto = texto;
  n.TipoDaNota = tipo;
  n.TempoParaAutoFechar = tempo;
  Notifica(n);
}

void JanelaPrincipal::LimpaTodasAsNotas() { notas_->LimpaTodasAsNotas(); }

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
  const bool ok = SalvarTodoConteudoDoUsuario(form_, pasta_ / std::string(kArquivoDeDados),
                                              [this](const std::string& t) { Mensagem(t); });
  // The order the menu goes back to when "Ordenar módulos recentes" is switched on again.
  if (ok && Ligado(cOrganizarMenuPorRecentes_)) ordemDoMenuSalva_ = OrdemDoMenu();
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
  s.SelecionaTelaPrincipal = [this] { tabTrelix_->setCurrentIndex(0); };
  s.Notifica = [this](const std::string& t, int tipo) { Notifica(t, tipo); };
  s.RestauraOrdemPadraoDoMenu = [this] { ReorganizaMenu(false); };
  s.Mensagem = [this](const std::string& t) { Mensagem(t); };
  if (pasta_.empty()) {
    Mensagem(std::string(kErroAoCarregarConteudo));
    return;
  }
  SincronizarRemoverTudo(form_, pasta_, s);
}

// ---------------------------------------------------------------- the run

void JanelaPrincipal::Calcula(int modulo) {
  auto it = telas_.find(modulo);
  if (it == telas_.end() || encerrando_) return;
  // One run at a time: a second one would share the memory list and the results state.
  if (CalculoEmAndamento() || conf_->Esperando()) return;
  TelaDoModulo& t = it->second;
  Entradas entradas = t.painel->Instantaneo();
  estado_.ModuloAtual = modulo;
  moduloDoCalculo_ = modulo;
  estado_.CalculoEmAndamento = true;
  BloqueiaDuranteCalculo(true);
  tAtrasoDoProcessamento_->start();

  const DefinicaoDoModulo* def = t.definicao;
  Servicos* servicos = servicosDoCalculo_.get();
  EstadoDaExecucao* estado = &estado_;
  QThread* trabalhador = QThread::create([def, entradas = std::move(entradas), servicos, estado] {
    ExecutaCalculo(*def, entradas, *servicos, *estado);
  });
  trabalhador->setObjectName(QStringLiteral("calculo"));
  trabalhador_ = trabalhador;
  connect(trabalhador, &QThread::finished, this, &JanelaPrincipal::CalculoTerminado);
  connect(trabalhador, &QThread::finished, trabalhador, &QObject::deleteLater);
  trabalhador->start();
}

void JanelaPrincipal::CalculoTerminado() {
  estado_.CalculoEmAndamento = false;
  tAtrasoDoProcessamento_->stop();
  if (!encerrando_) processamento_->Esconde();
  BloqueiaDuranteCalculo(false);
  if (entregaAdiada_) {
    entregaAdiada_ = false;
    tMudarTabAtualTimer();
  }
  emit calculoTerminado();
}

void JanelaPrincipal::BloqueiaDuranteCalculo(bool bloqueia) {
  for (auto& [n, t] : telas_) {
    t.calcular->setEnabled(!bloqueia);
    t.voltar->setEnabled(!bloqueia);
    t.tab->tabBar()->setEnabled(!bloqueia);
  }
  for (int n = 1; n <= kUltimoModulo; ++n)
    acModulos_[static_cast<size_t>(n)]->setEnabled(!bloqueia && telas_.count(n) != 0);
  acTelaPrincipal_->setEnabled(!bloqueia);
  acAjustes_->setEnabled(!bloqueia);
}

void JanelaPrincipal::EsperaFimDoCalculo() {
  if (!CalculoEmAndamento() && !trabalhador_) return;
  // The run may be waiting for the window (a save, a question): keep serving it meanwhile.
  QEventLoop laco;
  connect(this, &JanelaPrincipal::calculoTerminado, &laco, &QEventLoop::quit);
  if (CalculoEmAndamento()) laco.exec();
  if (trabalhador_) trabalhador_->wait();
}

void JanelaPrincipal::AoFecharMensagem() {
  if (CalculoEmAndamento() || estado_.ResultadoPendente) tMudarTabAtual_->start();
}

void JanelaPrincipal::tMudarTabAtualTimer() {
  tMudarTabAtual_->stop();
  if (CalculoEmAndamento()) {
    entregaAdiada_ = true;
    return;
  }
  if (!estado_.ResultadoPendente) return;
  estado_.ResultadoPendente = false;
  const int m = moduloDoCalculo_;
  auto it = telas_.find(m);
  if (it == telas_.end()) return;
  // Results go to the module that produced them, even if another one is on screen by now.
  if (Ligado(cAlternarParaAba_) && m == moduloAtual_) {
    estado_.MemoriaPendenteDoModulo[static_cast<size_t>(m)].clear();
    it->second.tab->setCurrentIndex(1);
    if (m != 9 && m != 10) RenderizaMemoria(m, "");
  } else {
    estado_.MemoriaPendenteDoModulo[static_cast<size_t>(m)] = JuntaLinhas(estado_.slMemoriaDeCalculo);
  }
}

void JanelaPrincipal::AbaDoModuloAlterada(int modulo, int indice) {
  if (!inicializado_ || CalculoEmAndamento()) return;
  auto it = telas_.find(modulo);
  if (it == telas_.end()) return;
  if (it->second.tab->tabText(indice).toUpper() != QStringLiteral("RESULTADOS")) return;
  const std::string& pendente = estado_.MemoriaPendenteDoModulo[static_cast<size_t>(modulo)];
  // Nothing stored: what is on the viewer stays (the list may hold another module's memory).
  if (!pendente.empty()) RenderizaMemoria(modulo, pendente);
}

void JanelaPrincipal::RenderizaMemoria(int modulo, const std::string& TextoAlternativo) {
  auto it = telas_.find(modulo);
  if (it == telas_.end()) return;
  TelaDoModulo& t = it->second;
  caixa_->hide();
  ConfiguracaoDaMemoria cfg;
  cfg.ListagemDeVariaveis = Ligado(cListarVariaveis_);
  cfg.ComFormatacao = Ligado(cComFormatacao_);
  cfg.relatorio.Cabecalho = Ligado(cCabecalho_);
  cfg.relatorio.ID1 = S(eID_[0]->text());
  cfg.relatorio.ID2 = S(eID_[1]->text());
  cfg.relatorio.ID3 = S(eID_[2]->text());
  estado_.ModuloAtual = modulo;
  auto r = GerarMemoriaDeCalculo(estado_, cfg, TextoAlternativo, servicos_.get());
  estado_.ModuloAtual = moduloAtual_;
  // A fresh run's report replaces whatever stored memory was shown before it, so the same
  // stored memory is rendered again if it comes back.
  if (TextoAlternativo.empty()) estado_.UltimoTextoAlternativo.clear();
  if (!r) return;
  if (r->html) {
    // Qt's style parser reads colour functions in lower case only; the report keeps its text for
    // sharing, the viewer gets the spelling it understands.
    t.html->setHtml(Q(r->texto).replace(QStringLiteral("color:RGB("), QStringLiteral("color:rgb(")));
    t.resultado->setCurrentWidget(t.html);
  } else {
    t.texto->setPlainText(DoMotor(r->texto));
    t.resultado->setCurrentWidget(t.texto);
  }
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
  if (evento->type() == QEvent::ToolTip && !Ligado(cExibirDicas_) &&
      alvo->property("descricao").toBool())
    return true;
  if (evento->type() != QEvent::KeyPress) return QMainWindow::eventFilter(alvo, evento);
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const bool acima = tecla->key() == Qt::Key_Up, abaixo = tecla->key() == Qt::Key_Down;
  if (!acima && !abaixo) return QMainWindow::eventFilter(alvo, evento);
  // Controls that use the arrows themselves keep them.
  if (qobject_cast<QComboBox*>(alvo) || alvo->inherits("QAbstractSpinBox") ||
      alvo->inherits("QAbstractItemView") || alvo->inherits("QAbstractScrollArea") ||
      alvo->inherits("QTabBar"))
    return QMainWindow::eventFilter(alvo, evento);
  auto it = telas_.find(moduloAtual_);
  if (it == telas_.end() || it->second.tab->currentIndex() != 0 || caixa_->isVisible() ||
      conf_->isVisible())
    return QMainWindow::eventFilter(alvo, evento);
  edicao_->EscondeDica();
  QScrollBar* barra = it->second.painel->Lista()->verticalScrollBar();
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
  try {
    OcultaTodasJanelasPopup();
    LimpaTodasAsNotas();
  } catch (...) {
  }
  try {
    processamento_->Mostra(QStringLiteral("Encerrando"));
    Notifica("FINALIZANDO SESSÃO", kNotaNeutra, 9999);
  } catch (...) {
  }
  // Stop the long searches and any question, and let a run still going finish first: it may be
  // about to save, and the final save below must come after it.
  estado_.InterromperCalculos = true;
  conf_->Cancela();
  EsperaFimDoCalculo();
  try {
    // Back to the main screen without clearing the closing notice.
    pilha_->setCurrentWidget(telaPrincipal_);
    moduloAtual_ = estado_.ModuloAtual = kModuloPrincipal;
    tabTrelix_->setCurrentIndex(0);
    processamento_->DefineTexto(QStringLiteral("Encerrando..."));
  } catch (...) {
  }
  SalvaConteudo();
  try {
    Espera(cfg_.pausaDeEncerramentoMs);
    processamento_->DefineTexto(QStringLiteral("Encerrado"));
    Espera(cfg_.pausaDeEncerramentoMs);
  } catch (...) {
  }
  encerrado_ = true;
  e->accept();
}

}  // namespace trelix::shell
