// The cpp-httplib server around the help site. Every request goes through the pre-routing hook,
// so no other handler of the library (static mounts, default routes) can answer.
#include "server/servidor.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace trelix::servidor {

ServidorDeAjuda::ServidorDeAjuda(SiteDeAjuda site)
    : site_(std::move(site)), http_(std::make_unique<httplib::Server>()) {
  // Only SO_REUSEADDR: the library's default adds SO_REUSEPORT, with which a second server would
  // bind the same port and silently take part of the requests.
  http_->set_socket_options([](int s) {
    int sim = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
  });
  http_->set_read_timeout(5, 0);
  http_->set_write_timeout(5, 0);
  // One request per connection: a body that was announced but not read dies with its connection
  // instead of being parsed as a next request. A help page is one request anyway.
  http_->set_keep_alive_max_count(1);
  http_->set_payload_max_length(kCorpoMaximoDoPedido);
  // Every method and path reaches the site, which alone decides the answer; no other handler of
  // the library (static mounts, method routes) exists.
  http_->set_pre_routing_handler(
      [this](const httplib::Request& pedido, httplib::Response& resposta) {
        // The conversion paths read a body: the library's routes below handle them.
        if (conversor_ && pedido.path.rfind("/mpdf/", 0) == 0)
          return httplib::Server::HandlerResponse::Unhandled;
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

namespace {
int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// application/x-www-form-urlencoded: "+" is a blank, "%XX" a byte; a broken escape stays as is.
std::string DecodificaCampo(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      r += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && ValorHex(s[i + 1]) >= 0 &&
               ValorHex(s[i + 2]) >= 0) {
      r += static_cast<char>(ValorHex(s[i + 1]) * 16 + ValorHex(s[i + 2]));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

std::multimap<std::string, std::string> CamposDoFormulario(std::string_view corpo) {
  std::multimap<std::string, std::string> campos;
  while (!corpo.empty()) {
    const size_t e = corpo.find('&');
    const std::string_view par = corpo.substr(0, e);
    const size_t igual = par.find('=');
    if (!par.empty())
      campos.emplace(DecodificaCampo(par.substr(0, igual)),
                     igual == std::string_view::npos ? "" : DecodificaCampo(par.substr(igual + 1)));
    if (e == std::string_view::npos) break;
    corpo.remove_prefix(e + 1);
  }
  return campos;
}

void Aplica(const Resposta& r, httplib::Response& resposta) {
  resposta.status = r.status;
  for (const auto& [nome, valor] : r.cabecalhos) resposta.set_header(nome, valor);
  resposta.set_content(r.corpo, r.tipo.c_str());
}
}  // namespace

void ServidorDeAjuda::DefineConversor(std::shared_ptr<ConversorDePDF> conversor) {
  conversor_ = std::move(conversor);
  http_->set_payload_max_length(kPedidoMaximoDeConversao);
  // The body is read here, not by the library: its own form parsing stops at 8 KiB, far less
  // than a report.
  http_->Post("/mpdf/gerar.php", [this](const httplib::Request&, httplib::Response& r,
                                        const httplib::ContentReader& leitor) {
    std::string corpo;
    bool grande = false;
    leitor([&](const char* dados, size_t n) {
      if (corpo.size() + n > kPedidoMaximoDeConversao) {
        grande = true;
        return false;
      }
      corpo.append(dados, n);
      return true;
    });
    if (grande) {
      Aplica({413, "text/html; charset=utf-8", "<p>ERR-PDF</p><p>pedido grande demais</p>", {}}, r);
      return;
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

bool ServidorDeAjuda::Atende() {
  return http_->listen_after_bind();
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
