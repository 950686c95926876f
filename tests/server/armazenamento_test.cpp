// The storage service of trelix-server over real HTTP on loopback, on SQLite and on PostgreSQL:
// store, fetch and release as the window's client reads them, the 72-hour validity, single use,
// no overwrite of a live code, concurrent requests, restarts, the throttle of failed fetches, bad
// requests, and the usage-event collector.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "server/servidor.h"
#include "server/sincronizacao.h"
#include "tests/server/bases_de_teste.h"
#include "tests/server/cliente_de_sincronizacao.h"

namespace trelix {
namespace {

using servidor::LimitesDoServico;
using servidor::ServicoDeSincronizacao;
using testes::BaseDeTeste;
using testes::Motor;
using testes::Posta;
using testes::RespostaDaBusca;
using testes::RespostaHttp;

// A fixed start lets each test move the clock to exact boundaries, e.g. kInicio + 72 * kHora.
constexpr std::int64_t kInicio = 1'800'000'000;  // a fixed moment of the test clock
constexpr std::int64_t kHora = 3600;

// The content ends in CRLF, as the client sends it, and a fetch gives it back whole (see the
// round-trip test).
const std::string kConteudo = "U2FsdGVkX1+conteudo/embaralhado==\r\n";
// The device is sent as Base64 text; the malformed-request test shows that a device that is not
// Base64 is refused.
const std::string kDispositivo = "TGludXggNi4xIC0gVGVsYSAxOTIweDEwODA=";

// trelix-server with the storage service on a free loopback port, with a clock the test moves.
class ServidorDeSincronizacao {
 public:
  // The clock lambda captures agora by reference, so the atomic must outlive the server. In the
  // fixture, agora_ is declared before servidor_ and is therefore destroyed after it.
  ServidorDeSincronizacao(std::shared_ptr<servidor::Armazenamento> base,
                          std::atomic<std::int64_t>& agora, LimitesDoServico limites = {})
      : http_(servidor::SiteDeAjuda::Carrega(testes::kPaginas)) {
    auto servico = std::make_shared<ServicoDeSincronizacao>(
        std::move(base), [&agora] { return agora.load(); }, limites);
    http_.DefineSincronizacao(servico);
    // Port 0 lets the system pick a free port; Inicia returns the port it got, or a value of 0 or
    // less if it could not start.
    porta_ = http_.Inicia("127.0.0.1", 0);
    if (porta_ <= 0) throw std::runtime_error("servidor não iniciou");
  }
  int Porta() const { return porta_; }

 private:
  servidor::ServidorDeAjuda http_;
  int porta_ = -1;
};

// Parameterized by Motor, so every TEST_P runs once on SQLite and once on PostgreSQL.
class Armazenamento : public ::testing::TestWithParam<Motor> {
 protected:
  Armazenamento() : base_(GetParam()) {}
  // (Re)starts the server on the test's database.
  void Inicia(LimitesDoServico limites = {}) {
    // The old server is stopped before the new one starts on the same database, so the fixture
    // never runs two of its own servers at once.
    servidor_.reset();
    servidor_ = std::make_unique<ServidorDeSincronizacao>(base_.Abre(), agora_, limites);
  }
  void SetUp() override { Inicia(); }

  RespostaHttp Grava(const std::string& codigo, const std::string& c = kConteudo,
                     const std::string& origem = "127.0.0.1") {
    return Posta(servidor_->Porta(), "/vrn/datset.php",
                 testes::Formulario({{"i", codigo},
                                     {"d", kDispositivo},
                                     {"t", "DADOS"},
                                     {"c", c},
                                     {"cri", "0"},
                                     {"enc", "0"}}),
                 origem);
  }
  RespostaHttp Busca(const std::string& codigo, const std::string& origem = "127.0.0.1") {
    return Posta(servidor_->Porta(), "/vrn/datget.php",
                 testes::Formulario({{"i", codigo}, {"cri", "0"}, {"enc", "0"}}), origem);
  }
  RespostaHttp Libera(const std::string& codigo, const std::string& origem = "127.0.0.1") {
    return Posta(servidor_->Porta(), "/vrn/datun.php",
                 testes::Formulario({{"i", codigo}, {"cri", "0"}, {"enc", "0"}}), origem);
  }

  // Members are built in declaration order: clock, database, then server. SetUp starts the server
  // only after the database exists.
  std::atomic<std::int64_t> agora_{kInicio};
  BaseDeTeste base_;
  std::unique_ptr<ServidorDeSincronizacao> servidor_;
};

TEST_P(Armazenamento, StoreFetchReleaseRoundTripAsTheClientReadsIt) {
  // The client stores the code as generated; the fetch sends it upper-cased.
  const auto g = Grava("k7m2p9");
  EXPECT_EQ(g.status, 200);
  EXPECT_EQ(g.corpo, "SUCESSO");
  EXPECT_EQ(g.tipo, "text/plain; charset=utf-8");

  for (int vez = 0; vez < 2; ++vez) {  // fetching does not use the code up
    SCOPED_TRACE(vez);
    const RespostaHttp b = Busca("K7M2P9");
    EXPECT_EQ(b.status, 200);
    const RespostaDaBusca lida = testes::LeComoOCliente(b.corpo);
    ASSERT_TRUE(lida.sucesso) << b.corpo;
    ASSERT_GE(lida.linhas.size(), 4u) << b.corpo;
    EXPECT_EQ(lida.linhas[0], "K7M2P9");
    EXPECT_EQ(lida.linhas[1], kDispositivo);
    EXPECT_EQ(lida.linhas[2], "DADOS");
    // The content line comes back whole; its own line break ends the answer.
    EXPECT_EQ(lida.linhas[3] + "\r\n", kConteudo);
    EXPECT_EQ(lida.linhas.size(), 4u);
  }

  EXPECT_EQ(Libera("K7M2P9").corpo, "SUCESSO");
  // Single use: after the release the code is gone for fetches and releases alike.
  for (const RespostaHttp& r : {Busca("K7M2P9"), Libera("K7M2P9")}) {
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.corpo.find("ERRO"), std::string::npos) << r.corpo;
    EXPECT_NE(r.corpo.find("NO SUCH FILE"), std::string::npos) << r.corpo;
    EXPECT_EQ(r.corpo.find("SUCESSO"), std::string::npos) << r.corpo;
  }
  // A code never stored.
  EXPECT_NE(Busca("ZZZZZ9").corpo.find("NO SUCH FILE"), std::string::npos);
}

// The 1.5 MB content is still under the 2 MiB content limit that the malformed-request test shows.
TEST_P(Armazenamento, ContentWithoutFinalLineBreakAndLargeContentComeBackUnchanged) {
  const std::string longo(1'500'000, 'A');
  const std::vector<std::string> conteudos = {"sem-quebra", "quebra-unix\n", longo + "+/=\r\n"};
  int n = 0;
  for (const auto& c : conteudos) {
    const std::string codigo = "CONT0" + std::to_string(n++);
    ASSERT_EQ(Grava(codigo, c).corpo, "SUCESSO");
    const RespostaHttp b = Busca(codigo);
    // Exactly the stored bytes after the third line break.
    const std::string inicio = "SUCESSOXYZ" + codigo + "\r\n" + kDispositivo + "\r\nDADOS\r\n";
    ASSERT_EQ(b.corpo.substr(0, inicio.size()), inicio);
    EXPECT_TRUE(b.corpo.substr(inicio.size()) == c) << c.substr(0, 40);
  }
}

TEST_P(Armazenamento, CodesLive72HoursThenAnswerExpired) {
  ASSERT_EQ(Grava("EXP123").corpo, "SUCESSO");
  // One second before 72 hours the code is still valid; at exactly 72 hours it has expired.
  agora_ = kInicio + 72 * kHora - 1;
  EXPECT_TRUE(testes::LeComoOCliente(Busca("EXP123").corpo).sucesso);

  agora_ = kInicio + 72 * kHora;
  for (const RespostaHttp& r : {Busca("EXP123"), Libera("EXP123")}) {
    EXPECT_NE(r.corpo.find("ERRO"), std::string::npos) << r.corpo;
    EXPECT_NE(r.corpo.find("EXPIRADO"), std::string::npos) << r.corpo;
  }
  // An expired code may be given out again.
  ASSERT_EQ(Grava("EXP123", "novo\r\n").corpo, "SUCESSO");
  const auto lida = testes::LeComoOCliente(Busca("EXP123").corpo);
  ASSERT_TRUE(lida.sucesso);
  EXPECT_EQ(lida.linhas[3], "novo");

  // The periodic cleaning erases expired data but still answers "expired"...
  agora_ = agora_ + 73 * kHora;
  EXPECT_NE(Busca("EXP123").corpo.find("EXPIRADO"), std::string::npos);
  EXPECT_NE(Busca("EXP123").corpo.find("EXPIRADO"), std::string::npos);
  // ...and long after, drops the row: the code is simply unknown.
  agora_ = agora_ + 30 * 24 * kHora;
  EXPECT_NE(Busca("EXP123").corpo.find("NO SUCH FILE"), std::string::npos);
}

TEST_P(Armazenamento, ALiveCodeIsNeverOverwritten) {
  ASSERT_EQ(Grava("VIVO42", "primeiro\r\n").corpo, "SUCESSO");
  // "vivo42" is the same code as "VIVO42", so case cannot be used to get around a live code.
  const RespostaHttp segunda = Grava("vivo42", "segundo\r\n");
  EXPECT_NE(segunda.corpo.find("ERRO"), std::string::npos) << segunda.corpo;
  EXPECT_EQ(segunda.corpo.find("SUCESSO"), std::string::npos);
  EXPECT_EQ(testes::LeComoOCliente(Busca("VIVO42").corpo).linhas.at(3), "primeiro");
  // Once used, the code may carry new data.
  ASSERT_EQ(Libera("VIVO42").corpo, "SUCESSO");
  ASSERT_EQ(Grava("VIVO42", "segundo\r\n").corpo, "SUCESSO");
  EXPECT_EQ(testes::LeComoOCliente(Busca("VIVO42").corpo).linhas.at(3), "segundo");
}

TEST_P(Armazenamento, ConcurrentStoresAndReleasesOfOneCodeSucceedOnce) {
  // A high failure limit, so the many refused requests from the one loopback address do not run
  // into the throttle.
  Inicia({.falhas = 100000});
  constexpr int kFios = 8;
  for (int rodada = 0; rodada < 10; ++rodada) {
    SCOPED_TRACE(rodada);
    // Each round uses its own six-character code, CORR10 to CORR19.
    const std::string codigo = "CORR" + std::to_string(10 + rodada);
    std::atomic<int> gravados{0}, liberados{0}, vencedor{-1};
    std::vector<std::thread> fios;
    for (int f = 0; f < kFios; ++f)
      fios.emplace_back([&, f] {
        // Only the single winning thread writes vencedor, so after the joins it names the content
        // the fetch must return.
        if (Grava(codigo, "fio" + std::to_string(f) + "\r\n").corpo == "SUCESSO") {
          ++gravados;
          vencedor = f;
        }
      });
    for (auto& t : fios) t.join();
    ASSERT_EQ(gravados.load(), 1);
    EXPECT_EQ(testes::LeComoOCliente(Busca(codigo).corpo).linhas.at(3),
              "fio" + std::to_string(vencedor.load()));

    fios.clear();
    for (int f = 0; f < kFios; ++f)
      fios.emplace_back([&] {
        if (Libera(codigo).corpo == "SUCESSO") ++liberados;
      });
    for (auto& t : fios) t.join();
    EXPECT_EQ(liberados.load(), 1);
  }
}

TEST_P(Armazenamento, ARestartKeepsLiveCodesAndUsedOnesStayUsed) {
  ASSERT_EQ(Grava("VIVE01").corpo, "SUCESSO");
  ASSERT_EQ(Grava("USAD01").corpo, "SUCESSO");
  ASSERT_EQ(Libera("USAD01").corpo, "SUCESSO");
  // The store and release must have reached the database: the live code survives the restart and
  // the used one stays unknown.
  Inicia();  // a new server process's worth: new service, new connection, same database
  const auto lida = testes::LeComoOCliente(Busca("VIVE01").corpo);
  ASSERT_TRUE(lida.sucesso);
  EXPECT_EQ(lida.linhas[3] + "\r\n", kConteudo);
  EXPECT_NE(Busca("USAD01").corpo.find("NO SUCH FILE"), std::string::npos);
  EXPECT_EQ(Libera("VIVE01").corpo, "SUCESSO");
}

TEST_P(Armazenamento, FailedFetchesFromOneAddressAreThrottled) {
  // Five failures are allowed within a 600-second window.
  Inicia({.falhas = 5, .janela = std::chrono::seconds(600)});
  ASSERT_EQ(Grava("BOM123").corpo, "SUCESSO");
  // Guessing: unknown codes, a malformed one, a release of an unknown code.
  for (const std::string codigo : {"AAAAA1", "AAAAA2", "AAAAA3", "A-1", "AAAAA4"}) {
    const RespostaHttp r = codigo == "AAAAA4" ? Libera(codigo) : Busca(codigo);
    EXPECT_NE(r.corpo.find("ERRO"), std::string::npos);
    EXPECT_NE(r.status, 429) << codigo;
  }
  // Now even a good code is refused to this address, and a store too.
  for (const RespostaHttp& r : {Busca("BOM123"), Libera("BOM123"), Grava("NOVO12")}) {
    EXPECT_EQ(r.status, 429);
    EXPECT_NE(r.corpo.find("ERRO"), std::string::npos);
    EXPECT_EQ(r.corpo.find("SUCESSO"), std::string::npos);
    EXPECT_NE(r.cabecalhos.find("Retry-After: "), std::string::npos) << r.cabecalhos;
  }
  // Another address is not affected.
  EXPECT_TRUE(testes::LeComoOCliente(Busca("BOM123", "127.0.0.2").corpo).sucesso);
  // When the failures leave the window the address may try again; the code was not touched.
  agora_ = kInicio + 601;
  EXPECT_TRUE(testes::LeComoOCliente(Busca("BOM123").corpo).sucesso);
  // The refused requests left BOM123 unused, so its release still succeeds.
  EXPECT_EQ(Libera("BOM123").corpo, "SUCESSO");
}

TEST_P(Armazenamento, StoresFromOneAddressHaveAnHourlyQuota) {
  {
    SCOPED_TRACE("gravações");
    // Only the count quota is tight here: three stores per hour, with a 1 MiB byte quota that the
    // small content cannot reach.
    Inicia({.gravacoesPorHora = 3, .bytesPorHora = 1024 * 1024});
    for (const char* codigo : {"COTA01", "COTA02", "COTA03"})
      EXPECT_EQ(Grava(codigo).corpo, "SUCESSO") << codigo;
    const RespostaHttp excesso = Grava("COTA04");
    EXPECT_EQ(excesso.status, 429);
    EXPECT_EQ(excesso.corpo.rfind("ERRO", 0), 0u) << excesso.corpo;
    EXPECT_FALSE(testes::LeComoOCliente(Busca("COTA04").corpo).sucesso);
    // Another address is not held back by this one.
    EXPECT_EQ(Grava("COTA05", kConteudo, "127.0.0.2").corpo, "SUCESSO");
    // An hour later the address may store again.
    agora_ += kHora;
    EXPECT_EQ(Grava("COTA06").corpo, "SUCESSO");
  }
  {
    SCOPED_TRACE("bytes");
    Inicia({.gravacoesPorHora = 100, .bytesPorHora = 1024 * 1024});
    const std::string grande(600 * 1024, 'A');
    // 600 KiB is accepted; a second 600 KiB would make 1200 KiB, over the 1024 KiB hour, so it
    // gets 429.
    EXPECT_EQ(Grava("BYTE01", grande).corpo, "SUCESSO");
    EXPECT_EQ(Grava("BYTE02", grande).status, 429);
    // A refused store (a live code) takes nothing from the quota.
    EXPECT_EQ(Grava("BYTE01", std::string(300 * 1024, 'B')).corpo, "ERRO\r\nCÓDIGO EM USO");
    // Accepted because only BYTE01's 600 KiB counts: 600 + 300 = 900 KiB, within 1024. Had the
    // refused store counted, the total would be 1200 KiB and this store would fail too.
    EXPECT_EQ(Grava("BYTE03", std::string(300 * 1024, 'B')).corpo, "SUCESSO");
  }
}

// The failure count lives in the database, so two servers on one database add up their failures,
// and a restart keeps them.
TEST_P(Armazenamento, TheFailureLimitHoldsAcrossServersOnOneDatabaseAndRestarts) {
  const LimitesDoServico limites{.falhas = 4, .janela = std::chrono::seconds(600)};
  Inicia(limites);
  // A second server on its own port, sharing the fixture's database and clock.
  ServidorDeSincronizacao outro(base_.Abre(), agora_, limites);
  auto buscaNoOutro = [&](const std::string& codigo) {
    return Posta(outro.Porta(), "/vrn/datget.php",
                 testes::Formulario({{"i", codigo}, {"cri", "0"}, {"enc", "0"}}));
  };
  // Two failures on each server: four on the database.
  EXPECT_NE(Busca("FALH01").status, 429);
  EXPECT_NE(buscaNoOutro("FALH02").status, 429);
  EXPECT_NE(Busca("FALH03").status, 429);
  EXPECT_NE(buscaNoOutro("FALH04").status, 429);
  // With a limit of 4, the fifth failed request is refused on either server, as in the
  // five-failure test above.
  EXPECT_EQ(Busca("FALH05").status, 429);
  EXPECT_EQ(buscaNoOutro("FALH06").status, 429);
  // A restarted server still knows the address is blocked.
  Inicia(limites);
  EXPECT_EQ(Busca("FALH07").status, 429);
  // 601 seconds later the four failures leave the 600-second window.
  agora_ += 601;
  EXPECT_NE(Busca("FALH08").status, 429);
}

TEST_P(Armazenamento, MalformedRequestsAreRefusedAndStoreNothing) {
  // The 21 refused requests and the 16 fetches after them all come from one address; a high limit
  // keeps them from turning into 429 in place of the expected status.
  Inicia({.falhas = 100000});
  struct Caso {
    std::string nome;
    std::string caminho;
    std::string corpo;
    int status;
  };
  // Builds a store form without cri and enc; extra is appended as raw text, to repeat a field or
  // add one.
  auto grava = [](std::string i, std::string d, std::string t, std::string c,
                  std::string extra = "") {
    return testes::Formulario({{"i", i}, {"d", d}, {"t", t}, {"c", c}}) + extra;
  };
  const std::vector<Caso> casos = {
      {"código curto", "/vrn/datset.php", grava("ABC12", "ZA==", "DADOS", "x"), 400},
      {"código longo", "/vrn/datset.php", grava("ABC1234", "ZA==", "DADOS", "x"), 400},
      {"código com sinal", "/vrn/datset.php", grava("ABC-12", "ZA==", "DADOS", "x"), 400},
      {"código acentuado", "/vrn/datset.php", grava("ÁBC12", "ZA==", "DADOS", "x"), 400},
      {"sem conteúdo", "/vrn/datset.php", testes::Formulario({{"i", "SEMC01"}, {"t", "DADOS"}}),
       400},
      {"código repetido", "/vrn/datset.php", grava("REPT01", "ZA==", "DADOS", "x", "&i=REPT02"),
       400},
      {"cri=1", "/vrn/datset.php", grava("CRI001", "ZA==", "DADOS", "x", "&cri=1"), 400},
      {"enc=1", "/vrn/datset.php", grava("ENC001", "ZA==", "DADOS", "x", "&enc=1"), 400},
      {"quebra no meio", "/vrn/datset.php", grava("QUEB01", "ZA==", "DADOS", "a\r\nb"), 400},
      {"conteúdo vazio", "/vrn/datset.php", grava("VAZI01", "ZA==", "DADOS", ""), 400},
      {"UTF-8 inválido", "/vrn/datset.php", grava("UTF801", "ZA==", "DADOS", "a\xC3("), 400},
      {"NUL", "/vrn/datset.php", grava("NUL001", "ZA==", "DADOS", std::string("a\0b", 3)), 400},
      {"dispositivo não Base64", "/vrn/datset.php", grava("DISP01", "a b", "DADOS", "x"), 400},
      {"tipo vazio", "/vrn/datset.php", grava("TIPO01", "ZA==", "", "x"), 400},
      {"tipo com quebra", "/vrn/datset.php", grava("TIPO02", "ZA==", "DA\r\nDOS", "x"), 400},
      {"conteúdo grande demais", "/vrn/datset.php",
       grava("GRAN01", "ZA==", "DADOS", std::string(2 * 1024 * 1024 + 1, 'A')), 413},
      {"corpo grande demais", "/vrn/datset.php",
       grava("GRAN02", "ZA==", "DADOS", std::string(3 * 1024 * 1024, 'A')), 413},
      {"corpo além do limite do servidor", "/vrn/datset.php",
       grava("GRAN03", "ZA==", "DADOS", std::string(4 * 1024 * 1024 + 1, 'A')), 413},
      {"busca sem código", "/vrn/datget.php", "cri=0&enc=0", 400},
      {"busca com código curto", "/vrn/datget.php", "i=ABC", 400},
      {"liberação com código longo", "/vrn/datun.php", "i=ABCDEFG", 400},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const RespostaHttp r = Posta(servidor_->Porta(), c.caminho, c.corpo);
    EXPECT_EQ(r.status, c.status) << r.corpo;
    EXPECT_EQ(r.corpo.rfind("ERRO", 0), 0u) << r.corpo;
  }
  // None of the refused stores left data. REPT02 is checked too, so the second value of the
  // repeated field was not stored either.
  for (const char* codigo :
       {"ABC12", "SEMC01", "REPT01", "REPT02", "CRI001", "ENC001", "QUEB01", "VAZI01", "UTF801",
        "NUL001", "DISP01", "TIPO01", "TIPO02", "GRAN01", "GRAN02", "GRAN03"}) {
    SCOPED_TRACE(codigo);
    EXPECT_FALSE(testes::LeComoOCliente(Busca(codigo).corpo).sucesso);
  }
  // Other methods on the service paths are not the service.
  EXPECT_EQ(testes::StatusBruto(testes::PedidoBruto(
                servidor_->Porta(), "GET /vrn/datget.php?i=ABC123 HTTP/1.1\r\nHost: x\r\n\r\n")),
            404);
}

TEST_P(Armazenamento, UsageEventsAreValidatedCappedAndStoredWithTheirTime) {
  // At most four events per address within the window.
  Inicia({.eventos = 4});
  auto evento = [&](std::string cid, std::string an, std::string av, std::string cd,
                    const std::string& origem = "127.0.0.1") {
    return Posta(servidor_->Porta(), "/vrn/uso.php",
                 testes::Formulario({{"cid", cid}, {"an", an}, {"av", av}, {"cd", cd}}), origem);
  };
  const RespostaHttp ok =
      evento("0123456789abcdef", "Trelix14-windows", "14-26-windows", "pilares-windows");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.corpo, "OK");

  struct Caso {
    std::string nome, cid, an, av, cd;
  };
  // cid must be 16 lowercase hex digits; cd is refused with a space or at 65 characters; av is
  // refused with "<".
  const std::vector<Caso> ruins = {
      {"cid maiúsculo", "0123456789ABCDEF", "Trelix14-windows", "14-26-windows", "trelix-windows"},
      {"cid curto", "0123456789abcde", "Trelix14-windows", "14-26-windows", "trelix-windows"},
      {"cid não hex", "0123456789abcdeg", "Trelix14-windows", "14-26-windows", "trelix-windows"},
      {"an vazio", "0123456789abcdef", "", "14-26-windows", "trelix-windows"},
      {"cd com espaço", "0123456789abcdef", "Trelix14-windows", "14-26-windows", "a b"},
      {"cd longo", "0123456789abcdef", "Trelix14-windows", "14-26-windows", std::string(65, 'a')},
      {"av com sinal", "0123456789abcdef", "Trelix14-windows", "14<26", "trelix-windows"},
  };
  for (const auto& c : ruins) {
    SCOPED_TRACE(c.nome);
    const RespostaHttp r = evento(c.cid, c.an, c.av, c.cd);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.corpo.rfind("ERRO", 0), 0u);
  }
  // A request with no cd field at all is refused too.
  const RespostaHttp semCampo =
      Posta(servidor_->Porta(), "/vrn/uso.php", "cid=0123456789abcdef&an=a&av=b");
  EXPECT_EQ(semCampo.status, 400);

  // Only the valid events are kept, with the server's time and nothing else.
  agora_ = kInicio + 5;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(
        evento("fedcba9876543210", "Trelix14-windows", "14-26-windows", "ajuda-foc-windows").corpo,
        "OK");
  // The fifth event within the window from this address is refused; another address goes on.
  const RespostaHttp demais = evento("fedcba9876543210", "a", "b", "c");
  EXPECT_EQ(demais.status, 429);
  EXPECT_EQ(evento("fedcba9876543210", "a", "b", "c", "127.0.0.2").corpo, "OK");

  const auto eventos = base_.Abre()->Eventos(0, 100);
  ASSERT_EQ(eventos.size(), 5u);
  EXPECT_EQ(eventos[0], (servidor::EventoDeUso{kInicio, "0123456789abcdef", "Trelix14-windows",
                                               "14-26-windows", "pilares-windows"}));
  EXPECT_EQ(eventos[1], (servidor::EventoDeUso{kInicio + 5, "fedcba9876543210", "Trelix14-windows",
                                               "14-26-windows", "ajuda-foc-windows"}));
  EXPECT_EQ(eventos[4], (servidor::EventoDeUso{kInicio + 5, "fedcba9876543210", "a", "b", "c"}));
}

// The executable itself, as an operator runs it with --state-dir or --db: codes survive a stop
// with SIGTERM and a new start.
TEST_P(Armazenamento, TheExecutableKeepsLiveCodesAcrossARestart) {
  // The fixture's in-process server is stopped first, so only the executable uses the database.
  servidor_.reset();
  // With --port 0 the executable picks a free port and reports it; Argumentos adds the engine's
  // database options.
  std::vector<std::string> args = {"--port", "0", "--data-dir", testes::kPaginas.string()};
  for (const auto& a : base_.Argumentos()) args.push_back(a);
  const std::string corpo = testes::Formulario({{"i", "EXEC01"},
                                                {"d", kDispositivo},
                                                {"t", "DADOS"},
                                                {"c", kConteudo},
                                                {"cri", "0"},
                                                {"enc", "0"}});
  {
    testes::Executavel servidor(args);
    ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
    EXPECT_EQ(Posta(servidor.Porta(), "/vrn/datset.php", corpo).corpo, "SUCESSO");
    // A clean stop on SIGTERM exits with 0. The output after the first line must name the engine
    // that was in use.
    EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
    EXPECT_NE(servidor.Resto().find(GetParam() == Motor::SQLite ? "SQLite em" : "PostgreSQL em"),
              std::string::npos)
        << servidor.Resto();
  }
  // A second process with the same arguments, and so the same database, must still find EXEC01.
  testes::Executavel servidor(args);
  ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
  const auto lida = testes::LeComoOCliente(
      Posta(servidor.Porta(), "/vrn/datget.php", "i=EXEC01&cri=0&enc=0").corpo);
  ASSERT_TRUE(lida.sucesso);
  EXPECT_EQ(lida.linhas[3] + "\r\n", kConteudo);
  EXPECT_EQ(Posta(servidor.Porta(), "/vrn/datun.php", "i=EXEC01&cri=0&enc=0").corpo, "SUCESSO");
  EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
}

// NomeDoMotor names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Motores, Armazenamento,
                         ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto& info) { return testes::NomeDoMotor(info.param); });

// IPv4 addresses, including IPv4-mapped IPv6, are keyed by the full address. Other IPv6 addresses
// are keyed by their /64 prefix, written with four-digit groups. Two hosts in 2001:db8:1:2::/64
// share a key; 2001:db8:1:3::1 gets its own.
TEST(ChaveDoEndereco, IPv6ClientsCountByTheirNetworkIPv4ByAddress) {
  struct Caso {
    std::string endereco, chave;
  };
  const std::vector<Caso> casos = {
      {"127.0.0.1", "127.0.0.1"},
      {"203.0.113.7", "203.0.113.7"},
      {"::ffff:203.0.113.7", "203.0.113.7"},
      {"2001:db8:1:2:aaaa::1", "2001:0db8:0001:0002::/64"},
      {"2001:db8:1:2:bbbb:cccc:dddd:eeee", "2001:0db8:0001:0002::/64"},
      {"2001:db8:1:3::1", "2001:0db8:0001:0003::/64"},
  };
  for (const auto& c : casos) EXPECT_EQ(servidor::ChaveDoEndereco(c.endereco), c.chave);
}

TEST(BaseDeDados, OpeningAnUnreachableOrUnusableDatabaseFailsWithAReason) {
  // A socket folder that does not exist and a non-PostgreSQL scheme must both throw
  // ErroDeArmazenamento, not fail later.
  EXPECT_THROW(servidor::AbrePostgreSQL("postgresql:///nada?host=/nao/existe&port=1", 1),
               servidor::ErroDeArmazenamento);
  EXPECT_THROW(servidor::AbrePostgreSQL("mysql://localhost/x", 1), servidor::ErroDeArmazenamento);
  testes::PastaTemporaria pasta;
  const auto arquivo = pasta() / "arquivo";
  std::ofstream(arquivo) << "x";
  // AbreSQLite takes a folder, so a path that is an existing file is refused.
  EXPECT_THROW(servidor::AbreSQLite(arquivo), servidor::ErroDeArmazenamento);  // not a folder
}

TEST(BaseDeDados, TheStateFolderIsMadePrivateButAnExistingOneKeepsItsMode) {
  testes::PastaTemporaria pasta;
  auto modo = [](const std::filesystem::path& p) {
    struct stat st {};
    // Masking with 07777 keeps the permission bits and the setuid, setgid and sticky bits, so
    // 01777 is compared whole; a failed stat gives 0.
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  {
    const auto nova = pasta() / "nova" / "estado";
    // The missing parents are created as well, and the new folder gets mode 0700.
    servidor::AbreSQLite(nova);
    EXPECT_EQ(modo(nova), 0700u);
  }
  {
    const auto existente = pasta() / "do-operador";
    std::filesystem::create_directory(existente);
    ::chmod(existente.c_str(), 0750);
    servidor::AbreSQLite(existente);
    EXPECT_EQ(modo(existente), 0750u);
  }
  // 01777 is world-writable with the sticky bit and 0777 is world-writable without it; both are
  // refused.
  for (mode_t compartilhada : {01777u, 0777u}) {
    // A folder every user writes to, as the shared temporary folder: refused, left as it was.
    SCOPED_TRACE(compartilhada);
    const auto aberta = pasta() / ("aberta-" + std::to_string(compartilhada));
    std::filesystem::create_directory(aberta);
    ::chmod(aberta.c_str(), compartilhada);
    try {
      servidor::AbreSQLite(aberta);
      ADD_FAILURE() << "aceitou uma pasta que qualquer usuário altera";
    } catch (const servidor::ErroDeArmazenamento& e) {
      EXPECT_NE(std::string(e.what()).find("qualquer usuário"), std::string::npos) << e.what();
    }
    // A refused folder keeps its mode and gets no database file inside it.
    EXPECT_EQ(modo(aberta), compartilhada);
    EXPECT_FALSE(std::filesystem::exists(aberta / "trelix-server.sqlite3"));
  }
}

}  // namespace
}  // namespace trelix
