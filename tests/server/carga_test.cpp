// trelix-server under load on loopback: 8 clients send 20 016 store/fetch/release requests to the
// executable on SQLite and on PostgreSQL. Every request must be answered, every fetch must give
// back exactly what was stored, every release must succeed once, and afterwards every code must be
// used up. The run is bounded: past the limit the clients stop and the test fails. Wall time and
// requests per second are printed, not judged.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/bases_de_teste.h"
#include "tests/server/cliente_de_sincronizacao.h"

namespace trelix {
namespace {

using testes::Motor;

constexpr int kClientes = 8;
constexpr int kCiclosPorCliente = 834;  // 3 requests each: 8 × 834 × 3 = 20 016
constexpr auto kLimite = std::chrono::seconds(240);

std::string Codigo(int cliente, int ciclo) {
  char c[8];
  std::snprintf(c, sizeof c, "L%d%04d", cliente, ciclo);
  return c;
}

// A content line of about 8 KiB, different for every code.
std::string Conteudo(const std::string& codigo) {
  std::string s;
  s.reserve(8300);
  std::uint32_t x = 2166136261u;
  for (char ch : codigo) x = (x ^ static_cast<unsigned char>(ch)) * 16777619u;
  static const char* const kBase64 =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  while (s.size() < 8192) {
    x = x * 1664525u + 1013904223u;
    s += kBase64[x >> 26];
  }
  return s + "==\r\n";
}

class Carga : public ::testing::TestWithParam<Motor> {};

TEST_P(Carga, EightClientsTwentyThousandRequestsLoseNothing) {
  testes::BaseDeTeste base(GetParam());
  // Thousands of stores from one address: far beyond the default quota, which is not under test.
  std::vector<std::string> args = {
      "--port", "0", "--data-dir", testes::kPaginas.string(), "--cota-por-hora", "1000000"};
  for (const auto& a : base.Argumentos()) args.push_back(a);
  testes::Executavel servidor(args);
  ASSERT_GT(servidor.Porta(), 0) << servidor.PrimeiraLinha();
  const int porta = servidor.Porta();

  std::atomic<int> respondidos{0}, semResposta{0}, erradas{0};
  std::atomic<bool> estourou{false};
  std::mutex m;
  std::vector<std::string> falhas;
  auto falha = [&](const std::string& texto) {
    ++erradas;
    std::lock_guard<std::mutex> trava(m);
    if (falhas.size() < 20) falhas.push_back(texto);
  };

  const auto inicio = std::chrono::steady_clock::now();
  std::vector<std::thread> clientes;
  for (int cl = 0; cl < kClientes; ++cl)
    clientes.emplace_back([&, cl] {
      for (int i = 0; i < kCiclosPorCliente && !estourou; ++i) {
        if (std::chrono::steady_clock::now() - inicio > kLimite) {
          estourou = true;
          return;
        }
        const std::string codigo = Codigo(cl, i);
        const std::string c = Conteudo(codigo);
        const std::string campos = "&cri=0&enc=0";
        const std::string pedidos[3] = {
            testes::Formulario({{"i", codigo}, {"d", "ZGV2"}, {"t", "DADOS"}, {"c", c}}) + campos,
            "i=" + codigo + campos, "i=" + codigo + campos};
        const char* caminhos[3] = {"/vrn/datset.php", "/vrn/datget.php", "/vrn/datun.php"};
        for (int k = 0; k < 3; ++k) {
          testes::RespostaHttp r;
          try {
            r = testes::Posta(porta, caminhos[k], pedidos[k]);
          } catch (const std::exception& e) {
            ++semResposta;
            falha(codigo + " " + caminhos[k] + ": " + e.what());
            continue;
          }
          if (r.status == 0) {
            ++semResposta;
            falha(codigo + " " + caminhos[k] + ": sem resposta");
            continue;
          }
          ++respondidos;
          const bool certo = k == 1 ? r.status == 200 && r.corpo == "SUCESSOXYZ" + codigo +
                                                                        "\r\nZGV2\r\nDADOS\r\n" + c
                                    : r.status == 200 && r.corpo == "SUCESSO";
          if (!certo)
            falha(codigo + " " + caminhos[k] + ": " + std::to_string(r.status) + " " +
                  r.corpo.substr(0, 80));
        }
      }
    });
  for (auto& t : clientes) t.join();
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  const int total = kClientes * kCiclosPorCliente * 3;
  std::printf(
      "carga %s: %d pedidos de %d clientes em %.2f s (%.0f pedidos/s); %d respondidos, "
      "%d sem resposta, %d errados\n",
      testes::NomeDoMotor(GetParam()).c_str(), total, kClientes, segundos, respondidos / segundos,
      respondidos.load(), semResposta.load(), erradas.load());
  ASSERT_FALSE(estourou) << "a carga não terminou em " << kLimite.count() << " s";
  EXPECT_EQ(respondidos.load(), total);
  std::string texto;
  for (const auto& f : falhas) texto += f + "\n";
  EXPECT_EQ(erradas.load(), 0) << texto;
  EXPECT_EQ(servidor.Encerra(SIGTERM), 0);

  // Every code was used exactly as the answers said: none is left live in the database.
  auto banco = base.Abre(1);
  const std::int64_t agora = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
  int vivos = 0;
  for (int cl = 0; cl < kClientes; ++cl)
    for (int i = 0; i < kCiclosPorCliente; ++i)
      if (banco->Busca(Codigo(cl, i), agora).situacao != servidor::Situacao::NaoExiste) ++vivos;
  EXPECT_EQ(vivos, 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, Carga, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const auto& info) { return testes::NomeDoMotor(info.param); });

}  // namespace
}  // namespace trelix
