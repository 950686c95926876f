// The input snapshot of one panel (`Entradas`): texts of edits, combo indices, switch states, grid
// cells, and whether each row is visible and enabled. The window fills it from its widgets, the
// command-line driver from the panel defaults and the user's options.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/painel.h"

namespace trelix {

struct EstadoDoCampo {
  TipoDeControle tipo = TipoDeControle::Edit;
  std::string nome;
  std::string legenda;  // current caption of the list item holding the control (units applied)
  std::string prompt;
  std::string texto;    // edit text
  int indice = -1;      // combo index
  int numeroDeItens = 0;
  bool ligado = false;  // switch / check box
  double valor = 0;     // spin box
  double minimo = 0, maximo = 9999;  // spin box range: a value outside is brought into it
  std::vector<std::vector<std::string>> celulas;  // grid, [row][column]
  bool emItemDeLista = true;  // the control sits in a list item of the panel
  bool visivel = true;        // the list item holding it is shown
  bool habilitado = true;
  bool criterio = false;
  Unidade unidade = Unidade::Nenhuma;
  std::vector<int> colunasComUnidade;  // grids: the columns read in `unidade`
};

// Parses a number typed in a field: "." is the decimal separator, blanks around it are ignored,
// an exponent is accepted. Throws ErroDeCalculo for anything else ("12,5", "1.2.3", "", "nan",
// "inf", values out of the double range).
double LeNumeroDoCampo(std::string_view texto);

// The cells a grid starts with: its size, filled from the item's default text when it has one (the
// row count, the column count, then the cells row by row, one per line).
std::vector<std::vector<std::string>> CelulasPadraoDaGrade(const ItemDoPainel& item);

class Entradas {
 public:
  Entradas() = default;
  // Snapshot holding the panel's defaults, with visibility and captions following its switches.
  static Entradas DoPainel(const Painel& painel);

  bool Existe(std::string_view nome) const;
  const EstadoDoCampo& Campo(std::string_view nome) const;  // throws std::out_of_range
  EstadoDoCampo& Campo(std::string_view nome);
  const std::vector<EstadoDoCampo>& Campos() const { return campos_; }
  std::vector<EstadoDoCampo>& Campos() { return campos_; }

  // Typed readers used by the calculations. A text that is not a number raises ErroDeCalculo.
  std::string Texto(std::string_view nome) const;
  double Numero(std::string_view nome) const;
  // The number in SI base units (Pa, N, N·m, m ...): the field's unit kind and the panel's units
  // switch decide the factor. A field without a unit kind reads as typed.
  double NumeroSI(std::string_view nome) const;
  // The panel's "Unidades S.I." switch is on.
  bool UnidadesSI() const;
  // Component name of the panel's units switch (empty when the panel has none).
  const std::string& ChaveDeUnidades() const { return chaveSI_; }
  // Turns the units switch as the user does: when its state changes, every field with a unit
  // kind, shown or hidden, default or typed, is converted to the new system, so the panel keeps
  // describing the same element. Returns whether the state changed.
  bool DefineUnidadesSI(bool ligado);
  // Converts every field with a unit kind (and the unit columns of grids) to SI or to usual units,
  // leaving the switch alone.
  void ConverteUnidades(bool paraSI);
  int Indice(std::string_view nome) const;
  bool Ligado(std::string_view nome) const;

  // Sets a control from text: edit text as is, combo index, switch/check box "0"/"1", spin number.
  // Returns false when the value does not fit the control (index out of range, not a 0/1).
  // A raw setter: the units switch set here converts nothing (a snapshot restored as saved).
  bool Define(std::string_view nome, std::string_view valor);

  // Re-applies what the panel's own switches decide: criteria rows shown only with "Exibir
  // critérios" on, captions in SI units with "Unidades S.I." on, controls enabled by their switch
  // (a disabled edit takes its disabled text), exclusive check boxes (the first one on wins).
  void AplicaChaves(const Painel& painel);

 private:
  std::vector<EstadoDoCampo> campos_;
  std::map<std::string, size_t, std::less<>> indice_;
  std::string chaveSI_;  // component name of the panel's units switch
};

// The caption of the first field in use (enabled, and shown or a criteria row) whose value lies
// beyond what any building element can have for its unit kind (MagnitudeMaximaSI); empty when
// every value is within. Texts that are not numbers are left to the run.
std::string CampoForaDoIntervalo(const Entradas& entradas);

// The captions of the required fields still empty, in visiting order, joined by ", "; empty when
// nothing is pending. Edits in a hidden or disabled row are skipped; an enabled edit with an
// empty text is pending (blanks count as filled); an enabled combo with no item chosen is pending.
std::string CamposAPreencherNoObjeto(const Entradas& entradas);

}  // namespace trelix
