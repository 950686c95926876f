// Usage events: screen names, the salted device digest, and the events as the real collector of
// trelix-server stores them; a collector that never answers holds nothing up.
#include "services/uso.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/armazenamento.h"
#include "services/atualizacao.h"
#include "tests/server/auxiliar.h"
#include "tests/server/bases_de_teste.h"

namespace trelix::servicos {
namespace {

TEST(Uso, ScreenNamesOfTheEventNumbers) {
  const struct {
    int pagina, modulo;
    const char* nome;
  } casos[] = {{-1, 7, "pilares"},          {0, 5, "trelix"},
               {1012, 0, "ajuda-predim"},   {6003, 0, "compartilhar-flexpurat"},
               {7001, 12, "predim-pilar"},  {7003, 12, "predim-laje"},
               {2002, 0, "sincronizar-exportar"}, {10103, 0, "atualizar-fechar"},
               {13, 0, ""},                 {1013, 0, ""},
               {-1, 40, ""},                {7004, 12, ""}};
  for (const auto& c : casos) EXPECT_EQ(NomeDaTela(c.pagina, c.modulo), c.nome) << c.pagina;
}

TEST(Uso, TheDeviceTravelsAsASaltedDigestOnly) {
  const std::string a = IdentificadorDeUso("0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(a.size(), 16u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(a, IdentificadorDeUso("0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_NE(a, IdentificadorDeUso("0123456789ABCDEF0123456789ABCDEE"));
  // Not the plain digest of the identifier: the salt is in.
  EXPECT_NE(a, Sha256("0123456789ABCDEF0123456789ABCDEF").substr(0, 16));
}

TEST(Uso, WithoutACollectorNothingIsSent) {
  ColetorDeUso coletor("", IdentificadorDeUso("x"));
  EXPECT_FALSE(coletor.Ativo());
  EXPECT_FALSE(coletor.Registra(-1, 1));
  coletor.AguardaEnvio();
}

TEST(Uso, TheCollectorOfTheServerStoresEachEventInOrder) {
  testes::PastaTemporaria estado;
  const std::string cid = IdentificadorDeUso("dispositivo de teste");
  {
    testes::Executavel servidor({"--port", "0", "--data-dir", testes::kPaginas.string(),
                                 "--state-dir", estado().string()});
    ASSERT_GT(servidor.Porta(), 0);
    ColetorDeUso coletor("http://127.0.0.1:" + std::to_string(servidor.Porta()) + "/vrn/uso.php",
                         cid);
    EXPECT_TRUE(coletor.Registra(-1, 7));
    EXPECT_TRUE(coletor.Registra(7002, 12));
    EXPECT_TRUE(coletor.Registra(6003, 3));
    EXPECT_FALSE(coletor.Registra(99999, 3));
    coletor.AguardaEnvio();
    EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
  }
  const auto base = servidor::AbreSQLite(estado());
  const auto eventos = base->Eventos(0, 100);
  ASSERT_EQ(eventos.size(), 3u);
  const char* telas[] = {"pilares-linux", "predim-viga-linux", "compartilhar-flexpurat-linux"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(eventos[i].cd, telas[i]);
    EXPECT_EQ(eventos[i].cid, cid);
    EXPECT_EQ(eventos[i].an, "Trelix14-linux");
    EXPECT_EQ(eventos[i].av, "14-26-linux");
  }
}

TEST(Uso, ACollectorThatNeverAnswersHoldsNothingUp) {
  const testes::PortaMuda muda;  // takes connections, never answers
  {
    OpcoesHttp o = ColetorDeUso::OpcoesPadrao();
    o.tempoTotal = std::chrono::milliseconds(300);
    ColetorDeUso coletor(muda.Url() + "/vrn/uso.php",
                         IdentificadorDeUso("x"), o);
    // The queue fills while the first request hangs; the rest are dropped, never waited for.
    std::size_t aceitos = 0;
    for (std::size_t i = 0; i < 2 * ColetorDeUso::kFilaMaxima; ++i)
      aceitos += coletor.Registra(1, 1) ? 1 : 0;
    EXPECT_LE(aceitos, ColetorDeUso::kFilaMaxima + 1);
    EXPECT_GE(aceitos, ColetorDeUso::kFilaMaxima);
  }  // the destructor does not wait for the request in flight either
}

}  // namespace
}  // namespace trelix::servicos
