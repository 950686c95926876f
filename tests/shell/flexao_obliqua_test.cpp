// Biaxial bending in the window: the bar grid follows the bar count (rows and list item height),
// a run from typed bars to the summary and the drawings, and the grid restored at the next start.
#include <QDir>
#include <QHeaderView>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <algorithm>
#include <QTableWidget>
#include <QTextBrowser>

#include "apoio.h"
#include "shell/lista.h"
#include "shell/tela_do_modulo.h"

namespace trelix::shell::teste {
namespace {

QTableWidget* Grade(const JanelaDeTeste& j) {
  return j.Acha<QTableWidget>(QStringLiteral("FO_grdArm"));
}

QString Celula(QTableWidget* t, int r, int c) {
  const QTableWidgetItem* i = t->item(r, c);
  return i ? i->text() : QString();
}

void DefineCelula(QTableWidget* t, int r, int c, const char* texto) {
  t->setItem(r, c, new QTableWidgetItem(QString::fromLatin1(texto)));
}

TEST(FlexaoObliquaNaJanela, GradeSegueAQuantidadeECalcula) {
  PastaTemporaria pasta;
  {
    JanelaDeTeste j(pasta);
    j.AbreNoMenu("QV_liFOC");
    ASSERT_EQ(j->ModuloAtual(), 10);
    auto* barras = j.Acha<QSpinBox>(QStringLiteral("FO_nBarras"));
    QTableWidget* grade = Grade(j);
    ASSERT_TRUE(barras && grade);
    EXPECT_EQ(barras->minimum(), 1);
    EXPECT_EQ(grade->rowCount(), 2);  // header row and one bar
    // The titles' row is a heading, not a cell to edit; the bar numbers keep a narrow column.
    ASSERT_NE(grade->item(0, 1), nullptr);
    EXPECT_FALSE(grade->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grade->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grade->horizontalHeader()->isVisible());
    EXPECT_EQ(grade->columnWidth(0), 30);
    auto* item = qobject_cast<ItemDaLista*>(grade->parentWidget());
    ASSERT_NE(item, nullptr);
    const int alturaDeUma = -item->tagDoItem;

    barras->setValue(4);
    ASSERT_EQ(grade->rowCount(), 5);
    EXPECT_FALSE(grade->item(0, 2)->flags() & Qt::ItemIsEditable);  // still a heading
    EXPECT_EQ(Celula(grade, 4, 0), QStringLiteral("4"));
    EXPECT_EQ(Celula(grade, 4, 1), QStringLiteral("0.0"));
    EXPECT_GT(-item->tagDoItem, alturaDeUma);  // the list item grew with the rows

    const char* coordenadas[4][2] = {{"-6", "-21"}, {"6", "-21"}, {"6", "21"}, {"-6", "21"}};
    for (int i = 0; i < 4; ++i) {
      DefineCelula(grade, i + 1, 1, coordenadas[i][0]);
      DefineCelula(grade, i + 1, 2, coordenadas[i][1]);
    }
    j.Combo("FO_cTipoAco")->setCurrentIndex(1);
    j.Digita("FO_eFck", QStringLiteral("250"));
    j.Digita("FO_eBw", QStringLiteral("20"));
    j.Digita("FO_eH", QStringLiteral("50"));
    j.Digita("FO_eFzk", QStringLiteral("-10000"));  // tension
    j.Digita("FO_eMx", QStringLiteral("4000"));
    j.Digita("FO_eMy", QStringLiteral("0"));
    j.Clica("FOC_bCalcular");
    j.EsperaCalculo();
    ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }))
        << j.Notas().join("|").toStdString();
    EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("Bitola comercial ideal:")));
    EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("cm² por barra")));
    const ResultadoDoModulo& r = j->Estado().Resultado;
    ASSERT_NE(r.Valor("AS"), nullptr);
    EXPECT_NEAR(r.Valor("nBarras")->valor, 4, 0);
    // The rosette is explored with the crosshair, as the column's.
    const auto roseta = std::find_if(r.desenhos.begin(), r.desenhos.end(),
                                     [](const Desenho& d) { return d.nome == "roseta"; });
    ASSERT_NE(roseta, r.desenhos.end());
    EXPECT_TRUE(roseta->exploracao);
    j.Clica("bFecharMensagem");
    const QString destino = qEnvironmentVariable("TRELIX_CAPTURAS");
    if (!destino.isEmpty()) {
      QDir().mkpath(destino);
      for (QSize tamanho : {QSize(1366, 768), QSize(1920, 1080)}) {
        j->resize(tamanho);
        for (const char* aba : {"Dados", "Desenhos"}) {
          auto* abas = j->Tela(10);
          for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == QLatin1String(aba)) abas->setCurrentIndex(i);
          QApplication::processEvents();
          j->grab().save(destino + QStringLiteral("/foc-%1-%2.png").arg(QLatin1String(aba)).arg(tamanho.width()));
        }
      }
    }

    barras->setValue(2);  // fewer bars: the grid keeps the first rows
    EXPECT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(Celula(grade, 2, 1), QStringLiteral("6"));
  }
  // The next start restores the count and the bars.
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j.Acha<QSpinBox>(QStringLiteral("FO_nBarras"))->value(), 2);
  QTableWidget* grade = Grade(j);
  ASSERT_NE(grade, nullptr);
  ASSERT_EQ(grade->rowCount(), 3);
  EXPECT_EQ(Celula(grade, 1, 2), QStringLiteral("-21"));
}

// The run opens on the module's own results; the results tab then shows this run's report, and
// the next run's after it.
TEST(FlexaoObliquaNaJanela, EntregaAbreOsResultadosDoModuloEORelatorioEsperaNaAba) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFOC");
  TelaDoModulo* tela = j->Tela(10);
  ASSERT_NE(tela, nullptr);
  j.Acha<QSpinBox>(QStringLiteral("FO_nBarras"))->setValue(4);
  QTableWidget* grade = Grade(j);
  const char* coordenadas[4][2] = {{"-6", "-21"}, {"6", "-21"}, {"6", "21"}, {"-6", "21"}};
  for (int i = 0; i < 4; ++i) {
    DefineCelula(grade, i + 1, 1, coordenadas[i][0]);
    DefineCelula(grade, i + 1, 2, coordenadas[i][1]);
  }
  j.Combo("FO_cTipoAco")->setCurrentIndex(1);
  j.Digita("FO_eFck", QStringLiteral("250"));
  j.Digita("FO_eBw", QStringLiteral("20"));
  j.Digita("FO_eH", QStringLiteral("50"));
  j.Digita("FO_eFzk", QStringLiteral("50000"));
  j.Digita("FO_eMy", QStringLiteral("0"));
  auto relatorio = [&j] {
    auto* b = j.Acha<QTextBrowser>(QStringLiteral("FOC_brRelatorio"));
    return b ? b->toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')) : QString();
  };
  for (const char* mx : {"3000", "2000"}) {
    SCOPED_TRACE(mx);
    tela->setCurrentIndex(0);
    j.Digita("FO_eMx", QString::fromLatin1(mx));
    j.Clica("FOC_bCalcular");
    j.EsperaCalculo();
    ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }))
        << j.Notas().join("|").toStdString();
    j.Clica("bFecharMensagem");
    ASSERT_TRUE(EsperaAte([&] { return tela->tabText(tela->currentIndex()) == "Tabelas"; }));
    tela->setCurrentIndex(tela->IndiceDosResultados());
    const QString esperado = QStringLiteral("Mxk(N.m): ") + QString::fromLatin1(mx) + "0";
    EXPECT_TRUE(EsperaAte([&] { return relatorio().contains(esperado); }))
        << relatorio().left(400).toStdString();
    EXPECT_TRUE(relatorio().contains(QStringLiteral("ARMADURA DE FLEXÃO COMPOSTA OBLÍQUA")));
  }
}

// The bar count's step arrows: two buttons inside the box, each big enough to hit, each with its
// chevron drawn in the text colour (the style sheet alone left two slivers of line).
TEST(FlexaoObliqua, SetasDaQuantidadeDeBarrasDesenhadasInteiras) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFOC");
  QApplication::processEvents();
  auto* barras = j.Acha<QSpinBox>(QStringLiteral("FO_nBarras"));
  ASSERT_NE(barras, nullptr);
  barras->setValue(4);
  QStyleOptionSpinBox opcao;
  opcao.initFrom(barras);
  opcao.subControls = QStyle::SC_All;
  opcao.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QImage imagem = barras->grab().toImage();
  for (const QStyle::SubControl sc : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
    const QRect r = barras->style()->subControlRect(QStyle::CC_SpinBox, &opcao, sc, barras);
    EXPECT_TRUE(barras->rect().contains(r)) << sc;
    EXPECT_GE(r.width(), 16) << sc;
    EXPECT_GE(r.height(), 8) << sc;
    int escuros = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        escuros += qGray(imagem.pixel(x * imagem.width() / barras->width(),
                                      y * imagem.height() / barras->height())) < 160;
    EXPECT_GE(escuros, 4) << sc;
  }
}

}  // namespace
}  // namespace trelix::shell::teste
