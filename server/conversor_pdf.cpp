// PDF conversion requests: names checked, sizes capped, files expired, nothing fetched.
#include "server/conversor_pdf.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "core/compartilhamento.h"
#include "persistence/embaralhamento.h"

namespace trelix::servidor {

namespace {

Resposta Texto(int status, const std::string& corpo) {
  return {status, "text/html; charset=utf-8", corpo, {}};
}
// Every refusal has the form the clients read: Erro(400, "x") gives the body
// "<p>ERR-PDF</p><p>x</p>".
Resposta Erro(int status, const std::string& motivo) {
  return Texto(status, "<p>ERR-PDF</p><p>" + motivo + "</p>");
}

// For a repeated name, multimap::find gives one of its entries, not necessarily the first; a
// missing field is nullopt, an empty one an empty string.
std::optional<std::string> Campo(const std::multimap<std::string, std::string>& campos,
                                 const std::string& nome) {
  auto it = campos.find(nome);
  if (it == campos.end()) return std::nullopt;
  return it->second;
}

// Writes all of `bytes` to `fd`; false on any failure.
bool EscreveTudo(int fd, const std::string& bytes) {
  std::size_t feito = 0;
  // A write may take fewer bytes than asked, so the loop resumes at `feito`; an interrupted call
  // is retried, and a return of 0 counts as failure so the loop cannot spin forever.
  while (feito < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    feito += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// Runs are reset only by the six ASCII whitespace bytes; every other byte, each byte of a
// multibyte character included, lengthens the run. For "ab  cd\ne" the runs are 2, 2 and 1, so the
// result is 2; an empty text gives 0.
std::size_t MaiorSequenciaSemQuebra(const std::string& texto) {
  std::size_t maior = 0, atual = 0;
  for (unsigned char c : texto) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      atual = 0;
    } else if (++atual > maior) {
      maior = atual;
    }
  }
  return maior;
}

PastaPrivada::PastaPrivada(const std::filesystem::path& base, const std::string& prefixo) {
  std::string modelo = (base / (prefixo + "XXXXXX")).string();
  // mkdtemp replaces the six X in place, which is why the writable buffer of `modelo` is passed
  // and then kept as the path.
  if (!::mkdtemp(modelo.data()))
    throw std::runtime_error("não foi possível criar uma pasta em " + base.string() + " (" +
                             std::strerror(errno) + ")");
  caminho_ = modelo;
}

PastaPrivada::~PastaPrivada() {
  std::error_code erro;
  std::filesystem::remove_all(caminho_, erro);
}

ConversorDePDF::~ConversorDePDF() {
  std::error_code erro;
  for (const auto& [nome, momento] : criados_) std::filesystem::remove(pasta_ / nome, erro);
}

ConversorDePDF::ConversorDePDF(std::filesystem::path pasta, Renderizador renderiza,
                               std::chrono::seconds validade, Relogio relogio)
    : pasta_(std::move(pasta)),
      renderiza_(std::move(renderiza)),
      validade_(validade),
      relogio_(relogio ? std::move(relogio) : [] { return std::chrono::system_clock::now(); }) {
  std::error_code erro;
  // Errors here go unreported: if the folder cannot be created or listed, the iterator built with
  // `erro` is empty and construction goes on.
  std::filesystem::create_directories(pasta_, erro);
  // Files of an earlier run of the server are not ours to hand out.
  for (const auto& e : std::filesystem::directory_iterator(pasta_, erro))
    if (NomeDePDFValido(e.path().filename().string())) std::filesystem::remove(e.path(), erro);
}

int ConversorDePDF::Expira() {
  // The lock is held while files are deleted, so no request sees a name in `criados_` whose file
  // is already gone. A file stamped at time t goes on the first call at t plus the validity or
  // later.
  std::lock_guard<std::mutex> trava(mutex_);
  const auto agora = relogio_();
  int removidos = 0;
  for (auto it = criados_.begin(); it != criados_.end();) {
    if (agora - it->second >= validade_) {
      std::error_code erro;
      std::filesystem::remove(pasta_ / it->first, erro);
      it = criados_.erase(it);
      ++removidos;
    } else {
      ++it;
    }
  }
  return removidos;
}

Resposta ConversorDePDF::Gera(const std::multimap<std::string, std::string>& campos) {
  // Expiring first frees the names of expired files, so the in-use check below lets them be
  // reused.
  Expira();
  const auto f = Campo(campos, "f");
  const auto c = Campo(campos, "c");
  if (!f || !c) return Erro(400, "campos f e c obrigatórios");
  const auto nome = DecodificaBase64(*f);
  if (!nome || !NomeDePDFValido(*nome)) return Erro(400, "nome de arquivo inválido");
  const auto html = DecodificaBase64(*c);
  if (!html || html->empty()) return Erro(400, "relatório inválido");
  if (MaiorSequenciaSemQuebra(*html) > kSequenciaSemQuebraMaxima)
    return Erro(400, "relatório com mais de " + std::to_string(kSequenciaSemQuebraMaxima) +
                         " caracteres seguidos sem espaço");
  // The title is optional: a missing or undecodable "t" leaves it empty instead of refusing the
  // request.
  std::string titulo;
  if (auto t = Campo(campos, "t"))
    if (auto d = DecodificaBase64(*t)) titulo = *d;
  if (titulo.size() > kSequenciaSemQuebraMaxima) return Erro(400, "título longo demais");
  {
    std::lock_guard<std::mutex> trava(mutex_);
    // The name check and the reservation happen under one lock, so two requests for the same name
    // cannot both pass; from here on every way out must undo the reservation.
    if (criados_.count(*nome) || emAndamento_.count(*nome)) return Erro(409, "nome em uso");
    if (renderizando_ >= kConversoesSimultaneas) {
      Resposta ocupado = Erro(503, "conversor ocupado; tente de novo em instantes");
      ocupado.cabecalhos.emplace_back("Retry-After", std::to_string(kSegundosParaTentarDeNovo));
      return ocupado;
    }
    emAndamento_.insert(*nome);
    ++renderizando_;
  }
  bool renderizou = false;
  // The `renderizou` flag makes this run once, so the slot is given back exactly once even when
  // the render ends normally and `libera` is called later as well.
  auto fimDaRenderizacao = [&] {
    if (renderizou) return;
    renderizou = true;
    std::lock_guard<std::mutex> trava(mutex_);
    --renderizando_;
  };
  auto libera = [&] {
    fimDaRenderizacao();
    std::lock_guard<std::mutex> trava(mutex_);
    emAndamento_.erase(*nome);
  };
  std::optional<std::string> pdf;
  try {
    pdf = renderiza_ ? renderiza_(*html, titulo) : std::nullopt;
  } catch (const ConversaoDemorada& e) {
    // Stopped: the converter is free again for the next request.
    libera();
    return Erro(422, e.what());
  } catch (...) {
    pdf.reset();
  }
  // The slot is freed as soon as rendering ends, before the file is written, so the next
  // conversion can start; the name stays reserved until it is recorded.
  fimDaRenderizacao();
  // Output that does not start with the PDF header "%PDF-" is refused like a failed render.
  if (!pdf || pdf->rfind("%PDF-", 0) != 0) {
    libera();
    return Erro(500, "falha ao gerar o PDF");
  }
  // Written under a fresh temporary name (created exclusively, 0600: a link planted in the folder
  // is never followed) and renamed, so a GET never sees half a file.
  const auto destino = pasta_ / *nome;
  std::string temporario = (pasta_ / (*nome + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporario.data());
  bool gravou = fd >= 0 && EscreveTudo(fd, *pdf);
  // A failing close also counts as a failed write, since a write error may show up only there.
  if (fd >= 0 && ::close(fd) != 0) gravou = false;
  std::error_code erro;
  if (gravou) std::filesystem::rename(temporario, destino, erro);
  if (!gravou || erro) {
    if (fd >= 0) std::filesystem::remove(temporario, erro);
    libera();
    return Erro(500, "falha ao gravar o PDF");
  }
  {
    std::lock_guard<std::mutex> trava(mutex_);
    emAndamento_.erase(*nome);
    criados_[*nome] = relogio_();
  }
  return Texto(200, "<p>OK-PDF</p>");
}

Resposta ConversorDePDF::Arquivo(const std::string& nome) {
  Expira();
  // The name is checked before it is joined to the folder, and a name the converter did not record
  // is 404 even if a file of that name exists.
  if (!NomeDePDFValido(nome)) return Texto(404, "<p>NO SUCH FILE</p>");
  {
    std::lock_guard<std::mutex> trava(mutex_);
    if (!criados_.count(nome)) return Texto(404, "<p>NO SUCH FILE</p>");
  }
  // O_NOFOLLOW makes open fail when the last component is a symbolic link.
  const int fd = ::open((pasta_ / nome).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Texto(404, "<p>NO SUCH FILE</p>");
  std::string bytes;
  char bloco[65536];
  for (;;) {
    const ssize_t n = ::read(fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(bloco, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {200, "application/pdf", std::move(bytes), {}};
}

}  // namespace trelix::servidor
