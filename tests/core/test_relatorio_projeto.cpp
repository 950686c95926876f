// The project report in HTML and text: the cover, the contents, the summary table with values in
// the engineer's units, and each element under its heading with the memory rendered as a single
// report renders it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/compartilhamento.h"
#include "core/relatorio.h"
#include "core/relatorio_projeto.h"
#include "core/texto.h"

using namespace trelix;

namespace {

// Builds a drawing whose view box spans the given width and height and holds one diagonal line, so
// the element has something to render. The 0.2 by 0.5 box used for V101 gives the 240 by 600 image
// expected in DesenhosDosElementos.
Desenho UmDesenho(const std::string& titulo, double largura, double altura) {
  Desenho d;
  d.nome = "secao";
  d.titulo = titulo;
  d.vista = {0, 0, largura, altura};
  d.Adiciona(Linha{{0, 0}, {largura, altura}, {}});
  return d;
}

class RelatorioDoProjeto : public ::testing::Test {
 protected:
  // The notes carry a CRLF break. The text cover indents the second line ("  Revisar pilares"),
  // and the HTML cover joins the two lines with <br>.
  DadosDoProjetoNoRelatorio dados{.obra = "Edifício Aurora",
                                  .cliente = "Construtora Sul",
                                  .endereco = "Rua das Flores, 12",
                                  .engenheiro = "Ana Lima",
                                  .registro = "SP-123456",
                                  .notas = "Primeira emissão\r\nRevisar pilares",
                                  .data = "13/12/2026 10:00:00"};
  std::vector<ElementoNoRelatorio> elementos;

  // Four elements, one per situation the report treats differently. V101 is concluded, with
  // values, memory and a drawing. P12 is interrupted, and its memory and drawing must stay out. C1
  // is concluded with no drawing. L3 is not calculated and has no group. Modules 1, 7, 2 and 5
  // show as Flexão Pura, Pilares, Cisalhamento and Lajes Maciças.
  void SetUp() override {
    ElementoNoRelatorio v101{.nome = "V101", .grupo = "Térreo", .modulo = 1};
    v101.situacao = SituacaoDoElemento::Concluido;
    v101.resumo = "AS = 4.52 cm²";
    // Values are stored in SI base units and converted for display. 21000 N.m reads 21.00 kN·m,
    // 4.52e-4 m² reads 4.52 cm², and 0.0812 m reads 8.12 cm.
    v101.valores = {{"Md", 21000, "N.m"}, {"AS", 4.52e-4, "m²"}, {"X", 0.0812, "m"}};
    v101.memoria = {"::DADOS DE ENTRADA::", "  Bw = 20 cm", "  Msd = 21 kN.m",
                    "SOLUÇÃO! AS = 4.52 cm²"};
    v101.desenhos = {UmDesenho("Seção transversal", 0.2, 0.5)};

    ElementoNoRelatorio p12{.nome = "P12", .grupo = "Térreo", .modulo = 7};
    p12.situacao = SituacaoDoElemento::Interrompido;
    // The reason's CRLF becomes <br> in the HTML summary and a space in the text summary. In the
    // element's own text block, each line is indented.
    p12.motivo = "ESBELTEZ MAIOR QUE 200\r\nREVEJA AS DIMENSÕES";
    p12.memoria = {"MEMÓRIA QUE NÃO DEVE APARECER"};
    p12.desenhos = {UmDesenho("Desenho que não deve aparecer", 1, 1)};

    ElementoNoRelatorio c1{.nome = "C1", .grupo = "Tipo 1", .modulo = 2};
    c1.situacao = SituacaoDoElemento::Concluido;
    c1.valores = {{"Vsd", 16800, "N"}, {"ASw", 2.46e-4, "m²/m"}};
    c1.memoria = {"::DADOS DE ENTRADA::", "  Vk = 12 kN"};

    ElementoNoRelatorio l3{.nome = "L3-Térreo", .modulo = 5};
    l3.situacao = SituacaoDoElemento::NaoCalculado;

    elementos = {v101, p12, c1, l3};
  }

  // Returns where trecho first occurs. If it is absent, a failure naming the missing piece is
  // recorded, and npos is still returned.
  static std::size_t Posicao(const std::string& texto, const std::string& trecho) {
    const std::size_t p = texto.find(trecho);
    EXPECT_NE(p, std::string::npos) << "falta: " << trecho;
    return p;
  }
};

// Cover fields are HTML-escaped, with &, <, > and the double quote turned into entities. No raw
// tag survives in the HTML, while the text report keeps the fields as typed.
TEST_F(RelatorioDoProjeto, CapaComOsDadosDaObraEscapados) {
  dados.obra = "<b>&";
  dados.cliente = "\"Sócio\" <script>";
  const std::string html = RelatorioDoProjetoHTML(dados, elementos);
  EXPECT_NE(html.find("&lt;b&gt;&amp;"), std::string::npos);
  EXPECT_EQ(html.find("<b>&"), std::string::npos);
  EXPECT_NE(html.find("&quot;Sócio&quot; &lt;script&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<html lang=\"pt-BR\">"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"UTF-8\">"), std::string::npos);

  const std::string txt = RelatorioDoProjetoTXT(dados, elementos);
  for (const std::string& t :
       {std::string("Obra: <b>&"), std::string("Cliente: \"Sócio\" <script>"),
        std::string("Endereço: Rua das Flores, 12"),
        std::string("Engenheiro: Ana Lima — CREA SP-123456"),
        std::string("Data: 13/12/2026 10:00:00"), std::string("Notas: Primeira emissão"),
        std::string("  Revisar pilares")})
    EXPECT_NE(txt.find(t), std::string::npos) << t;
  for (const std::string& t : {std::string("Ana Lima — CREA SP-123456"),
                               std::string("Primeira emissão<br>Revisar pilares")})
    EXPECT_NE(html.find(t), std::string::npos) << t;
}

// Each count is matched with its trailing CRLF. That way a line such as "  Concluído: 2" cannot
// pass on a prefix of a longer number.
TEST_F(RelatorioDoProjeto, CapaContaPorModuloEPorSituacao) {
  const std::string txt = RelatorioDoProjetoTXT(dados, elementos);
  for (const char* t :
       {"Elementos: 4", "  Flexão Pura: 1", "  Cisalhamento: 1", "  Lajes Maciças: 1",
        "  Pilares: 1", "  Concluído: 2", "  Interrompido: 1", "  Não calculado: 1"})
    EXPECT_NE(txt.find(std::string(t) + "\r\n"), std::string::npos) << t;
  const std::string html = RelatorioDoProjetoHTML(dados, elementos);
  EXPECT_NE(html.find("<tr><td>Concluído</td><td align=\"right\">2</td></tr>"), std::string::npos);
}

// Each case traces a conversion. 4.52e-4 m² times 1e4 gives 4.52 cm². 285000 Pa divided by 1e6
// gives 0.285 MPa. 1.2e-3 m^4 times 1e8 gives 120000 cm⁴. The unknown unit kgf keeps value and
// unit. NaN prints as a dash but still gets the converted unit. In SI mode values stay in base
// units, and only N.m is respelled N·m.
TEST(ValoresDoRelatorioDoProjeto, ConvertidosPelaUnidadeDoValor) {
  struct Caso {
    ValorNomeado v;
    bool si;
    std::string texto, unidade;
  };
  const Caso casos[] = {
      {{"AS", 4.52e-4, "m²"}, false, "4.52", "cm²"},
      {{"ASw", 2.456e-4, "m²/m"}, false, "2.46", "cm²/m"},
      {{"h", 0.45, "m"}, false, "45.00", "cm"},
      {{"Qadm.Media", 523400, "N"}, false, "523.40", "kN"},
      {{"R1", 12500, "N/m"}, false, "12.50", "kN/m"},
      {{"Md", 21000, "N.m"}, false, "21.00", "kN·m"},
      {{"Mx+", 8300, "N.m/m"}, false, "8.30", "kN·m/m"},
      {{"SigmaMax", 285000, "Pa"}, false, "0.285", "MPa"},
      {{"Ieq", 1.2e-3, "m^4"}, false, "120000", "cm⁴"},
      {{"Volume", 1.2345, "m³"}, false, "1.235", "m³"},
      {{"Taxa", 0.0123, ""}, false, "0.012", ""},
      {{"Taxa", 1.5, "%"}, false, "1.50", "%"},
      {{"AS", 4.52e-4, "m²"}, true, "0.000452", "m²"},
      {{"Md", 21000, "N.m"}, true, "21000.0", "N·m"},
      {{"SigmaMax", 285000, "Pa"}, true, "285000", "Pa"},
      {{"Novo", 2.5, "kgf"}, false, "2.5", "kgf"},
      {{"AS", std::nan(""), "m²"}, false, "—", "cm²"},
  };
  for (const Caso& c : casos) {
    const ValorNoRelatorio r = ValorConvertido(c.v, c.si);
    EXPECT_EQ(r.nome, c.v.nome);
    EXPECT_EQ(r.texto, c.texto) << c.v.nome << " " << c.v.unidade << (c.si ? " SI" : "");
    EXPECT_EQ(r.unidade, c.unidade) << c.v.nome << " " << c.v.unidade;
  }
}

// The main values follow an order fixed per module, not the order of the input. For module 1 the
// result is AS then Md, and Kx and ASmin are dropped. For module 5 the AS. family keeps its run
// order, with compressed areas left out. An unknown module yields nothing.
TEST(ValoresDoRelatorioDoProjeto, PrincipaisDeCadaModulo) {
  struct Caso {
    int modulo;
    std::vector<ValorNomeado> valores;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {1,
       {{"Md", 1, "N.m"}, {"Kx", 0.2, ""}, {"AS", 1e-4, "m²"}, {"ASmin", 1e-4, "m²"}},
       {"AS", "Md"}},
      {2, {{"Vsd", 1, "N"}, {"Vc", 1, "N"}, {"ASw", 1e-4, "m²/m"}}, {"ASw", "Vsd"}},
      // A family in the order the run reported it; the compressed areas are not the main ones.
      {5,
       {{"AS.Mx+", 1e-4, "m²/m"},
        {"ASc.Mx+", 1e-4, "m²/m"},
        {"AS.Xx-", 1e-4, "m²/m"},
        {"Flecha", 0.01, "m"},
        {"g", 1, "Pa"}},
       {"AS.Mx+", "AS.Xx-", "Flecha"}},
      {9,
       {{"Qadm.AokiVelloso", 1, "N"},
        {"Qadm.DecourtQuaresma", 1, "N"},
        {"Qadm.CabralAntunes", 1, "N"},
        {"Qadm.Media", 1, "N"}},
       {"Qadm.AokiVelloso", "Qadm.DecourtQuaresma", "Qadm.CabralAntunes", "Qadm.Media"}},
      {8,
       {{"Xsap", 1, "m"},
        {"Ysap", 1, "m"},
        {"Ht", 1, "m"},
        {"H0", 1, "m"},
        {"SigmaMax", 1, "Pa"},
        {"ASx", 1, "m²"},
        {"ASy", 1, "m²"},
        {"Volume", 1, "m³"}},
       {"Xsap", "Ysap", "Ht", "ASx", "ASy", "SigmaMax"}},
      {12, {{"Nk", 1, "N"}, {"b", 0.2, "m"}, {"h", 0.4, "m"}}, {"b", "h"}},
      {12, {{"Bw", 0.2, "m"}, {"hSugerida", 0.5, "m"}}, {"hSugerida", "Bw"}},
      {99, {{"AS", 1, "m²"}}, {}},
  };
  for (const Caso& c : casos) {
    ElementoNoRelatorio e{.nome = "E", .modulo = c.modulo};
    e.valores = c.valores;
    std::vector<std::string> nomes;
    for (const auto& v : ValoresPrincipais(e, false)) nomes.push_back(v.nome);
    EXPECT_EQ(nomes, c.esperados) << "módulo " << c.modulo;
  }
}

// A concluded element shows its main values, joined by <br> in HTML and by "; " in text. An
// interrupted element shows its reason in the same cell instead.
TEST_F(RelatorioDoProjeto, QuadroResumoComValoresEUnidades) {
  const std::string html = RelatorioDoProjetoHTML(dados, elementos);
  EXPECT_NE(html.find("<tr><td>V101</td><td>Térreo</td><td>Flexão Pura</td><td>Concluído</td>"
                      "<td>AS = 4.52 cm²<br>Md = 21.00 kN·m<br>X = 8.12 cm</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>C1</td><td>Tipo 1</td><td>Cisalhamento</td><td>Concluído</td>"
                      "<td>ASw = 2.46 cm²/m<br>Vsd = 16.80 kN</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>P12</td><td>Térreo</td><td>Pilares</td><td>Interrompido</td>"
                      "<td>ESBELTEZ MAIOR QUE 200<br>REVEJA AS DIMENSÕES</td></tr>"),
            std::string::npos);

  const std::string txt = RelatorioDoProjetoTXT(dados, elementos);
  EXPECT_NE(txt.find("AS = 4.52 cm²; Md = 21.00 kN·m; X = 8.12 cm\r\n"), std::string::npos);
  EXPECT_NE(txt.find("ESBELTEZ MAIOR QUE 200 REVEJA AS DIMENSÕES\r\n"), std::string::npos);

  // Switching the project to SI changes the summary cell to base units.
  dados.unidadesSI = true;
  EXPECT_NE(RelatorioDoProjetoHTML(dados, elementos).find("AS = 0.000452 m²<br>Md = 21000.0 N·m"),
            std::string::npos);
}

// A title is the element name, an em dash, then the module name. The L3 title shows that an
// element without a group still gets one.
TEST_F(RelatorioDoProjeto, TitulosNaOrdemDosElementos) {
  const std::vector<std::string> titulos = {"V101 — Flexão Pura", "P12 — Pilares",
                                            "C1 — Cisalhamento", "L3-Térreo — Lajes Maciças"};
  for (size_t i = 0; i < elementos.size(); ++i)
    EXPECT_EQ(TituloDoElemento(elementos[i]), titulos[i]);

  const std::string html = RelatorioDoProjetoHTML(dados, elementos);
  const std::string txt = RelatorioDoProjetoTXT(dados, elementos);
  // Contents first, then the headings, each after the one before.
  std::size_t antesH = Posicao(html, ">Sumário</h2>"), antesT = Posicao(txt, "SUMÁRIO\r\n");
  for (size_t i = 0; i < titulos.size(); ++i) {
    const std::size_t noSumario =
        Posicao(html, "<a href=\"#elemento-" + std::to_string(i) + "\">" + titulos[i] + "</a>");
    EXPECT_GT(noSumario, antesH);
    antesH = noSumario;
    const std::size_t noSumarioT = Posicao(txt, std::to_string(i + 1) + ". " + titulos[i]);
    EXPECT_GT(noSumarioT, antesT);
    antesT = noSumarioT;
  }
  antesH = Posicao(html, ">Quadro-resumo</h2>");
  antesT = Posicao(txt, "QUADRO-RESUMO\r\n");
  for (size_t i = 0; i < titulos.size(); ++i) {
    const std::size_t h =
        Posicao(html, "<a name=\"elemento-" + std::to_string(i) + "\">" + titulos[i] + "</a></h2>");
    EXPECT_GT(h, antesH);
    antesH = h;
    // The search starts after the previous heading and requires CRLF on both sides. That way the
    // numbered contents entry "1. V101 — …" cannot match.
    const std::size_t t = txt.find("\r\n" + titulos[i] + "\r\n", antesT);
    ASSERT_NE(t, std::string::npos) << titulos[i];
    antesT = t;
  }
}

// The options supply one page number per element, printed right-aligned beside each contents
// entry.
TEST_F(RelatorioDoProjeto, SumarioComAsPaginasDadas) {
  OpcoesDoRelatorioDoProjeto op;
  op.paginas = {4, 5, 7, 8};
  const std::string html = RelatorioDoProjetoHTML(dados, elementos, op);
  EXPECT_NE(html.find("L3-Térreo — Lajes Maciças</a></td><td align=\"right\">8</td>"),
            std::string::npos);
  EXPECT_NE(html.find("C1 — Cisalhamento</a></td><td align=\"right\">7</td>"), std::string::npos);
  // Pages that do not match the elements are not printed at all.
  op.paginas = {4, 5};
  // With 2 pages for 4 elements, not even the first page number is printed.
  EXPECT_EQ(RelatorioDoProjetoHTML(dados, elementos, op).find("<td align=\"right\">4</td>"),
            std::string::npos);
}

// An element without a usable result shows its situation, plus its reason when it has one. Its
// stored memory and drawings are suppressed.
TEST_F(RelatorioDoProjeto, ElementoSemResultadoMostraSituacaoEMotivoSemMemoria) {
  const std::string html = RelatorioDoProjetoHTML(dados, elementos);
  const std::string txt = RelatorioDoProjetoTXT(dados, elementos);
  for (const std::string& r : {html, txt}) {
    EXPECT_EQ(r.find("MEMÓRIA QUE NÃO DEVE APARECER"), std::string::npos);
    EXPECT_EQ(r.find("Desenho que não deve aparecer"), std::string::npos);
  }
  const std::size_t p = Posicao(txt, "\r\nP12 — Pilares\r\n");
  const std::size_t fim = txt.find("C1 — Cisalhamento\r\n", p);
  // Cuts P12's text block, from its heading up to C1's heading, so the checks below only look
  // inside it.
  const std::string bloco = txt.substr(p, fim - p);
  EXPECT_NE(bloco.find("Situação: Interrompido\r\nMotivo:\r\n  ESBELTEZ MAIOR QUE 200\r\n"
                       "  REVEJA AS DIMENSÕES\r\n"),
            std::string::npos)
      << bloco;
  EXPECT_NE(html.find("<b>Motivo:</b><br>ESBELTEZ MAIOR QUE 200<br>REVEJA AS DIMENSÕES"),
            std::string::npos);
  // A not-calculated element's heading is underlined with 72 '=' characters and followed directly
  // by its situation.
  EXPECT_NE(txt.find("L3-Térreo — Lajes Maciças\r\n" + std::string(72, '=') +
                     "\r\nSituação: Não calculado\r\n"),
            std::string::npos);

  // Out of date: the memory is shown, with the warning.
  elementos[0].situacao = SituacaoDoElemento::Desatualizado;
  const std::string desatualizado = RelatorioDoProjetoTXT(dados, elementos);
  EXPECT_NE(desatualizado.find("Situação: Desatualizado\r\nResultado desatualizado"),
            std::string::npos);
  EXPECT_NE(desatualizado.find("SOLUÇÃO! AS = 4.52 cm²"), std::string::npos);
}

TEST_F(RelatorioDoProjeto, MemoriaComoNoRelatorioAvulso) {
  const std::string bruto = JuntaLinhas(elementos[0].memoria);
  // The HTML report of a single memory holds exactly the body the project report embeds.
  const std::string corpo = CorpoDoRelatorioHTML(EscapaHTML(bruto));
  ConfiguracaoDaMemoria config;
  config.relatorio.DataHora = "13/12/2026 10:00:00";
  // Renders V101's memory as a standalone module-1 report. The date is fixed so the output does
  // not depend on the clock.
  const auto avulso = RenderizaRelatorio(elementos[0].memoria, 1, config);
  ASSERT_TRUE(avulso);
  EXPECT_NE(avulso->texto.find(corpo), std::string::npos);
  EXPECT_NE(corpo.find("SOLUÇÃO!"), std::string::npos);
  EXPECT_NE(RelatorioDoProjetoHTML(dados, elementos).find(corpo), std::string::npos);

  // The text: the numbered lines of the shared TXT file, after its six header lines.
  std::vector<std::string> arquivo =
      DivideLinhas(RelatorioTXTParaCompartilhar(bruto, 1, "13/12/2026 10:00:00"));
  // Drops the six header lines of the shared text file, leaving only the numbered memory lines
  // that the project report embeds.
  arquivo.erase(arquivo.begin(), arquivo.begin() + 6);
  const std::string linhas = JuntaLinhas(arquivo);
  EXPECT_NE(linhas.find("001. DADOS DE ENTRADA\r\n"), std::string::npos);
  EXPECT_NE(RelatorioDoProjetoTXT(dados, elementos).find(linhas), std::string::npos);
}

TEST_F(RelatorioDoProjeto, DesenhosDosElementos) {
  const std::string html = RelatorioDoProjetoHTML(dados, elementos);
  // The drawing is embedded as inline SVG within V101's section, between its heading and P12's. It
  // has no XML prologue and carries its title as an SVG title element.
  const std::size_t svg = Posicao(html, "<svg xmlns=\"http://www.w3.org/2000/svg\"");
  EXPECT_GT(svg, Posicao(html, "V101 — Flexão Pura</a></h2>"));
  EXPECT_LT(svg, Posicao(html, "P12 — Pilares</a></h2>"));
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  EXPECT_NE(html.find("<title>Seção transversal</title>"), std::string::npos);

  // For the PDF: an image of the drawing's proportions, named for the renderer.
  OpcoesDoRelatorioDoProjeto op;
  // With this option, drawings become img references that a PDF renderer resolves. The URL is
  // "desenho:" followed by the element index and the drawing index, and the size follows the
  // view's proportions.
  op.desenhosComoRecursos = true;
  const std::string pdf = RelatorioDoProjetoHTML(dados, elementos, op);
  EXPECT_EQ(pdf.find("<svg"), std::string::npos);
  EXPECT_NE(pdf.find("<img src=\"desenho:0-0\" width=\"240\" height=\"600\""), std::string::npos);
  EXPECT_EQ(UrlDoDesenho(3, 1), "desenho:3-1");

  // The text report names the drawing in brackets instead of drawing it.
  EXPECT_NE(RelatorioDoProjetoTXT(dados, elementos).find("[Desenho: Seção transversal]\r\n"),
            std::string::npos);
}

// Size comes from the view's proportions within a 460 by 600 limit. The box here is read as
// corners: {-1,-1,1,3} is 2 wide and 4 tall, so the height hits 600 and the width is 300. 2 by 1
// gives 460 by 230. A zero width falls back to 460 square. 1e9 by 1 gives a height of 1, not a
// fraction.
TEST(TamanhoDoDesenhoNoRelatorio, ProporcoesDaVista) {
  struct Caso {
    CaixaDeVista vista;
    double largura, altura;
  };
  const Caso casos[] = {
      {{0, 0, 2, 1}, 460, 230},   {{0, 0, 1, 1}, 460, 460}, {{0, 0, 0.2, 0.5}, 240, 600},
      {{-1, -1, 1, 3}, 300, 600}, {{0, 0, 0, 1}, 460, 460}, {{0, 0, 1e9, 1}, 460, 1},
  };
  for (const Caso& c : casos) {
    Desenho d;
    d.vista = c.vista;
    const TamanhoDoDesenho t = TamanhoNoRelatorio(d);
    EXPECT_EQ(t.largura, c.largura) << c.vista.Largura() << "x" << c.vista.Altura();
    EXPECT_EQ(t.altura, c.altura) << c.vista.Largura() << "x" << c.vista.Altura();
  }
}

TEST_F(RelatorioDoProjeto, TextoComFinsDeLinhaCRLF) {
  const std::string txt = RelatorioDoProjetoTXT(dados, elementos);
  // Every LF in the text report must follow a CR, so no bare LF slips in from joined memory or
  // notes.
  for (std::size_t i = 0; i < txt.size(); ++i)
    if (txt[i] == '\n') {
      ASSERT_TRUE(i > 0 && txt[i - 1] == '\r') << "posição " << i;
    }
  EXPECT_TRUE(TerminaCom(txt, "\r\n"));
}

// With no elements, the report is still a complete HTML document, with a count of zero in both
// formats.
TEST(RelatorioDoProjetoVazio, SemElementos) {
  DadosDoProjetoNoRelatorio d{.obra = "Vazia"};
  const std::string html = RelatorioDoProjetoHTML(d, {});
  EXPECT_NE(html.find("Elementos: 0"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_NE(RelatorioDoProjetoTXT(d, {}).find("Elementos: 0\r\n"), std::string::npos);
}

}  // namespace
