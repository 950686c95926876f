// The storage service of trelix-server: synchronisation codes ("/vrn/datset.php" store,
// "/vrn/datget.php" fetch, "/vrn/datun.php" release) and the usage-event collector
// ("/vrn/uso.php"). Requests arrive as decoded form fields with the client's address; answers are
// plain UTF-8 text. The HTTP layer only reads bodies and hands them here.
//
// Answers (the client looks for these words):
//   store, release ok  "SUCESSO"
//   fetch ok           "SUCESSOXYZ" CODE "\r\n" d "\r\n" t "\r\n" c   (c keeps its own line break)
//   refused            "ERRO\r\n" reason: "NO SUCH FILE" (unknown or used code), "EXPIRADO"
//                      (older than 72 h), "CÓDIGO EM USO" (store over a live code), ...
//   usage event        "OK"
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

#include "server/armazenamento.h"
#include "server/formulario.h"
#include "server/site.h"

namespace trelix::servidor {

// Longest store request body: the user content with room to spare, percent-encoded.
inline constexpr std::size_t kPedidoMaximoDeSincronizacao = 3 * 1024 * 1024;
inline constexpr std::size_t kConteudoMaximo = 2 * 1024 * 1024;  // field c, decoded
inline constexpr std::size_t kDispositivoMaximo = 4096;          // field d
inline constexpr std::size_t kTipoMaximo = 32;                   // field t
inline constexpr std::size_t kCampoDeUsoMaximo = 64;             // an, av, cd

inline constexpr int kGravacoesPorHoraPadrao = 30;
// Each store allowed per hour also allows this much content within the hour.
inline constexpr std::size_t kBytesPorGravacaoNaCota = 1024 * 1024;

struct LimitesDoServico {
  // Fetches and releases that fail (unknown, used, expired or malformed code) from one address
  // within `janela`: at `falhas` of them the address is refused until the oldest leaves the window.
  // Counted in the database: shared by every server on it and kept across restarts.
  int falhas = 10;
  std::chrono::seconds janela{600};
  // Usage events accepted from one address within `janela`.
  int eventos = 600;
  // Stores accepted from one address within an hour, and the bytes of content they may add up
  // to; beyond either the store is answered 429.
  int gravacoesPorHora = kGravacoesPorHoraPadrao;
  std::size_t bytesPorHora = kGravacoesPorHoraPadrao * kBytesPorGravacaoNaCota;
  // How often the expired data is erased (checked on each request).
  std::chrono::seconds intervaloDeLimpeza{60};
};

// Counts moments per key within a sliding window; used for failed fetches and for events.
class Contador {
 public:
  Contador(int limite, std::chrono::seconds janela) : limite_(limite), janela_(janela.count()) {}
  // True when `chave` reached the limit within the window ending at `agora`.
  bool Esgotado(const std::string& chave, std::int64_t agora);
  void Conta(const std::string& chave, std::int64_t agora);
  // Seconds until `chave` may try again (0 when it may now).
  std::int64_t Espera(const std::string& chave, std::int64_t agora);

 private:
  void Poda(std::deque<std::int64_t>& v, std::int64_t agora) const;
  static constexpr std::size_t kPodaMinima = 50000;
  int limite_;
  std::int64_t janela_;
  std::size_t proximaPoda_ = kPodaMinima;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::int64_t>> momentos_;
};

// Stores and their bytes per key within the last hour. Reserva takes a place before the store
// and Devolve gives it back when the store did not happen, so that concurrent stores from one
// address never pass the quota together.
class CotaDeGravacao {
 public:
  CotaDeGravacao(int gravacoes, std::size_t bytes) : gravacoes_(gravacoes), bytes_(bytes) {}
  // 0 when taken; otherwise the seconds until the oldest store of the key leaves the hour.
  std::int64_t Reserva(const std::string& chave, std::size_t bytes, std::int64_t agora);
  void Devolve(const std::string& chave, std::size_t bytes, std::int64_t agora);

 private:
  static constexpr std::int64_t kJanela = 3600;
  struct Gravacao {
    std::int64_t momento;
    std::size_t bytes;
  };
  int gravacoes_;
  std::size_t bytes_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Gravacao>> porChave_;
};

class ServicoDeSincronizacao {
 public:
  // Unix seconds; the system clock when null (tests move time with their own).
  using Relogio = std::function<std::int64_t()>;

  explicit ServicoDeSincronizacao(std::shared_ptr<Armazenamento> armazenamento,
                                  Relogio relogio = nullptr, LimitesDoServico limites = {});

  // `endereco` is the client's IP address as the socket gives it.
  Resposta Grava(const CamposDeFormulario& campos, const std::string& endereco);
  Resposta Busca(const CamposDeFormulario& campos, const std::string& endereco);
  Resposta Libera(const CamposDeFormulario& campos, const std::string& endereco);
  Resposta RegistraUso(const CamposDeFormulario& campos, const std::string& endereco);

  Armazenamento& Base() { return *armazenamento_; }
  // Receives the database's failures (the client only hears "unavailable").
  void DefineRegistro(std::function<void(const std::string&)> registro) {
    registro_ = std::move(registro);
  }

 private:
  std::int64_t Agora() const;
  void LimpaSeForHora(std::int64_t agora);
  Resposta Indisponivel(const ErroDeArmazenamento& erro);
  // Counts a failure of `chave` in the database and answers `texto`.
  Resposta Falha(const std::string& chave, std::int64_t agora, int status,
                 const std::string& texto);
  // Seconds `chave` must wait because of its failures (0 when it may go on).
  std::int64_t EsperaPorFalhas(const std::string& chave, std::int64_t agora);
  // The code a fetch or a release names, or the refusal when the address is blocked or the
  // request is incomplete or names no valid code.
  std::variant<std::string, Resposta> CodigoDoPedido(const CamposDeFormulario& campos,
                                                     const std::string& chave, std::int64_t agora);

  std::shared_ptr<Armazenamento> armazenamento_;
  Relogio relogio_;
  LimitesDoServico limites_;
  Contador eventos_;
  CotaDeGravacao cota_;
  std::mutex limpeza_;
  std::int64_t ultimaLimpeza_ = 0;
  std::function<void(const std::string&)> registro_;
};

// The key an address is counted under: IPv4 addresses as they are, IPv6 addresses by their /64
// network (one subscriber usually holds a whole /64).
std::string ChaveDoEndereco(const std::string& endereco);

// "ABC123" for six ASCII letters or digits in any case; "" otherwise.
std::string NormalizaCodigo(const std::string& codigo);

}  // namespace trelix::servidor
