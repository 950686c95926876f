// What the storage tests send and how they read the answers: form bodies percent-encoded field by
// field in the given order, POSTs from a chosen loopback address, and the fetch answer read the
// way the window's client reads it.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/server/auxiliar.h"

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
  const std::string pedido = "POST " + caminho +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: teste\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " +
                             std::to_string(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
  const std::string bruto = PedidoBruto(porta, pedido, origem, 30);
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
