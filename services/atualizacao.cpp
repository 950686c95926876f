// Version file, release notes and the checked package download.
#include "services/atualizacao.h"

#include <openssl/evp.h>

#include <cstdio>

#include "core/texto.h"
#include "persistence/arquivos.h"

namespace trelix::servicos {

namespace {

// Accepts 1 to 4 decimal digits after trimming spaces at both ends, so the value is at most 9999
// and cannot overflow. " 14 " gives 14, while "1 4", "-1" and "12345" give nullopt.
std::optional<int> Inteiro(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty() || s.size() > 4) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Only lower-case hexadecimal passes; the callers lower A–F before checking.
bool Sha256Valido(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string Url(std::string urlBase, std::string_view caminho) {
  while (!urlBase.empty() && urlBase.back() == '/') urlBase.pop_back();
  return urlBase + std::string(caminho);
}

}  // namespace

std::optional<ArquivoDeVersao> LeArquivoDeVersao(std::string_view texto) {
  if (!ContemSemCaixa(texto, "[verinfo]")) return std::nullopt;
  const std::vector<std::string> linhas = DivideLinhas(texto);
  if (linhas.size() < 5) return std::nullopt;
  const auto maior = Inteiro(linhas[1]);
  const auto menor = Inteiro(linhas[2]);
  if (!maior || !menor) return std::nullopt;
  ArquivoDeVersao v;
  v.maior = *maior;
  v.menor = *menor;
  v.data = linhas[3];
  // Spaces are dropped and A–F are lowered, so "AB CD…" becomes "abcd…". Any other stray character
  // is kept and then fails Sha256Valido.
  for (char c : linhas[4])
    if (c != ' ') v.sha256 += (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
  if (!Sha256Valido(v.sha256)) v.sha256.clear();  // nothing can be installed without it
  return v;
}

bool AtualizacaoDisponivel(const ArquivoDeVersao& v, int maior, int menor) {
  // For a program at 14.2, a published 14.3 is offered, while 14.2, 14.1 and 15.0 are not.
  return v.maior == maior && v.menor > menor;
}

ResultadoDaVerificacao VerificaAtualizacao(const std::string& urlBase, const OpcoesHttp& opcoes) {
  ResultadoDaVerificacao r;
  OpcoesHttp o = opcoes;
  // The version file is capped at 64 KiB whatever limit the caller passed.
  o.tamanhoMaximo = 64 * 1024;
  const RespostaHttp http = Obtem(Url(urlBase, kCaminhoDaVersao), o);
  // A missing, refused or unparsable file returns the default result, with valido and disponivel
  // both false.
  if (!http.Respondeu() || http.status != 200) return r;
  const auto v = LeArquivoDeVersao(http.corpo);
  if (!v) return r;
  r.valido = true;
  r.versao = *v;
  // A newer version without a valid digest is still read (valido), but it is not offered.
  r.disponivel = AtualizacaoDisponivel(*v) && !v->sha256.empty();
  r.urlDasNotas = Url(urlBase, kCaminhoDasNotas);
  r.urlDoPacote = Url(urlBase, kCaminhoDoPacote);
  return r;
}

std::optional<std::string> NotasDaVersao(const std::string& urlBase, const OpcoesHttp& opcoes) {
  const RespostaHttp http = Obtem(Url(urlBase, kCaminhoDasNotas), opcoes);
  if (!http.Respondeu() || http.status != 200) return std::nullopt;
  return http.corpo;
}

// The percentage is computed in unsigned long long and truncated. 1500 of 4000 gives
// "DOWNLOAD\r\n37%".
std::string TextoDoProgresso(std::size_t recebidos, std::size_t total) {
  if (total == 0) return {};
  return "DOWNLOAD\r\n" + std::to_string(100 * static_cast<unsigned long long>(recebidos) / total) +
         "%";
}

// One-shot digest. Each of the n bytes becomes two lower-case hex digits, so a SHA-256 gives 64
// characters comparable with a checked digest. If the digest fails, the result is empty.
std::string Sha256(std::string_view bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr) != 1) return {};
  std::string hex;
  char par[3];
  for (unsigned int i = 0; i < n; ++i) {
    std::snprintf(par, sizeof par, "%02x", d[i]);
    hex += par;
  }
  return hex;
}

ResultadoDoDownload BaixaPacote(const std::string& urlBase, const std::string& sha256,
                                const std::filesystem::path& pasta,
                                const std::function<void(const std::string&)>& progresso,
                                OpcoesHttp opcoes) {
  ResultadoDoDownload r;
  // The failure notice is set up front so every early return carries it; it is cleared only on
  // success.
  r.aviso = std::string(kAvisoFalhaAoAtualizar);
  if (!Sha256Valido(sha256)) {
    r.motivo = "arquivo de versão sem SHA-256 do pacote";
    return r;
  }
  opcoes.tamanhoMaximo = kPacoteMaximo;
  // The package gets the 512 MiB limit and at least ten minutes in total; a longer total time from
  // the caller is kept.
  if (opcoes.tempoTotal < std::chrono::minutes(10)) opcoes.tempoTotal = std::chrono::minutes(10);
  const RespostaHttp http = Obtem(Url(urlBase, kCaminhoDoPacote), opcoes,
                                  [&](std::size_t recebidos, std::size_t total) {
                                    // Progress reaches the caller only when the total length is
                                    // known, since otherwise the text is empty.
                                    const std::string texto = TextoDoProgresso(recebidos, total);
                                    if (progresso && !texto.empty()) progresso(texto);
                                  });
  if (!http.Respondeu()) {
    r.motivo = http.mensagem;
    return r;
  }
  if (http.status != 200 || http.corpo.empty()) {
    r.motivo = "o servidor respondeu " + std::to_string(http.status);
    return r;
  }
  // The whole body is hashed in memory before anything is written, so a mismatch writes nothing to
  // `pasta`.
  if (Sha256(http.corpo) != sha256) {
    r.aviso = std::string(kAvisoPacoteAdulterado);
    r.motivo = "SHA-256 do pacote recebido difere do publicado";
    return r;
  }
  // A write failure arrives as an exception. Its text becomes motivo, and arquivo is cleared so
  // that a path is returned only on success.
  try {
    r.arquivo = pasta / std::string(kArquivoDoPacote);
    EscreveArquivoAtomicamente(r.arquivo, http.corpo);
  } catch (const std::exception& e) {
    r.arquivo.clear();
    r.motivo = e.what();
    return r;
  }
  r.ok = true;
  r.aviso.clear();
  return r;
}

}  // namespace trelix::servicos
