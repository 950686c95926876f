// Editing rules: filters, the Enter order, the double press, field tips and notice expiry.
#include <gtest/gtest.h>

#include "core/edicao.h"
#include "modules/beams/flexao_retangular.h"

using namespace trelix;

TEST(Filtros, CampoNumerico) {
  struct Caso {
    const char* digitado;
    const char* fica;
  };
  const Caso casos[] = {{"12,5a", "12.5"}, {" ", ""}, {"1.2.3", "1.2.3"}, {"-1e3", "-13"},
                        {"abc", ""},       {"25", "25"}};
  for (const auto& c : casos) EXPECT_EQ(FiltroNumerico(c.digitado), c.fica) << c.digitado;
}

TEST(Filtros, CabecalhoContaCaracteresNaoBytes) {
  const std::string cinquenta(50, 'a');
  EXPECT_FALSE(LimitaCampoDeCabecalho(cinquenta).cortado);
  auto r = LimitaCampoDeCabecalho(cinquenta + "b");
  EXPECT_TRUE(r.cortado);
  EXPECT_EQ(r.texto, cinquenta);
  // 50 accented letters are 100 bytes and still fit; the 51st is cut whole.
  std::string acentos;
  for (int i = 0; i < 50; ++i) acentos += "ç";
  EXPECT_FALSE(LimitaCampoDeCabecalho(acentos).cortado);
  r = LimitaCampoDeCabecalho(acentos + "ã");
  EXPECT_TRUE(r.cortado);
  EXPECT_EQ(r.texto, acentos);
}

TEST(Filtros, CodigoDeImportacao) {
  EXPECT_EQ(FiltroCodigoImportar("ab-12 cdXYZ"), "AB12CD");
  EXPECT_EQ(FiltroCodigoImportar("ç9"), "9");
}

TEST(ProximoCampo, OrdemPorHelpContextComVoltaAoPrimeiro) {
  // Module 1: 101 to 105 visible, the criteria fields 106 to 108 hidden; module 2's first field
  // exists in the window but is not on screen.
  std::vector<CampoNaOrdem> campos = {{101, true}, {102, true}, {103, true}, {104, true},
                                      {105, true}, {106, false}, {107, false}, {108, false},
                                      {201, false}};
  EXPECT_EQ(ProximoCampo(campos, 101), 1u);
  EXPECT_EQ(ProximoCampo(campos, 104), 4u);
  EXPECT_EQ(ProximoCampo(campos, 105), 0u);  // 106 is hidden: wrap to 101
  campos[5].visivel = true;
  EXPECT_EQ(ProximoCampo(campos, 105), 5u);
  EXPECT_EQ(ProximoCampo(campos, 108), 0u);  // the last field wraps
  EXPECT_EQ(ProximoCampo(campos, 101, 101), 1u);
  EXPECT_FALSE(ProximoCampo(campos, 201).has_value());  // nothing before it in its hundred
  campos[8].visivel = true;  // were module 2 on screen too, its field would come next
  EXPECT_EQ(ProximoCampo(campos, 108), 8u);
  // The next number lies 99 or more above: wrap as well.
  std::vector<CampoNaOrdem> saltos = {{301, true}, {302, true}, {401, true}};
  EXPECT_EQ(ProximoCampo(saltos, 302), 0u);
}

TEST(ToqueDuplo, DoisToquesEm300msEsvaziam) {
  RegraDeToqueDuplo r;
  EXPECT_FALSE(r.Toque(1000));
  EXPECT_TRUE(r.Toque(1299));
  EXPECT_FALSE(r.Toque(1400));  // the emptying press was not recorded
  EXPECT_FALSE(r.Toque(1700));  // 300 ms is not less than 300 ms
}

TEST(Dicas, UnidadeDaLegendaUmaVez) {
  TabelaDeDicas t;
  t.AdicionaPainel(vigas::PainelFlexaoRetangular());
  EXPECT_EQ(t.DicaComUnidade("FR_eFck", "Fck (kgf/cm²)"),
            "Resistência característica do concreto à compressão (kgf/cm²)");
  EXPECT_EQ(t.DicaComUnidade("fr_efck", "Fck (MPa)"),
            "Resistência característica do concreto à compressão (MPa)");
  EXPECT_EQ(t.DicaComUnidade("FR_eGAMAC", "Minorador concreto"),
            "Minorador da resistência do concreto");
  EXPECT_FALSE(t.Dica("FR_cTipoAco").has_value());  // combos never show a tip
  EXPECT_FALSE(t.Dica("FR_eNaoExiste").has_value());
  t.Adiciona("X_eN", "Carga");
  EXPECT_EQ(t.DicaComUnidade("X_eN", "Carga (Tf)"), "Carga (Tf)");
  EXPECT_EQ(t.DicaComUnidade("X_eN", "Carga ( KN )"), "Carga ( KN )");
  // The first row of a key is the one found.
  t.Adiciona("X_eN", "Outra");
  EXPECT_EQ(t.Dica("X_eN"), "Carga");
}

TEST(ListaDeNotas, ExpiraEmDoisTemposESuspendeSobAMensagem) {
  ListaDeNotas l;
  l.Adiciona("A", 0, 5000);
  l.Adiciona("B", 100, 0);
  l.Adiciona("C", 200, 1000);
  EXPECT_TRUE(l.Tique(1100, false).empty());
  // Under the message box nothing expires.
  EXPECT_TRUE(l.Tique(6000, true).empty());
  auto p = l.Tique(6000, false);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].nome, "C");  // walked from the newest
  EXPECT_EQ(p[0].acao, ListaDeNotas::Acao::Recolher);
  EXPECT_EQ(p[1].nome, "A");
  p = l.Tique(6250, false);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].acao, ListaDeNotas::Acao::Remover);
  ASSERT_EQ(l.Entradas().size(), 1u);
  EXPECT_EQ(l.Entradas()[0].nome, "B");  // time-out 0 stays
  l.Pressionada("B");
  p = l.Tique(6500, false);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].acao, ListaDeNotas::Acao::Remover);
  EXPECT_TRUE(l.Vazia());
}
