// The update check and the package download against trelix-server publishing a package with
// --pacote, --versao, --data-da-versao and --notas.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/comandos.h"
#include "tests/cli/roda.h"
#include "persistence/arquivos.h"
#include "services/atualizacao.h"
#include "tests/server/bases_de_teste.h"

namespace trelix {
namespace {

namespace fs = std::filesystem;
using testes::Executavel;
using testes::PastaTemporaria;

using testes::Roda;
using testes::Saida;

// Fixture that writes a package and its release notes into a temporary folder and starts a server
// publishing them; TRELIX_HOST_SERVICOS points the CLI at that server and is cleared after each
// test.
class Atualizacao : public ::testing::Test {
 protected:
  void SetUp() override {
    // The download is saved under its own name, Setup-Trelix-14.deb, not under this one.
    pacote_ = pasta_() / "trelix_14.27_amd64.deb";
    bytes_ = "!<arch>\ndebian-binary\n";
    // Appends generated bytes after the header, so the digest covers a real body.
    for (int i = 0; i < 20000; ++i) bytes_ += static_cast<char>(i * 7919 % 251);
    std::ofstream(pacote_, std::ios::binary) << bytes_;
    std::ofstream(pasta_() / "notas.html") << "<html><body>Novidades da 14.27</body></html>";
  }
  // Clearing the variable keeps a later test from reaching a server that has already stopped.
  void TearDown() override { ::unsetenv("TRELIX_HOST_SERVICOS"); }

  // Starts a server on port 0, so the system picks a free port, and publishes the package as
  // `versao`. The returned server stays up while the caller holds it; its URL is stored and
  // exported for Roda.
  std::unique_ptr<Executavel> Publica(const std::string& versao) {
    auto s = std::make_unique<Executavel>(std::vector<std::string>{
        "--port", "0", "--data-dir", testes::kPaginas.string(), "--pacote", pacote_.string(),
        "--versao", versao, "--data-da-versao", "13/12/2026", "--notas",
        (pasta_() / "notas.html").string()});
    EXPECT_GT(s->Porta(), 0) << s->PrimeiraLinha();
    url_ = "http://127.0.0.1:" + std::to_string(s->Porta());
    ::setenv("TRELIX_HOST_SERVICOS", url_.c_str(), 1);
    return s;
  }

  PastaTemporaria pasta_;
  fs::path pacote_;
  std::string bytes_;
  std::string url_;
};

TEST_F(Atualizacao, OnlyANewerMinorVersionOfThisLineIsOffered) {
  const std::pair<const char*, bool> casos[] = {{"14.27", true}, {"15.0", false}, {"14.26", false},
                                                {"14.3", false}};
  // Each case starts its own server; the check must be valid and carry the date and the package's
  // digest whether or not the version is offered.
  for (const auto& [versao, oferecida] : casos) {
    SCOPED_TRACE(versao);
    auto servidor = Publica(versao);
    const auto v = servicos::VerificaAtualizacao(url_);
    EXPECT_TRUE(v.valido);
    EXPECT_EQ(v.disponivel, oferecida);
    EXPECT_EQ(v.versao.data, "13/12/2026");
    EXPECT_EQ(v.versao.sha256, servicos::Sha256(bytes_));
    const Saida s = Roda({"atualizacao"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    // `atualizacao` exits 0 in every case and prints the offer line only for an offered version.
    EXPECT_EQ(s.out.rfind("ATUALIZAÇÃO DISPONÍVEL: 14.27 (13/12/2026)\n", 0) == 0, oferecida)
        << s.out;
  }
}

TEST_F(Atualizacao, ThePackageIsSavedOnlyWhenItsDigestMatchesAndIsNeverMadeExecutable) {
  auto servidor = Publica("14.27");
  EXPECT_EQ(servicos::NotasDaVersao(url_), "<html><body>Novidades da 14.27</body></html>");

  PastaTemporaria destino;
  // The CLI download prints only the saved path.
  const Saida s = Roda({"atualizacao", "baixar", "--pasta", destino().string()});
  ASSERT_EQ(s.codigo, 0) << s.err;
  const fs::path baixado = destino() / "Setup-Trelix-14.deb";
  EXPECT_EQ(s.out, baixado.string() + "\n");
  EXPECT_EQ(LeArquivo(baixado, 1 << 20), bytes_);
  // None of the three execute bits may be set on the saved package.
  EXPECT_EQ(fs::status(baixado).permissions() &
                (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
            fs::perms::none);

  // A digest that does not match what arrives: refused, and the older package stays as it was.
  std::string progresso;
  // The expected digest belongs to other content, so the download runs to 100% but is then
  // refused.
  std::string outro = servicos::Sha256("outro pacote");
  const auto r = servicos::BaixaPacote(url_, outro, destino(),
                                       [&](const std::string& t) { progresso = t; });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.aviso, servicos::kAvisoPacoteAdulterado);
  EXPECT_EQ(progresso, "DOWNLOAD\r\n100%");
  EXPECT_EQ(LeArquivo(baixado, 1 << 20), bytes_);
  std::size_t arquivos = 0;
  // A single file in the folder means the refused download left nothing beside the earlier
  // package.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(destino())) ++arquivos;
  EXPECT_EQ(arquivos, 1u);
  // An empty expected digest is refused as well.
  EXPECT_FALSE(servicos::BaixaPacote(url_, "", destino()).ok);
}

TEST_F(Atualizacao, NoPublicationMeansNoCheck) {
  // A server started without `--pacote`: the check is not valid and `atualizacao` exits 1.
  Executavel servidor({"--port", "0", "--data-dir", testes::kPaginas.string()});
  ASSERT_GT(servidor.Porta(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(servidor.Porta());
  EXPECT_FALSE(servicos::VerificaAtualizacao(url).valido);
  ::setenv("TRELIX_HOST_SERVICOS", url.c_str(), 1);
  EXPECT_EQ(Roda({"atualizacao"}).codigo, 1);
}

}  // namespace
}  // namespace trelix
