// Input lists built from panel descriptions.
#include "shell/painel_qt.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include "shell/chave.h"
#include "shell/sobreposicoes.h"
#include "shell/vista_desenho.h"

namespace trelix::shell {

namespace {
constexpr int kLarguraDoCampo = 190;
constexpr int kLarguraDoPainel = 760;
constexpr int kAlturaDaLinhaDaGrade = 26;

// Height of the list item holding a grid of `linhas` rows (as the negative Tag the list lays out).
// Row 0 of a panel grid holds the column titles: shown as a heading, not edited. Qt's own row
// and column numbers mean nothing to the user and are hidden.
void MarcaTitulosDaGrade(QTableWidget* t) {
  for (int k = 0; k < t->columnCount(); ++k) {
    QTableWidgetItem* i = t->item(0, k);
    if (!i) continue;
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    QFont f = i->font();
    f.setBold(true);
    i->setFont(f);
    i->setBackground(QColor(0xEE, 0xF1, 0xF4));
  }
}

int AlturaDaGrade(int linhas) {
  return -(std::max(linhas, 1) * kAlturaDaLinhaDaGrade + 16);
}

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// What a screen reader announces for a row's control: its caption with the unit ("Fck
// (kgf/cm²)"), the prompt of a field without caption, and the button's own text after the
// caption of a button row; a control with none of these (a grid kept for the saved content) is
// named by its tip or its group. The tip is the description.
void NomeiaParaLeitorDeTela(ItemDaLista* linha, const ItemDoPainel& item) {
  QWidget* w = linha ? linha->Controle() : nullptr;
  if (!w) return;
  QString nome = linha->Legenda() ? linha->Legenda()->text() : Q(item.legenda);
  if (nome.isEmpty()) nome = Q(item.prompt);
  if (nome.isEmpty() && item.tipo != TipoDeControle::Botao) nome = Q(item.dica);
  if (nome.isEmpty() && item.tipo != TipoDeControle::Botao) nome = w->property("grupo").toString();
  if (item.tipo == TipoDeControle::Botao && !item.padrao.empty())
    nome = nome.isEmpty() ? Q(item.padrao) : nome + QStringLiteral(": ") + Q(item.padrao);
  if (!nome.isEmpty() && w->accessibleName() != nome) w->setAccessibleName(nome);
  if (!item.dica.empty()) w->setAccessibleDescription(Q(item.dica));
}
}  // namespace

QWidget* CriaControle(const ItemDoPainel& item) {
  QWidget* w = nullptr;
  switch (item.tipo) {
    case TipoDeControle::Cabecalho:
      return nullptr;
    case TipoDeControle::Figura: {
      auto* v = new VistaDoDesenho;
      if (item.figura) v->DefineDesenho(*item.figura);
      v->setFixedHeight(static_cast<int>(item.alturaDaFigura));
      w = v;
      break;
    }
    case TipoDeControle::Botao: {
      auto* b = new QPushButton(Q(item.padrao));
      b->setMinimumWidth(150);
      b->setEnabled(!item.desabilitado);
      b->setCursor(Qt::PointingHandCursor);
      w = b;
      break;
    }
    case TipoDeControle::Edit: {
      auto* e = new QLineEdit;
      e->setText(Q(item.padrao));
      e->setPlaceholderText(Q(item.prompt));
      if (!item.textoLivre) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setFixedWidth(kLarguraDoCampo);
      }
      w = e;
      break;
    }
    case TipoDeControle::Combo: {
      auto* c = new CaixaDeSelecao;
      for (const auto& i : item.itens) c->addItem(Q(i));
      c->setPlaceholderText(QStringLiteral("Selecione"));
      const int indice = item.padrao.empty() ? -1 : std::stoi(item.padrao);
      c->setCurrentIndex(indice);
      c->setFixedWidth(kLarguraDoCampo);
      w = c;
      break;
    }
    case TipoDeControle::Switch: {
      auto* s = new Chave;
      s->setChecked(item.padrao == "1");
      w = s;
      break;
    }
    case TipoDeControle::CheckBox: {
      auto* s = new Chave;  // drawn like a switch; persisted as a check box
      s->setChecked(item.padrao == "1");
      w = s;
      break;
    }
    case TipoDeControle::SpinBox: {
      auto* s = new CaixaNumerica;
      s->setRange(static_cast<int>(item.minimo), static_cast<int>(item.maximo));
      s->setValue(item.padrao.empty() ? 0 : std::stoi(item.padrao));
      s->setFixedWidth(kLarguraDoCampo);
      s->setAlignment(Qt::AlignRight);
      w = s;
      break;
    }
    case TipoDeControle::Grade: {
      const auto celulas = CelulasPadraoDaGrade(item);
      auto* t = new QTableWidget(static_cast<int>(celulas.size()), item.colunas);
      for (size_t r = 0; r < celulas.size(); ++r)
        for (size_t k = 0; k < celulas[r].size() && static_cast<int>(k) < item.colunas; ++k)
          t->setItem(static_cast<int>(r), static_cast<int>(k),
                     new QTableWidgetItem(Q(celulas[r][k])));
      t->verticalHeader()->setDefaultSectionSize(kAlturaDaLinhaDaGrade);
      t->verticalHeader()->hide();
      t->horizontalHeader()->hide();
      t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
      // A first column of row numbers keeps its width; the others share the rest.
      if (item.larguraDaColuna0 > 0) {
        t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
        t->horizontalHeader()->resizeSection(0, item.larguraDaColuna0);
      }
      MarcaTitulosDaGrade(t);
      w = t;
      break;
    }
  }
  w->setObjectName(Q(item.nome));
  w->setProperty("tag", item.tag);
  w->setProperty("helpContext", item.helpContext);
  if (!item.dica.empty()) {
    w->setToolTip(Q(item.dica));
    // Descriptions hide with "Exibir descrições" off; a button's tip says what it cannot do yet.
    if (item.tipo != TipoDeControle::Botao) w->setProperty("descricao", true);
  }
  return w;
}

PainelQt::PainelQt(const Painel& painel, FormularioDaJanela& form, QObject* pai)
    : QObject(pai), painel_(painel) {
  lista_ = new ListaDeItens(Q(painel.listaDeEntrada), kLarguraDoPainel, 35);
  QString grupo;
  for (const ItemDoPainel& item : painel.itens) {
    ItemDaLista* linha = nullptr;
    if (item.tipo == TipoDeControle::Cabecalho) {
      linha = lista_->AdicionaCabecalho(Q(item.legenda));
      grupo = Q(item.legenda);
    } else {
      QWidget* controle = CriaControle(item);
      controle->setProperty("grupo", grupo);
      if (item.legenda.empty() && (item.textoLivre || item.tipo == TipoDeControle::Figura)) {
        // A control as wide as the list (a report header line, a picture).
        linha = new ItemDaLista(false);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(16, 0, 16, 0);
        h->addWidget(controle);
        linha->DefineControle(controle);
        lista_->AdicionaItem(linha);
        if (item.tipo == TipoDeControle::Figura)
          linha->tagDoItem = -(static_cast<int>(item.alturaDaFigura) + 8);
      } else if (item.tipo == TipoDeControle::Grade) {
        linha = lista_->AdicionaLinha(Q(item.legenda), controle);
        linha->tagDoItem = AlturaDaGrade(item.linhas);
      } else {
        linha = lista_->AdicionaLinha(Q(item.legenda), controle);
      }
      if (item.tipo != TipoDeControle::Figura && item.tipo != TipoDeControle::Botao)
        form.Registra(controle, TipoPersistente(item.tipo), item.tag,
                      item.nome == painel.unidadesSI);
      else if (item.tipo == TipoDeControle::Figura && !item.legenda.empty())
        linha->tagDoItem = -(static_cast<int>(item.alturaDaFigura) + 8);
      itens_.emplace(item.nome, linha);
      NomeiaParaLeitorDeTela(linha, item);
      if (!item.dica.empty() && linha->Legenda() && item.tipo != TipoDeControle::Botao) {
        linha->Legenda()->setToolTip(Q(item.dica));
        linha->Legenda()->setProperty("descricao", true);
      }
    }
    if (item.criterio) {
      linha->helpContext = kHelpContextCriterio;
      linha->oculto = true;
    } else if (item.oculto) {
      linha->oculto = true;  // until the panel's reaction shows it
    }
  }
  LigaRegrasDosControles();
  if (auto* si = qobject_cast<QAbstractButton*>(Controle(painel.unidadesSI)))
    connect(si, &QAbstractButton::toggled, this, &PainelQt::UnidadesAlteradas);
  if (auto* criterios = qobject_cast<QAbstractButton*>(Controle(painel.exibirCriterios))) {
    connect(criterios, &QAbstractButton::toggled, this, &PainelQt::CriteriosAlterados);
    lista_->AjustaVisibilidadeDeItens(criterios->isChecked(), kHelpContextCriterio, false);
  } else {
    lista_->AjustaVisibilidadeDeItens(true, kHelpContextCriterio, false);
  }
}

void PainelQt::Aplica(const Entradas& e) {
  aplicando_ = true;
  bool gradeMudou = false;  // only a grid's height: the other rows keep theirs
  // A stored state may hold no choice yet (the defaults): the groups let it go while it is set.
  for (auto& [tag, grupo] : grupos_) grupo->setExclusive(false);
  bool reorganiza = false;
  for (const EstadoDoCampo& c : e.Campos()) {
    ItemDaLista* item = ItemDo(c.nome);
    QWidget* w = item ? item->Controle() : nullptr;
    if (!w) continue;
    switch (c.tipo) {
      case TipoDeControle::Edit:
        if (auto* l = static_cast<QLineEdit*>(w); l->text() != Q(c.texto)) l->setText(Q(c.texto));
        break;
      case TipoDeControle::Combo:
        if (auto* b = static_cast<QComboBox*>(w); b->currentIndex() != c.indice)
          b->setCurrentIndex(c.indice);
        break;
      case TipoDeControle::Switch:
      case TipoDeControle::CheckBox:
        if (auto* b = static_cast<QAbstractButton*>(w); b->isChecked() != c.ligado)
          b->setChecked(c.ligado);
        break;
      case TipoDeControle::SpinBox:
        static_cast<QSpinBox*>(w)->setValue(static_cast<int>(c.valor));
        break;
      case TipoDeControle::Grade: {
        auto* t = static_cast<QTableWidget*>(w);
        DefineCelulas(t, c.celulas);
        // A grid whose rows follow a count grows and shrinks its list item with it.
        if (const int altura = AlturaDaGrade(t->rowCount()); item->tagDoItem != altura) {
          item->tagDoItem = altura;
          gradeMudou = true;
        }
        break;
      }
      default:
        break;
    }
    if (w->isEnabled() != c.habilitado) w->setEnabled(c.habilitado);
    if (item->Legenda() && item->Legenda()->text() != Q(c.legenda)) {
      item->Legenda()->setText(Q(c.legenda));
      if (const ItemDoPainel* d = painel_.Procura(c.nome)) NomeiaParaLeitorDeTela(item, *d);
    }
    // Criteria rows follow their own switch; the others may be shown or hidden by the panel.
    if (item->helpContext != kHelpContextCriterio && item->oculto == c.visivel) {
      item->oculto = !c.visivel;
      reorganiza = true;
    }
  }
  for (auto& [tag, grupo] : grupos_) grupo->setExclusive(true);
  aplicando_ = false;
  if (reorganiza)
    lista_->Organiza(0);
  else if (gradeMudou)
    lista_->OrganizaMantendoAsLinhas();
}

void PainelQt::DefineCelulas(QTableWidget* t,
                             const std::vector<std::vector<std::string>>& celulas) {
  size_t colunas = 0;
  for (const auto& linha : celulas) colunas = std::max(colunas, linha.size());
  t->setRowCount(static_cast<int>(celulas.size()));
  t->setColumnCount(std::max(t->columnCount(), static_cast<int>(colunas)));
  for (size_t r = 0; r < celulas.size(); ++r)
    for (size_t k = 0; k < celulas[r].size(); ++k)
      t->setItem(static_cast<int>(r), static_cast<int>(k), new QTableWidgetItem(Q(celulas[r][k])));
  MarcaTitulosDaGrade(t);
}

void PainelQt::AplicaCamposReescritos(const std::vector<CampoReescrito>& campos) {
  Entradas e = Instantaneo();
  bool algum = false;
  for (const CampoReescrito& c : campos) {
    if (!e.Existe(c.nome)) continue;
    if (c.celulas)
      e.Campo(c.nome).celulas = *c.celulas;
    else
      e.Define(c.nome, c.texto);
    algum = true;
  }
  if (algum) Aplica(e);
}

void PainelQt::Reage(const std::string& campo) {
  if (!reacao_ || aplicando_) return;
  Entradas e = Instantaneo();
  reacao_(e, campo);
  Aplica(e);
}

void PainelQt::LigaReacao(ReacaoAEdicao reacao) {
  reacao_ = std::move(reacao);
  if (!reacao_) return;
  for (const ItemDoPainel& i : painel_.itens) {
    const ItemDoPainel* item = &i;
    if (item->nome.empty()) continue;
    QWidget* w = Controle(item->nome);
    const std::string nome = item->nome;
    auto reage = [this, nome] { Reage(nome); };
    if (auto* l = qobject_cast<QLineEdit*>(w))
      connect(l, &QLineEdit::textEdited, this, reage);
    else if (auto* p = qobject_cast<QPushButton*>(w))
      connect(p, &QPushButton::clicked, this, reage);
    else if (auto* c = qobject_cast<QComboBox*>(w))
      connect(c, &QComboBox::activated, this, reage);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      connect(b, &QAbstractButton::toggled, this, reage);
    else if (auto* n = qobject_cast<QSpinBox*>(w))
      connect(n, &QSpinBox::valueChanged, this, reage);
  }
}

void PainelQt::LigaRegrasDosControles() {
  for (const ItemDoPainel& item : painel_.itens) {
    QWidget* w = Controle(item.nome);
    if (!w) continue;
    if (item.desabilitado) w->setEnabled(false);
    if (auto* chave = qobject_cast<QAbstractButton*>(Controle(item.habilitadoPor))) {
      auto aplica = [w, texto = Q(item.textoDesabilitado)](bool ligado) {
        w->setEnabled(ligado);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !ligado && !texto.isEmpty())
          e->setText(texto);
      };
      aplica(chave->isChecked());
      connect(chave, &QAbstractButton::toggled, w, aplica);
    }
    // Check boxes sharing a non-zero Tag are one choice, as radio buttons: checking one unchecks
    // the others, a click does not leave the choice empty, and the arrow keys move among them.
    if (item.tipo == TipoDeControle::CheckBox && item.tag != 0) {
      QButtonGroup*& grupo = grupos_[item.tag];
      if (!grupo) {
        grupo = new QButtonGroup(this);
        grupo->setExclusive(true);
      }
      grupo->addButton(static_cast<QAbstractButton*>(w));
      // The arrow keys move the choice down the list: the list follows it.
      w->installEventFilter(this);
    }
  }
  LigaConvencao();
}

void PainelQt::LigaConvencao() {
  if (!painel_.convencao) return;
  // The "i": a small circled letter at the end of the field, shown while the field has the focus.
  QPixmap imagem(32, 32);
  imagem.fill(Qt::transparent);
  {
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x6F, 0xB2));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont f = p.font();
    f.setPixelSize(19);
    f.setBold(true);
    f.setFamily(QStringLiteral("serif"));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("i"));
  }
  const QIcon icone(imagem);
  for (const std::string& nome : painel_.convencao->campos) {
    auto* campo = qobject_cast<QLineEdit*>(Controle(nome));
    if (!campo) continue;
    QAction* i = campo->addAction(icone, QLineEdit::TrailingPosition);
    i->setObjectName(Q(painel_.convencao->botao));
    i->setToolTip(Q(painel_.convencao->titulo));
    i->setVisible(false);
    // Shown on entering the field; hidden a moment after leaving it, so a click on it still
    // lands while the focus moves.
    auto* esconde = new QTimer(i);
    esconde->setSingleShot(true);
    esconde->setInterval(250);
    connect(esconde, &QTimer::timeout, i, [i, campo] {
      if (!campo->hasFocus()) i->setVisible(false);
    });
    connect(i, &QAction::triggered, this, [this, i] {
      i->setVisible(false);
      MostraConvencao();
    });
    connect(qApp, &QApplication::focusChanged, i, [i, campo, esconde](QWidget*, QWidget* agora) {
      if (agora == campo) {
        esconde->stop();
        i->setVisible(true);
      } else if (i->isVisible()) {
        esconde->start();
      }
    });
  }
}

void PainelQt::MostraConvencao() {
  if (!convencao_) {
    auto* janela = qobject_cast<QMainWindow*>(lista_->window());
    QWidget* pai = janela && janela->centralWidget() ? janela->centralWidget() : lista_->window();
    convencao_ = new CamadaDeConvencao(pai, *painel_.convencao);
  }
  convencao_->Mostra();
}

bool PainelQt::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn)
    if (auto* w = qobject_cast<QWidget*>(alvo)) {
      QWidget* linha = w;
      while (linha->parentWidget() && !qobject_cast<ItemDaLista*>(linha))
        linha = linha->parentWidget();
      lista_->ensureWidgetVisible(qobject_cast<ItemDaLista*>(linha) ? linha : w, 0, 8);
    }
  return QObject::eventFilter(alvo, evento);
}

QWidget* PainelQt::Controle(const std::string& nome) const {
  ItemDaLista* item = ItemDo(nome);
  return item ? item->Controle() : nullptr;
}

ItemDaLista* PainelQt::ItemDo(const std::string& nome) const {
  auto it = itens_.find(nome);
  return it == itens_.end() ? nullptr : it->second;
}

void PainelQt::UnidadesAlteradas(bool si) {
  // Every value with a unit, shown or hidden, is converted, so the panel still describes the same
  // element; then the captions follow.
  Entradas e = Instantaneo();
  e.ConverteUnidades(si);
  Aplica(e);
  for (ItemDaLista* item : lista_->Itens())
    if (!item->Cabecalho() && item->Legenda())
      item->Legenda()->setText(Q(AdaptaUnidades(si, item->Legenda()->text().toStdString())));
  for (const ItemDoPainel* item : painel_.Controles())
    NomeiaParaLeitorDeTela(ItemDo(item->nome), *item);
}

void PainelQt::CriteriosAlterados(bool exibir) {
  lista_->AjustaVisibilidadeDeItens(exibir, kHelpContextCriterio, true);
  // Bring the rows that just appeared into view.
  if (exibir) {
    // After the layout has taken the new rows, or the scroll range is still the old one.
    QTimer::singleShot(0, lista_, [lista = lista_] {
      QScrollBar* barra = lista->verticalScrollBar();
      barra->setValue(barra->value() + lista->window()->height() / 2);
    });
  }
}

Entradas PainelQt::Instantaneo() const {
  Entradas e = Entradas::DoPainel(painel_);
  for (EstadoDoCampo& c : e.Campos()) {
    ItemDaLista* item = ItemDo(c.nome);
    QWidget* w = item ? item->Controle() : nullptr;
    if (!w) continue;
    if (item->Legenda()) c.legenda = item->Legenda()->text().toStdString();
    c.visivel = !item->oculto;
    c.habilitado = w->isEnabled();
    switch (c.tipo) {
      case TipoDeControle::Edit:
        c.texto = static_cast<QLineEdit*>(w)->text().toStdString();
        break;
      case TipoDeControle::Combo:
        c.indice = static_cast<QComboBox*>(w)->currentIndex();
        break;
      case TipoDeControle::Switch:
      case TipoDeControle::CheckBox:
        c.ligado = static_cast<QAbstractButton*>(w)->isChecked();
        break;
      case TipoDeControle::SpinBox:
        c.valor = static_cast<QSpinBox*>(w)->value();
        break;
      case TipoDeControle::Grade: {
        auto* t = static_cast<QTableWidget*>(w);
        c.celulas.assign(static_cast<size_t>(t->rowCount()),
                         std::vector<std::string>(static_cast<size_t>(t->columnCount())));
        for (int r = 0; r < t->rowCount(); ++r)
          for (int k = 0; k < t->columnCount(); ++k)
            if (const QTableWidgetItem* it = t->item(r, k))
              c.celulas[static_cast<size_t>(r)][static_cast<size_t>(k)] = it->text().toStdString();
        break;
      }
      case TipoDeControle::Cabecalho:
      case TipoDeControle::Figura:
      case TipoDeControle::Botao:
        break;
    }
  }
  return e;
}

}  // namespace trelix::shell
