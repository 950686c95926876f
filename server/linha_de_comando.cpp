// Command line of trelix-server. Signals are taken with sigwait on the main thread: they are
// blocked before any server thread exists, so no handler runs inside the library.
#include "server/linha_de_comando.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>

#include "core/versao.h"
#include "server/armazenamento.h"
#include "server/publicacao.h"
#include "server/servidor.h"
#include "server/sincronizacao.h"
#include "server/site.h"
#include "services/instalacao.h"

namespace trelix::servidor {

namespace {

// Accepts one to five decimal digits and nothing else, so no sign, blank or overflow can occur (at
// most 99999), then caps at 65535; also used for --threads.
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

// An IPv6 literal has colons and must be bracketed in a URL: "::1" becomes "[::1]".
std::string HostDaUrl(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// A plain text test with no name resolution: any address beginning "127." counts, as do "::1" and
// "localhost".
bool Loopback(const std::string& host) {
  return host == "127.0.0.1" || host == "::1" || host == "localhost" || host.rfind("127.", 0) == 0;
}

}  // namespace

// Starts from the defaults and reads the arguments left to right; the first problem ends the
// reading with its message and no options, and the checks between options come after the loop so
// their order does not matter.
Interpretacao InterpretaArgumentos(const std::vector<std::string>& argumentos) {
  OpcoesDoServidor o;
  o.host = kHostPadrao;
  o.porta = kPortaPadrao;
  auto erro = [](std::string texto) { return Interpretacao{std::nullopt, std::move(texto)}; };

  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    std::string nome = argumentos[i];
    std::optional<std::string> valor;
    if (nome.rfind("--", 0) == 0) {
      // Only long options take "--nome=valor", split at the first "=": "--host=a=b" gives the
      // value "a=b", while "-h=x" is an unknown option.
      if (const auto igual = nome.find('='); igual != std::string::npos) {
        valor = nome.substr(igual + 1);
        nome = nome.substr(0, igual);
      }
    }
    if (nome == "--help" || nome == "-h") {
      // --help does not stop the reading, so a later bad argument is still reported instead of the
      // help.
      if (valor) return erro("a opção --help não aceita valor");
      o.ajuda = true;
      continue;
    }
    static const char* const kComValor[] = {
        "--host",   "--port",           "--data-dir", "--state-dir", "--db",           "--pacote",
        "--versao", "--data-da-versao", "--notas",    "--threads",   "--cota-por-hora"};
    if (std::find(std::begin(kComValor), std::end(kComValor), nome) == std::end(kComValor)) {
      // A bare word is a stray argument; anything starting with "-" that is not listed is an
      // unknown option.
      if (nome.empty() || nome[0] != '-') return erro("argumento inesperado: " + argumentos[i]);
      return erro("opção desconhecida: " + nome);
    }
    if (!valor) {
      // The next argument is taken as the value whatever it looks like: "--host --port" sets the
      // host to "--port".
      if (i + 1 >= argumentos.size()) return erro("falta o valor da opção " + nome);
      valor = argumentos[++i];
    }
    if (nome == "--host") {
      if (valor->empty()) return erro("endereço vazio em --host");
      o.host = *valor;
    } else if (nome == "--port") {
      if (!LePorta(*valor, o.porta)) return erro("porta inválida: " + *valor + " (use 0 a 65535)");
    } else if (nome == "--threads") {
      int n = 0;
      // LePorta limits the count to five digits before the range check against
      // kTrabalhadoresMaximo.
      if (!LePorta(*valor, n) || n < 1 || n > kTrabalhadoresMaximo)
        return erro("número de threads inválido: " + *valor + " (use 1 a " +
                    std::to_string(kTrabalhadoresMaximo) + ")");
      o.trabalhadores = n;
    } else if (nome == "--cota-por-hora") {
      int n = 0;
      // At most seven digits keeps std::stoi within int and free of exceptions before the 1 to
      // 1000000 range check.
      const bool numero = !valor->empty() && valor->size() <= 7 &&
                          valor->find_first_not_of("0123456789") == std::string::npos;
      if (numero) n = std::stoi(*valor);
      if (!numero || n < 1 || n > 1000000)
        return erro("cota inválida: " + *valor + " (use 1 a 1000000 gravações por hora)");
      o.gravacoesPorHora = n;
    } else if (nome == "--versao") {
      int maior = 0, menor = 0;
      // Only validated here; the text is kept and read again into numbers when the publication is
      // loaded.
      if (!InterpretaVersao(*valor, maior, menor))
        return erro("versão inválida: " + *valor + " (use MAIOR.MENOR, por exemplo 14.27)");
      o.versao = *valor;
    } else {
      // The remaining options all refuse an empty value; the message speaks of a folder for the
      // two folder options.
      if (valor->empty())
        return erro((nome == "--data-dir" || nome == "--state-dir" ? "pasta vazia em "
                                                                   : "valor vazio em ") +
                    nome);
      if (nome == "--data-dir") o.pasta = *valor;
      if (nome == "--state-dir") o.estado = *valor;
      if (nome == "--db") {
        if (!EhUriPostgreSQL(*valor))
          return erro("banco não reconhecido em --db (use postgresql://...)");
        o.banco = *valor;
      }
      if (nome == "--pacote") o.pacote = *valor;
      if (nome == "--data-da-versao") {
        if (valor->find_first_of("\r\n") != std::string::npos)
          return erro("quebra de linha em --data-da-versao");
        o.dataDaVersao = *valor;
      }
      if (nome == "--notas") o.notas = *valor;
    }
  }
  if (!o.estado.empty() && !o.banco.empty())
    return erro("use --state-dir (SQLite) ou --db (PostgreSQL), não os dois");
  if (o.pacote.empty() && (!o.versao.empty() || !o.dataDaVersao.empty() || !o.notas.empty()))
    return erro("--versao, --data-da-versao e --notas pedem --pacote");
  return Interpretacao{o, {}};
}

std::filesystem::path PastaPadraoDasPaginas() {
  return servicos::PastaDasPaginasInstaladas();
}

// Built at each call so it shows the installed pages folder and the compiled version as the
// defaults.
std::string TextoDeAjuda() {
  return "Uso: trelix-server [opções]\n"
         "\n"
         "Servidor de serviços do Trelix: publica as páginas de ajuda dos módulos\n"
         "(/ajuda-trelix-14/<página>.html) e a página de contato (/contato.html); com\n"
         "--state-dir ou --db, guarda os dados de sincronização entre dispositivos\n"
         "(códigos válidos por 72 h, de uso único) e os eventos de uso; com --pacote,\n"
         "publica o arquivo de versão, as notas da versão e o pacote de atualização.\n"
         "\n"
         "Opções:\n"
         "  --host ENDEREÇO    endereço de escuta (padrão: 127.0.0.1, só esta máquina)\n"
         "  --port PORTA       porta TCP (padrão: 8614; 0 escolhe uma porta livre)\n"
         "  --data-dir PASTA   pasta com as páginas HTML\n"
         "                     (padrão: " +
         PastaPadraoDasPaginas().string() +
         ")\n"
         "  --state-dir PASTA  pasta de estado: base SQLite da sincronização e dos eventos\n"
         "                     (separada da pasta das páginas; criada se faltar)\n"
         "  --db URI           base PostgreSQL em vez do SQLite (postgresql://usuário@host/base)\n"
         "  --pacote ARQUIVO   pacote Debian oferecido em /Setup-Trelix-14.deb; seu SHA-256\n"
         "                     vai na quinta linha de /vrn/trelix14/vwin.dat\n"
         "  --versao M.N       versão publicada (padrão: " +
         std::to_string(TRELIX_VERSAO_MAIOR) + "." + std::to_string(TRELIX_VERSAO_MENOR) +
         ")\n"
         "  --data-da-versao TEXTO  data da versão (padrão: data do arquivo do pacote)\n"
         "  --notas ARQUIVO    página HTML das notas da versão (padrão: uma página curta)\n"
         "  --cota-por-hora N  gravações de sincronização aceitas de cada endereço por hora,\n"
         "                     com até N MiB de conteúdo (padrão: 30)\n"
         "  --threads N        conexões atendidas ao mesmo tempo: N × 64 (padrão: 8)\n"
         "  -h, --help         mostra esta ajuda e sai\n"
         "\n"
         "O servidor atende até receber SIGINT (Ctrl+C) ou SIGTERM.\n"
         "Códigos de saída: 0 normal, 1 falha ao iniciar, 2 opções inválidas.\n";
}

// Returns the exit code instead of exiting. Options, the folder check, the pages, the storage and
// the publication are all handled before the stop signals are blocked, so their early returns
// leave the mask untouched; every return after the block restores it.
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
  // Users' data never lives among the published pages.
  if (!o.estado.empty()) {
    // weakly_canonical resolves links in the existing part of each path, so a link cannot hide the
    // state folder inside the pages. With pages at /srv/p, a state of /srv/p gives "." and
    // /srv/p/e gives "e", both refused; /srv/e gives "../e", accepted. An empty result, when no
    // relative path exists, is accepted.
    const auto estado = std::filesystem::weakly_canonical(std::filesystem::absolute(o.estado));
    const auto paginas = std::filesystem::weakly_canonical(std::filesystem::absolute(pasta));
    const auto relativo = estado.lexically_relative(paginas);
    if (!relativo.empty() && *relativo.begin() != "..") {
      erros << "trelix-server: a pasta de estado não pode ficar na pasta das páginas ("
            << paginas.string() << ")\nUse --help para ver as opções.\n";
      return kSaidaUsoIncorreto;
    }
  }
  std::optional<SiteDeAjuda> site;
  try {
    site = SiteDeAjuda::Carrega(pasta);
  } catch (const ErroDePaginas& e) {
    erros << "trelix-server: " << e.what() << "\n";
    return kSaidaFalha;
  }

  std::shared_ptr<ServicoDeSincronizacao> sincronizacao;
  std::string descricaoDoArmazenamento = "desligado (use --state-dir ou --db)";
  if (!o.estado.empty() || !o.banco.empty()) {
    try {
      std::shared_ptr<Armazenamento> base =
          o.banco.empty() ? AbreSQLite(o.estado) : AbrePostgreSQL(o.banco, o.trabalhadores);
      descricaoDoArmazenamento = base->Descricao();
      LimitesDoServico limites;
      limites.gravacoesPorHora = o.gravacoesPorHora;
      // The cast makes the product a std::size_t, so a large quota cannot overflow int.
      limites.bytesPorHora = static_cast<std::size_t>(o.gravacoesPorHora) * kBytesPorGravacaoNaCota;
      sincronizacao = std::make_shared<ServicoDeSincronizacao>(std::move(base), nullptr, limites);
    } catch (const ErroDeArmazenamento& e) {
      erros << "trelix-server: " << e.what() << "\n";
      return kSaidaFalha;
    }
  }
  std::shared_ptr<const Publicacao> publicacao;
  if (!o.pacote.empty()) {
    OpcoesDePublicacao p{o.pacote, TRELIX_VERSAO_MAIOR, TRELIX_VERSAO_MENOR, o.dataDaVersao,
                         o.notas};
    // Already validated while parsing, so the result is not checked.
    if (!o.versao.empty()) InterpretaVersao(o.versao, p.maior, p.menor);
    try {
      publicacao = Publicacao::Carrega(p);
    } catch (const ErroDePublicacao& e) {
      erros << "trelix-server: " << e.what() << "\n";
      return kSaidaFalha;
    }
  }

  // Block the stop signals before the server creates its threads, so that they all inherit the
  // mask and only sigwait below receives them.
  sigset_t sinais, anteriores;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  // The previous mask is kept in `anteriores` and restored on every return from here on.
  pthread_sigmask(SIG_BLOCK, &sinais, &anteriores);
  ::signal(SIGPIPE, SIG_IGN);

  // PDF conversion, for clients that convert remotely: only with a renderer, files in a new
  // folder of this run that only this user may enter, removed at the end.
  std::unique_ptr<PastaPrivada> pastaDosPDFs;
  if (renderiza) {
    std::error_code erroDaPasta;
    // temp_directory_path fails when the path it picks from the environment is not an existing
    // folder.
    const auto temporaria = std::filesystem::temp_directory_path(erroDaPasta);
    if (erroDaPasta) {
      const char* tmpdir = std::getenv("TMPDIR");
      erros << "trelix-server: a pasta temporária "
            << (tmpdir ? "\"" + std::string(tmpdir) + "\" (TMPDIR)" : std::string("/tmp"))
            << " não existe ou não é uma pasta; corrija TMPDIR\n";
      pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
      return kSaidaFalha;
    }
    try {
      pastaDosPDFs = std::make_unique<PastaPrivada>(temporaria, "trelix-server-pdf-");
    } catch (const std::runtime_error& e) {
      erros << "trelix-server: " << e.what() << "\n";
      pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
      return kSaidaFalha;
    }
  }

  int codigo = kSaidaOk;
  {
    // This block ends the server, and with it its hold on the converter, before the PDF folder
    // declared outside it is removed and before the signal mask is restored.
    ServidorDeAjuda servidor(std::move(*site));
    if (pastaDosPDFs)
      servidor.DefineConversor(
          std::make_shared<ConversorDePDF>(pastaDosPDFs->Caminho(), std::move(renderiza)));
    // One mutex serializes the request log, the sync log and the start-up lines, which come from
    // different threads; the lambdas capture locals by reference, which stay valid because the
    // server ends inside this block.
    std::mutex mutexDoRegistro;
    servidor.DefineRegistro([&](const std::string& linha) {
      std::lock_guard<std::mutex> trava(mutexDoRegistro);
      saida << linha << std::endl;
    });
    servidor.DefineTrabalhadores(o.trabalhadores);
    if (sincronizacao) {
      sincronizacao->DefineRegistro([&](const std::string& linha) {
        std::lock_guard<std::mutex> trava(mutexDoRegistro);
        erros << "trelix-server: " << linha << std::endl;
      });
      servidor.DefineSincronizacao(sincronizacao);
    }
    if (publicacao) servidor.DefinePublicacao(publicacao);
    // A negative result means the address could not be bound.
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
        // Porta() gives the port actually bound, which differs from o.porta when 0 was asked for.
        saida << "trelix-server: atendendo em http://" << HostDaUrl(o.host) << ":"
              << servidor.Porta() << " (páginas em " << pasta.string() << ")" << std::endl;
        saida << "trelix-server: sincronização e eventos de uso: " << descricaoDoArmazenamento
              << std::endl;
        saida << "trelix-server: atualização: "
              << (publicacao ? publicacao->Descricao() : "desligada (use --pacote)") << std::endl;
      }
      const pthread_t principal = pthread_self();
      // Serving runs on its own thread so the main thread can wait in sigwait; `codigo`, written
      // there, is only read after join.
      std::thread atendimento([&] {
        if (!servidor.Atende()) codigo = kSaidaFalha;
        // Wake the main thread if serving ended on its own.
        pthread_kill(principal, SIGTERM);
      });
      int sinal = 0;
      // Returns on the first SIGINT or SIGTERM, whether it came from outside or from the serving
      // thread.
      sigwait(&sinais, &sinal);
      // Para ends Atende, then join waits for the thread, which sends its own SIGTERM on the way
      // out.
      servidor.Para();
      atendimento.join();
      // The thread's own SIGTERM may still be pending after a SIGINT: consume it.
      timespec zero{0, 0};
      // A zero timeout makes sigtimedwait return -1 at once when nothing is pending, which ends
      // the loop.
      while (sigtimedwait(&sinais, nullptr, &zero) > 0) {
      }
    }
  }
  // Restores the mask found on entry.
  pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
  return codigo;
}

}  // namespace trelix::servidor
