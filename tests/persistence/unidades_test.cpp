// A user file keeps its meaning whatever system the panel was in: the saved texts come back as
// saved, and the fields the file does not hold follow the file's units switch.
#include <gtest/gtest.h>

#include "core/entradas.h"
#include "persistence/conteudo.h"
#include "persistence/formulario.h"

using namespace trelix;

namespace {

Painel PainelComUnidades() {
  using T = TipoDeControle;
  Painel p;
  p.modulo = 1;
  p.unidadesSI = "X_cUnidadesSI";
  p.itens = {
      {.tipo = T::Edit, .nome = "X_eFck", .legenda = "Fck (kgf/cm²)", .tag = 1,
       .unidade = Unidade::TensaoKgfCm2},
      {.tipo = T::Edit, .nome = "X_eD1", .legenda = "D1 (cm)", .padrao = "3", .tag = 2,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Switch, .nome = "X_cUnidadesSI", .legenda = "Unidades S.I.", .padrao = "0"},
  };
  return p;
}

// A file that holds the switch and Fck only (an older version, or a field added since).
std::string ArquivoSemD1(bool si, const std::string& fck) {
  FormularioEmMemoria f;
  f.AdicionaSwitch(std::string(kSalvarDadosAutomaticamente), 0, true);
  f.AdicionaEdit("X_eFck", 1, fck);
  f.AdicionaSwitch("X_cUnidadesSI", 0, si);
  return ConteudoEmbaralhado(f);
}

}  // namespace

TEST(ConteudoEmUnidades, ArquivoSalvoEmSIVoltaComoFoiSalvo) {
  const Painel p = PainelComUnidades();
  Entradas salvo = Entradas::DoPainel(p);
  salvo.DefineUnidadesSI(true);
  salvo.Define("X_eFck", "30");
  FormularioDasEntradas formSalvo(p, salvo);
  const std::string conteudo = ConteudoEmbaralhado(formSalvo);

  Entradas e = Entradas::DoPainel(p);  // a fresh panel in usual units
  FormularioDasEntradas form(p, e);
  ASSERT_EQ(CarregarTodoConteudoDoUsuario(form, conteudo), ResultadoDaCarga::Carregado);
  EXPECT_TRUE(e.UnidadesSI());
  EXPECT_EQ(e.Texto("X_eFck"), "30");   // MPa, as saved: not converted again
  EXPECT_EQ(e.Texto("X_eD1"), "0.03");  // saved in metres
}

TEST(ConteudoEmUnidades, CamposQueOArquivoNaoTemSeguemASuaChave) {
  const Painel p = PainelComUnidades();
  {
    Entradas e = Entradas::DoPainel(p);
    FormularioDasEntradas form(p, e);
    ASSERT_EQ(CarregarTodoConteudoDoUsuario(form, ArquivoSemD1(true, "25")),
              ResultadoDaCarga::Carregado);
    EXPECT_EQ(e.Texto("X_eFck"), "25");
    EXPECT_EQ(e.Texto("X_eD1"), "0.03");  // 3 cm, now in metres
  }
  {
    Entradas e = Entradas::DoPainel(p);
    e.DefineUnidadesSI(true);  // the panel was in SI when the usual-units file came
    FormularioDasEntradas form(p, e);
    ASSERT_EQ(CarregarTodoConteudoDoUsuario(form, ArquivoSemD1(false, "250")),
              ResultadoDaCarga::Carregado);
    EXPECT_FALSE(e.UnidadesSI());
    EXPECT_EQ(e.Texto("X_eFck"), "250");
    EXPECT_EQ(e.Texto("X_eD1"), "3");
  }
}
