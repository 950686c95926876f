// The editing layer of the input panels without widgets: what a field accepts while typing, the
// move to the next field, the double press, the field tips and the expiry of the notice strips.
// The window binds these to its controls and timers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/painel.h"

namespace trelix {

// Numeric fields: "," becomes "."; only digits, "." and "-" are kept. Nothing else is tested: a
// text that is not a number fails when the calculation reads it.
std::string FiltroNumerico(std::string_view texto);

// Report-header fields hold at most 50 characters (not bytes).
inline constexpr std::size_t kMaximoDoCabecalho = 50;
inline constexpr const char* kAvisoCabecalhoLongo = "CAMPO COM NO MÁXIMO 50 CARACTERES";
struct TextoLimitado {
  std::string texto;
  bool cortado = false;
};
TextoLimitado LimitaCampoDeCabecalho(std::string_view texto);

// Import code: letters and digits only, upper-cased, at most 6.
std::string FiltroCodigoImportar(std::string_view texto);

// A control that takes part in the Enter/Tab order: its HelpContext and whether it is visible, in
// creation order.
struct CampoNaOrdem {
  int helpContext = 0;
  bool visivel = true;
};

// The field Enter moves to from the field numbered `tabOrder`: the smallest HelpContext h with
// tabOrder < h < tabOrder + 99 that has a visible control; else the first field of the same
// hundred when it comes before the current one (the wrap to the first field); else none (the
// focus is cleared). Returns the index into `campos`.
// `focado` is the HelpContext of the focused control (the keypad's "previous" key passes a
// `tabOrder` below it).
std::optional<std::size_t> ProximoCampo(const std::vector<CampoNaOrdem>& campos, int tabOrder,
                                        std::optional<int> focado = std::nullopt);

// Two presses on a field less than 300 ms apart empty it; the emptying press is not recorded.
class RegraDeToqueDuplo {
 public:
  // True when this press empties the field.
  bool Toque(std::int64_t agoraMs);

 private:
  std::int64_t ultimo_ = 0;
  bool temUltimo_ = false;
};

// The unit of a caption, found with the caption pairs: the usual unit if the caption holds it,
// else the SI unit; empty when there is none. "(Tf)" captions give "(Tf)".
std::string UnidadeDaLegenda(std::string_view legenda);

// Field tips, keyed by upper-cased component name; the first row of a key is the one found.
class TabelaDeDicas {
 public:
  void Adiciona(std::string_view nome, std::string_view dica);
  void AdicionaPainel(const Painel& painel);
  // The tip of a control, or nothing when there is none.
  std::optional<std::string> Dica(std::string_view nome) const;
  // The tip followed by one blank and the unit of the control's current caption, once.
  std::optional<std::string> DicaComUnidade(std::string_view nome, std::string_view legenda) const;
  std::size_t Tamanho() const { return chaves_.size(); }

 private:
  std::vector<std::string> chaves_, textos_;
};

// Tips of the settings rows of the main screen.
const std::vector<std::pair<std::string, std::string>>& DicasDosAjustes();

// Expiry of the notice strips. Each strip lives until its time-out, then collapses (its height is
// animated to 0) and is removed at a later tick. Time-out 0 stays until pressed; a pressed strip
// gets a time-out of 1000 ms from its creation. Nothing expires while the message box is shown.
class ListaDeNotas {
 public:
  struct Entrada {
    std::string nome;
    std::int64_t criada = 0;
    int tempo = 0;  // ms; 0 = stays
    bool recolhida = false;
  };
  enum class Acao { Recolher, Remover };
  struct Passo {
    std::string nome;
    Acao acao;
  };

  void Adiciona(std::string nome, std::int64_t agora, int tempo);
  // One tick of the notice timer: what to collapse and what to remove, newest entries first.
  std::vector<Passo> Tique(std::int64_t agora, bool mensagemNaTela);
  void Pressionada(const std::string& nome);
  void Limpa() { entradas_.clear(); }
  const std::vector<Entrada>& Entradas() const { return entradas_; }
  bool Vazia() const { return entradas_.empty(); }

 private:
  std::vector<Entrada> entradas_;
};

}  // namespace trelix
