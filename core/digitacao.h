// Typing values into a panel without the window: each value set as the user types it, with the
// panel's reaction after it (exclusive check boxes, switches, suggested values). The command-line
// driver and the projects both run a module this way, so the same fields give the same results.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"
#include "core/painel.h"

namespace trelix {

// A value that cannot be typed into the panel (unknown field, a combo index out of range).
struct ErroDeDigitacao : std::runtime_error {
  ErroDeDigitacao(const std::string& texto, bool campoDesconhecido)
      : std::runtime_error(texto), campoDesconhecido(campoDesconhecido) {}
  bool campoDesconhecido;
};

// A grid typed as text: rows separated by ";", cells by "," ("10,5;12.5,6.3"), and back.
std::vector<std::vector<std::string>> CelulasDoTexto(const std::string& valor);
std::string LinhaDaGrade(const std::vector<std::vector<std::string>>& celulas);

// The text a field holds, in the form DefineCampo takes (grids "a,b;c,d", combos their index,
// switches "0"/"1").
std::string TextoDoCampo(const EstadoDoCampo& campo);

// Check boxes sharing a Tag are one choice: the one just checked wins, as in the window.
void MarcaSozinho(const Painel& painel, Entradas& e, const std::string& nome);

// Sets one field from its typed text. The units switch typed "0"/"1" converts what the panel
// holds, as turning it in the window does. Throws ErroDeDigitacao.
void DefineCampo(Entradas& e, const std::string& nome, const std::string& valor);

// One panel being typed into.
class Digitacao {
 public:
  // The panel's defaults (or what `inicial` holds, a restored file) with the shown rows decided
  // as the window decides them after loading.
  explicit Digitacao(const PainelDoModulo& painel);
  Digitacao(const PainelDoModulo& painel, Entradas inicial);

  // The panel reacts to a field just changed.
  void Digitado(const std::string& nome);
  // Types one value and lets the panel react.
  void Digita(const std::string& nome, const std::string& valor);
  // Types a stored element: its units switch first (the texts are in the system it says), then
  // every other value in order.
  void DigitaElemento(const std::vector<std::pair<std::string, std::string>>& campos);

  Entradas& entradas() { return entradas_; }
  const Entradas& entradas() const { return entradas_; }

 private:
  const PainelDoModulo& painel_;
  Entradas entradas_;
};

}  // namespace trelix
