// Client of a remote PDF converter ("/mpdf/gerar.php", then "/mpdf/files/<name>"), kept for
// clients that convert remotely; the window renders its PDFs itself. Every request has its
// time-outs, and success means a real PDF stored where it was asked.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "services/endereco.h"

namespace trelix::servicos {

inline constexpr std::string_view kAgenteDoConversor =
    "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/41.0.2228.0 Safari/537.36";

struct ResultadoDaConversao {
  bool ok = false;
  std::string aviso;   // "ERRO AO GERAR PDF" or "ERRO AO SALVAR PDF" on failure
  std::string motivo;  // a short reason, for logs and tests
};

// The form body of a conversion request: fields t, a, s, k, f, c, u, s in that order, values
// percent-encoded (Base64's "+", "/" and "=" included).
std::string CorpoDoPedidoDeConversao(int modulo, const std::string& html,
                                     const std::string& nomeDoArquivo);

// Posts the report's HTML (adjusted for the converter), fetches the PDF and writes it to
// `destino` (through a temporary file; nothing is left behind on failure).
ResultadoDaConversao ConverteRemotamente(
    const EnderecoDeServico& endereco, int modulo, const std::string& html,
    const std::filesystem::path& destino,
    std::chrono::milliseconds limite = std::chrono::seconds(30));

}  // namespace trelix::servicos
