// trelix-server's HTTP side: the help site behind a cpp-httplib server, with bounded requests and
// time-outs. Tests run it in-process on a free loopback port; the executable runs it until a
// signal arrives.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/conversor_pdf.h"
#include "server/publicacao.h"
#include "server/sincronizacao.h"
#include "server/site.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace trelix::servidor {

class VigiaDeConexoes;

inline constexpr const char* kHostPadrao = "127.0.0.1";
inline constexpr int kPortaPadrao = 8614;
// Longest request body accepted; the site has no use for bodies at all.
inline constexpr std::size_t kCorpoMaximoDoPedido = 8 * 1024;
inline constexpr int kTrabalhadoresPadrao = 8;
inline constexpr int kTrabalhadoresMaximo = 256;
// Connections served at once per worker asked for: each has its own thread, so that clients slow
// to send their request only hold their own.
inline constexpr int kConexoesPorTrabalhador = 64;
// A request header must arrive within this time, and its body within this time after the header;
// an address may have this many connections still sending their request (the oldest beyond it
// are closed).
inline constexpr std::chrono::milliseconds kPrazoDoCabecalho{10000};
inline constexpr std::chrono::milliseconds kPrazoDoCorpo{10000};
inline constexpr int kConexoesPorEndereco = 16;

class ServidorDeAjuda {
 public:
  explicit ServidorDeAjuda(SiteDeAjuda site);
  ~ServidorDeAjuda();  // stops and waits for the listening thread
  ServidorDeAjuda(const ServidorDeAjuda&) = delete;
  ServidorDeAjuda& operator=(const ServidorDeAjuda&) = delete;

  // One line per request ("GET /contato.html 200"); off by default.
  void DefineRegistro(std::function<void(const std::string&)> registro);

  // Adds the PDF conversion paths ("/mpdf/gerar.php", "/mpdf/files/<name>"); call before Liga.
  void DefineConversor(std::shared_ptr<ConversorDePDF> conversor);

  // Adds the storage service ("/vrn/datset.php", "/vrn/datget.php", "/vrn/datun.php") and the
  // usage-event collector ("/vrn/uso.php"); call before Liga.
  void DefineSincronizacao(std::shared_ptr<ServicoDeSincronizacao> servico);

  // Adds the version file, the release notes and the package download; call before Liga.
  void DefinePublicacao(std::shared_ptr<const Publicacao> publicacao);

  // Sizes the connections served at once: `quantos` × kConexoesPorTrabalhador, each on a thread
  // of its own; 8 unless set. Call before Liga.
  void DefineTrabalhadores(int quantos);

  // The header and body deadlines and the connections per address still sending their request;
  // call before Atende or Inicia.
  void DefineLimitesDeConexao(std::chrono::milliseconds prazoDoCabecalho, int porEndereco,
                              std::chrono::milliseconds prazoDoCorpo = kPrazoDoCorpo);

  // Binds and listens on host:porta (porta 0 picks a free port). Returns the bound port, or -1.
  int Liga(const std::string& host, int porta);
  // Serves the bound socket until Para(); false when it could not serve.
  bool Atende();

  // Liga + Atende on a thread of its own; returns the bound port, or -1. Returns once the server
  // accepts requests.
  int Inicia(const std::string& host, int porta);
  // Stops serving and joins the thread started by Inicia. Safe to call more than once.
  void Para();

  int Porta() const { return porta_; }

 private:
  std::chrono::steady_clock::time_point PrazoDoCorpo() const;
  void CorpoRecebido(const httplib::Request& pedido);

  SiteDeAjuda site_;
  std::shared_ptr<ConversorDePDF> conversor_;
  std::shared_ptr<ServicoDeSincronizacao> sincronizacao_;
  std::shared_ptr<const Publicacao> publicacao_;
  std::unique_ptr<httplib::Server> http_;
  std::function<void(const std::string&)> registro_;
  std::thread fio_;
  std::atomic<bool> terminou_{false};
  std::chrono::milliseconds prazoDoCabecalho_ = kPrazoDoCabecalho;
  std::chrono::milliseconds prazoDoCorpo_ = kPrazoDoCorpo;
  int conexoesPorEndereco_ = kConexoesPorEndereco;
  std::unique_ptr<VigiaDeConexoes> vigia_;
  int porta_ = -1;
};

}  // namespace trelix::servidor
