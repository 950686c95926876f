// The connectivity check against real loopback sockets: a listening port, a port that refuses,
// and the reuse of a success measured with a clock the test moves by hand.
#include "services/conexao.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace trelix::servicos {
namespace {

using namespace std::chrono_literals;

// A TCP socket bound to 127.0.0.1 on a free port; refuses connections until Escuta().
class Soquete {
 public:
  // sin_port is zero after value-initialisation, so bind picks a free port, which getsockname then
  // reads back.
  Soquete() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("socket");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("bind");
    socklen_t t = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &t);
    porta_ = ntohs(a.sin_port);
  }
  ~Soquete() { Fecha(); }
  void Escuta() {
    // A backlog of 16 leaves room for the eight simultaneous connections in ConcurrentChecksAgree.
    if (::listen(fd_, 16) != 0) throw std::runtime_error("listen");
  }
  // Closing a listening socket leaves the port refusing (nobody else binds it in the test).
  void Fecha() {
    // Repeated calls do nothing once fd_ is -1, so the destructor is harmless after an explicit
    // Fecha.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int Porta() const { return porta_; }

 private:
  int fd_ = -1;
  int porta_ = 0;
};

TEST(ConectaTcp, SucceedsAgainstAListeningPort) {
  Soquete s;
  s.Escuta();
  // Seeded with a non-empty value to show that a success clears the reason.
  std::string motivo = "antes";
  EXPECT_TRUE(ConectaTcp("127.0.0.1", s.Porta(), kTempoLimiteDeConexao, &motivo));
  EXPECT_EQ(motivo, "");
  // Called without a time-out or reason, and with a name that must resolve rather than a numeric
  // address.
  EXPECT_TRUE(ConectaTcp("localhost", s.Porta()));
}

TEST(ConectaTcp, FailsWithinTheTimeOutAgainstAClosedPort) {
  Soquete s;  // bound, not listening: the port refuses
  std::string motivo;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_FALSE(ConectaTcp("127.0.0.1", s.Porta(), kTempoLimiteDeConexao, &motivo));
  // The refusal must arrive before the time-out would have expired.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, kTempoLimiteDeConexao);
  EXPECT_NE(motivo.find(std::to_string(s.Porta())), std::string::npos) << motivo;
}

TEST(ConectaTcp, RefusesInvalidTargetsWithAReason) {
  for (const auto& [host, porta] : std::vector<std::pair<std::string, int>>{
           {"", 80}, {"127.0.0.1", 0}, {"127.0.0.1", -1}, {"127.0.0.1", 65536}}) {
    std::string motivo;
    EXPECT_FALSE(ConectaTcp(host, porta, kTempoLimiteDeConexao, &motivo)) << host << ":" << porta;
    EXPECT_FALSE(motivo.empty());
  }
}

// A clock the test moves by hand.
struct RelogioManual {
  // Starts one hour past the clock's epoch, so subtracting the 5 s window never goes below it.
  std::chrono::steady_clock::time_point agora{std::chrono::hours(1)};
  VerificadorDeConexao::Relogio Funcao() {
    // The lambda captures this, so the RelogioManual must outlive any verifier that holds the
    // function. Each test declares it first.
    return [this] { return agora; };
  }
};

TEST(VerificadorDeConexao, ReusesASuccessForFiveSecondsAndNeverReusesAFailure) {
  RelogioManual relogio;
  Soquete s;
  VerificadorDeConexao v("127.0.0.1", s.Porta(), relogio.Funcao());

  EXPECT_FALSE(v.VerificaConexao()) << "the port refuses";
  EXPECT_FALSE(v.UltimoMotivo().empty());
  s.Escuta();
  // A failed check does not block the next one from connecting again.
  EXPECT_TRUE(v.VerificaConexao()) << "a failure is not remembered";
  EXPECT_EQ(v.UltimoMotivo(), "");
  const auto sucesso = relogio.agora;

  s.Fecha();  // from here on only the remembered success can pass
  struct Passo {
    std::chrono::milliseconds depois;
    bool passa;
  };
  for (const auto& p : std::vector<Passo>{
           {0ms, true}, {4999ms, true}, {5000ms, true}, {5001ms, false}, {5002ms, false}}) {
    relogio.agora = sucesso + p.depois;
    EXPECT_EQ(v.VerificaConexao(), p.passa) << p.depois.count() << " ms after the success";
  }
}

TEST(VerificadorDeConexao, TheNewestSuccessStartsTheWindow) {
  RelogioManual relogio;
  Soquete s;
  s.Escuta();
  VerificadorDeConexao v("127.0.0.1", s.Porta(), relogio.Funcao());
  ASSERT_TRUE(v.VerificaConexao());
  // 6000 ms is past the first window, so this check really connects and records a new success
  // time.
  relogio.agora += 6000ms;
  ASSERT_TRUE(v.VerificaConexao());  // connects again: the port still listens
  const auto segundo = relogio.agora;
  s.Fecha();
  relogio.agora = segundo + 4000ms;
  EXPECT_TRUE(v.VerificaConexao());
  relogio.agora = segundo + 5001ms;
  EXPECT_FALSE(v.VerificaConexao());
}

TEST(VerificadorDeConexao, ForgettingASuccessMakesTheNextCheckConnect) {
  RelogioManual relogio;
  Soquete s;
  s.Escuta();
  VerificadorDeConexao v("127.0.0.1", s.Porta(), relogio.Funcao());
  ASSERT_TRUE(v.VerificaConexao());
  s.Fecha();
  v.EsqueceSucesso();
  // The success is within its window, but once forgotten the check must try the closed port and
  // fail.
  EXPECT_FALSE(v.VerificaConexao());
}

TEST(VerificadorDeConexao, PointsAtTheServiceHostOfAnAddress) {
  Soquete s;
  s.Escuta();
  // The "/base" prefix does not matter here. Only the host and port reach the verifier.
  const auto e = InterpretaEndereco("http://127.0.0.1:" + std::to_string(s.Porta()) + "/base");
  ASSERT_TRUE(e);
  auto v = VerificadorDeConexao::ParaEndereco(*e);
  EXPECT_EQ(v.Host(), "127.0.0.1");
  EXPECT_EQ(v.Porta(), s.Porta());
  EXPECT_TRUE(v.VerificaConexao());
}

TEST(VerificadorDeConexao, ConcurrentChecksAgree) {
  Soquete s;
  s.Escuta();
  VerificadorDeConexao v("127.0.0.1", s.Porta());
  std::vector<std::thread> fios;
  std::vector<int> resultados(8, -1);
  for (std::size_t i = 0; i < resultados.size(); ++i)
    fios.emplace_back([&, i] { resultados[i] = v.VerificaConexao() ? 1 : 0; });
  for (auto& f : fios) f.join();
  for (int r : resultados) EXPECT_EQ(r, 1);
}

}  // namespace
}  // namespace trelix::servicos
