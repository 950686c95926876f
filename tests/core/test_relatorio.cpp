// Report renderers and the rendering of a memory into a module's view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/relatorio.h"
#include "core/texto.h"

using namespace trelix;

namespace {

// Each leading blank of a memory line renders as two &nbsp;, so two blanks give this string once
// and a four-blank indent gives it twice.
const std::string kNbsp4 = "&nbsp;&nbsp;&nbsp;&nbsp;";
// Every body line starts with its grey three-digit count, a point and two blanks; the second line
// of a report shows "002.".
const std::string kNumero1 = "<span style=\"color: rgb(180,180,180);\">001.</span>  ";

// The date is fixed so the output can be compared exactly, and module 1 is the one whose title
// shows in the header test.
OpcoesDoRelatorio SemCabecalho() {
  OpcoesDoRelatorio op;
  op.Cabecalho = false;
  op.DataHora = "12/12/2026 10:00:00";
  op.ModuloAtual = 1;
  return op;
}

// Body lines of an HTML report (between the document head and the closing line).
std::vector<std::string> Corpo(const std::string& html) {
  std::vector<std::string> linhas = DivideLinhas(html);
  std::vector<std::string> corpo;
  for (const auto& l : linhas)
    if (l.find("<span style=\"color: rgb(180,180,180);\">") == 0) corpo.push_back(l);
  return corpo;
}

}  // namespace

// The ":::" marker is removed, the whole line goes into the bold, italic, dark-green result style,
// and " = " gets its own bold blue span.
TEST(RelatorioHTML, LinhaDeResultadoVerdeNegritoItalicoSemMarcador) {
  const std::string html =
      FormataRelatorioHTML("    :::AS = 8.235 cm²\r\n", "", SemCabecalho());
  const auto corpo = Corpo(html);
  ASSERT_EQ(corpo.size(), 1u);
  EXPECT_EQ(corpo[0],
            kNumero1 +
                "<span style=\"font-weight: bold; font-style: italic; color: rgb(0,100,0);\">" +
                kNbsp4 + kNbsp4 +
                "AS<span style=\"font-weight: bold; color: rgb(51, 51, 255);\"> = </span>8.235 "
                "cm²</span><br>");
}

// A line ending in "!" or "%" is wrapped in bold, but one ending in ")" is not, even with a
// percent sign inside the brackets.
TEST(RelatorioHTML, LinhaTerminadaEmPorcentoOuExclamacaoEmNegrito) {
  const auto corpo = Corpo(FormataRelatorioHTML(
      "    :::AS.Mínimo = 1.5 cm²  ( 0.15% )\r\n  Como Kx = 0 : ARMADURA SIMPLES !\r\n", "",
      SemCabecalho()));
  ASSERT_EQ(corpo.size(), 2u);
  // The result line ends with ")", the statement with "!".
  EXPECT_EQ(corpo[0].find("<span style=\"font-weight: bold;\">"), std::string::npos);
  EXPECT_NE(corpo[1].find("<span style=\"font-weight: bold;\">"), std::string::npos);
  const auto porcento =
      Corpo(FormataRelatorioHTML("    :::Taxa = 1.2 %\r\n", "", SemCabecalho()));
  ASSERT_EQ(porcento.size(), 1u);
  // Two nested spans: the result style around the bold one.
  EXPECT_NE(porcento[0].find("color: rgb(0,100,0);\"><span style=\"font-weight: bold;\">"),
            std::string::npos);
}

TEST(RelatorioHTML, SufixosDeEstiloDaListaDeEspacamentos) {
  // Text, one blank, three blanks and the suffixes: the fifth blank survives before "-verdeclaro".
  const std::string linha = std::string("  Ø 10 c/15.5") + " " + "   " + " -verdeclaro -negrito";
  const auto corpo = Corpo(FormataRelatorioHTML(linha + "\r\n", "", SemCabecalho()));
  ASSERT_EQ(corpo.size(), 1u);
  // Both suffix words are removed: -negrito wraps the outside and -verdeclaro gives the inner
  // green span.
  EXPECT_EQ(corpo[0], kNumero1 +
                          "<span style=\"font-weight: bold;\"><span style=\"color: "
                          "rgb(0,120,0);\">" +
                          kNbsp4 + "Ø 10 c/15.5" + kNbsp4 + kNbsp4 + "</span></span><br>");
  // The text report loses the suffix words and keeps every blank: the five before the first word
  // and the one between the two words.
  EXPECT_EQ(FormataRelatorioTXT(linha + "\r\n", ""), "  Ø 10 c/15.5      \r\n");
}

// The grey span opens right before the indent, so no blank stays ahead of it, and the suffix word
// itself never reaches the output.
TEST(RelatorioHTML, CinzasSemBrancoAntes) {
  const auto corpo = Corpo(FormataRelatorioHTML("  5 Ø 16   ( +22.1% )  * -cinzaclaro\r\n"
                                                "  6 Ø 8   ( +13.3% )  **  -cinzaescuro\r\n",
                                                "", SemCabecalho()));
  ASSERT_EQ(corpo.size(), 2u);
  EXPECT_NE(corpo[0].find("<span style=\"color: rgb(180,180,180);\">" + kNbsp4 + "5"),
            std::string::npos);
  EXPECT_EQ(corpo[0].find("cinza"), std::string::npos);
  EXPECT_NE(corpo[1].find("<span style=\"color: rgb(80,80,80);\">"), std::string::npos);
  EXPECT_EQ(corpo[1].find("cinza"), std::string::npos);
}

TEST(RelatorioHTML, QuantidadeEmDuasCamadasPerdeOsSufixosEMantemAObservacao) {
  // The two-layer note follows the style suffixes of a quantity line.
  const std::string linha = "  5 Ø 16   ( +7.4% )  *** -verdeclaro -negrito (2 camadas)";
  const auto corpo = Corpo(FormataRelatorioHTML(linha + "\r\n", "", SemCabecalho()));
  ASSERT_EQ(corpo.size(), 1u);
  // In HTML, the note after the suffixes is joined to "***" by a single blank. In text, the suffix
  // words vanish but the blanks around them stay, giving "***   (2 camadas)".
  EXPECT_EQ(corpo[0], kNumero1 +
                          "<span style=\"font-weight: bold;\"><span style=\"color: "
                          "rgb(0,120,0);\">" +
                          kNbsp4 + "5 Ø 16" + kNbsp4 + " ( +7.4% )" + kNbsp4 +
                          "*** (2 camadas)</span></span><br>");
  EXPECT_EQ(FormataRelatorioTXT(linha + "\r\n", ""),
            "  5 Ø 16   ( +7.4% )  ***   (2 camadas)\r\n");
}

// A "::" header loses its colons and turns dark red, bold and italic. A "//" reference drops its
// slashes and turns blue italic. A line with "SOLUÇÃO!" gets a yellow background.
TEST(RelatorioHTML, CabecalhosReferenciasESolucao) {
  const auto corpo = Corpo(FormataRelatorioHTML(
      "::DADOS DE ENTRADA::\r\n// NBR6118:2014 , 17.2.2\r\n    AS = 8.235 cm²      SOLUÇÃO!      \r\n",
      "", SemCabecalho()));
  ASSERT_EQ(corpo.size(), 3u);
  EXPECT_EQ(corpo[0], kNumero1 +
                          "<span style=\"font-weight: bold; font-style: italic; color: rgb(153, "
                          "0, 0);\"><span style=\"font-weight: bold;\">DADOS DE ENTRADA</span></span><br>");
  EXPECT_EQ(corpo[1],
            "<span style=\"color: rgb(180,180,180);\">002.</span>  <span style=\"color: "
            "#3A86BC;font-style: italic;\">NBR6118:2014 , 17.2.2</span><br>");
  EXPECT_NE(corpo[2].find("BACKGROUND-COLOR: rgb(255,240,160)"), std::string::npos);
}

// Functions, the remaining operators and every style suffix, each line through the whole chain
// of replacements: the span written around "Sqrt" is itself matched by "Sqr" and nests a second
// one; " ³ " takes the blank before "/" with it; suffixes leave the blanks that were before them.
TEST(RelatorioHTML, FuncoesOperadoresESufixos) {
  struct Caso {
    const char* linha;
    std::string corpo;  // the line after its number, up to "<br>"
  };
  // op is the bold blue span used for operators, and fn is the plain blue span used for function
  // names.
  const std::string op = "<span style=\"font-weight: bold; color: rgb(51, 51, 255);\">";
  const std::string fn = "<span style=\"color: rgb(51, 51, 255);\">";
  // The rows also show renames: ABS to Abs, sin to sen, tan to tg, Vsd to Vd and fyk to Fyk. A
  // second "//" in a reference is dropped, and -cinza keeps one trailing blank inside its span.
  const Caso casos[] = {
      {"    X = Sqrt( Delta )",
       kNbsp4 + kNbsp4 + "X" + op + " = </span>" + fn + fn + "Sqr</span>t</span>( Delta )"},
      {"    y = ABS( x )", kNbsp4 + kNbsp4 + "y" + op + " = </span>" + fn + "Abs</span>( x )"},
      {"  t = sin( a ) + COS( b ) + tan( c ) + cot( d )",
       kNbsp4 + "t" + op + " = </span>" + fn + "sen</span>( a )" + op + " + </span>" + fn +
           "cos</span>( b )" + op + " + </span>" + fn + "tg</span>( c )" + op + " + </span>" + fn +
           "cot</span>( d )"},
      {"  z = a ^ 2", kNbsp4 + "z" + op + " = </span>a" + fn + " ^ </span>2"},
      {"  H ³ / 12", kNbsp4 + "H" + op + " ³ </span>/ 12"},
      {"  Vsd * fyk", kNbsp4 + "Vd" + op + " * </span>Fyk"},
      {"// NBR6118:2014 , 8.2.5 // x",
       "<span style=\"color: #3A86BC;font-style: italic;\">NBR6118:2014 , 8.2.5 x</span>"},
      {"  a -vermelho", "<span style=\"color: rgb(255,0,0);\">" + kNbsp4 + "a</span>"},
      {"  a -azul -italico", "<span style=\"font-style:italic;\"><span style=\"color: "
                             "rgb(0,0,255);\">" + kNbsp4 + "a</span></span>"},
      {"  a -verdeescuro -negrito", "<span style=\"font-weight: bold;\"><span style=\"color: "
                                    "rgb(0,50,0);\">" + kNbsp4 + "a</span></span>"},
      {"  a -cinza", "<span style=\"color: rgb(130,130,130);\">" + kNbsp4 + "a </span>"},
      {"  a  -cinzaescuro -negrito", "<span style=\"font-weight: bold;\"><span style=\"color: "
                                     "rgb(80,80,80);\">" + kNbsp4 + "a" + kNbsp4 +
                                         "</span></span>"},
  };
  // Each case must give exactly one numbered line, compared whole with its number prefix and
  // closing "<br>".
  for (const auto& c : casos) {
    const auto corpo = Corpo(FormataRelatorioHTML(std::string(c.linha) + "\r\n", "", SemCabecalho()));
    ASSERT_EQ(corpo.size(), 1u) << c.linha;
    EXPECT_EQ(corpo[0], kNumero1 + c.corpo + "<br>") << c.linha;
  }
}

// Msd becomes Md in any mix of case, and fyd becomes Fyd, in both renderers; with no header, the
// HTML then holds no "sd" or "SD" at all.
TEST(Relatorios, SimbolosNormalizadosEmQualquerCaixa) {
  const std::string memoria = "    Msd = 1\r\n    msd = 2\r\n    MSD = 3\r\n    fyd = 4\r\n";
  const std::string txt = FormataRelatorioTXT(memoria, "");
  EXPECT_EQ(txt, "    Md = 1\r\n    Md = 2\r\n    Md = 3\r\n    Fyd = 4\r\n");
  const std::string html = FormataRelatorioHTML(memoria, "", SemCabecalho());
  EXPECT_EQ(html.find("sd"), std::string::npos);
  EXPECT_EQ(html.find("SD"), std::string::npos);
}

// The text renderer keeps the "::" and ":::" markers and renames sin to sen and abs to Abs, but
// leaves Sqrt as is. It drops the -azul suffix while keeping the blank before it, and expands the
// S.I. remark into the full note on units.
TEST(Relatorios, TextoMantemMarcadoresETrocaFuncoes) {
  EXPECT_EQ(FormataRelatorioTXT("::X::\r\n    :::a = sin( b ) + Sqrt( c ) + abs( d ) -azul\r\n"
                                "  Observação: unidades em S.I.\r\n",
                                ""),
            "::X::\r\n    :::a = sen( b ) + Sqrt( c ) + Abs( d ) \r\n"
            "  Atenção: unidades em SI - Força em N, Tensão em Pa, Momento em N.m, Área em m²\r\n");
}

// A "%" in ID1 splits it over two lines, ID2 is escaped rather than kept as markup, and an empty
// ID3 adds nothing. The fixed closing "</div><br></body></html>\r\n" is 26 characters long, so it
// must end the document.
TEST(RelatorioHTML, CabecalhoComCamposDoUsuario) {
  OpcoesDoRelatorio op = SemCabecalho();
  op.Cabecalho = true;
  op.ID1 = "Eng. Ana%CREA 1234";
  op.ID2 = "Rua <b>A</b>";
  op.ID3 = "";
  const std::string html = FormataRelatorioHTML("x\r\n", "", op);
  EXPECT_NE(html.find("Eng. Ana<br>CREA 1234<br>Rua &lt;b&gt;A&lt;/b&gt;<br>\r\n</td>"),
            std::string::npos);
  EXPECT_NE(html.find("Trelix Engenharia<br>\r\nwww.trelix.example - suporte@trelix.example<br>"
                      "\r\nTrelix v14.26 - Módulo de Flexão Pura<br>\r\nMemória de Cálculo de "
                      "Dimensionamento<br>\r\n12/12/2026 10:00:00<br>"),
            std::string::npos);
  EXPECT_EQ(html.find("<b>A</b>"), std::string::npos);
  EXPECT_EQ(html.rfind("</div><br></body></html>\r\n"), html.size() - 26);
  EXPECT_EQ(html.find("<html lang=\"pt-BR\">\r\n<head>\r\n<meta charset=\"ISO-8859-1\">"), 0u);
}

// With the header off, only the date is written, in a grey left-aligned div followed by three
// breaks, and no table appears.
TEST(RelatorioHTML, SemCabecalhoSoAData) {
  const std::string html = FormataRelatorioHTML("x\r\n", "", SemCabecalho());
  EXPECT_NE(html.find("<div STYLE=\"text-align:left;color: rgb(180,180,180);\">12/12/2026 "
                      "10:00:00</div><br><br><br>"),
            std::string::npos);
  EXPECT_EQ(html.find("<table"), std::string::npos);
}

// Each of &, ", < and > becomes its entity, and the text stops at an embedded NUL, so "ab\0cd"
// gives "ab".
TEST(EscapaHTML, EntidadesETerminaNoNulo) {
  EXPECT_EQ(EscapaHTML("a&b \"c\" <d>"), "a&amp;b &quot;c&quot; &lt;d&gt;");
  EXPECT_EQ(EscapaHTML(std::string("ab\0cd", 5)), "ab");
}

// The fixture uses module 1, a report with no header, and plain text. Its first memory entry is a
// whole glossary block of several lines, and the other two are the data header and one data line.
class GerarMemoria : public ::testing::Test {
 protected:
  EstadoDaExecucao estado;
  ConfiguracaoDaMemoria config;
  void SetUp() override {
    estado.ModuloAtual = 1;
    config.relatorio = SemCabecalho();
    config.ComFormatacao = false;
    estado.slMemoriaDeCalculo = {"::CONVENÇÃO DE VARIÁVEIS::\r\n  X: coisa\r\n  Observação: unidades em S.I.\r\n",
                                 "::DADOS DE ENTRADA::", "  Fck(MPa): 25"};
  }
};

// With no memory entries, the result is nullopt rather than an empty report.
TEST_F(GerarMemoria, MemoriaVaziaNaoGeraNada) {
  estado.slMemoriaDeCalculo.clear();
  EXPECT_FALSE(GerarMemoriaDeCalculo(estado, config, "").has_value());
}

// With ListagemDeVariaveis off, the glossary goes after the data, blocks are separated by a blank
// line, and the S.I. remark is expanded.
TEST_F(GerarMemoria, GlossarioVaiParaOFimComListagemDesligada) {
  config.ListagemDeVariaveis = false;
  auto r = GerarMemoriaDeCalculo(estado, config, "");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->texto,
            "::DADOS DE ENTRADA::\r\n  Fck(MPa): 25\r\n\r\n::CONVENÇÃO DE VARIÁVEIS::\r\n  X: "
            "coisa\r\n  Atenção: unidades em SI - Força em N, Tensão em Pa, Momento em N.m, Área "
            "em m²\r\n\r\n");
  // The raw memory stays for sharing; the list now holds the report.
  ASSERT_EQ(estado.UltimaMemoriaDoModulo[1].size(), 3u);
  EXPECT_EQ(estado.UltimaMemoriaDoModulo[1][0], "::DADOS DE ENTRADA::");
}

// With listing on, which is the default here, the glossary stays at the very start.
TEST_F(GerarMemoria, GlossarioPrimeiroComListagemLigada) {
  auto r = GerarMemoriaDeCalculo(estado, config, "");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->texto.find("::CONVENÇÃO DE VARIÁVEIS::"), 0u);
}

// A non-empty stored memory is rendered in place of slMemoriaDeCalculo. Passing the same stored
// text again returns nothing, because the first call recorded it in estado.
TEST_F(GerarMemoria, MesmaMemoriaGuardadaNaoERenderizadaDuasVezes) {
  const std::string guardada = "::DADOS DE ENTRADA::\r\n  Fck(MPa): 30\r\n";
  auto primeira = GerarMemoriaDeCalculo(estado, config, guardada);
  ASSERT_TRUE(primeira.has_value());
  EXPECT_EQ(primeira->texto, guardada);
  EXPECT_FALSE(GerarMemoriaDeCalculo(estado, config, guardada).has_value());
}

// ComFormatacao makes the result HTML, and characters of the memory text are escaped inside the
// report.
TEST_F(GerarMemoria, HTMLEscapaAMemoria) {
  config.ComFormatacao = true;
  estado.slMemoriaDeCalculo = {"::DADOS DE ENTRADA::", "  a < b & c"};
  auto r = GerarMemoriaDeCalculo(estado, config, "");
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->html);
  EXPECT_NE(r->texto.find("a &lt; b &amp; c"), std::string::npos);
}

TEST_F(GerarMemoria, GlossarioDeMemoriaGuardadaVaiParaOFimSemLinhasVazias) {
  // A stored memory is split into physical lines: the glossary lines and the empty lines before
  // "::DADOS DE ENTRADA::" move together, and the joined block loses its "\r\n\r\n".
  config.ListagemDeVariaveis = false;
  const std::string guardada =
      "::CONVENÇÃO DE VARIÁVEIS::\r\n  X: coisa\r\n  Observação: unidades em S.I.\r\n\r\n\r\n"
      "::DADOS DE ENTRADA::\r\n  Fck(MPa): 25\r\n";
  auto r = GerarMemoriaDeCalculo(estado, config, guardada);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->texto,
            "::DADOS DE ENTRADA::\r\n  Fck(MPa): 25\r\n\r\n::CONVENÇÃO DE VARIÁVEIS::\r\n  X: "
            "coisa\r\n  Atenção: unidades em SI - Força em N, Tensão em Pa, Momento em N.m, Área "
            "em m²\r\n");
  // The raw list ends up with the data header, the data line and the glossary block. The block
  // keeps a leading CRLF from the blank lines that moved with it and loses its trailing CRLF.
  ASSERT_EQ(estado.UltimaMemoriaDoModulo[1].size(), 3u);
  EXPECT_EQ(estado.UltimaMemoriaDoModulo[1][2],
            "\r\n::CONVENÇÃO DE VARIÁVEIS::\r\n  X: coisa\r\n  Observação: unidades em S.I.");
}
