// The window as a desktop program: where it opens at each scale factor, the size and place it
// remembers, its keyboard (F9 / Ctrl+Enter, Escape, F10 and the menu mnemonics, the module menu
// with arrows and Enter, the report's standard keys), the names screen readers announce, and
// Qt's own texts in Portuguese.
#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTranslator>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apoio.h"
#include "core/catalogo.h"
#include "shell/ajuda_qt.h"
#include "shell/estilo.h"
#include "shell/geometria_janela.h"
#include "shell/lista.h"
#include "shell/painel_qt.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"
#include "shell/traducoes.h"

namespace trelix::shell::teste {
namespace {

// Start size: 800 x 600 of client area plus a menu bar of 24 px.
const QSize kPadrao(800, 624);

bool Contem(const QRect& fora, const QRect& dentro) {
  return fora.contains(dentro, false);
}

// ------------------------------------------------------------------ where the window opens

// The available area of a 1366 x 768 and a 1920 x 1080 screen, in the logical pixels the window
// works in, at the scale factors people use.
struct CasoDeTela {
  const char* nome;
  QRect area;
  bool cabe;  // the start size fits as it is
};

TEST(GeometriaDaJanela, PadraoCentradoQuandoCabeELimitadoQuandoNao) {
  const CasoDeTela casos[] = {
      {"1366x768 a 1", QRect(0, 0, 1366, 768), true},
      {"1366x768 a 1.25", QRect(0, 0, 1093, 614), false},
      {"1366x768 a 2", QRect(0, 0, 683, 384), false},
      {"1920x1080 a 1", QRect(0, 0, 1920, 1080), true},
      {"1920x1080 a 1.25", QRect(0, 0, 1536, 864), true},
      {"1920x1080 a 2", QRect(0, 0, 960, 540), false},
      // A panel at the top and one at the left take part of the screen.
      {"1366x768 a 1.25 com painéis", QRect(40, 27, 1053, 587), false},
  };
  for (const CasoDeTela& c : casos) {
    SCOPED_TRACE(c.nome);
    const QRect r = GeometriaInicial(kPadrao, std::nullopt, {c.area});
    EXPECT_TRUE(Contem(c.area, r))
        << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    if (c.cabe) {
      EXPECT_EQ(r.size(), kPadrao);
      // Centred horizontally, 30 px above the middle.
      EXPECT_LE(std::abs(r.center().x() - c.area.center().x()), 1);
      EXPECT_LE(std::abs(r.center().y() - (c.area.center().y() - 30)), 1);
    } else {
      // As big as the screen allows in the direction that does not fit, no bigger elsewhere.
      EXPECT_EQ(r.width(), std::min(kPadrao.width(), c.area.width()));
      EXPECT_EQ(r.height(), std::min(kPadrao.height(), c.area.height()));
    }
  }
}

TEST(GeometriaDaJanela, MolduraDaJanelaTambemFicaNaTela) {
  // A title bar of 30 px and borders of 4 px around the client area.
  const QMargins moldura(4, 30, 4, 4);
  const QRect area(0, 0, 1093, 614);
  const QRect cliente = GeometriaInicial(kPadrao, std::nullopt, {area}, moldura);
  EXPECT_TRUE(Contem(area, cliente.marginsAdded(moldura)));
  EXPECT_EQ(cliente.height(), 614 - 34);
  EXPECT_EQ(cliente.top(), 30);
}

TEST(GeometriaDaJanela, GeometriaLembradaUsadaQuandoCabe) {
  const QList<QRect> duasTelas{QRect(0, 0, 1366, 768), QRect(1366, 0, 1920, 1080)};
  struct Caso {
    const char* nome;
    QRect salva;
    QList<QRect> areas;
    QRect esperada;
  };
  const Caso casos[] = {
      {"cabe: como estava",
       QRect(100, 110, 900, 650),
       {QRect(0, 0, 1366, 768)},
       QRect(100, 110, 900, 650)},
      {"fora da tela: volta para dentro",
       QRect(5000, 3000, 900, 650),
       {QRect(0, 0, 1366, 768)},
       QRect(466, 118, 900, 650)},
      {"maior que a tela: limitada",
       QRect(-50, -45, 1600, 1248),
       {QRect(0, 0, 1093, 614)},
       QRect(0, 0, 1093, 614)},
      {"na segunda tela: fica nela", QRect(1500, 100, 1500, 900), duasTelas,
       QRect(1500, 100, 1500, 900)},
      {"passa da borda da segunda tela: volta para ela", QRect(2000, 100, 1500, 900), duasTelas,
       QRect(1786, 100, 1500, 900)},
      {"segunda tela desligada: vai para a primeira",
       QRect(2000, 100, 1500, 900),
       {QRect(0, 0, 1366, 768)},
       QRect(0, 0, 1366, 768)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(GeometriaInicial(kPadrao, GeometriaSalva{c.salva, false}, c.areas), c.esperada);
  }
}

TEST(GeometriaDaJanela, TextoDoArquivoIdaEVolta) {
  const GeometriaSalva g{QRect(-20, 35, 1024, 700), true};
  const auto lida = GeometriaDoTexto(TextoDaGeometria(g));
  ASSERT_TRUE(lida.has_value());
  EXPECT_EQ(lida->normal, g.normal);
  EXPECT_TRUE(lida->maximizada);
  // Written with "\r\n" by hand or another editor, it still reads.
  EXPECT_TRUE(GeometriaDoTexto("x=1\r\ny=2\r\nlargura=400\r\naltura=300\r\nmaximizada=0\r\n"));
}

TEST(GeometriaDaJanela, ArquivoDanificadoEIgnorado) {
  const char* textos[] = {
      "",
      "[janela]\nx=1\ny=2\nlargura=800\n",                                 // incomplete
      "x=1\ny=2\nlargura=8OO\naltura=600\nmaximizada=0\n",                 // not a number
      "x=1\ny=2\nlargura=800 \naltura=600\nmaximizada=0\n",                // trailing junk
      "x=1\ny=2\nlargura=20\naltura=600\nmaximizada=0\n",                  // below the minimum
      "x=1\ny=2\nlargura=-800\naltura=600\nmaximizada=0\n",                // negative
      "x=1\ny=2\nlargura=99999999\naltura=600\nmaximizada=0\n",            // absurd
      "x=1\ny=2\nlargura=99999999999999999999\naltura=6\nmaximizada=0\n",  // overflow
      "x=-900000\ny=2\nlargura=800\naltura=600\nmaximizada=0\n",           // far away
  };
  for (const char* t : textos) EXPECT_FALSE(GeometriaDoTexto(t).has_value()) << t;
}

// The real window on the screen the test runs on. CTest runs this group again at 1366 x 768 x
// 1.25 and 1920 x 1080 x 2; TRELIX_CAPTURAS=<folder> keeps a picture of each.
TEST(GeometriaNaTela, JanelaAbreDentroDaTela) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  QScreen* tela = QGuiApplication::primaryScreen();
  ASSERT_NE(tela, nullptr);
  if (const QByteArray f = qgetenv("QT_SCALE_FACTOR"); !f.isEmpty()) {
    EXPECT_DOUBLE_EQ(tela->devicePixelRatio(), f.toDouble());
  }
  const QRect area = tela->availableGeometry();
  EXPECT_TRUE(Contem(area, j->frameGeometry()))
      << j->frameGeometry().x() << "," << j->frameGeometry().y() << " "
      << j->frameGeometry().width() << "x" << j->frameGeometry().height() << " in " << area.width()
      << "x" << area.height();
  // What the frame adds around the client area (2 px a side on the test screen).
  const int molduraH = j->frameGeometry().width() - j->width();
  const int molduraV = j->frameGeometry().height() - j->height();
  const int barra = j->menuBar()->height();
  if (area.width() >= 800 + molduraH && area.height() >= 600 + barra + molduraV) {
    EXPECT_EQ(j->centralWidget()->size(), QSize(800, 600));
  } else {
    EXPECT_EQ(j->frameGeometry().width(), std::min(800 + molduraH, area.width()));
    EXPECT_EQ(j->frameGeometry().height(), std::min(600 + barra + molduraV, area.height()));
  }
  // The module screen's CALCULAR and tabs are on screen, not below its edge.
  j->ExecutaModulo(1);
  QWidget* calcular = j.Acha<QWidget>("FR_bCalcular");
  ASSERT_NE(calcular, nullptr);
  ASSERT_TRUE(EsperaAte([&] { return calcular->isVisible(); }));
  const QRect botao(calcular->mapTo(j.janela.get(), QPoint(0, 0)), calcular->size());
  EXPECT_TRUE(j->rect().contains(botao));
  if (const QByteArray pastaDasCapturas = qgetenv("TRELIX_CAPTURAS"); !pastaDasCapturas.isEmpty()) {
    const QString nome = QStringLiteral("%1/janela_%2_%3")
                             .arg(QString::fromLocal8Bit(pastaDasCapturas),
                                  qEnvironmentVariable("TRELIX_TELA", QStringLiteral("1366x768")))
                             .arg(tela->devicePixelRatio());
    DigitaExemploDoModulo1(j);
    EXPECT_TRUE(j->grab().save(nome + QStringLiteral("_modulo.png")));
    j->ExecutaModulo(0);
    EXPECT_TRUE(j->grab().save(nome + QStringLiteral("_menu.png")));
  }
}

// The program sets the style sheet once its window exists (most of the start-up time goes
// otherwise); the window must then open exactly as one built under the sheet.
TEST(GeometriaNaTela, FolhaDeEstiloDepoisDaJanelaAbreIgual) {
  PastaTemporaria pastaComFolha, pastaSemFolha;
  JanelaDeTeste comFolha(pastaComFolha);
  qApp->setStyleSheet(QString());
  ConfiguracaoDaJanela cfg;
  cfg.pastaBase = pastaSemFolha();
  cfg.pausaDeEncerramentoMs = 0;
  auto semFolha = std::make_unique<JanelaPrincipal>(std::move(cfg));
  AplicaFolhaDeEstilo(*qApp);
  semFolha->PosicionaNaTela();
  semFolha->show();
  ASSERT_TRUE(EsperaAte([&] { return semFolha->Pronta(); }));
  EXPECT_EQ(semFolha->geometry(), comFolha->geometry());
  EXPECT_EQ(semFolha->menuBar()->height(), comFolha->menuBar()->height());
  // A module screen built before the sheet is styled like the other once shown.
  for (JanelaPrincipal* j : {semFolha.get(), comFolha.janela.get()}) j->ExecutaModulo(7);
  auto* a = semFolha->findChild<QPushButton*>(QStringLiteral("P_bCalcular"));
  auto* b = comFolha->findChild<QPushButton*>(QStringLiteral("P_bCalcular"));
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(EsperaAte([&] { return a->isVisible() && b->isVisible(); }));
  EXPECT_EQ(a->geometry(), b->geometry());
  EXPECT_EQ(a->palette().color(QPalette::Button), b->palette().color(QPalette::Button));
  EXPECT_EQ(a->grab().toImage(), b->grab().toImage());
  semFolha->close();
}

// ------------------------------------------------------------------ remembered geometry

std::string Conteudo(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(GeometriaLembrada, TamanhoPosicaoEMaximizadaEntreExecucoes) {
  PastaTemporaria pasta;
  const auto arquivo = pasta() / "Trelix14" / kArquivoDaJanela;
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  if (!TelaComporta(730, 540)) GTEST_SKIP() << "a tela não comporta a janela de 700 × 500";
  const QRect escolhida(area.left() + 30, area.top() + 40, 700, 500);
  std::string dadosAntes;
  {
    JanelaDeTeste j(pasta);
    j->setGeometry(escolhida);
    ASSERT_TRUE(EsperaAte([&] { return j->geometry() == escolhida; }));
    j.Digita("FR_eFck", QStringLiteral("300"));
    j->SalvaConteudo();
    dadosAntes = Conteudo(pasta.Dados());
  }
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  // The user content file knows nothing of the window.
  EXPECT_EQ(Conteudo(pasta.Dados()), dadosAntes);
  {
    JanelaDeTeste j(pasta);
    EXPECT_EQ(j->geometry(), escolhida);
    EXPECT_FALSE(j->isMaximized());
    EXPECT_EQ(j.Edit("FR_eFck")->text(), QStringLiteral("300"));
    j->showMaximized();
    ASSERT_TRUE(EsperaAte([&] { return j->isMaximized(); }));
  }
  const auto salva = LeGeometria(arquivo);
  ASSERT_TRUE(salva.has_value());
  EXPECT_TRUE(salva->maximizada);
  EXPECT_EQ(salva->normal, escolhida);  // the size to go back to when no longer maximised
  {
    // Maximised again, and knows the size to go back to.
    JanelaDeTeste j(pasta);
    EXPECT_TRUE(j->isMaximized());
    EXPECT_EQ(j->normalGeometry(), escolhida);
  }
}

TEST(GeometriaLembrada, ArquivoDanificadoOuForaDaTelaNaoAtrapalha) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Caso {
    const char* nome;
    std::string texto;
  };
  const Caso casos[] = {
      {"lixo", "\x01\x02 não é uma janela"},
      {"fora da tela", "x=90000\ny=90000\nlargura=700\naltura=500\nmaximizada=0\n"},
      {"maior que a tela", "x=-40\ny=-45\nlargura=9000\naltura=9000\nmaximizada=0\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria pasta;
    std::filesystem::create_directories(pasta() / "Trelix14");
    std::ofstream(pasta() / "Trelix14" / kArquivoDaJanela, std::ios::binary) << c.texto;
    JanelaDeTeste j(pasta);
    EXPECT_TRUE(Contem(area, j->frameGeometry()));
    EXPECT_GE(j->centralWidget()->width(), 300);
  }
}

// ------------------------------------------------------------------ keyboard

void Tecla(QWidget* alvo, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(alvo, k, m);
}

TEST(Teclado, F9ECtrlEnterCalculamOPainelNaTela) {
  struct Caso {
    const char* nome;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
  };
  const Caso casos[] = {
      {"F9", Qt::Key_F9, Qt::NoModifier},
      {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
      {"Ctrl+Enter do teclado numérico", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    j->ExecutaModulo(1);
    DigitaExemploDoModulo1(j);
    QLineEdit* mk = j.Edit("FR_eMk");
    mk->setFocus();
    ASSERT_FALSE(j.MensagemVisivel());
    Tecla(mk, c.tecla, c.mods);
    // Ctrl+Enter runs: it does not also move to the next field as Enter does.
    EXPECT_EQ(QApplication::focusWidget(), mk);
    j.EsperaCalculo();
    ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
    EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("ÁREA DE AÇO")))
        << j.TextoDaMensagem().toStdString();
    // The summary box is open: the key does not start a second run behind it.
    const auto* estado = &j->Estado();
    Tecla(j.janela.get(), c.tecla, c.mods);
    EXPECT_FALSE(estado->CalculoEmAndamento.load());
    j.Clica("bFecharMensagem");
  }
}

TEST(Teclado, F9ForaDeUmPainelNaoCalcula) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  // Main screen: nothing to run.
  Tecla(j.janela.get(), Qt::Key_F9);
  EXPECT_FALSE(j->CalculoEmAndamento());
  EXPECT_FALSE(j.MensagemVisivel());
  // Results tab of a module: what is shown is a report, not a panel.
  j->ExecutaModulo(1);
  DigitaExemploDoModulo1(j);
  auto* tela = j->Tela(1);
  tela->setCurrentIndex(tela->IndiceDosResultados());
  Tecla(j.janela.get(), Qt::Key_F9);
  EXPECT_FALSE(j->CalculoEmAndamento());
  EXPECT_FALSE(j.MensagemVisivel());
}

TEST(Teclado, EscapeVoltaUmPassoDeCadaVez) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->ExecutaModulo(1);
  auto* tela = j->Tela(1);
  tela->setCurrentIndex(tela->IndiceDosResultados());
  j->Ajuda()->Mostra();
  ASSERT_TRUE(j->Ajuda()->isVisible());

  Tecla(j.janela.get(), Qt::Key_Escape);  // the help layer
  EXPECT_FALSE(j->Ajuda()->isVisible());
  EXPECT_EQ(j->ModuloAtual(), 1);
  EXPECT_EQ(tela->currentIndex(), tela->IndiceDosResultados());

  Tecla(j.janela.get(), Qt::Key_Escape);  // the results, back to the panel
  EXPECT_EQ(tela->currentIndex(), 0);
  EXPECT_EQ(j->ModuloAtual(), 1);

  j.Edit("FR_eFck")->setFocus();
  Tecla(j.Edit("FR_eFck"), Qt::Key_Escape);  // the module
  EXPECT_EQ(j->ModuloAtual(), 0);

  auto* principal = j.Acha<Abas>("tabTrelix");
  principal->setCurrentIndex(1);
  Tecla(j.janela.get(), Qt::Key_Escape);  // the settings, back to the menu
  EXPECT_EQ(principal->currentIndex(), 0);
  Tecla(j.janela.get(), Qt::Key_Escape);  // nothing left: nothing happens
  EXPECT_EQ(j->ModuloAtual(), 0);
}

TEST(Teclado, EscapeFechaAMensagemAntesDeSairDoModulo) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->ExecutaModulo(1);
  j->Mensagem("TESTE");
  ASSERT_TRUE(j.MensagemVisivel());
  j.Edit("FR_eFck")->setFocus();
  Tecla(j.Edit("FR_eFck"), Qt::Key_Escape);
  EXPECT_FALSE(j.MensagemVisivel());
  EXPECT_EQ(j->ModuloAtual(), 1);
  // The additional menu is a pop-up too.
  j->ExecutaModulo(0);
  j.Clica("QV_bMenuAdicional");
  ASSERT_TRUE(j.Acha<QWidget>("pMenuAdicional")->isVisible());
  Tecla(j.janela.get(), Qt::Key_Escape);
  EXPECT_FALSE(j.Acha<QWidget>("pMenuAdicional")->isVisible());
}

// Closes whatever pop-up menu is open.
void FechaMenus() {
  while (QWidget* p = QApplication::activePopupWidget()) p->close();
}

TEST(Teclado, F10EMnemonicosAbremOsMenus) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(j.janela.get()));
  QMenuBar* barra = j->menuBar();
  QStringList titulos;
  for (QAction* a : barra->actions()) titulos << a->text();
  EXPECT_EQ(titulos, (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Editar"),
                                  QStringLiteral("E&xibir"), QStringLiteral("Aj&uda")}));

  Tecla(j.janela.get(), Qt::Key_F10);
  ASSERT_TRUE(EsperaAte([] { return QApplication::activePopupWidget() != nullptr; }));
  EXPECT_EQ(QApplication::activePopupWidget(), barra->actions()[0]->menu());
  FechaMenus();

  const std::pair<Qt::Key, int> mnemonicos[] = {
      {Qt::Key_A, 0}, {Qt::Key_E, 1}, {Qt::Key_X, 2}, {Qt::Key_U, 3}};
  for (const auto& [tecla, indice] : mnemonicos) {
    SCOPED_TRACE(indice);
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.janela.get()));
    Tecla(j.janela.get(), tecla, Qt::AltModifier);
    ASSERT_TRUE(EsperaAte([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget(), barra->actions()[indice]->menu());
    FechaMenus();
  }
  // The standard keys of "Fechar" and "Manual".
  EXPECT_EQ(j.janela->findChild<QAction*>("mnFechar")->shortcut(),
            QKeySequence(QKeySequence::Quit));
  EXPECT_EQ(j.janela->findChild<QAction*>("mnManual")->shortcut(),
            QKeySequence(QKeySequence::HelpContents));
}

TEST(Teclado, MenuDeModulosComSetasEEnter) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  // The entries a keyboard reaches: the modules that have an engine, in menu order.
  std::vector<int> disponiveis;
  for (int n : j->OrdemDoMenu())
    if (j->Tela(n)) disponiveis.push_back(n);
  ASSERT_GE(disponiveis.size(), 3u);
  auto focado = [] {
    QWidget* f = QApplication::focusWidget();
    return f ? f->property("modulo").toInt() : -1;
  };
  Tecla(j.janela.get(), Qt::Key_Down);  // nothing focused: the first entry
  EXPECT_EQ(focado(), disponiveis[0]);
  Tecla(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(focado(), disponiveis[1]);
  Tecla(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(focado(), disponiveis[2]);
  Tecla(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(focado(), disponiveis[1]);
  Tecla(QApplication::focusWidget(), Qt::Key_End);
  EXPECT_EQ(focado(), disponiveis.back());
  Tecla(QApplication::focusWidget(), Qt::Key_Down);  // stays on the last one
  EXPECT_EQ(focado(), disponiveis.back());
  Tecla(QApplication::focusWidget(), Qt::Key_Home);
  EXPECT_EQ(focado(), disponiveis[0]);
  Tecla(QApplication::focusWidget(), Qt::Key_Down);
  Tecla(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(j->ModuloAtual(), disponiveis[1]);
  // Back with Escape, then Up starts from the last entry.
  Tecla(j.janela.get(), Qt::Key_Escape);
  ASSERT_EQ(j->ModuloAtual(), 0);
  Tecla(j.janela.get(), Qt::Key_Up);
  std::vector<int> depois;
  for (int n : j->OrdemDoMenu())
    if (j->Tela(n)) depois.push_back(n);
  EXPECT_EQ(focado(), depois.back());
}

// After a module's field or a button had the focus, the arrows reach the menu again.
TEST(Teclado, SetasVoltamAoMenuDepoisDeOutroControle) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  auto focado = [] {
    QWidget* f = QApplication::focusWidget();
    return f ? f->property("modulo").toInt() : -1;
  };
  j.AbreNoMenu("QV_liFR");
  j.Edit("FR_eFck")->setFocus();
  j.Clica("FR_bVoltar");  // the back button had the focus last
  ASSERT_EQ(j->ModuloAtual(), 0);
  Tecla(QApplication::focusWidget() ? QApplication::focusWidget() : j.janela.get(), Qt::Key_Down);
  EXPECT_GT(focado(), 0);
}

TEST(Teclado, RelatorioGuardaAsTeclasPadrao) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->ExecutaModulo(1);
  DigitaExemploDoModulo1(j);
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  auto* relatorio = j.Acha<QTextBrowser>("FR_brRelatorio");
  ASSERT_NE(relatorio, nullptr);
  j->Tela(1)->setCurrentIndex(j->Tela(1)->IndiceDosResultados());
  ASSERT_TRUE(EsperaAte([&] { return relatorio->isVisible(); }));
  relatorio->setFocus();
  Tecla(relatorio, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(relatorio->textCursor().selectedText().size(), relatorio->toPlainText().size());
  QGuiApplication::clipboard()->clear();
  Tecla(relatorio, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Fck")));
  // Ctrl+End and Ctrl+Home go to the end and the top of the report.
  QScrollBar* barra = relatorio->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 0);
  Tecla(relatorio, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(barra->value(), barra->maximum());
  Tecla(relatorio, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(barra->value(), 0);
}

// ------------------------------------------------------------------ screen readers

QString NomeAcessivel(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->text(QAccessible::Name) : QString();
}

TEST(Acessibilidade, CamposAnunciamLegendaComUnidadeEDica) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  QLineEdit* fck = j.Edit("FR_eFck");
  EXPECT_EQ(fck->accessibleName(), QStringLiteral("Fck (kgf/cm²)"));
  EXPECT_EQ(NomeAcessivel(fck), QStringLiteral("Fck (kgf/cm²)"));
  EXPECT_EQ(fck->accessibleDescription(),
            QStringLiteral("Resistência característica do concreto à compressão"));
  // The units switch changes the caption, and so what is announced.
  j->ExecutaModulo(1);
  j.Botao("FR_cUnidadesSI")->setChecked(true);
  EXPECT_EQ(fck->accessibleName(), QStringLiteral("Fck (MPa)"));
  j.Botao("FR_cUnidadesSI")->setChecked(false);
  EXPECT_EQ(fck->accessibleName(), QStringLiteral("Fck (kgf/cm²)"));
}

TEST(Acessibilidade, TodoControleTemNome) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  std::vector<PainelQt*> paineis{j.janela->findChild<TelaPrincipal*>()->Ajustes()};
  for (int n = 1; n <= kUltimoModulo; ++n)
    if (TelaDoModulo* t = j->Tela(n))
      for (PainelQt* p : t->Paineis()) paineis.push_back(p);
  int controles = 0;
  for (PainelQt* p : paineis)
    for (const ItemDoPainel& item : p->Descricao().itens) {
      QWidget* w = p->Controle(item.nome);
      if (!w || item.tipo == TipoDeControle::Figura) continue;
      ++controles;
      SCOPED_TRACE(item.nome);
      EXPECT_FALSE(w->accessibleName().isEmpty());
      if (!item.dica.empty()) {
        EXPECT_EQ(w->accessibleDescription(), QString::fromStdString(item.dica));
      }
      if (!item.legenda.empty() && item.tipo != TipoDeControle::Botao) {
        EXPECT_EQ(w->accessibleName(), p->ItemDo(item.nome)->Legenda()->text());
      }
    }
  EXPECT_GT(controles, 30);
  // The settings' button row says what it does and which button it is.
  EXPECT_EQ(j.Botao("bRemover")->accessibleName(), QStringLiteral("Limpar tudo: REMOVER"));
  // A report header field has its prompt.
  EXPECT_EQ(j.Edit("eID1")->accessibleName(), QStringLiteral("Nome"));
  // Buttons drawn as symbols are announced by what they do.
  EXPECT_EQ(NomeAcessivel(j.Botao("QV_bInfo")), QStringLiteral("Ajuda"));
  EXPECT_EQ(NomeAcessivel(j.Botao("QV_bMenuAdicional")), QStringLiteral("Mais opções"));
  EXPECT_EQ(NomeAcessivel(j.Botao("FR_bVoltar")), QStringLiteral("Voltar ao menu de módulos"));
  EXPECT_EQ(NomeAcessivel(j.Botao("FR_bCalcular")), QStringLiteral("CALCULAR"));
  // Menu entries: the caption, and the title (or why it cannot be opened) as description.
  for (int n = 1; n <= kUltimoModulo; ++n) {
    const ModuloDoCatalogo& m = Catalogo()[static_cast<size_t>(n)];
    auto* item = j.Acha<QWidget>(
        QString::fromUtf8(m.itemDoMenu.data(), static_cast<qsizetype>(m.itemDoMenu.size())));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->accessibleName(),
              QString::fromUtf8(m.legenda.data(), static_cast<qsizetype>(m.legenda.size())));
    EXPECT_EQ(item->accessibleDescription(),
              j->Tela(n)
                  ? QString::fromUtf8(m.titulo.data(), static_cast<qsizetype>(m.titulo.size()))
                  : QStringLiteral("Em desenvolvimento"));
  }
}

// ------------------------------------------------------------------ Qt's texts in Portuguese

// Action texts without the mnemonic marker and the shortcut that follows a tab.
QStringList TextosDoMenu(QMenu* menu) {
  QStringList r;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) r << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  return r;
}

TEST(Traducoes, TextosDoQtEmPortugues) {
  ASSERT_TRUE(std::filesystem::exists(PastaDasTraducoesDoQt().toStdString() + "/qtbase_pt_BR.qm"))
      << "qt6-translations-l10n";
  QCoreApplication& app = *QCoreApplication::instance();
  ASSERT_TRUE(CarregaTraducoesDoQt(app));
  QTextBrowser relatorio;
  relatorio.setPlainText(QStringLiteral("memória"));
  std::unique_ptr<QMenu> menu(relatorio.createStandardContextMenu());
  const QStringList textos = TextosDoMenu(menu.get());
  EXPECT_TRUE(textos.contains(QStringLiteral("Selecionar tudo"))) << textos.join('|').toStdString();
  EXPECT_FALSE(textos.contains(QStringLiteral("Select All")));
  EXPECT_FALSE(textos.contains(QStringLiteral("Copy")));
  QLineEdit campo;
  std::unique_ptr<QMenu> menuDoCampo(campo.createStandardContextMenu());
  const QStringList doCampo = TextosDoMenu(menuDoCampo.get());
  EXPECT_TRUE(doCampo.contains(QStringLiteral("Colar"))) << doCampo.join('|').toStdString();
  // Leave the other tests with the texts they were written against.
  for (auto* t : app.findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace
}  // namespace trelix::shell::teste
