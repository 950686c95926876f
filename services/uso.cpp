// The usage-event client.
#include "services/uso.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "services/atualizacao.h"

#ifndef TRELIX_COLETOR_DE_USO
// With no build-time value the built-in collector URL is empty, and an empty URL leaves
// ColetorDeUso inactive, so no thread starts and Registra returns false.
#define TRELIX_COLETOR_DE_USO ""
#endif

namespace trelix::servicos {

namespace {

// Indexed by module number: thirteen names for 0 to 12, the same range NomeDaTela checks before it
// indexes.
constexpr const char* kTelasDosModulos[] = {
    "trelix", "flexpurar", "cisalhamento", "flexpurat", "torcao", "lajesm",  "lajesn",
    "pilares", "sapatas",  "capcarga",     "foc",       "momdef", "predim"};

// Prepended to the device identifier before hashing, so the digest is not a plain SHA-256 of the
// identifier.
constexpr std::string_view kSal = "trelix-uso-14:";

}  // namespace

// A PageIndex of -1 first takes ModuloAtual's value and then goes through every rule below. For
// example, -1 with module 8 gives "sapatas", 1012 gives "ajuda-predim", 6004 gives
// "compartilhar-torcao", and 2002 gives "sincronizar-exportar". Any number outside the ranges and
// cases gives "", and Registra drops that event.
std::string NomeDaTela(int PageIndex, int ModuloAtual) {
  if (PageIndex == -1) PageIndex = ModuloAtual;
  // Checks the range again itself, so the array is never read outside 0 to 12.
  auto modulo = [](int n) -> std::string { return n >= 0 && n <= 12 ? kTelasDosModulos[n] : ""; };
  if (PageIndex >= 0 && PageIndex <= 12) return modulo(PageIndex);
  if (PageIndex >= 1000 && PageIndex <= 1012) return "ajuda-" + modulo(PageIndex - 1000);
  if (PageIndex >= 6000 && PageIndex <= 6012) return "compartilhar-" + modulo(PageIndex - 6000);
  switch (PageIndex) {
    case 2000: return "ajustes-trelix";
    case 2001: return "sincronizar";
    case 2002: return "sincronizar-exportar";
    case 2003: return "sincronizar-importar";
    case 5000: return "sobre-trelix";
    case 7001: return "predim-pilar";
    case 7002: return "predim-viga";
    case 7003: return "predim-laje";
    case 8003: return "limpar-tudo";
    case 8004: return "suptec-relatorio";
    case 8005: return "suptec-contato";
    case 10101: return "atualizar-ok";
    case 10103: return "atualizar-fechar";
    default: return "";
  }
}

// Hashes the salt followed by the identifier and keeps the first 16 characters of the digest, so
// one device always gives the same value.
std::string IdentificadorDeUso(std::string_view identificadorDoDispositivo) {
  return Sha256(std::string(kSal) + std::string(identificadorDoDispositivo)).substr(0, 16);
}

std::string ColetorDeUsoConfigurado() {
  // A variable that is set wins even when it is empty, and an empty value turns events off despite
  // any build-time URL.
  if (const char* v = std::getenv("TRELIX_COLETOR_DE_USO"); v != nullptr) return v;
  return TRELIX_COLETOR_DE_USO;
}

// Short limits: 3 s to connect and 5 s in all. This also bounds how long a detached request can
// outlive its collector.
OpcoesHttp ColetorDeUso::OpcoesPadrao() {
  OpcoesHttp o;
  o.tempoDeConexao = std::chrono::milliseconds(3000);
  o.tempoTotal = std::chrono::milliseconds(5000);
  o.tamanhoMaximo = 4096;
  return o;
}

// State shared by the object and the worker thread. url, cid and opcoes are written before the
// thread starts and only read afterwards. fila, enviando and encerrar are read and written only
// under mutex. fila holds screen names that already carry the platform suffix.
struct ColetorDeUso::Estado {
  std::string url;
  std::string cid;
  OpcoesHttp opcoes;
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::string> fila;
  bool enviando = false;
  bool encerrar = false;
};

ColetorDeUso::ColetorDeUso(std::string url, std::string cid, OpcoesHttp opcoes)
    : estado_(std::make_shared<Estado>()), ativo_(!url.empty()) {
  estado_->url = std::move(url);
  estado_->cid = std::move(cid);
  estado_->opcoes = std::move(opcoes);
  // The thread holds its own shared_ptr copy, so Estado lives until Trabalha returns, even after
  // this object is gone. The thread is detached and never joined.
  if (ativo_) std::thread([e = estado_] { Trabalha(e); }).detach();
}

// Sets encerrar and empties the queue under the lock. The notify then wakes the worker, which
// returns, and any AguardaEnvio waiter, which also returns.
ColetorDeUso::~ColetorDeUso() {
  {
    std::lock_guard<std::mutex> trava(estado_->mutex);
    estado_->encerrar = true;
    estado_->fila.clear();
  }
  estado_->cv.notify_all();
}

// For example, Registra(7, x) queues "pilares-linux". When 64 events are already waiting, the 65th
// is refused and false is returned.
bool ColetorDeUso::Registra(int PageIndex, int ModuloAtual) {
  if (!ativo_) return false;
  const std::string tela = NomeDaTela(PageIndex, ModuloAtual);
  if (tela.empty()) return false;
  {
    std::lock_guard<std::mutex> trava(estado_->mutex);
    if (estado_->encerrar || estado_->fila.size() >= kFilaMaxima) return false;
    estado_->fila.push_back(tela + std::string(kPlataforma));
  }
  // notify_all, not notify_one: the worker and AguardaEnvio wait on the same condition variable.
  estado_->cv.notify_all();
  return true;
}

void ColetorDeUso::AguardaEnvio() {
  std::unique_lock<std::mutex> trava(estado_->mutex);
  // Also returns at shutdown, so a waiter is never left blocked by a destroyed collector.
  estado_->cv.wait(trava, [this] {
    return (estado_->fila.empty() && !estado_->enviando) || estado_->encerrar;
  });
}

void ColetorDeUso::Trabalha(const std::shared_ptr<Estado>& e) {
  // The application and version fields are built once per thread. A major version of 3 and a minor
  // of 1, for example, give "3-1-linux".
  const std::string an = std::string(kNomeDoAplicativo) + std::string(kPlataforma);
  const std::string av = std::to_string(kVersaoMaior) + "-" + std::to_string(kVersaoMenor) +
                         std::string(kPlataforma);
  for (;;) {
    std::string tela;
    {
      std::unique_lock<std::mutex> trava(e->mutex);
      e->cv.wait(trava, [&] { return e->encerrar || !e->fila.empty(); });
      // Exits even with events queued; the destructor has already cleared them.
      if (e->encerrar) return;
      tela = std::move(e->fila.front());
      e->fila.pop_front();
      // Set in the same locked step as the pop. Without it, AguardaEnvio could see an empty queue
      // and return while this event is still unsent.
      e->enviando = true;
    }
    try {
      // Sent outside the lock, so Registra is never held up for the seconds a request may take.
      PostaFormulario(e->url, {{"cid", e->cid}, {"an", an}, {"av", av}, {"cd", tela}}, e->opcoes);
    } catch (...) {
      // A usage event never matters enough to disturb anything.
    }
    {
      std::lock_guard<std::mutex> trava(e->mutex);
      e->enviando = false;
    }
    // Wakes AguardaEnvio now that the queue may be empty and nothing is in flight.
    e->cv.notify_all();
  }
}

}  // namespace trelix::servicos
