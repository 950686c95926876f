// trelix-server: the help pages and the contact page of Trelix over HTTP, and the PDF conversion
// of reports when built with Qt.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "server/conversao_em_processo.h"
#include "server/linha_de_comando.h"
#ifdef TRELIX_COM_PDF
#include "pdf/relatorio_pdf.h"
#endif

namespace {

#ifdef TRELIX_COM_PDF
// The converting child: one request on standard input, its PDF on standard output, exit 0; exit 1
// on anything else. The server kills it when it takes too long.
int ConverteUmPedido() {
  std::string entrada;
  char bloco[65536];
  // Twice the largest request is more than any framed request can hold.
  while (entrada.size() <= 2 * trelix::servidor::kPedidoMaximoDeConversao) {
    const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
    if (n == 0) break;
    if (n < 0) return 1;
    entrada.append(bloco, static_cast<std::size_t>(n));
  }
  std::string html, titulo;
  if (!trelix::servidor::LeEntradaDaConversao(entrada, html, titulo)) return 1;
  trelix::pdf::GarantaAplicacaoGrafica();
  const auto pdf =
      trelix::pdf::RenderizaPDF(html, {.esquerda = titulo, .direita = "", .titulo = titulo});
  if (!pdf) return 1;
  return std::fwrite(pdf->data(), 1, pdf->size(), stdout) == pdf->size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef TRELIX_COM_PDF
  if (argc == 2 && std::strcmp(argv[1], trelix::servidor::kModoDeConversao) == 0)
    return ConverteUmPedido();
#endif
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  trelix::servidor::ConversorDePDF::Renderizador renderiza;
#ifdef TRELIX_COM_PDF
  // Each conversion runs in a child process of this same program, stopped at the time limit.
  // "/proc/self/exe" is this very image even after a package upgrade replaced the file.
  renderiza = trelix::servidor::RenderizadorEmProcesso("/proc/self/exe",
                                                       trelix::servidor::kLimiteDaConversao);
#endif
  return trelix::servidor::ExecutaServidor(argumentos, std::cout, std::cerr, std::move(renderiza));
}
