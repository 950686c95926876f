// The share button of the results and the support buttons of the settings, on the real window:
// module 1's report saved as TXT, HTM and PDF (the PDF's text read back), nothing to share,
// a cancelled dialog, a place that cannot be written, the diagnostic and the contact page.
#include "shell/compartilhar.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPolygonF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apoio.h"
#include "core/catalogo.h"
#include "core/impressao.h"
#include "core/texto.h"
#include "shell/vista_desenho.h"

namespace trelix::shell::teste {
namespace {

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty string, which then
// fails the comparisons that use it.
std::string Le(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The notices show a line break as "\n".
bool TemNota(const JanelaDeTeste& j, QString texto) {
  // texto is taken by value, so the replace leaves the caller's string alone. For example,
  // "A\r\nB" is looked up as "A\nB".
  return j.Notas().contains(texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The window with its platform seams replaced: the dialog answers `destino`, opened URLs are
// recorded.
struct Cenario {
  // pasta comes before j, so the window is built on it and is destroyed before the folder is
  // removed.
  PastaTemporaria pasta;
  JanelaDeTeste j{pasta};
  Compartilhamento* c = nullptr;
  QString destino;
  QString sugestaoRecebida, filtroRecebido;
  std::vector<QUrl> abertos;

  Cenario() {
    c = j->findChild<Compartilhamento*>(QStringLiteral("compartilhamento"));
    EXPECT_NE(c, nullptr);
    // Replaces the save dialog: it keeps the suggested name and the filter for the asserts and
    // returns destino. An empty destino behaves as a cancelled dialog.
    c->escolheArquivo = [this](const QString& sugestao, const QString& filtro) {
      sugestaoRecebida = sugestao;
      filtroRecebido = filtro;
      return destino;
    };
    c->abre = [this](const QUrl& u) { abertos.push_back(u); };
    // The opening may still be deferred, which is why the tests wait for abertos instead of
    // checking it at once.
    c->pausaAntesDeAbrirMs = 0;
  }
  void Formato(int indice) { j.Combo("cFormatoCompartilhar")->setCurrentIndex(indice); }
  // Calculates the worked example of module 1, closes the result box and waits until that module's
  // calculation memory is stored. The share exports that memory.
  void CalculaModulo1() {
    j.AbreNoMenu("QV_liFR");
    DigitaExemploDoModulo1(j);
    j.Clica("FR_bCalcular");
    j.EsperaCalculo();
    ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
    j.Clica("bFecharMensagem");
    ASSERT_TRUE(EsperaAte([&] { return !j->Estado().UltimaMemoriaDoModulo[1].empty(); }));
  }
};

TEST(Compartilhar, SemCalculoNaoHaRelatorio) {
  Cenario s;
  s.j.AbreNoMenu("QV_liFR");
  s.destino = QString::fromStdString((s.pasta() / "nada.pdf").string());
  s.j.Clica("FR_bCompartilhar");
  EXPECT_TRUE(s.j.Notas().contains(QStringLiteral("NÃO HÁ RELATÓRIO A COMPARTILHAR")))
      << s.j.Notas().join("|").toStdString();
  EXPECT_TRUE(s.sugestaoRecebida.isEmpty());  // no dialog
  EXPECT_FALSE(std::filesystem::exists(s.pasta() / "nada.pdf"));
}

TEST(Compartilhar, Modulo1EmTxtHtmEPdf) {
  Cenario s;
  s.CalculaModulo1();
  struct Caso {
    int indice;
    const char* extensao;
    const char* aviso;
  };
  // Combo indices map to formats as 0 = PDF, 1 = HTM, 2 = TXT.
  const Caso casos[] = {{2, ".txt", "TXT EXPORTADO COM SUCESSO"},
                        {1, ".htm", "HTM EXPORTADO COM SUCESSO"},
                        {0, ".pdf", "PDF EXPORTADO COM SUCESSO"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.extensao);
    s.Formato(caso.indice);
    s.abertos.clear();
    // The dialog's answer without the extension: the share adds it.
    const auto escolhido = s.pasta() / (std::string("relatorio") + caso.extensao);
    s.destino = QString::fromStdString((s.pasta() / "relatorio").string());
    s.j.Clica("FR_bCompartilhar");
    // caso.extensao + 1 skips the dot, because the pattern already ends in an escaped dot. The
    // timestamp is six two-digit fields joined by dashes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/Memória de Cálculo - Módulo de Flexão Pura - "
                                                  "\\d\\d-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.") +
                                   QLatin1String(caso.extensao + 1) + QStringLiteral("$"))
                    .match(s.sugestaoRecebida)
                    .hasMatch())
        << s.sugestaoRecebida.toStdString();
    EXPECT_TRUE(s.sugestaoRecebida.endsWith(QLatin1String(caso.extensao)));
    // The filter is "*" plus the extension, for example "*.txt".
    EXPECT_EQ(s.filtroRecebido, QStringLiteral("*") + QLatin1String(caso.extensao));
    ASSERT_TRUE(std::filesystem::exists(escolhido));
    EXPECT_EQ(s.c->UltimoArquivo().toStdString(), escolhido.string());
    EXPECT_TRUE(s.j.Notas().contains(QString::fromUtf8(caso.aviso)))
        << s.j.Notas().join("|").toStdString();
    ASSERT_TRUE(EsperaAte([&] { return !s.abertos.empty(); }));
    EXPECT_EQ(s.abertos.front().toLocalFile().toStdString(), escolhido.string());
    // The working file stays in the data folder, the same bytes as the saved copy.
    EXPECT_EQ(Le(s.j->Pasta() / (std::string("Trelix-MemorialDeDimensionamento") + caso.extensao)),
              Le(escolhido));
  }
  const std::string txt = Le(s.pasta() / "relatorio.txt");
  // The TXT uses CRLF line ends, and no "::" may be left in the text.
  EXPECT_NE(txt.find("Trelix v14.26 - Módulo de Flexão Pura\r\nMemória de Cálculo de "
                     "Dimensionamento\r\n"),
            std::string::npos);
  EXPECT_NE(txt.find("AS = 8.235 cm²"), std::string::npos);
  EXPECT_EQ(txt.find("::"), std::string::npos);
  const std::string htm = Le(s.pasta() / "relatorio.htm");
  EXPECT_NE(htm.find("<meta charset=\"UTF-8\">"), std::string::npos);
  EXPECT_NE(htm.find("8.235 cm²"), std::string::npos);

  const auto pdf = s.pasta() / "relatorio.pdf";
  ASSERT_TRUE(ComecaCom(Le(pdf), "%PDF-"));
  // Skips the text check when pdftotext is not on PATH; the PDF header was already checked above.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "sem pdftotext";
  const auto extraido = s.pasta() / "extraido.txt";
  // The paths are single-quoted so that spaces in the temporary folder survive the shell.
  ASSERT_EQ(
      std::system(("pdftotext -layout '" + pdf.string() + "' '" + extraido.string() + "'").c_str()),
      0);
  const std::string texto = Le(extraido);
  EXPECT_NE(texto.find("AS = 8.235 cm²"), std::string::npos) << texto.substr(0, 3000);
  EXPECT_NE(texto.find("DADOS DE ENTRADA"), std::string::npos);
  EXPECT_NE(texto.find("Página 1 de"), std::string::npos);
}

// The save dialog starts in the documents folder, or in the home folder when this machine has
// none: never in whatever folder the program was started from.
TEST(Compartilhar, DialogoComecaNosDocumentosOuNaPastaPessoal) {
  // The previous values are saved for restoring at the end. HOME is moved to a fresh folder so
  // that the documents location is resolved inside it.
  const QByteArray casaAntes = qgetenv("HOME"), documentosAntes = qgetenv("XDG_DOCUMENTS_DIR");
  PastaTemporaria casa;
  ::setenv("HOME", casa().c_str(), 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  // This is computed after HOME changes, so it points inside casa.
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  {
    Cenario s;
    s.CalculaModulo1();
    // destino is still empty, so this share ends at a cancelled dialog; nothing is asserted on it.
    s.j.Clica("FR_bCompartilhar");  // the dialog answers "cancel"
    // With the documents folder gone, the suggestion must sit directly in the home folder.
    std::filesystem::remove_all(documentos.toStdString());
    s.j.Clica("FR_bCompartilhar");
    EXPECT_EQ(QFileInfo(s.sugestaoRecebida).absolutePath(),
              QDir(QString::fromStdString(casa().string())).absolutePath());
    // Once the documents folder exists again, the suggestion moves back into it.
    std::filesystem::create_directories(documentos.toStdString());
    s.j.Clica("FR_bCompartilhar");
    EXPECT_EQ(QFileInfo(s.sugestaoRecebida).absolutePath(), QDir(documentos).absolutePath());
  }
  ::setenv("HOME", casaAntes.constData(), 1);
  // XDG_DOCUMENTS_DIR is set back only when it had a value; otherwise it stays unset, as above.
  if (!documentosAntes.isEmpty()) ::setenv("XDG_DOCUMENTS_DIR", documentosAntes.constData(), 1);
}

// A cancel still writes the working file but gives no note and no last file. The 20 ms wait lets a
// deferred open show up if one were queued.
TEST(Compartilhar, DialogoCanceladoDeixaOArquivoDeTrabalhoESemAviso) {
  Cenario s;
  s.CalculaModulo1();
  s.Formato(2);
  s.destino.clear();
  s.j.Clica("FR_bCompartilhar");
  EXPECT_TRUE(std::filesystem::exists(s.j->Pasta() / "Trelix-MemorialDeDimensionamento.txt"));
  EXPECT_TRUE(s.j.Notas().isEmpty()) << s.j.Notas().join("|").toStdString();
  EXPECT_TRUE(s.c->UltimoArquivo().isEmpty());
  QTest::qWait(20);
  EXPECT_TRUE(s.abertos.empty());
}

// The parent folders do not exist. The save fails with a note, no folder is created and nothing is
// opened.
TEST(Compartilhar, LugarQueNaoPodeSerGravado) {
  Cenario s;
  s.CalculaModulo1();
  s.Formato(1);
  s.destino = QString::fromStdString((s.pasta() / "nao" / "existe" / "r.htm").string());
  s.j.Clica("FR_bCompartilhar");
  EXPECT_TRUE(s.j.Notas().contains(QStringLiteral("FALHA AO SALVAR ARQUIVO")))
      << s.j.Notas().join("|").toStdString();
  EXPECT_TRUE(s.c->UltimoArquivo().isEmpty());
  EXPECT_FALSE(std::filesystem::exists(s.pasta() / "nao"));
  QTest::qWait(20);
  EXPECT_TRUE(s.abertos.empty());
}

TEST(Compartilhar, DesenhoEmPngOuSvgETabelaEmTxtOuCsv) {
  Cenario s;
  // The view is 2 units wide and 1 tall, a wide drawing.
  Desenho d{.nome = "secao", .titulo = "Seção", .vista = {0, 0, 2, 1}};
  d.Adiciona(Poligono{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, Cor{200, 0, 0}, Traco{}});
  const Tabela t{.nome = "t",
                 .titulo = "T",
                 .cabecalho = {"x", "y"},
                 .linhas = {{"1", "2"}, {"3", "4"}, {"5", "6"}}};

  s.destino = QString::fromStdString((s.pasta() / "figura").string());
  s.c->ExportaDesenho(1, d);
  EXPECT_TRUE(s.sugestaoRecebida.contains(QStringLiteral("Diagrama - Módulo de Flexão Pura - ")));
  EXPECT_EQ(s.filtroRecebido, QStringLiteral("*.png;;*.svg"));
  const std::string png = Le(s.pasta() / "figura.png");
  ASSERT_TRUE(ComecaCom(png, "\x89PNG")) << png.size();
  QImage imagem;
  ASSERT_TRUE(imagem.loadFromData(QByteArray(png.data(), static_cast<int>(png.size()))));
  // On an A4 sheet at 300 dpi: the wide drawing turns the sheet to landscape and sits centred in
  // the drawing area, the title block under it.
  const FolhaDeDesenho folha = DesenhoNaFolha(d, s.c->Carimbo(1));
  ASSERT_TRUE(folha.paisagem);
  // At 300 dpi, A4 landscape is 297 × 300 / 25.4 ≈ 3508 by 210 × 300 / 25.4 ≈ 2480 pixels. 11811
  // dots per metre is 300 / 0.0254.
  EXPECT_EQ(imagem.size(), QSize(3508, 2480));
  EXPECT_EQ(imagem.dotsPerMeterX(), 11811);
  const double pxPorMm = 300 / 25.4;
  const CaixaDeVista& area = folha.areaDoDesenho;
  // Sheet coordinates are in mm with y pointing up, while image rows grow downward, so y is taken
  // from the 210 mm sheet height. At about 11.81 px per mm, a centre at y = 105 mm lands near row
  // 1240.
  const QPoint meio(static_cast<int>((area.xMin + area.xMax) / 2 * pxPorMm),
                    static_cast<int>((210 - (area.yMin + area.yMax) / 2) * pxPorMm));
  EXPECT_EQ(imagem.pixelColor(meio), QColor(200, 0, 0));  // the polygon is there
  // This point is 1 mm below the top edge of the drawing area: still inside the area, but above
  // the polygon.
  EXPECT_EQ(imagem.pixelColor(meio.x(), static_cast<int>((210 - area.yMax + 1) * pxPorMm)),
            QColor(Qt::white));  // fitted to the width: white above it
  EXPECT_EQ(s.c->Carimbo(1).elemento, TituloDaMemoriaDeCalculo(1));  // no project, no element
  EXPECT_TRUE(TemNota(s.j, QStringLiteral("IMAGEM ARMAZENADA EM\r\n") +
                               QString::fromStdString((s.pasta() / "figura.png").string())))
      << s.j.Notas().join("|").toStdString();

  s.destino = QString::fromStdString((s.pasta() / "figura.svg").string());
  s.c->ExportaDesenho(1, d);
  const std::string svg = Le(s.pasta() / "figura.svg");
  // The SVG must equal, byte for byte, what EscreveSVGDaFolha writes for the same sheet.
  EXPECT_EQ(svg, EscreveSVGDaFolha(folha));
  EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\""), std::string::npos);

  s.destino = QString::fromStdString((s.pasta() / "tabela").string());
  s.c->ExportaTabela(1, t);
  // With no extension given, the table is saved as TXT without its header. Each cell is followed
  // by a tab, four spaces and a tab, and rows end in CRLF: {"1","2"} becomes "1\t    \t2\t
  // \t\r\n".
  EXPECT_EQ(Le(s.pasta() / "tabela.txt"),
            "1\t    \t2\t    \t\r\n3\t    \t4\t    \t\r\n5\t    \t6\t    \t\r\n");
  EXPECT_TRUE(s.j.Notas().contains(QStringLiteral("ARQUIVO ARMAZENADO COM SUCESSO")));
  s.destino = QString::fromStdString((s.pasta() / "tabela.csv").string());
  s.c->ExportaTabela(1, t);
  // Naming the file .csv picks the CSV form.
  EXPECT_EQ(Le(s.pasta() / "tabela.csv"), TabelaEmCSV(t));

  // A cancelled dialog writes nothing and says nothing new.
  s.j->LimpaTodasAsNotas();
  // The notes were cleared just before, so an empty list shows that the cancel added none.
  s.destino.clear();
  s.c->ExportaTabela(1, t);
  EXPECT_TRUE(s.j.Notas().isEmpty());
}

// The column's solutions: every section side by side; one solution's diagram over its section
// with its detail on the clipboard. Nothing to export says so.
TEST(Compartilhar, SolucoesDoPilarEmPng) {
  Cenario s;
  // Three distinct fills: a red wide section, a blue tall one and a green circle, each found again
  // by its colour.
  Desenho largo{.vista = {0, 0, 2, 1}}, alto{.vista = {0, 0, 1, 2}},
      quadrado{.vista = {-1, -1, 1, 1}};
  largo.Adiciona(Poligono{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, Cor{200, 0, 0}, std::nullopt});
  alto.Adiciona(Poligono{{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, Cor{0, 0, 200}, std::nullopt});
  quadrado.Adiciona(Circulo{{0, 0}, 0.5, Cor{0, 150, 0}, std::nullopt});
  auto carrega = [](const std::filesystem::path& p) {
    const std::string bytes = Le(p);
    QImage imagem;
    EXPECT_TRUE(imagem.loadFromData(QByteArray(bytes.data(), static_cast<int>(bytes.size()))));
    return imagem;
  };

  // An empty list of solutions gives the note and never reaches the dialog.
  s.c->ExportaSolucoes(7, {});
  EXPECT_TRUE(s.j.Notas().contains(QStringLiteral("NENHUM RESULTADO A COMPARTILHAR")));
  EXPECT_TRUE(s.sugestaoRecebida.isEmpty());  // no dialog

  s.destino = QString::fromStdString((s.pasta() / "detalhamento").string());
  s.c->ExportaSolucoes(7, {largo, alto});
  EXPECT_TRUE(QRegularExpression(QStringLiteral("DetalhamentoPilar-\\d{12}\\.png$"))
                  .match(s.sugestaoRecebida)
                  .hasMatch())
      << s.sugestaoRecebida.toStdString();
  QImage lado = carrega(s.pasta() / "detalhamento.png");
  // Side by side on a sheet at 300 dpi, the wide section left of the tall one, white between.
  const FolhaDeDesenho folhaLado =
      DesenhoNaFolha(LadoALado({largo, alto}, "SEÇÕES DAS SOLUÇÕES"), s.c->Carimbo(7));
  EXPECT_EQ(lado.size(), folhaLado.paisagem ? QSize(3508, 2480) : QSize(2480, 3508));
  // Maps the sheet's drawing coordinates onto image pixels, so the expected locations follow the
  // same fit as the export.
  const QTransform naFolha =
      TransformacaoDaVista(folhaLado.desenho.vista, QRectF(0, 0, lado.width(), lado.height()));
  // Where the polygon of a colour landed, in pixels of the picture.
  auto caixaDe = [&](const Cor& cor) {
    // Returns the pixel box of the first polygon with that fill. If no polygon has it, the test is
    // marked failed and an empty box is returned.
    for (const Primitiva& p : folhaLado.desenho.itens)
      if (const auto* g = std::get_if<Poligono>(&p); g && g->preenchimento == cor) {
        QPolygonF q;
        for (const Ponto& ponto : g->pontos) q << naFolha.map(QPointF(ponto.x, ponto.y));
        return q.boundingRect();
      }
    ADD_FAILURE() << "cor ausente";
    return QRectF();
  };
  const QRectF vermelho = caixaDe(Cor{200, 0, 0}), azul = caixaDe(Cor{0, 0, 200});
  EXPECT_EQ(lado.pixelColor(vermelho.center().toPoint()), QColor(200, 0, 0));
  EXPECT_EQ(lado.pixelColor(azul.center().toPoint()), QColor(0, 0, 200));
  // The wide section comes first, so red ends before blue starts.
  EXPECT_LT(vermelho.right(), azul.left());
  EXPECT_NEAR(vermelho.center().y(), azul.center().y(), 2);  // centred on one line
  EXPECT_EQ(lado.pixelColor(
                QPointF((vermelho.right() + azul.left()) / 2, vermelho.center().y()).toPoint()),
            QColor(Qt::white));
  EXPECT_TRUE(TemNota(s.j, QStringLiteral("IMAGEM ARMAZENADA EM\r\n") +
                               QString::fromStdString((s.pasta() / "detalhamento.png").string())));

  Solucao solucao{.titulo = "4 Ø 16"};
  solucao.diagrama = quadrado;
  solucao.detalhe = {"Armadura:", "  Longitudinal:      4 Ø 16 mm  ( 2 / 2 )"};
  s.destino = QString::fromStdString((s.pasta() / "individual").string());
  // The square diagram goes over the tall section, with the title as its heading.
  s.c->ExportaSolucao(7, solucao, alto);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Pilar-ResultadoIndividual-\\d{12}\\.png$"))
                  .match(s.sugestaoRecebida)
                  .hasMatch())
      << s.sugestaoRecebida.toStdString();
  QImage coluna = carrega(s.pasta() / "individual.png");
  // The diagram over the section on one sheet with the solution's title.
  const FolhaDeDesenho folhaColuna =
      DesenhoNaFolha(EmColuna(quadrado, alto, "4 Ø 16"), s.c->Carimbo(7));
  EXPECT_EQ(coluna.size(), folhaColuna.paisagem ? QSize(3508, 2480) : QSize(2480, 3508));
  const QTransform naColuna = TransformacaoDaVista(folhaColuna.desenho.vista,
                                                   QRectF(0, 0, coluna.width(), coluna.height()));
  QPoint pVerde, pAzul;
  // Finds the green circle's centre and the blue rectangle's centre; the latter is the midpoint of
  // the opposite corners pontos[0] and pontos[2].
  for (const Primitiva& p : folhaColuna.desenho.itens) {
    if (const auto* c = std::get_if<Circulo>(&p); c && c->preenchimento == Cor{0, 150, 0})
      pVerde = naColuna.map(QPointF(c->centro.x, c->centro.y)).toPoint();
    if (const auto* g = std::get_if<Poligono>(&p); g && g->preenchimento == Cor{0, 0, 200})
      pAzul = naColuna
                  .map(QPointF((g->pontos[0].x + g->pontos[2].x) / 2,
                               (g->pontos[0].y + g->pontos[2].y) / 2))
                  .toPoint();
  }
  EXPECT_EQ(coluna.pixelColor(pVerde), QColor(0, 150, 0));
  EXPECT_EQ(coluna.pixelColor(pAzul), QColor(0, 0, 200));
  EXPECT_LT(pVerde.y(), pAzul.y());  // the diagram above
  // Each line of the detail is copied with a CRLF after it, the last one included.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("Armadura:\r\n  Longitudinal:      4 Ø 16 mm  ( 2 / 2 )\r\n"));
  EXPECT_TRUE(
      TemNota(s.j, QStringLiteral("IMAGEM ARMAZENADA EM\r\n") +
                       QString::fromStdString((s.pasta() / "individual.png").string()) +
                       QStringLiteral("\r\n\r\nE TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA")))
      << s.j.Notas().join("|").toStdString();
}

TEST(Compartilhar, DiagnosticoNaAreaDeTransferencia) {
  Cenario s;
  s.j->EditarAjustes();
  s.j.Clica("bGerarDiagnostico");
  const QStringList linhas = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_GE(linhas.size(), 10);
  EXPECT_EQ(linhas[0], QStringLiteral("TRELIX 14.26"));
  EXPECT_EQ(linhas[3], QStringLiteral("DIAGNÓSTICO DE APLICATIVO PARA SUPORTE TÉCNICO"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(linhas[5]).hasMatch())
      << linhas[5].toStdString();
  EXPECT_TRUE(linhas[6].contains(QStringLiteral(" - Tela ")));
  ASSERT_EQ(s.j.Notas().size(), 1);
  EXPECT_TRUE(s.j.Notas()[0].startsWith(QStringLiteral("RELATÓRIO COPIADO")));
}

TEST(Compartilhar, PaginaDeContato) {
  Cenario s;
  // The desktop menu's support entry leads to the settings with the two support buttons.
  auto* suporte = s.j->findChild<QAction*>(QStringLiteral("mnSuporte"));
  ASSERT_NE(suporte, nullptr);
  // The action is waited for, because it may not be enabled yet when the window reports ready.
  ASSERT_TRUE(EsperaAte([&] { return suporte->isEnabled(); }));
  suporte->trigger();
  ASSERT_TRUE(EsperaAte([&] { return s.j.Botao("bFaleConosco")->isVisible(); }));
  // Replaces the connection check. When offline, the button only gives the notice; when online,
  // exactly one URL is opened, ending in /contato.html.
  s.c->conectado = [] { return false; };
  s.j.Clica("bFaleConosco");
  EXPECT_TRUE(
      TemNota(s.j, QStringLiteral("SEM CONEXÃO COM INTERNET\r\nCONECTE-SE PARA ENVIAR MENSAGEM")))
      << s.j.Notas().join("|").toStdString();
  EXPECT_TRUE(s.abertos.empty());
  s.c->conectado = [] { return true; };
  s.j.Clica("bFaleConosco");
  ASSERT_EQ(s.abertos.size(), 1u);
  EXPECT_TRUE(s.abertos[0].toString().endsWith(QStringLiteral("/contato.html")));
}

}  // namespace
}  // namespace trelix::shell::teste
