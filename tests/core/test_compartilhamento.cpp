// The files the share button writes and the PDF converter's contract, without a window.
#include <gtest/gtest.h>

#include <map>

#include "core/compartilhamento.h"
#include "core/texto.h"

namespace trelix {
namespace {

// Memory lines that cover each case the shared files must handle: a "::X::" section heading, a
// glossary entry carrying its own CR LF breaks, a blank line, an indented line with trailing
// suffix words, and characters that are special in HTML.
const std::vector<std::string> kMemoria = {
    "::CONVENÇÃO DE VARIÁVEIS::\r\n  Msd: momento\r\n  Observação: unidades em S.I.\r\n",
    "::DADOS DE ENTRADA::",
    "  fck: 25 MPa",
    "",
    "    :::AS = 8.235 cm² -verdeclaro -negrito",
    "Taxa & <limite> ok!",
};

// The TXT expects six header lines (publisher name, site and e-mail, version with the module 1
// name, title, the given date, a blank), then each memory line numbered from 001, with heading
// colons removed and glossary names rewritten ("Msd" to "Md", "fck" to "Fck").
TEST(Compartilhamento, ArquivoTXTTemCabecalhoLinhasNumeradasESemMarcadores) {
  const std::string txt =
      RelatorioTXTParaCompartilhar(JuntaLinhas(kMemoria), 1, "13/12/2026 07:00:00");
  const auto linhas = DivideLinhas(txt);
  const Publicador& p = DadosDoPublicador();
  ASSERT_GE(linhas.size(), 8u);
  EXPECT_EQ(linhas[0], p.nome);
  EXPECT_EQ(linhas[1], p.site + " - " + p.email);
  EXPECT_EQ(linhas[2], "Trelix v" + VersaoDoPrograma() + " - Módulo de Flexão Pura");
  EXPECT_EQ(linhas[3], "Memória de Cálculo de Dimensionamento");
  EXPECT_EQ(linhas[4], "13/12/2026 07:00:00");
  EXPECT_EQ(linhas[5], "");
  EXPECT_EQ(linhas[6], "001. CONVENÇÃO DE VARIÁVEIS");
  EXPECT_EQ(linhas[7], "002.   Md: momento");
  EXPECT_EQ(
      linhas[8],
      "003.   Atenção: unidades em SI - Força em N, Tensão em Pa, Momento em N.m, Área em m²");
  EXPECT_EQ(linhas[9], "004. ");  // the glossary entry ends with its own line break
  EXPECT_EQ(linhas[10], "005. DADOS DE ENTRADA");
  EXPECT_EQ(linhas[11], "006.   Fck: 25 MPa");
  EXPECT_EQ(linhas[12], "007. ");
  // Suffix words go, their blanks stay; the text is not HTML.
  EXPECT_EQ(linhas[13], "008.     AS = 8.235 cm²  ");
  EXPECT_EQ(linhas[14], "009. Taxa & <limite> ok!");
  EXPECT_EQ(linhas.size(), 15u);
  // CR LF everywhere, and a final one.
  EXPECT_EQ(txt.find("\r\n\n"), std::string::npos);
  EXPECT_EQ(SubstituiTudo(txt, "\r\n", "").find('\n'), std::string::npos);
  EXPECT_TRUE(TerminaCom(txt, "ok!\r\n"));
}

// The six header lines put entry n at index 5 + n, so index 6 + 999 is the thousandth entry; the
// number is zero-padded to three digits and widens to four rather than wrapping.
TEST(Compartilhamento, NumeracaoPassaDeTresAlgarismos) {
  std::vector<std::string> muitas(1000, "x");
  const auto linhas = DivideLinhas(RelatorioTXTParaCompartilhar(JuntaLinhas(muitas), 1, "d"));
  EXPECT_EQ(linhas[6], "001. x");
  EXPECT_EQ(linhas[6 + 998], "999. x");
  EXPECT_EQ(linhas[6 + 999], "1000. x");
}

// HTM output declares UTF-8, never ISO-8859-1, and escapes &, < and > in the memory text, while
// accented module names pass through unchanged.
TEST(Compartilhamento, ArquivoHTMDeclaraUTF8EEscapaOTexto) {
  OpcoesDoRelatorio op;
  op.ModuloAtual = 1;
  op.DataHora = "13/12/2026 07:00:00";
  const std::string html = RelatorioHTMParaCompartilhar(JuntaLinhas(kMemoria), op);
  EXPECT_NE(html.find("<meta charset=\"UTF-8\">"), std::string::npos);
  EXPECT_EQ(html.find("ISO-8859-1"), std::string::npos);
  EXPECT_NE(html.find("Taxa &amp; &lt;limite&gt; ok!"), std::string::npos);
  EXPECT_EQ(html.find("<limite>"), std::string::npos);
  EXPECT_NE(html.find("Módulo de Flexão Pura"), std::string::npos);
  EXPECT_TRUE(ComecaCom(html, "<html"));
  EXPECT_NE(html.find("</body></html>"), std::string::npos);
  // The same as the general content function says for HTM.
  EXPECT_EQ(ConteudoParaCompartilhar(JuntaLinhas(kMemoria), FormatoDeCompartilhamento::HTM, op),
            html);
}

// The PDF adjustment replaces the charset with UTF-8, removes the style attribute but keeps the
// space before it, and turns each size (12PT, 9pt, 8pt, 10PX) into 10pt, whatever its case or
// unit.
TEST(Compartilhamento, AjustesDoHTMLParaOPDF) {
  const std::string h = AjustaHTMLParaPDF(
      "<meta charset=\"iso-8859-1\"><div style=\"width:99%;white-space:nowrap;\">a 12PT 9pt 8pt "
      "10PX 10pt</div>");
  EXPECT_EQ(h, "<meta charset=\"UTF-8\"><div >a 10pt 10pt 10pt 10pt 10pt</div>");
}

// Slash, backslash and colon each become a hyphen, and a name of only dots falls back to "Trelix".
TEST(Compartilhamento, NomesSugeridosEArquivosDeTrabalho) {
  EXPECT_EQ(NomeSugerido(1, FormatoDeCompartilhamento::HTM, "13-12-26 07-00-00"),
            "Memória de Cálculo - Módulo de Flexão Pura - 13-12-26 07-00-00.htm");
  EXPECT_EQ(NomeSugerido(1, FormatoDeCompartilhamento::PDF, "c"),
            "Memória de Cálculo - Módulo de Flexão Pura - c.pdf");
  EXPECT_EQ(ArquivoDeTrabalho(FormatoDeCompartilhamento::TXT),
            "Trelix-MemorialDeDimensionamento.txt");
  EXPECT_EQ(NomeDeArquivoSeguro("a/b\\c:d"), "a-b-c-d");
  EXPECT_EQ(NomeDeArquivoSeguro(".."), "Trelix");
}

// Name lookup ignores case, accepts both "html" and "htm", maps "2" to TXT and returns nothing for
// an unknown or empty name.
TEST(Compartilhamento, FormatosPorNome) {
  struct Caso {
    const char* nome;
    std::optional<FormatoDeCompartilhamento> formato;
  };
  const Caso casos[] = {{"pdf", FormatoDeCompartilhamento::PDF},
                        {"PDF", FormatoDeCompartilhamento::PDF},
                        {"html", FormatoDeCompartilhamento::HTM},
                        {"htm", FormatoDeCompartilhamento::HTM},
                        {"txt", FormatoDeCompartilhamento::TXT},
                        {"2", FormatoDeCompartilhamento::TXT},
                        {"doc", std::nullopt},
                        {"", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(FormatoPorNome(c.nome), c.formato) << c.nome;
}

// A report holding only line breaks counts as empty, like the empty string.
TEST(Compartilhamento, SemRelatorioNadaACompartilhar) {
  EXPECT_FALSE(HaRelatorioACompartilhar(""));
  EXPECT_FALSE(HaRelatorioACompartilhar("\r\n\r\n"));
  EXPECT_TRUE(HaRelatorioACompartilhar("::X::"));
}

TEST(Compartilhamento, CodigosAleatoriosUniformesNoAlfabeto) {
  // 6 000 codes of six: about 1 091 of each of the 33 symbols. With 32 degrees of freedom, chi^2
  // beyond 90 happens by chance less than once in ten million runs; a symbol twice as likely as
  // the others gives thousands.
  const std::string alfabeto = "ABCDEFGHJKLMNPQRSTUVWXYZ123456789";
  std::map<char, int> contagem;
  int total = 0;
  for (int i = 0; i < 6000; ++i) {
    const std::string codigo = RandomString(6);
    ASSERT_EQ(codigo.size(), 6u);
    for (char c : codigo) {
      ASSERT_NE(alfabeto.find(c), std::string::npos) << codigo;
      ++contagem[c];
      ++total;
    }
  }
  // Here total is 36 000 symbols, so each symbol expects 36 000 / 33 ≈ 1 090.9 occurrences.
  const double esperado = static_cast<double>(total) / alfabeto.size();
  double chi2 = 0;
  for (char c : alfabeto) {
    const double d = contagem[c] - esperado;
    chi2 += d * d / esperado;
  }
  EXPECT_LT(chi2, 90.0);
}

// A converter name must be exactly ten uppercase alphabet symbols followed by a lowercase ".pdf";
// the rejected names cover an uppercase extension, nine or eleven symbols, a '0', lowercase
// letters, a path prefix and a trailing slash.
TEST(Compartilhamento, NomesAleatoriosDoConversor) {
  for (int i = 0; i < 200; ++i) {
    const std::string n = RandomString(10) + ".pdf";
    EXPECT_TRUE(NomeDePDFValido(n)) << n;
    EXPECT_EQ(n.find_first_of("IO0"), std::string::npos);
  }
  EXPECT_NE(RandomString(10), RandomString(10));  // 33^10 names
  for (const char* ruim : {"ABCDEFGHJK.PDF", "ABCDEFGHJ.pdf", "ABCDEFGHJ0.pdf", "../ABCDEF.pdf",
                           "ABCDEFGHJKL.pdf", "abcdefghjk.pdf", "ABCDEFGHJK.pdf/"})
    EXPECT_FALSE(NomeDePDFValido(ruim)) << ruim;
}

// The cases accept "OK-PDF" bare or wrapped in a tag, and reject it when it is split by a tag,
// when "ERR-PDF" also appears, and when the reply is empty or unrelated.
TEST(Compartilhamento, RespostasDoConversor) {
  struct Caso {
    const char* resposta;
    bool ok;
  };
  const Caso casos[] = {{"OK-PDF", true},         {"<p>OK-PDF</p>", true},
                        {"<p>OK-</p>PDF", false}, {"OK-PDF ERR-PDF", false},
                        {"ERR-PDF", false},       {"", false},
                        {"garbage", false}};
  for (const auto& c : casos) EXPECT_EQ(RespostaDoConversorOK(c.resposta), c.ok) << c.resposta;
}

// The header row is not written; each cell is followed by a tab, four spaces and a tab, and each
// row ends in CR LF.
TEST(Compartilhamento, TabelaComoTexto) {
  Tabela t{.nome = "t",
           .titulo = "T",
           .cabecalho = {"x", "y"},
           .linhas = {{"1", "2"}, {"3", "4"}, {"5", "6"}}};
  EXPECT_EQ(TabelaParaCompartilhar(t),
            "1\t    \t2\t    \t\r\n3\t    \t4\t    \t\r\n5\t    \t6\t    \t\r\n");
}

// The expected system line drops the word "Version" from the given string and appends the screen
// size; the support e-mail appears in uppercase between two rules of 46 hyphens.
TEST(Compartilhamento, Diagnostico) {
  DadosDoDiagnostico d{.dataHora = "13/12/2026 07:00:00",
                       .identificador = "0123456789ABCDEF0123456789ABCDEF",
                       .sistema = "Debian GNU/Linux 12 (bookworm) Version 12",
                       .larguraDaTela = 1920,
                       .alturaDaTela = 1080};
  const auto linhas = DivideLinhas(TextoDoDiagnostico(d));
  const std::string email = Maiusculas(DadosDoPublicador().email);
  const std::vector<std::string> esperado = {
      "TRELIX " + VersaoDoPrograma(),
      "13/12/2026 07:00:00",
      "",
      "DIAGNÓSTICO DE APLICATIVO PARA SUPORTE TÉCNICO",
      std::string(46, '-'),
      "0123456789ABCDEF0123456789ABCDEF",
      "Debian GNU/Linux 12 (bookworm) 12 - Tela 1920x1080",
      std::string(46, '-'),
      "",
      "Se o aplicativo apresentar problemas técnicos, gentileza enviar esse relatório para " +
          email + " para que possamos analisar e apresentar solução."};
  EXPECT_EQ(linhas, esperado);
  // The copy notice separates its parts with CR LF, with a blank line after the first one, and
  // ends with the uppercase e-mail address.
  EXPECT_EQ(AvisoDoDiagnosticoCopiado(),
            "RELATÓRIO COPIADO PARA ÁREA DE TRANSFERÊNCIA\r\n\r\nCOLE-O COMO TEXTO EM E-MAIL "
            "PARA\r\n" +
                email);
}

}  // namespace
}  // namespace trelix
