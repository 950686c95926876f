// A4 PDF of an HTML report with QTextDocument + QPdfWriter.
#include "pdf/relatorio_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cmath>
#include <memory>

#include "core/catalogo.h"
#include "core/compartilhamento.h"

namespace trelix::pdf {

namespace {

// Layout unit: the CSS pixel (1/96 inch), the unit QTextDocument turns "10pt" into.
constexpr double kUnidadesPorPolegada = 96.0;
constexpr double kMargemMm = 15.0;
constexpr double kFaixaMm = 10.0;  // header and footer bands inside the margins

double MmParaUnidade(double mm) {
  return mm / 25.4 * kUnidadesPorPolegada;
}

// The text layout keeps positions in 1/64 of a unit: a page height it cannot hold exactly would
// let page n start a little above n times the height, and the line at the top of a page would
// also print, cut, at the foot of the page before.
double EmUnidadesDoLayout(double v) {
  return std::floor(v * 64) / 64;
}

QSizeF CorpoDaPagina() {
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
  return {EmUnidadesDoLayout(MmParaUnidade(a4.width() - 2 * kMargemMm)),
          EmUnidadesDoLayout(MmParaUnidade(a4.height() - 2 * kMargemMm - 2 * kFaixaMm))};
}

}  // namespace

void GarantaAplicacaoGrafica() {
  if (QCoreApplication::instance()) return;
  static int argc = 3;
  static char nome[] = "trelix", opcao[] = "-platform", plataforma[] = "offscreen";
  static char* argv[] = {nome, opcao, plataforma, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

QVariant DocumentoSemRecursos::loadResource(int tipo, const QUrl&) {
  // An image the document does not supply gets a blank pixel: given nothing, the text layout
  // falls back to opening the name as a local file, and a report from the network could then
  // embed any picture of this machine.
  if (tipo == QTextDocument::ImageResource) {
    QImage vazia(1, 1, QImage::Format_ARGB32);
    vazia.fill(Qt::transparent);
    return vazia;
  }
  return {};
}

void PreparaDocumento(QTextDocument& doc, const std::string& html) {
  QFont base(QStringLiteral("DejaVu Sans"));
  base.setPointSizeF(10);
  doc.setDefaultFont(base);
  doc.setDocumentMargin(0);
  doc.setHtml(QString::fromStdString(html));
  doc.setPageSize(CorpoDaPagina());
}

double AlturaDaPagina() {
  return CorpoDaPagina().height();
}

std::optional<std::string> PintaPDF(QTextDocument& doc, const CabecalhoDaPagina& cab,
                                    std::string* erro) {
  auto falha = [&](const char* motivo) -> std::optional<std::string> {
    if (erro) *erro = motivo;
    return std::nullopt;
  };
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return falha("sem aplicação gráfica para compor o PDF");

  QByteArray bytes;
  QBuffer saida(&bytes);
  saida.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&saida);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(QString::fromStdString(cab.titulo));
    pdf.setCreator(QStringLiteral("Trelix"));

    const QSizeF corpo = CorpoDaPagina();
    const double largura = corpo.width();
    const double altura = corpo.height();
    const double esquerda = MmParaUnidade(kMargemMm);
    const double topo = MmParaUnidade(kMargemMm + kFaixaMm);
    const int paginas = doc.pageCount();

    QPainter p;
    if (!p.begin(&pdf)) return falha("não foi possível iniciar o PDF");
    const double escala = pdf.resolution() / kUnidadesPorPolegada;
    p.scale(escala, escala);
    QFont faixa(QStringLiteral("DejaVu Sans"));
    faixa.setPixelSize(11);  // in layout units: about 8 pt
    for (int i = 0; i < paginas; ++i) {
      if (i > 0) pdf.newPage();
      p.setFont(faixa);
      p.setPen(QColor(110, 110, 110));
      const QRectF banda(esquerda, MmParaUnidade(kMargemMm), largura, MmParaUnidade(kFaixaMm) - 4);
      p.drawText(banda, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(cab.esquerda));
      p.drawText(banda, Qt::AlignRight | Qt::AlignTop, QString::fromStdString(cab.direita));
      p.drawLine(QPointF(esquerda, banda.bottom()), QPointF(esquerda + largura, banda.bottom()));
      const QRectF pe(esquerda, topo + altura + 4, largura, MmParaUnidade(kFaixaMm) - 4);
      p.drawText(pe, Qt::AlignRight | Qt::AlignBottom,
                 QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas));

      p.save();
      p.translate(esquerda, topo - i * altura);
      QAbstractTextDocumentLayout::PaintContext ctx;
      p.setClipRect(QRectF(0, i * altura, largura, altura));
      // A line that starts exactly where the next page starts belongs to that page only: drawn
      // here it would be clipped from sight but its text would still be in this page.
      ctx.clip = QRectF(0, i * altura, largura, altura - 0.5);
      doc.documentLayout()->draw(&p, ctx);
      p.restore();
    }
    if (!p.end()) return falha("não foi possível concluir o PDF");
  }
  saida.close();
  if (!bytes.startsWith("%PDF-")) return falha("o PDF não foi produzido");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<std::string> RenderizaPDF(const std::string& html, const CabecalhoDaPagina& cab,
                                        std::string* erro) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (erro) *erro = "sem aplicação gráfica para compor o PDF";
    return std::nullopt;
  }
  DocumentoSemRecursos doc;
  PreparaDocumento(doc, html);
  return PintaPDF(doc, cab, erro);
}

std::optional<std::string> RelatorioPDFParaCompartilhar(const std::string& texto,
                                                        const OpcoesDoRelatorio& op,
                                                        std::string* erro) {
  OpcoesDoRelatorio o = op;
  if (o.DataHora.empty()) o.DataHora = DataHoraAtual();
  const std::string titulo = TituloDaMemoriaDeCalculo(o.ModuloAtual);
  CabecalhoDaPagina cab{.esquerda = "Trelix v" + VersaoDoPrograma() + " - " + titulo,
                        .direita = o.DataHora,
                        .titulo = "Memória de Cálculo - " + titulo};
  return RenderizaPDF(AjustaHTMLParaPDF(RelatorioHTMParaCompartilhar(texto, o)), cab, erro);
}

}  // namespace trelix::pdf
