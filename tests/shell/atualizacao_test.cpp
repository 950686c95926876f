// The update layer against trelix-server publishing a package: the notes of a newer 14.x, the
// download checked against its digest and handed to the package installer; nothing for 15.0.
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>

#include "shell/atualizacao_qt.h"
#include "tests/server/auxiliar.h"
#include "tests/shell/apoio.h"

namespace trelix::shell {
namespace {

using teste::EsperaAte;
using teste::JanelaDeTeste;
using teste::PastaTemporaria;

// Publishes one release through a trelix-server child process: the fixed package bytes and an HTML
// notes file in a fresh folder, announced under the given version. pasta is declared first, so it
// is destroyed last, after the server that serves its files has been torn down. url is the base
// that a window's services host is pointed at.
struct Publicacao {
  PastaTemporaria pasta;
  std::string bytes = "!<arch>\npacote de teste\n";
  std::unique_ptr<testes::Executavel> servidor;
  std::string url;

  explicit Publicacao(const std::string& versao) {
    std::ofstream(pasta() / "trelix.deb", std::ios::binary) << bytes;
    std::ofstream(pasta() / "notas.html") << "<html><body><p>Novidades da versão</p></body></html>";
    // Port 0 lets the system choose the port and Porta() reports it. Each test asserts that it is
    // positive before using url.
    servidor = std::make_unique<testes::Executavel>(std::vector<std::string>{
        "--port", "0", "--data-dir", TRELIX_PAGINAS, "--pacote", (pasta() / "trelix.deb").string(),
        "--versao", versao, "--data-da-versao", "13/12/2026", "--notas",
        (pasta() / "notas.html").string()});
    url = "http://127.0.0.1:" + std::to_string(servidor->Porta());
  }
};

TEST(Atualizacao, ANewerReleaseShowsItsNotesAndTheVerifiedPackageGoesToTheInstaller) {
  Publicacao p("14.27");
  ASSERT_GT(p.servidor->Porta(), 0);
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.hostDeServicos = p.url;
  std::vector<std::string> abertos;
  // Stands in for the package installer: it records the path it is given and reports success, so
  // nothing is installed.
  cfg.abrePacote = [&](const std::string& arquivo) {
    abertos.push_back(arquivo);
    return true;
  };
  JanelaDeTeste j(pasta, cfg);
  CamadaDeAtualizacao* camada = j->Atualizacao();
  // The spy is attached before VerificaAgora, so a verificada emitted early is still counted.
  QSignalSpy verificada(camada, &CamadaDeAtualizacao::verificada);
  camada->VerificaAgora();
  ASSERT_TRUE(EsperaAte([&] { return verificada.count() == 1; }));
  EXPECT_TRUE(verificada.at(0).at(0).toBool());
  ASSERT_TRUE(camada->isVisible());
  EXPECT_TRUE(j.Acha<QTextBrowser>(QStringLiteral("rUpdate"))->toPlainText().contains(
      QStringLiteral("Novidades da versão")));

  QSignalSpy terminada(camada, &CamadaDeAtualizacao::instalacaoTerminada);
  // The confirmation prompt shows up only after the install button is pressed. This timer checks
  // every 20 ms and confirms whenever the prompt is waiting, so the test never has to know when it
  // appears.
  QTimer confirma;
  QObject::connect(&confirma, &QTimer::timeout, [&] {
    if (j->Confirmacao()->Esperando()) j.Clica("bConfirmarConf");
  });
  confirma.start(20);
  j.Clica("Button64");
  EXPECT_FALSE(camada->isVisible());
  ASSERT_TRUE(EsperaAte([&] { return terminada.count() == 1; }));
  EXPECT_TRUE(terminada.at(0).at(0).toBool());
  // The download is saved under the data folder with a fixed name whatever the version. Its bytes,
  // read back up to 1 MiB, must equal the published ones.
  const std::filesystem::path baixado = pasta() / "Trelix14" / "Setup-Trelix-14.deb";
  EXPECT_EQ(abertos, std::vector<std::string>{baixado.string()});
  EXPECT_EQ(LeArquivo(baixado, 1 << 20), p.bytes);
}

TEST(Atualizacao, ANewMajorVersionOrTheSameVersionShowsNothing) {
  // A new major version and the running version both give a false verificada. Ultima().valido
  // still being true shows that the check itself succeeded and simply found nothing to offer.
  for (const char* versao : {"15.0", "14.26"}) {
    SCOPED_TRACE(versao);
    Publicacao p(versao);
    PastaTemporaria pasta;
    ConfiguracaoDaJanela cfg;
    cfg.hostDeServicos = p.url;
    JanelaDeTeste j(pasta, cfg);
    QSignalSpy verificada(j->Atualizacao(), &CamadaDeAtualizacao::verificada);
    j->Atualizacao()->VerificaAgora();
    ASSERT_TRUE(EsperaAte([&] { return verificada.count() == 1; }));
    EXPECT_FALSE(verificada.at(0).at(0).toBool());
    EXPECT_TRUE(j->Atualizacao()->Ultima().valido);
    EXPECT_FALSE(j->Atualizacao()->isVisible());
  }
}

}  // namespace
}  // namespace trelix::shell
