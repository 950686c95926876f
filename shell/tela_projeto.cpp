// The project tab.
#include "shell/tela_projeto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "core/relatorio_projeto.h"

namespace trelix::shell {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Column indices of the element tree. The header labels set in CriaPaginaDoProjeto and the columns
// filled by PreencheLinha follow this same order.
constexpr int kColunaNome = 0, kColunaModulo = 1, kColunaSituacao = 2, kColunaValores = 3;
// On the module column, the same role holds the element's module number instead. AtualizaResultado
// reads it back when it rebuilds a row.
constexpr int kPapelId = Qt::UserRole;         // element id; 0 on a group row
// Element rows count up across the whole list. A group row takes the position of its first
// element. For example, elements in groups A, B, A get 0, 1, 2, and groups A and B get 0 and 1.
constexpr int kPapelOrdem = Qt::UserRole + 1;  // position in the store's order
constexpr int kValoresNaArvore = 3;            // main values shown per element
// Heading for elements whose group is empty. GrupoSelecionado turns this text back into "" by
// comparing names.
const char* const kSemGrupo = "Sem grupo";

// The outcome's mark: a dot in the outcome's colour.
QIcon Marca(SituacaoDoElemento s) {
  // One icon per outcome, built on first request and reused for the rest of the run. The map is a
  // function-local static, so every instance of the tab shares it.
  static std::map<SituacaoDoElemento, QIcon> marcas;
  auto it = marcas.find(s);
  if (it != marcas.end()) return it->second;
  QColor cor;
  switch (s) {
    case SituacaoDoElemento::Concluido:
      cor = QColor(0x2E, 0x8B, 0x57);
      break;
    case SituacaoDoElemento::Interrompido:
      cor = QColor(0xD9, 0x8C, 0x00);
      break;
    case SituacaoDoElemento::Instabilidade:
      cor = QColor(0xC6, 0x28, 0x28);
      break;
    case SituacaoDoElemento::Desatualizado:
      cor = QColor(0x5B, 0x7F, 0xA6);
      break;
    case SituacaoDoElemento::NaoCalculado:
      cor = QColor(0xB0, 0xBA, 0xC4);
      break;
  }
  // A 24×24 transparent pixmap with a 16-pixel dot, leaving a 4-pixel margin on each side. The
  // tree scales it down to its 12×12 icon size.
  QPixmap p(24, 24);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(cor);
  pintor.drawEllipse(QRectF(4, 4, 16, 16));
  // Painting must end before the pixmap is wrapped in the icon.
  pintor.end();
  // emplace returns the inserted entry, so the cached icon is the one returned.
  return marcas.emplace(s, QIcon(p)).first->second;
}

// "AS 4.52 cm²  ·  AS' 1.20 cm²": the first main values in the project's units.
QString TextoDosValores(int modulo, const std::vector<ValorNomeado>& valores, bool si) {
  // ValoresPrincipais works on an element, so one is built carrying only the module, the values
  // and a concluded outcome. Callers only pass values of concluded elements.
  ElementoNoRelatorio e;
  e.modulo = modulo;
  e.situacao = SituacaoDoElemento::Concluido;
  e.valores = valores;
  QStringList partes;
  for (const ValorNoRelatorio& v : ValoresPrincipais(e, si)) {
    // Stops once three parts are collected. With five main values, only the first three are joined
    // by " · ".
    if (partes.size() == kValoresNaArvore) break;
    // The unit is appended, with its space, only when present: "AS 4.52 cm²", but "n 3" for a
    // value without a unit.
    partes << Q(v.nome + " " + v.texto + (v.unidade.empty() ? "" : " " + v.unidade));
  }
  return partes.join(QStringLiteral("  ·  "));
}

}  // namespace

// The stack's indices are fixed by the order of the addWidget calls: 0 is the page without a
// project, 1 is the project page. SemProjeto and MostraProjeto switch pages by these numbers.
TelaDoProjeto::TelaDoProjeto(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("QV_tiProjeto"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  paginas_ = new QStackedWidget(this);
  paginas_->addWidget(CriaPaginaVazia());
  paginas_->addWidget(CriaPaginaDoProjeto());
  l->addWidget(paginas_);
}

// The object name comes from a Latin-1 literal, so names must be plain ASCII identifiers.
QPushButton* TelaDoProjeto::Botao(const char* nome, const QString& texto, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// Page shown when no project is open. Its two buttons forward their clicks straight to the
// novoProjeto and abrirProjeto signals.
QWidget* TelaDoProjeto::CriaPaginaVazia() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("pSemProjeto"));
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(24, 24, 24, 24);
  l->setSpacing(12);
  auto* texto = new QLabel(QStringLiteral("Nenhum projeto aberto"), p);
  texto->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #3C4B58;"));
  auto* explica = new QLabel(QStringLiteral("Um projeto guarda os elementos de uma obra (vigas, "
                                            "lajes, pilares, sapatas...) com seus dados e "
                                            "resultados, para calculá-los e imprimi-los juntos."),
                             p);
  explica->setWordWrap(true);
  l->addWidget(texto);
  l->addWidget(explica);
  auto* botoes = new QHBoxLayout;
  QPushButton* novo = Botao("bNovoProjeto", QStringLiteral("NOVO PROJETO..."), p);
  novo->setProperty("papel", "primario");
  QPushButton* abrir = Botao("bAbrirProjeto", QStringLiteral("ABRIR PROJETO..."), p);
  connect(novo, &QPushButton::clicked, this, &TelaDoProjeto::novoProjeto);
  connect(abrir, &QPushButton::clicked, this, &TelaDoProjeto::abrirProjeto);
  botoes->addWidget(novo);
  botoes->addWidget(abrir);
  botoes->addStretch(1);
  l->addLayout(botoes);
  // recentes_ gets an empty layout here. SemProjeto empties and refills it through
  // recentes_->layout() each time it runs.
  recentes_ = new QWidget(p);
  recentes_->setObjectName(QStringLiteral("pProjetosRecentes"));
  new QVBoxLayout(recentes_);
  recentes_->layout()->setContentsMargins(0, 8, 0, 0);
  l->addWidget(recentes_);
  l->addStretch(1);
  return p;
}

QWidget* TelaDoProjeto::CriaPaginaDoProjeto() {
  auto* p = new QWidget;
  p->setObjectName(QStringLiteral("pProjeto"));
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(12, 8, 12, 8);
  l->setSpacing(6);

  // The project's data: saved as each field is left.
  auto* dados = new QGridLayout;
  dados->setHorizontalSpacing(8);
  dados->setVerticalSpacing(4);
  // Adds a labelled line edit. Grid column coluna*2 holds the label and coluna*2+1 the field, so
  // coluna 1 uses grid columns 2 and 3. The lambda captures dados and p by reference, so it is
  // only valid while this function runs.
  auto campo = [&](const char* nome, const QString& rotulo, int linha, int coluna) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(200);
    auto* r = new QLabel(rotulo, p);
    r->setBuddy(e);
    dados->addWidget(r, linha, coluna * 2);
    dados->addWidget(e, linha, coluna * 2 + 1);
    // editingFinished also fires on Return or focus loss with nothing typed. The modified flag
    // limits dadosAlterados to real edits, and clearing it stops a second signal for the same
    // change. QLineEdit::setText in MostraProjeto also clears the flag.
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      if (e->isModified()) {
        e->setModified(false);
        emit dadosAlterados();
      }
    });
    return e;
  };
  obra_ = campo("eObra", QStringLiteral("&Obra"), 0, 0);
  cliente_ = campo("eCliente", QStringLiteral("C&liente"), 0, 1);
  endereco_ = campo("eEndereco", QStringLiteral("&Endereço"), 1, 0);
  engenheiro_ = campo("eEngenheiro", QStringLiteral("En&genheiro"), 1, 1);
  registro_ = campo("eRegistro", QStringLiteral("&Registro"), 2, 0);
  arquivo_ = new QLabel(p);
  arquivo_->setObjectName(QStringLiteral("lArquivoDoProjeto"));
  arquivo_->setStyleSheet(QStringLiteral("color: #5F6E7C;"));
  arquivo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The file path spans row 2, grid columns 2–3, beside Registro.
  dados->addWidget(arquivo_, 2, 2, 1, 2);
  notas_ = new QPlainTextEdit(p);
  notas_->setObjectName(QStringLiteral("eNotas"));
  // Tab leaves the notes instead of inserting a tab. QPlainTextEdit has no editingFinished signal,
  // so eventFilter detects edits on focus-out by comparing the text against notasLidas_.
  notas_->setTabChangesFocus(true);
  notas_->setFixedHeight(notas_->fontMetrics().lineSpacing() * 2 + 14);
  notas_->installEventFilter(this);
  auto* rotuloNotas = new QLabel(QStringLiteral("&Notas"), p);
  rotuloNotas->setBuddy(notas_);
  dados->addWidget(rotuloNotas, 3, 0);
  dados->addWidget(notas_, 3, 1, 1, 3);
  // Only the field columns stretch, so the labels keep their natural width.
  dados->setColumnStretch(1, 1);
  dados->setColumnStretch(3, 1);
  l->addLayout(dados);

  // The actions: those on the selected element, then the whole project's.
  auto* acoes = new QHBoxLayout;
  acoes->setSpacing(4);
  QPushButton* novo = Botao("bNovoElemento", QStringLiteral("Novo elemento"), p);
  QPushButton* abrir = Botao("bAbrirElemento", QStringLiteral("Abrir"), p);
  QPushButton* duplicar = Botao("bDuplicarElemento", QStringLiteral("Duplicar"), p);
  QPushButton* renomear = Botao("bRenomearElemento", QStringLiteral("Renomear"), p);
  QPushButton* mover = Botao("bMoverElemento", QStringLiteral("Mover para grupo"), p);
  QPushButton* excluir = Botao("bExcluirElemento", QStringLiteral("Excluir"), p);
  excluir->setProperty("papel", "perigo");
  for (QPushButton* b : {novo, abrir, duplicar, renomear, mover, excluir}) acoes->addWidget(b);
  acoes->addStretch(1);
  l->addLayout(acoes);
  // doElemento_ need a selected element. In deEscrita_, "Novo elemento" must stay first, because
  // AtualizaAcoes picks buttons by position.
  doElemento_ = {abrir, duplicar, renomear, mover, excluir};
  deEscrita_ = {novo, duplicar, renomear, mover, excluir};
  connect(novo, &QPushButton::clicked, this, &TelaDoProjeto::novoElemento);
  // The buttons are disabled without a selection, but ComSelecionado checks again and emits
  // nothing when no element is selected.
  connect(abrir, &QPushButton::clicked, this, [this] { ComSelecionado(&TelaDoProjeto::abrir); });
  connect(duplicar, &QPushButton::clicked, this,
          [this] { ComSelecionado(&TelaDoProjeto::duplicar); });
  connect(renomear, &QPushButton::clicked, this,
          [this] { ComSelecionado(&TelaDoProjeto::renomear); });
  connect(mover, &QPushButton::clicked, this, [this] { ComSelecionado(&TelaDoProjeto::mover); });
  connect(excluir, &QPushButton::clicked, this,
          [this] { ComSelecionado(&TelaDoProjeto::excluir); });

  auto* projeto = new QHBoxLayout;
  projeto->setSpacing(4);
  filtro_ = new QLineEdit(p);
  filtro_->setObjectName(QStringLiteral("eFiltroDeElementos"));
  filtro_->setPlaceholderText(QStringLiteral("Filtrar por nome"));
  filtro_->setClearButtonEnabled(true);
  // Filtra runs on every keystroke, including the clear button.
  connect(filtro_, &QLineEdit::textChanged, this, &TelaDoProjeto::Filtra);
  QPushButton* calcular = Botao("bCalcularTudo", QStringLiteral("Calcular tudo"), p);
  calcular->setProperty("papel", "primario");
  QPushButton* relatorio = Botao("bRelatorioDoProjeto", QStringLiteral("Relatório do projeto"), p);
  QPushButton* importar = Botao("bImportarElementos", QStringLiteral("Importar..."), p);
  importar->setToolTip(QStringLiteral("Elementos de uma planilha (CSV) ou de uma cópia (JSON)"));
  projeto->addWidget(filtro_, 1);
  projeto->addWidget(importar);
  projeto->addWidget(calcular);
  projeto->addWidget(relatorio);
  l->addLayout(projeto);
  // Importar and then Calcular are appended last. AtualizaAcoes relies on Importar sitting at
  // size()-2 and Calcular at back(), so this order must not change.
  deEscrita_.push_back(importar);
  deEscrita_.push_back(calcular);
  connect(calcular, &QPushButton::clicked, this, &TelaDoProjeto::calcularTudo);
  connect(relatorio, &QPushButton::clicked, this, &TelaDoProjeto::relatorio);
  connect(importar, &QPushButton::clicked, this, &TelaDoProjeto::importar);

  arvore_ = new QTreeWidget(p);
  arvore_->setObjectName(QStringLiteral("trElementos"));
  arvore_->setColumnCount(4);
  arvore_->setHeaderLabels({QStringLiteral("Elemento"), QStringLiteral("Módulo"),
                            QStringLiteral("Situação"), QStringLiteral("Valores principais")});
  arvore_->setUniformRowHeights(true);
  arvore_->setAlternatingRowColors(true);
  arvore_->setSelectionMode(QAbstractItemView::SingleSelection);
  arvore_->setContextMenuPolicy(Qt::CustomContextMenu);
  arvore_->setIconSize(QSize(12, 12));
  arvore_->header()->setStretchLastSection(true);
  arvore_->header()->setSectionResizeMode(QHeaderView::Interactive);
  // The store's order until a heading is clicked.
  arvore_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  // With the indicator at -1, enabling sorting keeps the insertion order until a heading is
  // clicked.
  arvore_->setSortingEnabled(true);
  // The filter handles Return, Delete and F2 on the tree; see eventFilter.
  arvore_->installEventFilter(this);
  // Group rows carry id 0, so activating them opens nothing.
  connect(arvore_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
    if (const qint64 id = item->data(kColunaNome, kPapelId).toLongLong(); id > 0)
      emit this->abrir(id);
  });
  connect(arvore_, &QTreeWidget::itemSelectionChanged, this, &TelaDoProjeto::AtualizaAcoes);
  connect(arvore_, &QTreeWidget::customContextMenuRequested, this, &TelaDoProjeto::MostraMenu);
  l->addWidget(arvore_, 1);
  return p;
}

// Switches to page 0 and clears the tree, so Selecionado and AtualizaAcoes find nothing. takeAt(0)
// returns null once the layout is empty, which ends the loop. Each old button and label is deleted
// along with its layout item. The heading appears only when there is at least one recent file.
void TelaDoProjeto::SemProjeto(const QStringList& recentes) {
  paginas_->setCurrentIndex(0);
  arvore_->clear();
  QLayout* l = recentes_->layout();
  while (QLayoutItem* item = l->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (!recentes.isEmpty()) {
    auto* titulo = new QLabel(QStringLiteral("Projetos recentes"), recentes_);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #5F6E7C;"));
    l->addWidget(titulo);
  }
  int i = 0;
  for (const QString& arquivo : recentes) {
    auto* b = new QPushButton(arquivo, recentes_);
    // Buttons are named bRecente1, bRecente2, … in list order, counting from 1.
    b->setObjectName(QStringLiteral("bRecente%1").arg(++i));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("text-align: left; color: #1F6FB2;"));
    // The path is captured by value, so each button emits its own file.
    connect(b, &QPushButton::clicked, this, [this, arquivo] { emit abrirRecente(arquivo); });
    l->addWidget(b);
  }
}

// Fills all four columns of one element row. The main values appear only for a concluded element
// that has a result. They use unidadesSI_, so that flag must be set before rows are filled, as
// MostraProjeto does. Without a result, the outcome's tooltip is empty.
void TelaDoProjeto::PreencheLinha(QTreeWidgetItem* item, const projetos::Elemento& e) {
  const SituacaoDoElemento s = e.Situacao();
  item->setText(kColunaNome, Q(e.nome));
  item->setData(kColunaNome, kPapelId, static_cast<qint64>(e.id));
  item->setText(kColunaModulo, Q(LegendaDoModulo(e.modulo)));
  item->setData(kColunaModulo, kPapelId, e.modulo);
  item->setText(kColunaSituacao, Q(TextoDaSituacao(s)));
  item->setIcon(kColunaSituacao, Marca(s));
  const bool comValores = e.resultado && s == SituacaoDoElemento::Concluido;
  item->setText(kColunaValores, comValores
                                    ? TextoDosValores(e.modulo, e.resultado->valores, unidadesSI_)
                                    : QString());
  const std::string motivo = e.resultado ? e.resultado->motivo : std::string();
  item->setToolTip(kColunaSituacao, Q(motivo));
}

void TelaDoProjeto::MostraProjeto(const QString& arquivo, const projetos::DadosDoProjeto& dados,
                                  const std::vector<projetos::Elemento>& elementos,
                                  bool somenteLeitura) {
  somenteLeitura_ = somenteLeitura;
  unidadesSI_ = dados.unidadesSI;
  paginas_->setCurrentIndex(1);
  arquivo_->setText(arquivo);
  arquivo_->setToolTip(arquivo);
  // The selection is read before the tree is cleared. It is either the selected element's id, or
  // the current row's group name when that row is a group row (id 0).
  const std::optional<std::int64_t> antes = Selecionado();
  QTreeWidgetItem* atual = arvore_->currentItem();
  const QString grupoAntes = atual && !atual->data(kColunaNome, kPapelId).toLongLong()
                                 ? atual->text(kColunaNome)
                                 : QString();
  // Pairs each field with its source text. A field that has focus keeps what the user is typing.
  // Its read-only state changes either way.
  for (auto [e, texto] : {std::pair{obra_, &dados.obra},
                          {cliente_, &dados.cliente},
                          {endereco_, &dados.endereco},
                          {engenheiro_, &dados.engenheiro},
                          {registro_, &dados.registro}}) {
    if (!e->hasFocus()) e->setText(Q(*texto));
    e->setReadOnly(somenteLeitura);
  }
  // While the notes have focus, both the text and the baseline notasLidas_ are left alone, so a
  // pending edit is still detected on focus-out.
  if (!notas_->hasFocus()) {
    notasLidas_ = Q(dados.notas);
    notas_->setPlainText(notasLidas_);
  }
  notas_->setReadOnly(somenteLeitura);

  // Rebuilt whole: a thousand rows take a few milliseconds, and the rows follow the store.
  arvore_->setUpdatesEnabled(false);
  const bool ordenada = arvore_->isSortingEnabled();
  arvore_->setSortingEnabled(false);
  arvore_->clear();
  // The map finds a group's row by name. topo keeps groups in the order their first element
  // appears, which the map's sorted order would not. An empty group name is shown as "Sem grupo".
  std::map<std::string, QTreeWidgetItem*> grupos;
  QList<QTreeWidgetItem*> topo;
  int ordem = 0;
  for (const projetos::Elemento& e : elementos) {
    auto [it, novo] = grupos.try_emplace(e.grupo, nullptr);
    if (novo) {
      it->second = new QTreeWidgetItem;
      it->second->setText(kColunaNome, e.grupo.empty() ? QString::fromUtf8(kSemGrupo) : Q(e.grupo));
      it->second->setData(kColunaNome, kPapelId, qint64{0});
      it->second->setData(kColunaNome, kPapelOrdem, ordem);
      // Group rows can be selected but not edited. Their id 0 keeps element actions disabled on
      // them.
      it->second->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      QFont f = it->second->font(kColunaNome);
      f.setBold(true);
      it->second->setFont(kColunaNome, f);
      topo << it->second;
    }
    auto* item = new QTreeWidgetItem(it->second);
    PreencheLinha(item, e);
    item->setData(kColunaNome, kPapelOrdem, ordem++);
  }
  // All group rows go in at once, after their children are attached.
  arvore_->addTopLevelItems(topo);
  arvore_->expandAll();
  arvore_->setSortingEnabled(ordenada);
  // Default widths apply only while the name column is narrower than 120 px, as on first display.
  // Widths the user has set are kept.
  if (arvore_->columnWidth(kColunaNome) < 120) {
    arvore_->setColumnWidth(kColunaNome, 160);
    arvore_->setColumnWidth(kColunaModulo, 200);
    arvore_->setColumnWidth(kColunaSituacao, 130);
  }
  // Reapplies the current filter text to the new rows. Filtra also refreshes the actions.
  Filtra();
  // The previous element is selected again if its id is still present; otherwise Seleciona changes
  // nothing. Failing that, the group row with the same heading becomes current.
  if (antes) {
    Seleciona(*antes);
  } else if (!grupoAntes.isEmpty()) {
    for (QTreeWidgetItem* g : topo)
      if (g->text(kColunaNome) == grupoAntes) arvore_->setCurrentItem(g);
  }
  arvore_->setUpdatesEnabled(true);
  // Runs again because the selection was restored after Filtra's own call.
  AtualizaAcoes();
}

// Searches the two tree levels for the id; an unknown id changes nothing. The element is rebuilt
// from the row's name and module role plus the new result, and PreencheLinha redraws the row from
// it. The group is left empty, but PreencheLinha does not show it.
void TelaDoProjeto::AtualizaResultado(std::int64_t id,
                                      const projetos::ResultadoDoElemento& resultado) {
  for (int g = 0; g < arvore_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* grupo = arvore_->topLevelItem(g);
    for (int i = 0; i < grupo->childCount(); ++i) {
      QTreeWidgetItem* item = grupo->child(i);
      if (item->data(kColunaNome, kPapelId).toLongLong() != id) continue;
      projetos::Elemento e;
      e.id = id;
      e.nome = item->text(kColunaNome).toStdString();
      e.resultado = resultado;
      e.revisaoDosCampos = resultado.revisaoDosCampos;
      e.modulo = item->data(kColunaModulo, kPapelId).toInt();
      PreencheLinha(item, e);
      return;
    }
  }
}

// Reads the fields as they stand, including text still being typed. The unit system has no field
// here, so it comes from the last MostraProjeto call.
projetos::DadosDoProjeto TelaDoProjeto::Dados() const {
  projetos::DadosDoProjeto d;
  d.obra = obra_->text().toStdString();
  d.cliente = cliente_->text().toStdString();
  d.endereco = endereco_->text().toStdString();
  d.engenheiro = engenheiro_->text().toStdString();
  d.registro = registro_->text().toStdString();
  d.notas = notas_->toPlainText().toStdString();
  d.unidadesSI = unidadesSI_;
  return d;
}

// A row counts only if it is current, selected and visible. A row the filter hid, or a group row
// (id 0), gives nothing.
std::optional<std::int64_t> TelaDoProjeto::Selecionado() const {
  QTreeWidgetItem* item = arvore_->currentItem();
  if (!item || !item->isSelected() || item->isHidden()) return std::nullopt;
  const qint64 id = item->data(kColunaNome, kPapelId).toLongLong();
  return id > 0 ? std::optional<std::int64_t>(id) : std::nullopt;
}

// Uses the current row even if it is unselected or hidden. An element row gives its parent's name,
// a group row its own. "Sem grupo" maps back to "".
std::string TelaDoProjeto::GrupoSelecionado() const {
  QTreeWidgetItem* item = arvore_->currentItem();
  if (!item) return {};
  QTreeWidgetItem* grupo = item->parent() ? item->parent() : item;
  if (grupo->text(kColunaNome) == QString::fromUtf8(kSemGrupo)) return {};
  return grupo->text(kColunaNome).toStdString();
}

// Only element rows are searched. In single selection, making the row current also selects it. An
// unknown id leaves the tree unchanged.
void TelaDoProjeto::Seleciona(std::int64_t id) {
  for (int g = 0; g < arvore_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* grupo = arvore_->topLevelItem(g);
    for (int i = 0; i < grupo->childCount(); ++i)
      if (grupo->child(i)->data(kColunaNome, kPapelId).toLongLong() == id) {
        arvore_->setCurrentItem(grupo->child(i));
        arvore_->scrollToItem(grupo->child(i));
        return;
      }
  }
}

// Group rows are not counted, only their visible children.
int TelaDoProjeto::ElementosVisiveis() const {
  int n = 0;
  for (int g = 0; g < arvore_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* grupo = arvore_->topLevelItem(g);
    for (int i = 0; i < grupo->childCount(); ++i) n += grupo->child(i)->isHidden() ? 0 : 1;
  }
  return n;
}

// The filter text and each row name go through the same ChaveDoNome key, and a row is shown when
// its key contains the filter's key. An empty filter shows every row. A group is hidden only while
// a filter is set and none of its children match.
void TelaDoProjeto::Filtra() {
  const std::string chave = projetos::ChaveDoNome(filtro_->text().trimmed().toStdString());
  for (int g = 0; g < arvore_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* grupo = arvore_->topLevelItem(g);
    bool algum = false;
    for (int i = 0; i < grupo->childCount(); ++i) {
      QTreeWidgetItem* item = grupo->child(i);
      const bool mostra =
          chave.empty() ||
          projetos::ChaveDoNome(item->text(kColunaNome).toStdString()).find(chave) !=
              std::string::npos;
      item->setHidden(!mostra);
      algum |= mostra;
    }
    grupo->setHidden(!algum && !chave.empty());
  }
  AtualizaAcoes();
}

// First enables the element buttons according to the selection. In read-only mode, every write
// button is then disabled, including those just enabled. Otherwise, "Novo elemento" and
// "Importar..." are enabled, and "Calcular tudo" only while the tree has a group, meaning at least
// one element. For example, read-only with a selection leaves "Abrir" enabled and "Duplicar"
// disabled.
void TelaDoProjeto::AtualizaAcoes() {
  const bool elemento = Selecionado().has_value();
  for (QPushButton* b : doElemento_) b->setEnabled(elemento);
  for (QPushButton* b : deEscrita_)
    if (somenteLeitura_) b->setEnabled(false);
  if (!somenteLeitura_) deEscrita_.front()->setEnabled(true);                 // "Novo elemento"
  if (!somenteLeitura_) deEscrita_[deEscrita_.size() - 2]->setEnabled(true);  // "Importar..."
  if (!somenteLeitura_) deEscrita_.back()->setEnabled(arvore_->topLevelItemCount() > 0);
}

// sinal is a pointer to one of this class's signals. emit is empty syntax, so this is a plain
// member call.
template <typename Sinal>
void TelaDoProjeto::ComSelecionado(Sinal sinal) {
  if (const auto id = Selecionado()) emit(this->*sinal)(*id);
}

// Right-clicking a row makes it current first, so the actions apply to it. A click on empty space
// keeps the previous row. The menu lives on the stack, and exec blocks until it closes. "Relatório
// do projeto" is always enabled. Unlike the button, "Calcular tudo" here does not depend on the
// tree having rows.
void TelaDoProjeto::MostraMenu(const QPoint& ponto) {
  QTreeWidgetItem* item = arvore_->itemAt(ponto);
  if (item) arvore_->setCurrentItem(item);
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("mnElemento"));
  const bool elemento = Selecionado().has_value();
  auto acao = [&](const QString& texto, bool habilitada, auto&& fazer) {
    QAction* a = menu.addAction(texto);
    a->setEnabled(habilitada);
    connect(a, &QAction::triggered, this, fazer);
  };
  const bool escrita = !somenteLeitura_;
  acao(QStringLiteral("Novo elemento"), escrita, [this] { emit novoElemento(); });
  menu.addSeparator();
  acao(QStringLiteral("Abrir"), elemento, [this] { ComSelecionado(&TelaDoProjeto::abrir); });
  acao(QStringLiteral("Duplicar"), elemento && escrita,
       [this] { ComSelecionado(&TelaDoProjeto::duplicar); });
  acao(QStringLiteral("Renomear"), elemento && escrita,
       [this] { ComSelecionado(&TelaDoProjeto::renomear); });
  acao(QStringLiteral("Mover para grupo"), elemento && escrita,
       [this] { ComSelecionado(&TelaDoProjeto::mover); });
  acao(QStringLiteral("Excluir"), elemento && escrita,
       [this] { ComSelecionado(&TelaDoProjeto::excluir); });
  menu.addSeparator();
  acao(QStringLiteral("Calcular tudo"), escrita, [this] { emit calcularTudo(); });
  acao(QStringLiteral("Relatório do projeto"), true, [this] { emit relatorio(); });
  acao(QStringLiteral("Importar..."), escrita, [this] { emit importar(); });
  menu.exec(arvore_->viewport()->mapToGlobal(ponto));
}

// When the notes lose focus with text differing from the last one read or sent, the new text
// becomes the baseline and dadosAlterados is emitted once.
bool TelaDoProjeto::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == notas_ && evento->type() == QEvent::FocusOut &&
      notas_->toPlainText() != notasLidas_) {
    notasLidas_ = notas_->toPlainText();
    emit dadosAlterados();
  }
  if (alvo == arvore_ && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Keys with Ctrl, Shift or Alt keep the tree's own handling. The keypad's Enter carries
    // KeypadModifier, so it is let through.
    if (tecla->modifiers() != Qt::NoModifier && tecla->modifiers() != Qt::KeypadModifier)
      return QWidget::eventFilter(alvo, evento);
    switch (tecla->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        ComSelecionado(&TelaDoProjeto::abrir);
        // Returning true consumes the key. Delete and F2 are consumed even in read-only mode,
        // where they do nothing.
        return true;
      case Qt::Key_Delete:
        if (!somenteLeitura_) ComSelecionado(&TelaDoProjeto::excluir);
        return true;
      case Qt::Key_F2:
        if (!somenteLeitura_) ComSelecionado(&TelaDoProjeto::renomear);
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(alvo, evento);
}

}  // namespace trelix::shell
