// Validation, throttling and answers of the storage service; the store itself is behind
// Armazenamento.
#include "server/sincronizacao.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace trelix::servidor {

namespace {

constexpr const char* kTipoTexto = "text/plain; charset=utf-8";
constexpr const char* kQuebra = "\r\n";

// Every answer of the service is plain UTF-8 text marked no-store, so codes and stored contents
// are not kept by caches along the way.
Resposta Texto(int status, std::string corpo) {
  return {status, kTipoTexto, std::move(corpo), {{"Cache-Control", "no-store"}}};
}

// A refusal reads "ERRO", a CRLF, then the reason. For example, Erro(400, "TIPO INVÁLIDO") gives
// the body "ERRO\r\nTIPO INVÁLIDO". The word matters more than the status, because several
// refusals go out as 200.
Resposta Erro(int status, const std::string& motivo) {
  return Texto(status, std::string("ERRO") + kQuebra + motivo);
}

// ASCII ranges only, so the locale never changes which bytes pass, and every byte at or above 0x80
// fails.
bool Alfanumerico(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// An empty string passes, since all_of over an empty range is true. Callers that need content test
// emptiness themselves, as Grava does for t and c.
bool SoCom(const std::string& s, bool (*permitido)(char)) {
  return std::all_of(s.begin(), s.end(), permitido);
}

bool DeBase64(char c) {
  return Alfanumerico(c) || c == '+' || c == '/' || c == '=';
}
bool DeNome(char c) {
  return Alfanumerico(c) || c == '.' || c == '_' || c == '-';
}
bool HexMinusculo(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Well-formed UTF-8 without NUL (what a text column and a text answer can carry unchanged).
bool Utf8Valido(const std::string& s) {
  // `i` always rests on a lead byte. `n` counts the continuation bytes that must follow it, and
  // `cp` gathers six bits from each of them.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0) return false;
    if (b < 0x80) {
      ++i;
      continue;
    }
    int n;
    std::uint32_t cp;
    // Example: 0xC3 0xA9 gives n = 1, cp = 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least
    // 0x80 and is accepted. 0xC0 0x80 decodes to 0 and is refused as overlong.
    if ((b & 0xE0) == 0xC0) {
      n = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3;
      cp = b & 0x07;
    } else {
      // A continuation byte (10xxxxxx) in lead position, or a lead of 0xF8 or above, ends the
      // check here.
      return false;
    }
    // The sequence occupies bytes i to i+n, so i+n must still be an index. A sequence cut short at
    // the end of the string fails.
    if (i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
      return false;
    // Skips the lead byte and its n continuations.
    i += n + 1;
  }
  return true;
}

// The content travels as the fourth line of the fetch answer: one line, with or without its own
// final line break.
bool UmaLinha(const std::string& c) {
  // At most one trailing break is tolerated, either CRLF or a lone LF. It is trimmed from the
  // range that is searched.
  std::size_t fim = c.size();
  if (fim >= 2 && c.compare(fim - 2, 2, "\r\n") == 0)
    fim -= 2;
  else if (fim >= 1 && c[fim - 1] == '\n')
    fim -= 1;
  // Any CR or LF before `fim` fails, including a lone CR at the end. "abc\r\n" passes (fim 3,
  // first break at 3); "a\nb" fails (break at 1, fim 3).
  return c.find_first_of("\r\n") >= fim;
}

// The single value of `nome`; nullopt when missing or repeated.
std::optional<std::string> Unico(const CamposDeFormulario& campos, const std::string& nome) {
  // A field sent twice is treated like a missing one, so no request is answered with one of its
  // values while another is ignored.
  if (campos.count(nome) != 1) return std::nullopt;
  return campos.find(nome)->second;
}

// "cri" and "enc" ask for criteria-only and encrypted transfers; only the plain transfer exists.
bool OpcoesSimples(const CamposDeFormulario& campos) {
  // Each option may be absent or sent once as "0". Any other value, or a repeat, makes the request
  // count as incomplete.
  for (const char* nome : {"cri", "enc"}) {
    const auto n = campos.count(nome);
    if (n > 1) return false;
    if (n == 1 && campos.find(nome)->second != "0") return false;
  }
  return true;
}

}  // namespace

std::string NormalizaCodigo(const std::string& codigo) {
  // The code must be exactly six ASCII letters or digits. Lowercase letters are raised, so
  // "abc123" and "ABC123" name the same code.
  if (codigo.size() != 6 || !SoCom(codigo, Alfanumerico)) return {};
  std::string r = codigo;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string ChaveDoEndereco(const std::string& endereco) {
  // Text without ':' (IPv4) and anything inet_pton cannot parse as IPv6 are used unchanged as the
  // key.
  in6_addr a6{};
  if (endereco.find(':') == std::string::npos || ::inet_pton(AF_INET6, endereco.c_str(), &a6) != 1)
    return endereco;
  // An IPv4 client seen through an IPv6 socket counts as its IPv4 address.
  if (IN6_IS_ADDR_V4MAPPED(&a6)) return endereco.substr(endereco.rfind(':') + 1);
  // Only the first eight bytes are printed. "2001:db8:1:2:3:4:5:6" becomes
  // "2001:0db8:0001:0002::/64", so every host of that network shares one count. The 24 characters
  // plus NUL fit in 40.
  char chave[40];
  std::snprintf(chave, sizeof chave, "%02x%02x:%02x%02x:%02x%02x:%02x%02x::/64", a6.s6_addr[0],
                a6.s6_addr[1], a6.s6_addr[2], a6.s6_addr[3], a6.s6_addr[4], a6.s6_addr[5],
                a6.s6_addr[6], a6.s6_addr[7]);
  return chave;
}

// Each deque holds moments in ascending order, because Conta appends `agora`. A moment exactly
// janela_ seconds old has already left the window.
void Contador::Poda(std::deque<std::int64_t>& v, std::int64_t agora) const {
  while (!v.empty() && v.front() <= agora - janela_) v.pop_front();
}

// Only reads, never counts. A key never counted is never exhausted.
bool Contador::Esgotado(const std::string& chave, std::int64_t agora) {
  std::lock_guard<std::mutex> trava(mutex_);
  const auto it = momentos_.find(chave);
  if (it == momentos_.end()) return false;
  Poda(it->second, agora);
  return static_cast<int>(it->second.size()) >= limite_;
}

void Contador::Conta(const std::string& chave, std::int64_t agora) {
  std::lock_guard<std::mutex> trava(mutex_);
  // Many addresses: forget those with nothing left in the window, so the table stays small. The
  // next sweep waits until the table has doubled, so a flood of addresses costs no sweep per
  // request.
  if (momentos_.size() >= proximaPoda_) {
    // The sweep prunes every key and erases the ones left empty.
    for (auto it = momentos_.begin(); it != momentos_.end();) {
      Poda(it->second, agora);
      it = it->second.empty() ? momentos_.erase(it) : std::next(it);
    }
    // If 30000 keys survive, the next sweep waits for 60000. If 80000 survive, it waits for
    // 160000. The threshold never drops below 50000.
    proximaPoda_ = std::max<std::size_t>(kPodaMinima, 2 * momentos_.size());
  }
  auto& v = momentos_[chave];
  Poda(v, agora);
  v.push_back(agora);
  // Only the newest `limite_` moments decide anything.
  while (static_cast<int>(v.size()) > limite_) v.pop_front();
}

// The wait lasts until the oldest kept moment leaves the window. For example, with limit 600,
// window 600 and oldest at 1000, now = 1300 gives 300. A blocked key never hears less than 1.
std::int64_t Contador::Espera(const std::string& chave, std::int64_t agora) {
  std::lock_guard<std::mutex> trava(mutex_);
  const auto it = momentos_.find(chave);
  if (it == momentos_.end()) return 0;
  Poda(it->second, agora);
  if (static_cast<int>(it->second.size()) < limite_) return 0;
  return std::max<std::int64_t>(1, it->second.front() + janela_ - agora);
}

std::int64_t CotaDeGravacao::Reserva(const std::string& chave, std::size_t bytes,
                                     std::int64_t agora) {
  std::lock_guard<std::mutex> trava(mutex_);
  // Keys with nothing left in the hour are forgotten now and then, so the table stays small.
  if (porChave_.size() > 50000)
    for (auto it = porChave_.begin(); it != porChave_.end();)
      it = it->second.empty() || it->second.back().momento <= agora - kJanela ? porChave_.erase(it)
                                                                              : std::next(it);
  auto& v = porChave_[chave];
  while (!v.empty() && v.front().momento <= agora - kJanela) v.pop_front();
  // The bytes of the stores still inside the hour.
  std::size_t soma = 0;
  for (const auto& g : v) soma += g.bytes;
  // A store is refused at gravacoes_ stores, or when it would pass bytes_. For example, 29 stores
  // totalling 29 MiB plus 2 MiB exceeds the default 30 MiB even though the count allows one more.
  // An empty deque (one store larger than the whole byte quota) waits a full hour.
  if (static_cast<int>(v.size()) >= gravacoes_ || soma + bytes > bytes_)
    return v.empty() ? kJanela : std::max<std::int64_t>(1, v.front().momento + kJanela - agora);
  // The place is taken under the lock, before the store happens, so a concurrent request already
  // sees it.
  v.push_back({agora, bytes});
  return 0;
}

void CotaDeGravacao::Devolve(const std::string& chave, std::size_t bytes, std::int64_t agora) {
  std::lock_guard<std::mutex> trava(mutex_);
  auto it = porChave_.find(chave);
  if (it == porChave_.end()) return;
  auto& v = it->second;
  // Searches newest first for an entry with the same moment and size. Grava passes back exactly
  // the `agora` and `bytes` it reserved, so this finds its own entry or an identical one, which
  // has the same effect on the sums.
  for (auto g = v.rbegin(); g != v.rend(); ++g)
    if (g->momento == agora && g->bytes == bytes) {
      // std::next(g).base() turns the reverse iterator into a forward iterator on the same
      // element.
      v.erase(std::next(g).base());
      return;
    }
}

// Event counting reuses the failure window length. The store quota always spans an hour.
ServicoDeSincronizacao::ServicoDeSincronizacao(std::shared_ptr<Armazenamento> armazenamento,
                                               Relogio relogio, LimitesDoServico limites)
    : armazenamento_(std::move(armazenamento)),
      relogio_(std::move(relogio)),
      limites_(limites),
      eventos_(limites.eventos, limites.janela),
      cota_(limites.gravacoesPorHora, limites.bytesPorHora) {}

std::int64_t ServicoDeSincronizacao::Agora() const {
  if (relogio_) return relogio_();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ServicoDeSincronizacao::LimpaSeForHora(std::int64_t agora) {
  // A request that finds a cleaning under way skips it rather than waiting. ultimaLimpeza_ is only
  // touched while this lock is held.
  std::unique_lock<std::mutex> trava(limpeza_, std::try_to_lock);
  if (!trava.owns_lock()) return;  // another request is cleaning now
  // Cleaning is skipped if the last one is recent. The first call (ultimaLimpeza_ still 0) cleans,
  // and so does a clock that moved back before the last cleaning.
  if (ultimaLimpeza_ != 0 && agora - ultimaLimpeza_ < limites_.intervaloDeLimpeza.count() &&
      agora >= ultimaLimpeza_)
    return;
  // If Expira throws, ultimaLimpeza_ keeps its old value and a later request tries again. Callers
  // catch the error.
  armazenamento_->Expira(agora);
  ultimaLimpeza_ = agora;
}

Resposta ServicoDeSincronizacao::Falha(const std::string& chave, std::int64_t agora, int status,
                                       const std::string& texto) {
  // If recording the failure itself fails, the client gets 503 instead of the refusal.
  try {
    armazenamento_->RegistraFalha(chave, agora);
  } catch (const ErroDeArmazenamento& erro) {
    return Indisponivel(erro);
  }
  return Erro(status, texto);
}

std::int64_t ServicoDeSincronizacao::EsperaPorFalhas(const std::string& chave, std::int64_t agora) {
  // Asks the database for at most max(1, falhas) failures since agora - janela, which is enough to
  // tell whether the limit is reached and which of them is oldest.
  const std::int64_t janela = limites_.janela.count();
  const auto falhas = armazenamento_->Falhas(
      chave, agora - janela, static_cast<std::size_t>(std::max(1, limites_.falhas)));
  if (static_cast<int>(falhas.size()) < limites_.falhas) return 0;
  // Newest first: the last is the oldest of the failures that block.
  return std::max<std::int64_t>(1, falhas.back() + janela - agora);
}

namespace {
Resposta Bloqueado(std::int64_t espera) {
  // Minutes are rounded up: 61 s says 2 minutes, and 1 s says 1. Retry-After carries the exact
  // seconds.
  Resposta r = Erro(429, "MUITAS TENTATIVAS FALHAS; AGUARDE " + std::to_string((espera + 59) / 60) +
                             " MINUTO(S)");
  r.cabecalhos.emplace_back("Retry-After", std::to_string(espera));
  return r;
}

const char* Motivo(Situacao s) {
  // Any result other than Ok or Expirado reads "NO SUCH FILE".
  return s == Situacao::Expirado ? "EXPIRADO" : "NO SUCH FILE";
}
}  // namespace

Resposta ServicoDeSincronizacao::Indisponivel(const ErroDeArmazenamento& erro) {
  // The database's own message goes only to the log callback, when one is set.
  if (registro_) registro_(std::string("armazenamento: ") + erro.what());
  return Erro(503, "SERVIÇO DE ARMAZENAMENTO INDISPONÍVEL");
}

Resposta ServicoDeSincronizacao::Grava(const CamposDeFormulario& campos,
                                       const std::string& endereco) {
  // One `agora` serves the whole request. Devolve depends on it matching the moment Reserva
  // recorded.
  const std::int64_t agora = Agora();
  const std::string chave = ChaveDoEndereco(endereco);
  try {
    // A blocked address is refused before its fields are read, and the refusal is not counted
    // again.
    if (const std::int64_t espera = EsperaPorFalhas(chave, agora); espera > 0)
      return Bloqueado(espera);
  } catch (const ErroDeArmazenamento& erro) {
    return Indisponivel(erro);
  }

  const auto i = Unico(campos, "i");
  const auto d = Unico(campos, "d");
  const auto t = Unico(campos, "t");
  const auto c = Unico(campos, "c");
  // Every field refusal goes through Falha, so malformed stores count toward the block just like
  // failed fetches.
  if (!i || !d || !t || !c || !OpcoesSimples(campos))
    return Falha(chave, agora, 400, "PEDIDO INCOMPLETO");
  const std::string codigo = NormalizaCodigo(*i);
  if (codigo.empty()) return Falha(chave, agora, 400, "CÓDIGO INVÁLIDO");
  if (d->size() > kDispositivoMaximo || !SoCom(*d, DeBase64))
    return Falha(chave, agora, 400, "DISPOSITIVO INVÁLIDO");
  if (t->empty() || t->size() > kTipoMaximo || !SoCom(*t, Alfanumerico))
    return Falha(chave, agora, 400, "TIPO INVÁLIDO");
  if (c->empty()) return Falha(chave, agora, 400, "CONTEÚDO VAZIO");
  if (c->size() > kConteudoMaximo) return Falha(chave, agora, 413, "CONTEÚDO GRANDE DEMAIS");
  if (!Utf8Valido(*c) || !UmaLinha(*c)) return Falha(chave, agora, 400, "CONTEÚDO INVÁLIDO");

  // The quota counts the three stored fields. For example, d of 100, t of 4 and c of 1000 bytes
  // reserve 1104.
  const std::size_t bytes = d->size() + t->size() + c->size();
  // Quota refusals are not failures: they bypass Falha and do not count toward the block.
  if (const std::int64_t espera = cota_.Reserva(chave, bytes, agora); espera > 0) {
    Resposta r = Erro(429, "COTA DE ARMAZENAMENTO ESGOTADA; AGUARDE " +
                               std::to_string((espera + 59) / 60) + " MINUTO(S)");
    r.cabecalhos.emplace_back("Retry-After", std::to_string(espera));
    return r;
  }
  try {
    // Cleaning runs inside the try, so its database errors also end in 503 and return the
    // reservation.
    LimpaSeForHora(agora);
    if (armazenamento_->Grava(codigo, {*d, *t, *c}, agora) != Situacao::Ok) {
      cota_.Devolve(chave, bytes, agora);
      // Someone else's live code: counted, since the refusal tells that the code exists.
      return Falha(chave, agora, 200, "CÓDIGO EM USO");
    }
  } catch (const ErroDeArmazenamento& erro) {
    // The reservation is returned before answering, so a database outage does not use up the
    // address's quota.
    cota_.Devolve(chave, bytes, agora);
    return Indisponivel(erro);
  }
  return Texto(200, "SUCESSO");
}

std::variant<std::string, Resposta> ServicoDeSincronizacao::CodigoDoPedido(
    const CamposDeFormulario& campos, const std::string& chave, std::int64_t agora) {
  try {
    if (const std::int64_t espera = EsperaPorFalhas(chave, agora); espera > 0)
      return Bloqueado(espera);
  } catch (const ErroDeArmazenamento& erro) {
    return Indisponivel(erro);
  }
  const auto i = Unico(campos, "i");
  if (!i || !OpcoesSimples(campos)) return Falha(chave, agora, 400, "PEDIDO INCOMPLETO");
  std::string codigo = NormalizaCodigo(*i);
  if (codigo.empty()) return Falha(chave, agora, 400, "CÓDIGO INVÁLIDO");
  return codigo;
}

Resposta ServicoDeSincronizacao::Busca(const CamposDeFormulario& campos,
                                       const std::string& endereco) {
  const std::int64_t agora = Agora();
  const std::string chave = ChaveDoEndereco(endereco);
  auto pedido = CodigoDoPedido(campos, chave, agora);
  if (auto* recusa = std::get_if<Resposta>(&pedido)) return std::move(*recusa);
  // Past get_if, the variant can only hold the code string.
  const std::string codigo = std::get<std::string>(std::move(pedido));
  ResultadoDaBusca r;
  try {
    LimpaSeForHora(agora);
    r = armazenamento_->Busca(codigo, agora);
  } catch (const ErroDeArmazenamento& erro) {
    return Indisponivel(erro);
  }
  // Unknown, used and expired codes count toward the block even though they are answered with 200.
  if (r.situacao != Situacao::Ok) return Falha(chave, agora, 200, Motivo(r.situacao));
  // "SUCESSOXYZ" runs straight into the code, followed by d, t and c on lines of their own.
  // Because of UmaLinha, c carries at most its own final break.
  return Texto(
      200, "SUCESSOXYZ" + codigo + kQuebra + r.dados.d + kQuebra + r.dados.t + kQuebra + r.dados.c);
}

Resposta ServicoDeSincronizacao::Libera(const CamposDeFormulario& campos,
                                        const std::string& endereco) {
  const std::int64_t agora = Agora();
  const std::string chave = ChaveDoEndereco(endereco);
  auto pedido = CodigoDoPedido(campos, chave, agora);
  if (auto* recusa = std::get_if<Resposta>(&pedido)) return std::move(*recusa);
  const std::string codigo = std::get<std::string>(std::move(pedido));
  Situacao s;
  try {
    LimpaSeForHora(agora);
    s = armazenamento_->Libera(codigo, agora);
  } catch (const ErroDeArmazenamento& erro) {
    return Indisponivel(erro);
  }
  // Refused releases count toward the block just like refused fetches.
  if (s != Situacao::Ok) return Falha(chave, agora, 200, Motivo(s));
  return Texto(200, "SUCESSO");
}

Resposta ServicoDeSincronizacao::RegistraUso(const CamposDeFormulario& campos,
                                             const std::string& endereco) {
  const std::int64_t agora = Agora();
  const std::string chave = ChaveDoEndereco(endereco);
  // The limit is checked before validation. Only events that pass validation are counted, so a
  // malformed event gets 400 but is neither counted nor recorded as a failure.
  if (eventos_.Esgotado(chave, agora)) {
    Resposta r = Erro(429, "EVENTOS DEMAIS");
    r.cabecalhos.emplace_back("Retry-After", std::to_string(eventos_.Espera(chave, agora)));
    return r;
  }
  EventoDeUso e;
  e.momento = agora;
  const auto cid = Unico(campos, "cid");
  const auto an = Unico(campos, "an");
  const auto av = Unico(campos, "av");
  const auto cd = Unico(campos, "cd");
  auto nome = [](const std::optional<std::string>& v) {
    return v && !v->empty() && v->size() <= kCampoDeUsoMaximo && SoCom(*v, DeNome);
  };
  // cid must be exactly 16 lowercase hex digits. an, av and cd must each be 1 to 64 characters of
  // letters, digits, '.', '_' or '-'.
  if (!cid || cid->size() != 16 || !SoCom(*cid, HexMinusculo) || !nome(an) || !nome(av) ||
      !nome(cd))
    return Erro(400, "EVENTO INVÁLIDO");
  // The event is counted before the database write, so it still counts if that write fails.
  eventos_.Conta(chave, agora);
  e.cid = *cid;
  e.an = *an;
  e.av = *av;
  e.cd = *cd;
  try {
    armazenamento_->RegistraEvento(e);
  } catch (const ErroDeArmazenamento& erro) {
    return Indisponivel(erro);
  }
  return Texto(200, "OK");
}

}  // namespace trelix::servidor
