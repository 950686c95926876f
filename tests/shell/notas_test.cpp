// Notices in the real window: the stack across the top, the kinds' colours, expiry in two stages,
// the press, the wait under the message box, the repeated text, clearing and re-layout.
#include <QStackedWidget>

#include "apoio.h"
#include "core/catalogo.h"

namespace trelix::shell::teste {
namespace {

struct Janela {
  std::int64_t agora = 5000000;
  PastaTemporaria pasta;
  std::unique_ptr<JanelaDeTeste> j;
  Janela() {
    ConfiguracaoDaJanela cfg;
    cfg.relogio = [this] { return agora; };
    j = std::make_unique<JanelaDeTeste>(pasta, cfg);
  }
  JanelaDeTeste& operator*() { return *j; }
  AreaDeNotas* Area() { return (*j)->Notas(); }
  // Ticks of tNotas until the strips that are going are freed (their collapse takes 0.3 s).
  bool Libera(int restantes) {
    return EsperaAte([&] {
      Area()->tNotasTimer();
      return Area()->Faixas().size() == restantes;
    });
  }
};

// The bottom of the tab header of the screen on display, in the window's centre.
int Topo(const JanelaDeTeste& j) {
  QWidget* centro = j->centralWidget();
  QWidget* tela = centro->findChild<QStackedWidget*>(QStringLiteral("pilha"))->currentWidget();
  QWidget* cabecalho = tela->findChild<QWidget*>(QStringLiteral("cabecalhoDasAbas"));
  return cabecalho->mapTo(centro, QPoint(0, cabecalho->height())).y();
}

TEST(Notas, TresNotasEmPilhaAMaisNovaEmCimaNaLarguraDaJanela) {
  Janela t;
  JanelaDeTeste& j = *t;
  j->Notifica("PRIMEIRA", kNotaNeutra);
  j->Notifica("SEGUNDA\r\nEM DUAS LINHAS", kNotaSucesso);
  j->Notifica("TERCEIRA", kNotaErro);
  EXPECT_EQ(j.Notas(), (QStringList{"TERCEIRA", "SEGUNDA\nEM DUAS LINHAS", "PRIMEIRA"}));
  const QList<FaixaDeNota*> f = t.Area()->Faixas();
  QWidget* centro = j->centralWidget();
  // The strips start under the screen's tab header, which stays in reach of the pointer.
  int y = t.Area()->geometry().top();
  EXPECT_EQ(y, Topo(j));
  for (FaixaDeNota* faixa : f) {
    const QRect r(faixa->mapTo(centro, QPoint(0, 0)), faixa->size());
    EXPECT_EQ(r.top(), y) << faixa->Texto().toStdString();
    EXPECT_EQ(r.width(), centro->width());
    EXPECT_GE(r.height(), kAlturaMinimaDaNota);
    y = r.bottom() + 1;
  }
  EXPECT_GT(f[1]->height(), f[0]->height());  // two lines of 14 pt bold need more than 48 px
  // In front of the panels, and the rest of the window still takes the pointer.
  EXPECT_EQ(centro->childAt(centro->width() / 2, Topo(j) + f[0]->height() / 2), f[0]);
  EXPECT_NE(t.Area(), centro->childAt(centro->width() / 2, y + 20));
}

TEST(Notas, CoresDeCadaTipo) {
  struct Caso {
    int tipo;
    QColor fundo, texto;
  };
  const Caso casos[] = {
      {kNotaNeutra, QColor(65, 85, 100), QColor(255, 255, 255)},
      {kNotaSucesso, QColor(90, 150, 90), QColor(250, 255, 250)},
      {kNotaAviso, QColor(140, 140, 70), QColor(255, 255, 250)},
      {kNotaErro, QColor(230, 95, 95), QColor(255, 250, 250)},
  };
  Janela t;
  JanelaDeTeste& j = *t;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    j->LimpaTodasAsNotas();
    j->Notifica("TIPO " + std::to_string(c.tipo), c.tipo);
    FaixaDeNota* f = t.Area()->Faixas().front();
    EXPECT_EQ(f->Fundo().rgb(), c.fundo.rgb());
    EXPECT_NEAR(f->Fundo().alphaF(), 0.8, 0.01);
    EXPECT_EQ(f->CorDoTexto(), c.texto);
    // Drawn: the strip's left margin shows its colour over the window.
    const QImage tela = j->centralWidget()->grab().toImage();
    const QColor pixel = CorEm(tela, QPoint(4, Topo(j) + f->height() / 2));
    EXPECT_NEAR(pixel.red(), c.fundo.red() * 0.8 + 0xF3 * 0.2, 12);
    EXPECT_NEAR(pixel.green(), c.fundo.green() * 0.8 + 0xF5 * 0.2, 12);
  }
  // Any other kind takes the colours and opacity it is given.
  Nota n;
  n.Texto = "PROPRIA";
  n.TipoDaNota = 7;
  n.R = 10, n.G = 20, n.B = 30, n.Rtxt = 1, n.Gtxt = 2, n.Btxt = 3, n.Opacidade = 0.5;
  j->Notifica(n);
  EXPECT_EQ(t.Area()->Faixas().front()->Fundo().rgb(), QColor(10, 20, 30).rgb());
  EXPECT_NEAR(t.Area()->Faixas().front()->Fundo().alphaF(), 0.5, 0.01);
  EXPECT_EQ(t.Area()->Faixas().front()->CorDoTexto(), QColor(1, 2, 3));
}

TEST(Notas, PressionarRecolheNaHoraERemoveAposUmSegundoDeVida) {
  Janela t;
  JanelaDeTeste& j = *t;
  j->Notifica("VELHA", kNotaAviso, 0);
  t.agora += 2000;
  j->Notifica("NOVA", kNotaAviso, 0);
  // Two seconds old: it collapses at once and the next ticks free it.
  QTest::mouseClick(t.Area()->Faixas().back(), Qt::LeftButton);
  EXPECT_EQ(j.Notas(), QStringList{"NOVA"});
  EXPECT_TRUE(t.Libera(1));
  // Just created: it collapses at once but is freed only when a second old.
  QTest::mouseClick(t.Area()->Faixas().front(), Qt::LeftButton);
  EXPECT_TRUE(j.Notas().isEmpty());
  t.agora += 1000;
  QTest::qWait(400);  // the collapse is over
  t.Area()->tNotasTimer();
  EXPECT_EQ(t.Area()->Faixas().size(), 1);
  t.agora += 1;
  EXPECT_TRUE(t.Libera(0));
  EXPECT_FALSE(t.Area()->isVisible());
}

TEST(Notas, NotaSobAMensagemEsperaElaFechar) {
  Janela t;
  JanelaDeTeste& j = *t;
  j->Mensagem("RESULTADO");
  j->Notifica("DURANTE O CÁLCULO", kNotaAviso, 1000);
  // Over the message box, not under it.
  QWidget* centro = j->centralWidget();
  EXPECT_EQ(centro->childAt(centro->width() / 2, Topo(j) + 10), t.Area()->Faixas().front());
  t.agora += 60000;
  for (int i = 0; i < 3; ++i) t.Area()->tNotasTimer();
  EXPECT_EQ(j.Notas(), QStringList{"DURANTE O CÁLCULO"});
  j.Clica("bFecharMensagem");
  t.Area()->tNotasTimer();
  EXPECT_TRUE(j.Notas().isEmpty());
  EXPECT_TRUE(t.Libera(0));
}

TEST(Notas, MesmoTextoEm5SegundosApareceUmaVez) {
  Janela t;
  JanelaDeTeste& j = *t;
  j->Notifica("REPETIDA", kNotaAviso, 0);
  t.agora += 4999;
  j->Notifica("REPETIDA", kNotaAviso, 0);
  EXPECT_EQ(j.Notas(), QStringList{"REPETIDA"});
  t.agora += 2;
  j->Notifica("REPETIDA", kNotaAviso, 0);
  EXPECT_EQ(j.Notas(), (QStringList{"REPETIDA", "REPETIDA"}));
}

TEST(Notas, LimparTudoEReajustarAoRedimensionar) {
  Janela t;
  JanelaDeTeste& j = *t;
  const std::string longa =
      "ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4 — os valores "
      "usuais são 1.4, 1.15 e 1.4";
  j->Notifica(longa, kNotaAviso, 0);
  FaixaDeNota* f = t.Area()->Faixas().front();
  const int alturaLarga = f->height();
  j->resize(320, 500);
  ASSERT_TRUE(EsperaAte([&] { return j->centralWidget()->width() == 320; }));
  EXPECT_EQ(f->width(), 320);
  EXPECT_GT(f->height(), alturaLarga);  // the text wraps into more lines
  j->resize(800, 600);
  ASSERT_TRUE(EsperaAte([&] { return j->centralWidget()->width() == 800; }));
  EXPECT_EQ(f->height(), alturaLarga);

  j->Notifica("OUTRA", kNotaErro);
  j->LimpaTodasAsNotas();
  EXPECT_TRUE(t.Area()->Faixas().isEmpty());
  EXPECT_TRUE(t.Area()->Lista().Vazia());
  EXPECT_FALSE(j.Acha<QTimer>("tNotas")->isActive());
  EXPECT_FALSE(t.Area()->isVisible());
}

// A notice on a module screen leaves the tab header alone: the back button stays visible and
// takes its click, whatever notices are on screen.
TEST(Notas, NotaNaoCobreOBotaoDeVoltar) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  ASSERT_EQ(j->ModuloAtual(), 1);
  j->Notifica("HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: Aço, Fck (kgf/cm²), Largura (cm)", kNotaAviso,
              0);
  j->Notifica("OUTRA NOTA", kNotaErro, 0);
  QApplication::processEvents();
  QAbstractButton* voltar = j.Botao("FR_bVoltar");
  QWidget* centro = j->centralWidget();
  const QRect botao(voltar->mapTo(centro, QPoint(0, 0)), voltar->size());
  ASSERT_TRUE(j->Notas()->isVisible());
  EXPECT_FALSE(j->Notas()->geometry().intersects(botao));
  QTest::mouseClick(voltar, Qt::LeftButton);
  EXPECT_EQ(j->ModuloAtual(), kModuloPrincipal);
}

}  // namespace
}  // namespace trelix::shell::teste
