// The calculation run around a module's algorithm, the factor warning and the repeated-notice rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/execucao.h"
#include "core/formato.h"

using namespace trelix;

namespace {

// Field A has no default, so a fresh panel leaves it pending. The gamma field is a hidden criteria
// field with default 1.4, and the criteria switch is saved but never restored.
Painel PainelMinimo() {
  Painel p;
  p.modulo = 1;
  p.exibirCriterios = "X_cExibirCriterios";
  using T = TipoDeControle;
  p.itens = {
      {.tipo = T::Edit, .nome = "X_eA", .legenda = "A (cm)", .helpContext = 101, .tag = 1},
      {.tipo = T::Switch, .nome = "X_cExibirCriterios", .legenda = "Exibir critérios",
       .padrao = "0", .tag = kTagSalvaSemRestaurar},
      {.tipo = T::Edit, .nome = "X_eGAMAC", .legenda = "Minorador concreto", .padrao = "1.4",
       .helpContext = 102, .tag = 2, .criterio = true},
  };
  return p;
}

// A module that divides 1 by A, writes two lines and a summary.
void Divide(Calculo& c) {
  // Both values are read before any line is written; a negative A stops the run after the data
  // header.
  const double gama = c.entradas.Numero("X_eGAMAC");
  const double a = c.entradas.Numero("X_eA");
  c.Linha("::DADOS DE ENTRADA::");
  if (a < 0) c.ParaComNota("NEGATIVO", kNotaErro);
  // A = 0 gives an infinite R, which the run must turn into a failure rather than print.
  const double r = gama / a;
  c.Linha("    :::R = " + FormatFloat("0.###", r));
  // The summary is what the run hands to the services as a message once it completes.
  c.Resumo("R\r\n" + FormatFloat("#####0.0", r));
  c.Glossario({"R: razão"});
}

class Execucao : public ::testing::Test {
 protected:
  Painel painel = PainelMinimo();
  DefinicaoDoModulo modulo{1, &painel, Divide};
  Entradas entradas = Entradas::DoPainel(painel);
  ServicosGravados servicos;
  EstadoDaExecucao estado;
};

}  // namespace

// With A = 2, R is 1.4 / 2 = 0.7. The memory then holds the glossary block first, with its SI
// remark, followed by the data header and the R line.
TEST_F(Execucao, ConcluidaEntregaResumoEGlossarioPrimeiro) {
  entradas.Define("X_eA", "2");
  EXPECT_EQ(ExecutaCalculo(modulo, entradas, servicos, estado), FimDaExecucao::Concluida);
  EXPECT_TRUE(estado.ResultadoPendente);
  ASSERT_EQ(estado.slMemoriaDeCalculo.size(), 3u);
  EXPECT_EQ(estado.slMemoriaDeCalculo[0],
            "::CONVENÇÃO DE VARIÁVEIS::\r\n  R: razão\r\n  Observação: unidades em S.I.\r\n");
  EXPECT_EQ(servicos.mensagens, std::vector<std::string>{"R\r\n0.7"});
  EXPECT_TRUE(estado.TextoMensagem.empty());
  EXPECT_EQ(servicos.salvamentos, 1);
}

// A left empty stops before the module runs: the notice names the field by its legend, and nothing
// is saved.
TEST_F(Execucao, CamposPendentesParaAntesDeSalvar) {
  EXPECT_EQ(ExecutaCalculo(modulo, entradas, servicos, estado), FimDaExecucao::CamposPendentes);
  ASSERT_EQ(servicos.notas.size(), 1u);
  EXPECT_EQ(servicos.notas[0].Texto, "HÁ CAMPOS NÃO PREENCHIDOS\r\nPENDENTE: A (cm)");
  EXPECT_EQ(servicos.notas[0].TipoDaNota, kNotaAviso);
  EXPECT_EQ(servicos.salvamentos, 0);
  EXPECT_FALSE(estado.ResultadoPendente);
  // Pressed again at once: the same notice is not repeated.
  ExecutaCalculo(modulo, entradas, servicos, estado);
  EXPECT_EQ(servicos.notas.size(), 1u);
}

TEST_F(Execucao, FalhasTerminamEmInstabilidade) {
  struct Caso {
    const char* campo;
    const char* valor;
  };
  // Not a number; a hidden criteria field emptied; a division by zero that would print "inf".
  const Caso casos[] = {{"X_eA", "12,5"}, {"X_eGAMAC", ""}, {"X_eA", "0"}, {"X_eA", "abc"}};
  for (const auto& c : casos) {
    Entradas e = Entradas::DoPainel(painel);
    e.Define("X_eA", "2");
    e.Define(c.campo, c.valor);
    ServicosGravados s;
    EstadoDaExecucao est;
    EXPECT_EQ(ExecutaCalculo(modulo, e, s, est), FimDaExecucao::Instabilidade) << c.valor;
    ASSERT_EQ(s.notas.size(), 1u);
    EXPECT_EQ(s.notas[0].Texto, "INSTABILIDADE");
    EXPECT_EQ(s.notas[0].TipoDaNota, kNotaErro);
    EXPECT_FALSE(est.ResultadoPendente);
    EXPECT_TRUE(s.mensagens.empty());
  }
}

// The stop keeps only the lines written before it, and no result is delivered.
TEST_F(Execucao, ParadaDoModuloMantemLinhasSemEntregar) {
  entradas.Define("X_eA", "-1");
  estado.ResultadoPendente = false;
  EXPECT_EQ(ExecutaCalculo(modulo, entradas, servicos, estado), FimDaExecucao::Interrompida);
  EXPECT_EQ(estado.slMemoriaDeCalculo, std::vector<std::string>{"::DADOS DE ENTRADA::"});
  EXPECT_FALSE(estado.ResultadoPendente);
  ASSERT_EQ(servicos.notas.size(), 1u);
  EXPECT_EQ(servicos.notas[0].Texto, "NEGATIVO");
}

// Each factor is compared with 1.4, 1.15 and 1.4 within 0.01; 1.42 is 0.02 off and warns, and NaN
// always warns.
TEST(Ponderadores, ToleranciaDeUmCentesimo) {
  struct Caso {
    double gc, gs, gf;
    bool avisa;
  };
  const Caso casos[] = {
      {1.4, 1.15, 1.4, false},  {1.41, 1.15, 1.4, false}, {1.39, 1.16, 1.41, false},
      {1.42, 1.15, 1.4, true},  {1.4, 1.0, 1.4, true},    {1.4, 1.15, 1.5, true},
      {std::numeric_limits<double>::quiet_NaN(), 1.15, 1.4, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(PonderadoresForaDoPadrao(c.gc, c.gs, c.gf), c.avisa) << c.gc << " " << c.gs;
}

// The clock is injected. A text is refused while it is the last or the one before the last and
// less than 5 s have passed since it was accepted. A's refusals at 1000 and 2000 do not restart
// its time, and after C, only A and C are remembered, so B passes.
TEST(NotasRepetidas, UltimaEPenultimaPorCincoSegundos) {
  std::int64_t agora = 0;
  RegraDeNotasRepetidas regra([&agora] { return agora; });
  EXPECT_TRUE(regra.Aceita("A"));
  agora = 1000;
  EXPECT_FALSE(regra.Aceita("A"));
  EXPECT_TRUE(regra.Aceita("B"));
  agora = 2000;
  EXPECT_FALSE(regra.Aceita("A"));  // the one before the last, still within 5 s
  agora = 5000;
  EXPECT_TRUE(regra.Aceita("A"));   // 5000 ms after it was shown
  EXPECT_TRUE(regra.Aceita("C"));
  EXPECT_TRUE(regra.Aceita("B"));   // B is no longer among the last two
}

// The colours come from the note's type alone, while the opacity is carried through unchanged.
TEST(CoresDasNotas, TiposFixamSuasCores) {
  Nota n;
  n.TipoDaNota = kNotaErro;
  auto c = CoresDe(n);
  EXPECT_EQ(c.R, 230);
  EXPECT_EQ(c.Gtxt, 250);
  n.TipoDaNota = kNotaNeutra;
  n.Opacidade = 0.5;
  c = CoresDe(n);
  EXPECT_EQ(c.R, 65);
  EXPECT_EQ(c.B, 100);
  EXPECT_DOUBLE_EQ(c.Opacidade, 0.5);
}
