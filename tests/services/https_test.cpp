// HTTPS off the loopback's plain HTTP: the client checks the server's certificate and its name.
// A local TLS server with a certificate made here: refused with the system's authorities,
// accepted when told to trust that certificate, refused again when the name does not match.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "services/http.h"

namespace trelix::servicos {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate for `nome` (also its only subject alternative name) and its key,
// written as PEM files.
void CriaCertificado(const std::string& nome, const std::string& alternativo,
                     const fs::path& certificado, const fs::path& chave) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> k(EVP_EC_gen("P-256"), EVP_PKEY_free);
  ASSERT_TRUE(k);
  std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), X509_free);
  X509_set_version(x.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(x.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(x.get()), 3600);
  X509_set_pubkey(x.get(), k.get());
  X509_NAME* n = X509_get_subject_name(x.get());
  X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(nome.c_str()), -1, -1, 0);
  X509_set_issuer_name(x.get(), n);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
  for (const auto& [nid, valor] :
       {std::pair{NID_subject_alt_name, alternativo}, std::pair{NID_basic_constraints,
                                                               std::string("critical,CA:TRUE")}}) {
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor.c_str());
    ASSERT_NE(e, nullptr);
    X509_add_ext(x.get(), e, -1);
    X509_EXTENSION_free(e);
  }
  ASSERT_GT(X509_sign(x.get(), k.get(), EVP_sha256()), 0);
  FILE* f = std::fopen(certificado.c_str(), "w");
  ASSERT_NE(f, nullptr);
  PEM_write_X509(f, x.get());
  std::fclose(f);
  f = std::fopen(chave.c_str(), "w");
  ASSERT_NE(f, nullptr);
  PEM_write_PrivateKey(f, k.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

struct ServidorSeguro {
  std::unique_ptr<httplib::SSLServer> servidor;
  std::thread fio;
  int porta = 0;

  ServidorSeguro(const fs::path& certificado, const fs::path& chave) {
    servidor = std::make_unique<httplib::SSLServer>(certificado.c_str(), chave.c_str());
    servidor->Get("/ok", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("seguro", "text/plain");
    });
    porta = servidor->bind_to_any_port("127.0.0.1");
    fio = std::thread([this] { servidor->listen_after_bind(); });
    for (int i = 0; i < 500 && !servidor->is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~ServidorSeguro() {
    servidor->stop();
    fio.join();
  }
};

TEST(Https, CertificadoENomeSaoConferidos) {
  const fs::path pasta =
      fs::temp_directory_path() / ("trelix_https_" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const fs::path local = pasta / "local.pem", chaveLocal = pasta / "local.key";
  const fs::path outro = pasta / "outro.pem", chaveOutro = pasta / "outro.key";
  CriaCertificado("localhost", "DNS:localhost,IP:127.0.0.1", local, chaveLocal);
  CriaCertificado("outro.exemplo", "DNS:outro.exemplo", outro, chaveOutro);

  OpcoesHttp op;
  op.tempoTotal = std::chrono::milliseconds(5000);
  {
    ServidorSeguro s(local, chaveLocal);
    ASSERT_GT(s.porta, 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(s.porta) + "/ok";
    // A certificate no known authority signed.
    const RespostaHttp estranho = Obtem(url, op);
    EXPECT_EQ(estranho.falha, RespostaHttp::Falha::ConexaoInsegura) << estranho.mensagem;
    EXPECT_TRUE(estranho.corpo.empty());
    // The same server, its certificate trusted: the answer comes.
    op.autoridades = local.string();
    const RespostaHttp confiavel = Obtem(url, op);
    ASSERT_TRUE(confiavel.Respondeu()) << confiavel.mensagem;
    EXPECT_EQ(confiavel.status, 200);
    EXPECT_EQ(confiavel.corpo, "seguro");
  }
  {
    // A trusted certificate for another name.
    ServidorSeguro s(outro, chaveOutro);
    op.autoridades = outro.string();
    const RespostaHttp r = Obtem("https://127.0.0.1:" + std::to_string(s.porta) + "/ok", op);
    EXPECT_EQ(r.falha, RespostaHttp::Falha::ConexaoInsegura) << r.mensagem;
  }
  fs::remove_all(pasta);
}

}  // namespace
}  // namespace trelix::servicos
