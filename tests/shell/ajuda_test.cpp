// The help layer against a real trelix-server on a free loopback port: the page of the module on
// screen, reload, links, close, and the notice when nothing answers.
#include <QDir>
#include <QMenuBar>
#include <QTextBrowser>

#include "apoio.h"
#include "core/catalogo.h"
#include "server/servidor.h"
#include "server/site.h"
#include "services/ajuda.h"
#include "shell/ajuda_qt.h"
#include "shell/edicao_qt.h"

namespace trelix::shell::teste {
namespace {

const QString kSemConexao =
    QStringLiteral("SEM CONEXÃO COM INTERNET\nCONECTE-SE PARA EXIBIR AJUDA");

std::unique_ptr<servidor::ServidorDeAjuda> NovoServidor() {
  return std::make_unique<servidor::ServidorDeAjuda>(servidor::SiteDeAjuda::Carrega(TRELIX_PAGINAS));
}

// A loopback port nobody listens on: one the system just gave the server, which is stopped.
int PortaLivre() {
  auto s = NovoServidor();
  const int porta = s->Inicia("127.0.0.1", 0);
  s->Para();
  return porta;
}

struct JanelaComAjuda {
  PastaTemporaria pasta;
  int porta = PortaLivre();
  std::unique_ptr<JanelaDeTeste> j;
  JanelaComAjuda() {
    ConfiguracaoDaJanela cfg;
    cfg.hostDeServicos = "http://127.0.0.1:" + std::to_string(porta);
    j = std::make_unique<JanelaDeTeste>(pasta, cfg);
    // No installed copy of the pages unless a test gives one.
    Ajuda()->DefinePastaLocal({});
  }
  CamadaDeAjuda* Ajuda() const { return (*j)->Ajuda(); }
  // Waits for a check and the page it opens, if any.
  bool EsperaAjuda() const {
    return EsperaAte([&] { return !Ajuda()->Verificando() && !Ajuda()->Carregando(); }, 20000);
  }
  QString Pagina() const {
    return Ajuda()->BrowserAjuda() ? Ajuda()->BrowserAjuda()->toPlainText() : QString();
  }
};

TEST(Ajuda, SemServidorAvisaEComServidorAbreAPaginaDoModulo1) {
  ASSERT_GT(PortaLivre(), 0);
  JanelaComAjuda a;
  JanelaDeTeste& j = *a.j;
  j.AbreNoMenu("QV_liFR");

  // Nothing listens: the notice, and no layer.
  j.Clica("FR_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_EQ(j.Notas(), QStringList{kSemConexao});
  EXPECT_EQ(j->Notas()->Faixas().front()->Tipo(), kNotaAviso);
  EXPECT_FALSE(a.Ajuda()->isVisible());

  // The server comes up on that port.
  auto servidor = NovoServidor();
  ASSERT_EQ(servidor->Inicia("127.0.0.1", a.porta), a.porta);
  j.Clica("FR_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  ASSERT_TRUE(a.Ajuda()->isVisible());
  EXPECT_EQ(a.Ajuda()->Titulo(), QStringLiteral("AJUDA"));
  EXPECT_EQ(a.Ajuda()->Caminho(), QString::fromStdString(servicos::CaminhoDaAjuda(1)));
  EXPECT_EQ(a.Ajuda()->Caminho(),
            QStringLiteral("/ajuda-trelix-14/flexao-pura-em-secao-retangular.html"));
  EXPECT_TRUE(a.Pagina().contains(QString::fromUtf8(Catalogo()[1].titulo.data(),
                                                    qsizetype(Catalogo()[1].titulo.size()))))
      << a.Pagina().left(300).toStdString();
  EXPECT_TRUE(a.Pagina().contains(QStringLiteral("NBR 6118")));
  EXPECT_EQ(j.Acha<QWidget>("lBrowserAjuda")->property("tag").toInt(), 999);
  // In front of the module screen, under the notices.
  QWidget* centro = j->centralWidget();
  EXPECT_EQ(centro->childAt(centro->width() / 2, centro->height() / 2)->window(), j.janela.get());
  EXPECT_TRUE(a.Ajuda()->isAncestorOf(centro->childAt(centro->width() / 2, centro->height() / 2)));

  // Reload fetches it again.
  a.Ajuda()->BrowserAjuda()->clear();
  j.Clica("SpeedButton5");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_TRUE(a.Pagina().contains(QStringLiteral("NBR 6118")));

  // Close: blank, hidden.
  j.Clica("bFecharAjuda");
  EXPECT_FALSE(a.Ajuda()->isVisible());
  EXPECT_FALSE(a.Ajuda()->BrowserAjuda()->isVisible());
  EXPECT_TRUE(a.Pagina().isEmpty());
}

TEST(Ajuda, CadaTelaAbreAPropriaPaginaELinksFicamNoVisor) {
  struct Caso {
    int modulo;
    const char* botao;
  };
  const Caso casos[] = {{0, "QV_bInfo"}, {1, "FR_bInfo"}, {2, "C_bInfo"}};
  JanelaComAjuda a;
  JanelaDeTeste& j = *a.j;
  auto servidor = NovoServidor();
  ASSERT_EQ(servidor->Inicia("127.0.0.1", a.porta), a.porta);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    j->ExecutaModulo(c.modulo);
    j.Clica(c.botao);
    ASSERT_TRUE(a.EsperaAjuda());
    ASSERT_TRUE(a.Ajuda()->isVisible());
    EXPECT_EQ(a.Ajuda()->Caminho(), QString::fromStdString(servicos::CaminhoDaAjuda(c.modulo)));
    EXPECT_FALSE(a.Pagina().contains(QStringLiteral("NÃO FOI POSSÍVEL")));
    // Opening another screen closes the layer.
    j->ExecutaModulo(c.modulo == 0 ? 1 : 0);
    EXPECT_FALSE(a.Ajuda()->isVisible());
  }
  // "AJUDA" of the additional menu and "Manual" of the desktop menu open it too.
  j->ExecutaModulo(0);
  j.Clica("QV_bMenuAdicional");
  j.Clica("bMenuAjuda");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_TRUE(a.Ajuda()->isVisible());
  EXPECT_FALSE(j.Acha<QWidget>("pMenuAdicional")->isVisible());
  // A relative link of the main page opens that page in the viewer.
  emit a.Ajuda()->BrowserAjuda()->anchorClicked(QUrl(QStringLiteral("torcao-em-vigas.html")));
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_EQ(a.Ajuda()->Caminho(), QStringLiteral("/ajuda-trelix-14/torcao-em-vigas.html"));
  EXPECT_FALSE(a.Pagina().contains(QStringLiteral("NÃO FOI POSSÍVEL")));
  j.Clica("bFecharAjuda");
  j.Aciona("mnManual");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_EQ(a.Ajuda()->Caminho(), QString::fromStdString(servicos::CaminhoDaAjuda(0)));
}

// A fresh install with no server running: the installed copy of the page, marked as such; the
// no-connection notice only when there is no copy of that page either.
TEST(Ajuda, SemServidorMostraACopiaInstaladaEAvisaSoSemEla) {
  JanelaComAjuda a;
  JanelaDeTeste& j = *a.j;
  a.Ajuda()->DefinePastaLocal(TRELIX_PAGINAS);
  j.AbreNoMenu("QV_liFR");
  j.Clica("FR_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_TRUE(j.Notas().isEmpty()) << j.Notas().join("|").toStdString();
  ASSERT_TRUE(a.Ajuda()->isVisible());
  EXPECT_EQ(a.Ajuda()->Titulo(), QStringLiteral("AJUDA (CÓPIA LOCAL)"));
  EXPECT_EQ(a.Ajuda()->Caminho(), QString::fromStdString(servicos::CaminhoDaAjuda(1)));
  EXPECT_TRUE(a.Pagina().contains(QStringLiteral("NBR 6118")));
  EXPECT_FALSE(a.Pagina().contains(QStringLiteral("NÃO FOI POSSÍVEL")));
  j.Clica("bFecharAjuda");
  EXPECT_FALSE(a.Ajuda()->isVisible());

  // A folder without that page: the notice, and no layer.
  a.Ajuda()->DefinePastaLocal(a.pasta());
  j.Clica("FR_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_EQ(j.Notas(), QStringList{kSemConexao});
  EXPECT_FALSE(a.Ajuda()->isVisible());

  // Once the server answers, its page again, not the copy.
  auto servidor = NovoServidor();
  ASSERT_EQ(servidor->Inicia("127.0.0.1", a.porta), a.porta);
  a.Ajuda()->DefinePastaLocal(TRELIX_PAGINAS);
  j.Clica("FR_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  ASSERT_TRUE(a.Ajuda()->isVisible());
  EXPECT_EQ(a.Ajuda()->Titulo(), QStringLiteral("AJUDA"));
  EXPECT_TRUE(a.Pagina().contains(QStringLiteral("NBR 6118")));
}

// The server goes away while the layer is open: the recent check still passes, the fetch fails
// and says so in the viewer instead of leaving the old page.
TEST(Ajuda, PaginaQueNaoChegaDizPorQue) {
  JanelaComAjuda a;
  JanelaDeTeste& j = *a.j;
  auto servidor = NovoServidor();
  ASSERT_EQ(servidor->Inicia("127.0.0.1", a.porta), a.porta);
  j.Clica("QV_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  ASSERT_TRUE(a.Ajuda()->isVisible());
  servidor->Para();
  j.Clica("SpeedButton5");
  ASSERT_TRUE(a.EsperaAjuda());
  EXPECT_TRUE(a.Pagina().contains(QStringLiteral("NÃO FOI POSSÍVEL CARREGAR A AJUDA")));
}

}  // namespace
}  // namespace trelix::shell::teste

namespace trelix::shell::teste {
namespace {

// The tip callout, a stack of notices of every kind and the help layer draw their glyphs; with
// TRELIX_CAPTURAS=<folder> they are written there as PNG.
TEST(Capturas, TelasDesenhamDicaNotasEAjuda) {
  JanelaComAjuda a;
  JanelaDeTeste& j = *a.j;
  auto servidor = NovoServidor();
  ASSERT_EQ(servidor->Inicia("127.0.0.1", a.porta), a.porta);
  const QString destino = qEnvironmentVariable("TRELIX_CAPTURAS");
  if (!destino.isEmpty()) QDir().mkpath(destino);
  auto captura = [&](const QString& nome) {
    QApplication::processEvents();
    if (!destino.isEmpty()) j->grab().save(destino + QLatin1Char('/') + nome + QStringLiteral(".png"));
  };
  auto glifos = [](QWidget* w, const QString& texto) {
    const QFontMetrics fm(w->font());
    for (QChar c : texto) {
      if (!c.isSpace()) {
        EXPECT_TRUE(fm.inFont(c)) << texto.toStdString();
      }
    }
  };

  j.AbreNoMenu("QV_liFR");
  DigitaExemploDoModulo1(j);
  QLineEdit* fck = j.Edit("FR_eFck");
  fck->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fck->window()));
  fck->setFocus();
  ASSERT_TRUE(EsperaAte([&] { return fck->hasFocus(); }));
  j->Edicao()->ExibeDica(QStringLiteral("FR_eFck"));
  ASSERT_TRUE(j->Edicao()->DicaVisivel());
  glifos(j->Edicao()->Balao(), j->Edicao()->Balao()->Texto());
  captura(QStringLiteral("dica-fck"));
  j.Clica("FR_cExibirCriterios");
  j.Acha<ListaDeItens>("FR_lEntrada")->ensureWidgetVisible(j.Edit("FR_eGAMAS"));
  j.Edit("FR_eGAMAS")->setFocus();
  ASSERT_TRUE(EsperaAte([&] { return j.Edit("FR_eGAMAS")->hasFocus(); }));
  QTest::qWait(50);  // the criteria rows scroll into view first (a scroll hides a tip)
  j->Edicao()->ExibeDica(QStringLiteral("FR_cGarantirDutilidade"));
  ASSERT_TRUE(j->Edicao()->DicaVisivel());
  captura(QStringLiteral("dica-chave"));

  j->Notifica("CÁLCULO CONCLUÍDO", kNotaSucesso);
  j->Notifica("ATENÇÃO: VERIFIQUE PONDERADORES\r\nGamaC: 1.5  GamaS: 1.15  GamaF: 1.4", kNotaAviso);
  j->Notifica("Fck MAIOR QUE 90 MPa\r\nIMPOSSÍVEL DIMENSIONAR PELA NBR6118:2014", kNotaErro);
  j->Notifica("FINALIZANDO SESSÃO", kNotaNeutra);
  ASSERT_EQ(j->Notas()->Faixas().size(), 4);
  for (FaixaDeNota* f : j->Notas()->Faixas()) glifos(f, f->Texto());
  captura(QStringLiteral("notas"));
  j->LimpaTodasAsNotas();

  j.Clica("FR_bInfo");
  ASSERT_TRUE(a.EsperaAjuda());
  ASSERT_TRUE(a.Ajuda()->isVisible());
  glifos(j.Acha<QLabel>("lTituloAjuda"), a.Ajuda()->Titulo());
  captura(QStringLiteral("ajuda-fr"));
  j->resize(1366, 768 + j->menuBar()->height());
  EsperaAte([&] { return j->centralWidget()->width() == 1366; });
  captura(QStringLiteral("ajuda-fr-1366x768"));
}

}  // namespace
}  // namespace trelix::shell::teste
