// The lines of a memory's block of input data; see dados_de_entrada.h.
#include "core/dados_de_entrada.h"

#include <string>
#include <utility>

#include "core/formato.h"

namespace trelix {

// Example: rotulo "Bw(m)" and texto "0.2" append the line "  Bw(m): 0.2" to the memory.
void EscreveDado(Calculo& c, std::string_view rotulo, std::string_view texto) {
  std::string linha = "  ";
  linha += rotulo;
  linha += ": ";
  linha += texto;
  c.Linha(std::move(linha));
}

void EscreveDado(Calculo& c, std::string_view rotulo, double valor, std::string_view figura) {
  EscreveDado(c, rotulo, FormatFloat(figura, valor));
}

void EscreveDados(Calculo& c, std::span<const DadoDeEntrada> dados, std::string_view figura) {
  // Lines follow the order of the span; an empty span writes nothing.
  for (const DadoDeEntrada& d : dados) EscreveDado(c, d.rotulo, d.valor, figura);
}

}  // namespace trelix
