// The synchronisation screen between two windows on two data folders, through the real
// trelix-server with its own state folder; the usage events the window sends on the way.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTabBar>
#include <QTimer>

#include "server/armazenamento.h"
#include "services/uso.h"
#include "shell/sincronizar_qt.h"
#include "shell/tela_do_modulo.h"
#include "tests/server/auxiliar.h"
#include "tests/shell/apoio.h"

namespace trelix::shell {
namespace {

using teste::EsperaAte;
using teste::JanelaDeTeste;
using teste::PastaTemporaria;

std::vector<std::string> Eventos(const std::filesystem::path& estado) {
  std::vector<std::string> telas;
  for (const auto& e : servidor::AbreSQLite(estado)->Eventos(0, 1000)) telas.push_back(e.cd);
  return telas;
}

std::string Conteudo(const std::filesystem::path& p) {
  auto t = LeArquivo(p, 1 << 24);
  return t ? *t : std::string("<ausente>");
}

bool Contem(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// The service is reached off the window's thread: the window waits, painting, until it is done.
bool EsperaOServico(const JanelaDeTeste& j) {
  return EsperaAte([&] { return !j->Sincronizacao()->Ocupada(); }, 10000);
}

// Answers the confirmation with `botao` once it shows (from inside its own event loop).
void RespondeConfirmacao(const JanelaDeTeste& j, const char* botao,
                         std::function<void()> antes = {}) {
  auto* t = new QTimer(j.operator->());
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, t, [&j, t, botao, antes] {
    if (!j->Confirmacao()->isVisible()) return;
    t->stop();
    t->deleteLater();
    if (antes) antes();
    j.Clica(botao);
  });
  t->start();
}

TEST(Sincronizacao, ExportOnOneWindowImportOnAnotherAfterConfirmation) {
  PastaTemporaria estado;
  testes::Executavel servidor({"--port", "0", "--data-dir", TRELIX_PAGINAS, "--state-dir",
                               estado().string()});
  ASSERT_GT(servidor.Porta(), 0);
  ConfiguracaoDaJanela cfg;
  cfg.hostDeServicos = "http://127.0.0.1:" + std::to_string(servidor.Porta());
  cfg.coletorDeUso = cfg.hostDeServicos + "/vrn/uso.php";

  std::string codigo;
  {
    PastaTemporaria origem;
    JanelaDeTeste a(origem, cfg);
    a->ExecutaModulo(1);
    a.Digita("FR_eFck", QStringLiteral("275"));
    a->ExecutaModulo(0);
    // Auto-save off: the stored file holds nothing, the export still carries every input.
    a.Acha<QAbstractButton>(QStringLiteral("cSalvarDadosAutomaticamente"))->setChecked(false);
    a.Clica("bMenuSincronizar");
    ASSERT_TRUE(a->Sincronizacao()->isVisible());
    EXPECT_FALSE(a.Botao("bVoltarSincronizar")->isVisible());
    a.Clica("bExportarDados");
    ASSERT_TRUE(EsperaOServico(a));
    EXPECT_FALSE(a->Processando()->isVisible());
    codigo = a.Acha<QLabel>(QStringLiteral("txtExportar1"))->text().toStdString();
    ASSERT_EQ(codigo.size(), 6u) << a.Notas().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(a.Acha<QWidget>(QStringLiteral("lExportar"))->isVisible());
    EXPECT_TRUE(a.Botao("bVoltarSincronizar")->isVisible());
    EXPECT_TRUE(a.Notas().contains(QStringLiteral("DADOS EXPORTADOS COM SUCESSO")));
    a->Uso()->AguardaEnvio();
  }

  PastaTemporaria destino;
  JanelaDeTeste b(destino, cfg);
  const std::string antes = Conteudo(destino.Dados());
  b.Aciona("mnSincronizar");
  b.Clica("Button50");
  ASSERT_TRUE(b.Acha<QWidget>(QStringLiteral("lImportar"))->isVisible());
  QString digitado = QString::fromStdString(codigo).toLower();
  b.Digita("eCodigoImportar", digitado);
  EXPECT_EQ(b.Edit("eCodigoImportar")->text(), QString::fromStdString(codigo));

  // Cancelled: nothing changes, the field empties, the code stays valid.
  RespondeConfirmacao(b, "bCancelarConf");
  b.Clica("bImportarDados");
  ASSERT_TRUE(EsperaOServico(b));
  EXPECT_EQ(b.Edit("eCodigoImportar")->text(), QString());
  EXPECT_EQ(Conteudo(destino.Dados()), antes);

  b.Digita("eCodigoImportar", digitado);
  RespondeConfirmacao(b, "bConfirmarConf", [&b] {
    EXPECT_EQ(b.Botao("bConfirmarConf")->text(), QStringLiteral("IMPORTAR"));
  });
  b.Clica("bImportarDados");
  ASSERT_TRUE(EsperaOServico(b));
  EXPECT_FALSE(b->Sincronizacao()->isVisible());
  const QString aviso = b.Notas().join(QString()).simplified();
  // The origin's screen as the program sees it, in logical pixels (1366x768 on the test screen).
  const QSize tela = QGuiApplication::primaryScreen()->size();
  EXPECT_TRUE(aviso.startsWith(QStringLiteral("DADOS DE CÁLCULO SINCRONIZADOS ORIGEM: ")) &&
              aviso.endsWith(QStringLiteral(" - Tela %1x%2").arg(tela.width()).arg(tela.height())))
      << aviso.toStdString();
  EXPECT_EQ(b.Edit("FR_eFck")->text(), QStringLiteral("275"));
  b->Uso()->AguardaEnvio();
  // The data folder holds the imported inputs, restored at every start.
  b.Fecha();
  JanelaDeTeste c(destino, cfg);
  EXPECT_EQ(c.Edit("FR_eFck")->text(), QStringLiteral("275"));

  // The pre-sizing tabs report their own screens.
  c->ExecutaModulo(12);
  c->Tela(12)->setCurrentIndex(1);
  c->Tela(12)->setCurrentIndex(2);
  c->Uso()->AguardaEnvio();
  c.Fecha();
  EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
  const auto eventos = Eventos(estado());
  for (const char* tela : {"sincronizar-linux", "sincronizar-exportar-linux",
                           "sincronizar-importar-linux", "flexpurar-linux", "predim-linux",
                           "predim-viga-linux", "predim-laje-linux"})
    EXPECT_TRUE(Contem(eventos, tela)) << tela;
}

TEST(Sincronizacao, ACollectorThatNeverAnswersHoldsUpNeitherACalculationNorTheExit) {
  const testes::PortaMuda muda;  // takes connections, never answers
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.coletorDeUso = muda.Url() + "/vrn/uso.php";
  {
    JanelaDeTeste j(pasta, cfg);
    j->ExecutaModulo(1);
    teste::DigitaExemploDoModulo1(j);
    j.Clica("FR_bCalcular");
    j.EsperaCalculo();
    EXPECT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
    EXPECT_FALSE(j.Notas().contains(QStringLiteral("INSTABILIDADE")));
    j->bSobreClick();
  }
}

// A service that takes the connection and never answers: the window shows it is working and
// goes on painting; a second click starts nothing more.
TEST(Sincronizacao, AServiceThatNeverAnswersDoesNotHoldTheWindow) {
  const testes::PortaMuda muda;  // takes connections, never answers
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.hostDeServicos = muda.Url();
  {
    JanelaDeTeste j(pasta, cfg);
    j.Clica("bMenuSincronizar");
    j.Clica("bExportarDados");
    EXPECT_TRUE(j->Sincronizacao()->Ocupada());
    EXPECT_TRUE(j->Processando()->isVisible());
    // Events keep flowing: a timer of the window fires while the request waits.
    bool disparou = false;
    QTimer::singleShot(20, [&] { disparou = true; });
    EXPECT_TRUE(EsperaAte([&] { return disparou; }, 2000));
    EXPECT_TRUE(j->Sincronizacao()->Ocupada());
    j.Clica("bExportarDados");
    EXPECT_TRUE(j->Sincronizacao()->Ocupada());
  }
}

TEST(Sincronizacao, ShortCodesAreRefusedWithoutAskingAnything) {
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.hostDeServicos = "http://127.0.0.1:1";  // nobody listens: a request would fail otherwise
  JanelaDeTeste j(pasta, cfg);
  j.Clica("bMenuSincronizar");
  j.Clica("Button50");
  j.Digita("eCodigoImportar", QStringLiteral("ab1-2x"));
  EXPECT_EQ(j.Edit("eCodigoImportar")->text(), QStringLiteral("AB12X"));
  j.Clica("bImportarDados");
  EXPECT_TRUE(j.Notas().contains(QStringLiteral("CÓDIGO INVÁLIDO")));
  EXPECT_FALSE(j->Confirmacao()->isVisible());
}

// The settings' SINCRONIZAR opens the same screen as the menu's; Escape goes back a step from
// the import panel and closes from the choice, wherever the focus is.
TEST(Sincronizacao, AjustesAbremATelaEEscapeVoltaEFecha) {
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.hostDeServicos = "http://127.0.0.1:1";
  JanelaDeTeste j(pasta, cfg);
  QAbstractButton* ajustes = j.Botao("bSincronizar");
  ASSERT_NE(ajustes, nullptr);
  EXPECT_TRUE(ajustes->isEnabled());
  ajustes->click();
  QWidget* fechar = j.Acha<QWidget>(QStringLiteral("bFecharSincronizar"));
  ASSERT_NE(fechar, nullptr);
  auto* tela = j->findChild<TelaDeSincronizacao*>();
  ASSERT_NE(tela, nullptr);
  EXPECT_TRUE(tela->isVisible());
  j.Clica("Button50");  // import
  QLineEdit* codigo = j.Edit("eCodigoImportar");
  codigo->setFocus();
  QTest::keyClick(codigo, Qt::Key_Escape);
  EXPECT_TRUE(tela->isVisible());
  EXPECT_TRUE(fechar->isVisible());  // back at the choice
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                              : static_cast<QWidget*>(j.operator->()),
                  Qt::Key_Escape);
  EXPECT_FALSE(tela->isVisible());
}

}  // namespace
}  // namespace trelix::shell
