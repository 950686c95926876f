// The converting child: spawned per request (posix_spawn, safe in a threaded server), fed from an
// anonymous memory file so that writing its input never blocks, and read through a pipe until its
// deadline.
#include "server/conversao_em_processo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <utility>

extern char** environ;

namespace trelix::servidor {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descritor {
  int fd = -1;
  explicit Descritor(int f = -1) : fd(f) {}
  ~Descritor() {
    if (fd >= 0) ::close(fd);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
};

bool EscreveTudo(int fd, const std::string& bytes) {
  std::size_t feito = 0;
  while (feito < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    feito += static_cast<std::size_t>(n);
  }
  return true;
}

// Waits for the child and tells whether it exited with 0.
bool Recolhe(pid_t pid) {
  int estado = 0;
  while (::waitpid(pid, &estado, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// Waits for the child until `limite`, then kills it. True when it exited with 0 in time.
bool RecolheAte(pid_t pid, std::chrono::steady_clock::time_point limite) {
  for (;;) {
    int estado = 0;
    const pid_t r = ::waitpid(pid, &estado, WNOHANG);
    if (r == pid) return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    if (r < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= limite) {
      ::kill(pid, SIGKILL);
      Recolhe(pid);
      return false;
    }
    ::usleep(2000);
  }
}

}  // namespace

ResultadoDoProcesso ExecutaComPrazo(const std::filesystem::path& programa,
                                    const std::vector<std::string>& argumentos,
                                    const std::string& entrada, std::chrono::milliseconds prazo,
                                    std::size_t saidaMaxima) {
  using Fim = ResultadoDoProcesso::Fim;
  const auto limite = std::chrono::steady_clock::now() + prazo;

  Descritor memoria(::memfd_create("trelix-conversao", MFD_CLOEXEC));
  if (memoria.fd < 0 || !EscreveTudo(memoria.fd, entrada) || ::lseek(memoria.fd, 0, SEEK_SET) != 0)
    return {};
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) return {};
  Descritor leitura(tubo[0]), escrita(tubo[1]);
  Descritor nulo(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (nulo.fd < 0) return {};

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, memoria.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, escrita.fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, nulo.fd, STDERR_FILENO);
  // The server's sockets and files stay with the server.
  posix_spawn_file_actions_addclosefrom_np(&acoes, 3);
  // The child starts with the default signal mask and dispositions, whatever this thread blocks.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t vazio, todos;
  sigemptyset(&vazio);
  sigfillset(&todos);
  posix_spawnattr_setsigmask(&atributos, &vazio);
  posix_spawnattr_setsigdefault(&atributos, &todos);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string nome = programa.string();
  std::vector<std::string> copia = argumentos;
  std::vector<char*> argv{nome.data()};
  for (auto& a : copia) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int erro = ::posix_spawn(&pid, nome.c_str(), &acoes, &atributos, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&atributos);
  if (erro != 0) return {};
  ::close(escrita.fd);
  escrita.fd = -1;

  ResultadoDoProcesso r;
  Fim fim = Fim::Concluido;
  char bloco[65536];
  for (;;) {
    const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(
        limite - std::chrono::steady_clock::now());
    if (falta.count() <= 0) {
      fim = Fim::TempoEsgotado;
      break;
    }
    pollfd p{leitura.fd, POLLIN, 0};
    const int pronto = ::poll(&p, 1, static_cast<int>(falta.count()));
    if (pronto < 0 && errno == EINTR) continue;
    if (pronto < 0) {
      fim = Fim::Falhou;
      break;
    }
    if (pronto == 0) continue;  // the deadline is checked above
    const ssize_t n = ::read(leitura.fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fim = Fim::Falhou;
      break;
    }
    if (n == 0) break;  // the child closed its output: it is ending
    if (r.saida.size() + static_cast<std::size_t>(n) > saidaMaxima) {
      fim = Fim::SaidaGrande;
      break;
    }
    r.saida.append(bloco, static_cast<std::size_t>(n));
  }
  if (fim != Fim::Concluido) {
    ::kill(pid, SIGKILL);
    Recolhe(pid);
    return {fim, {}};
  }
  // Its output is closed: it is ending, but it has no more time than the rest of its deadline.
  if (!RecolheAte(pid, limite)) return {};
  r.fim = Fim::Concluido;
  return r;
}

std::string EntradaDaConversao(const std::string& html, const std::string& titulo) {
  return std::to_string(titulo.size()) + "\n" + titulo + html;
}

bool LeEntradaDaConversao(const std::string& entrada, std::string& html, std::string& titulo) {
  const auto quebra = entrada.find('\n');
  if (quebra == std::string::npos || quebra == 0 || quebra > 12) return false;
  std::size_t n = 0;
  const auto [fim, erro] = std::from_chars(entrada.data(), entrada.data() + quebra, n);
  if (erro != std::errc() || fim != entrada.data() + quebra) return false;
  if (n > entrada.size() - quebra - 1) return false;
  titulo = entrada.substr(quebra + 1, n);
  html = entrada.substr(quebra + 1 + n);
  return true;
}

ConversorDePDF::Renderizador RenderizadorEmProcesso(std::filesystem::path programa,
                                                    std::chrono::milliseconds limite) {
  return [programa = std::move(programa), limite](
             const std::string& html, const std::string& titulo) -> std::optional<std::string> {
    const ResultadoDoProcesso r = ExecutaComPrazo(
        programa, {kModoDeConversao}, EntradaDaConversao(html, titulo), limite, kPDFMaximo);
    if (r.fim == ResultadoDoProcesso::Fim::TempoEsgotado) {
      const auto ms = limite.count();
      const std::string duracao =
          ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
      throw ConversaoDemorada("a conversão passou de " + duracao +
                              " e foi interrompida; divida o relatório em partes menores");
    }
    if (r.fim != ResultadoDoProcesso::Fim::Concluido) return std::nullopt;
    return r.saida;
  };
}

}  // namespace trelix::servidor
