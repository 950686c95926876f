// trelix-server over real HTTP on a loopback port: the published pages, unknown paths, path
// traversal, methods and oversized requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogo.h"
#include "services/ajuda.h"
#include "tests/server/auxiliar.h"

namespace trelix {
namespace {

using testes::LeArquivo;
using testes::PedidoBruto;
using testes::ServidorDeTeste;
using testes::StatusBruto;

// One server is shared by every test in this suite: SetUpTestSuite creates it once and
// TearDownTestSuite deletes it, so no test here may stop or reconfigure it.
class ServidorHttp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { servidor_ = new ServidorDeTeste(); }
  static void TearDownTestSuite() {
    delete servidor_;
    servidor_ = nullptr;
  }
  // Each call builds a new client on the shared server's port, with a 5 s connect and 10 s read
  // time-out, so a hung server fails the test instead of blocking it.
  static httplib::Client Cliente() {
    httplib::Client c("127.0.0.1", servidor_->Porta());
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(10, 0);
    return c;
  }
  static ServidorDeTeste* servidor_;
};
// Null until SetUpTestSuite runs and again after TearDownTestSuite.
ServidorDeTeste* ServidorHttp::servidor_ = nullptr;

TEST_F(ServidorHttp, ServesEveryCataloguePageAndTheContactPage) {
  std::vector<std::pair<std::string, std::string>> esperadas;  // path, title
  for (const auto& m : Catalogo())
    esperadas.emplace_back(servicos::CaminhoDaAjuda(m.numero), std::string(m.titulo));
  esperadas.emplace_back("/contato.html", "Contato");
  // 14 is the 13 catalogue pages (numbers 0 to 12, the range CaminhoDaAjuda accepts) plus the
  // contact page, so a change to the catalogue must change this count.
  ASSERT_EQ(esperadas.size(), 14u);

  auto cliente = Cliente();
  for (const auto& [caminho, titulo] : esperadas) {
    SCOPED_TRACE(caminho);
    auto r = cliente.Get(caminho.c_str());
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(r->body.find(titulo), std::string::npos) << "title missing: " << titulo;
    // The body is the project's file, byte for byte: no page is served for another's path.
    const std::string arquivo = caminho.substr(caminho.rfind('/') + 1);
    EXPECT_EQ(r->body, LeArquivo(testes::kPaginas / arquivo));
  }
}

TEST_F(ServidorHttp, HeadGivesTheHeadersOfGetWithoutBody) {
  const std::string caminho = servicos::CaminhoDaAjuda(1);
  // A raw request lets the test see every byte the server sends, including any body after the
  // headers that a client library would discard for HEAD.
  const std::string pedido = "HEAD " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const std::string resposta = PedidoBruto(servidor_->Porta(), pedido);
  EXPECT_EQ(StatusBruto(resposta), 200);
  // The Content-Length must be the size of the page file that GET would serve for the same path.
  const std::size_t tamanho = LeArquivo(testes::kPaginas / (PaginaDeAjuda(1) + ".html")).size();
  EXPECT_NE(resposta.find("Content-Length: " + std::to_string(tamanho) + "\r\n"),
            std::string::npos);
  const auto fim = resposta.find("\r\n\r\n");
  ASSERT_NE(fim, std::string::npos);
  // With nothing after the blank line that ends the headers, the response is exactly 4 bytes
  // longer than the offset of that blank line.
  EXPECT_EQ(resposta.size(), fim + 4) << "HEAD answered with a body";
}

TEST_F(ServidorHttp, UnknownPathsAre404) {
  // Each entry differs from a served path by one detail: a trailing slash, a missing or shortened
  // extension, letter case, another prefix number, or a missing or doubled segment. Only exact
  // matches may be served.
  const std::vector<std::string> caminhos = {
      "/",
      "/ajuda-trelix-14/",
      "/ajuda-trelix-14/nada.html",
      "/ajuda-trelix-14/flexao-pura-em-secao-retangular",
      "/ajuda-trelix-14/flexao-pura-em-secao-retangular.html/",
      "/AJUDA-TRELIX-14/flexao-pura-em-secao-retangular.html",
      "/ajuda-trelix-13/flexao-pura-em-secao-retangular.html",
      "/flexao-pura-em-secao-retangular.html",
      "/contato.htm",
      "/ajuda-trelix-14/contato.html",
      "//contato.html",
      "/ajuda-trelix-14//flexao-pura-em-secao-retangular.html",
  };
  auto cliente = Cliente();
  for (const auto& c : caminhos) {
    SCOPED_TRACE(c);
    auto r = cliente.Get(c.c_str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
  }
}

TEST_F(ServidorHttp, QueryStringDoesNotChangeThePage) {
  // The query holds an encoded traversal. The test expects it to be ignored and the contact page
  // to be served unchanged.
  auto r = Cliente().Get("/contato.html?origem=janela&x=..%2f..%2fetc%2fpasswd");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, LeArquivo(testes::kPaginas / "contato.html"));
}

// Traversal is tried against a data folder whose parent holds a secret file, so that a server
// that resolved paths on disk would have something to leak.
TEST(ServidorHttpTraversal, RequestsOutsideTheKnownPagesNeverReachTheDisk) {
  // The pid keeps concurrent runs apart, and the first remove_all clears anything left by an
  // earlier run with the same pid.
  const auto raiz =
      std::filesystem::temp_directory_path() / ("trelix-traversal-" + std::to_string(::getpid()));
  std::filesystem::remove_all(raiz);
  std::filesystem::create_directories(raiz / "paginas");
  for (const auto& e : std::filesystem::directory_iterator(testes::kPaginas))
    std::filesystem::copy_file(e.path(), raiz / "paginas" / e.path().filename());
  const std::string segredo = "SEGREDO-QUE-NAO-PODE-SAIR";
  std::ofstream(raiz / "segredo.txt") << segredo;
  // extra.html lies inside the pages folder but is not a known page, so serving it would show the
  // server reads files from disk by name.
  std::ofstream(raiz / "paginas" / "extra.html") << segredo;

  // A separate server is given this copied folder, so the secret files sit beside its pages. The
  // shared fixture server is not involved.
  ServidorDeTeste servidor(raiz / "paginas");
  const std::vector<std::string> alvos = {
      "/ajuda-trelix-14/../../etc/passwd",
      "/ajuda-trelix-14/%2e%2e/%2e%2e/etc/passwd",
      "/ajuda-trelix-14/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd",
      "/ajuda-trelix-14/..%2f..%2fsegredo.txt",
      "/ajuda-trelix-14/../segredo.txt",
      "/../segredo.txt",
      "/%2e%2e/segredo.txt",
      "/ajuda-trelix-14/..%5c..%5csegredo.txt",
      "/ajuda-trelix-14/%252e%252e/%252e%252e/segredo.txt",
      "/ajuda-trelix-14/..%00/segredo.txt",
      "/extra.html",
      "/ajuda-trelix-14/extra.html",
      "/ajuda-trelix-14/../extra.html",
      "/ajuda-trelix-14/./../../segredo.txt",
      "/etc/passwd",
  };
  for (const auto& alvo : alvos) {
    SCOPED_TRACE(alvo);
    const std::string r =
        PedidoBruto(servidor.Porta(), "GET " + alvo + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const int status = StatusBruto(r);
    // Either refusal is accepted, since some targets may be rejected as malformed before routing.
    EXPECT_TRUE(status == 404 || status == 400) << "status " << status;
    EXPECT_EQ(r.find(segredo), std::string::npos);
    // "root:" would appear if the system password file leaked.
    EXPECT_EQ(r.find("root:"), std::string::npos);
  }
  servidor.Para();
  std::filesystem::remove_all(raiz);
}

TEST_F(ServidorHttp, OnlyGetAndHeadAreAllowed) {
  // Each request carries a 3-byte body, so refused methods that send a body are covered too.
  for (const std::string metodo : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
    SCOPED_TRACE(metodo);
    const std::string r = PedidoBruto(
        servidor_->Porta(),
        metodo + " /contato.html HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\nabc");
    EXPECT_EQ(StatusBruto(r), 405);
    EXPECT_NE(r.find("Allow: GET, HEAD\r\n"), std::string::npos);
  }
}

TEST_F(ServidorHttp, AnUnreadBodyIsNeverTakenForASecondRequest) {
  // A GET whose body, larger than the server reads, is made of request lines: one answer only.
  std::string corpo;
  // 90 lines of 102 bytes give 9180 bytes of filler before the embedded request. The test relies
  // on this being more than the server reads of a body.
  for (int i = 0; i < 90; ++i) corpo += std::string(100, 'x') + "\r\n";
  corpo += "\r\nGET /contato.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  const std::string pedido =
      "GET /nada HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(corpo.size()) +
      "\r\n\r\n" + corpo;
  const std::string r = PedidoBruto(servidor_->Porta(), pedido);
  EXPECT_EQ(StatusBruto(r), 404);
  std::size_t respostas = 0;
  // Counts status lines. A second one would mean the unread body was parsed as a pipelined
  // request.
  for (auto p = r.find("HTTP/1.1 "); p != std::string::npos; p = r.find("HTTP/1.1 ", p + 1))
    ++respostas;
  EXPECT_EQ(respostas, 1u) << r;
  // The contact page's text in the reply would be the answer to the embedded GET.
  EXPECT_EQ(r.find("suporte@trelix.example"), std::string::npos);
}

TEST_F(ServidorHttp, OversizedRequestsAreRefusedAndTheServerGoesOn) {
  struct Caso {
    const char* nome;
    std::string pedido;
  };
  const std::vector<Caso> casos = {
      {"long target", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
      {"long header", "GET /contato.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: " +
                          std::string(20000, 'b') + "\r\n\r\n"},
      {"large body",
       "POST /contato.html HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2000000\r\n\r\n" +
           std::string(2000000, 'c')},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string r = PedidoBruto(servidor_->Porta(), c.pedido);
    EXPECT_NE(StatusBruto(r), 200);
    // After each refusal a new client must still get the contact page, so no oversized request may
    // kill or wedge the server.
    auto depois = Cliente().Get("/contato.html");
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->status, 200);
  }
}

TEST(ServidorDeAjuda, StopsAndFreesItsPortAndRefusesABusyPort) {
  auto servidor =
      std::make_unique<servidor::ServidorDeAjuda>(servidor::SiteDeAjuda::Carrega(testes::kPaginas));
  // Port 0 lets the system pick a free port, and the test requires the returned port to be
  // positive.
  const int porta = servidor->Inicia("127.0.0.1", 0);
  ASSERT_GT(porta, 0);

  servidor::ServidorDeAjuda outro(servidor::SiteDeAjuda::Carrega(testes::kPaginas));
  // A second server binding the port already in use is expected to get -1.
  EXPECT_EQ(outro.Liga("127.0.0.1", porta), -1);

  servidor->Para();
  httplib::Client c("127.0.0.1", porta);
  c.set_connection_timeout(2, 0);
  // After Para the port must refuse connections, so the Get fails within the 2 s connect time-out.
  EXPECT_FALSE(c.Get("/contato.html"));
}

}  // namespace
}  // namespace trelix
