// What the storage tests send and how they read the answers: form bodies percent-encoded field by
// field in the given order, POSTs from a chosen loopback address, and the fetch answer read the
// way the window's client reads it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trelix::testes {

// "a=1&b=x%2By": every byte but letters, digits and "-._~" is percent-encoded.
inline std::string Formulario(const std::vector<std::pair<std::string, std::string>>& campos) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string r;
  for (const auto& [nome, valor] : campos) {
    if (!r.empty()) r += '&';
    r += nome + '=';
    for (unsigned char c : valor) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        r += static_cast<char>(c);
      } else {
        r += '%';
        r += kHex[c >> 4];
        r += kHex[c & 15];
      }
    }
  }
  return r;
}

struct RespostaHttp {
  int status = 0;  // 0: no answer
  std::string tipo;
  std::string cabecalhos;
  std::string corpo;
};

// POSTs a form body to 127.0.0.1:porta from the local address `origem` (any 127.x.y.z) and
// reads the whole answer; the server closes each connection after one request.
inline RespostaHttp Posta(int porta, const std::string& caminho, const std::string& corpo,
                          const std::string& origem = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  timeval tv{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, origem.c_str(), &local.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    ::close(fd);
    throw std::runtime_error("bind " + origem);
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    throw std::runtime_error("connect");
  }
  const std::string pedido = "POST " + caminho +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: teste\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " +
                             std::to_string(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
  std::size_t enviado = 0;
  while (enviado < pedido.size()) {
    const ssize_t n = ::send(fd, pedido.data() + enviado, pedido.size() - enviado, MSG_NOSIGNAL);
    if (n <= 0) break;
    enviado += static_cast<std::size_t>(n);
  }
  std::string bruto;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    bruto.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  RespostaHttp r;
  const auto fim = bruto.find("\r\n\r\n");
  if (bruto.rfind("HTTP/1.", 0) != 0 || fim == std::string::npos) return r;
  r.status = std::stoi(bruto.substr(9, 3));
  r.cabecalhos = bruto.substr(0, fim + 2);
  r.corpo = bruto.substr(fim + 4);
  const auto t = r.cabecalhos.find("Content-Type: ");
  if (t != std::string::npos)
    r.tipo = r.cabecalhos.substr(t + 14, r.cabecalhos.find("\r\n", t) - t - 14);
  return r;
}

struct RespostaDaBusca {
  bool sucesso = false;
  std::vector<std::string> linhas;
};

// The window's reading of a fetch answer: "<p>" deleted, "</p>" a line break; a success holds
// "SUCESSOXYZ" and no "ERRO"; every "SUCESSOXYZ" is deleted and the rest split into lines at CR
// LF, LF or CR (a final line break makes no empty line).
inline RespostaDaBusca LeComoOCliente(std::string texto) {
  auto troca = [&](const std::string& de, const std::string& para) {
    for (std::size_t p = 0; (p = texto.find(de, p)) != std::string::npos; p += para.size())
      texto.replace(p, de.size(), para);
  };
  troca("<p>", "");
  troca("</p>", "\r\n");
  RespostaDaBusca r;
  r.sucesso =
      texto.find("SUCESSOXYZ") != std::string::npos && texto.find("ERRO") == std::string::npos;
  if (!r.sucesso) return r;
  troca("SUCESSOXYZ", "");
  std::string linha;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' || texto[i] == '\n') {
      r.linhas.push_back(linha);
      linha.clear();
      if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      linha += texto[i];
    }
  }
  if (!linha.empty()) r.linhas.push_back(linha);
  return r;
}

}  // namespace trelix::testes
