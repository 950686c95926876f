// PDF conversion requests: names checked, sizes capped, files expired, nothing fetched.
#include "server/conversor_pdf.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/compartilhamento.h"
#include "persistence/embaralhamento.h"

namespace trelix::servidor {

namespace {

Resposta Texto(int status, const std::string& corpo) {
  return {status, "text/html; charset=utf-8", corpo, {}};
}
Resposta Erro(int status, const std::string& motivo) {
  return Texto(status, "<p>ERR-PDF</p><p>" + motivo + "</p>");
}

std::optional<std::string> Campo(const std::multimap<std::string, std::string>& campos,
                                 const std::string& nome) {
  auto it = campos.find(nome);
  if (it == campos.end()) return std::nullopt;
  return it->second;
}

}  // namespace

ConversorDePDF::ConversorDePDF(std::filesystem::path pasta, Renderizador renderiza,
                               std::chrono::seconds validade, Relogio relogio)
    : pasta_(std::move(pasta)),
      renderiza_(std::move(renderiza)),
      validade_(validade),
      relogio_(relogio ? std::move(relogio) : [] { return std::chrono::system_clock::now(); }) {
  std::error_code erro;
  std::filesystem::create_directories(pasta_, erro);
  // Files of an earlier run of the server are not ours to hand out.
  for (const auto& e : std::filesystem::directory_iterator(pasta_, erro))
    if (NomeDePDFValido(e.path().filename().string())) std::filesystem::remove(e.path(), erro);
}

int ConversorDePDF::Expira() {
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
  Expira();
  const auto f = Campo(campos, "f");
  const auto c = Campo(campos, "c");
  if (!f || !c) return Erro(400, "campos f e c obrigatórios");
  const auto nome = DecodificaBase64(*f);
  if (!nome || !NomeDePDFValido(*nome)) return Erro(400, "nome de arquivo inválido");
  const auto html = DecodificaBase64(*c);
  if (!html || html->empty()) return Erro(400, "relatório inválido");
  std::string titulo;
  if (auto t = Campo(campos, "t"))
    if (auto d = DecodificaBase64(*t)) titulo = *d;
  {
    std::lock_guard<std::mutex> trava(mutex_);
    if (criados_.count(*nome) || emAndamento_.count(*nome)) return Erro(409, "nome em uso");
    emAndamento_.insert(*nome);
  }
  auto libera = [&] {
    std::lock_guard<std::mutex> trava(mutex_);
    emAndamento_.erase(*nome);
  };
  std::optional<std::string> pdf;
  try {
    pdf = renderiza_ ? renderiza_(*html, titulo) : std::nullopt;
  } catch (...) {
    pdf.reset();
  }
  if (!pdf || pdf->rfind("%PDF-", 0) != 0) {
    libera();
    return Erro(500, "falha ao gerar o PDF");
  }
  // Written under a temporary name and renamed, so a GET never sees half a file.
  const auto destino = pasta_ / *nome;
  const auto temporario = pasta_ / (*nome + ".tmp");
  std::error_code erro;
  {
    std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
    saida.write(pdf->data(), static_cast<std::streamsize>(pdf->size()));
    saida.close();
    if (!saida) erro = std::make_error_code(std::errc::io_error);
  }
  if (!erro) std::filesystem::rename(temporario, destino, erro);
  if (erro) {
    std::filesystem::remove(temporario, erro);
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
  if (!NomeDePDFValido(nome)) return Texto(404, "<p>NO SUCH FILE</p>");
  {
    std::lock_guard<std::mutex> trava(mutex_);
    if (!criados_.count(nome)) return Texto(404, "<p>NO SUCH FILE</p>");
  }
  std::ifstream in(pasta_ / nome, std::ios::binary);
  if (!in) return Texto(404, "<p>NO SUCH FILE</p>");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return {200, "application/pdf", std::move(bytes), {}};
}

}  // namespace trelix::servidor
