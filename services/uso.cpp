// The usage-event client.
#include "services/uso.h"

#include <cstdlib>

#include "services/atualizacao.h"

#ifndef TRELIX_COLETOR_DE_USO
#define TRELIX_COLETOR_DE_USO ""
#endif

namespace trelix::servicos {

namespace {

constexpr const char* kTelasDosModulos[] = {
    "trelix", "flexpurar", "cisalhamento", "flexpurat", "torcao", "lajesm",  "lajesn",
    "pilares", "sapatas",  "capcarga",     "foc",       "momdef", "predim"};

constexpr std::string_view kSal = "trelix-uso-14:";

}  // namespace

std::string NomeDaTela(int PageIndex, int ModuloAtual) {
  if (PageIndex == -1) PageIndex = ModuloAtual;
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

std::string IdentificadorDeUso(std::string_view identificadorDoDispositivo) {
  return Sha256(std::string(kSal) + std::string(identificadorDoDispositivo)).substr(0, 16);
}

std::string ColetorDeUsoConfigurado() {
  if (const char* v = std::getenv("TRELIX_COLETOR_DE_USO"); v != nullptr) return v;
  return TRELIX_COLETOR_DE_USO;
}

OpcoesHttp ColetorDeUso::OpcoesPadrao() {
  OpcoesHttp o;
  o.tempoDeConexao = std::chrono::milliseconds(3000);
  o.tempoTotal = std::chrono::milliseconds(5000);
  o.tamanhoMaximo = 4096;
  return o;
}

ColetorDeUso::ColetorDeUso(std::string url, std::string cid, OpcoesHttp opcoes)
    : url_(std::move(url)), cid_(std::move(cid)), opcoes_(std::move(opcoes)) {
  if (!url_.empty()) trabalhador_ = std::thread([this] { Trabalha(); });
}

ColetorDeUso::~ColetorDeUso() {
  {
    std::lock_guard<std::mutex> trava(mutex_);
    encerrar_ = true;
    fila_.clear();
  }
  cv_.notify_all();
  if (trabalhador_.joinable()) trabalhador_.join();
}

bool ColetorDeUso::Registra(int PageIndex, int ModuloAtual) {
  if (url_.empty()) return false;
  const std::string tela = NomeDaTela(PageIndex, ModuloAtual);
  if (tela.empty()) return false;
  {
    std::lock_guard<std::mutex> trava(mutex_);
    if (encerrar_ || fila_.size() >= kFilaMaxima) return false;
    fila_.push_back(tela + std::string(kPlataforma));
  }
  cv_.notify_all();
  return true;
}

void ColetorDeUso::AguardaEnvio() {
  std::unique_lock<std::mutex> trava(mutex_);
  cv_.wait(trava, [this] { return (fila_.empty() && !enviando_) || encerrar_; });
}

void ColetorDeUso::Trabalha() {
  const std::string an = std::string(kNomeDoAplicativo) + std::string(kPlataforma);
  const std::string av = std::to_string(kVersaoMaior) + "-" + std::to_string(kVersaoMenor) +
                         std::string(kPlataforma);
  for (;;) {
    std::string tela;
    {
      std::unique_lock<std::mutex> trava(mutex_);
      cv_.wait(trava, [this] { return encerrar_ || !fila_.empty(); });
      if (encerrar_) return;
      tela = std::move(fila_.front());
      fila_.pop_front();
      enviando_ = true;
    }
    try {
      PostaFormulario(url_, {{"cid", cid_}, {"an", an}, {"av", av}, {"cd", tela}}, opcoes_);
    } catch (...) {
      // A usage event never matters enough to disturb anything.
    }
    {
      std::lock_guard<std::mutex> trava(mutex_);
      enviando_ = false;
    }
    cv_.notify_all();
  }
}

}  // namespace trelix::servicos
