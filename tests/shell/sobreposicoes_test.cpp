// Overlays and notices: the confirmation box and its time-out, the processing dot line, notice
// expiry and colours, and the look of the screens (glyphs present; screenshots on request).
#include <QDir>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "apoio.h"
#include "modules/registro.h"
#include "shell/abas.h"

namespace trelix::shell::teste {
namespace {

TEST(Sobreposicoes, ConfirmacaoRespondeEExpira) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  // The zero-delay timer is queued before MensagemConf because MensagemConf waits for an answer
  // inside its own event loop. The timer then fires while the box is showing, checks the caption
  // passed as the second argument and presses the button. Queued after the call, it would never
  // run in time.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(j.Botao("bConfirmarConf")->text(), QStringLiteral("APAGAR"));
    j.Clica("bConfirmarConf");
  });
  EXPECT_TRUE(j->MensagemConf("Apagar?", "APAGAR"));
  // With no caption given, the confirm button reads CONFIRMAR. Cancelling makes the call return
  // false and hides the box.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(j.Botao("bConfirmarConf")->text(), QStringLiteral("CONFIRMAR"));
    j.Clica("bCancelarConf");
  });
  EXPECT_FALSE(j->MensagemConf("Apagar?"));
  EXPECT_FALSE(j->Confirmacao()->isVisible());

  // Unanswered past its time-out: false, and a notice that stays until pressed.
  j->Confirmacao()->tempoLimiteMs = 0;
  // With a time-out of zero, the box expires before the queued answer or any click can reach it,
  // so the call returns false on its own.
  EXPECT_FALSE(j->MensagemConf("Apagar?"));
  EXPECT_FALSE(j->Confirmacao()->isVisible());
  ASSERT_EQ(j.Notas(), QStringList{QStringLiteral("CONFIRMAÇÃO EXPIROU\nAÇÃO CANCELADA")});
  // A time of 0 on the notice entry is what keeps the strip until it is pressed, and the strip is
  // coloured as an error.
  EXPECT_EQ(j->Notas()->Lista().Entradas().back().tempo, 0);
  EXPECT_EQ(j->Notas()->Faixas().front()->Tipo(), kNotaErro);
}

TEST(Sobreposicoes, FecharAJanelaCancelaUmaConfirmacaoPendente) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.Digita("eID1", QStringLiteral("Nome"));
  // The result starts as true, so a false can only come from the call itself.
  bool resposta = true;
  // The window is closed from inside the confirmation's loop. The pending question resolves to
  // false, and the closing still writes the typed name to the data folder.
  QTimer::singleShot(0, [&] { j->close(); });
  resposta = j->MensagemConf("Apagar?");
  EXPECT_FALSE(resposta);
  // The first window is destroyed before a second one opens on the same folder. Otherwise the
  // second would not be reading what the exit stored.
  j.janela.reset();
  JanelaDeTeste k(pasta);
  EXPECT_EQ(k.Edit("eID1")->text(), QStringLiteral("Nome"));  // the exit still saved
}

// A summary shown in a large window stays readable and closable when the window is made small:
// the text goes into its scrolling form and "Fechar" stays inside the window.
TEST(Sobreposicoes, MensagemCabeNaJanelaDepoisDeEncolher) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  QWidget* centro = j->centralWidget();
  QStringList linhas;
  // Forty lines joined by CRLF are more than a 300 px high window can show at once, so the summary
  // has to switch to its scrolling form.
  for (int i = 1; i <= 40; ++i) linhas << QStringLiteral("Linha %1 do resumo").arg(i);
  j->Mensagem(linhas.join(QStringLiteral("\r\n")).toStdString());
  ASSERT_TRUE(j.MensagemVisivel());
  // The whole rectangle of the widget, mapped into the central widget's coordinates, must lie
  // inside it, not just its corner.
  auto dentro = [&](QWidget* w) {
    const QRect r(w->mapTo(centro, QPoint(0, 0)), w->size());
    return centro->rect().contains(r);
  };
  QWidget* fechar = j.Acha<QWidget>("bFecharMensagem");
  EXPECT_TRUE(EsperaAte([&] { return dentro(fechar); }, 1000));
  j->resize(400, 300);
  // The resize reaches the central widget asynchronously, so the test waits for the new height
  // before checking the layout.
  ASSERT_TRUE(EsperaAte([&] { return centro->height() == 300; }));
  EXPECT_TRUE(EsperaAte([&] { return dentro(fechar); }));
  auto* rolagem = j->CaixaMensagem()->findChild<QScrollArea*>();
  ASSERT_NE(rolagem, nullptr);
  EXPECT_TRUE(dentro(rolagem));
  // A scroll bar maximum above zero shows that the text really overflows and can be scrolled.
  EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
  QTest::mouseClick(fechar, Qt::LeftButton);
  EXPECT_FALSE(j.MensagemVisivel());
}

TEST(Sobreposicoes, ProcessamentoAnimaALinhaDePontos) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  Processamento* p = j->Processando();
  p->Mostra(QStringLiteral("Processando"));
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(p->Texto(), QStringLiteral("Processando"));
  // Each tick adds one dot up to three, then shows a blank dot line, then starts again. Five ticks
  // therefore wrap back to a single dot.
  const QString esperados[] = {"Processando\n\n. ", "Processando\n\n. . ", "Processando\n\n. . . ",
                               "Processando\n\n ", "Processando\n\n. "};
  for (const QString& e : esperados) {
    // The timer slot is called directly, so each call advances exactly one step regardless of real
    // time.
    p->tProcessandoTimer();
    EXPECT_EQ(p->Texto(), e);
  }
  EXPECT_GE(p->findChild<QFrame*>("cartao")->minimumHeight(), 95);
  p->Esconde();
  EXPECT_FALSE(p->isVisible());
}

TEST(Sobreposicoes, NotasExpiramPeloRelogioECoresDoTipo) {
  // Notices read this fake clock, which moves only when the test adds to it. Expiry therefore
  // depends on these sums alone.
  std::int64_t agora = 500000;
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.relogio = [&agora] { return agora; };
  JanelaDeTeste j(pasta, cfg);
  j->Notifica("PADRÃO", kNotaAviso);         // 5000 ms
  j->Notifica("CURTA", kNotaSucesso, 1000);
  j->Notifica("FIXA", kNotaErro, 0);
  EXPECT_EQ(j.Notas(), (QStringList{"FIXA", "CURTA", "PADRÃO"}));  // newest on top
  AreaDeNotas* area = j->Notas();
  // A strip goes once its age exceeds its time-out: it collapses, and a later tick frees it.
  agora += 1000;
  // At an age of exactly 1000 ms the 1000 ms strip stays, because it must exceed its time-out.
  area->tNotasTimer();
  EXPECT_EQ(j.Notas().size(), 3);
  // At 1001 ms it leaves the visible texts but stays among the strips while it collapses.
  agora += 1;
  area->tNotasTimer();
  EXPECT_EQ(j.Notas(), (QStringList{"FIXA", "PADRÃO"}));
  EXPECT_EQ(area->Faixas().size(), 3);  // collapsing, still there
  area->tNotasTimer();
  EXPECT_TRUE(EsperaAte([&] { return area->Faixas().size() == 2; }));
  // The default strip is now 5001 ms old, past its 5000 ms time-out.
  agora += 4000;
  area->tNotasTimer();
  EXPECT_EQ(j.Notas(), QStringList{"FIXA"});
  // Even a very old age never removes a strip whose time-out is 0.
  agora += 1000000;
  area->tNotasTimer();
  EXPECT_EQ(j.Notas(), QStringList{"FIXA"});
  EXPECT_TRUE(EsperaAte([&] { return area->Faixas().size() == 1; }));
  agora += 1000000;
  area->tNotasTimer();
  ASSERT_EQ(area->Faixas().size(), 1);  // time-out 0 stays
  // Pressed, it goes.
  QTest::mouseClick(area->Faixas().front(), Qt::LeftButton);
  EXPECT_TRUE(j.Notas().isEmpty());
  EXPECT_TRUE(EsperaAte([&] { return area->Faixas().isEmpty(); }));
  for (FaixaDeNota* f : area->Faixas()) EXPECT_GE(f->height(), 48);
}

// Glyphs of every caption on the screens exist in the font (without fonts Qt draws boxes), and,
// with TRELIX_CAPTURAS=<folder>, the screens are written as PNG at the two usual sizes.
TEST(Sobreposicoes, TelasDesenhamSeusTextos) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  const QString destino = qEnvironmentVariable("TRELIX_CAPTURAS");
  if (!destino.isEmpty()) QDir().mkpath(destino);
  for (QLabel* l : j->findChildren<QLabel*>()) {
    const QFontMetrics fm(l->font());
    for (QChar c : l->text())
      if (!c.isSpace()) {
        EXPECT_TRUE(fm.inFont(c)) << l->text().toStdString();
      }
  }
  for (QAbstractButton* b : j->findChildren<QAbstractButton*>()) {
    const QFontMetrics fm(b->font());
    for (QChar c : b->text())
      if (!c.isSpace() && c != QLatin1Char('&')) {
        EXPECT_TRUE(fm.inFont(c)) << b->text().toStdString();
      }
  }
  // Without the variable, the test ends after the glyph checks.
  if (destino.isEmpty()) return;

  auto captura = [&](const QString& nome) {
    QApplication::processEvents();
    j->grab().save(destino + QLatin1Char('/') + nome + QStringLiteral(".png"));
  };
  for (QSize tamanho : {QSize(800, 600), QSize(1366, 768)}) {
    const QString sufixo = QStringLiteral("-%1x%2").arg(tamanho.width()).arg(tamanho.height());
    // The menu bar's height is added so that the central widget, not the whole window, gets the
    // target size.
    j->resize(tamanho.width(), tamanho.height() + j->menuBar()->height());
    EsperaAte([&] { return j->centralWidget()->size() == tamanho; });
    j->ExecutaModulo(0);
    j.Acha<Abas>("tabTrelix")->setCurrentIndex(0);
    captura(QStringLiteral("menu") + sufixo);
    j.Acha<Abas>("tabTrelix")->setCurrentIndex(1);
    captura(QStringLiteral("ajustes") + sufixo);
    j->ExecutaModulo(1);
    auto* abas = j.Acha<Abas>("tabFR");
    abas->setCurrentIndex(0);
    DigitaExemploDoModulo1(j);
    captura(QStringLiteral("fr-dados") + sufixo);
    // The criteria toggle is pressed twice so that later captures show the plain data panel again.
    j.Clica("FR_cExibirCriterios");
    captura(QStringLiteral("fr-criterios") + sufixo);
    j.Clica("FR_cExibirCriterios");
    j.Clica("FR_bCalcular");
    j.EsperaCalculo();
    EsperaAte([&] { return j.MensagemVisivel(); });
    j->Notifica("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4", kNotaAviso);
    captura(QStringLiteral("fr-mensagem") + sufixo);
    j.Clica("bFecharMensagem");
    // The notices are cleared so they do not cover the report capture. Closing the message
    // delivers the report to tab 1.
    j->LimpaTodasAsNotas();
    EsperaAte([&] { return abas->currentIndex() == 1; });
    captura(QStringLiteral("fr-relatorio") + sufixo);
    // Only registered modules between 2 and 12 are opened and captured.
    for (int n = 2; n <= 12; ++n)
      if (ModuloRegistrado(n)) {
        j->ExecutaModulo(n);
        captura(QStringLiteral("modulo%1-dados").arg(n) + sufixo);
      }
    j->ExecutaModulo(0);
    j.Clica("QV_bMenuAdicional");
    captura(QStringLiteral("menu-adicional") + sufixo);
    j.Clica("QV_bMenuAdicional");
  }
}

}  // namespace
}  // namespace trelix::shell::teste
