// The drawings tab of every module that draws: after a typical run the view fills the tab, the
// wheel and Ctrl +/− zoom, a drag pans, a double click fits again; the view of a diagram keeps its
// crosshair and pans with Shift. Screenshots of every module's drawings at 1366 × 768 and at a
// device pixel ratio of 2 are written to <build>/capturas/desenhos (TRELIX_CAPTURAS_DESENHOS) and
// kept there to be looked at.
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "../projects/casos_tipicos.h"
#include "apoio.h"
#include "core/catalogo.h"
#include "core/impressao.h"
#include "shell/compartilhar.h"
#include "shell/tela_do_modulo.h"
#include "shell/vista_desenho.h"

namespace trelix::shell::teste {
namespace {

constexpr double kTolerancia = 1e-9;

void Roda(VistaDoDesenho* v, QPointF onde, int angulo, Qt::KeyboardModifiers mods = {}) {
  QWheelEvent e(onde, v->mapToGlobal(onde), QPoint(), QPoint(0, angulo), Qt::NoButton, mods,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(v, &e);
}

// A drag from `de` to `ate` with `botao` (and `mods`) held.
void Arrasta(VistaDoDesenho* v, QPoint de, QPoint ate, Qt::MouseButton botao,
             Qt::KeyboardModifiers mods = {}) {
  QTest::mousePress(v, botao, mods, de);
  QMouseEvent movimento(QEvent::MouseMove, QPointF(ate), v->mapToGlobal(QPointF(ate)), Qt::NoButton,
                        botao, mods);
  QApplication::sendEvent(v, &movimento);
  QTest::mouseRelease(v, botao, mods, ate);
}

int IndiceDaAba(TelaDoModulo* tela, const QString& legenda) {
  for (int i = 0; i < tela->count(); ++i)
    if (tela->tabText(i) == legenda) return i;
  return -1;
}

// The model point under a widget position.
Ponto NoModelo(const VistaDoDesenho* v, QPointF p) {
  const QPointF m = v->Transformacao().inverted().map(p);
  return {m.x(), m.y()};
}

TEST(Desenhos, VistaPreencheAAbaAmpliaMoveEAjusta) {
  const QString capturas = QStringLiteral(TRELIX_CAPTURAS_DESENHOS);
  ASSERT_TRUE(QDir().mkpath(capturas)) << capturas.toStdString();
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(1366, 768);
  int modulosComDesenhos = 0;
  bool algumDiagramaExplorado = false;
  const auto& casos = testes::ElementosTipicos();
  for (size_t k = 0; k < casos.size(); ++k) {
    const auto& caso = casos[k];
    const int modulo = caso.modulo;
    SCOPED_TRACE("módulo " + std::to_string(modulo) + " painel " + std::to_string(caso.painel));
    j->ExecutaModulo(modulo);
    TelaDoModulo* tela = j->Tela(modulo);
    ASSERT_NE(tela, nullptr);
    tela->setCurrentIndex(caso.painel);
    for (const auto& [nome, valor] : caso.campos) {
      QWidget* w = tela->findChild<QWidget*>(QString::fromStdString(nome));
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(QString::fromStdString(valor));
        emit e->textEdited(e->text());
      } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(std::stoi(valor));
      } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->isCheckable() && b->isChecked() != (valor == "1")) b->click();
      } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
        // The log as typed, its title row first.
        const QStringList linhas = QString::fromStdString(valor).split(QLatin1Char(';'));
        g->setRowCount(static_cast<int>(linhas.size()));
        for (int l = 0; l < linhas.size(); ++l) {
          const QStringList celulas = linhas[l].split(QLatin1Char(','));
          for (int c = 0; c < celulas.size() && c < g->columnCount(); ++c)
            g->setItem(l, c, new QTableWidgetItem(celulas[c]));
        }
      }
    }
    j->Calcula(modulo, caso.painel);
    j.EsperaCalculo();
    if (j.MensagemVisivel()) j->CaixaMensagem()->Fecha();
    // The results tab the run opens once the summary is closed, before the drawings are shown.
    EsperaAte([&] { return !j->Estado().ResultadoPendente; }, 3000);
    QApplication::processEvents();
    const int aba = IndiceDaAba(tela, QStringLiteral("Desenhos"));
    ASSERT_GE(aba, 0);
    if (!tela->isTabVisible(aba)) continue;  // this run draws nothing
    ++modulosComDesenhos;
    tela->setCurrentIndex(aba);
    QApplication::processEvents();
    QWidget* pagina = tela->widget(aba);
    auto* paginas = pagina->findChild<QStackedWidget*>();
    ASSERT_NE(paginas, nullptr);
    auto* escolha = pagina->findChild<QComboBox*>();
    EXPECT_EQ(escolha != nullptr, paginas->count() > 1);
    const std::string_view p = Catalogo()[static_cast<size_t>(modulo)].prefixo;
    const QString prefixo = QString::fromUtf8(p.data(), static_cast<qsizetype>(p.size()));

    for (int d = 0; d < paginas->count(); ++d) {
      if (escolha) escolha->setCurrentIndex(d);
      tela->setCurrentIndex(aba);
      QApplication::processEvents();
      ASSERT_EQ(tela->currentIndex(), aba);
      auto* v = paginas->currentWidget()->findChild<VistaDoDesenho*>();
      ASSERT_NE(v, nullptr);
      SCOPED_TRACE(v->objectName().toStdString());
      // The view takes the tab's width and most of its height, whatever the drawing's shape.
      EXPECT_GE(v->width(), pagina->width() - 40);
      EXPECT_GE(v->height(), pagina->height() * 3 / 5);

      const QString base =
          capturas + QStringLiteral("/%1caso%2-desenho%3").arg(prefixo).arg(k + 1).arg(d + 1);
      EXPECT_TRUE(j->grab().save(base + QStringLiteral("-1366x768.png")));
      // The same window painted at twice the pixels, as on a screen at scale 2.
      QImage dobro(j->size() * 2, QImage::Format_ARGB32);
      dobro.setDevicePixelRatio(2);
      dobro.fill(Qt::white);
      j->render(&dobro);
      EXPECT_TRUE(dobro.save(base + QStringLiteral("-escala2.png")));
      // The sheet its EXPORTAR writes (at 150 dpi here: the same composition, a smaller file).
      auto* compartilhamento = j->findChild<Compartilhamento*>(QStringLiteral("compartilhamento"));
      ASSERT_NE(compartilhamento, nullptr);
      const FolhaDeDesenho folha = DesenhoNaFolha(v->Atual(), compartilhamento->Carimbo(modulo));
      EXPECT_TRUE(ImagemDaFolha(folha, 150).save(base + QStringLiteral("-folha.png")));

      // Wheel about the pointer: the model point under it stays under it.
      const QPointF ponto(v->width() * 0.3, v->height() * 0.4);
      const Ponto antes = NoModelo(v, ponto);
      Roda(v, ponto, 120);
      EXPECT_NEAR(v->Zoom(), 1.25, kTolerancia);
      const Ponto depois = NoModelo(v, ponto);
      const double tolModelo = 1e-6 * std::max(v->Atual().vista.Largura(), 1.0);
      EXPECT_NEAR(depois.x, antes.x, tolModelo);
      EXPECT_NEAR(depois.y, antes.y, tolModelo);
      Roda(v, ponto, -240);
      EXPECT_NEAR(v->Zoom(), 1 / 1.25, kTolerancia);
      // Ctrl + / Ctrl − / Ctrl 0 with the keyboard on the view, where opening the tab put it.
      if (d == 0) EXPECT_TRUE(v->hasFocus());
      v->setFocus();
      QTest::keyClick(v, Qt::Key_Plus, Qt::ControlModifier);
      QTest::keyClick(v, Qt::Key_Equal, Qt::ControlModifier);
      EXPECT_NEAR(v->Zoom(), 1.25, kTolerancia);
      QTest::keyClick(v, Qt::Key_Minus, Qt::ControlModifier);
      EXPECT_NEAR(v->Zoom(), 1, kTolerancia);
      QTest::keyClick(v, Qt::Key_Plus, Qt::ControlModifier);
      QTest::keyClick(v, Qt::Key_0, Qt::ControlModifier);
      EXPECT_NEAR(v->Zoom(), 1, kTolerancia);
      for (int i = 0; i < 60; ++i) QTest::keyClick(v, Qt::Key_Plus, Qt::ControlModifier);
      EXPECT_NEAR(v->Zoom(), VistaDoDesenho::kZoomMaximo, kTolerancia);
      QTest::keyClick(v, Qt::Key_0, Qt::ControlModifier);

      // A drag moves the drawing with the pointer: left button on a drawing, middle button or
      // Shift + left on a diagram, whose left button shows the crosshair.
      const Ponto centro = v->Centro();
      const QPoint de(v->width() / 2, v->height() / 2), ate = de + QPoint(40, -30);
      const double s = v->Transformacao().m11();
      if (v->Atual().exploracao) {
        QTest::mousePress(v, Qt::LeftButton, {}, de);
        EXPECT_TRUE(v->Mira());
        QTest::mouseRelease(v, Qt::LeftButton, {}, de);
        EXPECT_NEAR(v->Centro().x, centro.x, kTolerancia);
        Arrasta(v, de, ate, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_FALSE(v->Mira());
        EXPECT_TRUE(v->toolTip().contains(QStringLiteral("Shift")));
        algumDiagramaExplorado = true;
      } else {
        Arrasta(v, de, ate, Qt::LeftButton);
      }
      EXPECT_NEAR(v->Centro().x, centro.x - 40 / s, 1e-6 / s);
      EXPECT_NEAR(v->Centro().y, centro.y - 30 / s, 1e-6 / s);
      Arrasta(v, ate, de, Qt::MiddleButton);
      EXPECT_NEAR(v->Centro().x, centro.x, 1e-6 / s);
      // Zoomed and moved, a double click shows the whole drawing again.
      Roda(v, ponto, 360);
      Arrasta(v, de, ate, Qt::MiddleButton);
      QTest::mouseDClick(v, Qt::LeftButton, {}, de);
      EXPECT_NEAR(v->Zoom(), 1, kTolerancia);
      EXPECT_NEAR(v->Centro().x, centro.x, 1e-6 / s);
      EXPECT_NEAR(v->Centro().y, centro.y, 1e-6 / s);
    }
  }
  // Sections, footings, slabs, piles, diagrams: most modules draw.
  EXPECT_GE(modulosComDesenhos, 5);
  EXPECT_TRUE(algumDiagramaExplorado);
}

// In the solution cards the wheel belongs to the list: only Ctrl + wheel zooms a card's drawing.
TEST(Desenhos, CartaoSoAmpliaComCtrl) {
  Desenho d{.vista = {0, 0, 2, 1}};
  VistaDoDesenho v;
  v.DefineInteracao(VistaDoDesenho::Interacao::ComCtrl);
  v.DefineDesenho(d);
  v.resize(400, 200);
  QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  e.accept();
  QApplication::sendEvent(&v, &e);
  EXPECT_FALSE(e.isAccepted());  // passed on to the list
  EXPECT_NEAR(v.Zoom(), 1, kTolerancia);
  Roda(&v, QPointF(100, 100), 120, Qt::ControlModifier);
  EXPECT_NEAR(v.Zoom(), 1.25, kTolerancia);
  // A plain picture (panel figure) never zooms.
  VistaDoDesenho figura;
  figura.DefineDesenho(d);
  figura.resize(400, 200);
  Roda(&figura, QPointF(100, 100), 120, Qt::ControlModifier);
  EXPECT_NEAR(figura.Zoom(), 1, kTolerancia);
  QTest::mouseDClick(&figura, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(figura.focusPolicy(), Qt::NoFocus);
}

// Height of the dark rows of the view, in its own (logical) pixels at any scale factor.
double AlturaDaTinta(VistaDoDesenho& v) {
  const QImage imagem = v.grab().toImage();
  int linhas = 0;
  for (int y = 0; y < imagem.height(); ++y)
    for (int x = 0; x < imagem.width(); ++x)
      if (imagem.pixelColor(x, y).lightness() < 128) {
        ++linhas;
        break;
      }
  return linhas / imagem.devicePixelRatio();
}

// A label sized for a small drawing does not fill a wide screen when the drawing is fitted;
// zooming in enlarges it again.
TEST(Desenhos, TextoAjustadoNaoPassaDoMaximo) {
  Desenho d{.vista = {0, 0, 100, 50}};
  d.Adiciona(Texto{{50, 25}, "HH", 12, Ancora::Centro});  // 96 px at 8 px per unit
  VistaDoDesenho vista;
  vista.DefineInteracao(VistaDoDesenho::Interacao::Completa);
  vista.DefineDesenho(d);
  vista.resize(800, 400);
  const double ajustada = AlturaDaTinta(vista);
  EXPECT_LE(ajustada, VistaDoDesenho::kAlturaMaximaDoTextoPx);
  EXPECT_GE(ajustada, VistaDoDesenho::kAlturaMaximaDoTextoPx / 2);
  vista.Amplia(2, QPointF(400, 200));
  EXPECT_GT(AlturaDaTinta(vista), ajustada + 5);
}

// A label far smaller than the screen's pixels stays readable in a view that explores: it is
// painted at the minimum height; a plain picture keeps the drawing's own proportions.
TEST(Desenhos, TextoNuncaFicaMenorQueOMinimo) {
  Desenho d{.vista = {0, 0, 100, 50}};
  d.Adiciona(Texto{{50, 25}, "HHHH", 0.5, Ancora::Centro});  // 2 px at 4 px per unit
  VistaDoDesenho figura;
  figura.DefineDesenho(d);
  figura.resize(400, 200);
  EXPECT_LE(AlturaDaTinta(figura), 3);
  VistaDoDesenho vista;
  vista.DefineInteracao(VistaDoDesenho::Interacao::Completa);
  vista.DefineDesenho(d);
  vista.resize(400, 200);
  EXPECT_GE(AlturaDaTinta(vista), 7);  // the capitals of an 11 px font
}

}  // namespace
}  // namespace trelix::shell::teste
