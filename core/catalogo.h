// The module catalogue: numbers, component prefixes, captions, report titles, list boxes, tab
// controls, result layouts and help page names of the twelve modules and the main screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelix {

inline constexpr int kModuloPrincipal = 0;
inline constexpr int kUltimoModulo = 12;
inline constexpr int kMenuAdicional = -100;

struct ModuloDoCatalogo {
  int numero;
  std::string_view prefixo;        // "FR_"; empty for the main screen
  std::string_view itemDoMenu;     // "QV_liFR"
  std::string_view legenda;        // menu caption, "Flexão Pura"
  std::string_view titulo;         // memory and report title
  std::vector<std::string_view> listasDeEntrada;
  std::string_view tabControl;     // "tabFR"
  std::string_view layoutDeResultado;  // "" when the module has none
  std::string_view paginaDeAjuda;
};

// All 13 rows, indexed by module number.
const std::vector<ModuloDoCatalogo>& Catalogo();

std::string TituloDaMemoriaDeCalculo(int App);  // empty outside 0..12
std::string TabDoModulo(int Indice);            // "tabTrelix" outside 1..12
std::string LayoutDoModulo(int App);            // empty for 0, 9, 12 and out of range
std::vector<std::string> ListBoxAtual(int Indice);
std::string PaginaDeAjuda(int App);             // empty outside 0..12

// The order in which the panels give their rows to the field tip table (the first row of a name
// wins); 0 stands for the settings of the main screen.
const std::vector<int>& OrdemDaTabelaDeDicas();

// Module number from "1", "FR", "fr_" ... ; nullopt when unknown.
std::optional<int> ModuloPorCodigo(std::string_view codigo);

}  // namespace trelix
