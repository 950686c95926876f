// trelix-server's command line: options, exit codes, and the executable itself started on a free
// port, asked for pages and stopped with SIGTERM.
#include "server/linha_de_comando.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/compartilhamento.h"
#include "services/ajuda.h"
#include "services/conversao_pdf.h"
#include "tests/server/auxiliar.h"

namespace trelix {
namespace {

using servidor::ExecutaServidor;
using servidor::InterpretaArgumentos;

TEST(LinhaDeComando, ValidOptions) {
  struct Caso {
    std::vector<std::string> args;
    std::string host;
    int porta;
    std::string pasta;
    bool ajuda;
  };
  const std::vector<Caso> casos = {
      {{}, "127.0.0.1", 8614, "", false},
      {{"--port", "9000"}, "127.0.0.1", 9000, "", false},
      {{"--port=0"}, "127.0.0.1", 0, "", false},
      {{"--host", "::1", "--port", "65535"}, "::1", 65535, "", false},
      {{"--host=0.0.0.0", "--data-dir=/srv/ajuda"}, "0.0.0.0", 8614, "/srv/ajuda", false},
      {{"--data-dir", "paginas", "--help"}, "127.0.0.1", 8614, "paginas", true},
      {{"-h"}, "127.0.0.1", 8614, "", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto r = InterpretaArgumentos(c.args);
    ASSERT_TRUE(r.opcoes) << r.erro;
    EXPECT_EQ(r.opcoes->host, c.host);
    EXPECT_EQ(r.opcoes->porta, c.porta);
    EXPECT_EQ(r.opcoes->pasta.string(), c.pasta);
    EXPECT_EQ(r.opcoes->ajuda, c.ajuda);
  }
}

// Each bad command line must return kSaidaUsoIncorreto, write nothing to saida, and write a reason
// to erros that contains the quoted text and points to --help.
TEST(LinhaDeComando, BadOptionsExitWithTwoAndSayWhy) {
  struct Caso {
    std::vector<std::string> args;
    std::string motivo;
  };
  // Covers out-of-range ports (65536, -1), trailing characters (80a), an empty value, --state-dir
  // together with --db, thread counts 0 and 257, quotas 0 and -3, and --data-da-versao given
  // without --pacote.
  const std::vector<Caso> casos = {
      {{"--porta", "1"}, "opção desconhecida: --porta"},
      {{"-p", "1"}, "opção desconhecida: -p"},
      {{"extra"}, "argumento inesperado: extra"},
      {{"--port"}, "falta o valor da opção --port"},
      {{"--port", "65536"}, "porta inválida: 65536"},
      {{"--port", "-1"}, "porta inválida: -1"},
      {{"--port", "80a"}, "porta inválida: 80a"},
      {{"--port="}, "porta inválida: "},
      {{"--host", ""}, "endereço vazio"},
      {{"--data-dir="}, "pasta vazia"},
      {{"--help=sim"}, "--help não aceita valor"},
      {{"--state-dir="}, "pasta vazia em --state-dir"},
      {{"--db", "mysql://localhost/trelix"}, "banco não reconhecido"},
      {{"--state-dir", "/srv/estado", "--db", "postgresql:///t"}, "não os dois"},
      {{"--threads", "0"}, "número de threads inválido: 0"},
      {{"--threads", "257"}, "número de threads inválido: 257"},
      {{"--threads", "oito"}, "número de threads inválido"},
      {{"--cota-por-hora", "0"}, "cota inválida: 0"},
      {{"--cota-por-hora", "-3"}, "cota inválida: -3"},
      {{"--data-da-versao", "1/1/2027"}, "pedem --pacote"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::ostringstream saida, erros;
    EXPECT_EQ(ExecutaServidor(c.args, saida, erros), servidor::kSaidaUsoIncorreto);
    EXPECT_TRUE(saida.str().empty());
    EXPECT_NE(erros.str().find(c.motivo), std::string::npos) << erros.str();
    EXPECT_NE(erros.str().find("--help"), std::string::npos);
  }
}

// Shows the defaults: gravacoesPorHora is 30 without --cota-por-hora, trabalhadores is 8 without
// --threads, and estado stays empty when only --db is given.
TEST(LinhaDeComando, ServiceOptions) {
  const auto r = InterpretaArgumentos({"--state-dir", "/var/lib/trelix-server", "--threads=32",
                                       "--pacote", "p.deb", "--versao", "14.27", "--data-da-versao",
                                       "13/12/2026", "--notas", "n.html"});
  ASSERT_TRUE(r.opcoes) << r.erro;
  EXPECT_EQ(r.opcoes->estado.string(), "/var/lib/trelix-server");
  EXPECT_EQ(r.opcoes->trabalhadores, 32);
  EXPECT_EQ(r.opcoes->gravacoesPorHora, 30);
  EXPECT_EQ(InterpretaArgumentos({"--cota-por-hora", "500"}).opcoes->gravacoesPorHora, 500);
  EXPECT_EQ(r.opcoes->pacote.string(), "p.deb");
  EXPECT_EQ(r.opcoes->versao, "14.27");
  EXPECT_EQ(r.opcoes->dataDaVersao, "13/12/2026");
  EXPECT_EQ(r.opcoes->notas.string(), "n.html");
  const auto pg = InterpretaArgumentos({"--db", "postgresql://trelix@banco/trelix"});
  ASSERT_TRUE(pg.opcoes) << pg.erro;
  EXPECT_EQ(pg.opcoes->banco, "postgresql://trelix@banco/trelix");
  EXPECT_EQ(pg.opcoes->trabalhadores, 8);
  EXPECT_TRUE(pg.opcoes->estado.empty());
}

// --help exits with kSaidaOk, writes nothing to erros, and its text names every option, the
// default host and port, and "padrão: 14.26".
TEST(LinhaDeComando, HelpIsPortugueseAndListsEveryOption) {
  std::ostringstream saida, erros;
  EXPECT_EQ(ExecutaServidor({"--help"}, saida, erros), servidor::kSaidaOk);
  EXPECT_TRUE(erros.str().empty());
  for (const char* texto :
       {"Uso: trelix-server", "--host", "--port", "--data-dir", "--help", "127.0.0.1", "8614",
        "páginas de ajuda", "--state-dir", "--db", "--pacote", "--versao", "--data-da-versao",
        "--notas", "--threads", "--cota-por-hora", "padrão: 14.26"})
    EXPECT_NE(saida.str().find(texto), std::string::npos) << texto;
}

// Each start failure gives kSaidaFalha with its reason, except a misplaced state folder, which is
// a usage error.
TEST(LinhaDeComando, StartFailuresExitWithOne) {
  {
    std::ostringstream saida, erros;
    // A pages folder that does not exist is reported by naming contato.html.
    EXPECT_EQ(ExecutaServidor({"--port", "0", "--data-dir", "/nao/existe/trelix"}, saida, erros),
              servidor::kSaidaFalha);
    EXPECT_NE(erros.str().find("contato.html"), std::string::npos) << erros.str();
  }
  {
    // ServidorDeTeste keeps its port bound while the second start tries it, which makes the bind
    // fail with "porta em uso".
    testes::ServidorDeTeste ocupante;
    std::ostringstream saida, erros;
    EXPECT_EQ(ExecutaServidor({"--port", std::to_string(ocupante.Porta()), "--data-dir",
                               testes::kPaginas.string()},
                              saida, erros),
              servidor::kSaidaFalha);
    EXPECT_NE(erros.str().find("porta em uso"), std::string::npos) << erros.str();
  }
  // The state folder is tried as the pages folder itself and as a subfolder of it.
  for (const auto& estado : {testes::kPaginas, testes::kPaginas / "estado"}) {
    // The state folder (users' data) is never the pages folder nor inside it.
    std::ostringstream saida, erros;
    EXPECT_EQ(ExecutaServidor({"--port", "0", "--data-dir", testes::kPaginas.string(),
                               "--state-dir", estado.string()},
                              saida, erros),
              servidor::kSaidaUsoIncorreto);
    EXPECT_NE(erros.str().find("não pode ficar na pasta das páginas"), std::string::npos)
        << erros.str();
    // Nothing was created in the pages folder: neither the state folder nor a database file.
    EXPECT_FALSE(std::filesystem::exists(testes::kPaginas / "estado"));
    EXPECT_FALSE(std::filesystem::exists(testes::kPaginas / "trelix-server.sqlite3"));
  }
  {
    // A database that cannot be opened stops the start with its reason.
    std::ostringstream saida, erros;
    // The database URL points at a socket folder that does not exist and port 1, so opening it
    // fails and the reason must mention PostgreSQL.
    EXPECT_EQ(ExecutaServidor({"--port", "0", "--data-dir", testes::kPaginas.string(), "--db",
                               "postgresql:///nada?host=/nao/existe&port=1"},
                              saida, erros),
              servidor::kSaidaFalha);
    EXPECT_NE(erros.str().find("PostgreSQL"), std::string::npos) << erros.str();
  }
}

// Sets an environment variable for the life of the object, then puts back what was there.
class Ambiente {
 public:
  // Keeps the old value only when the variable was set; setenv with overwrite 1 then replaces it.
  Ambiente(const char* nome, const std::string& valor) : nome_(nome) {
    if (const char* v = std::getenv(nome)) antes_ = v;
    ::setenv(nome, valor.c_str(), 1);
  }
  // Puts back the old value, or removes the variable if it had none before.
  ~Ambiente() {
    if (antes_)
      ::setenv(nome_, antes_->c_str(), 1);
    else
      ::unsetenv(nome_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* nome_;
  std::optional<std::string> antes_;
};

// Returns the permission and special bits without following links, or 0 when lstat fails.
mode_t Modo(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

TEST(LinhaDeComando, AMissingTemporaryFolderStopsTheStartWithItsReason) {
  Ambiente tmpdir("TMPDIR", "/nao/existe/trelix-tmp");
  std::ostringstream saida, erros;
  // A renderer is passed in, and the start still fails because of the missing temporary folder.
  const auto renderiza = [](const std::string&, const std::string&) {
    return std::optional<std::string>("%PDF-1.4");
  };
  // The start must exit with kSaidaFalha and name both TMPDIR and the missing path.
  EXPECT_EQ(ExecutaServidor({"--port", "0", "--data-dir", testes::kPaginas.string()}, saida, erros,
                            renderiza),
            servidor::kSaidaFalha);
  EXPECT_NE(erros.str().find("TMPDIR"), std::string::npos) << erros.str();
  EXPECT_NE(erros.str().find("/nao/existe/trelix-tmp"), std::string::npos) << erros.str();
}

using testes::Executavel;

#ifdef TRELIX_COM_PDF
TEST(Executavel, ConvertsInAPrivateFolderItRemovesOnStop) {
  // A char array, because mkdtemp rewrites the XXXXXX in place.
  char modelo[] = "/tmp/trelix-tmpdir-XXXXXX";
  ASSERT_NE(::mkdtemp(modelo), nullptr);
  const std::filesystem::path temporaria = modelo;
  {
    // TMPDIR is scoped to the inner block, so it is restored before the folder is removed at the
    // end.
    Ambiente tmpdir("TMPDIR", temporaria.string());
    Executavel servidor({"--port", "0", "--data-dir", testes::kPaginas.string()});
    ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
    const auto endereco =
        *servicos::InterpretaEndereco("http://127.0.0.1:" + std::to_string(servidor.Porta()));
    const auto r =
        servicos::ConverteRemotamente(endereco, 1, "<p>Relatório</p>", temporaria / "copia.pdf");
    ASSERT_TRUE(r.ok) << r.motivo;
    std::vector<std::filesystem::path> pastas;
    // rfind with position 0 is a prefix test: the loop counts only entries whose names start with
    // trelix-server-pdf-.
    for (const auto& e : std::filesystem::directory_iterator(temporaria))
      if (e.path().filename().string().rfind("trelix-server-pdf-", 0) == 0)
        pastas.push_back(e.path());
    ASSERT_EQ(pastas.size(), 1u);
    // Not a name another user could guess and plant beforehand.
    EXPECT_NE(pastas[0].filename().string(), "trelix-server-pdf-" + std::to_string(servidor.Pid()));
    // One conversion leaves exactly one file: the folder has mode 0700 and each file in it has
    // 0600.
    EXPECT_EQ(Modo(pastas[0]), 0700u);
    int arquivos = 0;
    for (const auto& e : std::filesystem::directory_iterator(pastas[0])) {
      ++arquivos;
      EXPECT_EQ(Modo(e.path()), 0600u) << e.path();
    }
    EXPECT_EQ(arquivos, 1);
    // After SIGTERM, the process exits 0 and its private folder is gone.
    EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(pastas[0]));
  }
  std::filesystem::remove_all(temporaria);
}
#endif

TEST(Executavel, ServesPagesOnAFreePortAndStopsCleanlyOnSignals) {
  // Both SIGTERM and SIGINT must end the server with exit status 0.
  for (int sinal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sinal);
    Executavel servidor({"--port", "0", "--data-dir", testes::kPaginas.string()});
    ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
    // The first line of output announces the loopback address the server listens on.
    EXPECT_EQ(servidor.PrimeiraLinha().rfind("trelix-server: atendendo em http://127.0.0.1:", 0),
              0u);

    httplib::Client c("127.0.0.1", servidor.Porta());
    c.set_read_timeout(10, 0);
    // CaminhoDaAjuda(1) is the help path for module 1, and its page must contain "Módulo de Flexão
    // Pura".
    auto r = c.Get(servicos::CaminhoDaAjuda(1).c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->body.find("Módulo de Flexão Pura"), std::string::npos);

    EXPECT_EQ(servidor.Encerra(sinal), 0);
  }
}

TEST(Executavel, FindsThePagesCopiedNextToItWithoutDataDir) {
  Executavel servidor({"--port", "0"});
  ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
  EXPECT_NE(servidor.PrimeiraLinha().find("share/trelix/paginas"), std::string::npos)
      << servidor.PrimeiraLinha();
  httplib::Client c("127.0.0.1", servidor.Porta());
  c.set_read_timeout(10, 0);
  auto r = c.Get("/contato.html");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
}

}  // namespace
}  // namespace trelix
