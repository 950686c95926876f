// What a run hands back besides text reaches the window: progress on the processing overlay and
// its cancel, fields rewritten on the panel, the result tabs (drawings, tables, solutions), and
// the panel's reaction to what is typed. A module of the test's own stands in for module 1; the
// display lists are painted with the geometry the engine gave them.
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <QPicture>
#include <QProgressBar>
#include <QTableWidget>
#include <chrono>
#include <thread>

#include "apoio.h"
#include "shell/cartoes.h"
#include "shell/lista.h"
#include "shell/painel_qt.h"
#include "shell/tela_do_modulo.h"
#include "shell/vista_desenho.h"

namespace trelix::shell::teste {
namespace {

using T = TipoDeControle;

// A = 999: a search that only ends when cancelled. Otherwise: a result of every kind.
void CalculaDeTeste(Calculo& c) {
  const double a = c.entradas.NumeroSI("FR_eA");
  if (a > 9) {  // 999 cm
    for (int i = 0; !c.Interrompido(); ++i) {
      c.Progresso((i % 100) / 100.0, "passo " + std::to_string(i));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    c.ParaComNota("CÁLCULO INTERROMPIDO", kNotaAviso);
  }
  c.Linha("::DADOS DE ENTRADA::");
  c.Linha("  A(m): " + std::to_string(a));
  c.Valor("A", a, "m");
  Desenho d{.nome = "teste", .titulo = "Seção", .vista = {0, 0, 2, 1}};
  d.Adiciona(Poligono{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, Cor{200, 200, 200}, Traco{}});
  c.Desenha(d);
  c.AdicionaTabela(Tabela{.nome = "t",
                          .titulo = "Tabela",
                          .cabecalho = {"x", "y"},
                          .linhas = {{"1", "2"}, {"3", "4"}, {"5", "6"}}});
  c.AdicionaSolucao(Solucao{.titulo = "Primeira", .itens = {{"Taxa", "1%"}}, .economia = 0});
  c.AdicionaSolucao(Solucao{.titulo = "Segunda", .itens = {{"Taxa", "2%"}}, .economia = 1});
  c.ReescreveCampo("FR_eB", "42");
  c.Resumo("PRONTO");
}

Painel PainelDeTeste() {
  Painel p;
  p.modulo = 1;
  p.listaDeEntrada = "FR_lEntrada";
  p.itens = {
      {.tipo = T::Cabecalho, .legenda = "Dados", .tag = kTagCabecalho},
      {.tipo = T::Edit,
       .nome = "FR_eA",
       .legenda = "A (cm)",
       .padrao = "50",
       .helpContext = 101,
       .tag = 1,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = "FR_eB",
       .legenda = "B (cm)",
       .padrao = "1",
       .helpContext = 102,
       .tag = 2,
       .oculto = true},
  };
  return p;
}

struct ModuloDeTeste {
  Painel painel = PainelDeTeste();
  DefinicaoDoModulo def{.numero = 1,
                        .painel = &painel,
                        .calcula = CalculaDeTeste,
                        .valores = {{"A", "m", ""}},
                        // B is shown only for A above 100 cm.
                        .aoEditar = [](Entradas& e, const std::string&) {
                          e.Campo("FR_eB").visivel = LeNumeroDoCampo(e.Texto("FR_eA")) > 100;
                        }};
  ConfiguracaoDaJanela Configuracao() {
    ConfiguracaoDaJanela cfg;
    cfg.modulos = [this](int n) { return n == 1 ? &def : nullptr; };
    cfg.atrasoDoProcessamentoMs = 0;
    return cfg;
  }
};

ItemDaLista* LinhaDe(const JanelaDeTeste& j, const char* nome) {
  return j->Tela(1)->Paineis().front()->ItemDo(nome);
}

TEST(Resultados, ProgressoNaSobreposicaoECancelarEncerraABusca) {
  PastaTemporaria pasta;
  ModuloDeTeste m;
  JanelaDeTeste j(pasta, m.Configuracao());
  j.AbreNoMenu("QV_liFR");
  j.Digita("FR_eA", QStringLiteral("999"));
  j.Clica("FR_bCalcular");
  ASSERT_TRUE(EsperaAte([&] {
    return j->Processando()->isVisible() && j->Processando()->Progresso().startsWith("passo");
  }));
  EXPECT_TRUE(j.Acha<QProgressBar>(QStringLiteral("pbProcessando"))->isVisible());
  EXPECT_FALSE(j.Botao("FR_bCalcular")->isEnabled());  // one run at a time
  QAbstractButton* cancelar = j.Botao("bCancelarCalculo");
  ASSERT_TRUE(cancelar->isVisible());
  QTest::mouseClick(cancelar, Qt::LeftButton);
  j.EsperaCalculo();
  EXPECT_TRUE(
      EsperaAte([&] { return j.Notas().contains(QStringLiteral("CÁLCULO INTERROMPIDO")); }));
  EXPECT_FALSE(j->Processando()->isVisible());
  EXPECT_TRUE(j.Botao("FR_bCalcular")->isEnabled());
  EXPECT_FALSE(j->Estado().ResultadoPendente);

  // The flag belongs to the cancelled run: the next one goes to its end.
  j.Digita("FR_eA", QStringLiteral("50"));
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  EXPECT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  EXPECT_EQ(j.TextoDaMensagem(), QStringLiteral("PRONTO"));
}

TEST(Resultados, CamposReescritosEAbasDeResultadoSeguemOCalculo) {
  PastaTemporaria pasta;
  ModuloDeTeste m;
  JanelaDeTeste j(pasta, m.Configuracao());
  j.AbreNoMenu("QV_liFR");
  TelaDoModulo* tela = j->Tela(1);
  ASSERT_NE(tela, nullptr);
  auto abaVisivel = [&](const QString& legenda) {
    for (int i = 0; i < tela->count(); ++i)
      if (tela->tabText(i) == legenda) return tela->isTabVisible(i);
    return false;
  };
  EXPECT_FALSE(abaVisivel(QStringLiteral("Desenhos")));
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  EXPECT_EQ(j.Edit("FR_eB")->text(), QStringLiteral("42"));
  EXPECT_TRUE(abaVisivel(QStringLiteral("Desenhos")));
  EXPECT_TRUE(abaVisivel(QStringLiteral("Tabelas")));
  EXPECT_TRUE(abaVisivel(QStringLiteral("Soluções")));
  auto* vista = j.Acha<VistaDoDesenho>(QStringLiteral("FR_imgteste"));
  ASSERT_NE(vista, nullptr);
  EXPECT_EQ(vista->Atual().itens.size(), 1u);
  auto* tabela = j.Acha<QTableWidget>(QStringLiteral("FR_grdt"));
  ASSERT_NE(tabela, nullptr);
  EXPECT_EQ(tabela->rowCount(), 3);
  EXPECT_EQ(tabela->item(2, 1)->text(), QStringLiteral("6"));
  auto* economica = j.Acha<QFrame>(QStringLiteral("FR_Solucao1"));
  auto* cara = j.Acha<QFrame>(QStringLiteral("FR_Solucao2"));
  ASSERT_TRUE(economica && cara);
  EXPECT_TRUE(economica->styleSheet().contains(CorDaSolucao({.economia = 0}).name()));
  EXPECT_TRUE(cara->styleSheet().contains(CorDaSolucao({.economia = 1}).name()));

  // Reading the summary delivers the report to the results tab.
  j->CaixaMensagem()->Fecha();
  EXPECT_TRUE(EsperaAte([&] { return tela->currentIndex() == tela->IndiceDosResultados(); }));
}

TEST(Resultados, ReacaoDoPainelMostraEEscondeLinhas) {
  PastaTemporaria pasta;
  ModuloDeTeste m;
  JanelaDeTeste j(pasta, m.Configuracao());
  j.AbreNoMenu("QV_liFR");
  EXPECT_TRUE(LinhaDe(j, "FR_eB")->oculto);
  j.Digita("FR_eA", QStringLiteral("150"));
  EXPECT_FALSE(LinhaDe(j, "FR_eB")->oculto);
  EXPECT_TRUE(EsperaAte([&] { return LinhaDe(j, "FR_eB")->isVisible(); }));
  j.Digita("FR_eA", QStringLiteral("15"));
  EXPECT_TRUE(LinhaDe(j, "FR_eB")->oculto);
  // A hidden row is not a pending field and the snapshot says it is hidden.
  EXPECT_FALSE(j->Tela(1)->Paineis().front()->Instantaneo().Campo("FR_eB").visivel);
}

// A panel's buttons reach its reaction too: module 9's log grows and shrinks by its buttons.
TEST(Resultados, BotoesDoPainelAcionamAReacao) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->ExecutaModulo(9);
  auto* grade = j.Acha<QTableWidget>(QStringLiteral("CC_sgSondagem"));
  ASSERT_NE(grade, nullptr);
  j.Combo("CC_cSolo")->setCurrentIndex(0);
  j.Digita("CC_eSPT", QStringLiteral("7"));
  j.Clica("CC_bAdicionarSondagem");
  j.Digita("CC_eSPT", QStringLiteral("12"));
  j.Clica("CC_bAdicionarSondagem");
  ASSERT_EQ(grade->rowCount(), 3);  // the title row and two metres
  EXPECT_EQ(grade->item(2, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(grade->item(2, 2)->text(), QStringLiteral("12"));
  j.Clica("CC_bRemoverSondagem");
  EXPECT_EQ(grade->rowCount(), 2);
  EXPECT_EQ(grade->item(1, 2)->text(), QStringLiteral("7"));
}

TEST(Desenho, TransformacaoEncaixaAVistaCentralizadaComYParaCima) {
  const QTransform m = TransformacaoDaVista({0, 0, 2, 1}, QRectF(0, 0, 400, 400));
  // 200 px per unit; the 2 x 1 box is centred vertically (100 px above and below).
  EXPECT_EQ(m.map(QPointF(0, 0)), QPointF(0, 300));
  EXPECT_EQ(m.map(QPointF(2, 1)), QPointF(400, 100));
  EXPECT_EQ(m.map(QPointF(1, 0.5)), QPointF(200, 200));
}

TEST(Desenho, PintorDesenhaAGeometriaDaLista) {
  // A transparent background paints nothing: what the picture holds is the disc alone, at the
  // centre of the target with a radius of 0.25 · 200 px.
  Desenho d{.vista = {0, 0, 2, 1}, .fundo = {0, 0, 0, 0}};
  d.Adiciona(Circulo{{1, 0.5}, 0.25, Cor{}, std::nullopt});
  QPicture figura;
  QPainter p(&figura);
  PintaDesenho(p, d, QRectF(0, 0, 400, 200));
  p.end();
  const QRect caixa = figura.boundingRect();
  EXPECT_NEAR(caixa.left(), 150, 1);
  EXPECT_NEAR(caixa.top(), 50, 1);
  EXPECT_NEAR(caixa.width(), 100, 2);
  EXPECT_NEAR(caixa.height(), 100, 2);
}

// A diagram that can be explored: the crosshair shows while the button is held, snaps to a
// recorded point within 2.5 % of the view's smaller side and reads the position elsewhere.
TEST(Desenho, MiraDoDiagramaEncaixaNosPontosEMostraOsMomentos) {
  Desenho d{.vista = {-10, -10, 10, 10}};
  d.exploracao = Exploracao{{{5, 5}, {-4, 2}}, "Mdx", "Mdy", " KN.m", "0.000"};
  VistaDoDesenho v;
  v.DefineDesenho(d);
  v.resize(400, 400);  // 20 px per kN·m, origin at (200, 200); snaps within 10 px
  auto pixel = [](double x, double y) { return QPointF(200 + 20 * x, 200 - 20 * y); };
  EXPECT_FALSE(v.Mira());
  QTest::mousePress(&v, Qt::LeftButton, {}, pixel(5.3, 4.8).toPoint());
  ASSERT_TRUE(v.Mira());
  EXPECT_TRUE(v.Mira()->encaixada);
  EXPECT_EQ(v.Mira()->linhaX, "Mdx 5.000 KN.m");
  EXPECT_EQ(v.Mira()->linhaY, "Mdy 5.000 KN.m");
  v.grab();  // paints the crosshair without failing
  // Dragged away from every point: the moments under the pointer.
  QMouseEvent arrasto(QEvent::MouseMove, pixel(1, -2), v.mapToGlobal(pixel(1, -2)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&v, &arrasto);
  ASSERT_TRUE(v.Mira());
  EXPECT_FALSE(v.Mira()->encaixada);
  EXPECT_EQ(v.Mira()->linhaX, "Mdx 1.000 KN.m");
  EXPECT_EQ(v.Mira()->linhaY, "Mdy -2.000 KN.m");
  // Just outside the snapping distance of (−4, 2): 11 px away.
  EXPECT_FALSE(v.LeituraEm(pixel(-4, 2) + QPointF(11, 0))->encaixada);
  EXPECT_TRUE(v.LeituraEm(pixel(-4, 2) + QPointF(9, 0))->encaixada);
  QTest::mouseRelease(&v, Qt::LeftButton, {}, pixel(1, -2).toPoint());
  EXPECT_FALSE(v.Mira());

  // A drawing with nothing to explore ignores the button.
  v.DefineDesenho(Desenho{.vista = {0, 0, 1, 1}});
  QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(v.Mira());
}

TEST(Cartoes, ColunasSeguemALargura) {
  struct Caso {
    int largura, quantos, colunas;
  } casos[] = {{0, 5, 1},    {359, 5, 1},  {360, 5, 1},  {731, 5, 1},  {732, 5, 2},
               {1300, 5, 3}, {1860, 5, 5}, {1860, 2, 2}, {5000, 20, 13}, {800, 0, 1}};
  for (const Caso& c : casos)
    EXPECT_EQ(ColunasDosCartoes(c.largura, c.quantos), c.colunas)
        << c.largura << " px, " << c.quantos << " cartões";
}

// The cards are re-laid when the width changes; "Detalhes" opens the rest of a card with its
// interaction diagram.
TEST(Cartoes, GradeRearranjaAoRedimensionarEDetalhesMostramODiagrama) {
  Desenho diagrama{.nome = "roseta-1", .vista = {-1, -1, 1, 1}};
  diagrama.exploracao = Exploracao{{{0.5, 0.5}}};
  std::vector<Solucao> solucoes;
  for (int i = 0; i < 5; ++i)
    solucoes.push_back({.titulo = "4 Ø 16",
                        .itens = {{"Taxa", "1%"}},
                        .economia = i / 4.0,
                        .diagrama = i == 0 ? std::optional(diagrama) : std::nullopt});
  GradeDeCartoes grade;
  for (size_t i = 0; i < solucoes.size(); ++i)
    grade.Adiciona(CriaCartao(solucoes[i], nullptr, QStringLiteral("P_Solucao%1").arg(i + 1)));
  EXPECT_LE(grade.minimumSizeHint().width(), kLarguraMinimaDoCartao);
  grade.show();
  auto coluna = [&](int i) {
    int linha, col, a, b;
    auto* l = static_cast<QGridLayout*>(grade.layout());
    l->getItemPosition(l->indexOf(grade.findChild<QFrame*>(QStringLiteral("P_Solucao%1").arg(i))),
                       &linha, &col, &a, &b);
    return std::pair(linha, col);
  };
  for (auto [largura, colunas] : {std::pair(1300, 3), std::pair(500, 1), std::pair(1900, 5)}) {
    grade.resize(largura, 600);
    QApplication::processEvents();
    EXPECT_EQ(grade.Colunas(), colunas) << largura;
    EXPECT_EQ(coluna(5), std::pair(4 / colunas, 4 % colunas)) << largura;
  }
  auto* primeiro = grade.findChild<QFrame*>(QStringLiteral("P_Solucao1"));
  auto* detalhes = primeiro->findChild<QWidget*>(QStringLiteral("P_Solucao1Detalhes"));
  auto* botao = primeiro->findChild<QToolButton*>(QStringLiteral("P_Solucao1BotaoDetalhes"));
  ASSERT_TRUE(detalhes && botao);
  EXPECT_TRUE(detalhes->isHidden());
  botao->setChecked(true);
  EXPECT_FALSE(detalhes->isHidden());
  auto* vista = primeiro->findChild<VistaDoDesenho*>(QStringLiteral("P_Solucao1Diagrama"));
  ASSERT_NE(vista, nullptr);
  EXPECT_EQ(vista->Atual().nome, "roseta-1");
  // Closed and opened again: the same detail, not a second copy.
  botao->setChecked(false);
  EXPECT_TRUE(detalhes->isHidden());
  botao->setChecked(true);
  EXPECT_EQ(primeiro->findChildren<VistaDoDesenho*>().size(), 1);
  // A card without a diagram and with a short list has nothing behind "Detalhes".
  auto* outro = grade.findChild<QFrame*>(QStringLiteral("P_Solucao2"));
  EXPECT_EQ(outro->findChild<QToolButton*>(QStringLiteral("P_Solucao2BotaoDetalhes")), nullptr);
}

}  // namespace

// A module whose results are shown in its own views has no empty "Resultados" tab to open:
// pre-sizing keeps its answer on the panel, the pile module opens its table.
TEST(Resultados, AbaDeRelatorioSoOndeHaRelatorio) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->ExecutaModulo(9);
  TelaDoModulo* estacas = j->Tela(9);
  ASSERT_NE(estacas, nullptr);
  EXPECT_FALSE(estacas->isTabVisible(estacas->IndiceDosResultados()));

  j->ExecutaModulo(12);
  TelaDoModulo* t = j->Tela(12);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->isTabVisible(t->IndiceDosResultados()));
  t->setCurrentIndex(0);
  j.Digita("PD_Pil_eFck", QStringLiteral("250"));
  j.Digita("PD_Pil_eAlturaLance", QStringLiteral("300"));
  j.Digita("PD_Pil_eQuantidadeDeTetos", QStringLiteral("4"));
  j.Digita("PD_Pil_eAreaDeInfluencia", QStringLiteral("20"));
  j.Clica("PD_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  ASSERT_TRUE(EsperaAte([&] { return !j->Estado().ResultadoPendente; }));
  EXPECT_EQ(t->currentIndex(), 0);  // the answer stays with the panel that asked for it

  // Back in a module with a report, delivery opens it as before.
  j->ExecutaModulo(1);
  TelaDoModulo* fr = j->Tela(1);
  EXPECT_TRUE(fr->isTabVisible(fr->IndiceDosResultados()));
  EXPECT_EQ(fr->IndiceDaEntrega(), fr->IndiceDosResultados());
}

}  // namespace trelix::shell::teste
