// Usage events: one small form POST per screen view to the publisher's collector (fields cid,
// an, av, cd), sent from a background thread with short time-outs. Off unless a collector is
// configured. The device travels only as a salted digest; nothing typed by the user is sent.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "services/http.h"

namespace trelix::servicos {

// Screen name of a usage event ("pilares", "ajuda-predim", "sincronizar-exportar", ...); `PageIndex`
// -1 stands for the module on screen. "" for numbers without a screen.
std::string NomeDaTela(int PageIndex, int ModuloAtual);

// The platform suffix of application, version and screen names.
inline constexpr std::string_view kPlataforma = "-linux";
inline constexpr std::string_view kNomeDoAplicativo = "Trelix14";

// 16 lower-case hexadecimal digits: SHA-256 of a fixed salt and the device identifier. The same
// device always gives the same value; the identifier cannot be read back from it.
std::string IdentificadorDeUso(std::string_view identificadorDoDispositivo);

// The collector's URL: the environment variable TRELIX_COLETOR_DE_USO when set, otherwise the
// value fixed at build time (the CMake cache variable TRELIX_COLETOR_DE_USO, empty by default).
// Empty = usage events are off.
std::string ColetorDeUsoConfigurado();

// Sends usage events in order from one background thread. Registra never blocks and never fails:
// with no collector it does nothing, a full queue drops the event, and every error of the
// request is ignored. The destructor waits for the request in flight (bounded by its time-outs)
// and drops the rest.
class ColetorDeUso {
 public:
  ColetorDeUso(std::string url, std::string cid, OpcoesHttp opcoes = OpcoesPadrao());
  ~ColetorDeUso();
  ColetorDeUso(const ColetorDeUso&) = delete;
  ColetorDeUso& operator=(const ColetorDeUso&) = delete;

  // Queues the event; false when it is not sent (collector off, unknown number, full queue).
  bool Registra(int PageIndex, int ModuloAtual);
  bool Ativo() const { return !url_.empty(); }

  // Waits until the queue is empty (tests, orderly exit).
  void AguardaEnvio();

  static OpcoesHttp OpcoesPadrao();
  static constexpr std::size_t kFilaMaxima = 64;

 private:
  void Trabalha();
  std::string url_;
  std::string cid_;
  OpcoesHttp opcoes_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::string> fila_;
  bool enviando_ = false;
  bool encerrar_ = false;
  std::thread trabalhador_;
};

}  // namespace trelix::servicos
