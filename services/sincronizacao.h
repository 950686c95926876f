// Moving the user content between devices through the storage service: store under a short code
// ("/vrn/datset.php"), fetch by code ("/vrn/datget.php"), release the code ("/vrn/datun.php"), and
// the export and import that the window and the CLI run on top of them. Blocking calls with
// bounded time-outs.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "services/endereco.h"
#include "services/http.h"

namespace trelix::servicos {

inline constexpr std::string_view kCaminhoGravar = "/vrn/datset.php";
inline constexpr std::string_view kCaminhoBuscar = "/vrn/datget.php";
inline constexpr std::string_view kCaminhoLiberar = "/vrn/datun.php";
inline constexpr std::string_view kTipoDados = "DADOS";
inline constexpr int kTamanhoDoCodigo = 6;

// Notices of the export and the import.
inline constexpr std::string_view kAvisoSemConexao = "SEM CONEXÃO COM INTERNET";
inline constexpr std::string_view kAvisoSemDados = "NÃO EXISTEM DADOS A EXPORTAR NESSE DISPOSITIVO";
inline constexpr std::string_view kAvisoFalhaAoExportar = "FALHA AO EXPORTAR DADOS";
inline constexpr std::string_view kAvisoExportados = "DADOS EXPORTADOS COM SUCESSO";
inline constexpr std::string_view kAvisoCodigoInvalido = "CÓDIGO INVÁLIDO";
inline constexpr std::string_view kAvisoCodigoNaoEncontrado = "CÓDIGO NÃO ENCONTRADO";
inline constexpr std::string_view kAvisoCodigoExpirado = "PERÍODO DE VALIDADE DO CÓDIGO EXPIRADO";
inline constexpr std::string_view kAvisoFalhaAoImportar = "FALHA AO IMPORTAR DADOS";
inline constexpr std::string_view kAvisoDadosRecebidosInvalidos =
    "OS DADOS RECEBIDOS NÃO SÃO DADOS DE CÁLCULO DO TRELIX";
inline constexpr std::string_view kAvisoSincronizados = "DADOS DE CÁLCULO SINCRONIZADOS\r\nORIGEM: ";
inline constexpr std::string_view kConfirmaImportar =
    "Remover dados atuais e substituir por dados importados do dispositivo a "
    "sincronizar.\r\n\r\nCONFIRMA?";
inline constexpr std::string_view kBotaoImportar = "IMPORTAR";
inline constexpr std::string_view kInformacaoDoCodigo =
    "Utilize esse código para importar em outro dispositivo os DADOS DE CÁLCULO que estão em uso "
    "(dados de entrada e critérios de cálculo).\r\n\r\nCada código tem validade de 72h e pode ser "
    "utilizado apenas uma vez. Novos códigos podem ser gerados a qualquer momento.\r\n";

// Usage events of the synchronisation screen.
inline constexpr int kEventoSincronizar = 2001;
inline constexpr int kEventoExportar = 2002;
inline constexpr int kEventoImportar = 2003;

// One answer of the storage service, read.
struct RespostaDoArmazenamento {
  enum class Situacao {
    Sucesso,
    Recusado,       // "ERRO" with a reason ("NO SUCH FILE", "EXPIRADO", "CÓDIGO EM USO", ...)
    MuitosPedidos,  // HTTP 429: this address must wait
    SemResposta,    // no connection, time-out, insecure or invalid address
    Invalida,       // an answer that is neither a success nor a refusal
  };
  Situacao situacao = Situacao::SemResposta;
  std::string motivo;  // the reason line of a refusal, or the transport's reason
  // Fetch: the four parts of a success.
  std::string codigo, d, t, c;

  bool Ok() const { return situacao == Situacao::Sucesso; }
};

class ClienteDeSincronizacao {
 public:
  explicit ClienteDeSincronizacao(std::string urlBase = HostDeServicos(), OpcoesHttp opcoes = {});

  RespostaDoArmazenamento Grava(const std::string& codigo, const std::string& d,
                                const std::string& t, const std::string& c) const;
  // Success only for an answer that starts with "SUCESSOXYZ": the content itself may hold any
  // word, "ERRO" included.
  RespostaDoArmazenamento Busca(const std::string& codigo) const;
  RespostaDoArmazenamento Libera(const std::string& codigo) const;

  const std::string& UrlBase() const { return urlBase_; }

 private:
  RespostaDoArmazenamento Posta(std::string_view caminho, const CamposHttp& campos) const;
  std::string urlBase_;
  OpcoesHttp opcoes_;
};

// Reads a fetch answer: "SUCESSOXYZ" CODE CRLF d CRLF t CRLF c [CRLF].
RespostaDoArmazenamento LeRespostaDaBusca(int status, const std::string& corpo);

// The code as typed: blanks removed and letters upper-cased; "" unless it is then six letters or
// digits.
std::string CodigoDigitado(std::string_view texto);

struct Aviso {
  std::string texto;  // "" = nothing to show
  int tipo = 0;       // kinds of core/servicos.h
  int tempo = -1;     // ms; -1 = the usual time
};

struct ResultadoDaExportacao {
  bool ok = false;
  std::string codigo;  // the code to show on the other device
  Aviso aviso;
};

// Export: the rate limit of `pasta`/LEXPO.DAT, then the content stored under a fresh code (a new
// code is drawn when the service holds the drawn one). `conteudo` is the scrambled content line;
// empty = no data on this device. `dispositivo` is the device line (sent in Base64).
ResultadoDaExportacao ExportaDados(const ClienteDeSincronizacao& cliente,
                                   const std::filesystem::path& pasta, const std::string& conteudo,
                                   const std::string& dispositivo,
                                   std::chrono::system_clock::time_point agora =
                                       std::chrono::system_clock::now());

// What the import needs from its caller.
struct PassosDaImportacao {
  // Whether the received content is user content this program can restore; checked before
  // anything is asked or changed.
  std::function<bool(const std::string&)> reconhece;
  // The confirmation ("CONFIRMA?" with the IMPORTAR button); empty = confirmed.
  std::function<bool(const std::string&, const std::string&)> confirma;
  // Restores and stores the content (atomically); false when it could not.
  std::function<bool(const std::string&)> aplica;
};

struct ResultadoDaImportacao {
  bool ok = false;
  bool confirmado = false;
  std::string origem;  // the source device's line
  Aviso aviso;
};

// Import: checks the code, fetches, checks the content, asks, applies, and only then releases
// the code, so a refusal, a cancel or a failure to store leaves the code usable.
ResultadoDaImportacao ImportaDados(const ClienteDeSincronizacao& cliente,
                                   std::string_view codigoDigitado,
                                   const PassosDaImportacao& passos);

}  // namespace trelix::servicos
