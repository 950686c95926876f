// The editing layer in the real window: what fields accept while typing, entering and leaving a
// field, Enter and Tab order, the double press, the field tips and the panel switches.
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "apoio.h"
#include "core/catalogo.h"
#include "shell/abas.h"
#include "shell/edicao_qt.h"
#include "shell/painel_qt.h"
#include "shell/tela_do_modulo.h"

namespace trelix::shell::teste {
namespace {

QString LegendaDe(QWidget* w) {
  return w->parentWidget()->findChild<QLabel*>(QStringLiteral("legenda"))->text();
}

// Gives the keyboard focus to a control as a click or Tab would, with its window active.
void Foca(QWidget* w) {
  w->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
  w->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(EsperaAte([&] { return w->hasFocus(); }));
}

// Types any text key by key, accented letters included (QTest::keyClicks takes ASCII only).
void Tecla(QWidget* w, const QString& texto) {
  for (QChar c : texto)
    QTest::sendKeyEvent(QTest::Click, w, c.unicode() < 128 ? Qt::Key(QTest::asciiToKey(char(c.unicode()))) : Qt::Key_unknown,
                        QString(c), Qt::NoModifier);
}

// Two ticks of tDica: the key seen once, then due.
void DicaVence(JanelaDeTeste& j) {
  j->Edicao()->tDicaTimer();
  j->Edicao()->tDicaTimer();
}

struct JanelaComRelogio {
  std::int64_t agora = 1000000;
  PastaTemporaria pasta;
  std::unique_ptr<JanelaDeTeste> j;
  JanelaComRelogio() {
    ConfiguracaoDaJanela cfg;
    cfg.relogio = [this] { return agora; };
    j = std::make_unique<JanelaDeTeste>(pasta, cfg);
  }
  JanelaDeTeste& operator*() { return *j; }
};

TEST(Edicao, OQueCadaCampoAceitaAoDigitar) {
  struct Caso {
    const char* campo;
    QString digitado;
    QString esperado;
  };
  const Caso casos[] = {
      {"FR_eFck", QStringLiteral("12,5a"), QStringLiteral("12.5")},
      {"FR_eMk", QStringLiteral("-1 000,75 kgf"), QStringLiteral("-1000.75")},
      // Nothing but the characters is checked: the run rejects what is not a number.
      {"FR_eBw", QStringLiteral("1.2.3--"), QStringLiteral("1.2.3--")},
      {"FR_eH", QStringLiteral("ção"), QString()},
      {"eID1", QStringLiteral("Eng. João, 12,5 m²"), QStringLiteral("Eng. João, 12,5 m²")},
  };
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    QLineEdit* e = j.Edit(c.campo);
    e->clear();
    e->setFocus();
    Tecla(e, c.digitado);
    EXPECT_EQ(j.Edit(c.campo)->text(), c.esperado);
  }
  // Typing in the middle keeps the caret after what was kept before it.
  QLineEdit* fck = j.Edit("FR_eFck");
  fck->setText(QStringLiteral("125"));
  fck->setCursorPosition(2);
  QTest::keyClicks(fck, QStringLiteral("x,"));
  EXPECT_EQ(fck->text(), QStringLiteral("12.5"));
  EXPECT_EQ(fck->cursorPosition(), 3);

  // A comma typed as the decimal point keeps the field's undo history.
  QLineEdit* mk = j.Edit("FR_eMk");
  mk->setFocus();
  mk->selectAll();
  QTest::keyClicks(mk, QStringLiteral("7000"));
  mk->selectAll();
  QTest::keyClicks(mk, QStringLiteral("3,5"));
  EXPECT_EQ(mk->text(), QStringLiteral("3.5"));
  QTest::keyClick(mk, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(mk->text(), QStringLiteral("7000"));
}

TEST(Edicao, CamposDoCabecalhoTem50CaracteresEAvisam) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  const QString cinquenta = QString(49, QLatin1Char('a')) + QStringLiteral("ç");
  Tecla(j.Edit("eID2"), cinquenta);
  EXPECT_EQ(j.Edit("eID2")->text(), cinquenta);
  EXPECT_TRUE(j.Notas().isEmpty());
  QTest::keyClicks(j.Edit("eID2"), QStringLiteral("xyz"));
  EXPECT_EQ(j.Edit("eID2")->text(), cinquenta);
  EXPECT_EQ(j.Notas(), QStringList{QStringLiteral("CAMPO COM NO MÁXIMO 50 CARACTERES")});
  EXPECT_EQ(j->Notas()->Faixas().front()->Tipo(), kNotaAviso);
}

TEST(Edicao, EntrarESairDeUmCampoVazio) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  // A numeric field: the blank put in on entering is filtered out at once.
  QLineEdit* fck = j.Edit("FR_eFck");
  Foca(fck);
  EXPECT_EQ(fck->text(), QString());
  Foca(j.Edit("FR_eBw"));
  EXPECT_EQ(fck->text(), QString());

  j->ExecutaModulo(0);
  QLineEdit* id = j.Edit("eID1");
  Foca(id);
  EXPECT_EQ(id->text(), QStringLiteral(" "));
  Foca(j.Edit("eID2"));
  EXPECT_EQ(id->text(), QString());  // left untouched: empty again
  // What the user types replaces the blank.
  Foca(id);
  QTest::keyClicks(id, QStringLiteral("Ana"));
  Foca(j.Edit("eID3"));
  EXPECT_EQ(id->text(), QStringLiteral("Ana"));
  EXPECT_TRUE(j.Edit("eID2")->text().isEmpty());
}

TEST(Edicao, EnterETabSeguemOHelpContextEVoltamAoPrimeiro) {
  struct Caso {
    const char* de;
    Qt::Key tecla;
    bool criterios;
    const char* para;
  };
  const Caso casos[] = {
      {"FR_eFck", Qt::Key_Return, false, "FR_eBw"},
      {"FR_eBw", Qt::Key_Enter, false, "FR_eH"},
      {"FR_eD1", Qt::Key_Tab, false, "FR_eMk"},
      // The last visible field wraps to the first (the criteria rows are hidden).
      {"FR_eMk", Qt::Key_Return, false, "FR_eFck"},
      {"FR_eMk", Qt::Key_Tab, false, "FR_eFck"},
      {"FR_eMk", Qt::Key_Return, true, "FR_eGAMAC"},
      {"FR_eGAMAF", Qt::Key_Return, true, "FR_eFck"},
  };
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  for (const char* nome : {"FR_eFck", "FR_eBw", "FR_eH", "FR_eD1", "FR_eMk"})
    j.Edit(nome)->setText(QStringLiteral("25"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.de << " -> " << c.para);
    if (j.Botao("FR_cExibirCriterios")->isChecked() != c.criterios) j.Clica("FR_cExibirCriterios");
    Foca(j.Edit(c.de));
    QTest::keyClick(j.Edit(c.de), c.tecla);
    EXPECT_TRUE(EsperaAte([&] { return j.Edit(c.para)->hasFocus(); }))
        << QApplication::focusWidget()->objectName().toStdString();
    // The field is entered with nothing selected: typing adds to its text.
    EXPECT_FALSE(j.Edit(c.para)->hasSelectedText());
  }
}

TEST(Edicao, ToqueDuploEsvaziaOCampo) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, int>> toques;  // field, ms since the previous press
    QString fck;                                      // FR_eFck afterwards
  };
  const Caso casos[] = {
      {"dois toques em 299 ms", {{"FR_eFck", 0}, {"FR_eFck", 299}}, QString()},
      {"dois toques em 300 ms", {{"FR_eFck", 0}, {"FR_eFck", 300}}, QStringLiteral("250")},
      // The emptying press is not recorded: a third quick press does nothing more.
      {"outro campo entre os toques", {{"FR_eBw", 0}, {"FR_eFck", 100}}, QStringLiteral("250")},
      {"terceiro toque", {{"FR_eFck", 0}, {"FR_eFck", 100}, {"FR_eFck", 100}}, QString()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    JanelaComRelogio jr;
    JanelaDeTeste& j = *jr;
    j.AbreNoMenu("QV_liFR");
    j.Edit("FR_eFck")->setText(QStringLiteral("250"));
    j.Edit("FR_eBw")->setText(QStringLiteral("20"));
    for (const auto& [campo, ms] : c.toques) {
      jr.agora += ms;
      QTest::mouseClick(j.Edit(campo), Qt::LeftButton);
    }
    EXPECT_EQ(j.Edit("FR_eFck")->text(), c.fck);
    EXPECT_EQ(j.Edit("FR_eBw")->text(), QStringLiteral("20"));
  }
  // A real double click, as the platform delivers it: a press, then the double-click event.
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  j.Edit("FR_eH")->setText(QStringLiteral("50"));
  QTest::mouseClick(j.Edit("FR_eH"), Qt::LeftButton);
  QTest::mouseDClick(j.Edit("FR_eH"), Qt::LeftButton);
  EXPECT_EQ(j.Edit("FR_eH")->text(), QString());
}

// The tip waits for the field to keep the focus about a second, then shows left of it.
TEST(Edicao, DicaDoCampoAposUmSegundoAEsquerdaDoCampo) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  BalaoDeDica* balao = j->Edicao()->Balao();
  QLineEdit* fck = j.Edit("FR_eFck");
  QElapsedTimer relogio;
  relogio.start();
  Foca(fck);
  EXPECT_FALSE(balao->isVisible());
  ASSERT_TRUE(EsperaAte([&] { return balao->isVisible(); }));
  EXPECT_GE(relogio.elapsed(), 900);
  EXPECT_EQ(balao->Texto(),
            QStringLiteral("Resistência característica do concreto à compressão (kgf/cm²)"));

  // Its right edge at the field's left edge, around the field's centre, in slate.
  QWidget* centro = j->centralWidget();
  const QRect campo(fck->mapTo(centro, QPoint(0, 0)), fck->size());
  EXPECT_EQ(balao->geometry().right() + 1, campo.left());
  EXPECT_LE(balao->geometry().top(), campo.center().y());
  EXPECT_GE(balao->geometry().bottom(), campo.center().y());
  EXPECT_GE(balao->width(), 150);
  const QImage tela = centro->grab().toImage();
  const QColor cor = CorEm(tela, balao->geometry().topLeft() + QPoint(8, 2));
  EXPECT_LT(cor.red(), 110);
  EXPECT_GT(cor.blue(), cor.red());

  // Leaving the field takes it away.
  Foca(j.Edit("FR_eBw"));
  EXPECT_FALSE(balao->isVisible());
}

TEST(Edicao, DicaLevaAUnidadeDaLegendaUmaVez) {
  struct Caso {
    const char* campo;
    bool unidadesSI;
    QString dica;
  };
  const Caso casos[] = {
      {"FR_eFck", false, QStringLiteral("Resistência característica do concreto à compressão (kgf/cm²)")},
      {"FR_eFck", true, QStringLiteral("Resistência característica do concreto à compressão (MPa)")},
      {"FR_eMk", false, QStringLiteral("Momento fletor característico solicitante na seção (kgf.m)")},
      {"FR_eMk", true, QStringLiteral("Momento fletor característico solicitante na seção (KN.m)")},
      {"FR_eBw", true, QStringLiteral("Largura da seção (m)")},
      {"FR_eGAMAC", false, QStringLiteral("Minorador da resistência do concreto")},
  };
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  j.Clica("FR_cExibirCriterios");
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.campo << " SI " << c.unidadesSI);
    if (j.Botao("FR_cUnidadesSI")->isChecked() != c.unidadesSI) j.Clica("FR_cUnidadesSI");
    QLineEdit* e = j.Edit(c.campo);
    j.Acha<ListaDeItens>("FR_lEntrada")->ensureWidgetVisible(e);
    Foca(e);
    DicaVence(j);
    ASSERT_TRUE(j->Edicao()->DicaVisivel());
    EXPECT_EQ(j->Edicao()->Balao()->Texto(), c.dica);
    Foca(j.Edit("FR_eFck") == e ? j.Edit("FR_eBw") : j.Edit("FR_eFck"));
  }
}

TEST(Edicao, SemDicaComDescricoesDesligadas) {
  struct Caso {
    bool exibirDescricoes;
    bool dicaDoCampo;
    bool dicaDaChave;
  };
  const Caso casos[] = {{true, true, true}, {false, false, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exibirDescricoes);
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    j.Botao("QV_sExibirDicas")->setChecked(c.exibirDescricoes);
    j.AbreNoMenu("QV_liFR");
    Foca(j.Edit("FR_eFck"));
    DicaVence(j);
    DicaVence(j);
    EXPECT_EQ(j->Edicao()->DicaVisivel(), c.dicaDoCampo);
    Foca(j.Edit("FR_eBw"));
    // A switch shows its tip as soon as it is pressed, and hides it when the pointer leaves.
    QAbstractButton* criterios = j.Botao("FR_cExibirCriterios");
    QTest::mousePress(criterios, Qt::LeftButton);
    EXPECT_EQ(j->Edicao()->DicaVisivel(), c.dicaDaChave);
    if (c.dicaDaChave) {
      EXPECT_EQ(j->Edicao()->Balao()->Texto(), QStringLiteral("Exibe ou oculta os critérios de cálculo"));
    }
    QTest::mouseRelease(criterios, Qt::LeftButton);
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(criterios, &saida);
    EXPECT_FALSE(j->Edicao()->DicaVisivel());
    // The settings switches have their own tips.
    j->ExecutaModulo(0);
    j.Acha<Abas>("tabTrelix")->setCurrentIndex(1);
    QTest::mousePress(j.Botao("cOrganizarMenuPorRecentes"), Qt::LeftButton);
    EXPECT_EQ(j->Edicao()->DicaVisivel(), c.dicaDaChave);
    QTest::mouseRelease(j.Botao("cOrganizarMenuPorRecentes"), Qt::LeftButton);
  }
}

TEST(Edicao, DesligarDescricoesEscondeADicaNaTela) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.Acha<Abas>("tabTrelix")->setCurrentIndex(1);
  QAbstractButton* exibir = j.Botao("QV_sExibirDicas");
  QTest::mouseClick(exibir, Qt::LeftButton);  // the press shows its tip, the click turns it off
  EXPECT_FALSE(exibir->isChecked());
  EXPECT_FALSE(j->Edicao()->DicaVisivel());
}

// In a narrow window the fields sit too close to the left edge for the callout.
TEST(Edicao, SemEspacoADicaViraNota) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(300, 400);
  j.AbreNoMenu("QV_liFR");
  ASSERT_TRUE(EsperaAte([&] { return j->centralWidget()->width() == 300; }));
  QLineEdit* fck = j.Edit("FR_eFck");
  ASSERT_LT(fck->mapTo(j->centralWidget(), QPoint(0, 0)).x(), 155);
  j->Notifica("OUTRA", kNotaAviso);
  Foca(fck);
  DicaVence(j);
  EXPECT_FALSE(j->Edicao()->DicaVisivel());
  // The other notices give way to it; a slate strip for 3 s.
  ASSERT_EQ(j.Notas(), QStringList{QStringLiteral(
                           "Resistência característica do concreto à compressão (kgf/cm²)")});
  EXPECT_EQ(j->Notas()->Faixas().front()->Tipo(), kNotaNeutra);
  EXPECT_EQ(j->Notas()->Lista().Entradas().back().tempo, 3000);
}

TEST(Edicao, RolarOuGirarARodaEscondeADica) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(800, 400);
  j.AbreNoMenu("QV_liFR");
  j.Clica("FR_cExibirCriterios");
  auto* lista = j.Acha<ListaDeItens>("FR_lEntrada");
  ASSERT_TRUE(EsperaAte([&] { return lista->verticalScrollBar()->maximum() > 0; }));
  lista->verticalScrollBar()->setValue(0);
  CamadaDeEdicao* edicao = j->Edicao();

  Foca(j.Edit("FR_eFck"));
  DicaVence(j);
  ASSERT_TRUE(edicao->DicaVisivel());
  lista->verticalScrollBar()->setValue(40);
  EXPECT_FALSE(edicao->DicaVisivel());

  // The positioning tick notices a field that moved without a scroll (a layout change).
  Foca(j.Edit("FR_eBw"));
  edicao->ExibeDica(QStringLiteral("FR_eBw"));
  ASSERT_TRUE(edicao->DicaVisivel());
  edicao->tPosicDicaTimer();
  EXPECT_TRUE(edicao->DicaVisivel());
  j.Edit("FR_eBw")->parentWidget()->move(j.Edit("FR_eBw")->parentWidget()->pos() + QPoint(0, 30));
  edicao->tPosicDicaTimer();
  EXPECT_FALSE(edicao->DicaVisivel());

  Foca(j.Edit("FR_eH"));
  edicao->ExibeDica(QStringLiteral("FR_eH"));
  ASSERT_TRUE(edicao->DicaVisivel());
  QWheelEvent roda(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(j.Edit("FR_eH"), &roda);
  EXPECT_FALSE(edicao->DicaVisivel());

  // A notice takes the tip's place.
  edicao->ExibeDica(QStringLiteral("FR_eH"));
  ASSERT_TRUE(edicao->DicaVisivel());
  j->Notifica("AVISO", kNotaAviso);
  EXPECT_FALSE(edicao->DicaVisivel());
}

// The stirrup table of the column panel keeps no selection once the focus has left it.
TEST(Edicao, SairDaGradeDeEstribosDesfazASelecao) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liP");
  auto* grade = j.Acha<QTableWidget>(QStringLiteral("P_grdEstribos"));
  ASSERT_NE(grade, nullptr);
  j.Acha<ListaDeItens>("P_lEntrada")->ensureWidgetVisible(grade);
  Foca(grade);
  grade->setCurrentCell(1, 0);
  ASSERT_FALSE(grade->selectedItems().isEmpty());
  // Editing a cell keeps the focus inside the table: the selection stays.
  grade->editItem(grade->item(1, 0));
  ASSERT_TRUE(EsperaAte([&] { return grade->isAncestorOf(QApplication::focusWidget()); }));
  EXPECT_FALSE(grade->selectedItems().isEmpty());
  Foca(j.Edit("P_eFck"));
  EXPECT_TRUE(grade->selectedItems().isEmpty());
}

// The message box covers the window: a tip left on screen (a field's, or a pressed switch's)
// would float over it.
TEST(Edicao, MensagemEscondeADica) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  Foca(j.Edit("FR_eFck"));
  DicaVence(j);
  ASSERT_TRUE(j->Edicao()->DicaVisivel());
  j->Mensagem("Erro.\r\n\r\nD1 é maior que H!");
  ASSERT_TRUE(j.MensagemVisivel());
  EXPECT_FALSE(j->Edicao()->DicaVisivel());
  j.Clica("bFecharMensagem");

  QTest::mousePress(j.Botao("FR_cExibirCriterios"), Qt::LeftButton);
  ASSERT_TRUE(j->Edicao()->DicaVisivel());
  j->Mensagem("Erro.\r\n\r\nD1 é maior que H!");
  EXPECT_FALSE(j->Edicao()->DicaVisivel());
  QTest::mouseRelease(j.Botao("FR_cExibirCriterios"), Qt::LeftButton);
}

TEST(Edicao, ChaveDeUnidadesMudaSoAsLegendasDoSeuPainel) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  j.Clica("FR_cExibirCriterios");
  const QString fckDoCisalhamento = LegendaDe(j.Edit("C_eFck"));
  const QString vkDoCisalhamento = LegendaDe(j.Edit("C_eVk"));
  j.Clica("FR_cUnidadesSI");
  EXPECT_EQ(LegendaDe(j.Edit("FR_eFck")), QStringLiteral("Fck (MPa)"));
  EXPECT_EQ(LegendaDe(j.Edit("C_eFck")), fckDoCisalhamento);
  EXPECT_EQ(LegendaDe(j.Edit("C_eVk")), vkDoCisalhamento);
  // A listing switch changes no caption.
  QStringList antes;
  for (QLabel* l : j.Acha<QWidget>("FR_lEntrada")->findChildren<QLabel*>()) antes << l->text();
  j.Clica("FR_cListarBitolasEspacamentos");
  QStringList depois;
  for (QLabel* l : j.Acha<QWidget>("FR_lEntrada")->findChildren<QLabel*>()) depois << l->text();
  EXPECT_EQ(antes, depois);
}

// Moving with Enter down a long panel in a small window keeps the field on screen.
TEST(Edicao, EnterRolaOPainelAteOCampo) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(900, 480);
  j.AbreNoMenu("QV_liP");
  QApplication::processEvents();
  QLineEdit* e = j.Edit("P_eFck");
  Foca(e);
  auto* lista = j.Acha<QScrollArea>("P_lEntrada");
  ASSERT_NE(lista, nullptr);
  int vistos = 0;
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    auto* atual = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(atual, nullptr);
    const QRect r(atual->mapTo(lista->viewport(), QPoint(0, 0)), atual->size());
    EXPECT_TRUE(lista->viewport()->rect().contains(r))
        << atual->objectName().toStdString() << " " << r.x() << "," << r.y() << " " << r.width() << "x"
        << r.height() << " em " << lista->viewport()->width() << "x" << lista->viewport()->height() << " rolagem " << lista->verticalScrollBar()->value() << "/" << lista->verticalScrollBar()->maximum();
    ++vistos;
  }
  EXPECT_GT(lista->verticalScrollBar()->value(), 0);
  EXPECT_EQ(vistos, 12);
}

// One of several choices (the slab's support cases) works as radio buttons: a click on the
// option that is on leaves it on, the arrow keys move the choice, and exactly one is on; a whole
// state restored with none on (the defaults) is still taken as it is.
TEST(Edicao, EscolhaEntreVariasOpcoesComoBotoesDeRadio) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liLM");
  QApplication::processEvents();
  auto ligados = [&] {
    QStringList r;
    for (int caso = 1; caso <= 6; ++caso)
      if (j.Botao(QStringLiteral("rC%1").arg(caso).toLatin1().constData())->isChecked())
        r << QStringLiteral("rC%1").arg(caso);
    return r;
  };
  EXPECT_TRUE(ligados().isEmpty());
  QAbstractButton* caso2 = j.Botao("rC2");
  QTest::mouseClick(caso2, Qt::LeftButton, {}, caso2->rect().center());
  EXPECT_EQ(ligados(), QStringList{QStringLiteral("rC2")});
  QTest::mouseClick(caso2, Qt::LeftButton, {}, caso2->rect().center());
  EXPECT_EQ(ligados(), QStringList{QStringLiteral("rC2")});

  caso2->setFocus();
  QTest::keyClick(caso2, Qt::Key_Down);
  EXPECT_EQ(ligados(), QStringList{QStringLiteral("rC3")});
  EXPECT_EQ(QApplication::focusWidget(), j.Botao("rC3"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(ligados(), QStringList{QStringLiteral("rC1")});
  // The list follows the choice the keys moved to.
  auto* lista = j.Acha<QScrollArea>("LM_lEntrada");
  QWidget* foco = QApplication::focusWidget();
  const QRect r(foco->mapTo(lista->viewport(), QPoint(0, 0)), foco->size());
  EXPECT_TRUE(lista->viewport()->rect().contains(r));
  if (const QString capturas = qEnvironmentVariable("TRELIX_CAPTURAS"); !capturas.isEmpty()) {
    QTest::qWait(50);
    j->grab().save(capturas + QStringLiteral("/escolha-casos-laje.png"));
  }

  // "Limpar tudo" puts the defaults back: no case chosen.
  PainelQt* painel = j->Tela(5)->Paineis()[0];
  painel->Aplica(Entradas::DoPainel(painel->Descricao()));
  EXPECT_TRUE(ligados().isEmpty());
  QTest::mouseClick(caso2, Qt::LeftButton, {}, caso2->rect().center());
  EXPECT_EQ(ligados(), QStringList{QStringLiteral("rC2")});
}

// The soil log grows under its "Adicionar" button: pressed again and again, the button stays
// under the pointer, whether the rows fill the screen or the list scrolls.
TEST(Edicao, AdicionarMetroFicaSobOPonteiro) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  for (const QSize tamanho : {QSize(1366, 1000), QSize(900, 560)}) {
    SCOPED_TRACE(tamanho.height());
    j->resize(tamanho);
    j.AbreNoMenu("QV_liAV");
    QApplication::processEvents();
    auto* adicionar = j.Acha<QPushButton>(QStringLiteral("CC_bAdicionarSondagem"));
    ASSERT_NE(adicionar, nullptr);
    j.Combo("CC_cSolo")->setCurrentIndex(1);
    j.Digita("CC_eSPT", QStringLiteral("12"));
    auto* lista = j.Acha<QScrollArea>("CC_lEntrada");
    lista->ensureWidgetVisible(adicionar);
    QApplication::processEvents();
    const QPoint antes = adicionar->mapToGlobal(adicionar->rect().center());
    for (int i = 0; i < 8; ++i) {
      QTest::mouseClick(adicionar, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_EQ(adicionar->mapToGlobal(adicionar->rect().center()), antes) << i;
    }
    EXPECT_GE(j.Acha<QTableWidget>(QStringLiteral("CC_sgSondagem"))->rowCount(), 9);
    j->ExecutaModulo(kModuloPrincipal);
  }
}

// The column's size, force and moment fields carry an "i" while they have the focus; it opens
// the sign-convention picture, which Escape closes. Other fields have none.
TEST(Edicao, BotaoDaConvencaoDoPilar) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(1366, 768);
  j.AbreNoMenu("QV_liP");
  QApplication::processEvents();
  auto acao = [&](const char* campo) {
    return j.Edit(campo)->findChild<QAction*>(QStringLiteral("bConvencaoPilar"));
  };
  EXPECT_EQ(acao("P_eFck"), nullptr);
  for (const char* campo : {"P_eHxx", "P_eNsk", "P_eMyyBase"}) {
    QAction* i = acao(campo);
    ASSERT_NE(i, nullptr) << campo;
    EXPECT_FALSE(i->isVisible()) << campo;
    Foca(j.Edit(campo));
    EXPECT_TRUE(i->isVisible()) << campo;
  }
  // Leaving a field hides its "i" a moment later.
  Foca(j.Edit("P_eFck"));
  EXPECT_TRUE(EsperaAte([&] { return !acao("P_eMyyBase")->isVisible(); }, 2000));

  Foca(j.Edit("P_eNsk"));
  acao("P_eNsk")->trigger();
  auto* camada = j->findChild<QWidget*>(QStringLiteral("tabP_lAjuda"));
  ASSERT_NE(camada, nullptr);
  EXPECT_TRUE(camada->isVisible());
  EXPECT_FALSE(acao("P_eNsk")->isVisible());
  if (const QString capturas = qEnvironmentVariable("TRELIX_CAPTURAS"); !capturas.isEmpty()) {
    QTest::qWait(50);
    j->grab().save(capturas + QStringLiteral("/convencao-pilar.png"));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(camada->isVisible());
}

}  // namespace
}  // namespace trelix::shell::teste
