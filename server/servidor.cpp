// The cpp-httplib server around the help site. Every request goes through the pre-routing hook,
// so no other handler of the library (static mounts, default routes) can answer.
#include "server/servidor.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "server/formulario.h"

namespace trelix::servidor {

namespace {
void Aplica(const Resposta& r, httplib::Response& resposta) {
  resposta.status = r.status;
  for (const auto& [nome, valor] : r.cabecalhos) resposta.set_header(nome, valor);
  resposta.set_content(r.corpo, r.tipo.c_str());
}

constexpr const char* kGrava = "/vrn/datset.php";
constexpr const char* kBusca = "/vrn/datget.php";
constexpr const char* kLibera = "/vrn/datun.php";
constexpr const char* kUso = "/vrn/uso.php";

bool CaminhoDeFormulario(const std::string& caminho) {
  return caminho == kGrava || caminho == kBusca || caminho == kLibera || caminho == kUso;
}

// Runs each connection on a thread of its own, up to `maximo` at once; beyond that they wait
// their turn. A client that sends its request a byte at a time holds only its own thread (until
// the read time-out), so a few of them cannot leave everybody else without an answer, as they
// did with a fixed pool of eight.
class FilaDeConexoes : public httplib::TaskQueue {
 public:
  explicit FilaDeConexoes(std::size_t maximo) : maximo_(maximo) {}
  ~FilaDeConexoes() override { shutdown(); }

  void enqueue(std::function<void()> fn) override {
    std::lock_guard<std::mutex> trava(mutex_);
    if (ativas_ >= maximo_) {
      esperando_.push_back(std::move(fn));
      return;
    }
    ++ativas_;
    try {
      std::thread([this, fn = std::move(fn)]() mutable { Executa(std::move(fn)); }).detach();
    } catch (const std::system_error&) {
      // No thread to be had now: the connection waits for one that ends.
      --ativas_;
      esperando_.push_back(std::move(fn));
    }
  }

  // Waits for every connection taken, including the waiting ones.
  void shutdown() override {
    std::unique_lock<std::mutex> trava(mutex_);
    fim_.wait(trava, [this] { return ativas_ == 0 && esperando_.empty(); });
  }

 private:
  void Executa(std::function<void()> fn) {
    for (;;) {
      fn();
      std::lock_guard<std::mutex> trava(mutex_);
      if (esperando_.empty()) {
        if (--ativas_ == 0) fim_.notify_all();
        return;
      }
      fn = std::move(esperando_.front());
      esperando_.pop_front();
    }
  }

  const std::size_t maximo_;
  std::mutex mutex_;
  std::condition_variable fim_;
  std::size_t ativas_ = 0;
  std::deque<std::function<void()>> esperando_;
};

}  // namespace

// Watches the connections of one port from outside the HTTP library, which gives no handle on
// them: every so often it lists this process's sockets bound to the port. A connection whose
// request header has not arrived within `prazoDoCabecalho`, or whose body has not arrived within
// `prazoDoCorpo` of its header, is shut down (a client that sends a byte at a time restarts the
// library's read time-out with each byte). Of the connections of one address still sending their
// request, only the newest `porEndereco` are kept.
class VigiaDeConexoes {
 public:
  VigiaDeConexoes(int porta, std::chrono::milliseconds prazoDoCabecalho,
                  std::chrono::milliseconds prazoDoCorpo, int porEndereco)
      : porta_(porta),
        prazoDoCabecalho_(prazoDoCabecalho),
        prazoDoCorpo_(prazoDoCorpo),
        porEndereco_(porEndereco),
        fio_([this] { Laco(); }) {}
  ~VigiaDeConexoes() {
    {
      std::lock_guard<std::mutex> trava(mutex_);
      parar_ = true;
    }
    cv_.notify_all();
    fio_.join();
  }
  // The request header from this peer arrived; with `comCorpo` its body is still to come and is
  // watched until CorpoRecebido, otherwise the connection is no longer watched.
  void CabecalhoRecebido(const std::string& endereco, int porta, bool comCorpo) {
    std::lock_guard<std::mutex> trava(mutex_);
    comCabecalho_[{endereco, porta}] = {std::chrono::steady_clock::now(), comCorpo};
  }
  // The whole request from this peer arrived: its connection is no longer watched.
  void CorpoRecebido(const std::string& endereco, int porta) {
    std::lock_guard<std::mutex> trava(mutex_);
    if (auto it = comCabecalho_.find({endereco, porta}); it != comCabecalho_.end())
      it->second.corpoPendente = false;
  }

 private:
  struct Conexao {
    std::string endereco;
    int porta = 0;
    std::chrono::steady_clock::time_point desde;
  };
  struct Cabecalho {
    std::chrono::steady_clock::time_point quando;
    bool corpoPendente = false;
  };

  static bool Endereco(const sockaddr_storage& a, std::string& texto, int& porta) {
    char buf[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
      const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
      ::inet_ntop(AF_INET, &v4.sin_addr, buf, sizeof buf);
      porta = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
      const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
      ::inet_ntop(AF_INET6, &v6.sin6_addr, buf, sizeof buf);
      porta = ntohs(v6.sin6_port);
    } else {
      return false;
    }
    texto = buf;
    return true;
  }

  // The accepted connections of our port now: descriptor -> peer.
  std::map<int, std::pair<std::string, int>> Conexoes() const {
    std::map<int, std::pair<std::string, int>> r;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return r;
    while (const dirent* e = ::readdir(d)) {
      char* fim = nullptr;
      const long fd = std::strtol(e->d_name, &fim, 10);
      if (fim == e->d_name || *fim != '\0' || fd == ::dirfd(d)) continue;
      sockaddr_storage local{}, par{};
      socklen_t n = sizeof local;
      if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &n) != 0)
        continue;
      std::string texto;
      int porta = 0;
      if (!Endereco(local, texto, porta) || porta != porta_) continue;
      n = sizeof par;
      if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&par), &n) != 0)
        continue;  // the listening socket
      if (Endereco(par, texto, porta)) r[static_cast<int>(fd)] = {texto, porta};
    }
    ::closedir(d);
    return r;
  }

  void Laco() {
    std::unique_lock<std::mutex> trava(mutex_);
    while (!parar_) {
      cv_.wait_for(trava, std::chrono::milliseconds(100));
      if (parar_) break;
      trava.unlock();
      const auto antes = std::chrono::steady_clock::now();
      const auto atuais = Conexoes();
      const auto agora = std::chrono::steady_clock::now();
      trava.lock();
      // Forget what is gone; a descriptor now used by another peer is a new connection.
      for (auto it = vistas_.begin(); it != vistas_.end();) {
        const auto a = atuais.find(it->first);
        const bool mesma = a != atuais.end() && a->second.first == it->second.endereco &&
                           a->second.second == it->second.porta;
        it = mesma ? std::next(it) : vistas_.erase(it);
      }
      std::set<std::pair<std::string, int>> presentes;
      for (const auto& [fd, par] : atuais) {
        presentes.insert(par);
        if (!vistas_.count(fd)) vistas_[fd] = {par.first, par.second, agora};
      }
      // A header that arrived while the sockets were listed belongs to a connection the list may
      // not have yet: kept until the next round.
      for (auto it = comCabecalho_.begin(); it != comCabecalho_.end();)
        it = presentes.count(it->first) || it->second.quando >= antes ? std::next(it)
                                                                      : comCabecalho_.erase(it);
      // Connections still sending their request, oldest first per address, and whether their
      // time is up.
      struct Esperando {
        std::chrono::steady_clock::time_point desde;
        int fd;
        bool vencida;
      };
      std::map<std::string, std::vector<Esperando>> esperando;
      for (const auto& [fd, c] : vistas_) {
        const auto cab = comCabecalho_.find({c.endereco, c.porta});
        if (cab == comCabecalho_.end())
          esperando[c.endereco].push_back({c.desde, fd, agora - c.desde >= prazoDoCabecalho_});
        else if (cab->second.corpoPendente)
          esperando[c.endereco].push_back(
              {c.desde, fd, agora - cab->second.quando >= prazoDoCorpo_});
      }
      std::vector<int> fechar;
      for (auto& [endereco, lista] : esperando) {
        std::sort(lista.begin(), lista.end(), [](const Esperando& a, const Esperando& b) {
          return a.desde != b.desde ? a.desde < b.desde : a.fd < b.fd;
        });
        const std::size_t excesso =
            lista.size() > static_cast<std::size_t>(porEndereco_) ? lista.size() - porEndereco_ : 0;
        for (std::size_t i = 0; i < lista.size(); ++i)
          if (i < excesso || lista[i].vencida) fechar.push_back(lista[i].fd);
      }
      for (int fd : fechar) {
        // The library's thread sees the connection end and closes the descriptor itself.
        ::shutdown(fd, SHUT_RDWR);
        vistas_.erase(fd);
      }
    }
  }

  const int porta_;
  const std::chrono::milliseconds prazoDoCabecalho_;
  const std::chrono::milliseconds prazoDoCorpo_;
  const int porEndereco_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool parar_ = false;
  std::map<int, Conexao> vistas_;
  std::map<std::pair<std::string, int>, Cabecalho> comCabecalho_;
  std::thread fio_;
};

namespace {

enum class Corpo { Lido, Grande, Incompleto, Lento };

// Whether the request announces a body the library or a route will read.
bool TemCorpo(const httplib::Request& pedido) {
  const auto& m = pedido.method;
  if (m != "POST" && m != "PUT" && m != "PATCH" && m != "DELETE" && m != "PRI") return false;
  if (pedido.has_header("Transfer-Encoding")) return true;
  const auto n = pedido.get_header_value("Content-Length");
  return !n.empty() && n.find_first_not_of('0') != std::string::npos;
}

// Reads a body of at most `maximo` bytes that must be in by `prazo`. The excess is read and
// dropped (the library's payload limit bounds it), so the client gets the refusal instead of a
// reset connection. A body beyond the library's limit is never handed over: the reader fails and
// the announced length tells why.
Corpo LeCorpo(const httplib::Request& pedido, const httplib::ContentReader& leitor,
              std::size_t maximo, std::chrono::steady_clock::time_point prazo, std::string& corpo) {
  bool grande = false, lento = false;
  const bool completo = leitor([&](const char* dados, size_t n) {
    // A body trickled in a byte at a time restarts the read time-out with every byte.
    if (std::chrono::steady_clock::now() > prazo) {
      lento = true;
      return false;
    }
    if (grande || corpo.size() + n > maximo) {
      grande = true;
      corpo.clear();
      return true;
    }
    corpo.append(dados, n);
    return true;
  });
  if (lento) {
    corpo.clear();
    return Corpo::Lento;
  }
  if (grande) return Corpo::Grande;
  if (!completo) {
    corpo.clear();
    const auto anunciado = pedido.get_header_value("Content-Length");
    const bool soDigitos = !anunciado.empty() && anunciado.size() <= 19 &&
                           anunciado.find_first_not_of("0123456789") == std::string::npos;
    return soDigitos && std::stoull(anunciado) > maximo ? Corpo::Grande : Corpo::Incompleto;
  }
  return Corpo::Lido;
}
}  // namespace

ServidorDeAjuda::ServidorDeAjuda(SiteDeAjuda site)
    : site_(std::move(site)), http_(std::make_unique<httplib::Server>()) {
  // Only SO_REUSEADDR: the library's default adds SO_REUSEPORT, with which a second server would
  // bind the same port and silently take part of the requests.
  http_->set_socket_options([](int s) {
    int sim = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
  });
  http_->new_task_queue = [] {
    return new FilaDeConexoes(static_cast<std::size_t>(kTrabalhadoresPadrao) *
                              kConexoesPorTrabalhador);
  };
  http_->set_read_timeout(5, 0);
  http_->set_write_timeout(5, 0);
  // One request per connection: a body that was announced but not read dies with its connection
  // instead of being parsed as a next request. A help page is one request anyway.
  http_->set_keep_alive_max_count(1);
  http_->set_payload_max_length(kCorpoMaximoDoPedido);
  // Every method and path reaches the site, which alone decides the answer; no other handler of
  // the library (static mounts, method routes) exists.
  http_->set_pre_routing_handler([this](const httplib::Request& pedido,
                                        httplib::Response& resposta) {
    // The conversion paths read a body: the library's routes below handle them. So do the
    // storage forms and the update files, each for its own method only; any other method on
    // them gets the site's answer (405 or 404).
    const bool rota =
        (conversor_ && pedido.path.rfind("/mpdf/", 0) == 0) ||
        (sincronizacao_ && pedido.method == "POST" && CaminhoDeFormulario(pedido.path)) ||
        (publicacao_ && (pedido.method == "GET" || pedido.method == "HEAD") &&
         (pedido.path == kCaminhoDaVersao || pedido.path == kCaminhoDasNotas ||
          pedido.path == kCaminhoDoPacote));
    // A body is read only on the routes; the site's answers leave it unread.
    if (vigia_)
      vigia_->CabecalhoRecebido(pedido.remote_addr, pedido.remote_port, rota && TemCorpo(pedido));
    if (rota) return httplib::Server::HandlerResponse::Unhandled;
    const Resposta r = site_.Responde(pedido.method, pedido.path);
    resposta.status = r.status;
    for (const auto& [nome, valor] : r.cabecalhos) resposta.set_header(nome, valor);
    resposta.set_content(r.corpo, r.tipo.c_str());
    return httplib::Server::HandlerResponse::Handled;
  });
  http_->set_logger([this](const httplib::Request& pedido, const httplib::Response& resposta) {
    if (!registro_) return;
    // The path comes from the network: no control characters reach the log.
    std::string linha = pedido.method + " " + pedido.path.substr(0, 200);
    for (char& c : linha)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    registro_(linha + " " + std::to_string(resposta.status));
  });
}

ServidorDeAjuda::~ServidorDeAjuda() {
  Para();
}

void ServidorDeAjuda::DefineSincronizacao(std::shared_ptr<ServicoDeSincronizacao> servico) {
  sincronizacao_ = std::move(servico);
  http_->set_payload_max_length(std::max(kPedidoMaximoDeConversao, kPedidoMaximoDeSincronizacao));
  using Metodo =
      Resposta (ServicoDeSincronizacao::*)(const CamposDeFormulario&, const std::string&);
  const std::pair<const char*, Metodo> rotas[] = {
      {kGrava, &ServicoDeSincronizacao::Grava},
      {kBusca, &ServicoDeSincronizacao::Busca},
      {kLibera, &ServicoDeSincronizacao::Libera},
      {kUso, &ServicoDeSincronizacao::RegistraUso},
  };
  for (const auto& [caminho, metodo] : rotas) {
    // Only the store carries content; the others are a few short fields.
    const std::size_t maximo =
        std::string_view(caminho) == kGrava ? kPedidoMaximoDeSincronizacao : 4096;
    http_->Post(
        caminho, [this, metodo, maximo](const httplib::Request& pedido, httplib::Response& r,
                                        const httplib::ContentReader& leitor) {
          std::string corpo;
          const Corpo lido = LeCorpo(pedido, leitor, maximo, PrazoDoCorpo(), corpo);
          CorpoRecebido(pedido);
          switch (lido) {
            case Corpo::Grande:
              Aplica({413, "text/plain; charset=utf-8", "ERRO\r\nPEDIDO GRANDE DEMAIS", {}}, r);
              return;
            case Corpo::Incompleto:
              Aplica({400, "text/plain; charset=utf-8", "ERRO\r\nPEDIDO INCOMPLETO", {}}, r);
              return;
            case Corpo::Lento:
              Aplica({408, "text/plain; charset=utf-8", "ERRO\r\nPEDIDO LENTO DEMAIS", {}}, r);
              return;
            case Corpo::Lido:
              break;
          }
          Aplica((sincronizacao_.get()->*metodo)(CamposDoFormulario(corpo), pedido.remote_addr), r);
        });
  }
}

void ServidorDeAjuda::DefinePublicacao(std::shared_ptr<const Publicacao> publicacao) {
  publicacao_ = std::move(publicacao);
  http_->Get(kCaminhoDaVersao, [this](const httplib::Request&, httplib::Response& r) {
    Aplica(publicacao_->ArquivoDeVersao(), r);
  });
  http_->Get(kCaminhoDasNotas, [this](const httplib::Request&, httplib::Response& r) {
    Aplica(publicacao_->Notas(), r);
  });
  http_->Get(kCaminhoDoPacote, [this](const httplib::Request&, httplib::Response& r) {
    // Streamed from the loaded copy: no per-download copy of the whole package.
    auto p = publicacao_;
    const std::string& bytes = p->Pacote();
    r.set_header("Content-Disposition", "attachment; filename=\"Setup-Trelix-14.deb\"");
    r.set_header("X-Content-Type-Options", "nosniff");
    r.set_content_provider(bytes.size(), "application/vnd.debian.binary-package",
                           [p](size_t inicio, size_t tamanho, httplib::DataSink& sink) {
                             const std::string& b = p->Pacote();
                             const size_t n = std::min<size_t>(tamanho, 256 * 1024);
                             return sink.write(b.data() + inicio, n);
                           });
  });
}

void ServidorDeAjuda::DefineTrabalhadores(int quantos) {
  quantos = std::clamp(quantos, 1, kTrabalhadoresMaximo);
  http_->new_task_queue = [quantos] {
    return new FilaDeConexoes(static_cast<std::size_t>(quantos) * kConexoesPorTrabalhador);
  };
}

void ServidorDeAjuda::DefineConversor(std::shared_ptr<ConversorDePDF> conversor) {
  conversor_ = std::move(conversor);
  http_->set_payload_max_length(kPedidoMaximoDeConversao);
  // The body is read here, not by the library: its own form parsing stops at 8 KiB, far less
  // than a report.
  http_->Post("/mpdf/gerar.php", [this](const httplib::Request& pedido, httplib::Response& r,
                                        const httplib::ContentReader& leitor) {
    std::string corpo;
    const Corpo lido = LeCorpo(pedido, leitor, kPedidoMaximoDeConversao, PrazoDoCorpo(), corpo);
    CorpoRecebido(pedido);
    switch (lido) {
      case Corpo::Lento:
        Aplica({408, "text/html; charset=utf-8", "<p>ERR-PDF</p><p>pedido lento demais</p>", {}},
               r);
        return;
      case Corpo::Grande:
        Aplica({413, "text/html; charset=utf-8", "<p>ERR-PDF</p><p>pedido grande demais</p>", {}},
               r);
        return;
      case Corpo::Incompleto:
        Aplica({400, "text/html; charset=utf-8", "<p>ERR-PDF</p><p>pedido incompleto</p>", {}}, r);
        return;
      case Corpo::Lido:
        break;
    }
    Aplica(conversor_->Gera(CamposDoFormulario(corpo)), r);
  });
  http_->Get(R"(/mpdf/files/([^/]+))",
             [this](const httplib::Request& pedido, httplib::Response& r) {
               Aplica(conversor_->Arquivo(pedido.matches[1]), r);
             });
}

void ServidorDeAjuda::DefineRegistro(std::function<void(const std::string&)> registro) {
  registro_ = std::move(registro);
}

int ServidorDeAjuda::Liga(const std::string& host, int porta) {
  if (porta < 0 || porta > 65535) return -1;
  if (porta == 0) {
    porta_ = http_->bind_to_any_port(host);
  } else {
    porta_ = http_->bind_to_port(host, porta) ? porta : -1;
  }
  if (porta_ <= 0) porta_ = -1;
  return porta_;
}

std::chrono::steady_clock::time_point ServidorDeAjuda::PrazoDoCorpo() const {
  return std::chrono::steady_clock::now() + prazoDoCorpo_;
}

void ServidorDeAjuda::CorpoRecebido(const httplib::Request& pedido) {
  if (vigia_) vigia_->CorpoRecebido(pedido.remote_addr, pedido.remote_port);
}

void ServidorDeAjuda::DefineLimitesDeConexao(std::chrono::milliseconds prazoDoCabecalho,
                                             int porEndereco,
                                             std::chrono::milliseconds prazoDoCorpo) {
  prazoDoCabecalho_ = prazoDoCabecalho;
  prazoDoCorpo_ = prazoDoCorpo;
  conexoesPorEndereco_ = std::max(1, porEndereco);
}

bool ServidorDeAjuda::Atende() {
  vigia_ = std::make_unique<VigiaDeConexoes>(porta_, prazoDoCabecalho_, prazoDoCorpo_,
                                             conexoesPorEndereco_);
  const bool ok = http_->listen_after_bind();
  vigia_.reset();
  return ok;
}

int ServidorDeAjuda::Inicia(const std::string& host, int porta) {
  if (Liga(host, porta) < 0) return -1;
  terminou_ = false;
  fio_ = std::thread([this] {
    Atende();
    terminou_ = true;
  });
  // The socket already queues connections; wait until the accept loop runs, so that a Para()
  // right after Inicia() is not lost.
  while (!http_->is_running() && !terminou_)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!http_->is_running()) {
    fio_.join();
    porta_ = -1;
  }
  return porta_;
}

void ServidorDeAjuda::Para() {
  http_->stop();
  if (fio_.joinable()) fio_.join();
}

}  // namespace trelix::servidor
