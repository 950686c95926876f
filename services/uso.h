// Usage events: one small form POST per screen view to the publisher's collector (fields cid,
// an, av, cd), sent from a background thread with short time-outs. Off unless a collector is
// configured. The device travels only as a salted digest; nothing typed by the user is sent.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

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
// request is ignored. The destructor does not wait either: queued events are dropped and a
// request in flight ends on its own time-out.
class ColetorDeUso {
 public:
  ColetorDeUso(std::string url, std::string cid, OpcoesHttp opcoes = OpcoesPadrao());
  ~ColetorDeUso();
  ColetorDeUso(const ColetorDeUso&) = delete;
  ColetorDeUso& operator=(const ColetorDeUso&) = delete;

  // Queues the event; false when it is not sent (collector off, unknown number, full queue).
  bool Registra(int PageIndex, int ModuloAtual);
  bool Ativo() const { return ativo_; }

  // Waits until the queue is empty and nothing is in flight (tests, orderly exit).
  void AguardaEnvio();

  static OpcoesHttp OpcoesPadrao();
  static constexpr std::size_t kFilaMaxima = 64;

 private:
  struct Estado;
  static void Trabalha(const std::shared_ptr<Estado>& e);
  std::shared_ptr<Estado> estado_;  // shared with the thread, which may outlive this object
  bool ativo_ = false;
};

}  // namespace trelix::servicos
