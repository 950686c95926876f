// trelix-server under load on loopback: several clients sending thousands of mixed requests (pages,
// unknown paths, traversal, odd methods, malformed and oversized requests) while slow clients hold
// connections open. The server must answer each one sensibly, keep answering, and give back every
// file descriptor; the sanitizer build checks memory.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/conversor_pdf.h"
#include "services/ajuda.h"
#include "services/conversao_pdf.h"
#include "tests/server/auxiliar.h"

namespace trelix {
namespace {

using testes::PedidoBruto;
using testes::ServidorDeTeste;
using testes::StatusBruto;

int DescritoresAbertos() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

long MemoriaResidenteKb() {
  std::ifstream f("/proc/self/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind("VmRSS:", 0) == 0) return std::stol(linha.substr(6));
  return -1;
}

// One kind of request and the statuses it may get (0: the server may just close the connection).
struct Pedido {
  std::string nome;
  std::string bytes;
  std::vector<int> aceitos;
};

std::vector<Pedido> Pedidos() {
  const std::string pagina = servicos::CaminhoDaAjuda(1);
  return {
      {"página", "GET " + pagina + " HTTP/1.1\r\nHost: x\r\n\r\n", {200}},
      {"contato", "GET /contato.html HTTP/1.0\r\n\r\n", {200}},
      {"head", "HEAD " + pagina + " HTTP/1.1\r\nHost: x\r\n\r\n", {200}},
      {"desconhecida", "GET /ajuda-trelix-14/nada.html HTTP/1.1\r\nHost: x\r\n\r\n", {404}},
      {"travessia",
       "GET /ajuda-trelix-14/../../../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n",
       {400, 404}},
      {"travessia codificada",
       "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n",
       {400, 404}},
      {"percentual inválido", "GET /%zz%ff%00 HTTP/1.1\r\nHost: x\r\n\r\n", {0, 400, 404}},
      {"método", "FOO / HTTP/1.1\r\nHost: x\r\n\r\n", {0, 400, 405, 501}},
      {"post",
       "POST /contato.html HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nabcde",
       {400, 405}},
      {"corpo grande",
       "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 200000\r\n\r\n" + std::string(200000, 'a'),
       {0, 400, 405, 413}},
      {"tamanho mentiroso",
       "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999\r\n\r\nabc",
       {0, 400, 405, 413}},
      {"chunked inválido",
       "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
       {0, 400, 405, 413}},
      {"cabeçalho enorme",
       "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(64 * 1024, 'b') + "\r\n\r\n",
       {0, 400, 404, 413, 431}},
      {"muitos cabeçalhos",
       [] {
         std::string s = "GET /contato.html HTTP/1.1\r\nHost: x\r\n";
         for (int i = 0; i < 500; ++i) s += "X-" + std::to_string(i) + ": v\r\n";
         return s + "\r\n";
       }(),
       {0, 200, 400, 431}},
      {"caminho enorme",
       "GET /" + std::string(20000, 'c') + " HTTP/1.1\r\nHost: x\r\n\r\n",
       {0, 400, 404, 414}},
      {"lixo",
       std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\xff\xfe\r\n\r\n", 17),
       {0, 400}},
      {"sem versão", "GET /contato.html\r\n\r\n", {0, 400}},
      {"vazio", "\r\n\r\n", {0, 400}},
      {"range estranho",
       "GET /contato.html HTTP/1.1\r\nHost: x\r\nRange: bytes=-1-99999999\r\n\r\n",
       {200, 206, 416}},
  };
}

// Opens a connection, sends half a request and keeps it open for `segundos`.
void ClienteLento(int porta, std::chrono::milliseconds quanto) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    const std::string meio = "GET /contato.html HTTP/1.1\r\nHo";
    ::send(fd, meio.data(), meio.size(), MSG_NOSIGNAL);
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(quanto.count()));  // returns early if the server gives up
  }
  ::close(fd);
}

TEST(Resistencia, ThousandsOfMixedRequestsFromSeveralClientsWithSlowOnes) {
  constexpr int kClientes = 4;
  constexpr int kPedidosPorCliente = 750;
  constexpr int kClientesLentos = 6;

  ServidorDeTeste servidor;
  const int porta = servidor.Porta();
  // Warm up: the library's worker threads and buffers exist before the counts are taken.
  ASSERT_EQ(StatusBruto(PedidoBruto(porta, Pedidos()[0].bytes)), 200);
  const int descritoresAntes = DescritoresAbertos();
  const long memoriaAntes = MemoriaResidenteKb();

  const std::vector<Pedido> pedidos = Pedidos();
  std::mutex m;
  std::vector<std::string> falhas;
  std::atomic<int> respondidos{0}, fechados{0};

  std::vector<std::thread> lentos;
  for (int i = 0; i < kClientesLentos; ++i)
    lentos.emplace_back(ClienteLento, porta, std::chrono::milliseconds(1500));

  std::vector<std::thread> clientes;
  for (int c = 0; c < kClientes; ++c) {
    clientes.emplace_back([&, c] {
      for (int i = 0; i < kPedidosPorCliente; ++i) {
        // Each client walks the kinds in its own order, so that different kinds overlap.
        const Pedido& p = pedidos[(i * (c + 1) + c) % pedidos.size()];
        int status = -1;
        try {
          status = StatusBruto(PedidoBruto(porta, p.bytes));
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> l(m);
          falhas.push_back(p.nome + ": " + e.what());
          continue;
        }
        (status == 0 ? fechados : respondidos)++;
        bool aceito = false;
        for (int s : p.aceitos) aceito = aceito || s == status;
        if (!aceito) {
          std::lock_guard<std::mutex> l(m);
          falhas.push_back(p.nome + ": status " + std::to_string(status));
        }
      }
    });
  }
  for (auto& t : clientes) t.join();
  for (auto& t : lentos) t.join();

  // Still answering, with the right page.
  const std::string depois = PedidoBruto(porta, pedidos[0].bytes);
  EXPECT_EQ(StatusBruto(depois), 200);
  EXPECT_NE(depois.find("Módulo de Flexão Pura"), std::string::npos);

  // Every connection of the run is closed by now or within the server's read time-out.
  int descritoresDepois = DescritoresAbertos();
  for (int i = 0; i < 70 && descritoresDepois > descritoresAntes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    descritoresDepois = DescritoresAbertos();
  }
  const long memoriaDepois = MemoriaResidenteKb();
  std::printf(
      "%d pedidos de %d clientes + %d lentos: %d respondidos, %d fechados sem resposta, %zu "
      "falhas; descritores %d -> %d; memória residente %ld -> %ld kB\n",
      kClientes * kPedidosPorCliente, kClientes, kClientesLentos, respondidos.load(),
      fechados.load(), falhas.size(), descritoresAntes, descritoresDepois, memoriaAntes,
      memoriaDepois);

  EXPECT_EQ(respondidos + fechados + static_cast<int>(falhas.size()),
            kClientes * kPedidosPorCliente);
  EXPECT_LE(descritoresDepois, descritoresAntes) << "descritores de arquivo vazaram";
  // Thousands of requests must not grow the process: a leak of even one page per request would
  // be tens of megabytes. (The sanitizer build checks every allocation at exit.)
#if !defined(__SANITIZE_ADDRESS__)
  // (AddressSanitizer keeps freed memory in quarantine, so there the growth says nothing.)
  EXPECT_LT(memoriaDepois - memoriaAntes, 32 * 1024);
#endif
  std::string texto;
  for (size_t i = 0; i < falhas.size() && i < 30; ++i) texto += falhas[i] + "\n";
  EXPECT_TRUE(falhas.empty()) << falhas.size() << " falhas:\n" << texto;
}

// Twenty clients that send their request a byte at a time (each byte restarts the read time-out)
// hold twenty connections for as long as they keep going; meanwhile every normal request is
// answered within a second, the bound of each read below.
TEST(Resistencia, ClientsThatTrickleTheirRequestsStopNobodyElse) {
  ServidorDeTeste servidor;
  const int porta = servidor.Porta();
  const std::string pedido =
      "GET /contato.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lento: " + std::string(40, 'a') +
      "\r\n\r\n";
  std::vector<int> lentos;
  for (int i = 0; i < 20; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    lentos.push_back(fd);
  }
  std::atomic<bool> parar{false};
  std::thread gotejamento([&] {
    // One byte per client every 200 ms, for at most 30 bytes (6 s): never the whole request.
    for (std::size_t b = 0; b < 30 && !parar; ++b) {
      for (int fd : lentos) ::send(fd, &pedido[b], 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int respondidos = 0;
  for (int i = 0; i < 20; ++i) {
    const std::string r = PedidoBruto(porta, Pedidos()[0].bytes, "", 1);
    if (StatusBruto(r) == 200) ++respondidos;
  }
  parar = true;
  gotejamento.join();
  for (int fd : lentos) ::close(fd);
  EXPECT_EQ(respondidos, 20);
}

int ConectaDe(int porta, const char* origem) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, origem, &local.sin_addr);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(porta));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True when the server has closed the connection (without waiting).
bool FechadaPeloServidor(int fd) {
  char c;
  const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

struct ServidorComLimites {
  servidor::ServidorDeAjuda http{servidor::SiteDeAjuda::Carrega(testes::kPaginas)};
  int porta = -1;
  ServidorComLimites(std::chrono::milliseconds prazo, int porEndereco) {
    http.DefineLimitesDeConexao(prazo, porEndereco);
    porta = http.Inicia("127.0.0.1", 0);
    if (porta <= 0) throw std::runtime_error("servidor não iniciou");
  }
};

TEST(Resistencia, AHeaderSentAByteAtATimeIsCutAtItsDeadline) {
  ServidorComLimites s(std::chrono::milliseconds(1500), 16);
  const int fd = ConectaDe(s.porta, "127.0.0.1");
  ASSERT_GE(fd, 0);
  const std::string meio = "GET /contato.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Lento: aaaaaaaa";
  // A byte every 200 ms (each restarts the library's five-second read time-out), for 8 s at most.
  bool cortada = false;
  for (std::size_t i = 0; i < 40 && !cortada; ++i) {
    ::send(fd, &meio[i % meio.size()], 1, MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cortada = FechadaPeloServidor(fd);
  }
  ::close(fd);
  EXPECT_TRUE(cortada);
  EXPECT_EQ(StatusBruto(PedidoBruto(s.porta, Pedidos()[0].bytes)), 200);
}

TEST(Resistencia, OneAddressKeepsOnlySoManyConnectionsWaitingForTheirHeader) {
  ServidorComLimites s(std::chrono::milliseconds(30000), 4);
  std::vector<int> ociosas;
  for (int i = 0; i < 30; ++i) {
    const int fd = ConectaDe(s.porta, "127.0.0.3");
    ASSERT_GE(fd, 0);
    ociosas.push_back(fd);
  }
  // Within 3 s (well before any read time-out), all but four are closed.
  int fechadas = 0;
  int volta = 0;
  for (; volta < 30 && fechadas < 26; ++volta) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    fechadas = 0;
    for (int fd : ociosas) fechadas += FechadaPeloServidor(fd) ? 1 : 0;
  }
  EXPECT_EQ(fechadas, 26) << "após " << volta << " voltas";
  // Another address is served meanwhile.
  EXPECT_EQ(StatusBruto(PedidoBruto(s.porta, Pedidos()[0].bytes, "127.0.0.1", 2)), 200);
  for (int fd : ociosas) ::close(fd);
}

// A server with the conversion route (a body to read) and the given deadlines; the renderer
// answers at once.
struct ServidorComCorpo {
  std::filesystem::path pasta;
  servidor::ServidorDeAjuda http{servidor::SiteDeAjuda::Carrega(testes::kPaginas)};
  int porta = -1;
  ServidorComCorpo(std::chrono::milliseconds prazoDoCabecalho,
                   std::chrono::milliseconds prazoDoCorpo)
      : pasta(std::filesystem::temp_directory_path() /
              ("trelix-resistencia-" + std::to_string(::getpid()))) {
    http.DefineConversor(std::make_shared<servidor::ConversorDePDF>(
        pasta, [](const std::string& html, const std::string&) -> std::optional<std::string> {
          return "%PDF-1.4\n" + html;
        }));
    http.DefineLimitesDeConexao(prazoDoCabecalho, 16, prazoDoCorpo);
    porta = http.Inicia("127.0.0.1", 0);
    if (porta <= 0) throw std::runtime_error("servidor não iniciou");
  }
  ~ServidorComCorpo() {
    http.Para();
    std::error_code e;
    std::filesystem::remove_all(pasta, e);
  }
};

std::string CabecalhoDeConversao(std::size_t tamanho) {
  return "POST /mpdf/gerar.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(tamanho) + "\r\n\r\n";
}

// Reads what the server sends until it closes (`segundos` at most).
std::string LeAteFechar(int fd, int segundos) {
  timeval tv{segundos, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string r;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    r.append(buf, static_cast<std::size_t>(n));
  }
  return r;
}

// The header arrives at once, then the body a byte every 200 ms (each restarting the library's
// five-second read time-out) or not at all: the connection is cut at the body's deadline. A body
// that arrives in pieces within its deadline is answered as usual.
TEST(Resistencia, ABodySentAByteAtATimeIsCutAtItsDeadline) {
  ServidorComCorpo s(std::chrono::milliseconds(10000), std::chrono::milliseconds(1000));
  const std::string corpo = servicos::CorpoDoPedidoDeConversao(1, "<p>a</p>", "ABCDEFGHJK.pdf");

  const std::string cabecalho = CabecalhoDeConversao(corpo.size());
  // A byte every 200 ms, or nothing at all after the header (the library's own read time-out
  // would wait five seconds).
  for (const bool gotejando : {true, false}) {
    SCOPED_TRACE(gotejando ? "gotejando" : "calado");
    const int fd = ConectaDe(s.porta, "127.0.0.1");
    ASSERT_GE(fd, 0);
    ::send(fd, cabecalho.data(), cabecalho.size(), MSG_NOSIGNAL);
    const auto inicio = std::chrono::steady_clock::now();
    // Until the server answers or closes.
    bool cortada = false;
    for (std::size_t i = 0; i < 40 && i < corpo.size() && !cortada; ++i) {
      if (gotejando) ::send(fd, &corpo[i], 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      pollfd p{fd, POLLIN, 0};
      cortada = ::poll(&p, 1, 0) > 0;
    }
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    const std::string resposta = LeAteFechar(fd, 2);
    ::close(fd);
    EXPECT_TRUE(cortada);
    EXPECT_LT(segundos, 3.0);
    // Told why when the answer could still be written; otherwise just closed.
    if (!resposta.empty()) {
      EXPECT_EQ(StatusBruto(resposta), 408) << resposta.substr(0, 200);
    }
  }

  const int outro = ConectaDe(s.porta, "127.0.0.1");
  ASSERT_GE(outro, 0);
  ::send(outro, cabecalho.data(), cabecalho.size(), MSG_NOSIGNAL);
  for (std::size_t i = 0; i < corpo.size(); i += corpo.size() / 4 + 1) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::send(outro, corpo.data() + i, std::min(corpo.size() - i, corpo.size() / 4 + 1), MSG_NOSIGNAL);
  }
  const std::string completa = LeAteFechar(outro, 5);
  ::close(outro);
  EXPECT_EQ(StatusBruto(completa), 200) << completa.substr(0, 200);
  EXPECT_NE(completa.find("<p>OK-PDF</p>"), std::string::npos);
}

// Twenty clients hang on for the whole run, half trickling a request header and half a body, each
// coming back as soon as it is cut. Meanwhile several clients send a mixed run of requests: every
// one completes with a sensible answer, and every help page is answered within a second. The
// count is TRELIX_CARGA_PEDIDOS, 20 000 unless set (a few seconds on loopback).
TEST(Resistencia, WithTwentySlowClientsHangingOnAMixedRunCompletes) {
  int total = 20000;
  if (const char* n = std::getenv("TRELIX_CARGA_PEDIDOS")) total = std::max(100, std::atoi(n));
  constexpr int kClientes = 4;
  constexpr int kLentos = 20;
  // A page held behind a slow connection waits for that connection's deadline (10 s). Three
  // seconds tells that apart from a machine busy with other work; the slowest page is printed
  // (a few milliseconds on an idle machine, against the goal of 1 s).
  constexpr double kEsperaDePaginaPresa = 3.0;
  ServidorComCorpo s(servidor::kPrazoDoCabecalho, servidor::kPrazoDoCorpo);
  const int porta = s.porta;
  const std::vector<Pedido> pedidos = Pedidos();

  std::atomic<bool> parar{false};
  std::atomic<int> conexoesLentas{0};
  std::vector<std::thread> lentos;
  for (int i = 0; i < kLentos; ++i) {
    lentos.emplace_back([&, i] {
      const std::string cabecalho = CabecalhoDeConversao(100000);
      const std::string pedido = i % 2 == 0 ? std::string("GET /contato.html HTTP/1.1\r\nHost: ") +
                                                  std::string(4000, 'x') + "\r\n\r\n"
                                            : std::string(4000, 'c');
      // Each from an address of its own, so that the per-address limit leaves them all hanging.
      const std::string origem = "127.0.1." + std::to_string(i + 1);
      while (!parar) {
        const int fd = ConectaDe(porta, origem.c_str());
        if (fd < 0) break;
        ++conexoesLentas;
        if (i % 2 == 1) ::send(fd, cabecalho.data(), cabecalho.size(), MSG_NOSIGNAL);
        // A byte every 300 ms, until the server cuts the connection or the run ends.
        for (std::size_t b = 0; b < pedido.size() && !parar && !FechadaPeloServidor(fd); ++b) {
          ::send(fd, &pedido[b], 1, MSG_NOSIGNAL);
          for (int t = 0; t < 6 && !parar; ++t)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::close(fd);
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::mutex m;
  std::vector<std::string> falhas;
  double paginaMaisLenta = 0;
  std::atomic<int> concluidos{0};
  const auto inicio = std::chrono::steady_clock::now();
  std::vector<std::thread> clientes;
  for (int c = 0; c < kClientes; ++c) {
    clientes.emplace_back([&, c] {
      for (int i = c; i < total; i += kClientes) {
        const Pedido& p = pedidos[(i * 7 + c) % pedidos.size()];
        const bool pagina = p.nome == "página" || p.nome == "contato" || p.nome == "head";
        const auto t0 = std::chrono::steady_clock::now();
        int status = -1;
        try {
          status = StatusBruto(PedidoBruto(porta, p.bytes, "", 5));
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> l(m);
          falhas.push_back(p.nome + ": " + e.what());
          continue;
        }
        const double espera =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        bool aceito = false;
        for (int a : p.aceitos) aceito = aceito || a == status;
        std::lock_guard<std::mutex> l(m);
        if (pagina && espera > paginaMaisLenta) paginaMaisLenta = espera;
        if (!aceito) falhas.push_back(p.nome + ": status " + std::to_string(status));
        if (pagina && espera >= kEsperaDePaginaPresa)
          falhas.push_back(p.nome + ": respondida em " + std::to_string(espera) + " s");
        ++concluidos;
      }
    });
  }
  for (auto& t : clientes) t.join();
  const double duracao =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  parar = true;
  for (auto& t : lentos) t.join();

  std::printf(
      "%d pedidos mistos com %d clientes lentos presos (%d conexões lentas): %.1f s, %.0f "
      "pedidos/s, página mais lenta %.3f s, %zu falhas\n",
      total, kLentos, conexoesLentas.load(), duracao, total / duracao, paginaMaisLenta,
      falhas.size());
  std::string texto;
  for (size_t i = 0; i < falhas.size() && i < 30; ++i) texto += falhas[i] + "\n";
  EXPECT_TRUE(falhas.empty()) << falhas.size() << " falhas:\n" << texto;
  EXPECT_EQ(concluidos.load(), total);
}

// While slow clients hold more connections than the server has workers, a normal request is still
// answered once their time-out frees a worker.
TEST(Resistencia, SlowClientsDoNotStopTheServerForGood) {
  ServidorDeTeste servidor;
  const int porta = servidor.Porta();
  const int descritoresAntes = DescritoresAbertos();
  std::vector<std::thread> lentos;
  for (int i = 0; i < 24; ++i)
    lentos.emplace_back(ClienteLento, porta, std::chrono::milliseconds(6000));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto inicio = std::chrono::steady_clock::now();
  const std::string r = PedidoBruto(porta, Pedidos()[1].bytes);
  const double espera =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("resposta com 24 clientes lentos presos: %.2f s\n", espera);
  EXPECT_EQ(StatusBruto(r), 200);
  for (auto& t : lentos) t.join();
  int descritoresDepois = DescritoresAbertos();
  for (int i = 0; i < 70 && descritoresDepois > descritoresAntes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    descritoresDepois = DescritoresAbertos();
  }
  EXPECT_LE(descritoresDepois, descritoresAntes);
}

}  // namespace
}  // namespace trelix
