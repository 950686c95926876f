// The project store: names, elements and their fields, revisions between two programs, and files
// that are not (or no longer) projects of this version.
#include "projects/projeto.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/projects/apoio.h"

using namespace trelix;
using namespace trelix::projetos;
using trelix::testes::Bytes;
using trelix::testes::EscreveBytes;
using trelix::testes::Tipico;

namespace {

// Fixture whose Novo creates a project in the fixture's folder with its project data filled in.
// The default name "obra.trelix" is the one later tests reopen with Projeto::Abre, so two handles
// can share one file.
class Projetos : public trelix::testes::PastaDeProjeto {
 protected:
  // Projeto::Cria refuses an existing file (see CriarNaoSobrescreveArquivoExistente), so calling
  // Novo twice with the same name in one test throws.
  Projeto Novo(const std::string& nome = "obra.trelix") {
    DadosDoProjeto d;
    d.obra = "Edifício Alfa";
    d.cliente = "Construtora Beta";
    d.engenheiro = "Ana Souza";
    d.registro = "CREA-SP 123456";
    return Projeto::Cria(Caminho(nome), d);
  }
};

// ProblemaDoNome returns an empty text when a name is accepted, and a description of the problem
// otherwise.
TEST(NomeDoElemento, AceitaDeUmAQuarentaCaracteresImprimiveis) {
  struct Caso {
    std::string nome;
    bool aceito;
  };
  const std::vector<Caso> casos = {
      {"V101", true},
      {"P12", true},
      {"L3-Térreo", true},
      {"Viga 3 (eixo B)", true},
      {std::string(40, 'a'), true},
      {[] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "ç";
         return s;
       }(),
       true},
      {"", false},
      {std::string(41, 'a'), false},
      {[] {
         std::string s;
         for (int i = 0; i < 41; ++i) s += "é";
         return s;
       }(),
       false},
      {" V101", false},
      {"V101 ", false},
      {"V1\t01", false},
      {"V1\n", false},
      {std::string("V\x7F"), false},
      {std::string("V\xC2\x85"), false},      // C1 control
      {std::string("V\xC3"), false},          // cut UTF-8
      {std::string("V\x80"), false},          // stray continuation byte
      {std::string("V\xC0\xAF"), false},      // overlong form
      {std::string("V\xED\xA0\x80"), false},  // surrogate
  };
  for (const auto& c : casos)
    EXPECT_EQ(ProblemaDoNome(c.nome).empty(), c.aceito) << "\"" << c.nome << "\"";
}

TEST_F(Projetos, NomesSaoUnicosSemDistinguirCaixaNemNosAcentos) {
  // Each pair is one name in two cases. The accented pairs (Térreo/TÉRREO, Ç/ç, Ã/ã) show that
  // letters outside ASCII are folded as well.
  const std::vector<std::pair<std::string, std::string>> pares = {
      {"V101", "v101"}, {"L3-Térreo", "l3-TÉRREO"}, {"Laje-Ç", "laje-ç"}, {"Pilar Ã", "pilar ã"}};
  Projeto p = Novo();
  for (const auto& [primeiro, segundo] : pares) {
    // The two spellings get different modules (1 and 2), so the check that the found element has
    // module 1 proves the first element stayed and the second never entered.
    p.Adiciona(Tipico(primeiro, 1));
    try {
      p.Adiciona(Tipico(segundo, 2));
      ADD_FAILURE() << segundo << " aceito ao lado de " << primeiro;
    } catch (const ErroDeProjeto& e) {
      // The refusal is recognised by the "JÁ EXISTE" text in the message, since the exception type
      // is the same for every project error.
      EXPECT_NE(std::string(e.what()).find("JÁ EXISTE"), std::string::npos) << e.what();
    }
    // Procura ignores case too: searching with the second spelling finds the first element, with
    // its stored spelling.
    ASSERT_TRUE(p.Procura(segundo)) << "procura sem caixa: " << segundo;
    EXPECT_EQ(p.Procura(segundo)->nome, primeiro);
    EXPECT_EQ(p.Procura(segundo)->modulo, 1);
  }
  // Renaming onto another element's name is refused; a change of case of its own name is not.
  EXPECT_THROW(p.Renomeia(*p.Procura("V101"), "LAJE-ç"), ErroDeProjeto);
  p.Renomeia(*p.Procura("V101"), "v101");
  EXPECT_EQ(p.Procura("V101")->nome, "v101");
  // Still four elements: no refused Adiciona or Renomeia left anything behind.
  EXPECT_EQ(p.Lista().size(), pares.size());
}

TEST_F(Projetos, GuardaDadosElementosCamposEResultados) {
  Projeto p = Novo();
  EXPECT_EQ(p.Dados().obra, "Edifício Alfa");
  EXPECT_EQ(p.Dados().registro, "CREA-SP 123456");
  // Novo never sets criado, so a non-empty value shows that Cria fills it in.
  EXPECT_FALSE(p.Dados().criado.empty());

  p.Adiciona(Tipico("V102", 1, "Tipo 1"));
  p.Adiciona(Tipico("V101", 1, "Tipo 1"));
  p.Adiciona(Tipico("P1", 7, "Térreo"));
  p.Adiciona(Tipico("L1", 5, "Térreo"));
  // Re-reads Lista on every call so each check sees the moves made just before it.
  auto nomes = [&] {
    std::vector<std::string> r;
    for (const auto& e : p.Lista()) r.push_back(e.grupo + "/" + e.nome);
    return r;
  };
  // Groups in the order first used, then in the order added within the group.
  EXPECT_EQ(nomes(),
            (std::vector<std::string>{"Tipo 1/V102", "Tipo 1/V101", "Térreo/P1", "Térreo/L1"}));
  // The position 0 puts V101 first within its group. Without a position (next line) L1 goes to the
  // end of Tipo 1. This leaves Térreo holding only P1, so it now comes after Tipo 1.
  p.MoveParaGrupo(*p.Procura("V101"), "Tipo 1", 0);
  p.MoveParaGrupo(*p.Procura("L1"), "Tipo 1");
  EXPECT_EQ(nomes(),
            (std::vector<std::string>{"Tipo 1/V101", "Tipo 1/V102", "Tipo 1/L1", "Térreo/P1"}));

  // Fields keep the order typed; a field typed again keeps its place with the new text.
  const Elemento v = *p.Procura("V101");
  // Tipico gives the same fields whatever the name, so a throwaway name builds the expected list.
  EXPECT_EQ(v.campos, Tipico("x", 1).campos);
  ResultadoDoElemento r;
  r.quando = "2026-01-02 03:04:05";
  r.situacao = SituacaoDoElemento::Concluido;
  r.resumo = "AS = 4.2 cm²";
  // One third has no exact decimal form, so the comparison further down checks that stored doubles
  // round-trip bit for bit.
  r.valores = {{"AS", 0.00042, "m²"}, {"X", 1.0 / 3.0, "m"}};
  // The second memory line holds CRLF and a non-ASCII letter, to check that texts come back byte
  // for byte.
  r.memoria = {"linha 1", "Fck = 25 MPa\r\nç"};
  // A result carries the fields revision it was computed from. GravaResultado and Situacao compare
  // it with the element's current revision.
  r.revisaoDosCampos = v.revisaoDosCampos;
  ASSERT_TRUE(p.GravaResultado(v.id, r));
  // By default Procura leaves memoria empty; passing true as its second argument (next line) loads
  // it.
  EXPECT_TRUE(p.Procura("v101")->resultado->memoria.empty()) << "memória só quando pedida";
  Elemento lido = *p.Procura("v101", true);
  ASSERT_TRUE(lido.resultado);
  EXPECT_EQ(lido.Situacao(), SituacaoDoElemento::Concluido);
  EXPECT_EQ(lido.resultado->memoria, r.memoria);
  ASSERT_EQ(lido.resultado->valores.size(), 2u);
  EXPECT_EQ(lido.resultado->valores[1].valor, 1.0 / 3.0);  // exactly, through the file
  EXPECT_EQ(lido.resultado->valores[0].unidade, "m²");

  // Renaming and moving do not touch the result; a field typed after it makes it out of date.
  p.Renomeia(lido, "V101A");
  EXPECT_EQ(p.Procura("V101A")->Situacao(), SituacaoDoElemento::Concluido);
  // FR_eMk already exists, so it keeps its place with "16000"; FR_eGAMAC is new and is appended.
  // The write raises the fields revision past the result's revisaoDosCampos, so Situacao turns to
  // Desatualizado.
  p.DefineCampos(*p.Procura("V101A"), {{"FR_eMk", "16000"}, {"FR_eGAMAC", "1.5"}});
  lido = *p.Procura("V101A");
  EXPECT_EQ(lido.Situacao(), SituacaoDoElemento::Desatualizado);
  auto campos = Tipico("x", 1).campos;
  // FR_eMk is the last field of the module-1 typical element, so replacing the text of the back
  // entry matches the in-place update.
  campos.back().second = "16000";
  campos.emplace_back("FR_eGAMAC", "1.5");
  EXPECT_EQ(lido.campos, campos);

  // A copy has the fields, not the result; removing leaves the others.
  const Elemento copia = p.Duplica(lido, "V101B");
  EXPECT_EQ(copia.campos, lido.campos);
  EXPECT_EQ(copia.grupo, "Tipo 1");
  // The copy has no result, so it reports NaoCalculado rather than inheriting Desatualizado.
  EXPECT_EQ(copia.Situacao(), SituacaoDoElemento::NaoCalculado);
  p.Remove(*p.Procura("P1"));
  EXPECT_FALSE(p.Procura("P1"));
  // V102, V101A, L1 and the copy V101B remain: five elements minus P1.
  EXPECT_EQ(p.Lista().size(), 4u);

  // Names and texts are data, whatever they hold.
  const std::string estranho = "V1'); DROP TABLE elemento; --";
  // A NovoElemento is built here directly: name, group, module, panel and fields.
  p.Adiciona({estranho, "\"Tipo\" 2", 1, 0, {{"FR_eFck", "25'0"}}});
  EXPECT_EQ(p.Procura(estranho)->grupo, "\"Tipo\" 2");
  EXPECT_EQ(p.Procura(estranho)->campos[0].second, "25'0");
  EXPECT_EQ(p.Lista().size(), 5u);
}

// Each case is wrong for a single reason and is tried three ways: a single add, a batch add, and
// DefineCampos on an existing element.
TEST_F(Projetos, ElementoQueNaoSeDigitaNoPainelNaoEntra) {
  struct Caso {
    const char* qual;
    NovoElemento novo;
  };
  const std::vector<Caso> casos = {
      {"módulo 0", {"A", "", 0, 0, {}}},
      {"módulo 13", {"A", "", 13, 0, {}}},
      {"painel que o módulo não tem", {"A", "", 1, 1, {}}},
      {"campo de outro módulo", {"A", "", 1, 0, {{"C_eVk", "10"}}}},
      {"campo desconhecido", {"A", "", 1, 0, {{"FR_eFck", "250"}, {"FR_eXyz", "1"}}}},
      {"índice fora da lista", {"A", "", 1, 0, {{"FR_cTipoAco", "7"}}}},
      {"chave que não é 0/1", {"A", "", 1, 0, {{"FR_cUnidadesSI", "sim"}}}},
      {"nome inválido", {"A\tB", "", 1, 0, {}}},
  };
  Projeto p = Novo();
  p.Adiciona(Tipico("V1", 1));
  for (const auto& c : casos) {
    EXPECT_THROW(p.Adiciona(c.novo), ErroDeProjeto) << c.qual;
    // One bad element among good ones: none of them enters.
    EXPECT_THROW(p.AdicionaVarios({Tipico("B1", 2), c.novo, Tipico("B2", 3)}), ErroDeProjeto)
        << c.qual;
    // Cases without fields (module, panel or name errors) use the unknown field FR_eZ instead, so
    // DefineCampos still has something to refuse.
    EXPECT_THROW(p.DefineCampos(*p.Procura("V1"),
                                c.novo.campos.empty() ? Campos{{"FR_eZ", "1"}} : c.novo.campos),
                 ErroDeProjeto)
        << c.qual;
  }
  // After every refusal only V1 is left, with its original fields and revision 1, so no refused
  // call changed the element or raised its revision.
  ASSERT_EQ(p.Lista().size(), 1u);
  EXPECT_EQ(p.Lista()[0].campos, Tipico("x", 1).campos);
  EXPECT_EQ(p.Lista()[0].revisao, 1);
}

// CamposParaGuardar(module, panel, typed) returns the fields to store, with FR_cUnidadesSI moved
// to the front. Texts typed before the switch is turned on are converted, e.g. fck "250" becomes
// "25" and bw "20" becomes "0.2", while FR_eH typed afterwards as "0.5" stays as typed.
TEST_F(Projetos, ChaveDeUnidadesDigitadaDepoisConverteOsTextosGuardados) {
  struct Caso {
    Campos digitados;
    Campos guardados;
  };
  const std::vector<Caso> casos = {
      // Usual units typed, then the switch: the texts are kept as the panel then shows them.
      {{{"FR_eFck", "250"}, {"FR_eBw", "20"}, {"FR_cUnidadesSI", "1"}, {"FR_eH", "0.5"}},
       {{"FR_cUnidadesSI", "1"}, {"FR_eFck", "25"}, {"FR_eBw", "0.2"}, {"FR_eH", "0.5"}}},
      // Switch first: nothing to convert.
      {{{"FR_cUnidadesSI", "1"}, {"FR_eFck", "25"}}, {{"FR_cUnidadesSI", "1"}, {"FR_eFck", "25"}}},
      // Turned on and off again: back in usual units.
      {{{"FR_eBw", "20"}, {"FR_cUnidadesSI", "1"}, {"FR_cUnidadesSI", "0"}},
       {{"FR_cUnidadesSI", "0"}, {"FR_eBw", "20"}}},
      // A switch that does not change anything converts nothing.
      {{{"FR_eBw", "20"}, {"FR_cUnidadesSI", "0"}}, {{"FR_cUnidadesSI", "0"}, {"FR_eBw", "20"}}},
      // Fields without a unit are kept as typed.
      {{{"FR_cTipoAco", "2"}, {"FR_cUnidadesSI", "1"}},
       {{"FR_cUnidadesSI", "1"}, {"FR_cTipoAco", "2"}}},
  };
  // Every case uses module 1, panel 0.
  for (const auto& c : casos) EXPECT_EQ(CamposParaGuardar(1, 0, c.digitados), c.guardados);
}

TEST_F(Projetos, EscritaSobreElementoAlteradoPorOutroProgramaERecusada) {
  // janela and cli are two handles on one file and stand for two programs. Both read V1 before cli
  // writes, so janela's copy becomes a stale read.
  Projeto janela = Novo();
  janela.Adiciona(Tipico("V1", 1));
  Projeto cli = Projeto::Abre(Caminho("obra.trelix"));
  const Elemento lidoPelaJanela = *janela.Procura("V1");
  const Elemento lidoPeloCli = *cli.Procura("V1");

  // This write raises V1's revision; each write below passes lidoPelaJanela, which carries the
  // older revision.
  cli.DefineCampos(lidoPeloCli, {{"FR_eMk", "20000"}});
  struct Caso {
    const char* qual;
    std::function<void()> escrita;
  };
  const std::vector<Caso> casos = {
      {"campos",
       [&] {
         janela.DefineCampos(lidoPelaJanela, {{"FR_eMk", "9000"}});
       }},
      {"renomear", [&] { janela.Renomeia(lidoPelaJanela, "V2"); }},
      {"mover", [&] { janela.MoveParaGrupo(lidoPelaJanela, "Cobertura"); }},
      {"duplicar", [&] { janela.Duplica(lidoPelaJanela, "V3"); }},
      {"remover", [&] { janela.Remove(lidoPelaJanela); }},
  };
  // Every stale write must throw with "ALTERADO POR OUTRO PROGRAMA". Because each one is refused,
  // the next case still finds V1 exactly as cli left it.
  for (const auto& c : casos) {
    try {
      c.escrita();
      ADD_FAILURE() << c.qual << ": escrita sobre uma leitura velha aceita";
    } catch (const ErroDeProjeto& e) {
      EXPECT_NE(std::string(e.what()).find("ALTERADO POR OUTRO PROGRAMA"), std::string::npos)
          << c.qual << ": " << e.what();
    }
  }
  // A result of the fields as first read does not replace the other program's newer result.
  ResultadoDoElemento novo;
  novo.quando = "2026-01-01 00:00:01";
  novo.situacao = SituacaoDoElemento::Concluido;
  novo.resumo = "campos novos";
  // The revision comes from a fresh read through cli, so this result matches the current fields.
  novo.revisaoDosCampos = cli.Procura("V1")->revisaoDosCampos;
  ASSERT_TRUE(cli.GravaResultado(lidoPeloCli.id, novo));
  ResultadoDoElemento velho = novo;
  velho.resumo = "campos velhos";
  velho.revisaoDosCampos = lidoPelaJanela.revisaoDosCampos;
  // GravaResultado reports a stale revision by returning false instead of throwing, unlike the
  // other writes. The newer result must stay in place.
  EXPECT_FALSE(janela.GravaResultado(lidoPelaJanela.id, velho));
  EXPECT_EQ(janela.Procura("V1")->resultado->resumo, "campos novos");
  EXPECT_EQ(janela.Procura("V1")->Situacao(), SituacaoDoElemento::Concluido);

  // What the other program wrote is intact, and a fresh read can be written.
  const Elemento agora = *janela.Procura("V1");
  EXPECT_EQ(agora.campos.back(), (std::pair<std::string, std::string>{"FR_eMk", "20000"}));
  EXPECT_EQ(janela.Lista().size(), 1u);
  // agora is a fresh read whose revision matches, so this rename succeeds, and cli sees it at
  // once.
  janela.Renomeia(agora, "V2");
  EXPECT_TRUE(cli.Procura("V2"));
}

// Closes the project's connections so the whole database sits in the main file.
std::string ArquivoDeProjetoCompleto(const std::filesystem::path& arquivo, int elementos) {
  {
    Projeto p = Projeto::Cria(arquivo, {});
    std::vector<NovoElemento> novos;
    // The modules cycle 1, 2, 3, 4 through i % 4, so the 300 elements spread over four modules.
    for (int i = 0; i < elementos; ++i) novos.push_back(Tipico("E" + std::to_string(i), 1 + i % 4));
    p.AdicionaVarios(novos);
  }
  return Bytes(arquivo);
}

TEST_F(Projetos, ArquivoQueNaoEProjetoOuEstaDanificadoNaoAbreENaoEAlterado) {
  // With 300 elements the file is larger than 16384 bytes, so the damaged ranges below, up to
  // offset 12288, lie inside it.
  const std::string bom = ArquivoDeProjetoCompleto(Caminho("modelo.trelix"), 300);
  ASSERT_GT(bom.size(), 16384u);
  std::string cabecalhoEstragado = bom;
  // Bytes 16 to 99 are overwritten while the first 16, the SQLite format string, are kept, so the
  // file still starts like an SQLite database.
  for (size_t i = 16; i < 100; ++i) cabecalhoEstragado[i] = '\xFF';
  std::string paginasEstragadas = bom;
  // i * 7 cut to a char gives a changing pattern over most of the second and third 4096-byte
  // pages.
  for (size_t i = 4096 + 200; i < 4096 * 3; ++i) paginasEstragadas[i] = static_cast<char>(i * 7);
  // An SQLite database of another program.
  const auto outro = Caminho("outro.db");
  {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file, and the table and row make it a valid database that is not a
    // project.
    sqlite3_open(outro.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  struct Caso {
    const char* qual;
    std::string bytes;
  };
  const std::vector<Caso> casos = {
      {"vazio", ""},
      {"texto", "nome,grupo,modulo\nV1,,FR\n"},
      {"DADOS.DAT", std::string(3000, 'Q')},
      {"cortado ao meio", bom.substr(0, bom.size() / 2)},
      {"só o cabeçalho", bom.substr(0, 100)},
      {"cabeçalho estragado", cabecalhoEstragado},
      {"páginas estragadas", paginasEstragadas},
      {"banco de outro programa", Bytes(outro)},
  };
  // Every case must be refused with exactly kTextoProjetoDanificado.
  for (const auto& c : casos) {
    const auto arquivo = Caminho("x.trelix");
    EscreveBytes(arquivo, c.bytes);
    try {
      Projeto p = Projeto::Abre(arquivo);
      ADD_FAILURE() << c.qual << ": aberto";
    } catch (const ErroDeProjeto& e) {
      EXPECT_EQ(std::string(e.what()), kTextoProjetoDanificado) << c.qual;
    }
    // A refused file must be left as it was: same bytes, and no SQLite write-ahead log file left
    // beside it.
    EXPECT_EQ(Bytes(arquivo), c.bytes) << c.qual << ": arquivo alterado";
    EXPECT_FALSE(std::filesystem::exists(Caminho("x.trelix-wal"))) << c.qual;
    std::filesystem::remove(arquivo);
  }
  // The good copy still opens.
  EscreveBytes(Caminho("x.trelix"), bom);
  // The intact copy written the same way opens with all 300 elements, so the refusals come from
  // the damage and not from the copying.
  EXPECT_EQ(Projeto::Abre(Caminho("x.trelix")).Lista().size(), 300u);
}

TEST_F(Projetos, CriarNaoSobrescreveArquivoExistente) {
  // Cria must refuse a file that already exists and leave its bytes, and Abre must refuse a
  // missing file rather than create one.
  EscreveBytes(Caminho("obra.trelix"), "meu texto");
  EXPECT_THROW(Novo(), ErroDeProjeto);
  EXPECT_EQ(Bytes(Caminho("obra.trelix")), "meu texto");
  EXPECT_THROW(Projeto::Abre(Caminho("nao-existe.trelix")), ErroDeProjeto);
}

TEST_F(Projetos, ProjetoDeVersaoMaisNovaAbreSomenteParaLeitura) {
  const auto arquivo = Caminho("novo.trelix");
  ArquivoDeProjetoCompleto(arquivo, 3);
  {
    sqlite3* db = nullptr;
    sqlite3_open(arquivo.c_str(), &db);
    // Sets SQLite's user_version one above kVersaoDoArquivo, which marks the file as written by a
    // newer version.
    const std::string sql = "PRAGMA user_version = " + std::to_string(kVersaoDoArquivo + 1);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // Snapshot of the file, used to check that no refused write reached it.
  const std::string antes = Bytes(arquivo);
  Projeto p = Projeto::Abre(arquivo);
  EXPECT_TRUE(p.SomenteLeitura());
  EXPECT_EQ(p.Aviso(), kTextoVersaoMaisNova);
  ASSERT_EQ(p.Lista().size(), 3u);
  const Elemento e = *p.Procura("E0");
  // Every kind of write must throw with kTextoVersaoMaisNova, including GravaResultado, which
  // otherwise answers with a bool.
  const std::vector<std::pair<const char*, std::function<void()>>> escritas = {
      {"adicionar", [&] { p.Adiciona(Tipico("N", 1)); }},
      {"campos",
       [&] {
         p.DefineCampos(e, {{"FR_eMk", "1"}});
       }},
      {"renomear", [&] { p.Renomeia(e, "N"); }},
      {"remover", [&] { p.Remove(e); }},
      {"dados", [&] { p.DefineDados({}); }},
      {"resultado", [&] { p.GravaResultado(e.id, ResultadoDoElemento{}); }},
  };
  for (const auto& [qual, escrita] : escritas) {
    try {
      escrita();
      ADD_FAILURE() << qual << ": gravado";
    } catch (const ErroDeProjeto& ex) {
      EXPECT_EQ(std::string(ex.what()), kTextoVersaoMaisNova) << qual;
    }
  }
  EXPECT_EQ(Bytes(arquivo), antes);
}

}  // namespace
