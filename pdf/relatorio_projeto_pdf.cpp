// The project PDF. The contents must give the page each heading really prints on, and the
// contents is printed before the headings: the document is laid out, the headings' pages read,
// the contents rewritten with them, until the pages no longer move.
#include "pdf/relatorio_projeto_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <map>

#include "core/desenho.h"
#include "core/relatorio.h"
#include "pdf/relatorio_pdf.h"

namespace trelix::pdf {

namespace {

// Pixels of the picture per layout unit: about 190 dpi on paper, sharp enough for bar marks.
constexpr double kDensidadeDosDesenhos = 2.0;

// Supplies the elements' drawings, painted when the layout asks for them (so a long project never
// holds every picture at once); anything else is refused as in every report.
class DocumentoDoProjeto : public DocumentoSemRecursos {
 public:
  explicit DocumentoDoProjeto(const std::vector<ElementoNoRelatorio>& elementos) {
    for (std::size_t e = 0; e < elementos.size(); ++e)
      for (std::size_t d = 0; d < elementos[e].desenhos.size(); ++d)
        desenhos_[QString::fromStdString(UrlDoDesenho(e, d))] = &elementos[e].desenhos[d];
  }

 protected:
  QVariant loadResource(int tipo, const QUrl& nome) override {
    if (tipo != QTextDocument::ImageResource) return {};
    auto it = desenhos_.find(nome.toString());
    if (it == desenhos_.end()) return DocumentoSemRecursos::loadResource(tipo, nome);
    return Pinta(*it->second);
  }

 private:
  static QImage Pinta(const Desenho& d) {
    const TamanhoDoDesenho t = TamanhoNoRelatorio(d);
    const int w = std::max(1, static_cast<int>(std::lround(t.largura * kDensidadeDosDesenhos)));
    const int h = std::max(1, static_cast<int>(std::lround(t.altura * kDensidadeDosDesenhos)));
    QImage imagem(w, h, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QSvgRenderer svg(QByteArray::fromStdString(EscreveSVG(d, t.largura)));
    if (svg.isValid()) {
      QPainter p(&imagem);
      p.setRenderHint(QPainter::Antialiasing);
      svg.render(&p, QRectF(0, 0, w, h));
    }
    return imagem;
  }

  std::map<QString, const Desenho*> desenhos_;
};

// The page each element's heading starts on, from the anchors the HTML puts on them; 0 where a
// heading was not found.
std::vector<int> PaginasDosTitulos(QTextDocument& doc, std::size_t quantos) {
  std::vector<int> paginas(quantos, 0);
  const double altura = AlturaDaPagina();
  const QString prefixo = QStringLiteral("elemento-");
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      for (const QString& ancora : f.charFormat().anchorNames()) {
        if (!ancora.startsWith(prefixo)) continue;
        bool ok = false;
        const std::size_t i = ancora.mid(prefixo.size()).toULongLong(&ok);
        if (!ok || i >= quantos) continue;
        double y = layout->blockBoundingRect(b).top();
        if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0)
          y = l->position().y() + l->lineAt(0).y();
        // Half a line into the heading: its first line, not the gap above it.
        paginas[i] = static_cast<int>(std::floor((y + 1) / altura)) + 1;
      }
    }
  }
  return paginas;
}

// The passes of layout until the contents gives the pages the headings print on, then the PDF.
std::optional<std::string> Compoe(const DadosDoProjetoNoRelatorio& dados,
                                  const std::vector<ElementoNoRelatorio>& elementos,
                                  std::string* erro) {
  OpcoesDoRelatorioDoProjeto opcoes;
  opcoes.desenhosComoRecursos = true;
  opcoes.paginas.assign(elementos.size(), 0);
  // Each pass can only move headings by the contents' own growth; a few passes settle it.
  constexpr int kPassagens = 6;
  for (int passagem = 0;; ++passagem) {
    DocumentoDoProjeto doc(elementos);
    PreparaDocumento(doc, RelatorioDoProjetoHTML(dados, elementos, opcoes));
    std::vector<int> paginas = PaginasDosTitulos(doc, elementos.size());
    if (paginas == opcoes.paginas || passagem + 1 == kPassagens) {
      if (paginas != opcoes.paginas) {
        if (erro) *erro = "as páginas do sumário não se estabilizaram";
        return std::nullopt;
      }
      const std::string data = dados.data.empty() ? DataHoraAtual() : dados.data;
      CabecalhoDaPagina cab{.esquerda = dados.obra,
                            .direita = "Relatório do Projeto - " + data,
                            .titulo = "Relatório do Projeto - " + dados.obra};
      return PintaPDF(doc, cab, erro);
    }
    opcoes.paginas = std::move(paginas);
  }
}

}  // namespace

std::optional<std::string> RelatorioDoProjetoPDF(const DadosDoProjetoNoRelatorio& dados,
                                                 const std::vector<ElementoNoRelatorio>& elementos,
                                                 std::string* erro) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (erro) *erro = "sem aplicação gráfica para compor o PDF";
    return std::nullopt;
  }
  try {
    return Compoe(dados, elementos, erro);
  } catch (const std::exception& e) {
    if (erro) *erro = std::string("falha ao compor o relatório do projeto: ") + e.what();
  } catch (...) {
    if (erro) *erro = "falha ao compor o relatório do projeto";
  }
  return std::nullopt;
}

}  // namespace trelix::pdf
