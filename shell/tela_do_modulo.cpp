// A module's screen built from its definition.
#include "shell/tela_do_modulo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/catalogo.h"
#include "shell/cartoes.h"
#include "shell/painel_qt.h"
#include "shell/tela_principal.h"
#include "shell/vista_desenho.h"

namespace trelix::shell {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Removes what a previous run left in a result tab.
void Esvazia(QVBoxLayout* l) {
  while (QLayoutItem* item = l->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
}

// Used as the caption above a drawing or a table. Word wrap lets a long title break onto more
// lines instead of widening the scrolling tab.
QLabel* Titulo(const std::string& texto) {
  auto* l = new QLabel(Q(texto));
  l->setProperty("papel", "tituloDoResultado");
  l->setStyleSheet(QStringLiteral("font-weight: bold; color: #3C4B58; padding: 8px 0 4px 0;"));
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Tab order matters. The panel tabs come first (0 to n-1), then "Resultados" at n, then Soluções,
// Desenhos and Tabelas. IndiceDosResultados depends on the results tab sitting right after the
// panels, since it returns paineis_.size(). For example, with two panels the tabs are 0 and 1 for
// the panels, 2 for Resultados, 3 for Soluções, 4 for Desenhos and 5 for Tabelas.
TelaDoModulo::TelaDoModulo(const DefinicaoDoModulo& definicao, FormularioDaJanela& form)
    : Abas(Q(Catalogo()[static_cast<size_t>(definicao.numero)].tabControl)), definicao_(definicao) {
  const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(definicao.numero)];
  // Every object name on this screen starts with prefixo_, so widgets of different modules can be
  // told apart by name.
  prefixo_ = Q(m.prefixo);

  // The left corner holds the back button and the module legend. The legend's tooltip carries the
  // full title, and DefineElemento later rewrites this label.
  auto* canto = new QWidget;
  canto->setObjectName(QStringLiteral("cantoDaAba"));
  auto* lc = new QHBoxLayout(canto);
  lc->setContentsMargins(4, 0, 0, 0);
  lc->setSpacing(0);
  voltar_ = new QToolButton;
  voltar_->setObjectName(prefixo_ + QStringLiteral("bVoltar"));
  voltar_->setText(QStringLiteral("←"));
  voltar_->setProperty("papel", "voltar");
  voltar_->setToolTip(QStringLiteral("Voltar ao menu de módulos"));
  titulo_ = new QLabel(Q(m.legenda));
  titulo_->setObjectName(QStringLiteral("tituloDoModulo"));
  titulo_->setToolTip(Q(m.titulo));
  lc->addWidget(voltar_);
  lc->addWidget(titulo_);
  setCornerWidget(canto, Qt::TopLeftCorner);
  auto* direita = new QWidget;
  direita->setObjectName(QStringLiteral("cantoDaAba"));
  auto* ldir = new QHBoxLayout(direita);
  ldir->setContentsMargins(0, 0, 6, 0);
  // The "?" button only re-emits informacao; what help is shown is left to whoever listens.
  QToolButton* info = CriaBotaoDeInformacao(prefixo_ + QStringLiteral("bInfo"));
  connect(info, &QToolButton::clicked, this, &TelaDoModulo::informacao);
  ldir->addWidget(info);
  setCornerWidget(direita, Qt::TopRightCorner);
  connect(voltar_, &QToolButton::clicked, this, &TelaDoModulo::voltar);

  // CriaAbaDoPainel appends to paineis_ in this same loop order. That keeps paineis_[i] on tab i,
  // which PainelNaTela and the signal arguments rely on.
  const std::vector<PainelDoModulo> paineis = definicao.Paineis();
  for (size_t i = 0; i < paineis.size(); ++i)
    addTab(CriaAbaDoPainel(i, paineis[i], form), Q(paineis[i].aba));
  addTab(CriaResultados(), QStringLiteral("Resultados"));
  // Each result tab starts hidden, and MostraResultado shows it only when a run returns that kind
  // of result.
  abaSolucoes_ =
      CriaAbaDeResultado(QStringLiteral("tiSolucoes"), QStringLiteral("Soluções"), solucoes_);
  {
    // The drawings take the whole tab, one at a time (a selector above when there are several):
    // a view that zooms with the wheel cannot sit in a page that scrolls with it.
    auto* pagina = new QWidget;
    // The drawings page is built here instead of through CriaAbaDeResultado because it must not
    // sit in a scroll area.
    pagina->setObjectName(prefixo_ + QStringLiteral("tiDesenhos"));
    pagina->setAttribute(Qt::WA_StyledBackground);
    desenhos_ = new QVBoxLayout(pagina);
    desenhos_->setContentsMargins(16, 8, 16, 8);
    abaDesenhos_ = addTab(pagina, QStringLiteral("Desenhos"));
    setTabVisible(abaDesenhos_, false);
  }
  abaTabelas_ =
      CriaAbaDeResultado(QStringLiteral("tiTabelas"), QStringLiteral("Tabelas"), tabelas_);
  // Opening the results puts the keyboard on the report.
  connect(this, &Abas::currentChanged, this, [this](int i) {
    // Page 0 of the stack is the "Nenhum resultado a exibir" label. Focus is moved only when an
    // actual report page is on top.
    if (i == IndiceDosResultados() && resultado_->currentWidget() != resultado_->widget(0))
      resultado_->currentWidget()->setFocus();
  });
  // Opening the drawings puts the keyboard on the drawing shown: Ctrl + and Ctrl − zoom at once.
  connect(this, &Abas::currentChanged, this, [this](int i) {
    // paginasDeDesenho_ is a QPointer, so it is null before the first run and after its stacked
    // widget has been deleted. findChild also searches nested children.
    if (i != abaDesenhos_) return;
    if (paginasDeDesenho_ && paginasDeDesenho_->currentWidget())
      if (auto* v = paginasDeDesenho_->currentWidget()->findChild<VistaDoDesenho*>()) v->setFocus();
  });
  // A module whose results live in its own views (a table, the panels) has no report to show:
  // an empty "Resultados" would only say there is nothing.
  if (Catalogo()[static_cast<size_t>(definicao.numero)].layoutDeResultado.empty())
    setTabVisible(IndiceDosResultados(), false);
}

// The first panel takes the module prefix for its names. Later panels take their input list name,
// for example "<list>_ti" and "<list>_bCalcular", so each tab's widgets keep distinct names.
QWidget* TelaDoModulo::CriaAbaDoPainel(size_t indice, const PainelDoModulo& p,
                                       FormularioDaJanela& form) {
  // The first panel keeps the module's own names; the others are told apart by their list.
  auto* dados = new QWidget;
  dados->setObjectName(indice == 0 ? prefixo_ + QStringLiteral("tiDados")
                                   : Q(p.painel->listaDeEntrada) + QStringLiteral("_ti"));
  auto* ld = new QVBoxLayout(dados);
  ld->setContentsMargins(0, 0, 0, 0);
  ld->setSpacing(0);
  // The panel is parented to this screen. It is stored in paineis_ in tab order, and
  // AplicaCamposReescritos reaches it there.
  auto* painel = new PainelQt(*p.painel, form, this);
  painel->LigaReacao(p.aoEditar);
  paineis_.push_back(painel);
  // Stretch factor 1 gives the list all the spare height, which keeps the action bar pinned at the
  // bottom.
  ld->addWidget(painel->Lista(), 1);
  auto* barra = new QWidget;
  barra->setObjectName(QStringLiteral("barraDeAcoes"));
  barra->setAttribute(Qt::WA_StyledBackground);
  auto* lb = new QHBoxLayout(barra);
  lb->setContentsMargins(16, 10, 16, 10);
  auto* salvar = new QPushButton(QStringLiteral("SALVAR NO PROJETO..."));
  salvar->setObjectName(indice == 0
                            ? prefixo_ + QStringLiteral("bSalvarNoProjeto")
                            : Q(p.painel->listaDeEntrada) + QStringLiteral("_bSalvarNoProjeto"));
  salvar->setToolTip(QStringLiteral("Guarda estes dados como um novo elemento do projeto aberto"));
  salvar->setCursor(Qt::PointingHandCursor);
  // Hidden until MostraSalvarNoProjeto(true) is called.
  salvar->setVisible(false);
  lb->addWidget(salvar);
  salvarNoProjeto_.push_back(salvar);
  // The index is captured as an int, so the signal tells the listener which panel's data to save.
  // Calcular uses the same pattern below.
  connect(salvar, &QPushButton::clicked, this,
          [this, i = static_cast<int>(indice)] { emit salvarNoProjeto(i); });
  lb->addStretch(1);
  auto* botao = new QPushButton(QStringLiteral("CALCULAR"));
  botao->setObjectName(indice == 0 ? prefixo_ + QStringLiteral("bCalcular")
                                   : Q(p.painel->listaDeEntrada) + QStringLiteral("_bCalcular"));
  botao->setProperty("papel", "primario");
  botao->setCursor(Qt::PointingHandCursor);
  lb->addWidget(botao);
  ld->addWidget(barra);
  calcular_.push_back(botao);
  connect(botao, &QPushButton::clicked, this,
          [this, i = static_cast<int>(indice)] { emit calcular(i); });
  return dados;
}

// Builds a stack with three pages: 0 for the empty label, 1 for the HTML browser and 2 for the
// plain-text view. LimpaRelatorio and the focus lambda in the constructor both depend on the empty
// label being page 0.
QWidget* TelaDoModulo::CriaResultados() {
  const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(definicao_.numero)];
  // The report viewers over "Nenhum resultado a exibir".
  auto* resultados = new QWidget;
  resultados->setObjectName(prefixo_ + QStringLiteral("tiResultados"));
  auto* lr = new QVBoxLayout(resultados);
  lr->setContentsMargins(0, 0, 0, 0);
  resultado_ = new QStackedWidget;
  // A module with a result layout named in the catalogue uses that name. Otherwise the stack is
  // named with the prefix plus "lResultado".
  resultado_->setObjectName(m.layoutDeResultado.empty() ? prefixo_ + QStringLiteral("lResultado")
                                                        : Q(m.layoutDeResultado));
  auto* nenhum = new QLabel(QStringLiteral("Nenhum resultado a exibir"));
  nenhum->setObjectName(QStringLiteral("nenhumResultado"));
  nenhum->setAlignment(Qt::AlignCenter);
  nenhum->setAutoFillBackground(true);
  html_ = new QTextBrowser;
  html_->setObjectName(prefixo_ + QStringLiteral("brRelatorio"));
  // With link opening off, clicking a link inside the report does not replace the report in the
  // browser.
  html_->setOpenLinks(false);
  // The report takes the keyboard like any document: PageUp/PageDown, Ctrl+Home/End, Ctrl+A and
  // Ctrl+C.
  html_->setFocusPolicy(Qt::StrongFocus);
  // TextSelectableByKeyboard adds a keyboard caret and keyboard selection on top of the browser's
  // usual mouse interaction.
  html_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  html_->document()->setDocumentMargin(14);
  texto_ = new QPlainTextEdit;
  texto_->setObjectName(prefixo_ + QStringLiteral("mRelatorio"));
  texto_->setReadOnly(true);
  // No wrapping and a fixed-pitch font keep each plain-text line exactly as the report lays it
  // out.
  texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setPixelSize(13);
  texto_->setFont(mono);
  texto_->setStyleSheet(QStringLiteral("color: black;"));
  texto_->document()->setDocumentMargin(14);
  // The order of these additions sets the page indices 0, 1 and 2.
  resultado_->addWidget(nenhum);
  resultado_->addWidget(html_);
  resultado_->addWidget(texto_);
  lr->addWidget(resultado_, 1);
  auto* barra = new QWidget;
  barra->setObjectName(QStringLiteral("barraDeAcoes"));
  barra->setAttribute(Qt::WA_StyledBackground);
  auto* lb = new QHBoxLayout(barra);
  lb->setContentsMargins(16, 10, 16, 10);
  lb->addStretch(1);
  auto* compartilhar = new QPushButton(QStringLiteral("COMPARTILHAR"));
  compartilhar->setObjectName(prefixo_ + QStringLiteral("bCompartilhar"));
  compartilhar->setToolTip(QStringLiteral("Salvar o relatório em PDF, HTM ou TXT (Ajustes)"));
  compartilhar->setCursor(Qt::PointingHandCursor);
  lb->addWidget(compartilhar);
  lr->addWidget(barra);
  connect(compartilhar, &QPushButton::clicked, this, &TelaDoModulo::compartilhar);
  return resultados;
}

// The layout is returned through the reference argument (solucoes_ or tabelas_), and
// MostraResultado fills it. The return value is the new tab's index, and the tab starts hidden.
int TelaDoModulo::CriaAbaDeResultado(const QString& nome, const QString& legenda,
                                     QVBoxLayout*& conteudo) {
  auto* rolagem = new QScrollArea;
  rolagem->setObjectName(prefixo_ + nome);
  // A resizable widget follows the viewport's width but can grow taller than it, so long results
  // scroll vertically.
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* interior = new QWidget;
  interior->setObjectName(QStringLiteral("fundoDoResultado"));
  conteudo = new QVBoxLayout(interior);
  conteudo->setContentsMargins(16, 8, 16, 16);
  rolagem->setWidget(interior);
  const int i = addTab(rolagem, legenda);
  setTabVisible(i, false);
  return i;
}

// Indices below paineis_.size() are panel tabs and map straight to a panel. Any other index, a
// result tab or -1, falls back to the first panel. For example, with two panels and tab 3
// (Soluções) current, the result is paineis_[0].
PainelQt* TelaDoModulo::PainelNaTela() const {
  const int i = currentIndex();
  return i >= 0 && i < static_cast<int>(paineis_.size()) ? paineis_[static_cast<size_t>(i)]
                                                         : paineis_.front();
}

int TelaDoModulo::IndiceDaEntrega() const {
  // When memoriaNaEntrega is off, the first visible tab in the order Tabelas, Desenhos, Soluções
  // wins. For example, a run that returns tables and drawings opens Tabelas. Otherwise it is the
  // results tab if visible, else -1.
  if (!definicao_.memoriaNaEntrega)
    for (int i : {abaTabelas_, abaDesenhos_, abaSolucoes_})
      if (isTabVisible(i)) return i;
  return isTabVisible(IndiceDosResultados()) ? IndiceDosResultados() : -1;
}

void TelaDoModulo::MostraRelatorio(const RelatorioGerado& r) {
  // r.html chooses the page: the rich-text browser for HTML, the plain-text editor otherwise.
  if (r.html) {
    // Qt's style parser reads colour functions in lower case only; the report keeps its text for
    // sharing, the viewer gets the spelling it understands.
    html_->setHtml(Q(r.texto).replace(QStringLiteral("color:RGB("), QStringLiteral("color:rgb(")));
    resultado_->setCurrentWidget(html_);
  } else {
    // Windows line ends are turned into "\n" before display.
    texto_->setPlainText(Q(r.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    resultado_->setCurrentWidget(texto_);
  }
  // Focus moves only if the results tab is already current. Otherwise the currentChanged lambda
  // gives focus when the tab is opened.
  if (currentIndex() == IndiceDosResultados()) resultado_->currentWidget()->setFocus();
}

void TelaDoModulo::LimpaRelatorio() {
  html_->clear();
  texto_->clear();
  // Index 0 is the "Nenhum resultado a exibir" label.
  resultado_->setCurrentIndex(0);
}

// The button is named after its target, for example "<grid name>_bExportar". Because the
// connection uses this as its context, it ends when the screen is destroyed.
QPushButton* TelaDoModulo::BotaoDeExportar(const QString& alvo, std::function<void()> acao) {
  auto* b = new QPushButton(QStringLiteral("EXPORTAR"));
  b->setObjectName(alvo + QStringLiteral("_bExportar"));
  b->setCursor(Qt::PointingHandCursor);
  connect(b, &QPushButton::clicked, this, std::move(acao));
  return b;
}

// All three result layouts are emptied first, so each run replaces the previous one's widgets
// instead of adding to them.
void TelaDoModulo::MostraResultado(const ResultadoDoModulo& r) {
  Esvazia(desenhos_);
  Esvazia(tabelas_);
  Esvazia(solucoes_);

  QComboBox* escolha = nullptr;
  // The selector exists only with more than one drawing; with one drawing or none there is none.
  if (r.desenhos.size() > 1) {
    escolha = new QComboBox;
    escolha->setObjectName(prefixo_ + QStringLiteral("cbDesenho"));
    escolha->setToolTip(QStringLiteral("Desenho mostrado"));
    desenhos_->addWidget(escolha, 0, Qt::AlignLeft);
  }
  auto* paginas = new QStackedWidget;
  paginas->setObjectName(prefixo_ + QStringLiteral("pgDesenhos"));
  // The old stack was scheduled for deletion by Esvazia, and the QPointer now tracks the new one.
  paginasDeDesenho_ = paginas;
  for (size_t i = 0; i < r.desenhos.size(); ++i) {
    const Desenho& d = r.desenhos[i];
    auto* pagina = new QWidget;
    auto* lp = new QVBoxLayout(pagina);
    lp->setContentsMargins(0, 0, 0, 0);
    // With a selector its entry names the drawing; alone, a caption does.
    if (!escolha && !d.titulo.empty()) lp->addWidget(Titulo(d.titulo));
    auto* v = new VistaDoDesenho;
    // The name suffix is the drawing's own name, or else its 1-based position. For example, a
    // third unnamed drawing becomes prefix + "img3".
    v->setObjectName(prefixo_ + QStringLiteral("img") +
                     (d.nome.empty() ? QString::number(i + 1) : Q(d.nome)));
    v->DefineInteracao(VistaDoDesenho::Interacao::Completa);
    v->DefineProporcional(false);
    v->DefineDesenho(d);
    lp->addWidget(v, 1);
    // d is captured by value, so the export still has the drawing after r is gone.
    lp->addWidget(BotaoDeExportar(v->objectName(), [this, d] { emit exportarDesenho(d); }), 0,
                  Qt::AlignRight);
    paginas->addWidget(pagina);
    if (escolha) {
      // The entry text is the title, else the name, else "Desenho N". For example, at i = 0 with
      // both empty it reads "Desenho 1".
      const std::string legenda = d.titulo.empty() ? d.nome : d.titulo;
      escolha->addItem(legenda.empty() ? QStringLiteral("Desenho %1").arg(i + 1) : Q(legenda));
    }
  }
  // Pages and entries are added in the same loop order, so combo index i always shows page i.
  if (escolha)
    connect(escolha, &QComboBox::currentIndexChanged, paginas, &QStackedWidget::setCurrentIndex);
  // The stack is added even with no drawings; in that case the tab is hidden at the end.
  desenhos_->addWidget(paginas, 1);

  for (size_t i = 0; i < r.tabelas.size(); ++i) {
    const Tabela& t = r.tabelas[i];
    if (!t.titulo.empty()) tabelas_->addWidget(Titulo(t.titulo));
    // The grid starts with one column per header entry. A row with more cells widens it below.
    auto* g =
        new QTableWidget(static_cast<int>(t.linhas.size()), static_cast<int>(t.cabecalho.size()));
    g->setObjectName(prefixo_ + QStringLiteral("grd") +
                     (t.nome.empty() ? QString::number(i + 1) : Q(t.nome)));
    QStringList cab;
    for (const auto& c : t.cabecalho) cab << Q(c);
    g->setHorizontalHeaderLabels(cab);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each column as wide as its heading and its cells: a narrow window scrolls the table
    // sideways instead of cutting "Densidade (kgf/m³)" short.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (size_t l = 0; l < t.linhas.size(); ++l)
      for (size_t c = 0; c < t.linhas[l].size(); ++c) {
        // For example, a 3-entry header with a 4-cell row ends up with 4 columns, and the fourth
        // has no header label.
        if (g->columnCount() <= static_cast<int>(c)) g->setColumnCount(static_cast<int>(c) + 1);
        auto* item = new QTableWidgetItem(Q(t.linhas[l][c]));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(static_cast<int>(l), static_cast<int>(c), item);
      }
    // The table shows all its rows; the tab scrolls.
    g->setMinimumHeight(g->horizontalHeader()->height() +
                        g->verticalHeader()->defaultSectionSize() * (g->rowCount() + 1));
    // Each table is followed by its own export button, aligned to the right.
    tabelas_->addWidget(g);
    tabelas_->addWidget(BotaoDeExportar(g->objectName(), [this, t] { emit exportarTabela(t); }), 0,
                        Qt::AlignRight);
  }
  // The trailing stretch keeps the tables at the top when they are shorter than the tab.
  tabelas_->addStretch(1);

  // Every section side by side in one picture, and each card's detail with its diagram.
  std::vector<Desenho> secoes;
  // Only solutions whose drawing index falls inside r.desenhos add a section. Negative or
  // too-large indices are skipped, and repeated indices add the same drawing again.
  for (const Solucao& s : r.solucoes)
    if (s.desenho >= 0 && s.desenho < static_cast<int>(r.desenhos.size()))
      secoes.push_back(r.desenhos[static_cast<size_t>(s.desenho)]);
  // The "export all" button appears only when there are solutions.
  if (!r.solucoes.empty())
    solucoes_->addWidget(BotaoDeExportar(prefixo_ + QStringLiteral("Solucoes"),
                                         [this, secoes] { emit exportarSolucoes(secoes); }),
                         0, Qt::AlignRight);
  auto* grade = new GradeDeCartoes;
  for (size_t i = 0; i < r.solucoes.size(); ++i) {
    const Solucao& s = r.solucoes[i];
    // A solution without a valid drawing gets an empty Desenho, and a null section pointer is
    // passed to the card. The export lambda captures s and secao by value.
    const bool temSecao = s.desenho >= 0 && s.desenho < static_cast<int>(r.desenhos.size());
    const Desenho secao = temSecao ? r.desenhos[static_cast<size_t>(s.desenho)] : Desenho{};
    grade->Adiciona(CriaCartao(s, temSecao ? &secao : nullptr,
                               prefixo_ + QStringLiteral("Solucao%1").arg(i + 1),
                               [this, s, secao] { emit exportarSolucao(s, secao); }));
  }
  solucoes_->addWidget(grade);
  solucoes_->addStretch(1);

  // Each result tab is visible exactly when the run returned that kind of result.
  setTabVisible(abaSolucoes_, !r.solucoes.empty());
  setTabVisible(abaDesenhos_, !r.desenhos.empty());
  setTabVisible(abaTabelas_, !r.tabelas.empty());
}

void TelaDoModulo::AplicaCamposReescritos(const std::vector<CampoReescrito>& campos) {
  // Every panel receives the full list.
  for (PainelQt* p : paineis_) p->AplicaCamposReescritos(campos);
}

// Disabling the whole tab bar keeps the user from switching tabs while a run is going.
void TelaDoModulo::Bloqueia(bool bloqueia) {
  for (QPushButton* b : calcular_) b->setEnabled(!bloqueia);
  for (QPushButton* b : salvarNoProjeto_) b->setEnabled(!bloqueia);
  voltar_->setEnabled(!bloqueia);
  tabBar()->setEnabled(!bloqueia);
}

void TelaDoModulo::DefineElemento(const QString& nome) {
  elemento_ = nome;
  const QString legenda = Q(Catalogo()[static_cast<size_t>(definicao_.numero)].legenda);
  // For example, nome "V101" gives "V101 — " plus the legend, while an empty nome restores the
  // legend alone.
  titulo_->setText(nome.isEmpty() ? legenda : nome + QStringLiteral(" — ") + legenda);
}

void TelaDoModulo::MostraSalvarNoProjeto(bool mostrar) {
  // All panels' buttons are toggled together.
  for (QPushButton* b : salvarNoProjeto_) b->setVisible(mostrar);
}

}  // namespace trelix::shell
