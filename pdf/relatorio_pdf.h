// The report as an A4 PDF made on this machine (Qt's text layout and PDF writer): the HTML report
// paginated, a running header on each page and "Página i de n" at the foot. Used by the window,
// the CLI and trelix-server alike, so a report never needs the network to be printed.
#pragma once

#include <QTextDocument>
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

// Refuses every resource: a report that names an image or a style sheet on the network must not
// make the renderer reach out. A document that supplies its own pictures derives from it.
class DocumentoSemRecursos : public QTextDocument {
 protected:
  QVariant loadResource(int tipo, const QUrl& nome) override;
};

// Sets the HTML and lays it out as every report is: base font, no margin, A4 page body.
void PreparaDocumento(QTextDocument& doc, const std::string& html);
// Height of a page body in layout units: a point at `y` of the laid-out document prints on page
// floor(y / AlturaDaPagina()) + 1.
double AlturaDaPagina();
// The PDF of a prepared document, page by page, with the running header and "Página i de n".
std::optional<std::string> PintaPDF(QTextDocument& doc, const CabecalhoDaPagina& cab,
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
