// The HTTP client of the help pages against a real trelix-server on a free loopback port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/catalogo.h"
#include "server/servidor.h"
#include "server/site.h"
#include "services/ajuda.h"
#include "services/conexao.h"
#include "tests/server/auxiliar.h"

namespace trelix::servicos {
namespace {

using Falha = RespostaDoServico::Falha;
using namespace std::chrono_literals;

const std::filesystem::path kPaginas = TRELIX_PAGINAS;

std::string LeArquivo(const std::filesystem::path& p) {
  // Binary mode keeps the file's bytes as stored, so the comparison with the response body is byte
  // for byte.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ClienteContraServidor : public ::testing::Test {
 protected:
  // Each test gets its own server on a free port, so a test that stops it leaves the other tests
  // unaffected.
  void SetUp() override {
    servidor_ =
        std::make_unique<servidor::ServidorDeAjuda>(servidor::SiteDeAjuda::Carrega(kPaginas));
    porta_ = servidor_->Inicia("127.0.0.1", 0);
    ASSERT_GT(porta_, 0);
    url_ = "http://127.0.0.1:" + std::to_string(porta_);
  }
  std::unique_ptr<servidor::ServidorDeAjuda> servidor_;
  int porta_ = -1;
  std::string url_;
};

TEST_F(ClienteContraServidor, FetchesTheHelpPageOfEveryModule) {
  const ClienteDeServicos cliente(url_);
  for (const auto& m : Catalogo()) {
    SCOPED_TRACE(m.numero);
    const auto r = cliente.ObtemAjuda(m.numero);
    ASSERT_TRUE(r.Ok()) << r.mensagem;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.tipo, "text/html; charset=utf-8");
    // A successful answer carries an empty message.
    EXPECT_EQ(r.mensagem, "");
    EXPECT_EQ(r.texto, LeArquivo(kPaginas / (std::string(m.paginaDeAjuda) + ".html")));
    EXPECT_NE(r.texto.find(std::string(m.titulo)), std::string::npos);
  }
  const auto contato = cliente.Obtem(kCaminhoDoContato);
  ASSERT_TRUE(contato.Ok()) << contato.mensagem;
  EXPECT_NE(contato.texto.find("suporte@trelix.example"), std::string::npos);
}

TEST_F(ClienteContraServidor, TheConfiguredHostIsTheDefaultTarget) {
  ::setenv("TRELIX_HOST_SERVICOS", url_.c_str(), 1);
  const ClienteDeServicos cliente;
  ::unsetenv("TRELIX_HOST_SERVICOS");
  EXPECT_EQ(cliente.UrlBase(), url_);
  const auto r = cliente.ObtemAjuda(1);
  ASSERT_TRUE(r.Ok()) << r.mensagem;
  EXPECT_NE(r.texto.find("Módulo de Flexão Pura"), std::string::npos);
}

TEST_F(ClienteContraServidor, FailuresAreClear) {
  struct Caso {
    const char* nome;
    std::string base;
    std::string caminho;
    OpcoesDoCliente opcoes;
    Falha falha;
    int status;
  };
  OpcoesDoCliente pequeno;
  pequeno.tamanhoMaximo = 100;
  // "/outro" shows the base URL's path is prefixed to each request ("/outro/contato.html" is not
  // served, hence 404). The 100-byte limit is smaller than the contact page, so that answer keeps
  // status 200 but fails.
  const std::vector<Caso> casos = {
      {"unknown page", url_, "/ajuda-trelix-14/nada.html", {}, Falha::Status, 404},
      {"prefix applied", url_ + "/outro", "/contato.html", {}, Falha::Status, 404},
      {"body over the limit", url_, "/contato.html", pequeno, Falha::RespostaGrande, 200},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto r = ClienteDeServicos(c.base, c.opcoes).Obtem(c.caminho);
    EXPECT_EQ(r.falha, c.falha);
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.Ok());
    // Only an oversized answer may keep some text. Every other failure leaves it empty.
    EXPECT_TRUE(r.texto.empty() || r.falha == Falha::RespostaGrande);
    EXPECT_FALSE(r.mensagem.empty());
  }
}

TEST_F(ClienteContraServidor, AStoppedServerMeansNoConnection) {
  const ClienteDeServicos cliente(url_);
  ASSERT_TRUE(cliente.ObtemAjuda(0).Ok());
  servidor_->Para();
  const auto inicio = std::chrono::steady_clock::now();
  const auto r = cliente.ObtemAjuda(0);
  EXPECT_EQ(r.falha, Falha::SemConexao) << r.mensagem;
  // A refused port must fail faster than the connect time-out rather than wait it out.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, kTempoLimiteDeConexao);
  // The message must name the port, so the user can tell which target failed.
  EXPECT_NE(r.mensagem.find(std::to_string(porta_)), std::string::npos) << r.mensagem;

  // The window's sequence: the check fails first, so the help is not even asked for.
  auto endereco = InterpretaEndereco(url_);
  ASSERT_TRUE(endereco);
  EXPECT_FALSE(VerificadorDeConexao::ParaEndereco(*endereco).VerificaConexao());
}

// A host that accepts the connection and never answers: the read time-out is the behaviour.
TEST(ClienteDeServicos, AHostThatNeverAnswersTimesOut) {
  const testes::PortaMuda muda;

  OpcoesDoCliente curto;
  // A short read time-out keeps this test quick when the host accepts the connection and stays
  // silent.
  curto.tempoLimiteDeLeitura = 300ms;
  const auto r = ClienteDeServicos(muda.Url(), curto).ObtemAjuda(1);
  EXPECT_EQ(r.falha, Falha::TempoEsgotado) << r.mensagem;
}

}  // namespace
}  // namespace trelix::servicos
