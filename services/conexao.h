// Connectivity check before showing a help page: one TCP connection to the service host, opened
// and closed at once, with a success remembered for a few seconds so that repeated presses of the
// information button do not connect every time.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "services/endereco.h"

namespace trelix::servicos {

inline constexpr std::chrono::milliseconds kTempoLimiteDeConexao{5000};
inline constexpr std::chrono::milliseconds kValidadeDoSucesso{5000};

// One TCP connection to host:porta, closed as soon as it is accepted. Connect and read time-outs
// are `limite` each; the connect time-out also bounds the walk over the host's addresses. Name
// resolution itself is the system resolver's and is not bounded here. Returns true when a
// connection was accepted; otherwise false and, when `motivo` is given, a short reason.
bool ConectaTcp(const std::string& host, int porta,
                std::chrono::milliseconds limite = kTempoLimiteDeConexao,
                std::string* motivo = nullptr);

// The check with its memory of the last success. One object per target host, owned by whoever
// shows the help (the window). Safe to call from several threads; the connection itself is made
// outside the lock, so a slow check does not hold up a caller that can reuse a recent success.
class VerificadorDeConexao {
 public:
  using Relogio = std::function<std::chrono::steady_clock::time_point()>;

  // `relogio` defaults to std::chrono::steady_clock::now; tests pass their own.
  VerificadorDeConexao(std::string host, int porta, Relogio relogio = nullptr,
                       std::chrono::milliseconds limite = kTempoLimiteDeConexao);

  // The check pointed at the host and port of a service address.
  static VerificadorDeConexao ParaEndereco(const EnderecoDeServico& endereco,
                                           Relogio relogio = nullptr);

  // Passes without connecting when the last success is at most 5000 ms old. Otherwise connects:
  // a success records the moment and passes; a failure forgets the last success and fails.
  bool VerificaConexao();

  // Forgets the last success, so the next check connects.
  void EsqueceSucesso();

  // Reason of the last failed connection ("" after a success).
  std::string UltimoMotivo() const;

  const std::string& Host() const { return host_; }
  int Porta() const { return porta_; }

 private:
  std::string host_;
  int porta_;
  Relogio relogio_;
  std::chrono::milliseconds limite_;
  mutable std::mutex mutex_;
  std::optional<std::chrono::steady_clock::time_point> ultimoSucesso_;
  std::string ultimoMotivo_;
};

}  // namespace trelix::servicos
