// The main screen: the module menu and its order (recently opened first, saved and restored,
// back to 1..12 when the setting is off), click versus drag, the desktop menu and its notices,
// the full reset, the window's minimum size, the additional menu and the about box.
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <deque>

#include "apoio.h"
#include "core/catalogo.h"
#include "modules/beams/flexao_retangular.h"
#include "modules/registro.h"
#include "persistence/conteudo.h"
#include "shell/abas.h"

namespace trelix::shell::teste {
namespace {

// Default menu order, modules 1 to 12. The tests expect it before any module is opened, while the
// recent-first setting is off, and after a full reset.
const std::vector<int> kOrdemPadrao{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Every module available: module 1 as it is, the others with a one-field panel, so the menu can
// be exercised before their engines exist.
struct TodosOsModulos {
  // Kept in deques because push_back on a deque leaves references to earlier elements valid. The
  // addresses taken with paineis.back() and the pointers the lookup returns from defs therefore
  // stay good while later modules are added.
  std::deque<Painel> paineis;
  std::deque<DefinicaoDoModulo> defs;
  TodosOsModulos() {
    // Module 1 keeps its real panel and calculation. It sits at defs[0], and the lookup in
    // Configuracao depends on module n being at index n - 1.
    defs.push_back({1, &vigas::PainelFlexaoRetangular(), &vigas::CalculaFlexaoRetangular});
    for (int n = 2; n <= 12; ++n) {
      // The catalogue is indexed directly by the module number n.
      const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(n)];
      Painel p;
      p.modulo = n;
      // The first input list of the catalogue entry is taken, so the entry must list at least one.
      p.listaDeEntrada = std::string(m.listasDeEntrada.front());
      // The single field is named from the module's catalogue prefix plus "eTeste". Its help
      // context is n * 100 + 1, for example 701 for module 7.
      p.itens = {{.tipo = TipoDeControle::Edit, .nome = std::string(m.prefixo) + "eTeste",
                  .legenda = "Valor (cm)", .helpContext = n * 100 + 1, .tag = 1}};
      paineis.push_back(std::move(p));
      // The calculation only writes the summary "OK", so opening any of these modules always
      // succeeds.
      defs.push_back({n, &paineis.back(), [](Calculo& c) { c.Resumo("OK"); }});
    }
  }
  ConfiguracaoDaJanela Configuracao() {
    ConfiguracaoDaJanela cfg;
    cfg.modulos = [this](int n) -> const DefinicaoDoModulo* {
      return n >= 1 && n <= 12 ? &defs[static_cast<size_t>(n - 1)] : nullptr;
    };
    return cfg;
  }
};

// Loads the saved data file into a fresh in-memory form, so the test checks what was persisted
// rather than what the window shows.
std::vector<int> OrdemNoArquivo(const PastaTemporaria& pasta) {
  FormularioEmMemoria f;
  CarregarConteudoDoArquivo(f, pasta.Dados());
  return f.ordemDoMenuSalva;
}

// Captions come from the catalogue. An item and its desktop menu action are enabled exactly when
// ModuloRegistrado finds an engine. Clicking a disabled item leaves the main screen (module 0)
// showing.
TEST(Menu, LegendasDoCatalogoEModulosSemMotorDesabilitados) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j->OrdemDoMenu(), kOrdemPadrao);
  for (int n = 1; n <= 12; ++n) {
    const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(n)];
    QWidget* item = j.Acha<QWidget>(QString::fromUtf8(m.itemDoMenu.data(), m.itemDoMenu.size()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->findChild<QLabel*>("legenda")->text(),
              QString::fromUtf8(m.legenda.data(), m.legenda.size()));
    const bool temMotor = ModuloRegistrado(n) != nullptr;
    EXPECT_EQ(item->isEnabled(), temMotor) << n;
    EXPECT_EQ(j->findChild<QAction*>(QStringLiteral("mnModulo%1").arg(n))->isEnabled(), temMotor);
    if (!temMotor) {
      j.AbreNoMenu(m.itemDoMenu.data());
      EXPECT_EQ(j->ModuloAtual(), 0) << n;
    }
  }
}

// Each opened module moves to the front, so the module opened second leads: the first opening
// gives 5, 1, 2, … and the second gives 2, 5, 1, …. Opening 12 from the desktop menu then gives
// 12, 2, 5, 1, …, which a new window must restore from the file.
TEST(Menu, RecentesPrimeiroSalvoERestaurado) {
  PastaTemporaria pasta;
  TodosOsModulos modulos;
  {
    JanelaDeTeste j(pasta, modulos.Configuracao());
    j.AbreNoMenu("QV_liLM");
    j.Clica("LM_bVoltar");
    j.AbreNoMenu("QV_liC");
    j.Clica("C_bVoltar");
    const std::vector<int> esperada{2, 5, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(j->OrdemDoMenu(), esperada);
    EXPECT_EQ(OrdemNoArquivo(pasta), esperada);  // saved at each move
    // The desktop menu moves a module up the same way.
    j.Aciona("mnModulo12");
    j.Clica("PD_bVoltar");
  }
  // A second window on the same folder reads the order saved by the first.
  JanelaDeTeste j(pasta, modulos.Configuracao());
  EXPECT_EQ(j->OrdemDoMenu(), (std::vector<int>{12, 2, 5, 1, 3, 4, 6, 7, 8, 9, 10, 11}));
}

// Opening 5 then 2 produces the recent order. Switching the setting off shows 1..12 but keeps the
// recent order on file, and switching it on again brings that order back.
TEST(Menu, DesligarOrdemRecenteVoltaA1a12ELigarReaplicaAUltimaSalva) {
  PastaTemporaria pasta;
  TodosOsModulos modulos;
  const std::vector<int> recente{2, 5, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12};
  {
    JanelaDeTeste j(pasta, modulos.Configuracao());
    j->ExecutaModulo(5);
    j->ExecutaModulo(2);
    // Module 0 is the main screen, where the menu order is read.
    j->ExecutaModulo(0);
    ASSERT_EQ(j->OrdemDoMenu(), recente);
    j.Clica("cOrganizarMenuPorRecentes");
    EXPECT_EQ(j->OrdemDoMenu(), kOrdemPadrao);
    // Opening modules no longer moves them.
    j->ExecutaModulo(7);
    j->ExecutaModulo(0);
    EXPECT_EQ(j->OrdemDoMenu(), kOrdemPadrao);
    j.Clica("cOrganizarMenuPorRecentes");
    EXPECT_EQ(j->OrdemDoMenu(), recente);
    // The third click leaves the setting off, and the next window reads it off.
    j.Clica("cOrganizarMenuPorRecentes");
    // Saved before the menu went back to 1..12.
    EXPECT_EQ(OrdemNoArquivo(pasta), recente);
  }
  // Off across a restart: the menu starts 1..12 and stays so while modules are opened.
  JanelaDeTeste j(pasta, modulos.Configuracao());
  EXPECT_FALSE(j.Botao("cOrganizarMenuPorRecentes")->isChecked());
  EXPECT_EQ(j->OrdemDoMenu(), kOrdemPadrao);
  j->ExecutaModulo(9);
  EXPECT_EQ(j->OrdemDoMenu(), kOrdemPadrao);
}

// Presses at x = 40, half the item's height, then moves down one pixel per event up to the offset
// and releases. An offset of 0 is a plain click. The events go straight to the item with
// sendEvent, so they are handled before this returns.
void Arrasta(QWidget* item, int deslocamento) {
  const QPoint inicio(40, item->height() / 2);
  auto envia = [item](QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes) {
    QMouseEvent e(tipo, p, item->mapToGlobal(p), Qt::LeftButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(item, &e);
  };
  envia(QEvent::MouseButtonPress, inicio, Qt::LeftButton);
  for (int d = 1; d <= deslocamento; ++d)
    envia(QEvent::MouseMove, inicio + QPoint(0, d), Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, inicio + QPoint(0, deslocamento), Qt::NoButton);
}

// The threshold is 5 px. Offsets 0, 4 and 5 count as a click and open module 1; offsets 6 and 20
// count as a drag and leave module 0 on screen.
TEST(Menu, CliqueAbreEArrasteDeMaisDe5PixelsNao) {
  struct Caso {
    int deslocamento;
    bool abre;
  };
  for (const Caso c : {Caso{0, true}, Caso{4, true}, Caso{5, true}, Caso{6, false}, Caso{20, false}}) {
    SCOPED_TRACE(c.deslocamento);
    // A fresh folder and window for each case, so a module opened in one case cannot affect the
    // next.
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    Arrasta(j.Acha<QWidget>("QV_liFR"), c.deslocamento);
    EXPECT_EQ(j->ModuloAtual(), c.abre ? 1 : 0);
  }
}

// Each case sets the module and tab on screen and then triggers an action. When the target is
// already showing, a single notice appears and the module stays the same; otherwise there is no
// notice and the module changes. For example, with module 1 showing, mnModulo1 only gives the
// notice.
TEST(Menu, MenuDaJanelaAvisaQuandoATelaJaEstaEmExibicao) {
  struct Caso {
    int modulo;  // on screen before
    int aba;     // main screen tab
    const char* acao;
    const char* aviso;  // nullptr: no notice, the screen changes
  };
  const Caso casos[] = {
      {0, 0, "mnTelaPrincipal", "TELA JÁ ESTÁ EM EXIBIÇÃO"},
      {1, 0, "mnModulo1", "MÓDULO JÁ ESTÁ EM EXIBIÇÃO"},
      {0, 1, "mnAjustesGerais", "TELA DE AJUSTES EM EXIBIÇÃO"},
      {1, 0, "mnTelaPrincipal", nullptr},
      {0, 0, "mnModulo1", nullptr},
      {1, 0, "mnAjustesGerais", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    j->ExecutaModulo(c.modulo);
    j.Acha<Abas>("tabTrelix")->setCurrentIndex(c.aba);
    j.Aciona(c.acao);
    if (c.aviso) {
      EXPECT_EQ(j.Notas(), QStringList{QString::fromUtf8(c.aviso)});
      EXPECT_EQ(j->ModuloAtual(), c.modulo);
    } else {
      EXPECT_TRUE(j.Notas().isEmpty());
      EXPECT_NE(j->ModuloAtual(), c.modulo);
    }
  }
  // Choosing the general settings from a module returns to the main screen (module 0) and selects
  // tab 1.
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->ExecutaModulo(1);
  j.Aciona("mnAjustesGerais");
  EXPECT_EQ(j->ModuloAtual(), 0);
  EXPECT_EQ(j.Acha<Abas>("tabTrelix")->currentIndex(), 1);
}

// The desktop menu bar: each menu's title, then its items ("-" for a separator), in order, with
// the mnemonic letter marked by "&" (Alt+A, Alt+E, Alt+X, Alt+U; the module titles have none).
TEST(Menu, MenuDaJanelaTemOsItensNaOrdem) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  // The view menu lists the main screen, then the twelve calculation report titles in module
  // order.
  QStringList exibir{QStringLiteral("&Tela principal")};
  for (int n = 1; n <= 12; ++n) exibir << QString::fromStdString(TituloDaMemoriaDeCalculo(n));
  const std::vector<std::pair<QString, QStringList>> esperado = {
      {QStringLiteral("&Arquivo"),
       {QStringLiteral("&Novo projeto..."), QStringLiteral("&Abrir projeto..."),
        QStringLiteral("Projetos &recentes"), QStringLiteral("Fe&char projeto"), QStringLiteral("-"),
        QStringLiteral("&Sincronizar"), QStringLiteral("-"), QStringLiteral("&Fechar")}},
      {QStringLiteral("&Editar"), {QStringLiteral("&Ajustes gerais")}},
      {QStringLiteral("E&xibir"), exibir},
      {QStringLiteral("Aj&uda"),
       {QStringLiteral("&Manual"), QStringLiteral("Suporte &Técnico"), QStringLiteral("-"),
        QStringLiteral("&Sobre")}},
  };
  std::vector<std::pair<QString, QStringList>> barra;
  // Every top-level action must carry a submenu. Texts are compared with their "&" marks, so a
  // change of mnemonic letter fails the test.
  for (QAction* a : j->menuBar()->actions()) {
    ASSERT_NE(a->menu(), nullptr) << a->text().toStdString();
    QStringList itens;
    for (QAction* i : a->menu()->actions())
      itens << (i->isSeparator() ? QStringLiteral("-") : i->text());
    barra.emplace_back(a->text(), itens);
  }
  EXPECT_EQ(barra, esperado);
}

// Changes a field, a default value, a checkbox, the identification, the menu order and the tab,
// then saves, so a reset has something to undo in both the window and the file.
TEST(Menu, RemoverTudoConfirmadoVoltaAosPadroes) {
  PastaTemporaria pasta;
  TodosOsModulos modulos;
  JanelaDeTeste j(pasta, modulos.Configuracao());
  j->ExecutaModulo(5);
  j->ExecutaModulo(1);
  j.Digita("FR_eFck", QStringLiteral("300"));
  j.Edit("FR_eGAMAC")->setText(QStringLiteral("1.5"));
  j.Botao("cCabecalhoNosRelatorios")->setChecked(false);
  j.Edit("eID1")->setText(QStringLiteral("Projetista"));
  j->ExecutaModulo(0);
  j.Acha<Abas>("tabTrelix")->setCurrentIndex(1);
  ASSERT_TRUE(j->SalvaConteudo());
  ASSERT_NE(j->OrdemDoMenu(), kOrdemPadrao);

  // Cancelled: nothing changes.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(j->Confirmacao()->Esperando());
    EXPECT_TRUE(j->Confirmacao()->Texto().startsWith(QStringLiteral("APAGAR TODOS OS DADOS")));
    j.Clica("bCancelarConf");
  });
  j.Clica("bRemover");
  EXPECT_EQ(j.Edit("FR_eFck")->text(), QStringLiteral("300"));
  EXPECT_TRUE(std::filesystem::exists(pasta.Dados()));

  // Confirmed this time. The data file is deleted and every value goes back to its default,
  // including FR_eGAMAC returning from 1.5 to 1.4.
  QTimer::singleShot(0, [&] { j.Clica("bConfirmarConf"); });
  j.Clica("bRemover");
  EXPECT_FALSE(std::filesystem::exists(pasta.Dados()));
  EXPECT_EQ(j.Edit("FR_eFck")->text(), QString());
  EXPECT_EQ(j.Edit("FR_eGAMAC")->text(), QStringLiteral("1.4"));
  EXPECT_TRUE(j.Botao("cCabecalhoNosRelatorios")->isChecked());
  EXPECT_EQ(j.Edit("eID1")->text(), QString());
  EXPECT_EQ(j->OrdemDoMenu(), kOrdemPadrao);
  EXPECT_EQ(j.Acha<Abas>("tabTrelix")->currentIndex(), 0);
  EXPECT_EQ(j.Notas(), QStringList{QStringLiteral("CONFIGURAÇÃO PADRÃO CARREGADA")});
  EXPECT_FALSE(j->Processando()->isVisible());
}

// The stretching layout of a list: headers 30 px, fixed items their own height, hidden items
// nothing; the other items share the free height when they fit (the last one 2 px less), or keep
// the base 39 px and the list scrolls.
TEST(Menu, ListaEsticaOsItensOuRola) {
  // The free height is the viewport height minus the 30 px header and the 50 px fixed item. With 6
  // items it is shared evenly, so a viewport of 398 px would give 318 px free and 53 px each, with
  // the last at 51 px. With 20 items each keeps the base height and the list scrolls.
  struct Caso {
    int itens;
    bool estica;
  };
  for (const Caso c : {Caso{6, true}, Caso{20, false}}) {
    SCOPED_TRACE(c.itens);
    ListaDeItens lista(QStringLiteral("lTeste"), 0, 35);
    lista.resize(400, 400);
    lista.AdicionaCabecalho(QStringLiteral("Grupo"));
    ItemDaLista* fixo = lista.AdicionaLinha(QStringLiteral("Tabela"), nullptr);
    // The test expects this item to be 50 px high, matching the -50 tag.
    fixo->tagDoItem = -50;
    ItemDaLista* oculto = lista.AdicionaLinha(QStringLiteral("Critério"), nullptr);
    oculto->oculto = true;
    std::vector<ItemDaLista*> outros;
    for (int i = 0; i < c.itens; ++i)
      outros.push_back(lista.AdicionaLinha(QStringLiteral("Campo %1").arg(i), nullptr));
    lista.show();
    // The events are processed after show so the viewport has its real size before Organiza
    // measures it.
    QApplication::processEvents();
    lista.Organiza(0);
    QApplication::processEvents();
    const int livre = lista.viewport()->height() - 30 - 50;
    const int u = c.estica ? livre / c.itens : kAlturaBaseDoItem;
    // The shared height must stay within the maximum item height, or the case would not count as
    // stretching.
    ASSERT_LE(u, kAlturaMaximaDoItem);
    EXPECT_EQ(lista.Itens().front()->height(), 30);
    EXPECT_EQ(fixo->height(), 50);
    EXPECT_FALSE(oculto->isVisible());
    for (size_t i = 0; i + 1 < outros.size(); ++i) EXPECT_EQ(outros[i]->height(), u) << i;
    EXPECT_EQ(outros.back()->height(), u - 2);
    EXPECT_EQ(lista.verticalScrollBar()->maximum() > 0, !c.estica);
  }
}

TEST(Menu, TamanhoMinimoDe300Por300) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(250, 200);
  // EsperaAte polls because the platform applies the resize later. A request for 250 x 200 must
  // end at the 300 x 300 minimum.
  EXPECT_TRUE(EsperaAte([&] { return j->centralWidget()->size() == QSize(300, 300); }));
  j->resize(1366, 768);
  EXPECT_TRUE(EsperaAte([&] { return j->centralWidget()->width() == 1366; }));
}

// The additional menu toggles with its button. Pressing the toolbar mark or dragging 20 px on a
// module item hides it, and the drag opens no module. Opening About also hides it and shows a
// message whose first line is the version; mnSobre shows the same message.
TEST(Menu, MenuAdicionalESobre) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  QWidget* menu = j.Acha<QWidget>("pMenuAdicional");
  EXPECT_FALSE(menu->isVisible());
  j.Clica("QV_bMenuAdicional");
  EXPECT_TRUE(menu->isVisible());
  j.Clica("QV_bMenuAdicional");
  EXPECT_FALSE(menu->isVisible());
  // Pressing the main toolbar, or an item of the module menu (even to drag the list), hides it.
  j.Clica("QV_bMenuAdicional");
  ASSERT_TRUE(menu->isVisible());
  QTest::mousePress(j.Acha<QWidget>("marca"), Qt::LeftButton);
  EXPECT_FALSE(menu->isVisible());
  j.Clica("QV_bMenuAdicional");
  ASSERT_TRUE(menu->isVisible());
  Arrasta(j.Acha<QWidget>("QV_liFR"), 20);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(j->ModuloAtual(), 0);
  j.Clica("QV_bMenuAdicional");
  j.Clica("bSobre");
  EXPECT_FALSE(menu->isVisible());
  ASSERT_TRUE(j.MensagemVisivel());
  EXPECT_TRUE(j.TextoDaMensagem().startsWith(QStringLiteral("Trelix 14.26\n\n")));
  j.Clica("bFecharMensagem");
  EXPECT_FALSE(j.MensagemVisivel());
  j.Aciona("mnSobre");
  EXPECT_TRUE(j.MensagemVisivel());
}

}  // namespace
}  // namespace trelix::shell::teste
