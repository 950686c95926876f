// Helpers of the server tests: a running trelix-server on a free loopback port, raw HTTP requests
// sent byte for byte, and the page files of the project.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/servidor.h"
#include "server/site.h"

namespace trelix::testes {

inline const std::filesystem::path kPaginas = TRELIX_PAGINAS;

inline std::string LeArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("não abriu " + p.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A trelix-server serving `pasta` on 127.0.0.1 and a free port, stopped on destruction.
class ServidorDeTeste {
 public:
  explicit ServidorDeTeste(const std::filesystem::path& pasta = kPaginas)
      : servidor_(
            std::make_unique<servidor::ServidorDeAjuda>(servidor::SiteDeAjuda::Carrega(pasta))) {
    porta_ = servidor_->Inicia("127.0.0.1", 0);
    if (porta_ <= 0) throw std::runtime_error("servidor de teste não iniciou");
  }
  int Porta() const { return porta_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  void Para() { servidor_->Para(); }

 private:
  std::unique_ptr<servidor::ServidorDeAjuda> servidor_;
  int porta_ = -1;
};

// Sends `pedido` as is and reads until the server closes the connection (`segundos` at most).
inline std::string PedidoBruto(int porta, const std::string& pedido, const std::string& origem = "",
                               int segundos = 10) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  timeval tv{segundos, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  // From a chosen loopback address (any 127.x.y.z) when one is given.
  if (!origem.empty()) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, origem.c_str(), &local.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd);
      throw std::runtime_error("bind " + origem);
    }
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    throw std::runtime_error("connect");
  }
  std::size_t enviado = 0;
  while (enviado < pedido.size()) {
    const ssize_t n = ::send(fd, pedido.data() + enviado, pedido.size() - enviado, MSG_NOSIGNAL);
    if (n <= 0) break;  // the server may close early on an oversized request
    enviado += static_cast<std::size_t>(n);
  }
  std::string resposta;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    resposta.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return resposta;
}

// Status code of the first response in a raw answer; 0 when there is none.
inline int StatusBruto(const std::string& resposta) {
  if (resposta.rfind("HTTP/1.", 0) != 0 || resposta.size() < 12) return 0;
  return std::stoi(resposta.substr(9, 3));
}

// A loopback port that takes connections (the kernel's backlog) and never reads or answers them.
class PortaMuda {
 public:
  PortaMuda() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 64) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      throw std::runtime_error("porta muda");
    porta_ = ntohs(a.sin_port);
  }
  ~PortaMuda() { ::close(fd_); }
  PortaMuda(const PortaMuda&) = delete;
  PortaMuda& operator=(const PortaMuda&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta_); }

 private:
  int fd_;
  int porta_ = 0;
};

#ifdef TRELIX_SERVER_BIN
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
    // The rest of the output (start-up lines, one line per request) is read as it comes, so a
    // busy server never blocks on a full pipe.
    if (saida_)
      leitor_ = std::thread([this] {
        char l[4096];
        while (std::fgets(l, sizeof l, saida_)) {
          std::lock_guard<std::mutex> trava(mutex_);
          if (resto_.size() < 64 * 1024) resto_ += l;
        }
      });
  }
  ~Executavel() {
    if (pid_ > 0 && !terminou_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (leitor_.joinable()) leitor_.join();
    if (saida_) std::fclose(saida_);
  }
  // The output after the first line read so far (its first 64 KiB).
  std::string Resto() {
    std::lock_guard<std::mutex> trava(mutex_);
    return resto_;
  }
  int Porta() const { return porta_; }
  pid_t Pid() const { return pid_; }
  const std::string& PrimeiraLinha() const { return primeira_; }
  // Sends `sinal` and returns the exit status (-1 when it did not exit normally).
  int Encerra(int sinal) {
    ::kill(pid_, sinal);
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
    terminou_ = true;
    if (leitor_.joinable()) leitor_.join();
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* saida_ = nullptr;
  std::thread leitor_;
  std::mutex mutex_;
  std::string resto_;
  std::string primeira_;
  int porta_ = -1;
  bool terminou_ = false;
};
#endif

}  // namespace trelix::testes
