// The HTTP client of the storage service, the update files and the usage events (libcurl). Every
// request has a connect time-out and a total time-out and a bounded answer; a host that is not
// the loopback is reached only over HTTPS with its certificate and name checked, and no request
// follows a redirect.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/versao.h"
#include "services/endereco.h"

namespace trelix::servicos {

struct OpcoesHttp {
  std::chrono::milliseconds tempoDeConexao{5000};
  std::chrono::milliseconds tempoTotal{30000};  // the whole request, answer included
  std::size_t tamanhoMaximo = 4u * 1024 * 1024;  // bytes of answer accepted
  std::string agente = "Trelix/" TRELIX_VERSAO;
  // Certificate authorities for HTTPS (a PEM file); empty = the system's.
  std::string autoridades;
};

struct RespostaHttp {
  enum class Falha {
    Nenhuma,
    EnderecoInvalido,  // the URL cannot be used, or would go in the clear to another machine
    SemConexao,        // refused, unreachable, name not resolved
    TempoEsgotado,
    ConexaoInsegura,   // the HTTPS handshake or the certificate check failed
    RespostaGrande,
    Outra,
  };
  Falha falha = Falha::Outra;
  int status = 0;        // HTTP status when the host answered (any status, 429 included)
  std::string corpo;     // the answer's bytes
  std::string mensagem;  // Portuguese reason of a failure

  // The host answered (whatever the status).
  bool Respondeu() const { return falha == Falha::Nenhuma; }
};

// Whether `host` is the local machine: "localhost", 127.0.0.0/8 or "::1".
bool HostLocal(const std::string& host);

// The URL may be requested: http or https to the loopback, https elsewhere.
bool UrlPermitida(const EnderecoDeServico& endereco);

using CamposHttp = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x%2By": fields in the given order, every byte but letters, digits and "-._~"
// percent-encoded.
std::string CorpoDeFormulario(const CamposHttp& campos);

// Form POST of `campos` to `url`.
RespostaHttp PostaFormulario(const std::string& url, const CamposHttp& campos,
                             const OpcoesHttp& opcoes = {});

// GET of `url`. `progresso` (may be empty) hears the bytes received and the announced length
// (0 when unknown) as they come.
RespostaHttp Obtem(const std::string& url, const OpcoesHttp& opcoes = {},
                   const std::function<void(std::size_t, std::size_t)>& progresso = {});

}  // namespace trelix::servicos
