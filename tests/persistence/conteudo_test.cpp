// Save and load of the user content over the form: record order, Tag rules, two-line records,
// auto-save, grids, menu order and values that do not fit their controls.
#include "persistence/conteudo.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "persistence/arquivos.h"
#include "persistence/embaralhamento.h"
#include "tests/persistence/apoio.h"

namespace trelix {
namespace {

using teste::FormularioDoUsuario;
using teste::FormularioExemplo;
using teste::Juntas;
using teste::kGradeDoUsuario;
using teste::PastaTemporaria;

class Conteudo : public ::testing::Test {
 protected:
  std::filesystem::path Arquivo() const { return pasta_() / "DADOS.DAT"; }
  // Writes a content file from plain records, as another writer of the format would.
  void EscreveRegistros(const std::vector<std::string>& linhas) const {
    // Joins the records with CRLF, scrambles them, and adds a final CRLF — the same layout a save
    // produces (see the check on the saved file in the first test).
    teste::EscreveTudo(Arquivo(), Embaralha(Juntas(linhas)) + "\r\n");
  }
  // Returns a callback that collects each message in mensagens_, so tests can require either no
  // message or exactly one.
  MensagemDeConteudo Registra() {
    return [this](const std::string& m) { mensagens_.push_back(m); };
  }

  PastaTemporaria pasta_;
  std::vector<std::string> mensagens_;
};

TEST_F(Conteudo, RegistrosNaOrdemDoFormularioComOrdemDoMenuPorUltimo) {
  // Records follow the form's order with keys in upper case. FR_eInterno (Tag -34) and
  // P_grdRascunho (Tag -1) are absent. The spin box value 2.5 is written as "3", and the grid is
  // written as Base64 text. OrdemMenuPrincipal comes last with its mixed-case key.
  const std::vector<std::string> esperado = {
      "QV_ENOMEDOPROJETO",
      "Edifício São João Ω",
      "FR_EFCK",
      "300",
      "FR_EBW",
      "20",
      "FR_CUNIDADESSI",
      "1",
      "FR_CEXIBIRCRITERIOS",
      "1",
      "FR_CACO",
      "2",
      "RMOSTRARDICAS",
      "0",
      "PD_NPAVIMENTOS",
      "3",
      "FO_GRDBARRAS",
      "Mg0KMw0KYQ0KYg0KYw0KZA0KZQ0KZg0K",
      "CSALVARDADOSAUTOMATICAMENTE",
      "1",
      "OrdemMenuPrincipal",
      "MTINCjENCjINCjMNCjQNCjUNCjYNCjcNCjgNCjkNCjEwDQoxMQ0K",
  };
  const FormularioEmMemoria f = FormularioDoUsuario();
  EXPECT_EQ(LinhasDoConteudo(f), esperado);

  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(f, Arquivo(), Registra()));
  const std::string arquivo = teste::LeTudo(Arquivo());
  EXPECT_EQ(arquivo, Embaralha(Juntas(esperado)) + "\r\n");
  // The file is a single line: its first CR or LF is the final break, two bytes before the end.
  EXPECT_EQ(arquivo.find_first_of("\r\n"), arquivo.size() - 2);  // one line
  EXPECT_TRUE(mensagens_.empty());
}

TEST_F(Conteudo, SpinBoxGravaInteiroArredondadoParaLongeDoZero) {
  struct Caso {
    double valor;
    std::string gravado;
  };
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, while 2.4999 gives 2 and -0.4
  // gives 0.
  const Caso casos[] = {{2.5, "3"}, {-2.5, "-3"}, {2.4999, "2"}, {-0.4, "0"}, {7, "7"}};
  for (const auto& c : casos) {
    FormularioEmMemoria f;
    f.AdicionaSpinBox("nValor", 0, c.valor);
    EXPECT_EQ(LinhasDoConteudo(f).at(3), c.gravado) << c.valor;
  }
}

TEST_F(Conteudo, IdaEVoltaDeTodosOsTipos) {
  const FormularioEmMemoria salvo = FormularioDoUsuario();
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo(), Registra()));

  FormularioEmMemoria f = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo(), Registra()), ResultadoDaCarga::Carregado);
  for (const char* nome : {"QV_eNomeDoProjeto", "FR_eFck", "FR_eBw", "FR_cUnidadesSI", "FR_cAco",
                           "rMostrarDicas", "cSalvarDadosAutomaticamente"})
    EXPECT_EQ(f.Valor(nome), salvo.Valor(nome)) << nome;
  // The spin box was set to 2.5, but the file holds the rounded "3", so that is what comes back.
  EXPECT_EQ(f.Valor("PD_nPavimentos"), "3");
  EXPECT_EQ(f.Tabela("FO_grdBarras"), kGradeDoUsuario);
  // The loaded menu order goes to ordemDoMenuSalva; ordemDoMenu is left to the form.
  EXPECT_EQ(f.ordemDoMenuSalva, salvo.ordemDoMenu);
  // The loading flag is cleared once the load finishes.
  EXPECT_FALSE(f.CarregandoConteudo);
  EXPECT_TRUE(mensagens_.empty());
}

TEST_F(Conteudo, RegrasDeTag) {
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(FormularioDoUsuario(), Arquivo()));
  const std::string plano = Desembaralha(teste::LeTudo(Arquivo()));
  // The file's records start as the plain text from Desembaralha, so a key missing from that text
  // was never saved.
  EXPECT_EQ(plano.find("FR_EINTERNO"), std::string::npos);  // Tag < 0: never saved
  EXPECT_EQ(plano.find("P_GRDRASCUNHO"), std::string::npos);

  const FormularioEmMemoria padrao = FormularioExemplo();
  FormularioEmMemoria f = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  // FR_cExibirCriterios was saved as "1" (it appears in the first test's records), yet after
  // loading it keeps the form's "0".
  EXPECT_EQ(f.Valor("FR_cExibirCriterios"), "0");  // Tag 999: saved, starts as the form sets it
  EXPECT_EQ(f.Valor("FR_eInterno"), "oculto");
  EXPECT_EQ(f.Tabela("P_grdRascunho"), padrao.Tabela("P_grdRascunho"));
}

TEST_F(Conteudo, ComponenteDeTagNegativaNaoERestauradoNemDeArquivoForjado) {
  FormularioEmMemoria f = FormularioExemplo();
  const std::string grade = teste::Juntas({"1", "2", "x", "y"});
  // Records for negative-Tag components are skipped even when a file contains them. FR_EFCK comes
  // after those records and still loads, so a skipped record does not stop the reading.
  EscreveRegistros({"CSALVARDADOSAUTOMATICAMENTE", "1", "FR_EINTERNO", "forjado", "P_GRDRASCUNHO",
                    CodificaBase64(grade), "FR_EFCK", "350"});
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("FR_eInterno"), "oculto");
  EXPECT_EQ(f.Tabela("P_grdRascunho"), FormularioExemplo().Tabela("P_grdRascunho"));
  EXPECT_EQ(f.Valor("FR_eFck"), "350");
}

TEST_F(Conteudo, ValorIgualAChaveDeOutroCampoVoltaAoCampoCerto) {
  // The project name comes before FR_eFck in the form and holds FR_eFck's key.
  FormularioEmMemoria salvo = FormularioExemplo();
  // Records are read as key/value pairs, so a value that spells another field's key stays a value
  // and does not move the fields after it.
  salvo.DefineValor("QV_eNomeDoProjeto", "FR_EFCK");
  salvo.DefineValor("FR_eFck", "300");
  salvo.DefineValor("FR_eBw", "fr_ebw");
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo()));

  FormularioEmMemoria f = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("QV_eNomeDoProjeto"), "FR_EFCK");
  EXPECT_EQ(f.Valor("FR_eFck"), "300");
  EXPECT_EQ(f.Valor("FR_eBw"), "fr_ebw");
}

TEST_F(Conteudo, QuebraDeLinhaNumValorNaoDesalinhaOsRegistros) {
  FormularioEmMemoria salvo = FormularioExemplo();
  // Each line break, whether CRLF or LF alone, comes back as one blank. For example, "linha
  // 1\r\nFR_EFCK\nlinha 3" becomes "linha 1 FR_EFCK linha 3", and the same applies to grid cells.
  salvo.DefineValor("QV_eNomeDoProjeto", "linha 1\r\nFR_EFCK\nlinha 3");
  salvo.DefineValor("FR_eFck", "300");
  salvo.Procura("FO_grdBarras")->celulas = {{"a\r\nb", "c", "d"}, {"e", "f\n", "g"}};
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo()));

  FormularioEmMemoria f = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("QV_eNomeDoProjeto"), "linha 1 FR_EFCK linha 3");
  EXPECT_EQ(f.Valor("FR_eFck"), "300");
  const std::vector<std::vector<std::string>> grade = {{"a b", "c", "d"}, {"e", "f ", "g"}};
  EXPECT_EQ(f.Tabela("FO_grdBarras"), grade);
}

TEST_F(Conteudo, PrimeiroInicioSemArquivo) {
  FormularioEmMemoria f = FormularioExemplo();
  // A missing file is not an error: no message is reported, the defaults stay, and no file is
  // created.
  EXPECT_EQ(CarregarConteudoDoArquivo(f, Arquivo(), Registra()), ResultadoDaCarga::SemArquivo);
  EXPECT_EQ(f.Valor("FR_eFck"), "250");
  EXPECT_TRUE(mensagens_.empty());
  EXPECT_FALSE(std::filesystem::exists(Arquivo()));
}

TEST_F(Conteudo, SalvamentoAutomaticoDesligadoGravaSoAFormaCurta) {
  FormularioEmMemoria salvo = FormularioDoUsuario();
  salvo.DefineValor("cSalvarDadosAutomaticamente", "0");
  const std::vector<std::string> curta = {"CSALVARDADOSAUTOMATICAMENTE", "0"};
  // With auto-save off, only the switch record is written, and the menu order is not written
  // either.
  EXPECT_EQ(LinhasDoConteudo(salvo), curta);
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo()));
  EXPECT_EQ(Desembaralha(teste::LeTudo(Arquivo())), Juntas(curta));

  // Restart: every panel shows its defaults and the switch comes back off.
  FormularioEmMemoria f = FormularioExemplo();
  // A saved order is set beforehand to show that loading the short form clears it.
  f.ordemDoMenuSalva = {3};
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("cSalvarDadosAutomaticamente"), "0");
  EXPECT_EQ(f.Valor("FR_eFck"), "250");
  EXPECT_TRUE(f.ordemDoMenuSalva.empty());
}

// The switch record comes after FR_EFCK, yet a load from the file still skips FR_EFCK. A load from
// text passed in directly restores every record present.
TEST_F(Conteudo, DumpCompletoComSalvamentoDesligadoSoRestauraQuandoAOrigemEDada) {
  const std::vector<std::string> registros = {"FR_EFCK", "350", "CSALVARDADOSAUTOMATICAMENTE", "0"};
  EscreveRegistros(registros);
  FormularioEmMemoria doArquivo = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(doArquivo, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(doArquivo.Valor("FR_eFck"), "250");
  EXPECT_EQ(doArquivo.Valor("cSalvarDadosAutomaticamente"), "0");

  // DEFAULT.DAT and the synchronisation pass the text itself: everything present is restored.
  FormularioEmMemoria daOrigem = FormularioExemplo();
  // The text has no final CRLF, unlike a saved file.
  ASSERT_EQ(CarregarTodoConteudoDoUsuario(daOrigem, Embaralha(Juntas(registros))),
            ResultadoDaCarga::Carregado);
  EXPECT_EQ(daOrigem.Valor("FR_eFck"), "350");
  EXPECT_EQ(daOrigem.Valor("cSalvarDadosAutomaticamente"), "0");
}

// Without the switch key, fields keep their defaults and only the menu order is restored.
TEST_F(Conteudo, SemAChaveDoSalvamentoAutomaticoSoAOrdemDoMenuVolta) {
  EscreveRegistros({"FR_EFCK", "350", "OrdemMenuPrincipal", CodificaBase64("2\r\n1\r\n")});
  FormularioEmMemoria f = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("FR_eFck"), "250");
  EXPECT_EQ(f.ordemDoMenuSalva, (std::vector<int>{2, 1}));
}

TEST_F(Conteudo, GradeSalvaComCincoLinhasVoltaComCinco) {
  FormularioEmMemoria salvo = FormularioExemplo();
  std::vector<std::vector<std::string>> cinco;
  for (int r = 0; r < 5; ++r)
    cinco.push_back({std::to_string(r), "Ø" + std::to_string(r), r == 4 ? "" : "x"});
  salvo.Procura("FO_grdBarras")->celulas = cinco;
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo()));

  // The grid is resized to the saved five rows whether it had fewer or more rows before. The empty
  // cell in the last row also comes back.
  for (int antes : {0, 2, 9}) {
    FormularioEmMemoria f = FormularioExemplo();
    f.DefineLinhasDaGrade("FO_grdBarras", antes);
    ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
    EXPECT_EQ(f.Tabela("FO_grdBarras"), cinco) << "rows before: " << antes;
  }
}

// Without the switch component, the full set of records is still saved and loaded.
TEST_F(Conteudo, FormularioSemOInterruptorDeSalvamentoAindaFazIdaEVolta) {
  // The command-line driver's form has no settings tab.
  FormularioEmMemoria salvo;
  salvo.AdicionaEdit("FR_eFck", 1, "300");
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(salvo, Arquivo()));
  FormularioEmMemoria f;
  f.AdicionaEdit("FR_eFck", 1, "250");
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("FR_eFck"), "300");
}

// Without a file name, the data folder comes from XDG_DATA_HOME, and the file is saved as
// Trelix14/DADOS.DAT inside it.
TEST_F(Conteudo, PastaDeDadosPadraoQuandoNaoHaNomeDeArquivo) {
  const char* antigo = std::getenv("XDG_DATA_HOME");
  const std::string guardado = antigo ? antigo : "";
  ::setenv("XDG_DATA_HOME", pasta_().c_str(), 1);
  FormularioEmMemoria f = FormularioExemplo();
  EXPECT_EQ(CarregarTodoConteudoDoUsuario(f), ResultadoDaCarga::SemArquivo);
  EXPECT_TRUE(SalvarTodoConteudoDoUsuario(FormularioDoUsuario()));
  EXPECT_TRUE(std::filesystem::exists(pasta_() / "Trelix14" / "DADOS.DAT"));
  EXPECT_EQ(CarregarTodoConteudoDoUsuario(f), ResultadoDaCarga::Carregado);
  EXPECT_EQ(f.Valor("FR_eFck"), "300");
  // Only EXPECT checks come before this point, so the variable is always put back.
  if (antigo)
    ::setenv("XDG_DATA_HOME", guardado.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

// --- Menu order ---

TEST_F(Conteudo, OrdemDoMenuAceitaSoModulosDe1a12UmaVezCada) {
  struct Caso {
    std::string texto;  // before Base64
    std::vector<int> ordem;
  };
  // Only numbers from 1 to 12 are kept, each at its first appearance. 0, 13, the second 5, "abc"
  // and the overflowing number are dropped, leaving {5, 7}. Blanks, line breaks and "-" all
  // separate the numbers. An empty text gives an empty order.
  const Caso casos[] = {
      {"12\r\n11\r\n10\r\n9\r\n8\r\n7\r\n6\r\n5\r\n4\r\n3\r\n2\r\n1\r\n",
       {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"3 1-2\r\n", {3, 1, 2}},  // the menu's separators: blanks, line breaks and "-"
      {"0\r\n13\r\n5\r\n5\r\nabc\r\n7\r\n99999999999999999999\r\n", {5, 7}},
      {"", {}},
  };
  for (const auto& c : casos) {
    EscreveRegistros(
        {"CSALVARDADOSAUTOMATICAMENTE", "1", "OrdemMenuPrincipal", CodificaBase64(c.texto)});
    FormularioEmMemoria f = FormularioExemplo();
    ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
    EXPECT_EQ(f.ordemDoMenuSalva, c.ordem) << c.texto;
  }
  // A value that is not Base64 leaves ordemDoMenuSalva empty rather than keeping the {4} set
  // before the load.
  EscreveRegistros({"CSALVARDADOSAUTOMATICAMENTE", "1", "ORDEMMENUPRINCIPAL", "não é base64"});
  FormularioEmMemoria f = FormularioExemplo();
  f.ordemDoMenuSalva = {4};
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo()), ResultadoDaCarga::Carregado);
  EXPECT_TRUE(f.ordemDoMenuSalva.empty());
}

// --- Records that do not fit their controls ---

TEST_F(Conteudo, RegistroQueNaoCabeNoControleEIgnorado) {
  struct Caso {
    std::string chave, valor, componente;
  };
  // Each case breaks one rule. A combo index must fall within its three items. A spin box needs a
  // finite number within 0..99. The switch and check box accept only the usual values. An edit
  // rejects invalid or overlong UTF-8.
  const Caso casos[] = {
      {"FR_CACO", "3", "FR_cAco"},  // three items: 0 to 2
      {"FR_CACO", "-2", "FR_cAco"},
      {"FR_CACO", "1.5", "FR_cAco"},
      {"FR_CACO", "99999999999999999999999", "FR_cAco"},
      {"FR_CACO", "", "FR_cAco"},
      {"PD_NPAVIMENTOS", "dois", "PD_nPavimentos"},
      {"PD_NPAVIMENTOS", "1e999", "PD_nPavimentos"},
      {"PD_NPAVIMENTOS", "nan", "PD_nPavimentos"},
      {"PD_NPAVIMENTOS", "150", "PD_nPavimentos"},  // range 0 to 99
      {"FR_CUNIDADESSI", "2", "FR_cUnidadesSI"},
      {"RMOSTRARDICAS", "sim", "rMostrarDicas"},
      {"FR_EFCK", "25\xff", "FR_eFck"},    // not UTF-8
      {"FR_EFCK", "\xC0\xAF", "FR_eFck"},  // overlong form
  };
  const FormularioEmMemoria padrao = FormularioExemplo();
  for (const auto& c : casos) {
    // FR_EBW follows the bad record, so each case also checks that a rejected record does not stop
    // the rest of the load.
    EscreveRegistros({"CSALVARDADOSAUTOMATICAMENTE", "1", c.chave, c.valor, "FR_EBW", "20"});
    FormularioEmMemoria f = FormularioExemplo();
    ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo(), Registra()), ResultadoDaCarga::Carregado);
    EXPECT_EQ(f.Valor(c.componente), padrao.Valor(c.componente)) << c.chave << "=" << c.valor;
    EXPECT_EQ(f.Valor("FR_eBw"), "20") << "the other records still load";
  }
  // Rejected records are dropped silently; none of them produced a message.
  EXPECT_TRUE(mensagens_.empty());
}

// --- Grid text ---

TEST_F(Conteudo, TabelaParaStrEStrParaTabela) {
  FormularioEmMemoria f = FormularioExemplo();
  f.Procura("FO_grdBarras")->celulas = kGradeDoUsuario;
  const std::string texto = TabelaParaStr(f, "FO_grdBarras");
  // TabelaParaStr gives the same text the saved FO_GRDBARRAS record holds in the first test.
  EXPECT_EQ(texto, "Mg0KMw0KYQ0KYg0KYw0KZA0KZQ0KZg0K");

  FormularioEmMemoria g = FormularioExemplo();
  EXPECT_TRUE(StrParaTabela(texto, g, "FO_grdBarras"));
  EXPECT_EQ(g.Tabela("FO_grdBarras"), kGradeDoUsuario);

  // A text without the final break still gives its empty last cell.
  EXPECT_TRUE(StrParaTabela(CodificaBase64("1\r\n3\r\nx\r\ny\r\n"), g, "FO_grdBarras"));
  EXPECT_EQ(g.Tabela("FO_grdBarras"), (std::vector<std::vector<std::string>>{{"x", "y", ""}}));
}

// The text announces 2 rows of 3 cells, but the grid has 2 columns. The grid ends with the text's
// 2 rows: the first row takes a and b, and the second keeps its old cells.
TEST_F(Conteudo, GradeMaisEstreitaQueOTextoGuardaOQueFoiPreenchido) {
  FormularioEmMemoria f;
  f.AdicionaGrade("FO_grdBarras", 0, 2, 3);
  f.Procura("FO_grdBarras")->celulas = {{"o", "o"}, {"o", "o"}, {"o", "o"}};
  EXPECT_TRUE(StrParaTabela(CodificaBase64(Juntas({"2", "3", "a", "b", "c", "d", "e", "f"})), f,
                            "FO_grdBarras"));
  EXPECT_EQ(f.Tabela("FO_grdBarras"),
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"o", "o"}}));
}

TEST_F(Conteudo, TextoDeGradeDanificadoNaoMudaAGrade) {
  // Each text is refused and the grid keeps its cells. Refused texts include bad Base64, missing
  // or non-numeric counts, a negative count, 1001 in either count, 1000 by 1000 for its total cell
  // count, and a count too large for 32 bits. Too few cells and a cell that is not UTF-8 are also
  // refused.
  const std::string casos[] = {
      "não é base64",
      CodificaBase64(""),
      CodificaBase64("2\r\n"),
      CodificaBase64("dois\r\n3\r\n"),
      CodificaBase64("-1\r\n3\r\n"),
      CodificaBase64("1001\r\n0\r\n"),
      CodificaBase64("2\r\n1001\r\n"),
      CodificaBase64("1000\r\n1000\r\n"),  // more cells than any panel holds
      CodificaBase64("4000000000\r\n3\r\n"),
      CodificaBase64(Juntas({"2", "3", "a", "b", "c"})),  // fewer cells than announced
      CodificaBase64(Juntas({"1", "3", "a", "\xff", "c"})),
  };
  for (const auto& c : casos) {
    FormularioEmMemoria f = FormularioExemplo();
    f.Procura("FO_grdBarras")->celulas = kGradeDoUsuario;
    EXPECT_FALSE(StrParaTabela(c, f, "FO_grdBarras")) << c;
    EXPECT_EQ(f.Tabela("FO_grdBarras"), kGradeDoUsuario) << c;
  }
}

// --- Loading state and failures ---

// A form whose writes record the loading state, and can fail on one component.
class FormularioEspiao : public FormularioEmMemoria {
 public:
  // Records the loading flag at each write before the chosen component can throw, so a test can
  // see the flag's state at every step.
  bool DefineValor(const std::string& nome, const std::string& valor) override {
    estados.push_back(CarregandoConteudo);
    if (nome == falhaEm) throw std::runtime_error("controle destruído");
    return FormularioEmMemoria::DefineValor(nome, valor);
  }
  std::vector<bool> estados;
  std::string falhaEm;
};

TEST_F(Conteudo, CarregandoConteudoSoDuranteACarga) {
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(FormularioDoUsuario(), Arquivo()));
  FormularioEspiao f;
  // Copies the example form's components into the base part while keeping the overridden
  // DefineValor.
  static_cast<FormularioEmMemoria&>(f) = FormularioExemplo();
  ASSERT_EQ(CarregarConteudoDoArquivo(f, Arquivo(), Registra()), ResultadoDaCarga::Carregado);
  ASSERT_FALSE(f.estados.empty());
  // Every write made by the load saw CarregandoConteudo set.
  for (bool e : f.estados) EXPECT_TRUE(e);
  EXPECT_FALSE(f.CarregandoConteudo);
}

TEST_F(Conteudo, FalhaDuranteACargaAvisaELimpaOEstado) {
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(FormularioDoUsuario(), Arquivo()));
  FormularioEspiao f;
  static_cast<FormularioEmMemoria&>(f) = FormularioExemplo();
  f.falhaEm = "FR_cUnidadesSI";
  // An exception from one control turns the load into Erro, clears the flag, and reports one
  // message.
  EXPECT_EQ(CarregarConteudoDoArquivo(f, Arquivo(), Registra()), ResultadoDaCarga::Erro);
  EXPECT_FALSE(f.CarregandoConteudo);
  EXPECT_EQ(mensagens_, std::vector<std::string>{"Instabilidade ao carregar dados de usuário."});
  // FR_eFck comes before FR_cUnidadesSI in the form, so its restored "300" stays.
  EXPECT_EQ(f.Valor("FR_eFck"), "300");  // fields keep what was restored before the failure
}

TEST_F(Conteudo, ArquivoQueNaoSePodeLerAvisa) {
  std::filesystem::create_directory(Arquivo());  // a folder where the file should be
  FormularioEmMemoria f = FormularioExemplo();
  // A folder in the file's place is an Erro with a message, unlike a missing file, which gives
  // SemArquivo.
  EXPECT_EQ(CarregarConteudoDoArquivo(f, Arquivo(), Registra()), ResultadoDaCarga::Erro);
  EXPECT_EQ(mensagens_, std::vector<std::string>{"Instabilidade ao carregar dados de usuário."});
}

TEST_F(Conteudo, FalhaAoSalvarAvisa) {
  const std::filesystem::path casos[] = {
      pasta_() / "falta" / "DADOS.DAT",  // folder missing
      pasta_(),                          // a folder, not a file
  };
  // Each failing path makes the save return false and report exactly one message.
  for (const auto& c : casos) {
    mensagens_.clear();
    EXPECT_FALSE(SalvarTodoConteudoDoUsuario(FormularioExemplo(), c, Registra())) << c;
    EXPECT_EQ(mensagens_, std::vector<std::string>{"Instabilidade ao salvar dados de usuário."});
  }
  EXPECT_TRUE(std::filesystem::is_directory(pasta_()));
  // No temporary file is left in the folder after either failure.
  EXPECT_TRUE(std::filesystem::is_empty(pasta_())) << "no temporary file left behind";
}

}  // namespace
}  // namespace trelix
