// The main screen.
#include "shell/tela_principal.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogo.h"
#include "shell/lista.h"
#include "shell/painel_qt.h"
#include "shell/tela_projeto.h"

namespace trelix::shell {

namespace {

// A string_view need not end in a null character, so the explicit length is passed to fromUtf8.
QString Q(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr int kLarguraDoMenu = 760;
// Tooltip text for settings buttons that are not yet available.
constexpr const char* kEmUmaProximaVersao = "Disponível em uma próxima versão";

// Builds the settings as a Painel description, so PainelQt can turn it into widgets the same way
// it does for modules. The helper lambdas keep repeated item shapes alike.
Painel CriaPainelDeAjustes() {
  using T = TipoDeControle;
  // Every switch starts with default "1".
  auto chave = [](const char* nome, const char* legenda) {
    return ItemDoPainel{.tipo = T::Switch, .nome = nome, .legenda = legenda, .padrao = "1"};
  };
  // An unavailable button is disabled and carries kEmUmaProximaVersao as its hint; an available
  // one has an empty hint. For example, "bSincronizar" is passed false, so it is disabled.
  auto botao = [](const char* nome, const char* legenda, const char* texto, bool disponivel) {
    return ItemDoPainel{.tipo = T::Botao,
                        .nome = nome,
                        .legenda = legenda,
                        .padrao = texto,
                        .dica = disponivel ? "" : kEmUmaProximaVersao,
                        .desabilitado = !disponivel};
  };
  // The report header lines are free-text edits, and the hint shows how to break a line.
  auto cabecalhoDoRelatorio = [](const char* nome, const char* prompt) {
    return ItemDoPainel{.tipo = T::Edit,
                        .nome = nome,
                        .prompt = prompt,
                        .dica = "Use %  para quebrar a linha no cabeçalho",
                        .textoLivre = true};
  };
  Painel p;
  p.modulo = kModuloPrincipal;
  p.listaDeEntrada = "QV_lConfig";
  p.itens = {
      {.tipo = T::Cabecalho, .legenda = "Definições", .tag = kTagCabecalho},
      chave(ajustes::kSalvarDadosAutomaticamente, "Salvamento automático"),
      chave(ajustes::kExibirDicas, "Exibir descrições"),
      chave(ajustes::kOrganizarMenuPorRecentes, "Ordenar módulos recentes"),
      {.tipo = T::Cabecalho, .legenda = "Resultados", .tag = kTagCabecalho},
      chave(ajustes::kAlternarParaAba, "Exibir relatório após calcular"),
      chave(ajustes::kComFormatacao, "Relatórios com formatação"),
      chave(ajustes::kCabecalho, "Relatórios com cabeçalho"),
      chave(ajustes::kListarVariaveis, "Listagem de variáveis"),
      {.tipo = T::Combo,
       .nome = ajustes::kFormatoCompartilhar,
       .legenda = "Compartilhar no formato",
       .padrao = "0",
       .itens = {"PDF", "HTM", "TXT"}},
      {.tipo = T::Cabecalho, .legenda = "Sincronização", .tag = kTagCabecalho},
      botao("bSincronizar", "Importar / Exportar", "SINCRONIZAR", false),
      botao(ajustes::kRemover, "Limpar tudo", "REMOVER", true),
      {.tipo = T::Cabecalho, .legenda = "Cabeçalho relatórios", .tag = kTagCabecalho},
      cabecalhoDoRelatorio(ajustes::kID[0], "Nome"),
      cabecalhoDoRelatorio(ajustes::kID[1], "Endereço"),
      cabecalhoDoRelatorio(ajustes::kID[2], "Telefone, e-mail"),
      {.tipo = T::Cabecalho, .legenda = "Suporte Técnico", .tag = kTagCabecalho},
      botao("bGerarDiagnostico", "Diagnóstico", "GERAR", true),
      botao("bFaleConosco", "Enviar mensagem", "FALE CONOSCO", true),
  };
  return p;
}

}  // namespace

const Painel& PainelDeAjustes() {
  // A function-local static is built once, on the first call, and every later call returns the
  // same object.
  static const Painel p = CriaPainelDeAjustes();
  return p;
}

// The button is created without a parent; the layout it is added to takes ownership. The
// constructor here and the module screens both use it.
QToolButton* CriaBotaoDeInformacao(const QString& nome) {
  auto* b = new QToolButton;
  b->setObjectName(nome);
  b->setText(QStringLiteral("?"));
  b->setToolTip(QStringLiteral("Ajuda"));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

// The tabs are added in the order MÓDULOS (0), AJUSTES (1) and PROJETO (2). kAbaDoProjeto = 2
// depends on this order.
TelaPrincipal::TelaPrincipal(FormularioDaJanela& form, const std::function<bool(int)>& disponivel)
    : Abas(QStringLiteral("tabTrelix")) {
  // Toolbar: the product label at the left, help and the additional menu at the right.
  auto* esquerda = new QWidget;
  esquerda->setObjectName(QStringLiteral("cantoDaAba"));
  auto* le = new QHBoxLayout(esquerda);
  le->setContentsMargins(0, 0, 0, 0);
  auto* marca = new QLabel(QStringLiteral("Trelix"));
  marca->setObjectName(QStringLiteral("marca"));
  marca->setAlignment(Qt::AlignVCenter);
  le->addWidget(marca);
  setCornerWidget(esquerda, Qt::TopLeftCorner);

  auto* direita = new QWidget;
  direita->setObjectName(QStringLiteral("cantoDaAba"));
  auto* ld = new QHBoxLayout(direita);
  ld->setContentsMargins(0, 0, 6, 0);
  ld->setSpacing(2);
  info_ = CriaBotaoDeInformacao(QStringLiteral("QV_bInfo"));
  botaoMenuAdicional_ = new QToolButton;
  botaoMenuAdicional_->setObjectName(QStringLiteral("QV_bMenuAdicional"));
  botaoMenuAdicional_->setText(QStringLiteral("⋮"));
  botaoMenuAdicional_->setToolTip(QStringLiteral("Mais opções"));
  ld->addWidget(info_);
  ld->addWidget(botaoMenuAdicional_);
  setCornerWidget(direita, Qt::TopRightCorner);

  QWidget* menu = CriaMenuDeModulos(disponivel);
  menu->setObjectName(QStringLiteral("QV_tiMenu"));
  addTab(menu, QStringLiteral("MÓDULOS"));

  auto* pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("QV_tiConfig"));
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  // Built from the shared static description. Settings are then read back through Controle by
  // component name.
  ajustes_ = new PainelQt(PainelDeAjustes(), form, this);
  l->addWidget(ajustes_->Lista());
  // Controle may return null, so the "perigo" role is set only when the remove button exists.
  if (QWidget* remover = ajustes_->Controle(ajustes::kRemover))
    remover->setProperty("papel", "perigo");
  addTab(pagina, QStringLiteral("AJUSTES"));

  projeto_ = new TelaDoProjeto;
  addTab(projeto_, QStringLiteral("PROJETO"));

  // A click on any tab emits menuPressionado whatever its index, and so does a press on the
  // header.
  connect(this, &Abas::tabBarClicked, this, [this](int) { emit menuPressionado(); });
  connect(this, &Abas::cabecalhoPressionado, this, &TelaPrincipal::menuPressionado);
}

// One item is built per module number from 1 to kUltimoModulo. The number is stored in the
// "modulo" property, and ItemDoMenu, OrdemDoMenu and itemAcionado read it back from there.
QWidget* TelaPrincipal::CriaMenuDeModulos(const std::function<bool(int)>& disponivel) {
  auto* pagina = new QWidget;
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  menu_ = new ListaDeItens(QStringLiteral("QV_lMenu"), kLarguraDoMenu, 30);
  for (int n = 1; n <= kUltimoModulo; ++n) {
    const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(n)];
    // This one answer sets the item's enabled state, cursor, focus policy, tooltip and trailing
    // label.
    const bool existe = disponivel(n);
    auto* item = new ItemDaLista(false);
    item->setObjectName(Q(m.itemDoMenu));
    item->setProperty("papel", "itemMenu");
    item->setProperty("modulo", n);
    item->tagDoItem = n;
    item->clicavel = true;
    item->setEnabled(existe);
    item->setCursor(existe ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Reached with the keyboard (Tab, arrows); a click opens the module without taking focus.
    item->setFocusPolicy(existe ? Qt::TabFocus : Qt::NoFocus);
    item->setToolTip(existe ? Q(m.titulo) : QStringLiteral("Em desenvolvimento"));
    auto* h = new QHBoxLayout(item);
    h->setContentsMargins(16, 0, 16, 0);
    h->setSpacing(12);
    QString codigo = Q(m.prefixo);
    // chop(1) drops the prefix's last character, so a prefix "AB_" would show "AB".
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
    auto* fim =
        new QLabel(existe ? QStringLiteral("›") : QStringLiteral("Em desenvolvimento"), item);
    fim->setProperty("papel", existe ? "setaMenu" : "notaMenu");
    h->addWidget(fim);
    item->DefineLegenda(legenda);
    menu_->AdicionaItem(item);
  }
  // A press only reports menuPressionado. Activation emits moduloEscolhido with the stored module
  // number.
  connect(menu_, &ListaDeItens::itemPressionado, this, &TelaPrincipal::menuPressionado);
  connect(menu_, &ListaDeItens::itemAcionado, this,
          [this](ItemDaLista* item) { emit moduloEscolhido(item->property("modulo").toInt()); });
  l->addWidget(menu_);
  return pagina;
}

QAbstractButton* TelaPrincipal::Chave(const char* nome) const {
  // The result is null when the control is missing or is not a button.
  return qobject_cast<QAbstractButton*>(ajustes_->Controle(nome));
}

bool TelaPrincipal::Ligado(const char* nome) const {
  QAbstractButton* c = Chave(nome);
  // A missing switch reads as off.
  return c && c->isChecked();
}

std::string TelaPrincipal::Texto(const char* nome) const {
  auto* e = qobject_cast<QLineEdit*>(ajustes_->Controle(nome));
  // A missing control, or one that is not a line edit, yields an empty string. toStdString returns
  // UTF-8.
  return e ? e->text().toStdString() : std::string();
}

ItemDaLista* TelaPrincipal::ItemDoMenu(int modulo) const {
  // Linear search by the "modulo" property; null when no item has that number.
  for (ItemDaLista* i : menu_->Itens())
    if (i->property("modulo").toInt() == modulo) return i;
  return nullptr;
}

std::vector<int> TelaPrincipal::OrdemDoMenu() const {
  std::vector<int> r;
  for (ItemDaLista* i : menu_->Itens()) r.push_back(i->property("modulo").toInt());
  return r;
}

void TelaPrincipal::AplicaOrdem(const std::vector<int>& ordem) {
  // Each listed module is moved to position i in turn; for example {3, 1} puts 3 first, then 1
  // second. A number with no item is skipped, but its position index is still used up.
  for (size_t i = 0; i < ordem.size(); ++i)
    if (ItemDaLista* item = ItemDoMenu(ordem[i])) menu_->MoveParaPosicao(item, static_cast<int>(i));
}

void TelaPrincipal::MoveParaOInicio(int modulo) {
  // Moves one module's item to the top of the menu.
  if (ItemDaLista* item = ItemDoMenu(modulo)) menu_->MoveParaPosicao(item, 0);
}

void TelaPrincipal::OrdemPadrao() {
  // Placing module n at position n-1 in ascending order restores numeric order.
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (ItemDaLista* item = ItemDoMenu(n)) menu_->MoveParaPosicao(item, n - 1);
}

}  // namespace trelix::shell
