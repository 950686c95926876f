// trelix-server's command line: options, exit codes, and the executable itself started on a free
// port, asked for pages and stopped with SIGTERM.
#include "server/linha_de_comando.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "services/ajuda.h"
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

TEST(LinhaDeComando, BadOptionsExitWithTwoAndSayWhy) {
  struct Caso {
    std::vector<std::string> args;
    std::string motivo;
  };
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

TEST(LinhaDeComando, HelpIsPortugueseAndListsEveryOption) {
  std::ostringstream saida, erros;
  EXPECT_EQ(ExecutaServidor({"--help"}, saida, erros), servidor::kSaidaOk);
  EXPECT_TRUE(erros.str().empty());
  for (const char* texto : {"Uso: trelix-server", "--host", "--port", "--data-dir", "--help",
                            "127.0.0.1", "8614", "páginas de ajuda"})
    EXPECT_NE(saida.str().find(texto), std::string::npos) << texto;
}

TEST(LinhaDeComando, StartFailuresExitWithOne) {
  {
    std::ostringstream saida, erros;
    EXPECT_EQ(ExecutaServidor({"--port", "0", "--data-dir", "/nao/existe/trelix"}, saida, erros),
              servidor::kSaidaFalha);
    EXPECT_NE(erros.str().find("contato.html"), std::string::npos) << erros.str();
  }
  {
    testes::ServidorDeTeste ocupante;
    std::ostringstream saida, erros;
    EXPECT_EQ(ExecutaServidor({"--port", std::to_string(ocupante.Porta()), "--data-dir",
                               testes::kPaginas.string()},
                              saida, erros),
              servidor::kSaidaFalha);
    EXPECT_NE(erros.str().find("porta em uso"), std::string::npos) << erros.str();
  }
}

// The executable, as an operator runs it. Reads the announced port from its first line.
class Executavel {
 public:
  explicit Executavel(std::vector<std::string> args) {
    // Everything the child needs is built before fork: the child only calls dup2, close, execv.
    std::string programa = TRELIX_SERVER_BIN;
    std::vector<char*> argv;
    argv.push_back(programa.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int tubo[2];
    if (::pipe(tubo) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(tubo[1], STDOUT_FILENO);
      ::close(tubo[0]);
      ::close(tubo[1]);
      ::execv(programa.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(tubo[1]);
    saida_ = ::fdopen(tubo[0], "r");
    char linha[1024] = {};
    if (saida_ && std::fgets(linha, sizeof linha, saida_)) primeira_ = linha;
    const auto p = primeira_.find("127.0.0.1:");
    if (p != std::string::npos) porta_ = std::stoi(primeira_.substr(p + 10));
  }
  ~Executavel() {
    if (pid_ > 0 && !terminou_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (saida_) std::fclose(saida_);
  }
  int Porta() const { return porta_; }
  const std::string& PrimeiraLinha() const { return primeira_; }
  // Sends `sinal` and returns the exit status (-1 when it did not exit normally).
  int Encerra(int sinal) {
    ::kill(pid_, sinal);
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
    terminou_ = true;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* saida_ = nullptr;
  std::string primeira_;
  int porta_ = -1;
  bool terminou_ = false;
};

TEST(Executavel, ServesPagesOnAFreePortAndStopsCleanlyOnSignals) {
  for (int sinal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sinal);
    Executavel servidor({"--port", "0", "--data-dir", testes::kPaginas.string()});
    ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
    EXPECT_EQ(servidor.PrimeiraLinha().rfind("trelix-server: atendendo em http://127.0.0.1:", 0),
              0u);

    httplib::Client c("127.0.0.1", servidor.Porta());
    c.set_read_timeout(10, 0);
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
