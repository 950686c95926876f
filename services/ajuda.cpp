// HTTP GET of service pages with cpp-httplib's client: bounded time-outs, bounded body, no
// redirects, and a Portuguese reason for every failure.
#include "services/ajuda.h"

#include <httplib.h>

#include <charconv>
#include <system_error>
#include <utility>

#include "core/catalogo.h"

namespace trelix::servicos {

namespace {

using Falha = RespostaDoServico::Falha;

// Builds a failed answer: only falha, status and mensagem are set, so tipo and texto stay empty.
// status stays 0 unless the host answered.
RespostaDoServico Falhou(Falha f, std::string mensagem, int status = 0) {
  RespostaDoServico r;
  r.falha = f;
  r.status = status;
  r.mensagem = std::move(mensagem);
  return r;
}

// A path we are willing to send: absolute, printable ASCII, no dot segments.
bool CaminhoAceitavel(std::string_view c) {
  // Rejects empty paths, relative paths and paths longer than 1024 bytes before looking at any
  // character.
  if (c.empty() || c.front() != '/' || c.size() > 1024) return false;
  for (char ch : c) {
    const auto u = static_cast<unsigned char>(ch);
    // Bytes up to 0x20 are refused, which covers control characters and space. So are bytes from
    // 0x7f up, which covers DEL and every byte of a non-ASCII UTF-8 sequence. Backslash and '#'
    // are refused too.
    if (u <= 0x20 || u >= 0x7f || ch == '\\' || ch == '#') return false;
  }
  // Dot segments are refused in the middle or at the end. "/a/../b" and "/a/.." fail, while
  // "/a..b" and "/.oculto" pass.
  return c.find("/./") == std::string_view::npos && c.find("/../") == std::string_view::npos &&
         !c.ends_with("/..") && !c.ends_with("/.");
}

// Case-insensitive for ASCII only, and only `s` is lowered, so `prefixo` must already be lower
// case. For example "Text/HTML" matches "text/".
bool ComecaSemCaixa(std::string_view s, std::string_view prefixo) {
  if (s.size() < prefixo.size()) return false;
  for (std::size_t i = 0; i < prefixo.size(); ++i) {
    char a = s[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != prefixo[i]) return false;
  }
  return true;
}

// Turns the client's error into a sentence that names `alvo`. The three TLS errors share one
// message, and any other code falls back to the library's own name for the error, in parentheses.
std::string MensagemDoErro(httplib::Error e, const std::string& alvo) {
  switch (e) {
    case httplib::Error::Connection:
      return "sem conexão com " + alvo;
    case httplib::Error::ConnectionTimeout:
      return "tempo esgotado ao conectar a " + alvo;
    case httplib::Error::Read:
      return "falha ou tempo esgotado ao ler a resposta de " + alvo;
    case httplib::Error::Write:
      return "falha ao enviar o pedido a " + alvo;
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLServerVerification:
    case httplib::Error::SSLLoadingCerts:
      return "falha na conexão segura com " + alvo;
    default:
      return "falha na comunicação com " + alvo + " (" + httplib::to_string(e) + ")";
  }
}

}  // namespace

// Empty when the catalogue gives no page name for the module. Otherwise the result is
// kPastaDaAjuda, then the name, then ".html".
std::string CaminhoDaAjuda(int modulo) {
  const std::string pagina = trelix::PaginaDeAjuda(modulo);
  if (pagina.empty()) return {};
  return std::string(kPastaDaAjuda) + pagina + ".html";
}

// urlBase_ is declared before endereco_, so it is already filled when it is parsed here. If the
// parse fails, Obtem answers EnderecoInvalido and Url returns "".
ClienteDeServicos::ClienteDeServicos(std::string urlBase, OpcoesDoCliente opcoes)
    : urlBase_(std::move(urlBase)),
      endereco_(InterpretaEndereco(urlBase_)),
      opcoes_(std::move(opcoes)) {}

// Applies the same path rule as Obtem, so a URL is only built for a path that could also be
// fetched.
std::string ClienteDeServicos::Url(std::string_view caminho) const {
  if (!endereco_ || !CaminhoAceitavel(caminho)) return {};
  return endereco_->Url(caminho);
}

std::string ClienteDeServicos::UrlDaAjuda(int modulo) const {
  const std::string caminho = CaminhoDaAjuda(modulo);
  return caminho.empty() ? std::string() : Url(caminho);
}

// An unknown module is reported as EnderecoInvalido without touching the network.
RespostaDoServico ClienteDeServicos::ObtemAjuda(int modulo) const {
  const std::string caminho = CaminhoDaAjuda(modulo);
  if (caminho.empty())
    return Falhou(Falha::EnderecoInvalido, "módulo sem página de ajuda: " + std::to_string(modulo));
  return Obtem(caminho);
}

RespostaDoServico ClienteDeServicos::Obtem(std::string_view caminho) const {
  if (!endereco_)
    return Falhou(Falha::EnderecoInvalido, "endereço do servidor inválido: \"" + urlBase_ + "\"");
  if (!CaminhoAceitavel(caminho))
    return Falhou(Falha::EnderecoInvalido, "caminho inválido: \"" + std::string(caminho) + "\"");

  // The client is given the base without its prefix. The prefix is then put back in front of the
  // path in caminhoCompleto. With prefix "/svc", "/contato.html" is requested as
  // "/svc/contato.html".
  EnderecoDeServico semPrefixo = *endereco_;
  semPrefixo.prefixo.clear();
  const std::string alvo = semPrefixo.Base();
  httplib::Client cliente(alvo);
  // A base the client cannot use is reported as an unsupported scheme, before any connection is
  // tried.
  if (!cliente.is_valid())
    return Falhou(Falha::EnderecoInvalido, "esquema não suportado: \"" + urlBase_ + "\"");

  // Splits milliseconds into the seconds and microseconds the time-out setters take. For example,
  // 5250 ms becomes 5 s and 250000 µs.
  const auto seg = [](std::chrono::milliseconds t) {
    return std::pair<time_t, time_t>(static_cast<time_t>(t.count() / 1000),
                                     static_cast<time_t>((t.count() % 1000) * 1000));
  };
  const auto [cs, cus] = seg(opcoes_.tempoLimiteDeConexao);
  const auto [ls, lus] = seg(opcoes_.tempoLimiteDeLeitura);
  cliente.set_connection_timeout(cs, cus);
  cliente.set_read_timeout(ls, lus);
  // The write time-out reuses the read limit.
  cliente.set_write_timeout(ls, lus);
  // Redirects are not followed, so a 3xx reaches the response handler as a non-200 status and
  // becomes a Status failure.
  cliente.set_follow_location(false);
  cliente.set_keep_alive(false);

  const httplib::Headers cabecalhos = {{"User-Agent", opcoes_.agente},
                                       {"Accept", "text/html, text/plain;q=0.9"},
                                       {"Cache-Control", "no-cache"}};

  // r collects status, type and body across the two handlers. The flags grande and recusada record
  // why a handler stopped the transfer, so they must be checked before res.
  RespostaDoServico r;
  bool grande = false;
  bool recusada = false;
  const std::size_t maximo = opcoes_.tamanhoMaximo;
  const std::string caminhoCompleto = endereco_->prefixo + std::string(caminho);

  auto res = cliente.Get(
      caminhoCompleto, cabecalhos,
      [&](const httplib::Response& resposta) {
        // Status and Content-Type are stored before the status test, so a refusal can still report
        // them.
        r.status = resposta.status;
        r.tipo = resposta.get_header_value("Content-Type");
        if (resposta.status != 200) {
          recusada = true;
          return false;
        }
        // An announced length over the limit stops the transfer before any body arrives. A value
        // too long to parse, such as 25 digits, counts as too large as well.
        if (resposta.has_header("Content-Length")) {
          // A length that is not a plain number is left to the body limit below.
          const std::string n = resposta.get_header_value("Content-Length");
          unsigned long long anunciado = 0;
          const auto [fim, erro] = std::from_chars(n.data(), n.data() + n.size(), anunciado);
          if (erro == std::errc::result_out_of_range ||
              (erro == std::errc() && fim == n.data() + n.size() && anunciado > maximo)) {
            grande = true;
            return false;
          }
        }
        return true;
      },
      [&](const char* dados, std::size_t n) {
        // Bounds the bytes actually received, which also covers a missing or understated
        // Content-Length. With the default 2097152-byte limit, 2097000 bytes held plus a 1000-byte
        // chunk is over the limit and stops the transfer.
        if (r.texto.size() + n > maximo) {
          grande = true;
          return false;
        }
        r.texto.append(dados, n);
        return true;
      });

  const std::string url = endereco_->Url(caminho);
  // Refusal is checked first, then size, then transport errors. A handler that returns false also
  // makes res false, so the flags must win.
  if (recusada)
    return Falhou(Falha::Status,
                  "o servidor respondeu " + std::to_string(r.status) + " para " + url, r.status);
  if (grande)
    return Falhou(Falha::RespostaGrande,
                  "resposta maior que " + std::to_string(maximo) + " bytes: " + url, r.status);
  // A connect time-out and a read failure are both classed as TempoEsgotado. A connection error is
  // classed as SemConexao, and anything else as Outra.
  if (!res) {
    const auto e = res.error();
    const Falha f = (e == httplib::Error::ConnectionTimeout || e == httplib::Error::Read)
                        ? Falha::TempoEsgotado
                    : e == httplib::Error::Connection ? Falha::SemConexao
                                                      : Falha::Outra;
    return Falhou(f, MensagemDoErro(e, alvo));
  }
  // A missing Content-Type is accepted. One that is present must begin with "text/" in any case,
  // so "TEXT/html; charset=utf-8" passes and "application/json" fails.
  if (!r.tipo.empty() && !ComecaSemCaixa(r.tipo, "text/"))
    return Falhou(Falha::ConteudoInvalido, "resposta não é texto (" + r.tipo + "): " + url,
                  r.status);
  // r starts with falha = Outra, so success has to be set explicitly here.
  r.falha = Falha::Nenhuma;
  r.mensagem.clear();
  return r;
}

}  // namespace trelix::servicos
