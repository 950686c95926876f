// trelix-cli projeto run in process: a whole building from a CSV computed as `calcular` computes
// each element, imports that refuse bad lines as a whole, copies that read back, and files that
// are not projects.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "cli/comandos.h"
#include "core/catalogo.h"
#include "persistence/conteudo.h"
#include "persistence/formulario.h"
#include "projects/projeto.h"
#include "tests/cli/roda.h"
#include "tests/projects/casos_tipicos.h"

using namespace trelix;

namespace {

using testes::Roda;
using testes::Saida;
using Json = nlohmann::json;

// Each test gets an empty folder named with the process id and test name, so separate test
// processes never share files; it is removed before and after.
class CliProjeto : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = std::filesystem::temp_directory_path() /
             ("trelix-cli-projeto-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override { std::filesystem::remove_all(pasta_); }
  std::string Caminho(const std::string& nome) const { return (pasta_ / nome).string(); }
  // Written in binary so CSV line ends reach the importer exactly as built; returns the full path
  // for the command line.
  std::string Escreve(const std::string& nome, const std::string& conteudo) const {
    std::ofstream(pasta_ / nome, std::ios::binary) << conteudo;
    return Caminho(nome);
  }
  // Reads a file of the test folder by name, bytes unchanged, for the equality checks on exported
  // copies and untouched projects.
  std::string Le(const std::string& nome) const {
    std::ifstream in(pasta_ / nome, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Creates a project with name, engineer and registration; the path is returned even if creation
  // failed, so later steps report their own errors.
  std::string Novo(const std::string& nome = "obra.trelix") {
    const Saida s = Roda({"projeto", "criar", Caminho(nome), "--nome", "Edifício Alfa",
                          "--engenheiro", "Ana Souza", "--crea", "CREA-SP 123"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    return Caminho(nome);
  }
  // Parses `listar --json`, the view most tests compare against.
  Json Lista(const std::string& arquivo) {
    const Saida s = Roda({"projeto", "listar", arquivo, "--json"});
    EXPECT_EQ(s.codigo, 0) << s.err;
    return Json::parse(s.out);
  }

  std::filesystem::path pasta_;
};

// Quotes a cell only when it holds a comma, quote, CR or LF, doubling each inner quote: Tipo, 2
// becomes "Tipo, 2" and a"b becomes "a""b".
std::string Celula(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string r = "\"";
  for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

// The twelve modules' typical elements four times over: 60 elements in three floors.
std::string CsvDoPredio(std::vector<std::string>* nomes = nullptr) {
  const auto& casos = testes::ElementosTipicos();
  // The header is the union of every typical element's field names, in the order first seen; a row
  // leaves the others empty.
  std::vector<std::string> colunas;
  for (const auto& c : casos)
    for (const auto& [nome, texto] : c.campos)
      if (std::find(colunas.begin(), colunas.end(), nome) == colunas.end()) colunas.push_back(nome);
  std::string csv = "nome,grupo,modulo";
  for (const auto& c : colunas) csv += "," + c;
  csv += "\r\n";
  // Indexed by module number, so entry 0 is unused and module 1 is FR.
  const std::vector<std::string> prefixos = {"",  "FR", "C",  "FT",  "T",  "LM", "LN",
                                             "P", "S",  "CC", "FOC", "MD", "PD"};
  // Rows 0–19, 20–39 and 40–59 go to three groups; the last group's name holds a comma, so Celula
  // quotes it.
  for (int i = 0; i < 60; ++i) {
    // Rows cycle through the typical elements, each module coming back every casos.size() rows.
    const auto& c = casos[static_cast<size_t>(i) % casos.size()];
    // Every fifth row, starting with the first, gets "-Térreo": E1-Térreo, E6-Térreo and so on.
    const std::string nome = "E" + std::to_string(i + 1) + (i % 5 == 0 ? "-Térreo" : "");
    if (nomes) nomes->push_back(nome);
    // The module by prefix or by number, as `modulos` lists them.
    csv += Celula(nome) + "," +
           Celula(i < 20   ? "Térreo"
                  : i < 40 ? "Tipo 1"
                           : "Tipo, 2") +
           "," + (i % 2 ? std::to_string(c.modulo) : prefixos[static_cast<size_t>(c.modulo)]);
    for (const auto& col : colunas) {
      auto it = std::find_if(c.campos.begin(), c.campos.end(),
                             [&](const auto& f) { return f.first == col; });
      csv += "," + (it == c.campos.end() ? std::string() : Celula(it->second));
    }
    // Line ends alternate CRLF and LF, so the importer must accept both within one file.
    csv += (i % 2 ? "\n" : "\r\n");
  }
  return csv;
}

TEST_F(CliProjeto, PredioDeUmCsvCalculaComoCalcularCadaElemento) {
  const std::string arquivo = Novo();
  std::vector<std::string> nomes;
  const std::string csv = Escreve("predio.csv", CsvDoPredio(&nomes));
  Saida s = Roda({"projeto", "importar", arquivo, csv});
  ASSERT_EQ(s.codigo, 0) << s.err;
  ASSERT_EQ(Lista(arquivo)["elementos"].size(), 60u);

  s = Roda({"projeto", "calcular", arquivo, "--json"});
  ASSERT_EQ(s.codigo, 0) << s.err << s.out;
  const Json calculado = Json::parse(s.out);
  ASSERT_EQ(calculado["elementos"].size(), 60u);
  // The JSON of the calculation must equal what listar shows afterwards, so the results were
  // stored.
  EXPECT_EQ(calculado, Lista(arquivo)) << "listar --json mostra o mesmo que calcular --json";

  // The fields as stored, in the order they are typed back.
  s = Roda({"projeto", "exportar", arquivo, "--json", Caminho("copia.json")});
  ASSERT_EQ(s.codigo, 0) << s.err;
  // Keyed by name for lookup; ordered_json keeps the fields in the exported order, which the
  // standalone runs then type.
  std::map<std::string, nlohmann::ordered_json> copia;
  const auto exportado = nlohmann::ordered_json::parse(Le("copia.json"));
  for (const auto& e : exportado["elementos"]) copia[e["nome"].get<std::string>()] = e;

  std::set<int> modulos;
  std::vector<std::string> vistos;
  for (const Json& e : calculado["elementos"]) {
    const std::string nome = e["nome"];
    vistos.push_back(nome);
    EXPECT_EQ(e["situacao"], "concluido") << nome;
    const auto& c = copia.at(nome);
    // Rebuilds each element as a standalone `calcular` with its module, panel and stored fields;
    // its values must match the project's.
    std::vector<std::string> args = {"calcular", c["modulo"].get<std::string>(), "--painel",
                                     std::to_string(c["painel"].get<int>()), "--json"};
    for (const auto& [campo, texto] : c["campos"].items())
      args.insert(args.end(), {"--campo", campo + "=" + texto.get<std::string>()});
    const Saida sozinho = Roda(args);
    ASSERT_EQ(sozinho.codigo, 0) << nome << ": " << sozinho.err;
    const Json valores = Json::parse(sozinho.out)["valores"];
    EXPECT_FALSE(valores.empty()) << nome;
    EXPECT_EQ(e["valores"], valores) << nome;
    // Collects module numbers to prove all twelve were exercised.
    modulos.insert(*ModuloPorCodigo(c["modulo"].get<std::string>()));
  }
  EXPECT_EQ(modulos.size(), 12u);
  std::sort(nomes.begin(), nomes.end());
  std::sort(vistos.begin(), vistos.end());
  // Equal sorted lists mean every CSV name came back once, none lost or doubled.
  EXPECT_EQ(vistos, nomes);
  // Groups keep the CSV's texts (a comma inside quotes included).
  EXPECT_EQ(calculado["elementos"].back()["grupo"], "Tipo, 2");

  // One report of the building: every element under its own heading, in each format.
  for (const char* formato : {"txt", "html"}) {
    const std::string saida = Caminho(std::string("relatorio.") + formato);
    s = Roda({"projeto", "relatorio", arquivo, "--formato", formato, "--saida", saida});
    ASSERT_EQ(s.codigo, 0) << s.err;
    const std::string texto = Le(std::string("relatorio.") + formato);
    EXPECT_NE(texto.find("Edifício Alfa"), std::string::npos) << formato;
    // Each element's name followed by " — " marks its own heading in the report.
    for (const std::string& nome : nomes)
      EXPECT_NE(texto.find(nome + " — "), std::string::npos) << formato << ": " << nome;
  }
#ifdef TRELIX_COM_PDF
  s = Roda({"projeto", "relatorio", arquivo, "--formato", "pdf", "--saida",
            Caminho("relatorio.pdf")});
  ASSERT_EQ(s.codigo, 0) << s.err;
  // The pages as a reader sees them: the cover, then contents lines "E1-Térreo — Flexão Pura
  // ... 4" whose page holds that heading.
  std::string texto;
  {
    // pdftotext writes to standard output ("-"), read through a pipe in chunks until fread returns
    // 0.
    FILE* f = ::popen(("pdftotext -layout -enc UTF-8 '" + Caminho("relatorio.pdf") + "' -").c_str(),
                      "r");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) texto.append(buf, n);
    ::pclose(f);
  }
  std::vector<std::string> paginas;
  // pdftotext ends each page with a form feed; splitting on it gives one string per page, and text
  // after the last feed is dropped.
  for (size_t i = 0, ff; (ff = texto.find('\f', i)) != std::string::npos; i = ff + 1)
    paginas.push_back(texto.substr(i, ff - i));
  ASSERT_GT(paginas.size(), 3u);
  EXPECT_NE(paginas[0].find("Edifício Alfa"), std::string::npos);
  EXPECT_NE(paginas[0].find("Ana Souza"), std::string::npos);
  for (const std::string& nome : nomes) {
    // Matches a contents line: the name, " — ", a title ending in a non-space, then spaces and a
    // page number alone at the end; group 2 is the title, group 3 the page.
    const std::regex linha("(^|\n)\\s*(" + nome + " — [^\n]*\\S)\\s+([0-9]+)\\s*(\n|$)");
    std::smatch m;
    bool achou = false;
    // Starts at index 1 to skip the cover and stops at the first page listing the name.
    for (size_t i = 1; i < paginas.size() && !achou; ++i)
      if (std::regex_search(paginas[i], m, linha)) {
        achou = true;
        const size_t p = std::stoul(m[3]);
        ASSERT_TRUE(p >= 1 && p <= paginas.size()) << nome;
        // Page numbers are 1-based, so page p is index p - 1; its text must hold the listed title.
        EXPECT_NE(paginas[p - 1].find(m[2].str()), std::string::npos)
            << m[2] << " não está na página " << p;
        // The contents line sat on page i + 1, so a later page number means the heading follows
        // the contents.
        EXPECT_GT(p, i + 1) << nome << ": o título vem depois do sumário";
      }
    EXPECT_TRUE(achou) << nome << " não está no sumário";
  }
#endif
}

TEST_F(CliProjeto, ImportacaoComLinhasRuinsNaoImportaNadaEListaCadaUma) {
  const std::string arquivo = Novo();
  ASSERT_EQ(Roda({"projeto", "adicionar", arquivo, "V1", "FR"}).codigo, 0);
  const std::string csv =
      "nome,grupo,modulo,FR_eFck,FR_eMk,C_eVk\n"
      "V101,Térreo,FR,250,15000,\n"                  // 2: good
      "V102,Térreo,XYZ,250,15000,\n"                 // 3: unknown module
      "V103,Térreo,FR,250,15000,9000\n"              // 4: field of another module
      "v101,Térreo,C,,,9000\n"                       // 5: same name as line 2
      "\"V 104\n segunda linha\",Térreo,C,,,9000\n"  // 6-7: name with a line break
      "V105,Térreo,FR,250\n"                         // 8: too few columns
      "V106,T\xE9rreo,FR,250,15000,\n"               // 9: Latin-1, not UTF-8
      "v1,,FR,250,,\n"                               // 10: already in the project
      "V107,,FR,abc,15000,\n"                        // 11: good (a text the run will refuse)
      "V108,,13,,,\n"                                // 12: module number out of range
      "V109,,PD,,,\n";                               // 13: good
  // One bad line refuses the whole file, and each bad line is still reported.
  Saida s = Roda({"projeto", "importar", arquivo, Escreve("ruim.csv", csv)});
  EXPECT_EQ(s.codigo, cli::kSaidaUso);
  EXPECT_NE(s.err.find("Nada foi importado"), std::string::npos) << s.err;
  for (int linha : {3, 4, 5, 6, 8, 9, 10, 12})
    EXPECT_NE(s.err.find("linha " + std::to_string(linha) + ":"), std::string::npos)
        << "linha " << linha << " não listada:\n"
        << s.err;
  for (int linha : {2, 7, 11, 13})
    EXPECT_EQ(s.err.find("linha " + std::to_string(linha) + ":"), std::string::npos)
        << "linha " << linha << " listada:\n"
        << s.err;
  EXPECT_NE(s.err.find("XYZ"), std::string::npos);
  EXPECT_NE(s.err.find("C_eVk"), std::string::npos);
  // Only V1, added before the import, is in the project.
  ASSERT_EQ(Lista(arquivo)["elementos"].size(), 1u);

  // Header and quoting faults.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"", "linha 1:"},
      {"name,group,module\nV1,,FR\n", "linha 1:"},
      {"nome,grupo,modulo\n\"V1,,FR\n", "linha 2: aspas"},
      {"nome,grupo,modulo,FR_eFck,FR_eFck\nV1,,FR,250,300\n", "linha 1: coluna 5 repetida"},
      {"nome,grupo,modulo,,FR_eFck\nV1,,FR,,300\n", "linha 1: coluna 4 sem nome"},
  };
  // Header and quoting faults each report their line and change nothing; after all of them, still
  // only V1.
  for (const auto& [conteudo, erro] : casos) {
    s = Roda({"projeto", "importar", arquivo, Escreve("x.csv", conteudo)});
    EXPECT_EQ(s.codigo, cli::kSaidaUso) << conteudo;
    EXPECT_NE(s.err.find(erro), std::string::npos) << conteudo << "\n" << s.err;
  }
  ASSERT_EQ(Lista(arquivo)["elementos"].size(), 1u);
}

TEST_F(CliProjeto, CopiaJsonLidaDeVoltaEIgualAoOriginal) {
  const std::string a = Novo("a.trelix");
  ASSERT_EQ(Roda({"projeto", "importar", a, Escreve("p.csv", CsvDoPredio())}).codigo, 0);
  ASSERT_EQ(Roda({"projeto", "adicionar", a, "Parado", "FR", "--grupo", "Cobertura", "--campo",
                  "FR_eFck=250"})
                .codigo,
            0);
  // With "Parado" holding only fck the run ends interrupted; the state check below expects it
  // interrompido while the imported elements are concluido.
  ASSERT_EQ(Roda({"projeto", "calcular", a}).codigo, cli::kSaidaInterrompida);
  // Editing E2, named here in lower case, after its calculation leaves it desatualizado, a third
  // state for the copy to carry.
  ASSERT_EQ(Roda({"projeto", "editar", a, "e2", "--campo", "C_eVk=13000"}).codigo, 0);
  ASSERT_EQ(Roda({"projeto", "exportar", a, "--json", Caminho("a.json")}).codigo, 0);

  const std::string b = Novo("b.trelix");
  Saida s = Roda({"projeto", "importar", b, Caminho("a.json")});
  ASSERT_EQ(s.codigo, 0) << s.err;
  ASSERT_EQ(Roda({"projeto", "exportar", b, "--json", Caminho("b.json")}).codigo, 0);
  // Exporting the read-back copy gives the same bytes, so names, fields and states all survived
  // the round trip.
  EXPECT_EQ(Le("a.json"), Le("b.json"));
  const Json lista = Lista(b);
  EXPECT_EQ(lista, Lista(a));
  std::map<std::string, std::string> situacoes;
  for (const auto& e : lista["elementos"]) situacoes[e["nome"]] = e["situacao"];
  EXPECT_EQ(situacoes["E2"], "desatualizado");
  EXPECT_EQ(situacoes["Parado"], "interrompido");
  EXPECT_EQ(situacoes["E1-Térreo"], "concluido");

  // A copy read twice would repeat every name: refused as a whole.
  s = Roda({"projeto", "importar", b, Caminho("a.json")});
  // Reading the same copy again would duplicate every name, so it is refused at element 1 and the
  // list stays unchanged.
  EXPECT_EQ(s.codigo, cli::kSaidaUso);
  EXPECT_NE(s.err.find("elemento 1 (E1-Térreo): NOME REPETIDO"), std::string::npos) << s.err;
  EXPECT_EQ(Lista(b), lista);
  // Hand-edited copies.
  const std::vector<std::pair<std::string, std::string>> ruins = {
      {"{", "não é um JSON válido"},
      {"[]", "não é uma cópia de projeto"},
      {R"({"formato":"trelix-projeto","elementos":[{"nome":"X","modulo":"ZZ"}]})",
       "elemento 1: módulo desconhecido"},
      {R"({"formato":"trelix-projeto","elementos":[{"nome":"X","modulo":"FR",
          "campos":{"FR_eQQ":"1"}}]})",
       "elemento 1: Campo desconhecido: \"FR_eQQ\""},
  };
  // Bad JSON, a non-project document, an unknown module and an unknown field each refuse the
  // import with their message.
  for (const auto& [conteudo, erro] : ruins) {
    s = Roda({"projeto", "importar", b, Escreve("r.json", conteudo)});
    EXPECT_EQ(s.codigo, cli::kSaidaUso) << conteudo;
    EXPECT_NE(s.err.find(erro), std::string::npos) << conteudo << "\n" << s.err;
  }
  EXPECT_EQ(Lista(b), lista);
}

// A damaged or missing project is a file error: code 3 (it was the usage error's 2 while the two
// shared it).
TEST_F(CliProjeto, ArquivoQueNaoEProjetoDaErroDeArquivoENaoEAlterado) {
  // An empty file, a CSV and 5000 bytes of text: none is a project database.
  const std::vector<std::string> conteudos = {"", "nome,grupo,modulo\n", std::string(5000, 'x')};
  const std::vector<std::vector<std::string>> comandos = {{"listar"},
                                                          {"listar", "--json"},
                                                          {"calcular"},
                                                          {"adicionar", "V1", "FR"},
                                                          {"editar", "V1", "--campo", "FR_eFck=1"},
                                                          {"renomear", "V1", "V2"},
                                                          {"remover", "V1"},
                                                          {"exportar", "--csv", "x.csv"}};
  for (const auto& conteudo : conteudos) {
    const std::string arquivo = Escreve("x.trelix", conteudo);
    // Every command, read-only or not, must give a file error, name the damage and leave the
    // file's bytes as they were.
    for (const auto& c : comandos) {
      std::vector<std::string> args = {"projeto", c[0], arquivo};
      args.insert(args.end(), c.begin() + 1, c.end());
      const Saida s = Roda(args);
      EXPECT_EQ(s.codigo, cli::kSaidaArquivo) << c[0];
      EXPECT_NE(s.err.find("ARQUIVO DE PROJETO DANIFICADO"), std::string::npos) << c[0] << s.err;
      EXPECT_EQ(Le("x.trelix"), conteudo) << c[0];
    }
  }
  const Saida s = Roda({"projeto", "listar", Caminho("nao-existe.trelix")});
  EXPECT_EQ(s.codigo, cli::kSaidaArquivo);
  // Listing a missing project must not create it.
  EXPECT_FALSE(std::filesystem::exists(Caminho("nao-existe.trelix")));
}

TEST_F(CliProjeto, ProjetoDeVersaoMaisNovaSoSeLe) {
  const std::string arquivo = Novo();
  ASSERT_EQ(Roda({"projeto", "adicionar", arquivo, "V1", "FR"}).codigo, 0);
  sqlite3* db = nullptr;
  // Sets SQLite's user_version to 99 directly on the file, outside the program.
  sqlite3_open(arquivo.c_str(), &db);
  sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // Snapshot to prove no command below changes the file.
  const std::string antes = Le("obra.trelix");
  Saida s = Roda({"projeto", "listar", arquivo});
  // Listing still works, with a read-only warning on the error stream.
  EXPECT_EQ(s.codigo, 0);
  EXPECT_NE(s.err.find("SOMENTE PARA LEITURA"), std::string::npos);
  EXPECT_NE(s.out.find("V1"), std::string::npos);
  for (const std::vector<std::string>& c :
       {std::vector<std::string>{"calcular"}, {"adicionar", "V2", "C"}, {"remover", "V1"}}) {
    std::vector<std::string> args = {"projeto", c[0], arquivo};
    args.insert(args.end(), c.begin() + 1, c.end());
    // The file refuses the change: a file error, code 3 (formerly the usage error's 2).
    s = Roda(args);
    EXPECT_EQ(s.codigo, cli::kSaidaArquivo) << c[0];
    EXPECT_NE(s.err.find("SOMENTE PARA LEITURA"), std::string::npos) << c[0];
  }
  // The bytes after the refused changes equal the snapshot.
  EXPECT_EQ(Le("obra.trelix"), antes);
}

TEST_F(CliProjeto, ElementosSaoEditadosPeloNomeSemDistinguirCaixa) {
  const std::string arquivo = Novo();
  const auto& fr = testes::ElementosTipicos()[0].campos;
  // The module is typed as "fr" in lower case.
  std::vector<std::string> adicionar = {"projeto", "adicionar", arquivo, "V101",
                                        "fr",      "--grupo",   "Térreo"};
  for (const auto& [k, v] : fr) adicionar.insert(adicionar.end(), {"--campo", k + "=" + v});
  ASSERT_EQ(Roda(adicionar).codigo, 0);

  struct Passo {
    std::vector<std::string> args;
    int codigo;
    std::string erro;  // part of stderr
  };
  // Each step runs in order against the same file; names differ from stored ones only in case
  // where the case rule is tested, and later steps depend on V102 and V103 made by earlier ones.
  const std::vector<Passo> passos = {
      {{"adicionar", "v101", "C"}, 2, "JÁ EXISTE"},
      {{"adicionar", "V2", "ZZ"}, 2, "Módulo desconhecido"},
      {{"adicionar", "V2", "FR", "--campo", "FR_eNada=1"}, 2, "Campo desconhecido"},
      {{"adicionar", "V2", "FR", "--campo", "FR_cTipoAco=9"}, 2, "Valor inválido"},
      {{"adicionar", std::string(41, 'V'), "FR"}, 2, "MAIS DE 40"},
      {{"calcular", "V101"}, 0, ""},
      {{"calcular", "V999"}, 2, "ELEMENTO NÃO ENCONTRADO"},
      {{"duplicar", "v101", "V102"}, 0, ""},
      {{"editar", "V102", "--campo", "FR_eMk=1"}, 0, ""},
      {{"editar", "V102"}, 2, "Nada a alterar"},
      {{"editar", "V102", "--campo", "FR_eXis=1"}, 2, "Campo desconhecido"},
      {{"renomear", "V102", "v101"}, 2, "JÁ EXISTE"},
      {{"renomear", "V102", "V103"}, 0, ""},
      {{"editar", "v103", "--grupo", "Cobertura"}, 0, ""},
      {{"remover", "V999"}, 2, "ELEMENTO NÃO ENCONTRADO"},
  };
  for (const auto& p : passos) {
    std::vector<std::string> args = {"projeto", p.args[0], arquivo};
    args.insert(args.end(), p.args.begin() + 1, p.args.end());
    const Saida s = Roda(args);
    EXPECT_EQ(s.codigo, p.codigo) << p.args[0] << " " << p.args[1] << "\n" << s.err;
    if (!p.erro.empty()) {
      EXPECT_NE(s.err.find(p.erro), std::string::npos) << s.err;
    }
  }
  // Two elements remain: V101, calculated by its step, and V103, the renamed duplicate, regrouped
  // and not calculated.
  const Json lista = Lista(arquivo);
  ASSERT_EQ(lista["elementos"].size(), 2u);
  EXPECT_EQ(lista["elementos"][0]["nome"], "V101");
  EXPECT_EQ(lista["elementos"][0]["situacao"], "concluido");
  EXPECT_EQ(lista["elementos"][1]["nome"], "V103");
  EXPECT_EQ(lista["elementos"][1]["grupo"], "Cobertura");
  EXPECT_EQ(lista["elementos"][1]["situacao"], "nao_calculado");
  EXPECT_FALSE(lista["elementos"][1].contains("valores"));

  // A field that stops the run: exit 1, the others still done.
  ASSERT_EQ(Roda({"projeto", "editar", arquivo, "V103", "--campo", "FR_eFck="}).codigo, 0);
  Saida s = Roda({"projeto", "calcular", arquivo});
  // Exit interrupted with PENDENTE in the output; once v103 is removed the same calculation exits
  // 0.
  EXPECT_EQ(s.codigo, cli::kSaidaInterrompida);
  EXPECT_NE(s.out.find("PENDENTE"), std::string::npos) << s.out;
  ASSERT_EQ(Roda({"projeto", "remover", arquivo, "v103"}).codigo, 0);
  EXPECT_EQ(Roda({"projeto", "calcular", arquivo}).codigo, 0);
}

TEST_F(CliProjeto, EntradaJsonEDadosDatDaoOsMesmosCamposQueCampo) {
  const std::string arquivo = Novo();
  // Numbers given as JSON numbers or as strings (FR_eBw is "20") both work.
  const std::string entrada =
      Escreve("e.json",
              R"({"FR_eFck": 250, "FR_eBw": "20", "FR_eH": 50, "FR_eD1": 5, "FR_eMk": 15000,
          "FR_cTipoAco": 1, "FR_cUnidadesSI": false})");
  FormularioEmMemoria form;
  // The saved form also holds a switch and a field of module C; the element added from it must
  // still give the plain run's values.
  form.AdicionaSwitch("cSalvarDadosAutomaticamente", 0, true)
      .AdicionaCombo("FR_cTipoAco", 0, 3, 1)
      .AdicionaEdit("FR_eFck", 1, "250")
      .AdicionaEdit("FR_eBw", 2, "20")
      .AdicionaEdit("FR_eH", 3, "50")
      .AdicionaEdit("FR_eD1", 4, "5")
      .AdicionaEdit("FR_eMk", 5, "15000")
      .AdicionaEdit("C_eVk", 1, "10000");
  const auto dados = pasta_ / "DADOS.DAT";
  ASSERT_TRUE(SalvarTodoConteudoDoUsuario(form, dados));
  // The module is given by number here and by prefix below.
  ASSERT_EQ(Roda({"projeto", "adicionar", arquivo, "J", "1", "--entrada", entrada}).codigo, 0);
  Saida s = Roda({"projeto", "adicionar", arquivo, "D", "FR", "--dados", dados.string()});
  ASSERT_EQ(s.codigo, 0) << s.err;
  ASSERT_EQ(Roda({"projeto", "calcular", arquivo}).codigo, 0);
  const Json lista = Lista(arquivo);
  // The reference: the same fields typed with --campo, whose values both stored elements must
  // match.
  const Json sozinho =
      Json::parse(Roda({"calcular", "FR", "--json", "--campo", "FR_cTipoAco=1", "--campo",
                        "FR_eFck=250", "--campo", "FR_eBw=20", "--campo", "FR_eH=50", "--campo",
                        "FR_eD1=5", "--campo", "FR_eMk=15000"})
                      .out)["valores"];
  ASSERT_EQ(lista["elementos"].size(), 2u);
  for (const auto& e : lista["elementos"]) EXPECT_EQ(e["valores"], sozinho) << e["nome"];
  // An input file in SI, its switch written last: read as `calcular --entrada` reads it.
  const std::string si = Escreve("si.json", R"({"FR_eFck": 25, "FR_eBw": 0.2, "FR_eH": 0.5,
      "FR_eD1": 0.05, "FR_eMk": 150, "FR_cTipoAco": 1, "FR_cUnidadesSI": 1})");
  // The SI switch comes last in the file, after the values it governs.
  ASSERT_EQ(Roda({"projeto", "adicionar", arquivo, "SI", "FR", "--entrada", si}).codigo, 0);
  // Names the element in lower case, as the case-insensitive lookup allows.
  ASSERT_EQ(Roda({"projeto", "calcular", arquivo, "si"}).codigo, 0);
  const Json calcularSi = Json::parse(Roda({"calcular", "FR", "--entrada", si, "--json"}).out);
  // Index 2 is the third element added, the SI one.
  EXPECT_EQ(Lista(arquivo)["elementos"][2]["valores"], calcularSi["valores"]);
  // SI input gives exactly the same values as usual units.
  EXPECT_EQ(calcularSi["valores"], sozinho);

  // A missing DADOS.DAT is a file error (code 3, formerly 2).
  s = Roda({"projeto", "adicionar", arquivo, "X", "FR", "--dados", Caminho("nada.dat")});
  // A missing DADOS.DAT is reported as not found with the file error code.
  EXPECT_EQ(s.codigo, cli::kSaidaArquivo);
  EXPECT_NE(s.err.find("não encontrado"), std::string::npos);
}

}  // namespace

// A decimal comma in a numeric field is accepted both when adding and when editing.
TEST_F(CliProjeto, UmaVirgulaEPontoDecimalNosCamposNumericosAoAdicionarEEditar) {
  const std::string arquivo = Novo();
  ASSERT_EQ(Roda({"projeto", "adicionar", arquivo, "V1", "FR", "--campo", "FR_cTipoAco=1",
                  "--campo", "FR_eFck=250", "--campo", "FR_eBw=20", "--campo", "FR_eH=50",
                  "--campo", "FR_eD1=5", "--campo", "FR_eMk=10000,5"})
                .codigo,
            0);
  auto momento = [&] {
    const Saida s = Roda({"projeto", "calcular", arquivo});
    EXPECT_EQ(s.codigo, 0) << s.err << s.out;
    return Lista(arquivo)["elementos"][0]["valores"]["Md"]["valor"].get<double>();
  };
  // 10000.5 × 14 = 140007.
  EXPECT_DOUBLE_EQ(momento(), 10000.5 * 14);  // kgf.m to N.m, GamaF 1.4
  ASSERT_EQ(Roda({"projeto", "editar", arquivo, "V1", "--campo", "FR_eMk=20000,25"}).codigo, 0);
  // 20000.25 × 14 = 280003.5, so the edit was stored with its comma read as a decimal point.
  EXPECT_DOUBLE_EQ(momento(), 20000.25 * 14);
}
