// Projects in the window: the project tab, elements opened on their module screens, "Calcular
// tudo" with its cancel, the project report, and the project found again at the next start.
#include "projects/projeto.h"

#include <sqlite3.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <deque>

#include "../projects/casos_tipicos.h"
#include "apoio.h"
#include "core/catalogo.h"
#include "projects/calculo.h"
#include "shell/compartilhar.h"
#include "shell/projeto_qt.h"
#include "shell/tela_do_modulo.h"
#include "shell/tela_principal.h"
#include "shell/tela_projeto.h"

namespace trelix::shell::teste {
namespace {

using projetos::Projeto;
using trelix::testes::ElementosTipicos;

const trelix::testes::ElementoTipico& Tipico(int modulo) {
  for (const auto& c : ElementosTipicos())
    if (c.modulo == modulo) return c;
  throw std::logic_error("sem caso típico");
}

// A window whose dialogs answer from a script: the project file, the names asked, the module of
// a new element, the save dialog of the report; opened files are only recorded.
struct JanelaComProjeto : JanelaDeTeste {
  std::deque<QString> textos;  // answers to the name / group questions, in order
  QString arquivoDoProjeto;
  QString arquivoDoRelatorio;
  QStringList abertos;

  explicit JanelaComProjeto(const PastaTemporaria& pasta) : JanelaDeTeste(pasta) {
    ProjetoNaJanela* p = janela->Projetos();
    p->escolheArquivo = [this](bool, const QString&) { return arquivoDoProjeto; };
    p->pedeTexto = [this](const QString&, const QString&, const QString&,
                          const QStringList&) -> std::optional<QString> {
      if (textos.empty()) return std::nullopt;
      QString t = textos.front();
      textos.pop_front();
      return t;
    };
    Compartilhamento* c = janela->Compartilhar();
    c->escolheArquivo = [this](const QString&, const QString&) { return arquivoDoRelatorio; };
    c->abre = [this](const QUrl& u) { abertos << u.toLocalFile(); };
    c->pausaAntesDeAbrirMs = 0;
  }

  TelaDoProjeto* Tela() const { return janela->Principal()->Projeto(); }
  QTreeWidget* Arvore() const { return Tela()->Arvore(); }
  Projeto* Aberto() const { return janela->Projetos()->Projeto(); }

  // A new element of `modulo` (its first panel) through the tab's button.
  void NovoElemento(int modulo, const QString& nome) {
    janela->Projetos()->escolheModulo = [modulo](const QStringList& opcoes) -> std::optional<int> {
      const QString legenda = QString::fromStdString(LegendaDoModulo(modulo));
      for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i].startsWith(legenda)) return i;
      return std::nullopt;
    };
    textos.push_back(nome);
    Clica("bNovoElemento");
  }

  // Types a typical case into the panel on screen as a user would.
  void DigitaTipico(int modulo) const {
    for (const auto& [nome, valor] : Tipico(modulo).campos) {
      QWidget* w = janela->Tela(modulo)->findChild<QWidget*>(QString::fromStdString(nome));
      ASSERT_NE(w, nullptr) << nome;
      if (qobject_cast<QLineEdit*>(w)) {
        Digita(nome.c_str(), QString::fromStdString(valor));
      } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(std::stoi(valor));
      } else if (auto* b = qobject_cast<QAbstractButton*>(w);
                 b && b->isChecked() != (valor == "1")) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
      }
    }
  }

  // CALCULAR of the screen on display, then the summary closed.
  void Calcula(int modulo) const {
    janela->Calcula(modulo, 0);
    EsperaCalculo();
    if (MensagemVisivel()) janela->CaixaMensagem()->Fecha();
  }

  QTreeWidgetItem* Linha(const QString& nome) const {
    const auto achados = Arvore()->findItems(nome, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return achados.isEmpty() ? nullptr : achados.front();
  }
  QString Situacao(const QString& nome) const {
    QTreeWidgetItem* l = Linha(nome);
    return l ? l->text(2) : QStringLiteral("(sem linha)");
  }
};

class ProjetoNaJanelaTeste : public ::testing::Test {
 protected:
  PastaTemporaria pasta;
  QString Caminho(const char* nome) const {
    return QString::fromStdString((pasta() / nome).string());
  }
};

// The whole path an engineer takes: a new project, three elements of three modules typed and
// computed on their screens, one changed and left without computing, "Calcular tudo", the report,
// and the next start finding everything as it was.
TEST_F(ProjetoNaJanelaTeste, CriaCalculaImprimeEReabre) {
  const QString arquivo = Caminho("Edificio Aurora.trelix");
  {
    JanelaComProjeto j(pasta);
    // The module's own fields, typed before any project: they must survive the elements.
    j.AbreNoMenu("QV_liFR");
    j.Digita("FR_eMk", QStringLiteral("4321"));
    j->ExecutaModulo(kModuloPrincipal);

    j.arquivoDoProjeto = arquivo;
    j.Aciona("mnNovoProjeto");
    ASSERT_NE(j.Aberto(), nullptr);
    EXPECT_TRUE(j->windowTitle().endsWith(QStringLiteral(" — Edificio Aurora")))
        << j->windowTitle().toStdString();
    EXPECT_EQ(j->Principal()->currentIndex(), TelaPrincipal::kAbaDoProjeto);

    struct Caso {
      int modulo;
      const char* nome;
    };
    for (const Caso c : {Caso{1, "V101"}, Caso{5, "L1"}, Caso{8, "S1"}}) {
      j.NovoElemento(c.modulo, QString::fromLatin1(c.nome));
      ASSERT_EQ(j->ModuloAtual(), c.modulo) << c.nome;
      const QString titulo =
          j->Tela(c.modulo)->findChild<QLabel*>(QStringLiteral("tituloDoModulo"))->text();
      EXPECT_EQ(titulo, QString::fromLatin1(c.nome) + QStringLiteral(" — ") +
                            QString::fromStdString(LegendaDoModulo(c.modulo)));
      j.DigitaTipico(c.modulo);
      if (const char* capturas = std::getenv("TRELIX_CAPTURAS"); capturas && c.modulo == 1)
        QTest::qWait(50),
            j->grab().save(QString::fromLatin1(capturas) + QStringLiteral("/projeto-elemento.png"));
      j.Calcula(c.modulo);
      j->ExecutaModulo(kModuloPrincipal);
      EXPECT_EQ(j.Situacao(QString::fromLatin1(c.nome)), QStringLiteral("Concluído")) << c.nome;
    }
    // The module's own fields came back when its screen was left.
    EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("4321"));
    EXPECT_FALSE(j.Linha(QStringLiteral("V101"))->text(3).isEmpty());

    // A changed field is stored on leaving, and the result is out of date.
    j.Tela()->Seleciona(j.Aberto()->Procura("V101")->id);
    QTest::keyClick(j.Arvore(), Qt::Key_Return);
    ASSERT_EQ(j->ModuloAtual(), 1);
    EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("15000"));
    j.Digita("FR_eMk", QStringLiteral("16000"));
    j.Clica("FR_bVoltar");
    EXPECT_EQ(j.Situacao(QStringLiteral("V101")), QStringLiteral("Desatualizado"));
    EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("4321"));

    // "Calcular tudo": every element done again, the tree following.
    j.Clica("bCalcularTudo");
    j.EsperaCalculo();
    for (const char* nome : {"V101", "L1", "S1"})
      EXPECT_EQ(j.Situacao(QString::fromLatin1(nome)), QStringLiteral("Concluído")) << nome;
    EXPECT_TRUE(j.Notas().join(QLatin1Char('|')).contains(QStringLiteral("PROJETO CALCULADO")))
        << j.Notas().join(QLatin1Char('|')).toStdString();

    // The project report as a PDF, saved and opened.
    j.arquivoDoRelatorio = Caminho("relatorio.pdf");
    j.Clica("bRelatorioDoProjeto");
    ASSERT_TRUE(EsperaAte([&] { return !j.abertos.isEmpty(); }, 60000));
    QFile pdf(j.arquivoDoRelatorio);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 10000);
    // Screenshots to look at, when asked for.
    if (const char* pastaDasCapturas = std::getenv("TRELIX_CAPTURAS")) {
      j->MostraProjeto();
      for (const QSize tamanho : {QSize(1366, 768), QSize(1920, 1080)}) {
        j->resize(tamanho);
        QTest::qWait(100);
        j->grab().save(
            QString::fromLatin1(pastaDasCapturas) +
            QStringLiteral("/projeto-%1x%2.png").arg(tamanho.width()).arg(tamanho.height()));
      }
    }
    j.Fecha();
  }
  // The next start opens the project again with everything in it.
  JanelaComProjeto j(pasta);
  ASSERT_NE(j.Aberto(), nullptr);
  EXPECT_EQ(QString::fromStdString(j.Aberto()->Arquivo().string()), arquivo);
  EXPECT_EQ(j.Tela()->ElementosVisiveis(), 3);
  for (const char* nome : {"V101", "L1", "S1"})
    EXPECT_EQ(j.Situacao(QString::fromLatin1(nome)), QStringLiteral("Concluído")) << nome;
  EXPECT_EQ(j.Edit("FR_eMk")->text(), QStringLiteral("4321"));
  auto* recentes = j->findChild<QMenu*>(QStringLiteral("mnProjetosRecentes"));
  ASSERT_NE(recentes, nullptr);
  EXPECT_EQ(recentes->actions().size(), 1);
}

// A large project: the second "Calcular tudo" is cancelled from the processing overlay, stops at
// once and leaves the elements it did not reach as they were.
TEST_F(ProjetoNaJanelaTeste, CalcularTudoCancelado) {
  const QString arquivo = Caminho("grande.trelix");
  {
    Projeto p = Projeto::Cria(arquivo.toStdString(), {});
    std::vector<projetos::NovoElemento> novos;
    for (int i = 0; i < 600; ++i)
      novos.push_back(
          {"P" + std::to_string(i), "Tipo " + std::to_string(i / 100), 7, 0, Tipico(7).campos});
    p.AdicionaVarios(novos);
  }
  JanelaComProjeto j(pasta);
  ASSERT_TRUE(j->Projetos()->Abre(arquivo));
  EXPECT_EQ(j.Tela()->ElementosVisiveis(), 600);
  // First run: a few elements only, through the engine, so the second one has work left.
  projetos::CalculaProjeto(*j.Aberto(), {.nomes = {"P0", "P1"}});
  j->Projetos()->Abre(arquivo);

  j.Clica("bCalcularTudo");
  ASSERT_TRUE(EsperaAte([&] { return j->Processando()->isVisible(); }));
  QElapsedTimer t;
  t.start();
  j.Clica("bCancelarCalculo");
  j.EsperaCalculo();
  const qint64 ms = t.elapsed();
  std::printf("cancelamento: %lld ms\n", static_cast<long long>(ms));
  // The bound the user feels is 200 ms; the machine running the suite is shared, so the test
  // keeps room for it and the measured figure is printed.
  EXPECT_LT(ms, 1000);
  EXPECT_TRUE(j.Notas().join(QLatin1Char('|')).contains(QStringLiteral("CÁLCULO INTERROMPIDO")));
  int naoCalculados = 0;
  for (const auto& e : j.Aberto()->Lista())
    naoCalculados += e.Situacao() == SituacaoDoElemento::NaoCalculado ? 1 : 0;
  EXPECT_GT(naoCalculados, 0);
  EXPECT_EQ(j.Situacao(QStringLiteral("P599")), QStringLiteral("Não calculado"));
}

// The tab's commands and keys: filter, F2, Delete with its question, a group move; an element
// changed by another program while on screen keeps what was typed in a copy; a damaged file is a
// notice and leaves the open project alone.
TEST_F(ProjetoNaJanelaTeste, ComandosTeclasEConflitos) {
  const QString arquivo = Caminho("obra.trelix");
  {
    Projeto p = Projeto::Cria(arquivo.toStdString(), {.obra = "Obra X"});
    p.AdicionaVarios({{"V1", "Térreo", 1, 0, Tipico(1).campos},
                      {"V2", "Térreo", 1, 0, Tipico(1).campos},
                      {"P1", "Tipo", 7, 0, Tipico(7).campos}});
  }
  JanelaComProjeto j(pasta);
  ASSERT_TRUE(j->Projetos()->Abre(arquivo));
  EXPECT_TRUE(j->windowTitle().endsWith(QStringLiteral(" — Obra X")));

  j.Digita("eFiltroDeElementos", QStringLiteral("v"));
  EXPECT_EQ(j.Tela()->ElementosVisiveis(), 2);
  j.Digita("eFiltroDeElementos", QString());
  j.Edit("eFiltroDeElementos")->clear();
  EXPECT_EQ(j.Tela()->ElementosVisiveis(), 3);

  // F2 renames the selected element.
  j.Tela()->Seleciona(j.Aberto()->Procura("V2")->id);
  j.textos.push_back(QStringLiteral("V2A"));
  QTest::keyClick(j.Arvore(), Qt::Key_F2);
  EXPECT_TRUE(j.Aberto()->Procura("V2A").has_value());
  // A name in use is refused with the store's reason.
  j.textos.push_back(QStringLiteral("v1"));
  QTest::keyClick(j.Arvore(), Qt::Key_F2);
  EXPECT_TRUE(j.Aberto()->Procura("V2A").has_value());
  EXPECT_FALSE(j.Notas().isEmpty());

  // Delete asks first; "no" keeps it, "yes" removes it.
  QTimer::singleShot(0, [&] { j.Clica("bCancelarConf"); });
  QTest::keyClick(j.Arvore(), Qt::Key_Delete);
  EXPECT_TRUE(j.Aberto()->Procura("V2A").has_value());
  QTimer::singleShot(0, [&] { j.Clica("bConfirmarConf"); });
  QTest::keyClick(j.Arvore(), Qt::Key_Delete);
  EXPECT_FALSE(j.Aberto()->Procura("V2A").has_value());

  // Mover para grupo.
  j.Tela()->Seleciona(j.Aberto()->Procura("P1")->id);
  j.textos.push_back(QStringLiteral("Cobertura"));
  j.Clica("bMoverElemento");
  EXPECT_EQ(j.Aberto()->Procura("P1")->grupo, "Cobertura");
  ASSERT_NE(j.Linha(QStringLiteral("Cobertura")), nullptr);

  // Changed elsewhere while on screen: what was typed goes to a copy, nothing is lost.
  j.Tela()->Seleciona(j.Aberto()->Procura("V1")->id);
  j.Clica("bAbrirElemento");
  ASSERT_EQ(j->ModuloAtual(), 1);
  {
    Projeto outro = Projeto::Abre(arquivo.toStdString());
    outro.DefineCampos(*outro.Procura("V1"), {{"FR_eMk", "9000"}});
  }
  j.Digita("FR_eMk", QStringLiteral("12345"));
  j.Clica("FR_bVoltar");
  const auto copia = j.Aberto()->Procura("V1 (2)");
  ASSERT_TRUE(copia.has_value());
  EXPECT_EQ(copia->campos.back(), (std::pair<std::string, std::string>{"FR_eMk", "12345"}));
  EXPECT_EQ(j.Aberto()->Procura("V1")->campos.back().second, "9000");

  // An import lists every bad line and writes nothing; once mended, it all goes in.
  const QString csv = Caminho("elementos.csv");
  auto escreve = [&](const char* texto) {
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  };
  escreve(
      "nome,grupo,modulo,FR_eFck,FR_eMk\nV10,Tipo,FR,250,9000\nV11,Tipo,XX,250,9000\n"
      "V12,Tipo,FR,250,\"9000\n");
  j->Projetos()->escolheImportacao = [&] { return csv; };
  const size_t antes = j.Aberto()->Lista().size();
  j.Clica("bImportarElementos");
  ASSERT_TRUE(j.MensagemVisivel());
  EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("linha 3: módulo desconhecido")))
      << j.TextoDaMensagem().toStdString();
  EXPECT_TRUE(j.TextoDaMensagem().contains(QStringLiteral("linha 4: aspas sem fechamento")));
  EXPECT_EQ(j.Aberto()->Lista().size(), antes);
  j.Clica("bFecharMensagem");
  escreve("nome,grupo,modulo,FR_eFck,FR_eMk\nV10,Tipo,FR,250,9000\nV11,Tipo,FR,250,9500\n");
  j.Clica("bImportarElementos");
  EXPECT_EQ(j.Aberto()->Lista().size(), antes + 2);
  EXPECT_NE(j.Linha(QStringLiteral("V11")), nullptr);

  // A file that is not a project: a notice, and the open project stays.
  const QString lixo = Caminho("lixo.trelix");
  {
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um projeto");
  }
  j->LimpaTodasAsNotas();
  EXPECT_FALSE(j->Projetos()->Abre(lixo));
  EXPECT_TRUE(
      j.Notas().join(QLatin1Char('|')).contains(QStringLiteral("ARQUIVO DE PROJETO DANIFICADO")))
      << j.Notas().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(QString::fromStdString(j.Aberto()->Arquivo().string()), arquivo);

  // "Fechar projeto": the tab offers to open one again, with the recent files.
  j.Aciona("mnFecharProjeto");
  EXPECT_EQ(j.Aberto(), nullptr);
  EXPECT_NE(j->findChild<QPushButton*>(QStringLiteral("bRecente1")), nullptr);
  EXPECT_EQ(j->windowTitle().indexOf(QStringLiteral(" — ")), -1);
  if (const char* capturas = std::getenv("TRELIX_CAPTURAS")) {
    QTest::qWait(50);
    j->grab().save(QString::fromLatin1(capturas) + QStringLiteral("/projeto-nenhum.png"));
  }
}

// "SALVAR NO PROJETO..." on a module opened from the menu stores its fields as a new element and
// leaves the screen on the module's own fields.
TEST_F(ProjetoNaJanelaTeste, SalvarNoProjetoAPartirDoModulo) {
  JanelaComProjeto j(pasta);
  j.arquivoDoProjeto = Caminho("novo.trelix");
  j.Aciona("mnNovoProjeto");
  ASSERT_NE(j.Aberto(), nullptr);
  j.AbreNoMenu("QV_liFR");
  DigitaExemploDoModulo1(j);
  j.textos.push_back(QStringLiteral("V7"));
  j.Clica("FR_bSalvarNoProjeto");
  const auto v7 = j.Aberto()->Procura("V7");
  ASSERT_TRUE(v7.has_value());
  EXPECT_EQ(v7->modulo, 1);
  EXPECT_NE(std::find(v7->campos.begin(), v7->campos.end(),
                      std::pair<std::string, std::string>{"FR_eMk", "10000"}),
            v7->campos.end());
  EXPECT_EQ(j->Tela(1)->findChild<QLabel*>(QStringLiteral("tituloDoModulo"))->text(),
            QString::fromStdString(LegendaDoModulo(1)));
}

// A project written by a newer version opens read-only: the notice says so, the commands that
// write are off, and leaving an element's screen writes nothing.
TEST_F(ProjetoNaJanelaTeste, ProjetoDeVersaoMaisNovaSoParaLeitura) {
  const QString arquivo = Caminho("futuro.trelix");
  {
    Projeto p = Projeto::Cria(arquivo.toStdString(), {.obra = "Futuro"});
    p.Adiciona({"V1", "", 1, 0, Tipico(1).campos});
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(arquivo.toStdString().c_str(), &db), SQLITE_OK);
  const std::string sql = "PRAGMA user_version = " + std::to_string(projetos::kVersaoDoArquivo + 1);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray antes = f.readAll();
  f.close();

  JanelaComProjeto j(pasta);
  ASSERT_TRUE(j->Projetos()->Abre(arquivo));
  EXPECT_TRUE(
      j.Notas().join(QLatin1Char('|')).contains(QString::fromUtf8(projetos::kTextoVersaoMaisNova)));
  j.Tela()->Seleciona(j.Aberto()->Procura("V1")->id);
  for (const char* nome :
       {"bNovoElemento", "bDuplicarElemento", "bRenomearElemento", "bMoverElemento",
        "bExcluirElemento", "bCalcularTudo", "bImportarElementos"})
    EXPECT_FALSE(j.Botao(nome)->isEnabled()) << nome;
  EXPECT_TRUE(j.Botao("bAbrirElemento")->isEnabled());
  j.Clica("bAbrirElemento");
  ASSERT_EQ(j->ModuloAtual(), 1);
  j.Digita("FR_eMk", QStringLiteral("777"));
  j.Clica("FR_bVoltar");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);
}

// The title block of an exported drawing names the open project's work and the element on the
// module's screen; without them, the module.
TEST_F(ProjetoNaJanelaTeste, CarimboDoDesenhoTemObraEElemento) {
  JanelaComProjeto j(pasta);
  EXPECT_EQ(j->Compartilhar()->Carimbo(8).obra, "");
  EXPECT_EQ(j->Compartilhar()->Carimbo(8).elemento, TituloDaMemoriaDeCalculo(8));
  j.arquivoDoProjeto = Caminho("Edificio Aurora.trelix");
  j.Aciona("mnNovoProjeto");
  ASSERT_NE(j.Aberto(), nullptr);
  j.NovoElemento(8, QStringLiteral("S1"));
  ASSERT_EQ(j->ModuloAtual(), 8);
  const CarimboDaFolha c = j->Compartilhar()->Carimbo(8);
  EXPECT_EQ(c.obra, "Edificio Aurora");
  EXPECT_EQ(c.elemento, "S1");
  EXPECT_EQ(c.data.size(), 10u);  // dd/mm/yyyy
  j.Aciona("mnFecharProjeto");
  EXPECT_EQ(j.Aberto(), nullptr);
  EXPECT_EQ(j->Compartilhar()->Carimbo(8).obra, "");
  EXPECT_EQ(j->Compartilhar()->Carimbo(8).elemento, TituloDaMemoriaDeCalculo(8));
}

}  // namespace
}  // namespace trelix::shell::teste
