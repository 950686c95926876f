// The report as an A4 PDF made on this machine (Qt's text layout and PDF writer): the HTML report
// paginated, a running header on each page and "Página i de n" at the foot. Used by the window,
// the CLI and trelix-server alike, so a report never needs the network to be printed.
#pragma once

#include <optional>
#include <string>

namespace trelix::pdf {

struct CabecalhoDaPagina {
  std::string esquerda;  // "Trelix v14.26 - Módulo de Flexão Pura"
  std::string direita;   // date and time of the report
  std::string titulo;    // document title in the PDF's properties
};

// The PDF bytes of an HTML report, or nothing with the reason in `erro`. Nothing is fetched:
// images, style sheets and links the HTML names are not loaded. Needs a QGuiApplication (see
// GarantaAplicacaoGrafica).
std::optional<std::string> RenderizaPDF(const std::string& html, const CabecalhoDaPagina& cab,
                                        std::string* erro = nullptr);

// Programs without a window (CLI, server) call this once on their main thread before rendering:
// it creates an off-screen QGuiApplication when there is none.
void GarantaAplicacaoGrafica();

}  // namespace trelix::pdf

#include "core/relatorio.h"

namespace trelix::pdf {

// The PDF the share button writes: the HTML report of a raw memory text (as the HTM file, with the
// converter's adjustments), the module's title and the report's time in the running header.
std::optional<std::string> RelatorioPDFParaCompartilhar(const std::string& texto,
                                                        const OpcoesDoRelatorio& op,
                                                        std::string* erro = nullptr);

}  // namespace trelix::pdf
