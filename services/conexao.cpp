// TCP connectivity check with POSIX sockets: non-blocking connect bounded by poll().
#include "services/conexao.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace trelix::servicos {

namespace {

using Monotono = std::chrono::steady_clock;

// Closes the descriptor on every path out.
class Soquete {
 public:
  // Owns one descriptor; a negative value means there is none. Copying is deleted so the
  // descriptor is closed exactly once.
  explicit Soquete(int fd) : fd_(fd) {}
  ~Soquete() {
    if (fd_ >= 0) ::close(fd_);
  }
  Soquete(const Soquete&) = delete;
  Soquete& operator=(const Soquete&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string Erro(int codigo) {
  return std::strerror(codigo);
}

// Tries one address until `prazo`; returns 0 on success or the errno of the failure.
int TentaEndereco(const addrinfo& a, Monotono::time_point prazo, std::chrono::milliseconds limite) {
  // SOCK_NONBLOCK makes connect return at once, so the wait can be bounded by poll. SOCK_CLOEXEC
  // keeps the descriptor out of child processes.
  Soquete s(::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol));
  if (s.fd() < 0) return errno;

  // The read time-out, for completeness: nothing is read, the connection is closed at once.
  timeval tv{};
  // Splits `limite` into seconds and microseconds; for example, 5000 ms gives 5 s and 0 µs.
  tv.tv_sec = static_cast<time_t>(limite.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((limite.count() % 1000) * 1000);
  ::setsockopt(s.fd(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(s.fd(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);

  // connect may succeed at once. EINPROGRESS means it is pending, and any other errno is returned
  // as this address's failure.
  if (::connect(s.fd(), a.ai_addr, a.ai_addrlen) == 0) return 0;
  if (errno != EINPROGRESS) return errno;

  // The remaining time is recomputed from the shared deadline on every pass, so retries after
  // EINTR do not extend it. Less than 1 ms left truncates to 0 and ends as ETIMEDOUT.
  for (;;) {
    const auto resta =
        std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Monotono::now()).count();
    if (resta <= 0) return ETIMEDOUT;
    pollfd p{s.fd(), POLLOUT, 0};
    const int r = ::poll(&p, 1, static_cast<int>(resta));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Writability ends the wait. SO_ERROR then gives 0 for an accepted connection, or the errno of
    // the failed connect.
    if (r == 0) return ETIMEDOUT;
    int erro = 0;
    socklen_t tam = sizeof erro;
    if (::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &erro, &tam) != 0) return errno;
    return erro;
  }
}

}  // namespace

bool ConectaTcp(const std::string& host, int porta, std::chrono::milliseconds limite,
                std::string* motivo) {
  // Writes the reason only when the caller asked for one, and always yields false.
  auto falha = [&](std::string texto) {
    if (motivo) *motivo = std::move(texto);
    return false;
  };
  if (host.empty()) return falha("host vazio");
  if (porta < 1 || porta > 65535) return falha("porta inválida: " + std::to_string(porta));

  addrinfo dicas{};
  dicas.ai_family = AF_UNSPEC;
  dicas.ai_socktype = SOCK_STREAM;
  // AI_NUMERICSERV matches the decimal port string. AF_UNSPEC lets the resolver return both IPv4
  // and IPv6 addresses, tried in its order.
  dicas.ai_flags = AI_NUMERICSERV;
  addrinfo* lista = nullptr;
  const std::string servico = std::to_string(porta);
  if (const int r = ::getaddrinfo(host.c_str(), servico.c_str(), &dicas, &lista); r != 0)
    return falha("endereço não resolvido (" + host + "): " + ::gai_strerror(r));

  // One deadline covers the whole walk, so each address gets only the time the earlier ones left.
  const auto prazo = Monotono::now() + limite;
  // ECONNREFUSED is what gets reported if the resolver's list is empty.
  int ultimo = ECONNREFUSED;
  bool conectou = false;
  for (addrinfo* a = lista; a != nullptr; a = a->ai_next) {
    ultimo = TentaEndereco(*a, prazo, limite);
    if (ultimo == 0) {
      conectou = true;
      break;
    }
    // A time-out ends the walk because the shared deadline has passed; any other error moves on to
    // the next address.
    if (ultimo == ETIMEDOUT) break;
  }
  ::freeaddrinfo(lista);
  if (conectou) {
    if (motivo) motivo->clear();
    return true;
  }
  if (ultimo == ETIMEDOUT) return falha("tempo esgotado ao conectar a " + host + ":" + servico);
  return falha("falha ao conectar a " + host + ":" + servico + ": " + Erro(ultimo));
}

// A null clock is replaced by steady_clock::now, so relogio_ is always callable.
VerificadorDeConexao::VerificadorDeConexao(std::string host, int porta, Relogio relogio,
                                           std::chrono::milliseconds limite)
    : host_(std::move(host)),
      porta_(porta),
      relogio_(relogio ? std::move(relogio)
                       : Relogio([] { return std::chrono::steady_clock::now(); })),
      limite_(limite) {}

VerificadorDeConexao VerificadorDeConexao::ParaEndereco(const EnderecoDeServico& endereco,
                                                        Relogio relogio) {
  return VerificadorDeConexao(endereco.host, endereco.porta, std::move(relogio));
}

// The cached-success test and the connection run under separate locks. Two callers can both
// connect, and the last one to finish sets the stored state.
bool VerificadorDeConexao::VerificaConexao() {
  {
    std::lock_guard<std::mutex> trava(mutex_);
    // The comparison is <=, so a success exactly 5000 ms old still passes.
    if (ultimoSucesso_ && relogio_() - *ultimoSucesso_ <= kValidadeDoSucesso) return true;
  }
  std::string motivo;
  const bool ok = ConectaTcp(host_, porta_, limite_, &motivo);
  std::lock_guard<std::mutex> trava(mutex_);
  if (ok) {
    // The time is taken after the connection ends, so the validity window starts then.
    ultimoSucesso_ = relogio_();
    ultimoMotivo_.clear();
  } else {
    // A failure drops any cached success, so the next check connects again.
    ultimoSucesso_.reset();
    ultimoMotivo_ = std::move(motivo);
  }
  return ok;
}

void VerificadorDeConexao::EsqueceSucesso() {
  std::lock_guard<std::mutex> trava(mutex_);
  ultimoSucesso_.reset();
}

std::string VerificadorDeConexao::UltimoMotivo() const {
  std::lock_guard<std::mutex> trava(mutex_);
  return ultimoMotivo_;
}

}  // namespace trelix::servicos
