// Help pages on the service host: their paths, and the HTTP client that fetches a page as text
// for the help viewer. Blocking calls with bounded time-outs: the window runs them off its thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/versao.h"
#include "services/endereco.h"

namespace trelix::servicos {

inline constexpr std::string_view kPastaDaAjuda = "/ajuda-trelix-14/";
inline constexpr std::string_view kCaminhoDoContato = "/contato.html";

// Notice shown instead of the help when the connectivity check fails.
inline constexpr std::string_view kNotaSemConexaoAjuda =
    "SEM CONEXÃO COM INTERNET\r\nCONECTE-SE PARA EXIBIR AJUDA";

// "/ajuda-trelix-14/" + the module's help page name + ".html"; empty outside modules 0 to 12.
std::string CaminhoDaAjuda(int modulo);

struct RespostaDoServico {
  enum class Falha {
    Nenhuma,
    EnderecoInvalido,  // the base URL or the path cannot be used
    SemConexao,        // connection refused, host unreachable, name not resolved
    TempoEsgotado,     // connect or read time-out
    Status,            // the host answered with a status other than 200
    RespostaGrande,    // the body exceeds the size limit
    ConteudoInvalido,  // not a text answer
    Outra,
  };

  Falha falha = Falha::Outra;
  int status = 0;        // HTTP status when the host answered
  std::string tipo;      // Content-Type of the answer
  std::string texto;     // the body (UTF-8 text) on success
  std::string mensagem;  // Portuguese description of the failure, "" on success

  bool Ok() const { return falha == Falha::Nenhuma; }
};

struct OpcoesDoCliente {
  std::chrono::milliseconds tempoLimiteDeConexao{5000};
  std::chrono::milliseconds tempoLimiteDeLeitura{5000};
  std::size_t tamanhoMaximo = 2 * 1024 * 1024;   // bytes of body accepted
  std::string agente = "Trelix/" TRELIX_VERSAO;  // User-Agent
};

// Client of one service host. Holds only configuration: each call opens its own connection, so one
// object may be used from any thread, and several calls may run at once.
class ClienteDeServicos {
 public:
  // `urlBase` such as "http://127.0.0.1:8614"; by default the configured service host.
  explicit ClienteDeServicos(std::string urlBase = HostDeServicos(), OpcoesDoCliente opcoes = {});

  // GET of a path ("/contato.html"); the answer must be 200 with a text body.
  RespostaDoServico Obtem(std::string_view caminho) const;

  // GET of the help page of a module (0 to 12).
  RespostaDoServico ObtemAjuda(int modulo) const;

  // Full URL of a path on this host (for a viewer's base URL or the system browser); empty when
  // the base URL is not valid.
  std::string Url(std::string_view caminho) const;
  std::string UrlDaAjuda(int modulo) const;

  const std::string& UrlBase() const { return urlBase_; }
  // The parsed base URL; nullopt when it is not valid.
  const std::optional<EnderecoDeServico>& Endereco() const { return endereco_; }

 private:
  std::string urlBase_;
  std::optional<EnderecoDeServico> endereco_;
  OpcoesDoCliente opcoes_;
};

}  // namespace trelix::servicos
