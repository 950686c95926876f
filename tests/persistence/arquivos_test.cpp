// Data folder and atomic replacement of the content file.
#include "persistence/arquivos.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "persistence/conteudo.h"
#include "tests/persistence/apoio.h"

namespace trelix {
namespace {

namespace fs = std::filesystem;
using teste::PastaTemporaria;

// Sets environment variables for one test and puts the old values back.
class Ambiente {
 public:
  // Saves the variable's current value before changing it, even when the same name is set again,
  // so a later restore can unwind every change. A null valor unsets the variable instead of
  // setting it.
  void Define(const char* nome, const char* valor) {
    const char* antigo = std::getenv(nome);
    guardados_.push_back({nome, antigo ? std::optional<std::string>(antigo) : std::nullopt});
    if (valor)
      ::setenv(nome, valor, 1);
    else
      ::unsetenv(nome);
  }
  // Restores in reverse order so that the oldest saved value is applied last. For example, if HOME
  // is defined twice, the first entry holds the original value and the second holds the first new
  // one; restoring from the back ends on the original.
  ~Ambiente() {
    for (auto it = guardados_.rbegin(); it != guardados_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  // Each entry holds a variable name and its value before the change, where nullopt means the
  // variable was unset.
  std::vector<std::pair<std::string, std::optional<std::string>>> guardados_;
};

// Masks with 07777 so that only the permission bits (plus setuid/setgid/sticky) remain and the
// file type bits are dropped; a folder then compares equal to 0700. If stat fails, the test is
// marked failed and the zeroed struct gives 0.
mode_t Modo(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// Sorts the names so the comparisons do not depend on the order in which the directory lists its
// entries.
std::vector<std::string> Nomes(const fs::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

// The expected path ends in an empty component, so it carries a trailing separator. Both the new
// Trelix14 folder and the missing parent "share" it created must come out with mode 0700.
TEST(PastaDeDados, CriaPastaPrivadaQuandoFalta) {
  PastaTemporaria tmp;
  const fs::path pasta = PastaDeDados(tmp() / "share");
  EXPECT_EQ(pasta, tmp() / "share" / "Trelix14" / "");
  EXPECT_TRUE(fs::is_directory(pasta));
  EXPECT_EQ(Modo(tmp() / "share" / "Trelix14"), 0700u);
  EXPECT_EQ(Modo(tmp() / "share"), 0700u);

  // An existing folder is kept as it is, with its files.
  teste::EscreveTudo(pasta / "DADOS.DAT", "x");
  // A second call on a folder that already exists returns the same path and leaves DADOS.DAT
  // untouched.
  EXPECT_EQ(PastaDeDados(tmp() / "share"), pasta);
  EXPECT_EQ(teste::LeTudo(pasta / "DADOS.DAT"), "x");
}

// A regular file sits where the Trelix14 folder should be created.
TEST(PastaDeDados, FalhaQuandoUmArquivoOcupaOLugar) {
  PastaTemporaria tmp;
  teste::EscreveTudo(tmp() / "Trelix14", "não é pasta");
  EXPECT_THROW(PastaDeDados(tmp()), std::system_error);
}

TEST(PastaDeDados, SegueXdgDataHomeOuAPastaPessoal) {
  PastaTemporaria tmp;
  struct Caso {
    std::optional<std::string> xdg;
    fs::path esperado;
  };
  // Only an absolute XDG_DATA_HOME is used. Unset, empty or relative values all fall back to
  // HOME/.local/share.
  const Caso casos[] = {
      {(tmp() / "xdg").string(), tmp() / "xdg" / "Trelix14" / ""},
      {std::nullopt, tmp() / "casa" / ".local" / "share" / "Trelix14" / ""},
      {"", tmp() / "casa" / ".local" / "share" / "Trelix14" / ""},
      {"relativa/share", tmp() / "casa" / ".local" / "share" / "Trelix14" / ""},  // invalid
  };
  for (const auto& c : casos) {
    // A fresh Ambiente in each iteration puts HOME and XDG_DATA_HOME back before the next case
    // runs.
    Ambiente amb;
    amb.Define("HOME", (tmp() / "casa").c_str());
    amb.Define("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    EXPECT_EQ(PastaDeDados(), c.esperado) << c.xdg.value_or("(unset)");
    EXPECT_TRUE(fs::is_directory(c.esperado));
  }
  // The relative value must not have created a folder under the current directory.
  EXPECT_FALSE(fs::exists("relativa"));
}

// Saves under a file size limit and exits 0 when the save reported its failure.
[[noreturn]] void SalvaComLimiteDeTamanho(const FormularioEmMemoria& form,
                                          const fs::path& arquivo) {
  ::signal(SIGXFSZ, SIG_IGN);
  // With a file size limit of 8192 bytes and SIGXFSZ ignored, a write past the limit returns an
  // error instead of killing the process.
  rlimit limite{8192, 8192};
  ::setrlimit(RLIMIT_FSIZE, &limite);
  std::string mensagem;
  const bool ok =
      SalvarTodoConteudoDoUsuario(form, arquivo, [&](const std::string& m) { mensagem = m; });
  // Exits 0 only when the save returned false and reported exactly the save failure message. Any
  // other outcome exits 1, which EXPECT_EXIT counts as a failure.
  std::exit(!ok && mensagem == "Instabilidade ao salvar dados de usuário." ? 0 : 1);
}

class EscritaAtomica : public ::testing::Test {
 protected:
  fs::path Arquivo() const { return pasta_() / "DADOS.DAT"; }
  PastaTemporaria pasta_;
};

TEST_F(EscritaAtomica, SubstituiOArquivoSemDeixarTemporarios) {
  EscreveArquivoAtomicamente(Arquivo(), "antigo\r\n");
  EscreveArquivoAtomicamente(Arquivo(), "novo\r\n");
  EXPECT_EQ(teste::LeTudo(Arquivo()), "novo\r\n");
  EXPECT_EQ(Nomes(pasta_()), std::vector<std::string>{"DADOS.DAT"});
  EXPECT_EQ(Modo(Arquivo()), 0600u);  // the content is private
}

// The 200000-character project name pushes the file well past the 8192-byte limit. The limit is
// applied inside EXPECT_EXIT's child process, so the test process itself keeps no limit.
TEST_F(EscritaAtomica, DiscoCheioNoMeioDaEscritaPreservaOArquivoAnterior) {
  FormularioEmMemoria anterior = teste::FormularioExemplo();
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(anterior, Arquivo()));
  const std::string antes = teste::LeTudo(Arquivo());

  FormularioEmMemoria grande = teste::FormularioExemplo();
  grande.DefineValor("QV_eNomeDoProjeto", std::string(200000, 'x'));
  // In a child process: the file size limit makes write() fail partway, as a full disk does.
  EXPECT_EXIT(SalvaComLimiteDeTamanho(grande, Arquivo()), ::testing::ExitedWithCode(0), "");
  // Back in the parent, the old content is intact and no temporary file is left beside it.
  EXPECT_EQ(teste::LeTudo(Arquivo()), antes);
  EXPECT_EQ(Nomes(pasta_()), std::vector<std::string>{"DADOS.DAT"});
}

TEST_F(EscritaAtomica, CaminhoQueEPastaNaoEApagado) {
  fs::create_directory(Arquivo());
  teste::EscreveTudo(Arquivo() / "dentro", "fica");
  // When the target path is a folder, the write throws, and the folder and its file inside
  // survive.
  EXPECT_THROW(EscreveArquivoAtomicamente(Arquivo(), "novo"), std::system_error);
  EXPECT_EQ(teste::LeTudo(Arquivo() / "dentro"), "fica");
  EXPECT_EQ(Nomes(pasta_()), std::vector<std::string>{"DADOS.DAT"});
}

TEST_F(EscritaAtomica, PastaSomenteLeituraPreservaOArquivoAnterior) {
  // root is not held back by folder permissions, so the write would succeed and the check would
  // mean nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
  EscreveArquivoAtomicamente(Arquivo(), "antigo");
  // Read and execute without write: no new file can be created in the folder, so the replacement
  // has to fail before it touches the old file.
  fs::permissions(pasta_(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(EscreveArquivoAtomicamente(Arquivo(), "novo"), std::system_error);
  // Write permission is given back before the content is checked.
  fs::permissions(pasta_(), fs::perms::owner_all);
  EXPECT_EQ(teste::LeTudo(Arquivo()), "antigo");
}

TEST(LeArquivo, InexistenteOuLimitado) {
  PastaTemporaria tmp;
  EXPECT_EQ(LeArquivo(tmp() / "falta", 100), std::nullopt);
  teste::EscreveTudo(tmp() / "a", std::string(1000, 'a'));
  EXPECT_EQ(LeArquivo(tmp() / "a", 5000)->size(), 1000u);
  // With a limit of 10, eleven bytes come back: one past the limit, so a caller can tell the file
  // is oversized without reading all of it.
  EXPECT_EQ(LeArquivo(tmp() / "a", 10)->size(), 11u);  // enough to tell it is too big
}

}  // namespace
}  // namespace trelix
