// trelix-server: the help pages and the contact page of Trelix over HTTP, and the PDF conversion
// of reports when built with Qt.
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "server/linha_de_comando.h"
#ifdef TRELIX_COM_PDF
#include "pdf/relatorio_pdf.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  trelix::servidor::ConversorDePDF::Renderizador renderiza;
#ifdef TRELIX_COM_PDF
  // The text layout needs an application object made on this thread; requests render one at a
  // time.
  trelix::pdf::GarantaAplicacaoGrafica();
  renderiza = [](const std::string& html, const std::string& titulo) {
    static std::mutex uma;
    std::lock_guard<std::mutex> trava(uma);
    return trelix::pdf::RenderizaPDF(html, {.esquerda = titulo, .direita = "", .titulo = titulo});
  };
#endif
  return trelix::servidor::ExecutaServidor(argumentos, std::cout, std::cerr, std::move(renderiza));
}
