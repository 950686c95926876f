// The units switch converts what the panel holds: exact decimal moves, no drift, and a snapshot
// that reads the same SI values before and after the switch.
#include <gtest/gtest.h>

#include <cmath>

#include "core/entradas.h"
#include "core/unidades.h"

using namespace trelix;

TEST(ConverteTextoDeUnidade, MoveOPontoSemPerderDigitos) {
  struct Caso {
    const char* texto;
    Unidade u;
    bool paraSI;
    const char* esperado;
  };
  const Caso casos[] = {
      {"3", Unidade::ComprimentoCm, true, "0.03"},
      {"0.03", Unidade::ComprimentoCm, false, "3"},
      {"1.0", Unidade::ComprimentoCm, true, "0.010"},  // typed places stay
      {"0.010", Unidade::ComprimentoCm, false, "1.0"},
      {"250", Unidade::TensaoKgfCm2, true, "25"},  // zeros the move leaves behind go
      {"25", Unidade::TensaoKgfCm2, true, "2.5"},
      {"2.5", Unidade::TensaoKgfCm2, false, "25"},
      {"-0.1", Unidade::TensaoKgfCm2, true, "-0.01"},
      {"5", Unidade::ForcaTf, true, "50"},
      {"0.5", Unidade::ForcaTf, true, "5"},
      {"50", Unidade::ForcaTf, false, "5"},
      {"8000", Unidade::MomentoKgfM, true, "80"},
      {"-7900", Unidade::MomentoKgfM, true, "-79"},
      {"140500", Unidade::ForcaKgf, true, "1405"},
      {"350", Unidade::PressaoKgfM2, true, "3.5"},
      {"1500", Unidade::CargaKgfM, true, "15"},
      {"0", Unidade::ComprimentoCm, true, "0"},
      {" 20 ", Unidade::ComprimentoCm, true, "0.2"},
      {"+20", Unidade::ComprimentoCm, true, "0.2"},
      {".5", Unidade::ComprimentoCm, true, "0.005"},
      {"1e3", Unidade::ComprimentoCm, true, "10"},
      {"2.5e-1", Unidade::ComprimentoCm, false, "25"},
      {"1e300", Unidade::ForcaKgf, true, "1e298"},
      // Not numbers: left as typed, for the run to refuse.
      {"", Unidade::ComprimentoCm, true, ""},
      {"12,5", Unidade::ComprimentoCm, true, "12,5"},
      {"abc", Unidade::ComprimentoCm, true, "abc"},
      {"1.4", Unidade::Nenhuma, true, "1.4"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ConverteTextoDeUnidade(c.texto, c.u, c.paraSI), c.esperado)
        << c.texto << (c.paraSI ? " -> SI" : " -> usual");
}

TEST(ConverteTextoDeUnidade, IdaEVoltaDevolvemOTextoDigitado) {
  const Unidade unidades[] = {Unidade::TensaoKgfCm2, Unidade::ForcaKgf,  Unidade::ForcaTf,
                              Unidade::MomentoKgfM,  Unidade::ComprimentoCm, Unidade::CargaKgfM,
                              Unidade::PressaoKgfM2};
  const char* textos[] = {"3", "1.0", "250", "0.0", "-0.1", "2.50", "0.05", "1234.5678", "100",
                          "7", "0.001"};
  for (Unidade u : unidades)
    for (const char* t : textos) {
      std::string s = t;
      for (int i = 0; i < 20; ++i) {
        const std::string si = ConverteTextoDeUnidade(s, u, true);
        EXPECT_NEAR(LeNumeroDoCampo(si) * FatorDeLeitura(u, true),
                    LeNumeroDoCampo(s) * FatorDeLeitura(u, false),
                    1e-12 * std::max(1.0, std::fabs(LeNumeroDoCampo(s))))
            << t;
        s = ConverteTextoDeUnidade(si, u, false);
      }
      // Tf -> kN multiplies: places typed in tonnes can vanish in kN ("1.0" -> "10" -> "1"),
      // and the text is stable from then on.
      const bool perdeCasas = u == Unidade::ForcaTf && (std::string(t) == "1.0" || std::string(t) == "0.0");
      if (!perdeCasas) EXPECT_EQ(s, t) << static_cast<int>(u);
    }
  EXPECT_EQ(ConverteTextoDeUnidade(ConverteTextoDeUnidade("1.0", Unidade::ForcaTf, true),
                                   Unidade::ForcaTf, false),
            "1");
}

TEST(TextoNaUnidade, DigitosQueRelemOMesmoValor) {
  EXPECT_EQ(TextoNaUnidade(1.35, Unidade::ComprimentoCm, false), "135");
  EXPECT_EQ(TextoNaUnidade(1.35, Unidade::ComprimentoCm, true), "1.35");
  EXPECT_EQ(TextoNaUnidade(0.4666666666666667, Unidade::ComprimentoCm, true), "0.4666666667");
  EXPECT_EQ(TextoNaUnidade(2.5e6, Unidade::TensaoKgfCm2, false), "25");
  EXPECT_EQ(TextoNaUnidade(50e3, Unidade::ForcaTf, true), "50");
  EXPECT_EQ(TextoNaUnidade(50e3, Unidade::ForcaTf, false), "5");
}

namespace {
Painel PainelComUnidades() {
  using T = TipoDeControle;
  Painel p;
  p.modulo = 1;
  p.unidadesSI = "X_cUnidadesSI";
  p.itens = {
      {.tipo = T::Edit, .nome = "X_eFck", .legenda = "Fck (kgf/cm²)", .padrao = "250",
       .unidade = Unidade::TensaoKgfCm2},
      {.tipo = T::Edit, .nome = "X_eD1", .legenda = "D1 (cm)", .padrao = "3", .oculto = true,
       .unidade = Unidade::ComprimentoCm},
      {.tipo = T::Edit, .nome = "X_eGamaC", .legenda = "Minorador", .padrao = "1.4",
       .criterio = true},
      {.tipo = T::Grade, .nome = "X_grd", .padrao = "2\r\n3\r\nNº\r\nX\r\nY\r\n1\r\n10\r\n-2.5",
       .linhas = 2, .colunas = 3, .unidade = Unidade::ComprimentoCm,
       .colunasComUnidade = {1, 2}},
      {.tipo = T::Switch, .nome = "X_cUnidadesSI", .legenda = "Unidades S.I.", .padrao = "0"},
  };
  return p;
}
}  // namespace

TEST(Entradas, ChaveDeUnidadesConverteTodoCampoComUnidade) {
  const Painel p = PainelComUnidades();
  Entradas e = Entradas::DoPainel(p);
  const double fck = e.NumeroSI("X_eFck"), d1 = e.NumeroSI("X_eD1");
  ASSERT_TRUE(e.DefineUnidadesSI(true));
  EXPECT_TRUE(e.UnidadesSI());
  EXPECT_EQ(e.Texto("X_eFck"), "25");
  EXPECT_EQ(e.Texto("X_eD1"), "0.03");  // hidden default too
  EXPECT_EQ(e.Texto("X_eGamaC"), "1.4");
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eFck"), fck);
  EXPECT_DOUBLE_EQ(e.NumeroSI("X_eD1"), d1);
  const std::vector<std::vector<std::string>> grade = {{"Nº", "X", "Y"}, {"1", "0.1", "-0.025"}};
  EXPECT_EQ(e.Campo("X_grd").celulas, grade);  // titles and bar numbers stay
  EXPECT_FALSE(e.DefineUnidadesSI(true));      // no change, no second conversion
  EXPECT_EQ(e.Texto("X_eFck"), "25");
  ASSERT_TRUE(e.DefineUnidadesSI(false));
  const Entradas padrao = Entradas::DoPainel(p);
  for (const char* nome : {"X_eFck", "X_eD1", "X_eGamaC"})
    EXPECT_EQ(e.Texto(nome), padrao.Texto(nome)) << nome;
  EXPECT_EQ(e.Campo("X_grd").celulas, padrao.Campo("X_grd").celulas);
}

TEST(Entradas, DefineCruaNaoConverte) {
  // A snapshot restored as saved: the switch and the texts are already in one system.
  Entradas e = Entradas::DoPainel(PainelComUnidades());
  ASSERT_TRUE(e.Define("X_cUnidadesSI", "1"));
  EXPECT_EQ(e.Texto("X_eFck"), "250");
}

TEST(CampoForaDoIntervalo, SoCamposEmUsoComNumerosAbsurdos) {
  const Painel p = PainelComUnidades();
  Entradas e = Entradas::DoPainel(p);
  e.Define("X_eFck", "250");
  EXPECT_EQ(CampoForaDoIntervalo(e), "");
  e.Define("X_eFck", "1e300");
  EXPECT_EQ(CampoForaDoIntervalo(e), "Fck (kgf/cm²)");
  e.Define("X_eFck", "abc");  // not a number: the run says so itself
  EXPECT_EQ(CampoForaDoIntervalo(e), "");
  e.Define("X_eFck", "250");
  e.Define("X_eD1", "2e5");   // 2 km, in a row the panel hides: not in use
  EXPECT_EQ(CampoForaDoIntervalo(e), "");
  e.Campo("X_eD1").visivel = true;
  EXPECT_EQ(CampoForaDoIntervalo(e), "D1 (cm)");
  e.Define("X_eD1", "1e5");   // 1 km: the largest length accepted
  EXPECT_EQ(CampoForaDoIntervalo(e), "");
  e.Campo("X_grd").celulas[1][2] = "-1e6";
  EXPECT_EQ(CampoForaDoIntervalo(e), "X_grd");  // a grid without caption is named by its name
}
