// Reading the storage service's answers, the typed code, and which addresses the HTTP client
// agrees to reach.
#include "services/sincronizacao.h"

#include <gtest/gtest.h>

#include "services/atualizacao.h"
#include "services/http.h"

namespace trelix::servicos {
namespace {

using Situacao = RespostaDoArmazenamento::Situacao;

TEST(RespostaDaBusca, SuccessOnlyWhenTheAnswerStartsWithTheWordWhateverTheContentHolds) {
  const struct {
    int status;
    std::string corpo;
    Situacao situacao;
    std::string c, motivo;
  } casos[] = {
      {200, "SUCESSOXYZABC123\r\nZGlzcA==\r\nDADOS\r\nconteudoERROcomSUCESSOXYZ\r\n",
       Situacao::Sucesso, "conteudoERROcomSUCESSOXYZ", ""},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\nsemQuebraFinal", Situacao::Sucesso,
       "semQuebraFinal", ""},
      {200, "ERRO\r\nNO SUCH FILE", Situacao::Recusado, "", "NO SUCH FILE"},
      {200, "ERRO\r\nEXPIRADO", Situacao::Recusado, "", "EXPIRADO"},
      {429, "ERRO\r\nMUITAS TENTATIVAS FALHAS; AGUARDE 10 MINUTO(S)", Situacao::MuitosPedidos, "",
       "MUITAS TENTATIVAS FALHAS; AGUARDE 10 MINUTO(S)"},
      // A refusal that happens to mention the word is still a refusal.
      {200, "ERRO\r\nSUCESSOXYZ", Situacao::Recusado, "", "SUCESSOXYZ"},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS", Situacao::Invalida, "", ""},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\n", Situacao::Invalida, "", ""},
      {200, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\nduas\r\nlinhas\r\n", Situacao::Invalida, "", ""},
      {500, "SUCESSOXYZABC123\r\nZA==\r\nDADOS\r\nc\r\n", Situacao::Invalida, "", ""},
      {200, "<html>proxy</html>", Situacao::Invalida, "", ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.corpo);
    const auto r = LeRespostaDaBusca(k.status, k.corpo);
    EXPECT_EQ(r.situacao, k.situacao);
    EXPECT_EQ(r.c, k.c);
    if (k.situacao != Situacao::Invalida) {
      EXPECT_EQ(r.motivo, k.motivo);
    }
    if (r.Ok()) {
      EXPECT_EQ(r.codigo, "ABC123");
      EXPECT_EQ(r.t, "DADOS");
    }
  }
}

TEST(CodigoDigitado, BlanksGoLettersRiseAnythingButSixLettersOrDigitsIsRefused) {
  const std::pair<std::string, std::string> casos[] = {
      {"abc123", "ABC123"}, {" AB C1 23 ", "ABC123"}, {"ABC12", ""},  {"ABC1234", ""},
      {"ABC-12", ""},       {"ÁBC12", ""},            {"", ""},        {"abc\t123", "ABC123"},
  };
  for (const auto& [digitado, codigo] : casos) EXPECT_EQ(CodigoDigitado(digitado), codigo) << digitado;
}

TEST(Http, PlainHttpOnlyToTheLoopbackHttpsEverywhere) {
  const std::pair<const char*, bool> casos[] = {
      {"http://127.0.0.1:8614", true},      {"http://127.8.9.10", true},
      {"http://localhost:80", true},         {"http://[::1]:8614", true},
      {"https://servicos.exemplo.com", true}, {"http://servicos.exemplo.com", false},
      {"http://127.exemplo.com", false},     {"http://10.0.0.1", false},
      {"http://[::2]", false},
  };
  for (const auto& [url, permitida] : casos) {
    const auto e = InterpretaEndereco(url);
    ASSERT_TRUE(e) << url;
    EXPECT_EQ(UrlPermitida(*e), permitida) << url;
  }
  // Refused before any connection is tried.
  const ClienteDeSincronizacao cliente("http://192.0.2.1");
  const auto r = cliente.Busca("ABC123");
  EXPECT_EQ(r.situacao, Situacao::SemResposta);
  EXPECT_NE(r.motivo.find("https"), std::string::npos) << r.motivo;
}

TEST(Http, FormBodiesKeepFieldOrderAndEncodeEveryReservedByte) {
  EXPECT_EQ(CorpoDeFormulario({{"i", "AB12"}, {"c", "a+b/c=\r\n"}, {"cri", "0"}}),
            "i=AB12&c=a%2Bb%2Fc%3D%0D%0A&cri=0");
}

}  // namespace
}  // namespace trelix::servicos

namespace trelix::servicos {
namespace {

TEST(ArquivoDeVersao, OnlyAFileWithTheMarkerAndFiveLinesIsRead) {
  const std::string sha(64, 'a');
  const struct {
    std::string texto;
    bool valido;
    int maior, menor;
  } casos[] = {
      {"[verinfo]\r\n14\r\n27\r\n13/12/2026\r\n" + sha + "\r\n", true, 14, 27},
      {"[VERINFO]\n15\n0\nhoje\n" + sha + "\n", true, 15, 0},
      {"14\r\n27\r\n13/12/2026\r\n" + sha + "\r\nx\r\n", false, 0, 0},
      {"[verinfo]\r\n14\r\n27\r\n13/12/2026\r\n", false, 0, 0},
      {"[verinfo]\r\n14a\r\n27\r\nd\r\n" + sha + "\r\n", false, 0, 0},
      {"<html>[verinfo]</html>", false, 0, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    const auto v = LeArquivoDeVersao(k.texto);
    ASSERT_EQ(v.has_value(), k.valido);
    if (v) {
      EXPECT_EQ(v->maior, k.maior);
      EXPECT_EQ(v->menor, k.menor);
      EXPECT_EQ(v->sha256, sha);
    }
  }
  // Without a usable digest nothing can be installed: the version is read, the package is not.
  const auto semDigest = LeArquivoDeVersao("[verinfo]\r\n14\r\n27\r\nd\r\nnao-e-hex\r\n");
  ASSERT_TRUE(semDigest);
  EXPECT_EQ(semDigest->sha256, "");
  EXPECT_EQ(TextoDoProgresso(512, 1024), "DOWNLOAD\r\n50%");
  EXPECT_EQ(TextoDoProgresso(512, 0), "");
}

}  // namespace
}  // namespace trelix::servicos
