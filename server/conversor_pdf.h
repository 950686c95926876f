// The PDF conversion service of trelix-server: POST "/mpdf/gerar.php" turns a Base64 HTML report
// into a PDF kept under the name the client chose, GET "/mpdf/files/<name>" hands it back. It
// exists for clients that convert remotely; the window makes its PDFs itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "server/site.h"

namespace trelix::servidor {

// Longest conversion request accepted (the Base64 report and the other fields).
inline constexpr std::size_t kPedidoMaximoDeConversao = 4 * 1024 * 1024;
inline constexpr std::chrono::minutes kValidadeDoPDF{10};
// Longest run of characters without a space or line break a report may have: the text layout
// spends time growing with the square of such a run (hundreds of thousands took minutes).
inline constexpr std::size_t kSequenciaSemQuebraMaxima = 8000;
// Conversions made at once; one more is answered 503 with "Retry-After" instead of holding a
// worker while it waits for the renderer.
inline constexpr int kConversoesSimultaneas = 1;
inline constexpr int kSegundosParaTentarDeNovo = 5;

// The length of the longest run of characters with no whitespace in `texto`.
std::size_t MaiorSequenciaSemQuebra(const std::string& texto);

// Thrown by a renderer that stopped a conversion past its time limit; the reason is for the client.
struct ConversaoDemorada : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ConversorDePDF {
 public:
  // HTML and title in, PDF bytes out (nothing on failure; ConversaoDemorada past its time limit).
  // Must not fetch anything.
  using Renderizador =
      std::function<std::optional<std::string>(const std::string& html, const std::string& titulo)>;
  using Relogio = std::function<std::chrono::system_clock::time_point()>;

  // Keeps its files in `pasta` (created if needed); nothing is written anywhere else. The files
  // are readable by this user only and are deleted with the converter.
  ConversorDePDF(std::filesystem::path pasta, Renderizador renderiza,
                 std::chrono::seconds validade = kValidadeDoPDF, Relogio relogio = nullptr);
  ~ConversorDePDF();
  ConversorDePDF(const ConversorDePDF&) = delete;
  ConversorDePDF& operator=(const ConversorDePDF&) = delete;

  // The form fields of a conversion request, decoded by the HTTP layer: "f" and "c" in Base64.
  // Answers "<p>OK-PDF</p>" or "<p>ERR-PDF</p><p>reason</p>".
  Resposta Gera(const std::multimap<std::string, std::string>& campos);
  // The file of a finished conversion ("/mpdf/files/" + name), 404 when unknown or expired.
  Resposta Arquivo(const std::string& nome);

  // Deletes the files older than the validity; returns how many.
  int Expira();
  const std::filesystem::path& Pasta() const { return pasta_; }

 private:
  std::filesystem::path pasta_;
  Renderizador renderiza_;
  std::chrono::seconds validade_;
  Relogio relogio_;
  std::mutex mutex_;
  std::set<std::string> emAndamento_;  // names being rendered now
  int renderizando_ = 0;
  std::map<std::string, std::chrono::system_clock::time_point> criados_;
};

// A new folder "<prefixo>XXXXXX" in `base` only this user may enter (mkdtemp, 0700), removed with
// everything in it on destruction. Throws std::runtime_error with a Portuguese reason.
class PastaPrivada {
 public:
  PastaPrivada(const std::filesystem::path& base, const std::string& prefixo);
  ~PastaPrivada();
  PastaPrivada(const PastaPrivada&) = delete;
  PastaPrivada& operator=(const PastaPrivada&) = delete;
  const std::filesystem::path& Caminho() const { return caminho_; }

 private:
  std::filesystem::path caminho_;
};

}  // namespace trelix::servidor
