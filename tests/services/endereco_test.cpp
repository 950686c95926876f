// Service host addresses: what the client accepts as a base URL, and the run-time override.
#include "services/endereco.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "services/ajuda.h"

namespace trelix::servicos {
namespace {

TEST(InterpretaEndereco, AcceptedBaseUrls) {
  struct Caso {
    std::string url, esquema, host;
    int porta;
    std::string prefixo, base;
  };
  const std::vector<Caso> casos = {
      {"http://127.0.0.1:8614", "http", "127.0.0.1", 8614, "", "http://127.0.0.1:8614"},
      {"http://127.0.0.1:8614/", "http", "127.0.0.1", 8614, "", "http://127.0.0.1:8614"},
      {"http://ajuda.trelix.example", "http", "ajuda.trelix.example", 80, "",
       "http://ajuda.trelix.example"},
      {"https://www.trelix.example", "https", "www.trelix.example", 443, "",
       "https://www.trelix.example"},
      {"http://localhost:80", "http", "localhost", 80, "", "http://localhost"},
      {"http://[::1]:8614", "http", "::1", 8614, "", "http://[::1]:8614"},
      {"http://servidor:8080/trelix/", "http", "servidor", 8080, "/trelix",
       "http://servidor:8080/trelix"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.url);
    const auto e = InterpretaEndereco(c.url);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->esquema, c.esquema);
    EXPECT_EQ(e->host, c.host);
    EXPECT_EQ(e->porta, c.porta);
    EXPECT_EQ(e->prefixo, c.prefixo);
    EXPECT_EQ(e->Base(), c.base);
    EXPECT_EQ(e->Url("/contato.html"), c.base + "/contato.html");
  }
}

TEST(InterpretaEndereco, RefusedBaseUrls) {
  // Refused: no scheme, another scheme, an empty host, an empty, zero, out-of-range or non-numeric
  // port, user info, a query, a fragment, dot or empty segments, malformed IPv6, a space and an
  // upper-case scheme.
  for (const std::string url :
       {"", "127.0.0.1:8614", "ftp://127.0.0.1", "http://", "http://:8614",
        "http://host:", "http://host:0", "http://host:65536", "http://host:8a", "http://user@host",
        "http://host/a?b=1", "http://host/a#b", "http://host/../x", "http://host//x", "http://[::1",
        "http://[zz]:80", "http://ho st", "HTTP://host"}) {
    EXPECT_FALSE(InterpretaEndereco(url)) << url;
  }
}

TEST(CaminhoDaAjuda, FollowsTheCatalogueAndRefusesOtherNumbers) {
  EXPECT_EQ(CaminhoDaAjuda(1), "/ajuda-trelix-14/flexao-pura-em-secao-retangular.html");
  EXPECT_EQ(CaminhoDaAjuda(0),
            "/ajuda-trelix-14/sistema-de-calculo-estrutural-windows-mac-android-ios.html");
  EXPECT_EQ(CaminhoDaAjuda(12),
            "/ajuda-trelix-14/pre-dimensionamento-lajes-vigas-pilares-concreto.html");
  // Every number outside 0 to 12 gives an empty path.
  EXPECT_EQ(CaminhoDaAjuda(-1), "");
  EXPECT_EQ(CaminhoDaAjuda(13), "");
  EXPECT_EQ(CaminhoDaAjuda(-100), "");
}

TEST(HostDeServicos, EnvironmentOverridesTheBuildValueOnlyWhenNotEmpty) {
  ::unsetenv("TRELIX_HOST_SERVICOS");
  EXPECT_EQ(HostDeServicos(), std::string(HostDeServicosDaCompilacao()));
  EXPECT_TRUE(InterpretaEndereco(HostDeServicos())) << "the build value must be a valid URL";

  ::setenv("TRELIX_HOST_SERVICOS", "", 1);
  // An empty variable counts as unset.
  EXPECT_EQ(HostDeServicos(), std::string(HostDeServicosDaCompilacao()));

  ::setenv("TRELIX_HOST_SERVICOS", "http://127.0.0.1:9999", 1);
  EXPECT_EQ(HostDeServicos(), "http://127.0.0.1:9999");
  // A default-constructed client picks up the override, and module 2's page path is joined to it.
  EXPECT_EQ(ClienteDeServicos().UrlDaAjuda(2),
            "http://127.0.0.1:9999/ajuda-trelix-14/cisalhamento-em-secao-retangular.html");
  ::unsetenv("TRELIX_HOST_SERVICOS");
}

TEST(ClienteDeServicos, RefusesBadInputWithoutTouchingTheNetwork) {
  struct Caso {
    std::string base;
    std::string caminho;
  };
  // A base that is not a URL, then paths that are relative, hold dot segments, a space, a CR LF
  // that would add a header, or are empty.
  const std::vector<Caso> casos = {
      {"não é url", "/contato.html"},
      {"http://127.0.0.1:1", "contato.html"},
      {"http://127.0.0.1:1", "/../etc/passwd"},
      {"http://127.0.0.1:1", "/a/./b"},
      {"http://127.0.0.1:1", "/a b"},
      {"http://127.0.0.1:1", "/a\r\nX-Injetado: 1"},
      {"http://127.0.0.1:1", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base + " " + c.caminho);
    const auto r = ClienteDeServicos(c.base).Obtem(c.caminho);
    EXPECT_EQ(r.falha, RespostaDoServico::Falha::EnderecoInvalido);
    EXPECT_FALSE(r.mensagem.empty());
    // Url gives "" for the same inputs, so callers can test for an empty string.
    EXPECT_EQ(ClienteDeServicos(c.base).Url(c.caminho), "");
  }
  // Module 13 has no page, so this fails as an invalid address before any request is made.
  EXPECT_EQ(ClienteDeServicos("http://127.0.0.1:1").ObtemAjuda(13).falha,
            RespostaDoServico::Falha::EnderecoInvalido);
}

}  // namespace
}  // namespace trelix::servicos
