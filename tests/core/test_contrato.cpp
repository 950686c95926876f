// What a run hands back besides text: named values, rewritten fields (kept when the run stops),
// progress, several panels, fields read in SI; and the drawing and table writers.
#include <gtest/gtest.h>

#include <regex>

#include "core/desenho.h"
#include "core/execucao.h"
#include "core/formato.h"
#include "core/relatorio.h"
#include "core/resultado.h"

using namespace trelix;

namespace {

using T = TipoDeControle;

// Builds a module-1 panel whose four unit-bearing edits read in usual units until the
// X_cUnidadesSI switch is on; X_eN has no unit and so reads unchanged, and the picture item
// carries a drawing instead of a value.
Painel PainelComUnidades() {
  Painel p;
  p.modulo = 1;
  p.unidadesSI = "X_cUnidadesSI";
  p.itens = {
      {.tipo = T::Edit,
       .nome = "X_eFck",
       .legenda = "Fck (kgf/cm²)",
       .padrao = "250",
       .unidade = Unidade::TensaoKgfCm2},
      {.tipo = T::Edit,
       .nome = "X_eL",
       .legenda = "Vão (cm)",
       .padrao = "500",
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit,
       .nome = "X_eP",
       .legenda = "Força (Tf)",
       .padrao = "2",
       .unidade = Unidade::ForcaTf},
      {.tipo = T::Edit,
       .nome = "X_eM",
       .legenda = "Momento (kgf.m)",
       .padrao = "-1500",
       .unidade = Unidade::MomentoKgfM},
      {.tipo = T::Edit, .nome = "X_eN", .legenda = "Número", .padrao = "3"},
      {.tipo = T::Figura, .nome = "X_imgCaso", .figura = std::make_shared<Desenho>()},
      ChaveUnidadesSI("X_cUnidadesSI"),
  };
  return p;
}

}  // namespace

// The expected values take 1 kgf as 10 N: 250 kgf/cm² gives 25e6 Pa, 500 cm gives 5 m, 2 Tf gives
// 20000 N and -1500 kgf.m gives -15000 N.m.
TEST(Contrato, NumeroSIConverteDasUnidadesUsuaisEDasSI) {
  const Painel p = PainelComUnidades();
  Entradas e = Entradas::DoPainel(p);
  EXPECT_FALSE(e.Existe("X_imgCaso"));  // a picture holds no value
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eFck"), 25e6);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eL"), 5);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eP"), 20000);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eM"), -15000);  // signed actions keep their sign
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eN"), 3);
  // Setting the switch is not enough for the legends; AplicaChaves re-reads the switches against
  // the panel, and only then do the labels read in SI.
  e.Define("X_cUnidadesSI", "1");
  e.AplicaChaves(p);
  EXPECT_EQ(e.Campo("X_eFck").legenda, "Fck (MPa)");
  e.Define("X_eFck", "30");
  e.Define("X_eL", "4.5");
  // With the switch on, the force field is read in kN, so 20 gives the same 20000 N that 2 Tf
  // gave.
  e.Define("X_eP", "20");
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eFck"), 30e6);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eL"), 4.5);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eP"), 20000);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eN"), 3);
  // A comma decimal is not read as 4.5; NumeroSI throws instead of returning a wrong number.
  e.Define("X_eL", "4,5");
  EXPECT_THROW(e.NumeroSI("X_eL"), ErroDeCalculo);
}

namespace {

// Two panels of the same module, recording services and one run state that each test reuses across
// several runs.
struct ExecucaoDoContrato : ::testing::Test {
  Painel painel = PainelComUnidades();
  Painel segundo = [] {
    Painel p;
    p.modulo = 1;
    p.itens = {{.tipo = T::Edit, .nome = "Y_eA", .legenda = "A", .padrao = "7"}};
    return p;
  }();
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

}  // namespace

TEST_F(ExecucaoDoContrato, ResultadoTipadoECamposReescritosSobrevivemAParada) {
  // The calculation replaces a value of the same name (L ends as 2 × 5 m = 10), rewrites X_eL
  // twice, rewrites a grid, adds a drawing and a table, and only then stops.
  DefinicaoDoModulo m{.numero = 1, .painel = &painel, .calcula = [](Calculo& c) {
                        c.Valor("L", c.entradas.NumeroSI("X_eL"), "m");
                        c.Valor("L", 2 * c.entradas.NumeroSI("X_eL"), "m");  // replaces
                        c.ReescreveCampo("X_eL", "600");
                        c.ReescreveCampo("X_eL", "700");  // the last rewrite wins
                        c.ReescreveGrade("X_grd", {{"a", "b"}});
                        c.Desenha(Desenho{.nome = "d"});
                        c.AdicionaTabela(Tabela{.nome = "t"});
                        c.ParaComMensagem("Pare.");
                      }};
  // Stopping returns Interrompida, yet everything collected before the stop stays in
  // estado.Resultado.
  EXPECT_EQ(ExecutaCalculo(m, Entradas::DoPainel(painel), servicos, estado),
            FimDaExecucao::Interrompida);
  const ResultadoDoModulo& r = estado.Resultado;
  ASSERT_EQ(r.valores.size(), 1u);
  EXPECT_DOUBLE_EQ(r.Valor("L")->valor, 10);
  EXPECT_EQ(r.Valor("X"), nullptr);
  // One entry per rewritten field, in first-rewrite order: X_eL carries only text, and X_grd
  // carries only cells.
  ASSERT_EQ(r.camposReescritos.size(), 2u);
  EXPECT_EQ(r.camposReescritos[0].nome, "X_eL");
  EXPECT_EQ(r.camposReescritos[0].texto, "700");
  EXPECT_FALSE(r.camposReescritos[0].celulas.has_value());
  EXPECT_EQ(r.camposReescritos[1].celulas->at(0).at(1), "b");
  EXPECT_EQ(r.desenhos.size(), 1u);
  EXPECT_EQ(r.tabelas.size(), 1u);

  // The next run starts from nothing.
  DefinicaoDoModulo vazio{.numero = 1, .painel = &painel, .calcula = [](Calculo&) {}};
  // Reusing the same estado, a run that produces nothing leaves an empty result, so nothing
  // survives from the previous run.
  EXPECT_EQ(ExecutaCalculo(vazio, Entradas::DoPainel(painel), servicos, estado),
            FimDaExecucao::Concluida);
  EXPECT_TRUE(estado.Resultado.Vazio());
}

TEST_F(ExecucaoDoContrato, ProgressoChegaAQuemAcompanhaEOPainelEscolhidoCalcula) {
  std::vector<std::string> quem;
  DefinicaoDoModulo m{.numero = 1,
                      .painel = &painel,
                      .calcula =
                          [&quem](Calculo& c) {
                            c.Progresso(0.5, "metade");
                            quem.push_back("primeiro");
                          },
                      .outrosPaineis = {{"Segundo", &segundo, [&quem](Calculo& c) {
                                           quem.push_back("segundo " + c.entradas.Texto("Y_eA"));
                                         }}}};
  // Paineis lists the main panel first, under the tab "Dados", followed by each of outrosPaineis.
  ASSERT_EQ(m.Paineis().size(), 2u);
  EXPECT_EQ(m.Paineis()[0].aba, "Dados");
  std::vector<std::pair<double, std::string>> progresso;
  OpcoesDaExecucao op;
  // The progress callback receives the fraction and the text exactly as the module passed them to
  // Progresso.
  op.progresso = [&](double f, const std::string& t) { progresso.emplace_back(f, t); };
  EXPECT_EQ(ExecutaCalculo(m, Entradas::DoPainel(painel), servicos, estado, op),
            FimDaExecucao::Concluida);
  ASSERT_EQ(progresso.size(), 1u);
  EXPECT_EQ(progresso[0].second, "metade");
  // Without a follower the report is silently dropped.
  EXPECT_EQ(ExecutaCalculo(m, Entradas::DoPainel(painel), servicos, estado),
            FimDaExecucao::Concluida);
  // Index 1 selects the first of outrosPaineis, whose calculation reads Y_eA = 7 from the second
  // panel's entries.
  op.painel = 1;
  EXPECT_EQ(ExecutaCalculo(m, Entradas::DoPainel(segundo), servicos, estado, op),
            FimDaExecucao::Concluida);
  EXPECT_EQ(quem, (std::vector<std::string>{"primeiro", "primeiro", "segundo 7"}));
  // A panel that does not exist is an error of the caller: the failure path, nothing crashes.
  op.painel = 2;
  EXPECT_EQ(ExecutaCalculo(m, Entradas::DoPainel(segundo), servicos, estado, op),
            FimDaExecucao::Instabilidade);
}

// A declared name ending in ".*" covers names that continue after a dot ("MdX.Topo"), but not the
// bare prefix "MdX". Any other declared name must match exactly, so "AS" does not cover "ASc".
TEST(Contrato, ValoresDeclaradosCobremFamilias) {
  DefinicaoDoModulo m;
  m.valores = {{"AS", "m²", ""}, {"MdX.*", "N.m", ""}};
  EXPECT_TRUE(m.DeclaraValor("AS"));
  EXPECT_TRUE(m.DeclaraValor("MdX.Topo"));
  EXPECT_FALSE(m.DeclaraValor("MdX"));
  EXPECT_FALSE(m.DeclaraValor("ASc"));
  EXPECT_FALSE(m.DeclaraValor("MdY.Topo"));
}

// RenderizaRelatorio works from the memory lines alone; with formatting off, the result is plain
// text, not HTML.
TEST(Contrato, RelatorioPuroNaoMexeNoEstado) {
  const std::vector<std::string> memoria = {MontaGlossario({"A: a"}),
                                            "::DADOS DE ENTRADA::", "  A: 1"};
  ConfiguracaoDaMemoria cfg;
  cfg.ComFormatacao = false;
  cfg.ListagemDeVariaveis = false;
  auto r = RenderizaRelatorio(memoria, 1, cfg);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->html);
  // The glossary moved after the data, as the window shows it with the listing off.
  EXPECT_LT(r->texto.find("DADOS DE ENTRADA"), r->texto.find("CONVENÇÃO DE VARIÁVEIS"));
  // The window's stateful rendering gives the same report.
  EstadoDaExecucao estado;
  estado.ModuloAtual = 1;
  estado.slMemoriaDeCalculo = memoria;
  // The timestamp is fixed, so the two renderings compared below cannot differ by time.
  cfg.relatorio.DataHora = "01/01/2027 10:00:00";
  auto a = RenderizaRelatorio(memoria, 1, cfg);
  auto b = GerarMemoriaDeCalculo(estado, cfg, "");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->texto, b->texto);
  // An empty memory yields no report at all.
  EXPECT_FALSE(RenderizaRelatorio({}, 1, cfg));
}

// ---------------------------------------------------------------- drawings and tables

TEST(Desenho, SvgInverteYEscalaPelaVistaEEscapaTexto) {
  // A 2 × 1 view drawn 400 px wide is 200 px tall.
  Desenho d{.nome = "secao", .titulo = "Seção <1>", .vista = {0, 0, 2, 1}};
  d.Adiciona(Linha{{0, 0}, {2, 1}, {{255, 0, 0}, 2, true}});
  d.Adiciona(Poligono{{{0, 0}, {1, 0}, {1, 1}}, Cor{0, 128, 0, 0.5}, std::nullopt});
  d.Adiciona(Circulo{{1, 0.5}, 0.25, Cor{}, std::nullopt});
  d.Adiciona(Texto{.posicao = {1, 1}, .texto = "A & B", .altura = 0.1, .ancora = Ancora::Superior});
  d.Adiciona(Arco{{1, 0.5}, 0.5, 0, 90, {}});
  const std::string svg = EscreveSVG(d, 400);  // 200 px per model unit
  EXPECT_NE(svg.find("width=\"400\" height=\"200\""), std::string::npos);
  EXPECT_NE(svg.find("<title>Seção &lt;1&gt;</title>"), std::string::npos);
  // Y is flipped: model (0,0) lands at page (0,200), and (2,1) at (400,0).
  EXPECT_NE(svg.find("x1=\"0\" y1=\"200\" x2=\"400\" y2=\"0\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"rgb(255,0,0)\" stroke-width=\"2\" stroke-dasharray=\"8,6\""),
            std::string::npos);
  EXPECT_NE(svg.find("points=\"0,200 200,200 200,0\" fill=\"rgb(0,128,0)\" fill-opacity=\"0.5\""),
            std::string::npos);
  // The centre (1, 0.5) maps to (200, 100), and the radius 0.25 × 200 gives 50.
  EXPECT_NE(svg.find("cx=\"200\" cy=\"100\" r=\"50\""), std::string::npos);
  // A top anchor hangs the text below its point: the baseline 0.8 of the height lower.
  EXPECT_NE(svg.find("<text x=\"200\" y=\"0\" dy=\"16\" font-family=\"DejaVu Sans, sans-serif\" "
                     "font-size=\"20\" text-anchor=\"middle\""),
            std::string::npos);
  // Text content is escaped as well as the title.
  EXPECT_NE(svg.find(">A &amp; B</text>"), std::string::npos);
  // Quarter arc from (300,100) to (200,0) on the page: counter-clockwise in the model.
  EXPECT_NE(svg.find("d=\"M 300,100 A 100 100 0 0 0 200,0\""), std::string::npos);
}

// A zero-size view with zero width must not divide into nan or inf; the writer falls back to a 640
// × 640 page.
TEST(Desenho, VistaDegeneradaNaoGeraNumerosInvalidos) {
  Desenho d{.vista = {1, 1, 1, 1}};
  d.Adiciona(Linha{{1, 1}, {1, 1}, {}});
  const std::string svg = EscreveSVG(d, 0);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_NE(svg.find("width=\"640\" height=\"640\""), std::string::npos);
}

// The circle spans x 1..3 and y 2..4, and the line reaches x = -1. A 0.5 margin then gives
// -1.5..3.5 in x and -0.5..4.5 in y.
TEST(Desenho, EnvoltoriaIncluiRaiosEMargem) {
  Desenho d;
  EXPECT_DOUBLE_EQ(d.Envoltoria().xMax, 1);  // nothing drawn: the view stays
  d.Adiciona(Circulo{{2, 3}, 1, std::nullopt, Traco{}});
  d.Adiciona(Linha{{-1, 0}, {0, 0}, {}});
  const CaixaDeVista v = d.Envoltoria(0.5);
  EXPECT_DOUBLE_EQ(v.xMin, -1.5);
  EXPECT_DOUBLE_EQ(v.yMin, -0.5);
  EXPECT_DOUBLE_EQ(v.xMax, 3.5);
  EXPECT_DOUBLE_EQ(v.yMax, 4.5);
}

// CSV quotes only fields holding a comma or a quote, doubles the inner quotes and ends rows with
// CRLF. In the text form, each column is right-aligned to its widest cell (9 and 13 characters)
// with two spaces between columns.
TEST(Tabela, CsvComAspasQuandoPrecisaETextoAlinhado) {
  const Tabela t{.nome = "cap",
                 .titulo = "Capacidade",
                 .cabecalho = {"Prof. (m)", "Aoki, Velloso"},
                 .linhas = {{"1", "12.5"}, {"10", "diz \"ok\""}}};
  EXPECT_EQ(TabelaEmCSV(t), "Prof. (m),\"Aoki, Velloso\"\r\n1,12.5\r\n10,\"diz \"\"ok\"\"\"\r\n");
  EXPECT_EQ(TabelaEmTexto(t),
            "Capacidade\n"
            "Prof. (m)  Aoki, Velloso\n"
            "        1           12.5\n"
            "       10       diz \"ok\"\n");
}
