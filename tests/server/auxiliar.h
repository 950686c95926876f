// Helpers of the server tests: a running trelix-server on a free loopback port, raw HTTP requests
// sent byte for byte, and the page files of the project.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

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

// Sends `pedido` as is and reads until the server closes the connection (10 s at most).
inline std::string PedidoBruto(int porta, const std::string& pedido) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  timeval tv{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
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

}  // namespace trelix::testes
