// The services of a calculation run: notices, the message box, the confirmation box and the save of
// the user content. The window binds them to widgets; the command-line driver and the tests record
// them in lists (ServicosGravados).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trelix {

// Kinds of notice: 0 slate (given colours), 1 success, 2 warning, 3 error.
inline constexpr int kNotaNeutra = 0;
inline constexpr int kNotaSucesso = 1;
inline constexpr int kNotaAviso = 2;
inline constexpr int kNotaErro = 3;
inline constexpr int kTempoPadraoDaNota = 5000;  // what a time-out of -1 becomes (ms)

struct Nota {
  std::string Texto;
  int TempoParaAutoFechar = -1;  // ms; -1 = 5000; 0 = stays until pressed
  int TipoDaNota = kNotaNeutra;
  double Opacidade = 0.8;
  int R = 65, G = 85, B = 100;
  int Rtxt = 255, Gtxt = 255, Btxt = 255;
  bool ExibirFechar = true;
  bool AlternarParaPrimeiraAba = true;
};

// Background and text colours a notice is drawn with (kinds 1 to 3 fix their own, at opacity 0.8).
struct CoresDaNota {
  int R, G, B, Rtxt, Gtxt, Btxt;
  double Opacidade;
};
CoresDaNota CoresDe(const Nota& n);

// The same text within 5000 ms of the last notice, or of the one before it, is not shown again.
class RegraDeNotasRepetidas {
 public:
  using Relogio = std::function<std::int64_t()>;  // milliseconds
  explicit RegraDeNotasRepetidas(Relogio agora = {});
  // True when the notice may be shown; it then becomes the last one.
  bool Aceita(const std::string& texto);
  void Esquece();

 private:
  Relogio agora_;
  std::string ultimo_, penultimo_;
  std::int64_t tempoUltimo_ = 0, tempoPenultimo_ = 0;
  bool temUltimo_ = false, temPenultimo_ = false;
};

class Servicos {
 public:
  virtual ~Servicos() = default;
  virtual void Notifica(const Nota& nota) = 0;
  virtual void LimpaTodasAsNotas() = 0;
  // Message box: returns at once; the user closes it with "Fechar".
  virtual void Mensagem(const std::string& TextoMensagem, const std::string& TituloMensagem = "",
                        bool ShouldCenterText = false) = 0;
  // Confirmation box: true for confirm. An empty caption means "CONFIRMAR".
  virtual bool MensagemConf(const std::string& TextoMensagem,
                            const std::string& TituloBotaoConfirmar = "",
                            bool CentralizarTexto = true) = 0;
  // Saves the user content (the run does it before reading, so typed values survive a failure).
  virtual void SalvarConteudoDoUsuario() {}

  // Shorthand for the usual call: slate colours, both flags on.
  void Notifica(const std::string& texto, int tipo, int tempo = -1) {
    Nota n;
    n.Texto = texto;
    n.TipoDaNota = tipo;
    n.TempoParaAutoFechar = tempo;
    Notifica(n);
  }
};

// Records everything; applies the repeated-notice rule like the window does.
class ServicosGravados : public Servicos {
 public:
  explicit ServicosGravados(RegraDeNotasRepetidas::Relogio relogio = {}) : regra_(relogio) {}
  using Servicos::Notifica;
  void Notifica(const Nota& nota) override;
  void LimpaTodasAsNotas() override { notasNaTela.clear(); }
  void Mensagem(const std::string& texto, const std::string&, bool) override {
    mensagens.push_back(texto);
  }
  bool MensagemConf(const std::string& texto, const std::string&, bool) override {
    confirmacoes.push_back(texto);
    return respostaDaConfirmacao;
  }
  void SalvarConteudoDoUsuario() override { ++salvamentos; }

  std::vector<Nota> notas;        // every notice shown, in order
  std::vector<Nota> notasNaTela;  // shown since the last LimpaTodasAsNotas
  std::vector<std::string> mensagens;
  std::vector<std::string> confirmacoes;
  bool respostaDaConfirmacao = false;
  int salvamentos = 0;

 private:
  RegraDeNotasRepetidas regra_;
};

}  // namespace trelix
