// libcurl behind the small HTTP interface of the services.
#include "services/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace trelix::servicos {

namespace {

using Falha = RespostaHttp::Falha;

// curl_global_init must run before the first handle is made and is not safe to call concurrently.
// call_once runs it a single time even when the first requests start on several threads.
void IniciaCurl() {
  static std::once_flag uma;
  std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

RespostaHttp Falhou(Falha f, std::string mensagem) {
  RespostaHttp r;
  r.falha = f;
  r.mensagem = std::move(mensagem);
  return r;
}

// Holds the per-transfer state that Recebe reaches through CURLOPT_WRITEDATA. It lives on
// Executa's stack for the duration of curl_easy_perform.
struct Recepcao {
  std::string corpo;
  std::size_t maximo = 0;
  bool grande = false;
  std::size_t anunciado = 0;
  // Points at the caller's callback, which outlives the transfer because Executa holds that
  // reference until it returns.
  const std::function<void(std::size_t, std::size_t)>* progresso = nullptr;
  CURL* curl = nullptr;
};

// The libcurl write callback. Returning a count other than tamanho*n makes libcurl abort the
// transfer; grande records that the abort was for size. The chunk that would overflow is not
// appended: with maximo at 4 MiB and 4 MiB−10 bytes already held, a 16-byte chunk aborts.
std::size_t Recebe(char* dados, std::size_t tamanho, std::size_t n, void* usuario) {
  auto* r = static_cast<Recepcao*>(usuario);
  const std::size_t total = tamanho * n;
  if (r->corpo.size() + total > r->maximo) {
    r->grande = true;
    return 0;  // aborts the transfer
  }
  r->corpo.append(dados, total);
  if (r->progresso && *r->progresso) {
    // libcurl reports -1 when no length was announced, and the callback receives 0 in that case.
    curl_off_t comprimento = -1;
    curl_easy_getinfo(r->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &comprimento);
    (*r->progresso)(r->corpo.size(), comprimento > 0 ? static_cast<std::size_t>(comprimento) : 0);
  }
  return total;
}

// Maps the transport errors the services distinguish; every code not listed becomes Outra.
Falha FalhaDoCurl(CURLcode c) {
  switch (c) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return Falha::SemConexao;
    case CURLE_OPERATION_TIMEDOUT:
      return Falha::TempoEsgotado;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return Falha::ConexaoInsegura;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return Falha::EnderecoInvalido;
    default:
      return Falha::Outra;
  }
}

RespostaHttp Executa(const std::string& url, const CamposHttp* campos, const OpcoesHttp& opcoes,
                     const std::function<void(std::size_t, std::size_t)>& progresso) {
  const auto endereco = InterpretaEndereco(url.substr(0, url.find('/', url.find("://") + 3)));
  if (!endereco) return Falhou(Falha::EnderecoInvalido, "endereço inválido: \"" + url + "\"");
  // Plain http is allowed only to the loopback; any other host must use https.
  if (!UrlPermitida(*endereco))
    return Falhou(Falha::EnderecoInvalido,
                  "conexão sem criptografia recusada (use https): \"" + url + "\"");
  IniciaCurl();
  // The unique_ptr frees the handle on every return path below.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return Falhou(Falha::Outra, "falha ao preparar o pedido");
  CURL* c = curl.get();
  Recepcao recepcao;
  recepcao.maximo = opcoes.tamanhoMaximo;
  recepcao.progresso = &progresso;
  recepcao.curl = c;
  // libcurl writes its error text here during curl_easy_perform, so the buffer must outlive that
  // call.
  char erro[CURL_ERROR_SIZE] = {};
  // CURLOPT_POSTFIELDS does not copy the data, so the body is kept in a local that lives until
  // curl_easy_perform returns.
  const std::string corpo = campos ? CorpoDeFormulario(*campos) : std::string();

  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  // Keeps libcurl from using signals for its time-outs, which matters when requests run off the
  // main thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Restricts libcurl to the scheme just checked.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, endereco->esquema == "https" ? "https" : "http");
  // A 3xx answer is returned as it is, so a redirect cannot take the request to another host or to
  // plain http.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opcoes.tempoDeConexao.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(opcoes.tempoTotal.count()));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!opcoes.autoridades.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, opcoes.autoridades.c_str());
  // Loopback services never go through a proxy of the environment.
  if (HostLocal(endereco->host)) curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_USERAGENT, opcoes.agente.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Recebe);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcao);
  // Lets libcurl refuse early when the announced length exceeds the limit. Recebe covers answers
  // whose length is missing or understated.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opcoes.tamanhoMaximo));
  if (campos) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
  }

  const CURLcode resultado = curl_easy_perform(c);
  // Checked before the generic error, because the size abort from Recebe surfaces as a write
  // error.
  if (recepcao.grande || resultado == CURLE_FILESIZE_EXCEEDED)
    return Falhou(Falha::RespostaGrande,
                  "resposta maior que " + std::to_string(opcoes.tamanhoMaximo) + " bytes: " + url);
  // The detailed text in erro is preferred, with curl_easy_strerror as the fallback when the
  // buffer stayed empty.
  if (resultado != CURLE_OK)
    return Falhou(FalhaDoCurl(resultado), std::string("falha na comunicação com ") + url + ": " +
                                               (erro[0] ? erro : curl_easy_strerror(resultado)));
  RespostaHttp r;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Any status counts as an answer, 4xx and 5xx included; callers decide by status.
  r.falha = Falha::Nenhuma;
  r.status = static_cast<int>(status);
  r.corpo = std::move(recepcao.corpo);
  return r;
}

}  // namespace

bool HostLocal(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr a{};
  if (::inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
  return (ntohl(a.s_addr) >> 24) == 127;
}

bool UrlPermitida(const EnderecoDeServico& endereco) {
  return endereco.esquema == "https" || (endereco.esquema == "http" && HostLocal(endereco.host));
}

// Names are appended as they are; only values are percent-encoded. A space becomes "%20" (high
// nibble 2, low nibble 0), not '+'. An empty list gives "".
std::string CorpoDeFormulario(const CamposHttp& campos) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (const auto& [nome, valor] : campos) {
    if (!r.empty()) r += '&';
    r += nome + '=';
    for (unsigned char ch : valor) {
      if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
        r += static_cast<char>(ch);
      } else {
        r += '%';
        r += kHex[ch >> 4];
        r += kHex[ch & 15];
      }
    }
  }
  return r;
}

RespostaHttp PostaFormulario(const std::string& url, const CamposHttp& campos,
                             const OpcoesHttp& opcoes) {
  // Form posts report no progress.
  return Executa(url, &campos, opcoes, {});
}

RespostaHttp Obtem(const std::string& url, const OpcoesHttp& opcoes,
                   const std::function<void(std::size_t, std::size_t)>& progresso) {
  return Executa(url, nullptr, opcoes, progresso);
}

}  // namespace trelix::servicos
