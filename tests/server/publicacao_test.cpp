// The update files of trelix-server: the version file with the digest of the package it serves,
// the package download, the release notes, and the executable's options for them.
#include "server/publicacao.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "server/linha_de_comando.h"
#include "server/servidor.h"
#include "tests/server/bases_de_teste.h"

namespace trelix {
namespace {

using testes::PastaTemporaria;

// Computes the digest independently of the server, as lowercase hex with two digits per byte: 32
// bytes of SHA-256 make 64 characters.
std::string Sha256DoTeste(const std::string& bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr);
  std::ostringstream s;
  for (unsigned int i = 0; i < n; ++i) {
    char h[3];
    // Three bytes hold two hex digits plus the terminating NUL.
    std::snprintf(h, sizeof h, "%02x", d[i]);
    s << h;
  }
  return s.str();
}

void Escreve(const std::filesystem::path& p, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the next line uses it. Binary mode keeps the bytes unchanged.
  std::ofstream(p, std::ios::binary) << bytes;
}

httplib::Client Cliente(int porta) {
  httplib::Client c("127.0.0.1", porta);
  // A 30-second read bound leaves room for multi-megabyte package downloads.
  c.set_read_timeout(30, 0);
  return c;
}

TEST(Publicacao, TheExecutablePublishesVersionDigestAndPackage) {
  PastaTemporaria pasta;
  const auto pacote = pasta() / "trelix_14.27_amd64.deb";
  Escreve(pacote, "abc");
  // Port 0 lets the system pick; Porta() stays non-positive if the start failed, and the first
  // output line then explains why.
  testes::Executavel servidor({"--port", "0", "--data-dir", testes::kPaginas.string(), "--pacote",
                               pacote.string(), "--versao", "14.27", "--data-da-versao",
                               "13/12/2026"});
  ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
  auto c = Cliente(servidor.Porta());

  // The version file is five CRLF-terminated lines: "[verinfo]", major, minor, date and package
  // digest.
  auto v = c.Get("/vrn/trelix14/vwin.dat");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->status, 200);
  // SHA-256("abc"), the published test vector.
  EXPECT_EQ(v->body,
            "[verinfo]\r\n14\r\n27\r\n13/12/2026\r\n"
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\r\n");
  EXPECT_EQ(v->get_header_value("Content-Type"), "text/plain; charset=utf-8");

  // The download path carries only the major version, whatever the package file is called.
  auto p = c.Get("/Setup-Trelix-14.deb");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->status, 200);
  EXPECT_EQ(p->body, "abc");
  EXPECT_EQ(p->get_header_value("Content-Type"), "application/vnd.debian.binary-package");

  // Without --notas the notes are generated, holding the version, the date and the package path.
  auto n = c.Get("/vrn/trelix14/release-notes-win.html");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->status, 200);
  EXPECT_NE(n->body.find("Trelix 14.27"), std::string::npos) << n->body;
  EXPECT_NE(n->body.find("13/12/2026"), std::string::npos);
  EXPECT_NE(n->body.find("/Setup-Trelix-14.deb"), std::string::npos);

  // Only GET and HEAD.
  auto post = c.Post("/vrn/trelix14/vwin.dat", "x", "text/plain");
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 405);
  // SIGTERM must end the process with exit code 0, and the output after the first line must
  // mention the version.
  EXPECT_EQ(servidor.Encerra(SIGTERM), 0);
  EXPECT_NE(servidor.Resto().find("versão 14.27"), std::string::npos) << servidor.Resto();
}

// The package is read at start: replacing the file later changes neither the bytes served nor
// the digest announced, so they always agree.
TEST(Publicacao, DigestAlwaysMatchesTheBytesServedEvenAfterTheFileIsReplaced) {
  PastaTemporaria pasta;
  const auto pacote = pasta() / "pacote.deb";
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  // A fixed seed makes the 3 MiB + 17 bytes reproducible between runs.
  std::mt19937 gerador(20);
  for (char& b : bytes) b = static_cast<char>(gerador());
  Escreve(pacote, bytes);
  const auto notas = pasta() / "notas.html";
  Escreve(notas, "<html><body><h1>Novidades da 14.30</h1></body></html>\n");

  servidor::OpcoesDePublicacao opcoes{pacote, 14, 30, "", notas};
  servidor::ServidorDeAjuda http(servidor::SiteDeAjuda::Carrega(testes::kPaginas));
  http.DefinePublicacao(servidor::Publicacao::Carrega(opcoes));
  const int porta = http.Inicia("127.0.0.1", 0);
  ASSERT_GT(porta, 0);
  Escreve(pacote, "substituído");

  auto c = Cliente(porta);
  auto v = c.Get("/vrn/trelix14/vwin.dat");
  auto p = c.Get("/Setup-Trelix-14.deb");
  ASSERT_TRUE(v && p);
  ASSERT_EQ(p->body.size(), bytes.size());
  // Comparing with == inside EXPECT_TRUE keeps gtest from printing both multi-megabyte strings on
  // failure.
  EXPECT_TRUE(p->body == bytes);
  std::vector<std::string> linhas;
  std::istringstream in(v->body);
  // getline splits on '\n', and the substr drops the '\r' of each CRLF, so "14\r" becomes "14".
  for (std::string l; std::getline(in, l);) linhas.push_back(l.substr(0, l.find('\r')));
  ASSERT_EQ(linhas.size(), 5u) << v->body;
  EXPECT_EQ(linhas[0], "[verinfo]");
  EXPECT_EQ(linhas[1], "14");
  EXPECT_EQ(linhas[2], "30");
  EXPECT_EQ(linhas[3].size(), 10u) << "the file's date, dd/mm/yyyy: " << linhas[3];
  // The announced digest must match the bytes actually served, not the replaced file.
  EXPECT_EQ(linhas[4], Sha256DoTeste(p->body));

  auto n = c.Get("/vrn/trelix14/release-notes-win.html");
  ASSERT_TRUE(n);
  // Notes given with --notas are served byte for byte.
  EXPECT_EQ(n->body, "<html><body><h1>Novidades da 14.30</h1></body></html>\n");
  EXPECT_EQ(n->get_header_value("Content-Type"), "text/html; charset=utf-8");

  // HEAD announces the size without sending the package.
  const std::string head = testes::PedidoBruto(
      porta, "HEAD /Setup-Trelix-14.deb HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(testes::StatusBruto(head), 200);
  EXPECT_NE(head.find("Content-Length: " + std::to_string(bytes.size())), std::string::npos);
  EXPECT_LT(head.size(), 1024u);
}

// ServidorDeTeste sets no publication, so all three update paths must be 404.
TEST(Publicacao, WithoutAPackageTheUpdateFilesDoNotExist) {
  testes::ServidorDeTeste servidor;
  auto c = Cliente(servidor.Porta());
  for (const char* caminho :
       {"/vrn/trelix14/vwin.dat", "/vrn/trelix14/release-notes-win.html", "/Setup-Trelix-14.deb"}) {
    auto r = c.Get(caminho);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404) << caminho;
  }
}

// Runs the command line in-process. Problems with the files exit with kSaidaFalha, bad options
// with kSaidaUsoIncorreto, and stderr must name the reason.
TEST(Publicacao, BadPublicationOptionsStopTheStart) {
  PastaTemporaria pasta;
  const auto pacote = pasta() / "p.deb";
  Escreve(pacote, "x");
  Escreve(pasta() / "vazio.deb", "");
  struct Caso {
    std::vector<std::string> args;
    int saida;
    std::string motivo;
  };
  const std::vector<Caso> casos = {
      {{"--pacote", (pasta() / "nada.deb").string()}, servidor::kSaidaFalha, "pacote ausente"},
      {{"--pacote", (pasta() / "vazio.deb").string()}, servidor::kSaidaFalha, "pacote vazio"},
      {{"--pacote", pacote.string(), "--notas", (pasta() / "nada.html").string()},
       servidor::kSaidaFalha,
       "notas da versão ausente"},
      {{"--pacote", pacote.string(), "--versao", "14"},
       servidor::kSaidaUsoIncorreto,
       "versão inválida: 14"},
      {{"--pacote", pacote.string(), "--versao", "14.x"},
       servidor::kSaidaUsoIncorreto,
       "versão inválida"},
      {{"--versao", "14.27"}, servidor::kSaidaUsoIncorreto, "pedem --pacote"},
      {{"--notas", "n.html"}, servidor::kSaidaUsoIncorreto, "pedem --pacote"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"--port", "0", "--data-dir", testes::kPaginas.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream saida, erros;
    EXPECT_EQ(servidor::ExecutaServidor(args, saida, erros), c.saida);
    EXPECT_NE(erros.str().find(c.motivo), std::string::npos) << erros.str();
  }
}

// The cases fix the version syntax: exactly two dot-separated numbers, with leading zeros accepted
// ("14.026" gives 26). A missing part, a third part, a sign, or a major of 1000 is rejected.
TEST(Publicacao, VersionTexts) {
  struct Caso {
    std::string texto;
    bool ok;
    int maior, menor;
  };
  const std::vector<Caso> casos = {
      {"14.27", true, 14, 27},  {"15.0", true, 15, 0},  {"14.026", true, 14, 26},
      {"14", false, 0, 0},      {"14.", false, 0, 0},   {".27", false, 0, 0},
      {"14.27.1", false, 0, 0}, {"-14.2", false, 0, 0}, {"1000.1", false, 0, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // Starting at -1 catches a success that leaves the outputs unwritten.
    int maior = -1, menor = -1;
    EXPECT_EQ(servidor::InterpretaVersao(c.texto, maior, menor), c.ok);
    if (c.ok) {
      EXPECT_EQ(maior, c.maior);
      EXPECT_EQ(menor, c.menor);
    }
  }
}

}  // namespace
}  // namespace trelix
