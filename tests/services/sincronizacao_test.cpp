// Reading the storage service's answers, the typed code, and which addresses the HTTP client
// agrees to reach.
#include "services/sincronizacao.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "services/atualizacao.h"
#include "services/http.h"

namespace trelix::servicos {
namespace {

using Situacao = RespostaDoArmazenamento::Situacao;

// The test expects success only with status 200, a first line made of the success word followed by
// the code, and exactly one content line after the line that becomes t. A final CR LF is optional.
TEST(RespostaDaBusca, SuccessOnlyWhenTheAnswerStartsWithTheWordWhateverTheContentHolds) {
  const struct {
    int status;
    std::string corpo;
    Situacao situacao;
    std::string c, motivo;
  } casos[] = {
      {200, "SUCESSOXYZABC123\r\nZGlzcA==\r\nDADOS\r\nconteudoERROcomSUCESSOXYZ\r\n",
       Situacao::Sucesso, "conteudoERROcomSUCESSOXYZ", ""},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\nsemQuebraFinal", Situacao::Sucesso,
       "semQuebraFinal", ""},
      {200, "ERRO\r\nNO SUCH FILE", Situacao::Recusado, "", "NO SUCH FILE"},
      {200, "ERRO\r\nEXPIRADO", Situacao::Recusado, "", "EXPIRADO"},
      {429, "ERRO\r\nMUITAS TENTATIVAS FALHAS; AGUARDE 10 MINUTO(S)", Situacao::MuitosPedidos, "",
       "MUITAS TENTATIVAS FALHAS; AGUARDE 10 MINUTO(S)"},
      // A refusal that happens to mention the word is still a refusal.
      {200, "ERRO\r\nSUCESSOXYZ", Situacao::Recusado, "", "SUCESSOXYZ"},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS", Situacao::Invalida, "", ""},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\n", Situacao::Invalida, "", ""},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\nduas\r\nlinhas\r\n", Situacao::Invalida, "", ""},
      {500, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\nc\r\n", Situacao::Invalida, "", ""},
      {200, "<html>proxy</html>", Situacao::Invalida, "", ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.corpo);
    const auto r = LeRespostaDaBusca(k.status, k.corpo);
    EXPECT_EQ(r.situacao, k.situacao);
    EXPECT_EQ(r.c, k.c);
    // For Invalida the reason's wording is left free.
    if (k.situacao != Situacao::Invalida) {
      EXPECT_EQ(r.motivo, k.motivo);
    }
    if (r.Ok()) {
      // The code is whatever follows the success word on the first line, and t is the third line.
      EXPECT_EQ(r.codigo, "ABC123");
      EXPECT_EQ(r.t, "DADOS");
    }
  }
}

TEST(CodigoDigitado, BlanksGoLettersRiseAnythingButSixLettersOrDigitsIsRefused) {
  // Spaces and tabs are removed and lower case is raised. Five or seven characters, a hyphen, an
  // accented letter or empty input give "".
  const std::pair<std::string, std::string> casos[] = {
      {"abc123", "ABC123"}, {" AB C1 23 ", "ABC123"}, {"ABC12", ""},  {"ABC1234", ""},
      {"ABC-12", ""},       {"ÁBC12", ""},            {"", ""},        {"abc\t123", "ABC123"},
  };
  for (const auto& [digitado, codigo] : casos) EXPECT_EQ(CodigoDigitado(digitado), codigo) << digitado;
}

TEST(Http, PlainHttpOnlyToTheLoopbackHttpsEverywhere) {
  // Plain HTTP is allowed only to 127.x.x.x, localhost and ::1, and HTTPS is allowed to any host.
  // "127.exemplo.com" is a name, not a loopback address, so it is refused.
  const std::pair<const char*, bool> casos[] = {
      {"http://127.0.0.1:8614", true},      {"http://127.8.9.10", true},
      {"http://localhost:80", true},         {"http://[::1]:8614", true},
      {"https://servicos.exemplo.com", true}, {"http://servicos.exemplo.com", false},
      {"http://127.exemplo.com", false},     {"http://10.0.0.1", false},
      {"http://[::2]", false},
  };
  for (const auto& [url, permitida] : casos) {
    const auto e = InterpretaEndereco(url);
    ASSERT_TRUE(e) << url;
    EXPECT_EQ(UrlPermitida(*e), permitida) << url;
  }
  // Refused before any connection is tried.
  const ClienteDeSincronizacao cliente("http://192.0.2.1");
  const auto r = cliente.Busca("ABC123");
  EXPECT_EQ(r.situacao, Situacao::SemResposta);
  EXPECT_NE(r.motivo.find("https"), std::string::npos) << r.motivo;
}

TEST(Http, FormBodiesKeepFieldOrderAndEncodeEveryReservedByte) {
  // Fields stay in the given order, and '+', '/', '=', CR and LF are percent-encoded (for example
  // '+' becomes %2B).
  EXPECT_EQ(CorpoDeFormulario({{"i", "AB12"}, {"c", "a+b/c=\r\n"}, {"cri", "0"}}),
            "i=AB12&c=a%2Bb%2Fc%3D%0D%0A&cri=0");
}

}  // namespace
}  // namespace trelix::servicos

namespace trelix::servicos {
namespace {

// The marker is matched in any case, and lines may end in CR LF or LF. The test expects refusal
// without the marker, with a line missing, with a non-numeric version, or with the marker inside
// other text.
TEST(ArquivoDeVersao, OnlyAFileWithTheMarkerAndFiveLinesIsRead) {
  // 64 hex characters, the length of a SHA-256 digest in hex.
  const std::string sha(64, 'a');
  const struct {
    std::string texto;
    bool valido;
    int maior, menor;
  } casos[] = {
      {"[verinfo]\r\n14\r\n27\r\n13/12/2026\r\n" + sha + "\r\n", true, 14, 27},
      {"[VERINFO]\n15\n0\nhoje\n" + sha + "\n", true, 15, 0},
      {"14\r\n27\r\n13/12/2026\r\n" + sha + "\r\nx\r\n", false, 0, 0},
      {"[verinfo]\r\n14\r\n27\r\n13/12/2026\r\n", false, 0, 0},
      {"[verinfo]\r\n14a\r\n27\r\nd\r\n" + sha + "\r\n", false, 0, 0},
      {"<html>[verinfo]</html>", false, 0, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    const auto v = LeArquivoDeVersao(k.texto);
    ASSERT_EQ(v.has_value(), k.valido);
    if (v) {
      EXPECT_EQ(v->maior, k.maior);
      EXPECT_EQ(v->menor, k.menor);
      EXPECT_EQ(v->sha256, sha);
    }
  }
  // Without a usable digest nothing can be installed: the version is read, the package is not.
  const auto semDigest = LeArquivoDeVersao("[verinfo]\r\n14\r\n27\r\nd\r\nnao-e-hex\r\n");
  ASSERT_TRUE(semDigest);
  EXPECT_EQ(semDigest->sha256, "");
  // 512 of 1024 gives 50%. A total of 0 gives an empty text, which avoids a division by zero.
  EXPECT_EQ(TextoDoProgresso(512, 1024), "DOWNLOAD\r\n50%");
  EXPECT_EQ(TextoDoProgresso(512, 0), "");
}

}  // namespace
}  // namespace trelix::servicos

namespace trelix::servicos {
namespace {

// A loopback host that answers every request with `corpo`, for as many requests as it is given.
class HostQueResponde {
 public:
  // Binds to port 0 for a free port. If any call fails, porta_ stays 0 and no thread starts, which
  // the test catches with Porta() > 0.
  explicit HostQueResponde(std::string corpo) : corpo_(std::move(corpo)) {
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(escuta_, 4) != 0 ||
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    porta_ = ntohs(a.sin_port);
    tarefa_ = std::thread([this] {
      for (;;) {
        // accept fails once the destructor shuts down and closes the listening socket, which ends
        // the loop.
        const int c = ::accept(escuta_, nullptr, nullptr);
        if (c < 0) return;
        char b[4096];
        // A 1 s receive time-out stops a silent client from holding the thread. The request is
        // read once and ignored.
        timeval tv{1, 0};
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        (void)::recv(c, b, sizeof b, 0);
        const std::string r = "HTTP/1.1 200 OK\r\nContent-Length: " +
                              std::to_string(corpo_.size()) + "\r\nConnection: close\r\n\r\n" +
                              corpo_;
        // send may write only part of the buffer, so it loops until everything is sent.
        // MSG_NOSIGNAL avoids SIGPIPE if the client closes early, as a client refusing an
        // oversized answer may.
        for (std::size_t feito = 0; feito < r.size();) {
          const auto k = ::send(c, r.data() + feito, r.size() - feito, MSG_NOSIGNAL);
          if (k <= 0) break;
          feito += static_cast<std::size_t>(k);
        }
        ::close(c);
      }
    });
  }
  ~HostQueResponde() {
    ::shutdown(escuta_, SHUT_RDWR);
    ::close(escuta_);
    // Joins only if the thread was started, since a failed bind returns before starting it.
    if (tarefa_.joinable()) tarefa_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  int Porta() const { return porta_; }

 private:
  std::string corpo_;
  int escuta_ = -1;
  int porta_ = 0;
  std::thread tarefa_;
};

TEST(Sincronizacao, AnAnswerTooLargeIsAFailureNotAMissingConnection) {
  // The host answers, but with more than the client accepts.
  HostQueResponde host("SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\n" + std::string(64 * 1024, 'x'));
  ASSERT_GT(host.Porta(), 0);
  OpcoesHttp opcoes;
  opcoes.tamanhoMaximo = 1024;
  const ClienteDeSincronizacao cliente(host.Url(), opcoes);

  const auto busca = cliente.Busca("ABC123");
  EXPECT_EQ(busca.situacao, Situacao::Invalida);
  // The reason must name the configured limit in bytes.
  EXPECT_NE(busca.motivo.find("resposta maior que 1024 bytes"), std::string::npos) << busca.motivo;

  // Import and export use the same limited client, so each must fail with its own notice rather
  // than report a missing connection.
  const auto importacao = ImportaDados(cliente, "ABC123", {});
  EXPECT_FALSE(importacao.ok);
  EXPECT_EQ(importacao.aviso.texto, kAvisoFalhaAoImportar);

  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() /
      ("trelix-sinc-" + std::to_string(::getpid()) + "-grande");
  std::filesystem::create_directories(pasta);
  const auto exportacao = ExportaDados(cliente, pasta, "conteudo", "dispositivo");
  // The folder is removed before the assertions, so a failing check does not leave it behind.
  std::filesystem::remove_all(pasta);
  EXPECT_FALSE(exportacao.ok);
  EXPECT_EQ(exportacao.aviso.texto, kAvisoFalhaAoExportar);
}

}  // namespace
}  // namespace trelix::servicos
