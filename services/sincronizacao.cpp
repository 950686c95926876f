// The storage service's client and the export and import built on it.
#include "services/sincronizacao.h"

#include <cctype>

#include "core/compartilhamento.h"
#include "core/servicos.h"
#include "core/texto.h"
#include "persistence/embaralhamento.h"
#include "persistence/exportacoes.h"

namespace trelix::servicos {

namespace {

using Situacao = RespostaDoArmazenamento::Situacao;

constexpr std::string_view kSucesso = "SUCESSO";
// Begins with kSucesso, so a fetch answer also passes LeResposta's success test; LeRespostaDaBusca
// tells the two apart.
constexpr std::string_view kSucessoDaBusca = "SUCESSOXYZ";
constexpr std::string_view kErro = "ERRO";
// Draws of a fresh code when the service already holds the drawn one.
constexpr int kTentativasDeCodigo = 5;

// The reason line of "ERRO\r\n<reason>" ("" when there is none).
std::string MotivoDaRecusa(const std::string& corpo) {
  // The first line holds the status word and the reason is the second line, up to its CR or LF.
  // For example, "ERRO\r\nNO SUCH FILE\r\n" gives "NO SUCH FILE".
  const auto quebra = corpo.find('\n');
  if (quebra == std::string::npos) return {};
  std::string motivo = corpo.substr(quebra + 1);
  const auto fim = motivo.find_first_of("\r\n");
  return fim == std::string::npos ? motivo : motivo.substr(0, fim);
}

// The order matters. The size failure and transport failures come first, then 429 regardless of
// body, then success only at status 200, then "ERRO" at any status as a refusal.
RespostaDoArmazenamento LeResposta(const RespostaHttp& http) {
  RespostaDoArmazenamento r;
  // An answer too large did arrive: the connection is fine, the answer is not.
  if (http.falha == RespostaHttp::Falha::RespostaGrande) {
    r.situacao = Situacao::Invalida;
    r.motivo = http.mensagem;
    return r;
  }
  // Covers no connection, time-out, a failed HTTPS check and an invalid or refused address.
  if (!http.Respondeu()) {
    r.situacao = Situacao::SemResposta;
    r.motivo = http.mensagem;
    return r;
  }
  if (http.status == 429) {
    r.situacao = Situacao::MuitosPedidos;
    r.motivo = MotivoDaRecusa(http.corpo);
    return r;
  }
  if (http.status == 200 && ComecaCom(http.corpo, kSucesso)) {
    r.situacao = Situacao::Sucesso;
    return r;
  }
  if (ComecaCom(http.corpo, kErro)) {
    r.situacao = Situacao::Recusado;
    r.motivo = MotivoDaRecusa(http.corpo);
    return r;
  }
  r.situacao = Situacao::Invalida;
  r.motivo = "resposta inesperada (HTTP " + std::to_string(http.status) + ")";
  return r;
}

// Printable text of the device line, for the notice: no line breaks or control characters.
std::string LinhaDoDispositivo(const std::string& base64) {
  // Text that does not decode yields an empty origin line.
  auto texto = DecodificaBase64(base64);
  if (!texto) return {};
  std::string r;
  // Bytes from 0x80 up are kept, so non-ASCII device names survive; only control bytes are
  // dropped.
  for (unsigned char c : *texto)
    if (c >= 0x20 && c != 0x7f) r += static_cast<char>(c);
  return r.size() > 200 ? r.substr(0, 200) : r;
}

}  // namespace

RespostaDoArmazenamento LeRespostaDaBusca(int status, const std::string& corpo) {
  // Wraps status and body so that an answer that is not a fetch success is read by the same rules
  // as other requests.
  RespostaHttp http;
  http.falha = RespostaHttp::Falha::Nenhuma;
  http.status = status;
  http.corpo = corpo;
  if (status != 200 || !ComecaCom(corpo, kSucessoDaBusca)) {
    RespostaDoArmazenamento r = LeResposta(http);
    // A 200 answer that starts with "SUCESSO" but not "SUCESSOXYZ" would read as success in
    // LeResposta, and is demoted here.
    if (r.situacao == Situacao::Sucesso) r.situacao = Situacao::Invalida;
    return r;
  }
  RespostaDoArmazenamento r;
  // Prefilled as a failure, so every early return below reports an incomplete fetch.
  r.situacao = Situacao::Invalida;
  r.motivo = "resposta de busca incompleta";
  std::string_view resto(corpo);
  resto.remove_prefix(kSucessoDaBusca.size());
  // Three CRLF-terminated parts (code, d, t) and then the content. For example,
  // "SUCESSOXYZAB12CD\r\nd\r\nDADOS\r\nlinha\r\n" gives codigo "AB12CD", d "d", t "DADOS" and c
  // "linha".
  std::string partes[3];
  for (auto& parte : partes) {
    const auto fim = resto.find("\r\n");
    if (fim == std::string_view::npos) return r;
    parte = std::string(resto.substr(0, fim));
    resto.remove_prefix(fim + 2);
  }
  // One trailing CRLF is dropped, and the content must then be non-empty and a single line.
  if (TerminaCom(resto, "\r\n")) resto.remove_suffix(2);
  if (resto.empty() || resto.find_first_of("\r\n") != std::string_view::npos) return r;
  r.situacao = Situacao::Sucesso;
  r.motivo.clear();
  r.codigo = std::move(partes[0]);
  r.d = std::move(partes[1]);
  r.t = std::move(partes[2]);
  r.c = std::string(resto);
  return r;
}

// For example, " ab 12cd\n" gives "AB12CD", while "ab-12cd" gives "" because '-' is neither blank
// nor alphanumeric.
std::string CodigoDigitado(std::string_view texto) {
  std::string codigo;
  for (unsigned char c : texto) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (!std::isalnum(c)) return {};
    codigo += static_cast<char>(std::toupper(c));
  }
  return codigo.size() == static_cast<std::size_t>(kTamanhoDoCodigo) ? codigo : std::string();
}

ClienteDeSincronizacao::ClienteDeSincronizacao(std::string urlBase, OpcoesHttp opcoes)
    : urlBase_(std::move(urlBase)), opcoes_(std::move(opcoes)) {
  while (!urlBase_.empty() && urlBase_.back() == '/') urlBase_.pop_back();
}

RespostaDoArmazenamento ClienteDeSincronizacao::Posta(std::string_view caminho,
                                                      const CamposHttp& campos) const {
  return LeResposta(PostaFormulario(urlBase_ + std::string(caminho), campos, opcoes_));
}

RespostaDoArmazenamento ClienteDeSincronizacao::Grava(const std::string& codigo,
                                                      const std::string& d, const std::string& t,
                                                      const std::string& c) const {
  // The content is posted together with the code, d (the device line) and t (the content type).
  return Posta(kCaminhoGravar,
               {{"i", codigo}, {"d", d}, {"t", t}, {"c", c}, {"cri", "0"}, {"enc", "0"}});
}

RespostaDoArmazenamento ClienteDeSincronizacao::Busca(const std::string& codigo) const {
  const RespostaHttp http = PostaFormulario(urlBase_ + std::string(kCaminhoBuscar),
                                            {{"i", codigo}, {"cri", "0"}, {"enc", "0"}}, opcoes_);
  // Transport failures still go through LeResposta, so a too-large answer stays Invalida rather
  // than SemResposta.
  if (!http.Respondeu()) return LeResposta(http);
  return LeRespostaDaBusca(http.status, http.corpo);
}

RespostaDoArmazenamento ClienteDeSincronizacao::Libera(const std::string& codigo) const {
  return Posta(kCaminhoLiberar, {{"i", codigo}, {"cri", "0"}, {"enc", "0"}});
}

ResultadoDaExportacao ExportaDados(const ClienteDeSincronizacao& cliente,
                                   const std::filesystem::path& pasta, const std::string& conteudo,
                                   const std::string& dispositivo,
                                   std::chrono::system_clock::time_point agora) {
  ResultadoDaExportacao r;
  // The rate limit is checked before any content test or network call.
  if (!isExportFrequencyReasonable(pasta, agora)) {
    r.aviso = {std::string(kAvisoExportacaoFrequente), kNotaAviso, kTempoDoAvisoDeFrequencia};
    return r;
  }
  if (conteudo.empty()) {
    r.aviso = {std::string(kAvisoSemDados), kNotaAviso};
    return r;
  }
  // The content travels as the stored file's text: one line and its break.
  const std::string c = conteudo + "\r\n";
  // Sent as Base64; on import, LinhaDoDispositivo decodes it back for the notice.
  const std::string d = CodificaBase64(dispositivo);
  for (int tentativa = 0; tentativa < kTentativasDeCodigo; ++tentativa) {
    // A fresh code is drawn on each attempt.
    const std::string codigo = RandomString(kTamanhoDoCodigo);
    const auto resposta = cliente.Grava(codigo, d, std::string(kTipoDados), c);
    if (resposta.Ok()) {
      r.ok = true;
      r.codigo = codigo;
      r.aviso = {std::string(kAvisoExportados), kNotaSucesso};
      return r;
    }
    // Only a code collision retries. After kTentativasDeCodigo collisions the loop ends and the
    // failure notice below is shown.
    if (resposta.situacao == Situacao::Recusado && resposta.motivo == "CÓDIGO EM USO") continue;
    if (resposta.situacao == Situacao::SemResposta) {
      r.aviso = {std::string(kAvisoSemConexao), kNotaAviso};
      return r;
    }
    // Any other refusal, a 429 or an invalid answer ends with the generic failure notice.
    break;
  }
  r.aviso = {std::string(kAvisoFalhaAoExportar), kNotaErro};
  return r;
}

ResultadoDaImportacao ImportaDados(const ClienteDeSincronizacao& cliente,
                                   std::string_view codigoDigitado,
                                   const PassosDaImportacao& passos) {
  ResultadoDaImportacao r;
  // Blanks are removed and letters upper-cased; anything that is not then six alphanumerics is
  // refused before any request.
  const std::string codigo = CodigoDigitado(codigoDigitado);
  if (codigo.empty()) {
    r.aviso = {std::string(kAvisoCodigoInvalido), kNotaAviso};
    return r;
  }
  const auto busca = cliente.Busca(codigo);
  if (!busca.Ok()) {
    // Upper-cased so the reason matches regardless of case. For a 429 the service's own reason is
    // shown.
    const std::string motivo = Maiusculas(busca.motivo);
    if (busca.situacao == Situacao::SemResposta)
      r.aviso = {std::string(kAvisoSemConexao), kNotaAviso};
    else if (busca.situacao == Situacao::MuitosPedidos)
      r.aviso = {motivo.empty() ? std::string(kAvisoFalhaAoImportar) : motivo, kNotaAviso};
    else if (motivo.find("NO SUCH FILE") != std::string::npos)
      r.aviso = {std::string(kAvisoCodigoNaoEncontrado), kNotaErro};
    else if (motivo.find("EXPIRADO") != std::string::npos)
      r.aviso = {std::string(kAvisoCodigoExpirado), kNotaErro};
    else
      r.aviso = {std::string(kAvisoFalhaAoImportar), kNotaErro};
    return r;
  }
  // Nothing is asked or changed for a content this program cannot restore.
  if (!ContemSemCaixa(busca.t, kTipoDados) || (passos.reconhece && !passos.reconhece(busca.c))) {
    // The type test ignores case, and reconhece runs only when the caller supplied it.
    r.aviso = {std::string(kAvisoDadosRecebidosInvalidos), kNotaErro};
    return r;
  }
  // An empty confirma counts as confirmed.
  r.confirmado = !passos.confirma ||
                 passos.confirma(std::string(kConfirmaImportar), std::string(kBotaoImportar));
  // A cancel returns with ok false and an empty notice, and the code stays usable.
  if (!r.confirmado) return r;
  // A missing aplica counts as a failure to store.
  if (!passos.aplica || !passos.aplica(busca.c)) {
    r.aviso = {std::string(kAvisoFalhaAoImportar), kNotaErro};
    return r;
  }
  cliente.Libera(codigo);  // the data is already here: a failed release changes nothing
  r.ok = true;
  // The source device's line is appended to the success notice after "ORIGEM: ".
  r.origem = LinhaDoDispositivo(busca.d);
  r.aviso = {std::string(kAvisoSincronizados) + r.origem, kNotaSucesso};
  return r;
}

}  // namespace trelix::servicos
