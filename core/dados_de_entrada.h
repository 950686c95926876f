// The lines of a memory's block of input data ("  Bw(m): 0.2"): how an input is written lives here
// once, for every module.
#pragma once

#include <span>
#include <string_view>

#include "core/execucao.h"

namespace trelix {

// The picture of the inputs, unless a module prints its own otherwise.
inline constexpr std::string_view kFiguraDosDados = "#####0.###";

// "  " + rotulo + ": " + texto: an input labelled with its unit ("Bw(m)"), its value written by the
// module itself.
void EscreveDado(Calculo& c, std::string_view rotulo, std::string_view texto);
// The same with the value in the picture `figura`.
void EscreveDado(Calculo& c, std::string_view rotulo, double valor,
                 std::string_view figura = kFiguraDosDados);

// One input of a block: its label and its value.
struct DadoDeEntrada {
  std::string_view rotulo;
  double valor;
};
// One line per input of the block, in order, each value in the picture `figura`.
void EscreveDados(Calculo& c, std::span<const DadoDeEntrada> dados,
                  std::string_view figura = kFiguraDosDados);

}  // namespace trelix
