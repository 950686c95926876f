// Command line of trelix-server. Signals are taken with sigwait on the main thread: they are
// blocked before any server thread exists, so no handler runs inside the library.
#include "server/linha_de_comando.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <mutex>

#include "server/servidor.h"
#include "server/site.h"
#include "services/instalacao.h"


namespace trelix::servidor {

namespace {

bool LePorta(const std::string& texto, int& porta) {
  if (texto.empty() || texto.size() > 5) return false;
  int v = 0;
  for (char c : texto) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 65535) return false;
  porta = v;
  return true;
}

std::string HostDaUrl(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

bool Loopback(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost" || host.rfind("127.", 0) == 0;
}

}  // namespace

Interpretacao InterpretaArgumentos(const std::vector<std::string>& argumentos) {
  OpcoesDoServidor o;
  o.host = kHostPadrao;
  o.porta = kPortaPadrao;
  auto erro = [](std::string texto) { return Interpretacao{std::nullopt, std::move(texto)}; };

  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    std::string nome = argumentos[i];
    std::optional<std::string> valor;
    if (nome.rfind("--", 0) == 0) {
      if (const auto igual = nome.find('='); igual != std::string::npos) {
        valor = nome.substr(igual + 1);
        nome = nome.substr(0, igual);
      }
    }
    if (nome == "--help" || nome == "-h") {
      if (valor) return erro("a opção --help não aceita valor");
      o.ajuda = true;
      continue;
    }
    if (nome != "--host" && nome != "--port" && nome != "--data-dir") {
      if (nome.empty() || nome[0] != '-') return erro("argumento inesperado: " + argumentos[i]);
      return erro("opção desconhecida: " + nome);
    }
    if (!valor) {
      if (i + 1 >= argumentos.size()) return erro("falta o valor da opção " + nome);
      valor = argumentos[++i];
    }
    if (nome == "--host") {
      if (valor->empty()) return erro("endereço vazio em --host");
      o.host = *valor;
    } else if (nome == "--port") {
      if (!LePorta(*valor, o.porta)) return erro("porta inválida: " + *valor + " (use 0 a 65535)");
    } else {
      if (valor->empty()) return erro("pasta vazia em --data-dir");
      o.pasta = *valor;
    }
  }
  return Interpretacao{o, {}};
}

std::filesystem::path PastaPadraoDasPaginas() { return servicos::PastaDasPaginasInstaladas(); }

std::string TextoDeAjuda() {
  return "Uso: trelix-server [opções]\n"
         "\n"
         "Servidor de serviços do Trelix: publica as páginas de ajuda dos módulos\n"
         "(/ajuda-trelix-14/<página>.html) e a página de contato (/contato.html).\n"
         "\n"
         "Opções:\n"
         "  --host ENDEREÇO    endereço de escuta (padrão: 127.0.0.1, só esta máquina)\n"
         "  --port PORTA       porta TCP (padrão: 8614; 0 escolhe uma porta livre)\n"
         "  --data-dir PASTA   pasta com as páginas HTML\n"
         "                     (padrão: " +
         PastaPadraoDasPaginas().string() +
         ")\n"
         "  -h, --help         mostra esta ajuda e sai\n"
         "\n"
         "O servidor atende até receber SIGINT (Ctrl+C) ou SIGTERM.\n"
         "Códigos de saída: 0 normal, 1 falha ao iniciar, 2 opções inválidas.\n";
}

int ExecutaServidor(const std::vector<std::string>& argumentos, std::ostream& saida,
                    std::ostream& erros, ConversorDePDF::Renderizador renderiza) {
  const Interpretacao inter = InterpretaArgumentos(argumentos);
  if (!inter.opcoes) {
    erros << "trelix-server: " << inter.erro << "\nUse --help para ver as opções.\n";
    return kSaidaUsoIncorreto;
  }
  const OpcoesDoServidor& o = *inter.opcoes;
  if (o.ajuda) {
    saida << TextoDeAjuda();
    return kSaidaOk;
  }

  const std::filesystem::path pasta = o.pasta.empty() ? PastaPadraoDasPaginas() : o.pasta;
  std::optional<SiteDeAjuda> site;
  try {
    site = SiteDeAjuda::Carrega(pasta);
  } catch (const ErroDePaginas& e) {
    erros << "trelix-server: " << e.what() << "\n";
    return kSaidaFalha;
  }

  // Block the stop signals before the server creates its threads, so that they all inherit the
  // mask and only sigwait below receives them.
  sigset_t sinais, anteriores;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &sinais, &anteriores);
  ::signal(SIGPIPE, SIG_IGN);

  int codigo = kSaidaOk;
  {
    ServidorDeAjuda servidor(std::move(*site));
    // PDF conversion, for clients that convert remotely: only with a renderer, files in a folder
    // of this run that nobody else writes to.
    if (renderiza)
      servidor.DefineConversor(
          std::make_shared<ConversorDePDF>(std::filesystem::temp_directory_path() /
                                               ("trelix-server-pdf-" + std::to_string(::getpid())),
                                           std::move(renderiza)));
    std::mutex mutexDoRegistro;
    servidor.DefineRegistro([&](const std::string& linha) {
      std::lock_guard<std::mutex> trava(mutexDoRegistro);
      saida << linha << std::endl;
    });
    if (servidor.Liga(o.host, o.porta) < 0) {
      erros << "trelix-server: não foi possível escutar em " << HostDaUrl(o.host) << ":" << o.porta
            << " (endereço inválido ou porta em uso)\n";
      codigo = kSaidaFalha;
    } else {
      if (!Loopback(o.host))
        erros << "trelix-server: atenção: escutando em " << o.host
              << ", fora do loopback; as páginas ficam visíveis na rede\n";
      {
        std::lock_guard<std::mutex> trava(mutexDoRegistro);
        saida << "trelix-server: atendendo em http://" << HostDaUrl(o.host) << ":"
              << servidor.Porta() << " (páginas em " << pasta.string() << ")" << std::endl;
      }
      const pthread_t principal = pthread_self();
      std::thread atendimento([&] {
        if (!servidor.Atende()) codigo = kSaidaFalha;
        // Wake the main thread if serving ended on its own.
        pthread_kill(principal, SIGTERM);
      });
      int sinal = 0;
      sigwait(&sinais, &sinal);
      servidor.Para();
      atendimento.join();
      // The thread's own SIGTERM may still be pending after a SIGINT: consume it.
      timespec zero{0, 0};
      while (sigtimedwait(&sinais, nullptr, &zero) > 0) {
      }
    }
  }
  pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
  return codigo;
}

}  // namespace trelix::servidor
