// trelix-cli sincronizar against the real trelix-server on loopback, with its own state folder:
// the round trip between two data folders, used and expired codes, the export rate limit, content
// refused before anything is touched, and codes that survive a restart of the server.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "cli/comandos.h"
#include "tests/cli/roda.h"
#include "cli/sincronizar.h"
#include "persistence/arquivos.h"
#include "persistence/conteudo.h"
#include "persistence/embaralhamento.h"
#include "persistence/exportacoes.h"
#include "server/armazenamento.h"
#include "services/sincronizacao.h"
#include "tests/server/bases_de_teste.h"

namespace trelix {
namespace {

namespace fs = std::filesystem;
using testes::Executavel;
using testes::PastaTemporaria;

using testes::Roda;
using testes::Saida;

// Reads at most 16 MiB (1 << 24 bytes). A missing or unreadable file becomes the text "<ausente>",
// so a comparison with a file that is absent still gives a string instead of a crash.
std::string Arquivo(const fs::path& p) {
  auto t = LeArquivo(p, 1 << 24);
  return t ? *t : std::string("<ausente>");
}

// The first code line of an export's output ("" when there is none).
std::string Codigo(const Saida& s) {
  // If the output has no newline, find gives npos and substr(0, npos) keeps the whole of out.
  const auto fim = s.out.find('\n');
  return s.out.substr(0, fim);
}

// Each test gets a fresh server with its own state folder, and two data folders that play two
// devices sharing one service.
class Sincronizar : public ::testing::Test {
 protected:
  void SetUp() override {
    Inicia();
    // a_ and b_ are siblings under raiz_, so both disappear with the temporary folder.
    a_ = raiz_() / "a";
    b_ = raiz_() / "b";
    fs::create_directories(a_);
    fs::create_directories(b_);
  }
  // The variable set in Inicia lives in the test process environment. Removing it keeps later
  // tests from reaching this fixture's stopped server.
  void TearDown() override { ::unsetenv("TRELIX_HOST_SERVICOS"); }

  void Inicia() {
    // Port 0 lets the server pick a free port, which Porta then reports. The state folder is what
    // lets stored codes outlive a restart.
    servidor_ = std::make_unique<Executavel>(std::vector<std::string>{
        "--port", "0", "--data-dir", testes::kPaginas.string(), "--state-dir", estado_().string()});
    // On failure, the server's first output line is shown to explain why it did not come up.
    ASSERT_GT(servidor_->Porta(), 0) << servidor_->PrimeiraLinha();
    url_ = "http://127.0.0.1:" + std::to_string(servidor_->Porta());
    ::setenv("TRELIX_HOST_SERVICOS", url_.c_str(), 1);
  }
  // A clean exit code 0 after SIGTERM is also checked, because the restart test depends on the
  // server closing its database properly.
  void Para() { EXPECT_EQ(servidor_->Encerra(SIGTERM), 0); }

  // A DADOS.DAT in `pasta` with the defaults and a few typed values.
  static std::string GravaDados(const fs::path& pasta, const std::string& fck, bool autoSalvar) {
    FormularioEmMemoria form = cli::FormularioDosModulos();
    EXPECT_TRUE(form.DefineValor("FR_eFck", fck));
    EXPECT_TRUE(form.DefineValor("FR_eBw", "Ção 20"));
    // Menu order 12 first is checked after import through ordemDoMenuSalva.front(), which proves
    // the order travels with the data.
    form.ordemDoMenu = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Saving with auto-save off gives the short form, which export treats as having nothing to
    // export.
    form.DefineValor(std::string(kSalvarDadosAutomaticamente), autoSalvar ? "1" : "0");
    EXPECT_TRUE(SalvarTodoConteudoDoUsuario(form, pasta / "DADOS.DAT"));
    return Arquivo(pasta / "DADOS.DAT");
  }

  // Moves the creation of every stored code back by `segundos` (the server must be stopped).
  void Envelhece(const std::string& codigo, int segundos) {
    sqlite3* db = nullptr;
    // Opens the same SQLite file the server keeps in estado_. The server must be stopped first so
    // it does not hold the file.
    ASSERT_EQ(sqlite3_open((estado_() / servidor::kArquivoSQLite).c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE codigos_de_sincronizacao SET criado = criado - " +
                            std::to_string(segundos) + " WHERE codigo = '" + codigo + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Exactly one changed row confirms that the code was found.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
  }

  PastaTemporaria raiz_;
  PastaTemporaria estado_;
  fs::path a_, b_;
  std::unique_ptr<Executavel> servidor_;
  std::string url_;
};

TEST_F(Sincronizar, RoundTripBetweenTwoDataFoldersUsesTheCodeOnce) {
  const std::string origem = GravaDados(a_, "250", true);
  GravaDados(b_, "300", true);
  const std::string antes = Arquivo(b_ / "DADOS.DAT");

  const Saida e = Roda({"sincronizar", "exportar", "--pasta", a_.string()});
  ASSERT_EQ(e.codigo, 0) << e.err;
  const std::string codigo = Codigo(e);
  // A clean six-character code comes back from CodigoDigitado unchanged.
  ASSERT_EQ(codigo.size(), 6u);
  EXPECT_EQ(servicos::CodigoDigitado(codigo), codigo);
  EXPECT_NE(e.err.find("DADOS EXPORTADOS COM SUCESSO"), std::string::npos);

  // Without --sim only the confirmation is shown: nothing changes and the code stays valid.
  const Saida semConfirmar = Roda({"sincronizar", "importar", codigo, "--pasta", b_.string()});
  // Exit code 1 without --sim, while b_ keeps its bytes and the code stays usable for the next
  // import.
  EXPECT_EQ(semConfirmar.codigo, 1);
  EXPECT_NE(semConfirmar.err.find("CONFIRMA?"), std::string::npos);
  EXPECT_EQ(Arquivo(b_ / "DADOS.DAT"), antes);

  // Typed in lower case with blanks, as a user might.
  std::string digitado = " " + codigo.substr(0, 3) + " " + codigo.substr(3) + " ";
  for (char& c : digitado) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Saida i = Roda({"sincronizar", "importar", digitado, "--sim", "--pasta", b_.string()});
  ASSERT_EQ(i.codigo, 0) << i.err;
  EXPECT_NE(i.out.find("DADOS DE CÁLCULO SINCRONIZADOS\nORIGEM: "), std::string::npos) << i.out;
  EXPECT_NE(i.out.find("trelix-cli"), std::string::npos) << i.out;
  // The imported file must equal a_'s file byte for byte, not just hold the same values.
  EXPECT_EQ(Arquivo(b_ / "DADOS.DAT"), origem);

  FormularioEmMemoria lido = cli::FormularioDosModulos();
  ASSERT_EQ(CarregarConteudoDoArquivo(lido, b_ / "DADOS.DAT"), ResultadoDaCarga::Carregado);
  EXPECT_EQ(lido.Valor("FR_eFck"), "250");
  EXPECT_EQ(lido.Valor("FR_eBw"), "Ção 20");
  EXPECT_EQ(lido.ordemDoMenuSalva.front(), 12);

  // The code that was just used is now gone, so it reads as not found.
  const Saida denovo = Roda({"sincronizar", "importar", codigo, "--sim", "--pasta", b_.string()});
  EXPECT_EQ(denovo.codigo, 1);
  EXPECT_NE(denovo.err.find("CÓDIGO NÃO ENCONTRADO"), std::string::npos) << denovo.err;
}

TEST_F(Sincronizar, NothingToExportAndMalformedCodesNeverReachTheService) {
  Saida s = Roda({"sincronizar", "exportar", "--pasta", a_.string()});
  EXPECT_EQ(s.codigo, 1);
  EXPECT_NE(s.err.find("NÃO EXISTEM DADOS A EXPORTAR NESSE DISPOSITIVO"), std::string::npos);
  // The short form of a device with auto-save off holds no inputs to carry.
  GravaDados(a_, "250", false);
  s = Roda({"sincronizar", "exportar", "--pasta", a_.string()});
  EXPECT_NE(s.err.find("NÃO EXISTEM DADOS A EXPORTAR NESSE DISPOSITIVO"), std::string::npos);

  ::setenv("TRELIX_HOST_SERVICOS", "http://127.0.0.1:1", 1);  // nobody listens
  // The four codes cover five characters, seven characters, a hyphen, and a non-ASCII letter. All
  // are refused locally.
  for (const char* codigo : {"ABC12", "ABC1234", "ABC-12", "ÁBC123"}) {
    SCOPED_TRACE(codigo);
    s = Roda({"sincronizar", "importar", codigo, "--sim", "--pasta", b_.string()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, "CÓDIGO INVÁLIDO\n");
  }
  // A well-formed code does go out, and fails only because nobody answers. b_ stays without a
  // DADOS.DAT.
  s = Roda({"sincronizar", "importar", "ABC123", "--sim", "--pasta", b_.string()});
  EXPECT_EQ(s.err, "SEM CONEXÃO COM INTERNET\n");
  EXPECT_FALSE(fs::exists(b_ / "DADOS.DAT"));

  // Exit code 2 marks usage errors: a missing subcommand, a missing code, or an unknown option.
  EXPECT_EQ(Roda({"sincronizar"}).codigo, 2);
  EXPECT_EQ(Roda({"sincronizar", "importar"}).codigo, 2);
  EXPECT_EQ(Roda({"sincronizar", "exportar", "--x"}).codigo, 2);
}

TEST_F(Sincronizar, AFourthExportWithinAMinuteIsRefusedUntilTheOldestLeavesTheWindow) {
  // The client is called directly with explicit times from t0, so the minute window is tested
  // without waiting.
  const servicos::ClienteDeSincronizacao cliente(url_);
  const std::string conteudo = ConteudoEmbaralhado(cli::FormularioDosModulos());
  const auto t0 = std::chrono::system_clock::now();
  using std::chrono::seconds;
  // Exports at 0, 10 and 20 are accepted, and 30 and 59 are refused. At 61, the export at 0 has
  // left the window, so 10, 20 and 61 are accepted. At 62 those three are still inside, so it is
  // refused. The acceptance at 61 shows that refused attempts are not counted.
  const std::pair<int, bool> passos[] = {{0, true}, {10, true}, {20, true}, {30, false},
                                         {59, false}, {61, true}, {62, false}};
  for (const auto& [depois, aceita] : passos) {
    SCOPED_TRACE(depois);
    const auto r = servicos::ExportaDados(cliente, a_, conteudo, "disp", t0 + seconds(depois));
    EXPECT_EQ(r.ok, aceita) << r.aviso.texto;
    if (!aceita) {
      EXPECT_EQ(r.aviso.texto, kAvisoExportacaoFrequente);
      EXPECT_EQ(r.aviso.tempo, 10001);
    }
  }
  // The CLI goes through the same record: three exports now, the fourth refused.
  GravaDados(b_, "250", true);
  // The CLI uses the real clock, so three quick exports fill the window and the fourth is refused.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Roda({"sincronizar", "exportar", "--pasta", b_.string()}).codigo, 0);
  const Saida s = Roda({"sincronizar", "exportar", "--pasta", b_.string()});
  EXPECT_EQ(s.codigo, 1);
  EXPECT_EQ(s.err, "FREQUÊNCIA DE EXPORTAÇÃO DE DADOS MUITO ALTA\nAGUARDE ALGUNS INSTANTES E TENTE "
                   "NOVAMENTE\n");
}

TEST_F(Sincronizar, ContentThatIsNotUserDataIsRefusedBeforeAnythingIsTouched) {
  GravaDados(b_, "300", true);
  const std::string antes = Arquivo(b_ / "DADOS.DAT");
  const servicos::ClienteDeSincronizacao cliente(url_);
  FormularioEmMemoria curto = cli::FormularioDosModulos();
  curto.DefineValor(std::string(kSalvarDadosAutomaticamente), "0");
  const struct {
    const char* nome;
    std::string t, c;
  } casos[] = {
      {"not scrambled", "DADOS", "ERRO NO SUCH FILE"},
      {"scrambled foreign text", "DADOS", Embaralha("NOME\r\nvalor\r\n")},
      {"short form", "DADOS", ConteudoEmbaralhado(curto)},
      {"other kind", "CRITERIOS", ConteudoEmbaralhado(cli::FormularioDosModulos())},
  };
  // Each case gets its own code, so one refusal cannot hide behind another case's stored entry.
  const char* codigos[] = {"ZZZZZ1", "ZZZZZ2", "ZZZZZ3", "ZZZZZ4"};
  for (std::size_t k = 0; k < std::size(casos); ++k) {
    SCOPED_TRACE(casos[k].nome);
    // Grava stores the content directly, skipping the checks an export would make. Only the import
    // side is under test here.
    ASSERT_TRUE(cliente.Grava(codigos[k], CodificaBase64("x"), casos[k].t, casos[k].c + "\r\n").Ok());
    const Saida s = Roda({"sincronizar", "importar", codigos[k], "--sim", "--pasta", b_.string()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, "OS DADOS RECEBIDOS NÃO SÃO DADOS DE CÁLCULO DO TRELIX\n");
    EXPECT_EQ(Arquivo(b_ / "DADOS.DAT"), antes);
    // Not used up: the code can still be fetched.
    EXPECT_TRUE(cliente.Busca(codigos[k]).Ok());
  }
}

TEST_F(Sincronizar, LiveCodesSurviveARestartAndExpiredOnesAreReportedAsSuch) {
  GravaDados(a_, "250", true);
  const std::string velho = Codigo(Roda({"sincronizar", "exportar", "--pasta", a_.string()}));
  const std::string novo = Codigo(Roda({"sincronizar", "exportar", "--pasta", a_.string()}));
  ASSERT_EQ(velho.size(), 6u);
  ASSERT_EQ(novo.size(), 6u);
  // The server is stopped before Envelhece touches its database, then restarted so it reads the
  // aged row from disk.
  Para();
  // The code is aged by 72 hours and one minute. After the restart it must read as expired, while
  // the untouched code still imports.
  Envelhece(velho, 72 * 3600 + 60);
  Inicia();

  Saida s = Roda({"sincronizar", "importar", velho, "--sim", "--pasta", b_.string()});
  EXPECT_EQ(s.codigo, 1);
  EXPECT_EQ(s.err, "PERÍODO DE VALIDADE DO CÓDIGO EXPIRADO\n");
  EXPECT_FALSE(fs::exists(b_ / "DADOS.DAT"));
  s = Roda({"sincronizar", "importar", novo, "--sim", "--pasta", b_.string()});
  EXPECT_EQ(s.codigo, 0) << s.err;
  // The second code survived the restart and carries a_'s file unchanged.
  EXPECT_EQ(Arquivo(b_ / "DADOS.DAT"), Arquivo(a_ / "DADOS.DAT"));
}

}  // namespace
}  // namespace trelix
