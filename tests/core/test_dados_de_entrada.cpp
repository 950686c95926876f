// The lines of a memory's block of input data: label, ": ", the value in its picture.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/dados_de_entrada.h"
#include "core/formato.h"

using namespace trelix;

namespace {

class DadosDeEntrada : public ::testing::Test {
 protected:
  Entradas entradas;
  ServicosGravados servicos;
  EstadoDaExecucao estado;
  Calculo c{entradas, servicos, estado};
};

}  // namespace

TEST_F(DadosDeEntrada, UmaLinhaPorDadoNaOrdemENaFiguraDoModulo) {
  struct Caso {
    const char* nome;
    std::string_view figura;
    std::vector<std::string> esperadas;
  };
  const Caso casos[] = {
      // Up to three decimals, halves away from zero, no trailing zeros.
      {"padrão",
       kFiguraDosDados,
       {"  Vk(N): 140000", "  Bw(m): 0.2", "  D1(m): 0.046", "  Fck(MPa): 2.675"}},
      {"uma casa sempre, até quatro",
       "#####0.0###",
       {"  Vk(N): 140000.0", "  Bw(m): 0.2", "  D1(m): 0.0455", "  Fck(MPa): 2.6754"}},
  };
  const DadoDeEntrada dados[] = {
      {"Vk(N)", 140000}, {"Bw(m)", 0.2}, {"D1(m)", 0.0455}, {"Fck(MPa)", 2.6754}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    estado.slMemoriaDeCalculo.clear();
    EscreveDados(c, dados, caso.figura);
    EXPECT_EQ(c.Memoria(), caso.esperadas);
  }
}

TEST_F(DadosDeEntrada, UmDadoComTextoOuFiguraDoModulo) {
  EscreveDado(c, "Le X(m)", "1 * L = 3");
  EscreveDado(c, "DiasComEscoramento", "");
  EscreveDado(c, "D1(m)", 0.04, "#####0.0###");
  EXPECT_EQ(c.Memoria(), (std::vector<std::string>{"  Le X(m): 1 * L = 3",
                                                   "  DiasComEscoramento: ", "  D1(m): 0.04"}));
}

// A value that is not a number never reaches the memory: the run fails instead.
TEST_F(DadosDeEntrada, ValorNaoFinitoNaoChegaAMemoria) {
  const DadoDeEntrada dados[] = {{"Bw(m)", std::numeric_limits<double>::quiet_NaN()}};
  EXPECT_THROW(EscreveDados(c, dados), ErroDeCalculo);
  EXPECT_THROW(EscreveDado(c, "H(m)", std::numeric_limits<double>::infinity()), ErroDeCalculo);
  EXPECT_TRUE(c.Memoria().empty());
}
