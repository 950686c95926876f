// The window from start to exit: first start, module 1's worked example end to end, restoring
// what was typed, the report settings, the run that blocks navigation, closing with a result
// pending, the panel switches.
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QDir>
#include <QHeaderView>
#include <QFontMetrics>
#include <QClipboard>
#include <QFile>
#include <QScrollArea>
#include <atomic>
#include <chrono>
#include <thread>

#include "apoio.h"
#include "shell/abas.h"
#include "shell/compartilhar.h"
#include "shell/vista_desenho.h"
#include "core/catalogo.h"
#include "modules/beams/flexao_retangular.h"
#include "modules/registro.h"
#include "persistence/conteudo.h"

namespace trelix::shell::teste {
namespace {

namespace fr = vigas::fr;

QString SemNbsp(QString s) { return s.replace(QChar::Nbsp, QLatin1Char(' ')); }

QString RelatorioHtml(const JanelaDeTeste& j) {
  auto* b = j.Acha<QTextBrowser>(QStringLiteral("FR_brRelatorio"));
  return b ? SemNbsp(b->toPlainText()) : QString();
}

Abas* AbasDoModulo1(const JanelaDeTeste& j) { return j.Acha<Abas>("tabFR"); }

// Runs the example and closes the summary.
void CalculaExemplo(const JanelaDeTeste& j) {
  DigitaExemploDoModulo1(j);
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
}

TEST(Janela, PrimeiroInicioMostraOsPadroesEGravaDefault) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j->windowTitle(), QStringLiteral("Trelix 14.26"));
  if (TelaComporta(800, 600)) EXPECT_EQ(j->centralWidget()->size(), QSize(800, 600));
  EXPECT_TRUE(std::filesystem::exists(pasta.Padrao()));
  EXPECT_FALSE(std::filesystem::exists(pasta.Dados()));  // nothing typed, nothing saved yet

  EXPECT_EQ(j->ModuloAtual(), 0);
  auto* tab = j.Acha<Abas>("tabTrelix");
  EXPECT_TRUE(tab->isVisible());
  EXPECT_EQ(tab->tabText(0), QStringLiteral("MÓDULOS"));
  EXPECT_EQ(tab->tabText(1), QStringLiteral("AJUSTES"));
  EXPECT_EQ(tab->currentIndex(), 0);

  // Panel defaults, criteria rows included.
  EXPECT_EQ(j.Combo("FR_cTipoAco")->currentIndex(), -1);
  EXPECT_EQ(j.Edit("FR_eFck")->text(), QString());
  EXPECT_EQ(j.Edit("FR_eGAMAC")->text(), QStringLiteral("1.4"));
  EXPECT_EQ(j.Edit("FR_eGAMAS")->text(), QStringLiteral("1.15"));
  EXPECT_TRUE(j.Botao("FR_cGarantirDutilidade")->isChecked());
  EXPECT_FALSE(j.Botao("FR_cUnidadesSI")->isChecked());

  // Settings defaults.
  for (const char* nome :
       {"cSalvarDadosAutomaticamente", "QV_sExibirDicas", "cOrganizarMenuPorRecentes",
        "cAlternarParaAbaDeResultadosAutomativamente", "cMemoriaDeCalculoComFormatacao",
        "cCabecalhoNosRelatorios", "cListarVariaveisNoInicio"})
    EXPECT_TRUE(j.Botao(nome)->isChecked()) << nome;
  QComboBox* formato = j.Combo("cFormatoCompartilhar");
  ASSERT_EQ(formato->count(), 3);
  EXPECT_EQ(formato->itemText(0), QStringLiteral("PDF"));
  EXPECT_EQ(formato->currentIndex(), 0);
  for (const char* nome : {"eID1", "eID2", "eID3"}) EXPECT_TRUE(j.Edit(nome)->text().isEmpty());
  EXPECT_EQ(j.Edit("eID2")->placeholderText(), QStringLiteral("Endereço"));

  // DEFAULT.DAT holds the form defaults: loading it into a plain form gives them back.
  FormularioEmMemoria f;
  f.AdicionaEdit("FR_eGAMAC", 0, "?").AdicionaSwitch("cSalvarDadosAutomaticamente", 0, false);
  auto texto = LeArquivo(pasta.Padrao(), 1 << 20);
  ASSERT_TRUE(texto);
  EXPECT_EQ(CarregarTodoConteudoDoUsuario(f, *texto), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("FR_eGAMAC"), "1.4");
}

TEST(Janela, TemporizadoresDaJanela) {
  struct Caso {
    const char* nome;
    int intervalo;
    bool umaVez;
  };
  const Caso casos[] = {
      {"tShow", 200, true},         {"tResize", 250, true}, {"tMudarTabAtual", 500, true},
      {"tNotas", 250, false},       {"tDica", 500, false},  {"tPosicDica", 250, false},
      {"tProcessando", 300, false},
  };
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto* t = j->findChild<QTimer*>(QString::fromLatin1(c.nome));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->interval(), c.intervalo);
    EXPECT_EQ(t->isSingleShot(), c.umaVez);
  }
}

TEST(Janela, CadaControleDoPainelTemSeuNomeDeComponente) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  for (const ItemDoPainel* item : vigas::PainelFlexaoRetangular().Controles())
    EXPECT_NE(j->findChild<QWidget*>(QString::fromStdString(item->nome)), nullptr) << item->nome;
  for (const char* nome : {"tabFR", "FR_lEntrada", "FR_bCalcular", "FR_bVoltar", "FR_lBrowser",
                           "QV_lMenu", "QV_lConfig", "QV_tiMenu", "QV_tiConfig", "bRemover",
                           "pMenuAdicional", "rProcessando", "rMensagem", "rMensagemConf"})
    EXPECT_NE(j->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
}

TEST(Janela, ExemploDoModulo1DoCalcularAoRelatorioEDepoisRestaurado) {
  PastaTemporaria pasta;
  {
    JanelaDeTeste j(pasta);
    j.AbreNoMenu("QV_liFR");
    ASSERT_EQ(j->ModuloAtual(), 1);
    Abas* abas = AbasDoModulo1(j);
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Dados"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Resultados"));
    auto* resultado = j.Acha<QStackedWidget>("FR_lBrowser");
    auto* nenhum = qobject_cast<QLabel*>(resultado->currentWidget());
    ASSERT_NE(nenhum, nullptr);
    EXPECT_EQ(nenhum->text(), QStringLiteral("Nenhum resultado a exibir"));

    DigitaExemploDoModulo1(j);
    j.Clica("FR_bCalcular");
    j.EsperaCalculo();
    // The summary first; the report only after it is closed.
    ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
    EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("ÁREA DE AÇO")));
    EXPECT_EQ(abas->currentIndex(), 0);
    EXPECT_TRUE(j->Estado().ResultadoPendente);
    j.Clica("bFecharMensagem");
    ASSERT_TRUE(EsperaAte([&] { return abas->currentIndex() == 1; }));
    EXPECT_FALSE(j->Estado().ResultadoPendente);
    EXPECT_EQ(resultado->currentWidget()->objectName(), QStringLiteral("FR_brRelatorio"));
    const QString relatorio = RelatorioHtml(j);
    EXPECT_TRUE(relatorio.contains(QStringLiteral("AS = 8.235 cm²"))) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("Módulo de Flexão Pura")));
    // The raw memory stays for sharing.
    EXPECT_FALSE(j->Estado().UltimaMemoriaDoModulo[1].empty());

    j.Clica("FR_bVoltar");
    EXPECT_EQ(j->ModuloAtual(), 0);
  }
  // Restart: everything typed comes back.
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j.Combo("FR_cTipoAco")->currentIndex(), 1);
  EXPECT_EQ(j.Edit("FR_eFck")->text(), QStringLiteral("250"));
  EXPECT_EQ(j.Edit("FR_eBw")->text(), QStringLiteral("20"));
  EXPECT_EQ(j.Edit("FR_eH")->text(), QStringLiteral("50"));
  EXPECT_EQ(j.Edit("FR_eD1")->text(), QStringLiteral("5"));
  EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("10000"));
  EXPECT_EQ(j.Edit("FR_eGAMAC")->text(), QStringLiteral("1.4"));
}

TEST(Janela, EdicoesComAcentosEAjustesSobrevivemAoReinicio) {
  PastaTemporaria pasta;
  {
    JanelaDeTeste j(pasta);
    j.Clica("cCabecalhoNosRelatorios");
    j.Combo("cFormatoCompartilhar")->setCurrentIndex(2);
    j.Edit("eID1")->setText(QStringLiteral("Eng. João Ávila%CREA 1234"));
    j.Clica("FR_cExibirCriterios");  // saved, but every start shows it off
    j.Edit("FR_eFck")->setText(QStringLiteral("250"));
    j.Clica("FR_cUnidadesSI");
    EXPECT_EQ(j.Edit("FR_eFck")->text(), QStringLiteral("25"));
    EXPECT_TRUE(j->SalvaConteudo());
  }
  JanelaDeTeste j(pasta);
  EXPECT_FALSE(j.Botao("cCabecalhoNosRelatorios")->isChecked());
  EXPECT_EQ(j.Combo("cFormatoCompartilhar")->currentIndex(), 2);
  EXPECT_EQ(j.Edit("eID1")->text(), QStringLiteral("Eng. João Ávila%CREA 1234"));
  EXPECT_FALSE(j.Botao("FR_cExibirCriterios")->isChecked());
  EXPECT_TRUE(j.Botao("FR_cUnidadesSI")->isChecked());
  // A restored units switch shows its captions in SI.
  auto* fck = j.Edit("FR_eFck");
  EXPECT_EQ(fck->parentWidget()->findChild<QLabel*>("legenda")->text(), QStringLiteral("Fck (MPa)"));
  // The saved values come back in the system they were saved in, not converted once more.
  EXPECT_EQ(fck->text(), QStringLiteral("25"));
  EXPECT_EQ(j.Edit("FR_eGAMAC")->text(), QStringLiteral("1.4"));
}

TEST(Janela, SalvamentoAutomaticoDesligadoNaoRestauraNadaNoReinicio) {
  PastaTemporaria pasta;
  {
    JanelaDeTeste j(pasta);
    j.Digita("FR_eFck", QStringLiteral("300"));
    j.Clica("cSalvarDadosAutomaticamente");  // writes the short form at once
    EXPECT_TRUE(std::filesystem::exists(pasta.Dados()));
  }
  JanelaDeTeste j(pasta);
  EXPECT_FALSE(j.Botao("cSalvarDadosAutomaticamente")->isChecked());
  EXPECT_EQ(j.Edit("FR_eFck")->text(), QString());
}

// The two paths of "Exibir relatório após calcular" and the two report kinds.
TEST(Janela, EntregaDoResultadoSegueOsAjustes) {
  struct Caso {
    bool exibirAposCalcular;
    bool comFormatacao;
    const char* visor;
  };
  const Caso casos[] = {
      {true, true, "FR_brRelatorio"},
      {true, false, "FR_mRelatorio"},
      {false, true, "FR_brRelatorio"},
      {false, false, "FR_mRelatorio"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "exibir " << c.exibirAposCalcular << " formatado "
                                    << c.comFormatacao);
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    j.Botao("cAlternarParaAbaDeResultadosAutomativamente")->setChecked(c.exibirAposCalcular);
    j.Botao("cMemoriaDeCalculoComFormatacao")->setChecked(c.comFormatacao);
    j.AbreNoMenu("QV_liFR");
    CalculaExemplo(j);
    Abas* abas = AbasDoModulo1(j);
    auto* resultado = j.Acha<QStackedWidget>("FR_lBrowser");
    if (c.exibirAposCalcular) {
      ASSERT_TRUE(EsperaAte([&] { return abas->currentIndex() == 1; }));
      EXPECT_TRUE(j->Estado().MemoriaPendenteDoModulo[1].empty());
    } else {
      // The memory waits for the results tab.
      ASSERT_TRUE(EsperaAte([&] { return !j->Estado().MemoriaPendenteDoModulo[1].empty(); }));
      EXPECT_EQ(abas->currentIndex(), 0);
      EXPECT_EQ(resultado->currentIndex(), 0);  // "Nenhum resultado a exibir"
      abas->setCurrentIndex(1);
    }
    ASSERT_EQ(resultado->currentWidget()->objectName(), QString::fromLatin1(c.visor));
    const QString texto = c.comFormatacao
                              ? RelatorioHtml(j)
                              : j.Acha<QPlainTextEdit>(QStringLiteral("FR_mRelatorio"))->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("AS = 8.235 cm²")));
    if (!c.comFormatacao) {
      EXPECT_TRUE(texto.contains(QStringLiteral(":::AS = 8.235 cm²")));
    }
  }
}

// The report settings reach the report: the header lines, and the glossary first or last.
TEST(Janela, CabecalhoEListagemDeVariaveisNoRelatorio) {
  struct Caso {
    bool cabecalho;
    bool variaveisNoInicio;
  };
  for (const Caso c : {Caso{true, true}, Caso{false, false}}) {
    SCOPED_TRACE(testing::Message()
                 << "cabecalho " << c.cabecalho << " inicio " << c.variaveisNoInicio);
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    j.Botao("cCabecalhoNosRelatorios")->setChecked(c.cabecalho);
    j.Botao("cListarVariaveisNoInicio")->setChecked(c.variaveisNoInicio);
    j.Edit("eID1")->setText(QStringLiteral("Projetista Ana"));
    j.AbreNoMenu("QV_liFR");
    CalculaExemplo(j);
    ASSERT_TRUE(EsperaAte([&] { return AbasDoModulo1(j)->currentIndex() == 1; }));
    const QString r = RelatorioHtml(j);
    const qsizetype variaveis = r.indexOf(QStringLiteral("CONVENÇÃO DE VARIÁVEIS"));
    const qsizetype as = r.indexOf(QStringLiteral("AS = 8.235 cm²"));
    ASSERT_GE(variaveis, 0);
    ASSERT_GE(as, 0);
    EXPECT_EQ(variaveis < as, c.variaveisNoInicio);
    EXPECT_EQ(r.contains(QStringLiteral("Projetista Ana")), c.cabecalho);
  }
}

TEST(Janela, MemoriaPendenteNaoERenderizadaDeNovoSemNovoCalculo) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.Botao("cAlternarParaAbaDeResultadosAutomativamente")->setChecked(false);
  j.AbreNoMenu("QV_liFR");
  CalculaExemplo(j);
  ASSERT_TRUE(EsperaAte([&] { return !j->Estado().MemoriaPendenteDoModulo[1].empty(); }));
  Abas* abas = AbasDoModulo1(j);
  abas->setCurrentIndex(1);
  auto* visor = j.Acha<QTextBrowser>(QStringLiteral("FR_brRelatorio"));
  ASSERT_TRUE(RelatorioHtml(j).contains(QStringLiteral("AS = 8.235 cm²")));
  // Mark the viewer: a second rendering would replace the mark.
  visor->setPlainText(QStringLiteral("marca"));
  abas->setCurrentIndex(0);
  abas->setCurrentIndex(1);
  EXPECT_EQ(visor->toPlainText(), QStringLiteral("marca"));

  // A new run with a different moment is rendered.
  abas->setCurrentIndex(0);
  j.Digita("FR_eMk", QStringLiteral("12000"));
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  ASSERT_TRUE(EsperaAte([&] {
    return QString::fromStdString(j->Estado().MemoriaPendenteDoModulo[1]).contains("12000");
  }));
  abas->setCurrentIndex(1);
  EXPECT_NE(visor->toPlainText(), QStringLiteral("marca"));
  EXPECT_TRUE(RelatorioHtml(j).contains(QStringLiteral("AS = ")));
}

TEST(Janela, CamposPendentesENotaRepetidaSuprimida) {
  std::int64_t agora = 1000000;
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.relogio = [&agora] { return agora; };
  JanelaDeTeste j(pasta, cfg);
  j.AbreNoMenu("QV_liFR");
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return !j.Notas().isEmpty(); }));
  EXPECT_EQ(j.Notas().front(),
            QStringLiteral("HÁ CAMPOS NÃO PREENCHIDOS\nPENDENTE: Aço, Fck (kgf/cm²), Largura (cm), "
                           "Altura (cm), D1 (cm), Momento (kgf.m)"));
  EXPECT_FALSE(j->Estado().ResultadoPendente);

  // The same notice again within 5 s is not shown; the run cleared the first one.
  agora += 1000;
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  QTest::qWait(50);
  EXPECT_TRUE(j.Notas().isEmpty());
  agora += 5000;
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  EXPECT_TRUE(EsperaAte([&] { return j.Notas().size() == 1; }));
}

TEST(Janela, CriteriosEUnidadesDoPainel) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  QLineEdit* gamaC = j.Edit("FR_eGAMAC");
  QLineEdit* fck = j.Edit("FR_eFck");
  EXPECT_FALSE(gamaC->isVisible());
  EXPECT_FALSE(j.Botao("FR_cUnidadesSI")->isVisible());
  j.Clica("FR_cExibirCriterios");
  EXPECT_TRUE(gamaC->isVisible());

  auto legenda = [](QWidget* w) { return w->parentWidget()->findChild<QLabel*>("legenda")->text(); };
  j.Digita("FR_eFck", QStringLiteral("25"));
  j.Clica("FR_cUnidadesSI");
  EXPECT_EQ(legenda(fck), QStringLiteral("Fck (MPa)"));
  EXPECT_EQ(legenda(j.Edit("FR_eBw")), QStringLiteral("Largura (m)"));
  EXPECT_EQ(legenda(j.Edit("FR_eMk")), QStringLiteral("Momento (KN.m)"));
  // The values follow the switch: the panel still describes the same beam.
  EXPECT_EQ(fck->text(), QStringLiteral("2.5"));
  if (const QString destino = qEnvironmentVariable("TRELIX_CAPTURAS"); !destino.isEmpty()) {
    QDir().mkpath(destino);
    j->grab().save(destino + QStringLiteral("/unidades-si.png"));
  }
  EXPECT_EQ(j.Edit("FR_eGAMAC")->text(), QStringLiteral("1.4"));
  j.Clica("FR_cUnidadesSI");
  EXPECT_EQ(fck->text(), QStringLiteral("25"));
  EXPECT_EQ(legenda(fck), QStringLiteral("Fck (kgf/cm²)"));
  EXPECT_EQ(legenda(j.Edit("FR_eMk")), QStringLiteral("Momento (kgf.m)"));

  j.Clica("FR_cExibirCriterios");
  EXPECT_FALSE(gamaC->isVisible());
}

// A module whose run waits until the test lets it go (or the window asks it to stop).
struct ModuloLento {
  std::atomic<bool> libera{false};
  std::atomic<int> execucoes{0};
  std::atomic<bool> viuInterrupcao{false};
  DefinicaoDoModulo def;
  ModuloLento() {
    def.numero = 1;
    def.painel = &vigas::PainelFlexaoRetangular();
    def.calcula = [this](Calculo& c) {
      ++execucoes;
      while (!libera && !c.Interrompido()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      viuInterrupcao = c.Interrompido();
      vigas::CalculaFlexaoRetangular(c);
    };
  }
  ConfiguracaoDaJanela Configuracao() {
    ConfiguracaoDaJanela cfg;
    cfg.modulos = [this](int n) -> const DefinicaoDoModulo* { return n == 1 ? &def : nullptr; };
    return cfg;
  }
};

TEST(Janela, CalculoEmAndamentoBloqueiaNovoCalculoENavegacao) {
  PastaTemporaria pasta;
  ModuloLento lento;
  JanelaDeTeste j(pasta, lento.Configuracao());
  j.AbreNoMenu("QV_liFR");
  DigitaExemploDoModulo1(j);
  j.Clica("FR_bCalcular");
  ASSERT_TRUE(EsperaAte([&] { return lento.execucoes == 1; }));
  EXPECT_TRUE(j->CalculoEmAndamento());

  // A second CALCULAR, the back button, the tabs and the desktop menu do nothing meanwhile.
  EXPECT_FALSE(j.Botao("FR_bCalcular")->isEnabled());
  j->Calcula(1);
  EXPECT_FALSE(j.Botao("FR_bVoltar")->isEnabled());
  EXPECT_FALSE(AbasDoModulo1(j)->tabBar()->isEnabled());
  EXPECT_FALSE(j->findChild<QAction*>("mnTelaPrincipal")->isEnabled());
  j->ExecutaModulo(0);
  EXPECT_EQ(j->ModuloAtual(), 1);
  EXPECT_TRUE(j.Notas().contains(QStringLiteral("AGUARDE O TÉRMINO DO CÁLCULO")));
  // The overlay covers a run that takes a while.
  EXPECT_TRUE(EsperaAte([&] { return j->Processando()->isVisible(); }));

  lento.libera = true;
  j.EsperaCalculo();
  EXPECT_EQ(lento.execucoes, 1);
  EXPECT_TRUE(j.Botao("FR_bCalcular")->isEnabled());
  EXPECT_TRUE(j.Botao("FR_bVoltar")->isEnabled());
  EXPECT_FALSE(j->Processando()->isVisible());
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  EXPECT_TRUE(EsperaAte([&] { return RelatorioHtml(j).contains(QStringLiteral("AS = 8.235 cm²")); }));
}

TEST(Janela, FecharDuranteOCalculoInterrompeESalva) {
  PastaTemporaria pasta;
  ModuloLento lento;
  {
    JanelaDeTeste j(pasta, lento.Configuracao());
    j.AbreNoMenu("QV_liFR");
    DigitaExemploDoModulo1(j);
    j.Digita("FR_eMk", QStringLiteral("9000"));
    j.Clica("FR_bCalcular");
    ASSERT_TRUE(EsperaAte([&] { return lento.execucoes == 1; }));
    j.Digita("FR_eD1", QStringLiteral("4"));  // typed after the run's own save
    j.Fecha();
  }
  EXPECT_TRUE(lento.viuInterrupcao);
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("9000"));
  EXPECT_EQ(j.Edit("FR_eD1")->text(), QStringLiteral("4"));
}

// The exit sequence as the user sees it: the closing notice, the overlay's texts, the main screen
// on its menu tab behind them, and the final save.
TEST(Janela, SequenciaDeEncerramento) {
  PastaTemporaria pasta;
  ConfiguracaoDaJanela cfg;
  cfg.pastaBase = pasta();
  cfg.pausaDeEncerramentoMs = 60;
  auto janela = std::make_unique<JanelaPrincipal>(cfg);
  janela->show();
  ASSERT_TRUE(EsperaAte([&] { return janela->Pronta(); }));
  janela->findChild<Abas*>(QStringLiteral("tabTrelix"))->setCurrentIndex(1);
  janela->ExecutaModulo(1);
  janela->findChild<QLineEdit*>(QStringLiteral("FR_eFck"))->setText(QStringLiteral("300"));
  janela->Notifica("OUTRA", kNotaAviso);

  QStringList textos;  // the overlay's text without its dot line, each change once
  QStringList notas;
  QTimer observador;
  QObject::connect(&observador, &QTimer::timeout, [&] {
    const QString t = janela->Processando()->Texto().section(QLatin1Char('\n'), 0, 0);
    if (janela->Processando()->isVisible() && (textos.isEmpty() || textos.back() != t)) textos << t;
    if (notas.isEmpty()) notas = janela->Notas()->Textos();
  });
  observador.start(5);
  janela->close();
  observador.stop();

  EXPECT_EQ(textos, (QStringList{QStringLiteral("Encerrando..."), QStringLiteral("Encerrado")}));
  EXPECT_EQ(notas, QStringList{QStringLiteral("FINALIZANDO SESSÃO")});
  const auto& entradas = janela->Notas()->Lista().Entradas();
  ASSERT_EQ(entradas.size(), 1u);
  EXPECT_EQ(entradas.front().tempo, 9999);
  EXPECT_EQ(janela->Notas()->Faixas().front()->Tipo(), kNotaNeutra);
  EXPECT_EQ(janela->ModuloAtual(), 0);
  EXPECT_EQ(janela->findChild<Abas*>(QStringLiteral("tabTrelix"))->currentIndex(), 0);
  janela.reset();
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j.Edit("FR_eFck")->text(), QStringLiteral("300"));
}

TEST(Janela, FecharComResultadoPendenteNaoPerdeNadaDigitado) {
  PastaTemporaria pasta;
  {
    JanelaDeTeste j(pasta);
    j.AbreNoMenu("QV_liFR");
    DigitaExemploDoModulo1(j);
    j.Clica("FR_bCalcular");
    j.EsperaCalculo();
    ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
    ASSERT_TRUE(j->Estado().ResultadoPendente);
    j.Digita("FR_eBw", QStringLiteral("25"));  // behind the summary, after the run's save
    j.Fecha();
  }
  JanelaDeTeste j(pasta);
  EXPECT_EQ(j.Combo("FR_cTipoAco")->currentIndex(), 1);
  EXPECT_EQ(j.Edit("FR_eBw")->text(), QStringLiteral("25"));
  EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("10000"));
}

TEST(Janela, ResultadoNaoVaiParaOutraTelaSeOUsuarioSaiuAntesDaEntrega) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liFR");
  CalculaExemplo(j);
  j.Clica("FR_bVoltar");  // within the 500 ms before the delivery
  ASSERT_TRUE(EsperaAte([&] { return !j->Estado().ResultadoPendente; }));
  EXPECT_EQ(j->ModuloAtual(), 0);
  EXPECT_EQ(j.Acha<Abas>("tabTrelix")->currentIndex(), 0);
  // The module shows it when its results tab is opened.
  j.AbreNoMenu("QV_liFR");
  AbasDoModulo1(j)->setCurrentIndex(1);
  EXPECT_TRUE(RelatorioHtml(j).contains(QStringLiteral("AS = 8.235 cm²")));
}

}  // namespace
}  // namespace trelix::shell::teste

namespace trelix::shell::teste {
namespace {

// Opening a module (or showing its criteria) lays its panel out: a long panel keeps rows of 39 px
// and scrolls, even once its scroll bar has appeared; a short one has its rows grown to fill it.
TEST(Janela, PainelLongoRolaEPainelCurtoPreencheAoAbrir) {
  // Whether a panel scrolls depends on the window's height: the program's 800 × 600.
  if (!TelaComporta(800, 600)) GTEST_SKIP() << "a tela não comporta a janela de 800 × 600";
  struct Caso {
    const char* item;
    const char* lista;
    const char* criterios;  // switched on after opening, or nullptr
    bool rola;
  };
  const Caso casos[] = {
      {"QV_liP", "P_lEntrada", nullptr, true},
      {"QV_liFR", "FR_lEntrada", nullptr, false},
      {"QV_liFR", "FR_lEntrada", "FR_cExibirCriterios", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.lista << " " << (c.criterios ? c.criterios : ""));
    PastaTemporaria pasta;
    JanelaDeTeste j(pasta);
    j.AbreNoMenu(c.item);
    QTest::qWait(50);
    if (c.criterios) j.Clica(c.criterios);
    auto* lista = j.Acha<ListaDeItens>(QString::fromLatin1(c.lista));
    QTest::qWait(50);          // whatever the first showing of the screen lays out afterwards
    std::vector<int> alturas;  // the stretching rows but the last one (2 px less)
    int soma = 0;
    ItemDaLista* ultimo = nullptr;
    for (ItemDaLista* i : lista->Itens())
      if (i->isVisible()) ultimo = i;
    for (ItemDaLista* i : lista->Itens()) {
      if (!i->isVisible()) continue;
      soma += i->height();
      if (!i->Cabecalho() && i->tagDoItem >= 0 && i != ultimo) alturas.push_back(i->height());
    }
    ASSERT_FALSE(alturas.empty());
    EXPECT_EQ(lista->verticalScrollBar()->maximum() > 0, c.rola);
    if (c.rola) {
      for (int a : alturas) EXPECT_EQ(a, kAlturaBaseDoItem);
    } else {
      for (int a : alturas) EXPECT_EQ(a, alturas.front());
      EXPECT_GT(alturas.front(), kAlturaBaseDoItem);
      EXPECT_LE(lista->viewport()->height() - soma, static_cast<int>(alturas.size()) + 2);
    }
  }
}

TEST(Janela, SetasRolamOPainelDoModulo) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(800, 400);
  j.AbreNoMenu("QV_liFR");
  j.Clica("FR_cExibirCriterios");
  auto* lista = j.Acha<ListaDeItens>("FR_lEntrada");
  ASSERT_TRUE(EsperaAte([&] { return lista->verticalScrollBar()->maximum() > 0; }));
  lista->verticalScrollBar()->setValue(0);
  QLineEdit* fck = j.Edit("FR_eFck");
  fck->setFocus();
  QTest::keyClick(fck, Qt::Key_Down);
  const int depois = lista->verticalScrollBar()->value();
  EXPECT_GT(depois, 0);
  QTest::keyClick(fck, Qt::Key_Up);
  EXPECT_LT(lista->verticalScrollBar()->value(), depois);
  // A combo box keeps its arrows.
  QComboBox* aco = j.Combo("FR_cTipoAco");
  aco->setFocus();
  QTest::keyClick(aco, Qt::Key_Down);
  EXPECT_EQ(aco->currentIndex(), 0);
}

// Module 7's panel: the supports of one direction are one choice, "Le = K L" enables its constant,
// the additional bars follow their switch, the steel stays CA50, the stirrup table starts filled;
// and a column typed in the window is designed there as on the command line.
TEST(Janela, PainelDoPilarApoiosExclusivosECamposHabilitados) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liP");
  QAbstractButton* rotula = j.Botao("P_rXX_RotulaRotula");
  QAbstractButton* k = j.Botao("P_rXX_K");
  QLineEdit* kLx = j.Edit("P_kLx");
  ASSERT_TRUE(rotula && k && kLx);
  EXPECT_FALSE(kLx->isEnabled());
  k->setChecked(true);
  EXPECT_TRUE(kLx->isEnabled());
  rotula->setChecked(true);
  EXPECT_FALSE(k->isChecked());
  EXPECT_FALSE(kLx->isEnabled());
  EXPECT_FALSE(j.Botao("P_rYY_RotulaRotula")->isChecked());  // the other direction is apart

  QLineEdit* adicionais = j.Edit("P_eBarrasAdicionais");
  QAbstractButton* solucoes = j.Botao("P_cListarCombinacoesAdicionais");
  EXPECT_FALSE(adicionais->isEnabled());
  solucoes->setChecked(true);
  adicionais->setText(QStringLiteral("4"));
  solucoes->setChecked(false);
  EXPECT_EQ(adicionais->text(), QStringLiteral("0"));

  EXPECT_FALSE(j.Combo("P_cTipoDeAco")->isEnabled());
  EXPECT_EQ(j.Combo("P_cTipoDeAco")->currentText(), QStringLiteral("CA50"));
  auto* grade = j.Acha<QTableWidget>(QStringLiteral("P_grdEstribos"));
  ASSERT_NE(grade, nullptr);
  ASSERT_GE(grade->rowCount(), 2);
  ASSERT_NE(grade->item(1, 0), nullptr);
  EXPECT_EQ(grade->item(1, 0)->text(), QStringLiteral("10"));

  j.Digita("P_eFck", QStringLiteral("250"));
  j.Digita("P_eHxx", QStringLiteral("20"));
  j.Digita("P_eHyy", QStringLiteral("40"));
  j.Digita("P_eLe", QStringLiteral("300"));
  j.Digita("P_eCnom", QStringLiteral("2.5"));
  j.Digita("P_eNsk", QStringLiteral("100"));
  j.Digita("P_eMxxTopo", QStringLiteral("3000"));
  j.Digita("P_eMxxBase", QStringLiteral("-3000"));
  j.Digita("P_eMyyTopo", QStringLiteral("1500"));
  j.Digita("P_eMyyBase", QStringLiteral("1500"));
  j.Botao("P_rYY_RotulaRotula")->setChecked(true);
  // A stirrup typed too thin for its bar: the run repairs the table and the window shows it.
  grade->item(3, 1)->setText(QStringLiteral("2"));
  j.Clica("P_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("14 Ø 16")))
      << j.TextoDaMensagem().toStdString();
  EXPECT_EQ(grade->item(3, 0)->text(), QStringLiteral("16"));
  EXPECT_EQ(grade->item(3, 1)->text(), QStringLiteral("5"));
  // The solutions of the run are cards of the results.
  auto* cartao = j->findChild<QFrame*>(QStringLiteral("P_Solucao1"));
  ASSERT_NE(cartao, nullptr);
  // Its long detail waits behind "Detalhes"; the section drawing is shown at once.
  auto* detalhes = cartao->findChild<QWidget*>(QStringLiteral("P_Solucao1Detalhes"));
  auto* botao = cartao->findChild<QToolButton*>(QStringLiteral("P_Solucao1BotaoDetalhes"));
  ASSERT_NE(detalhes, nullptr);
  ASSERT_NE(botao, nullptr);
  EXPECT_TRUE(detalhes->isHidden());
  EXPECT_NE(cartao->findChild<VistaDoDesenho*>(), nullptr);
  botao->setChecked(true);
  EXPECT_FALSE(detalhes->isHidden());
  // The detail holds every bar's location (14 bars) and the arrangement's diagram.
  auto* locacao = cartao->findChild<QLabel*>(QStringLiteral("P_Solucao1Locacao"));
  ASSERT_NE(locacao, nullptr);
  EXPECT_TRUE(locacao->text().startsWith(QStringLiteral("Locação das barras (CG=0,0):")));
  EXPECT_TRUE(locacao->text().contains(QStringLiteral("  (14)     ")));
  EXPECT_FALSE(locacao->text().contains(QStringLiteral("(15)")));
  EXPECT_NE(cartao->findChild<VistaDoDesenho*>(QStringLiteral("P_Solucao1Diagrama")), nullptr);
  // The export buttons of the tab and of the card write their pictures.
  {
    auto* c = j->findChild<Compartilhamento*>(QStringLiteral("compartilhamento"));
    ASSERT_NE(c, nullptr);
    QString escolhido;
    c->escolheArquivo = [&](const QString&, const QString&) { return escolhido; };
    c->abre = [](const QUrl&) {};
    for (const char* nome : {"P_Solucoes_bExportar", "P_Solucao1_bExportar"}) {
      SCOPED_TRACE(nome);
      escolhido = QString::fromStdString((pasta() / nome).string());
      QAbstractButton* b = j.Botao(nome);
      ASSERT_NE(b, nullptr);
      b->click();
      EXPECT_TRUE(std::filesystem::exists(pasta() / (std::string(nome) + ".png")));
      // The pictures themselves, to be looked at.
      if (const QString capturas = qEnvironmentVariable("TRELIX_CAPTURAS"); !capturas.isEmpty()) {
        QDir().mkpath(capturas);
        QFile::copy(escolhido + QStringLiteral(".png"),
                    capturas + QStringLiteral("/") + QLatin1String(nome) + QStringLiteral(".png"));
      }
    }
  }
  const QString destino = qEnvironmentVariable("TRELIX_CAPTURAS");
  if (!destino.isEmpty()) {
    QDir().mkpath(destino);
    // Screenshots of the solutions and drawings tabs at two window sizes.
    auto mostra = [&](const QString& nomeDaAba) {
      QWidget* pagina = j->findChild<QWidget*>(nomeDaAba);
      if (!pagina) return;
      for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
        if (auto* abas = qobject_cast<Abas*>(w)) {
          for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i) == pagina) abas->setCurrentIndex(i);
          break;
        }
      QApplication::processEvents();
    };
    j->CaixaMensagem()->hide();
    for (QSize tamanho : {QSize(1366, 768), QSize(1920, 1080)}) {
      j->resize(tamanho);
      mostra(QStringLiteral("P_tiDesenhos"));
      // The rosette is the last drawing of the selector.
      if (auto* escolha = j->findChild<QComboBox*>(QStringLiteral("P_cbDesenho"))) {
        escolha->setCurrentIndex(escolha->count() - 1);
        QApplication::processEvents();
        j->grab().save(destino + QStringLiteral("/roseta-%1.png").arg(tamanho.width()));
        escolha->setCurrentIndex(0);
      }
      mostra(QStringLiteral("P_tiDesenhos"));
      j->grab().save(destino + QStringLiteral("/desenhos-%1.png").arg(tamanho.width()));
      mostra(QStringLiteral("P_tiSolucoes"));
      j->grab().save(destino + QStringLiteral("/solucoes-%1.png").arg(tamanho.width()));
      // The first card's diagram in view, explored at the intermediate section.
      auto* diagrama = cartao->findChild<VistaDoDesenho*>(QStringLiteral("P_Solucao1Diagrama"));
      auto* rolagem = j->findChild<QScrollArea*>(QStringLiteral("P_tiSolucoes"));
      if (diagrama && rolagem) {
        rolagem->ensureWidgetVisible(diagrama, 0, 0);
        QApplication::processEvents();
        QTest::mousePress(diagrama, Qt::LeftButton, {},
                          QPoint(diagrama->width() * 3 / 5, diagrama->height() / 3));
        j->grab().save(destino + QStringLiteral("/detalhe-%1.png").arg(tamanho.width()));
        QTest::mouseRelease(diagrama, Qt::LeftButton);
        rolagem->verticalScrollBar()->setValue(0);
      }
    }
  }
}

}  // namespace

// A 20 x 40 cm column, 3 m, pinned at both ends, under `nsk` tf and no moments.
void DigitaPilar(const JanelaDeTeste& j, const QString& nsk) {
  j.Digita("P_eFck", QStringLiteral("250"));
  j.Digita("P_eHxx", QStringLiteral("20"));
  j.Digita("P_eHyy", QStringLiteral("40"));
  j.Digita("P_eLe", QStringLiteral("300"));
  j.Digita("P_eCnom", QStringLiteral("2.5"));
  j.Digita("P_eNsk", nsk);
  for (const char* m : {"P_eMxxTopo", "P_eMxxBase", "P_eMyyTopo", "P_eMyyBase"})
    j.Digita(m, QStringLiteral("0"));
  j.Botao("P_rXX_RotulaRotula")->setChecked(true);
  j.Botao("P_rYY_RotulaRotula")->setChecked(true);
}

// The column's result tables show every heading and cell whole, in a small window too.
TEST(Janela, TabelasDoPilarMostramTitulosECelulasInteiros) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(900, 560);
  j.AbreNoMenu("QV_liP");
  DigitaPilar(j, QStringLiteral("60"));
  j.Clica("P_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  ASSERT_TRUE(EsperaAte([&] { return !j->Estado().ResultadoPendente; }));
  auto* pagina = j->findChild<QWidget*>(QStringLiteral("P_tiTabelas"));
  ASSERT_NE(pagina, nullptr);
  for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
    if (auto* abas = qobject_cast<Abas*>(w)) {
      for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i) == pagina) abas->setCurrentIndex(i);
      break;
    }
  QApplication::processEvents();
  if (const QString destino = qEnvironmentVariable("TRELIX_CAPTURAS"); !destino.isEmpty()) {
    QDir().mkpath(destino);
    j->CaixaMensagem()->hide();
    j->grab().save(destino + QStringLiteral("/tabelas-pilar-900.png"));
  }
  const QList<QTableWidget*> tabelas = pagina->findChildren<QTableWidget*>();
  ASSERT_FALSE(tabelas.isEmpty());
  for (QTableWidget* t : tabelas) {
    const QFontMetrics fm(t->horizontalHeader()->font());
    const QFontMetrics fc(t->font());
    for (int k = 0; k < t->columnCount(); ++k) {
      const QString titulo = t->horizontalHeaderItem(k) ? t->horizontalHeaderItem(k)->text() : "";
      int largura = fm.horizontalAdvance(titulo);
      for (int l = 0; l < t->rowCount(); ++l)
        if (const QTableWidgetItem* i = t->item(l, k))
          largura = std::max(largura, fc.horizontalAdvance(i->text()));
      EXPECT_GE(t->horizontalHeader()->sectionSize(k), largura)
          << t->objectName().toStdString() << " coluna \"" << titulo.toStdString() << "\"";
    }
  }
}

// A run that stops takes the previous run's results off every tab: the program just refused the
// new inputs, and nothing of the old ones may be exported or shared as if it were their answer.
TEST(Janela, CalculoInterrompidoLimpaOsResultadosDoAnterior) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j.AbreNoMenu("QV_liP");
  DigitaPilar(j, QStringLiteral("60"));
  j.Clica("P_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  ASSERT_TRUE(EsperaAte([&] { return !j->Estado().ResultadoPendente; }));
  ASSERT_NE(j->findChild<QFrame*>(QStringLiteral("P_Solucao1")), nullptr);
  ASSERT_FALSE(j->Estado().UltimaMemoriaDoModulo[7].empty());

  // 600 tf on a 20 x 40 cm column: refused.
  QApplication::processEvents();
  Abas* abas = nullptr;
  for (QWidget* w = j.Edit("P_eNsk"); w && !abas; w = w->parentWidget()) abas = qobject_cast<Abas*>(w);
  ASSERT_NE(abas, nullptr);
  abas->setCurrentIndex(0);
  j.Digita("P_eNsk", QStringLiteral("600"));
  j.Clica("P_bCalcular");
  j.EsperaCalculo();
  EXPECT_FALSE(j->Estado().ResultadoPendente);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(j->findChild<QFrame*>(QStringLiteral("P_Solucao1")), nullptr);
  for (int i = 0; i < abas->count(); ++i) {
    const QString aba = abas->tabText(i).toUpper();
    if (aba == QStringLiteral("SOLUÇÕES") || aba == QStringLiteral("DESENHOS") ||
        aba == QStringLiteral("TABELAS"))
      EXPECT_FALSE(abas->isTabVisible(i)) << aba.toStdString();
  }
  auto* resultado = j.Acha<QStackedWidget>("P_lBrowser");
  ASSERT_NE(resultado, nullptr);
  EXPECT_EQ(resultado->currentWidget()->objectName(), QStringLiteral("nenhumResultado"));
  EXPECT_TRUE(j->Estado().UltimaMemoriaDoModulo[7].empty());
  j->LimpaTodasAsNotas();
  // Were there still a report, sharing would ask where to save it: answer "cancel" at once.
  auto* c = j->findChild<Compartilhamento*>(QStringLiteral("compartilhamento"));
  ASSERT_NE(c, nullptr);
  c->escolheArquivo = [](const QString&, const QString&) { return QString(); };
  j.Clica("P_bCompartilhar");
  EXPECT_TRUE(j.Notas().contains(QStringLiteral("NENHUM RESULTADO A COMPARTILHAR")))
      << j.Notas().join(QStringLiteral(" | ")).toStdString();
}

// The formatted report takes the keyboard: it has the focus when delivered, pages with
// PageDown, goes to its end with Ctrl+End, and Ctrl+A, Ctrl+C copy it.
TEST(Janela, RelatorioRespondeAoTeclado) {
  PastaTemporaria pasta;
  JanelaDeTeste j(pasta);
  j->resize(1366, 768);
  j.AbreNoMenu("QV_liFR");
  DigitaExemploDoModulo1(j);
  j.Clica("FR_bCalcular");
  j.EsperaCalculo();
  ASSERT_TRUE(EsperaAte([&] { return j.MensagemVisivel(); }));
  j.Clica("bFecharMensagem");
  Abas* abas = AbasDoModulo1(j);
  ASSERT_TRUE(EsperaAte([&] { return abas->currentIndex() == 1; }));
  auto* relatorio = j.Acha<QTextBrowser>("FR_brRelatorio");
  ASSERT_NE(relatorio, nullptr);
  ASSERT_TRUE(EsperaAte([&] { return relatorio->hasFocus(); }));
  QScrollBar* barra = relatorio->verticalScrollBar();
  ASSERT_GT(barra->maximum(), 0);
  QTest::keyClick(relatorio, Qt::Key_PageDown);
  EXPECT_GT(barra->value(), 0);
  QTest::keyClick(relatorio, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(barra->value(), barra->maximum());
  QTest::keyClick(relatorio, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(barra->value(), 0);
  QApplication::clipboard()->clear();
  QTest::keyClick(relatorio, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(relatorio, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("AS = 8.235 cm²")))
      << QApplication::clipboard()->text().left(200).toStdString();
}

}  // namespace trelix::shell::teste
